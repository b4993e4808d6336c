/*
 * Turns gauge positions into what is seen on screen and plays the message that follows a tap.
 * Positions run from 0 to 1; RefreshNeedle maps them to a rotation and RefreshGoal to the fill
 * amounts of two masks, and GetZoneStart and GetZoneEnd undo the fill mapping. Widgets are checked
 * before use, so a view with some of them unset still works for the rest. Messages run in a
 * routine whose handle is kept, so that one can cut off another.
 */
#include "game/pouring/DoubleFlipingView.h"

#include "engine/assets/Reflection.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "game/pouring/MessagePop.h"

namespace crepe {

ENGINE_COMPONENT(DoubleFlipingView);

namespace {
// The masks are radial fills from the bottom: counter-clockwise the gauge's right end is a quarter
// turn away and its left end three quarters, clockwise the other way round.
constexpr float c_LeftEndFill = 0.75f;
// The two ends lie half a turn apart, so a whole gauge length is worth 0.5 of fill. The getters
// divide by this difference to get back to positions.
constexpr float c_RightEndFill = 0.25f;
} // namespace

// m_NeedlePercent and m_MessageRoutine are left out, being set while running by RefreshNeedle and
// DisplayMessage.
void DoubleFlipingView::Reflect(engine::FieldTable<DoubleFlipingView>& _Table) {
    _Table.Include<ViewFields>()
        .Field("m_NeedleTr", &DoubleFlipingView::m_NeedleTr)
        .Field("m_CounterClockwiseMask", &DoubleFlipingView::m_CounterClockwiseMask)
        .Field("m_ClockwiseMask", &DoubleFlipingView::m_ClockwiseMask)
        .Field("m_Message", &DoubleFlipingView::m_Message)
        .Field("m_GoodMessages", &DoubleFlipingView::m_GoodMessages)
        .Field("m_GoodMessageColors", &DoubleFlipingView::m_GoodMessageColors)
        .Field("m_BadMessages", &DoubleFlipingView::m_BadMessages)
        .Field("m_BadMessageColors", &DoubleFlipingView::m_BadMessageColors)
        .Field("m_MessagePopDuration", &DoubleFlipingView::m_MessagePopDuration)
        .Field("m_MessageStayDuration", &DoubleFlipingView::m_MessageStayDuration)
        .Field("m_CookingText", &DoubleFlipingView::m_CookingText)
        .Field("m_TutoContainer", &DoubleFlipingView::m_TutoContainer)
        .Field("m_TutoIcon", &DoubleFlipingView::m_TutoIcon)
        .Field("m_TutoCrossSprite", &DoubleFlipingView::m_TutoCrossSprite)
        .Field("m_TutoCheckSprite", &DoubleFlipingView::m_TutoCheckSprite);
}

void DoubleFlipingView::Awake() {
    View::Awake();
    if (engine::Text* message = m_Message.Get()) {
        // Hidden until DisplayMessage enables it for the first tap.
        message->SetEnabled(false);
    }
}

void DoubleFlipingView::RefreshNeedle(float _Percent) {
    m_NeedlePercent = engine::Mathf::Clamp01(_Percent);
    const float angle = engine::Mathf::Lerp(-90.0f, 90.0f, _Percent);
    if (engine::RectTransform* needle = m_NeedleTr.Get()) {
        // The sign is turned round because a positive z rotation is counter-clockwise while the
        // gauge runs clockwise from left to right. Position 0.75 gives an angle of 45 and a z
        // rotation of -45 degrees, right of upright.
        needle->GetTransform()->SetLocalRotation(engine::Rotation::Euler(0.0f, 0.0f, -angle));
    }
}

void DoubleFlipingView::RefreshGoal(float _Goal, float _Extent) {
    if (engine::Image* mask = m_CounterClockwiseMask.Get()) {
        mask->SetFillAmount(engine::Mathf::Lerp(c_LeftEndFill, c_RightEndFill, _Goal - _Extent));
    }
    if (engine::Image* mask = m_ClockwiseMask.Get()) {
        mask->SetFillAmount(engine::Mathf::Lerp(c_RightEndFill, c_LeftEndFill, _Goal + _Extent));
    }
}

// Gives the position stored by RefreshNeedle, clamped to 0 to 1, not one worked out from the
// rotation; it is therefore kept even when no needle is set.
float DoubleFlipingView::GetNeedlePercent() const {
    return m_NeedlePercent;
}

// Undoes the mapping of RefreshGoal: a fill of 0.455 gives (0.75 - 0.455) / 0.5 = 0.59. With no
// mask nothing is cut at this end, so the zone starts at 0.
float DoubleFlipingView::GetZoneStart() const {
    const engine::Image* mask = m_CounterClockwiseMask.Get();
    return mask != nullptr ? (c_LeftEndFill - mask->GetFillAmount()) / (c_LeftEndFill - c_RightEndFill)
                           : 0.0f;
}

// The mirror of GetZoneStart: a fill of 0.705 gives (0.705 - 0.25) / 0.5 = 0.91, and a missing
// mask gives 1.
float DoubleFlipingView::GetZoneEnd() const {
    const engine::Image* mask = m_ClockwiseMask.Get();
    return mask != nullptr ? (mask->GetFillAmount() - c_RightEndFill) / (c_LeftEndFill - c_RightEndFill)
                           : 1.0f;
}

void DoubleFlipingView::DisplayMessage(bool _Success, std::function<void()> _OnEnded) {
    engine::Text* message = m_Message.Get();
    const std::vector<std::string>& texts = _Success ? m_GoodMessages : m_BadMessages;
    const std::vector<engine::Color>& colors = _Success ? m_GoodMessageColors : m_BadMessageColors;
    if (message != nullptr) {
        // Text and colour are drawn separately, so a text has no fixed colour. An empty list
        // leaves the current text or colour in place.
        if (!texts.empty()) {
            message->SetText(
                texts[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(texts.size())))]);
        }
        engine::Color color = message->GetColor();
        if (!colors.empty()) {
            color =
                colors[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(colors.size())))];
        }
        // Starts fully transparent, so that enabling the text does not flash it before
        // MessagePop::Play takes over.
        color.a = 0.0f;
        message->SetColor(color);
        message->SetEnabled(true);
    }
    // Stopping the earlier sequence also means that its _OnEnded is not called.
    StopRoutine(m_MessageRoutine); // a second tap's message replaces the first
    m_MessageRoutine = StartRoutine(MessageSequence(std::move(_OnEnded)));
}

