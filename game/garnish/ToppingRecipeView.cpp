// ToppingRecipeView: the icon, the pulsing selection frame and the checkmark's pop.
#include "game/garnish/ToppingRecipeView.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"

namespace crepe {

ENGINE_COMPONENT(ToppingRecipeView);

namespace {
// Just under 1, so that a rounding shortfall in the progress does not cost an extra frame.
constexpr float c_Done = 1.0f - static_cast<float>(engine::Time::c_Tolerance);

// The object's active flag is the only record of the state: IsSelected and IsValidated read back
// what is set here.
void SetShown(engine::Image* _Image, bool _Shown) {
    if (_Image != nullptr) {
        _Image->GetGameObject()->SetActive(_Shown);
    }
}

void SetScale(engine::Image* _Image, float _Scale) {
    if (_Image != nullptr) {
        _Image->GetTransform()->SetLocalScale(engine::Vector3(_Scale, _Scale, 1.0f));
    }
}
} // namespace

void ToppingRecipeView::Reflect(engine::FieldTable<ToppingRecipeView>& _Table) {
    _Table.Field("m_ToppingIcon", &ToppingRecipeView::m_ToppingIcon)
        .Field("m_Checkmark", &ToppingRecipeView::m_Checkmark)
        .Field("m_Selection", &ToppingRecipeView::m_Selection)
        .Field("m_SelectionDuration", &ToppingRecipeView::m_SelectionDuration)
        .Field("m_SelectionScale", &ToppingRecipeView::m_SelectionScale)
        .Field("m_SelectionCurve", &ToppingRecipeView::m_SelectionCurve)
        .Field("m_ValidationDuration", &ToppingRecipeView::m_ValidationDuration)
        .Field("m_ValidationCurve", &ToppingRecipeView::m_ValidationCurve);
}

void ToppingRecipeView::Init(const std::shared_ptr<engine::Sprite>& _Sprite) {
    if (engine::Image* icon = m_ToppingIcon.Get()) {
        icon->SetSprite(_Sprite);
    }
    SetShown(m_Checkmark.Get(), false);
    SetShown(m_Selection.Get(), false);
}

// Without a frame image this stays false even after Select.
bool ToppingRecipeView::IsSelected() const {
    const engine::Image* frame = m_Selection.Get();
    return frame != nullptr && frame->GetGameObject()->IsActiveSelf();
}

bool ToppingRecipeView::IsValidated() const {
    const engine::Image* check = m_Checkmark.Get();
    return check != nullptr && check->GetGameObject()->IsActiveSelf();
}

void ToppingRecipeView::Select() {
    SetShown(m_Selection.Get(), true);
    // A repeated Select restarts the pulse; two running at once would both write the frame's
    // scale.
    m_SelectionCoroutine.Stop();
    m_SelectionCoroutine = StartRoutine(Pulse());
}

void ToppingRecipeView::Unselect() {
    SetShown(m_Selection.Get(), false);
    m_SelectionCoroutine.Stop();
    // Set after the pulse has been stopped, so nothing overwrites the resting size.
    SetScale(m_Selection.Get(), 1.0f);
}

void ToppingRecipeView::Validate() {
    SetShown(m_Checkmark.Get(), true);
    // Shrunk in the same call that shows it, so the checkmark cannot appear at full size before
    // the pop begins.
    SetScale(m_Checkmark.Get(), c_CheckmarkStartScale);
    StartRoutine(Pop());
}

// Runs until stopped, one leg at a time. With the default values and linear curve the frame grows
// from 1 to 1.12 in 0.4 seconds, passing 1.06 halfway, then shrinks back in another 0.4, so a full
// pulse takes about 0.8 seconds.
engine::Routine ToppingRecipeView::Pulse() {
    float from = 1.0f;
    float to = m_SelectionScale;
    while (true) {
        float t = 0.0f;
        while (t < c_Done) {
            t = engine::Time::Advance(t, m_SelectionDuration);
            SetScale(m_Selection.Get(), engine::Mathf::Lerp(from, to, m_SelectionCurve.Evaluate(t)));
            co_await engine::NextFrame{};
        }
        // Turns the next leg round so that it starts at the size where this one ended, provided
        // the curve runs from 0 to 1.
        std::swap(from, to);
    }
}

// Grows the checkmark from c_CheckmarkStartScale to full size; on the default linear curve it is
// at 0.505 halfway through.
engine::Routine ToppingRecipeView::Pop() {
    float t = 0.0f;
    while (t < c_Done) {
        t = engine::Time::Advance(t, m_ValidationDuration);
        SetScale(m_Checkmark.Get(),
                 engine::Mathf::Lerp(c_CheckmarkStartScale, 1.0f, m_ValidationCurve.Evaluate(t)));
        co_await engine::NextFrame{};
    }
    // An authored curve need not end at exactly 1, so the final size is set outright.
    SetScale(m_Checkmark.Get(), 1.0f);
}

} // namespace crepe
