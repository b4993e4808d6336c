#include "app/autoplay/FlipPlayer.h"

#include "app/autoplay/Sight.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Screen.h"
#include "game/pouring/FlipingView.h"
#include "game/surface/CookingContainer.h"

#include <cmath>

namespace crepe::autoplay {

namespace {
// The pan counts as resting when it moved less than this since the last frame.
constexpr float c_RestingTolerance = 1e-4f;
// Height above which the pan counts as lifted.
constexpr float c_LiftedHeight = 0.05f;
// Where a swipe starts, as a share of the screen's height from the bottom.
constexpr float c_SwipeStart = 0.25f;
} // namespace

void FlipPlayer::Begin(PlayContext& _Context) {
    _Context.WaitFor("the pan to be lifted for the flip");
}

void FlipPlayer::Tick(PlayContext& _Context) {
    const FlipingView* view = FlipingView::Instance();
    CookingContainer* pan = CookingContainer::Instance();
    if (view == nullptr || pan == nullptr) {
        if (!m_Skipped) {
            m_Skipped = true;
            _Context.SkipStep("FLIP");
        }
        return;
    }
    if (m_Tossed) {
        return;
    }
    if (pan->IsFlipping()) {
        m_Tossed = true;
        _Context.Progress();
        _Context.WaitFor("the crepe to land after the flip");
        return;
    }
    const float height = pan->GetTransform()->GetPosition().y;
    m_StillFrames = std::abs(height - m_LastHeight) < c_RestingTolerance ? m_StillFrames + 1 : 0;
    m_LastHeight = height;
    if (_Context.GetFinger().IsBusy() || _Context.Now() < m_NextSwipeTime || m_StillFrames < c_StillFrames ||
        height < c_LiftedHeight || !Sight::IsShown(*view->GetGameObject())) {
        return;
    }
    // The first swipe of a clumsy player stops short; every other one goes well up the screen.
    bool full = true;
    if (m_Swipes == 0 && !_Context.DecideRightly()) {
        full = false;
        ++_Context.Report().mistakes;
    }
    const glm::vec2 screen = engine::Screen::GetSize();
    const glm::vec2 from(screen.x * 0.5f, screen.y * c_SwipeStart);
    const glm::vec2 to = from + glm::vec2(0.0f, screen.y * (full ? c_SwipeShare : c_ShortSwipeShare));
    _Context.Drag(from, to, c_SwipeFrames);
    ++m_Swipes;
    m_NextSwipeTime = _Context.Now() + _Context.ThinkTime() + c_SwipeFrames / 60.0;
    _Context.WaitFor("the crepe to fly after an upward swipe");
}

} // namespace crepe::autoplay
