// ColorButton: selection state and its scale animation.
#include "game/widgets/ColorButton.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "game/pouring/PouringView.h"
#include "game/pouring/TutoHighlightView.h"

namespace crepe {

// Keeps a swatch's selected flag, selector object and scale in step. Init sets all of them
// directly, while Select and Unselect change the flag and selector at once and leave the size to a
// ScaleTo routine. A click goes through OnSelect, which tells the PouringView first and then
// selects this button. Nothing here unselects the other swatches; that takes a call to their
// Unselect.
void ColorButton::Reflect(engine::FieldTable<ColorButton>& _Table) {
    _Table.Field("m_ColorImage", &ColorButton::m_ColorImage)
        .Field("m_ColorImage2", &ColorButton::m_ColorImage2)
        .Field("m_Button", &ColorButton::m_Button)
        .Field("m_Selector", &ColorButton::m_Selector)
        .Field("m_ScaleFactor", &ColorButton::m_ScaleFactor)
        .Field("m_ScaleDuration", &ColorButton::m_ScaleDuration)
        .Field("m_ScaleCurve", &ColorButton::m_ScaleCurve)
        .Field("m_TutoHighlight", &ColorButton::m_TutoHighlight);
}

ENGINE_COMPONENT(ColorButton);

void ColorButton::Awake() {
    // A button assigned in the authored data wins; the one on this object is only the fallback.
    if (!m_Button) {
        m_Button.Reset(GetComponent<engine::Button>());
    }
    if (engine::Button* button = m_Button.Get()) {
        m_ClickSubscription = button->OnClick().Subscribe([this] { OnSelect(); });
    }
}

void ColorButton::Init(int _Index, const engine::Color& _Color, bool _IsSelected) {
    m_ColorIndex = _Index;
    // OnSelect reports to this view, so a press before Init changes the button's own look but
    // picks no colour.
    m_PouringView.Reset(PouringView::Instance());
    for (engine::Image* image : {m_ColorImage.Get(), m_ColorImage2.Get()}) {
        if (image != nullptr) {
            image->SetColor(_Color);
        }
    }
    m_IsSelected = _IsSelected;
    if (engine::GameObject* selector = m_Selector.Get()) {
        selector->SetActive(_IsSelected);
    }
    // Only the selected case writes a scale; an unselected button keeps the one it already has.
    if (_IsSelected) {
        SetScale(m_ScaleFactor);
    }
}

void ColorButton::Select() {
    // Without this check a repeated call would restart the animation at size 1 and the grown
    // button would visibly jump.
    if (m_IsSelected) {
        return;
    }
    m_IsSelected = true;
    if (engine::GameObject* selector = m_Selector.Get()) {
        selector->SetActive(true);
    }
    // The old routine is stopped first, since two running at once would both write the scale each
    // frame.
    m_ScaleRoutine.Stop();
    m_ScaleRoutine = StartRoutine(ScaleTo(1.0f, m_ScaleFactor));
}

void ColorButton::Unselect() {
    if (!m_IsSelected) {
        return;
    }
    m_IsSelected = false;
    if (engine::GameObject* selector = m_Selector.Get()) {
        selector->SetActive(false);
    }
    m_ScaleRoutine.Stop();
    m_ScaleRoutine = StartRoutine(ScaleTo(m_ScaleFactor, 1.0f));
}

void ColorButton::OnSelect() {
    if (PouringView* view = m_PouringView.Get()) {
        // The view is told on every press, even when the button is already selected and Select
        // returns early.
        view->SelectColor(m_ColorIndex);
    }
    Select();
}

void ColorButton::EnableButton(bool _Enabled) {
    if (engine::Button* button = m_Button.Get()) {
        button->SetInteractable(_Enabled);
    }
}

void ColorButton::EnableTutoHighlight(bool _Enabled) {
    TutoHighlightView* highlight = m_TutoHighlight.Get();
    if (highlight == nullptr) {
        return;
    }
    if (_Enabled) {
        highlight->GetGameObject()->SetActive(true);
        highlight->Play();
    } else {
        // The reverse of the order above: the pulse is stopped while its object is still active.
        highlight->Stop();
        highlight->GetGameObject()->SetActive(false);
    }
}

bool ColorButton::IsTutoHighlighted() const {
    const TutoHighlightView* highlight = m_TutoHighlight.Get();
    // The highlight object's own active flag is the state, so there is no separate bool to keep in
    // step.
    return highlight != nullptr && highlight->GetGameObject()->IsActiveSelf();
}

void ColorButton::SetScale(float _Scale) {
    GetTransform()->SetLocalScale(glm::vec3(_Scale));
}

engine::Routine ColorButton::ScaleTo(float _From, float _To) {
    float t = 0.0f;
    while (t < 1.0f) {
        // A zero duration ends at once instead of dividing by zero.
        t += m_ScaleDuration > 0.0f ? engine::Time::GetDeltaTime() / m_ScaleDuration : 1.0f;
        // Growing from 1 to 1.2 over 0.15 seconds with 0.06 second frames, t runs 0.4, 0.8, 1.2; a
        // linear curve gives 1.08 and 1.16 for the first two.
        SetScale(engine::Mathf::Lerp(_From, _To, m_ScaleCurve.Evaluate(t)));
        co_await engine::NextFrame{};
    }
    // t can pass 1 and an authored curve need not end at 1, so the exact target is set last.
    SetScale(_To);
}

} // namespace crepe
