// One colour swatch of the pouring screen: tinted images, a selector shown while selected and a
// scale animation toward the selected size and back.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace crepe {

class PouringView;
class TutoHighlightView;

class ColorButton : public engine::Behaviour {
public:
    static void Reflect(engine::FieldTable<ColorButton>& _Table);

    // Called by the pouring screen right after making the button: a selected button starts at the
    // selected size, without animation.
    void Init(int _Index, const engine::Color& _Color, bool _IsSelected);
    // Grows to the selected size; nothing when already selected.
    void Select();
    // Shrinks back to size 1; nothing when not selected.
    void Unselect();
    // The press: the pouring screen takes this colour, then the button selects itself.
    void OnSelect();
    // Whether presses reach the button.
    void EnableButton(bool _Enabled);
    // Shows the tutorial highlight and starts its pulse, or stops and hides it.
    void EnableTutoHighlight(bool _Enabled);

    [[nodiscard]] int GetColorIndex() const { return m_ColorIndex; }
    [[nodiscard]] bool IsSelected() const { return m_IsSelected; }
    [[nodiscard]] bool IsAnimating() const { return m_ScaleRoutine.IsRunning(); }
    [[nodiscard]] bool IsTutoHighlighted() const;
    [[nodiscard]] engine::Button* GetButton() const { return m_Button.Get(); }

protected:
    void Awake() override;

private:
    engine::Routine ScaleTo(float _From, float _To);
    void SetScale(float _Scale);

    engine::Ref<engine::Image> m_ColorImage;
    engine::Ref<engine::Image> m_ColorImage2;
    engine::Ref<engine::Button> m_Button; // the button on this object unless authored
    engine::Ref<engine::GameObject> m_Selector;
    float m_ScaleFactor = 1.2f;
    float m_ScaleDuration = 0.15f;
    engine::AnimationCurve m_ScaleCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::Ref<TutoHighlightView> m_TutoHighlight; // shown and pulsing while highlighted

    engine::Ref<PouringView> m_PouringView;
    int m_ColorIndex = 0;
    bool m_IsSelected = false;
    engine::RoutineHandle m_ScaleRoutine;
    engine::Subscription m_ClickSubscription;
};

} // namespace crepe
