// Button state, tint and click.
#include "engine/ui/Button.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

// Turns pointer state and the interactable rules into a tint on the target graphic, and lets a
// click through only while the button accepts input.
void Button::Reflect(FieldTable<Button>& _Table) {
    _Table.Field("m_Interactable", &Button::m_Interactable)
        .Field("m_TargetGraphic", &Button::m_TargetGraphic)
        .Field("m_NormalColor", &Button::m_NormalColor)
        .Field("m_PressedColor", &Button::m_PressedColor)
        .Field("m_DisabledColor", &Button::m_DisabledColor);
}

ENGINE_COMPONENT(Button);

void Button::Awake() {
    // Looked up only when no target is set, so a chosen graphic is kept.
    if (!m_TargetGraphic) {
        m_TargetGraphic.Reset(GetComponent<Graphic>());
    }
    ApplyTint();
}

void Button::LateUpdate() {
    // Interactability can change without a call to ApplyTint, through SetInteractable or a canvas
    // group above, so the tint is refreshed here.
    ApplyTint();
}

void Button::OnDisable() {
    m_Held = false;
    m_PointerOver = false;
    if (Graphic* graphic = m_TargetGraphic.Get()) {
        // Tints multiply the graphic's colour, so white gives it back its own.
        graphic->SetTint(Color::White);
    }
}

bool Button::IsInteractable() const {
    return m_Interactable && IsEnabled() && GetGameObject()->IsActiveInHierarchy() &&
           CanvasGroup::EffectiveOf(*GetGameObject()).interactable;
}

Color Button::GetCurrentTint() const {
    // Tested first, so a held button that stops being interactable shows the disabled colour.
    if (!IsInteractable()) {
        return m_DisabledColor;
    }
    return IsPressed() ? m_PressedColor : m_NormalColor;
}

void Button::Click() {
    if (IsInteractable()) {
        m_OnClick.Invoke();
    }
}

void Button::SetPointerState(bool _Held, bool _PointerOver) {
    m_Held = _Held;
    m_PointerOver = _PointerOver;
    ApplyTint();
}

void Button::ApplyTint() {
    if (Graphic* graphic = m_TargetGraphic.Get()) {
        graphic->SetTint(GetCurrentTint());
    }
}

} // namespace engine
