// A pressable control of the interface with a click event and a tinted target graphic.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"

namespace engine {

// The event system presses it when a touch starts on it (its own graphic or a child's being the topmost
// hit) and clicks it when that touch ends over it again; the click raises OnClick. It reacts only while
// interactable: its own flag and every canvas group above accept input. Its target graphic (by default
// the graphic on its object) is tinted normal, pressed or disabled.
class Button final : public Behaviour {
public:
    static void Reflect(FieldTable<Button>& _Table);

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

    // Raised on a click; subscribe and keep the subscription as a member.
    [[nodiscard]] Event<>& OnClick() { return m_OnClick; }

    [[nodiscard]] bool GetInteractableSelf() const { return m_Interactable; }
    void SetInteractable(bool _Interactable) { m_Interactable = _Interactable; }
    // Own flag, enabled and active, and every canvas group above accepting input.
    [[nodiscard]] bool IsInteractable() const;
    // Held down by the pointer, which is over it right now.
    [[nodiscard]] bool IsPressed() const { return m_Held && m_PointerOver; }
    [[nodiscard]] Graphic* GetTargetGraphic() const { return m_TargetGraphic.Get(); }
    void SetTargetGraphic(Graphic* _Graphic) { m_TargetGraphic.Reset(_Graphic); }
    // The tint the target graphic gets for the current state.
    [[nodiscard]] Color GetCurrentTint() const;

    // Raises OnClick if interactable (the event system's click; also for scripted players).
    void Click();
    // Pointer state, set by the event system each frame.
    void SetPointerState(bool _Held, bool _PointerOver);

private:
    void ApplyTint();

    bool m_Interactable = true;
    Ref<Graphic> m_TargetGraphic;
    Color m_NormalColor = Color::White;
    Color m_PressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color m_DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    bool m_Held = false;
    bool m_PointerOver = false;
    Event<> m_OnClick;
};

} // namespace engine