engine::Routine DoubleFlipingView::MessageSequence(std::function<void()> _OnEnded) {
    co_await MessagePop::Play(m_Message, m_MessagePopDuration, m_MessageStayDuration);
    // The callback may be empty, as when the manager passes nullptr; calling an empty
    // std::function would throw.
    if (_OnEnded) {
        _OnEnded();
    }
}

void DoubleFlipingView::EnableCookingText(bool _Enable) {
    if (engine::GameObject* hint = m_CookingText.Get()) {
        hint->SetActive(_Enable);
    }
}

void DoubleFlipingView::EnableTutoContainer(bool _Enable) {
    if (engine::GameObject* container = m_TutoContainer.Get()) {
        container->SetActive(_Enable);
    }
}

// Switches the icon's image alone, so the panel can be up without it, as before the tutorial's
// needle starts.
void DoubleFlipingView::EnableTutoIcon(bool _Enable) {
    if (engine::Image* icon = m_TutoIcon.Get()) {
        icon->SetEnabled(_Enable);
    }
}

void DoubleFlipingView::SetTutoIconChecked(bool _Check) {
    if (engine::Image* icon = m_TutoIcon.Get()) {
        icon->SetEnabled(true);
        icon->SetSprite(_Check ? m_TutoCheckSprite : m_TutoCrossSprite);
    }
}

} // namespace crepe
