/*
 * Works through the end screen by taking, on each tick, the first case that applies: the unlock
 * popup, a video being waited for, the multiply button, then no thanks. Nothing is pressed while
 * the finger still has planned events. The buttons share one pause timer, kept by Ready, and once
 * no thanks is pressed further ticks do nothing.
 */
#include "app/autoplay/EndPlayer.h"

#include "app/autoplay/Sight.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/flow/AdManager.h"
#include "game/flow/EndView.h"
#include "game/flow/GameManager.h"
#include "game/flow/PopupView.h"

namespace crepe::autoplay {

namespace {
// Null when the object is missing or has no Button, so callers pass the result through
// Sight::IsReady before dereferencing it.
engine::Button* ButtonOf(engine::GameObject* _Object) {
    return _Object != nullptr ? _Object->GetComponent<engine::Button>() : nullptr;
}
} // namespace

void EndPlayer::Begin(PlayContext& _Context) {
    _Context.WaitFor("the end screen's no-thanks button");
}

// A negative m_ReadyTime means no button is being timed. With a think time of 0.5, a button first
// seen at 10.0 gives true from 10.5; an unseen tick starts the pause over, and returning true
// clears it for the next button.
bool EndPlayer::Ready(PlayContext& _Context, bool _Seen) {
    if (!_Seen) {
        m_ReadyTime = -1.0;
        return false;
    }
    if (m_ReadyTime < 0.0) {
        m_ReadyTime = _Context.Now();
        _Context.Progress();
    }
    if (_Context.Now() < m_ReadyTime + _Context.ThinkTime()) {
        return false;
    }
    m_ReadyTime = -1.0;
    return true;
}

void EndPlayer::Tick(PlayContext& _Context) {
    if (m_Left || _Context.GetFinger().IsBusy()) {
        return;
    }
    // The unlock popup covers the screen: it is closed first.
    if (const PopupView* popup = PopupView::Instance(); popup != nullptr && popup->IsShown()) {
        engine::Button* claim = popup->GetClaimButton();
        if (Ready(_Context, Sight::IsReady(claim))) {
            _Context.Tap(Sight::CenterOf(*claim));
            _Context.WaitFor("the end screen after the unlock popup");
        }
        return;
    }
    const EndView* end = EndView::Instance();
    if (end == nullptr) {
        return;
    }
    // Nothing else is pressed during the wait. After a tap at 20.0 the wait ends once the time
    // passes 22.0, and m_GaveUpVideo then keeps the multiply button from being tried again.
    if (m_MultiplyTime >= 0.0) {
        if (_Context.Now() > m_MultiplyTime + c_VideoAnswerTime) {
            m_GaveUpVideo = true; // no video came: leave without it
            m_MultiplyTime = -1.0;
        }
        return;
    }
    const AdManager* ads = AdManager::Instance();
    const bool videoReady = ads != nullptr && ads->GetRVStatus() == AdManager::AdStatus::READY;
    engine::Button* multiply = ButtonOf(end->GetMultiplyButton());
    if (videoReady && !m_GaveUpVideo && Sight::IsReady(multiply)) {
        if (Ready(_Context, true)) {
            _Context.Tap(Sight::CenterOf(*multiply));
            m_MultiplyTime = _Context.Now();
            if (const GameManager* game = GameManager::Instance()) {
                _Context.CarryBonus(c_MultiplyExtra * game->GetFinalReward());
            }
            _Context.WaitFor("the video for the multiplied reward");
        }
        return;
    }
    engine::Button* noThanks = ButtonOf(end->GetNoThanksButton());
    // With a video to watch, the player waits for the bar to finish and the multiply button to show.
    const bool waitForMultiply = videoReady && !m_GaveUpVideo && !end->IsRewardButtonEnabled();
    // While the multiply button is awaited Ready is not called, so no pause starts for no thanks.
    if (!waitForMultiply && Ready(_Context, Sight::IsReady(noThanks))) {
        _Context.Tap(Sight::CenterOf(*noThanks));
        m_Left = true;
        _Context.WaitFor("the game scene to load again after no thanks");
    }
}

} // namespace crepe::autoplay
