/*
 * Waits until the serve button is ready, lets the think time pass, then taps its middle once.
 */
#include "app/autoplay/ServicePlayer.h"

#include "app/autoplay/Sight.h"
#include "engine/ui/Button.h"
#include "game/flow/ServiceView.h"

namespace crepe::autoplay {

void ServicePlayer::Begin(PlayContext& _Context) {
    _Context.WaitFor("the serve button");
}

void ServicePlayer::Tick(PlayContext& _Context) {
    const ServiceView* view = ServiceView::Instance();
    if (view == nullptr || m_Pressed || _Context.GetFinger().IsBusy()) {
        return;
    }
    engine::Button* serve = view->GetServeButton();
    if (!Sight::IsReady(serve)) {
        // If the button stops being ready before the tap, the pause starts over the next time it
        // is ready.
        m_ReadyTime = -1.0;
        return;
    }
    if (m_ReadyTime < 0.0) {
        m_ReadyTime = _Context.Now();
        _Context.Progress();
    }
    if (_Context.Now() >= m_ReadyTime + _Context.ThinkTime()) {
        _Context.Tap(Sight::CenterOf(*serve));
        // Never cleared, so one strategy object taps at most once.
        m_Pressed = true;
        _Context.WaitFor("the plate to leave after the serve button");
    }
}

} // namespace crepe::autoplay
