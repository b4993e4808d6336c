#include "app/autoplay/DoubleFlipPlayer.h"

#include "app/autoplay/Sight.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Screen.h"
#include "game/flow/GameManager.h"
#include "game/pouring/DoubleFlipingView.h"

#include <cmath>

namespace crepe::autoplay {

namespace {
// The needle counts as resting when it moved less than this since the last frame.
constexpr float c_RestingTolerance = 1e-5f;
// A clumsy player who finds no moment just outside the zone taps anywhere outside after this.
constexpr double c_MissPatience = 4.0;
} // namespace

void DoubleFlipPlayer::Begin(PlayContext& _Context) {
    _Context.WaitFor("the needle to enter the green zone");
}

void DoubleFlipPlayer::Tick(PlayContext& _Context) {
    const DoubleFlipingView* view = DoubleFlipingView::Instance();
    if (view == nullptr || view->GetNeedle() == nullptr) {
        if (!m_Skipped) {
            m_Skipped = true;
            _Context.SkipStep("DOUBLE_FLIP");
        }
        return;
    }
    const bool shown = Sight::IsShown(*view->GetGameObject());
    const double now = _Context.Now();
    if (m_AwaitHide) {
        if (!shown) {
            m_AwaitHide = false; // the toss is under way; the next one shows the screen again
            _Context.Progress();
        } else if (now > m_TapTime + c_TapAnswerTime) {
            m_AwaitHide = false; // that tap was not taken: try again
            --m_Taps;
        }
        m_LastPercent = -1.0f;
        return;
    }
    if (!shown || m_Taps >= c_Tosses || _Context.GetFinger().IsBusy()) {
        m_LastPercent = -1.0f;
        return;
    }
    // Gauge positions run from 0 at the left end to 1 at the right end.
    const float percent = (Sight::NeedleAngle(*view->GetNeedle()->GetGameObject()) + 90.0f) / 180.0f;
    const bool seenBefore = m_LastPercent >= 0.0f;
    const bool resting = seenBefore && std::abs(percent - m_LastPercent) < c_RestingTolerance;
    m_LastPercent = percent;
    if (!seenBefore) {
        return; // one look to tell a moving needle from a resting one
    }
    const float start = view->GetZoneStart();
    const float end = view->GetZoneEnd();
    const float goal = (start + end) * 0.5f;
    const float extent = (end - start) * 0.5f;
    const float distance = std::abs(percent - goal);
    if (!m_Decided) {
        // The first play's toss always turns out right: the needle glides onto the zone and waits.
        const bool tutorial = GameManager::Instance() != nullptr && GameManager::Instance()->IsTutorial();
        m_Rightly = _Context.DecideRightly() || tutorial;
        m_Decided = true;
        m_DecidedTime = now;
        if (!m_Rightly) {
            ++_Context.Report().mistakes;
        }
    }
    bool tap = false;
    if (m_Rightly) {
        tap = distance <= extent * c_InnerShare || (resting && distance <= extent);
    } else {
        tap = !resting && distance > extent * c_MissFrom && distance <= extent * c_MissTo;
        tap = tap || (now > m_DecidedTime + c_MissPatience && distance > extent);
    }
    if (!tap) {
        return;
    }
    const glm::vec2 screen = engine::Screen::GetSize();
    _Context.Tap(glm::vec2(screen.x * 0.5f, screen.y * 0.35f));
    ++m_Taps;
    m_TapTime = now;
    m_AwaitHide = true;
    m_Decided = false;
    _Context.Progress();
    _Context.WaitFor(m_Taps < c_Tosses ? "the second toss" : "the crepe to land after the second toss");
}

void DoubleFlipPlayer::End(PlayContext& _Context) {
    if (m_Taps < c_Tosses) {
        return;
    }
    _Context.Report().doubleFlip = true;
    if (const GameManager* game = GameManager::Instance()) {
        _Context.Report().ratings["cooking"] = game->GetCookingRating();
    }
}

} // namespace crepe::autoplay
