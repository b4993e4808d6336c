#include "app/autoplay/EndPlayer.h"

#include "app/autoplay/Sight.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/flow/EndView.h"
#include "game/flow/PopupView.h"

namespace crepe::autoplay {

namespace {
engine::Button* ButtonOf(engine::GameObject* _Object) {
    return _Object != nullptr ? _Object->GetComponent<engine::Button>() : nullptr;
}
} // namespace

void EndPlayer::Begin(PlayContext& _Context) {
    _Context.WaitFor("the end screen's no-thanks button");
}

void EndPlayer::Tick(PlayContext& _Context) {
    if (m_Left || _Context.GetFinger().IsBusy()) {
        return;
    }
    // The unlock popup covers the screen: it is closed first.
    engine::Button* press = nullptr;
    bool closesPopup = false;
    if (const PopupView* popup = PopupView::Instance(); popup != nullptr && popup->IsShown()) {
        press = popup->GetClaimButton();
        closesPopup = true;
    } else if (const EndView* end = EndView::Instance()) {
        press = ButtonOf(end->GetNoThanksButton());
    }
    if (!Sight::IsReady(press)) {
        m_ReadyTime = -1.0;
        return;
    }
    if (m_ReadyTime < 0.0) {
        m_ReadyTime = _Context.Now();
        _Context.Progress();
    }
    if (_Context.Now() < m_ReadyTime + _Context.ThinkTime()) {
        return;
    }
    _Context.Tap(Sight::CenterOf(*press));
    _Context.Progress();
    m_ReadyTime = -1.0;
    if (closesPopup) {
        ++m_PopupsClosed;
        _Context.WaitFor("the end screen after the unlock popup");
    } else {
        m_Left = true;
        _Context.WaitFor("the game scene to load again after no thanks");
    }
}

} // namespace crepe::autoplay
