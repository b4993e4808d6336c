#include "app/autoplay/MainMenuPlayer.h"

#include "app/autoplay/Sight.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/flow/MainMenuView.h"

namespace crepe::autoplay {

void MainMenuPlayer::Begin(PlayContext& _Context) {
    _Context.WaitFor("the main menu's play button");
}

void MainMenuPlayer::Tick(PlayContext& _Context) {
    const MainMenuView* menu = MainMenuView::Instance();
    if (menu == nullptr || m_Pressed || _Context.GetFinger().IsBusy()) {
        return;
    }
    engine::Button* play = nullptr;
    for (engine::Button* button : menu->GetGameObject()->GetComponentsInChildren<engine::Button>()) {
        if (Sight::IsReady(button)) {
            play = button;
            break;
        }
    }
    if (play == nullptr) {
        m_ReadyTime = -1.0;
        return;
    }
    if (m_ReadyTime < 0.0) {
        m_ReadyTime = _Context.Now();
        _Context.Progress();
    }
    if (_Context.Now() >= m_ReadyTime + _Context.ThinkTime()) {
        _Context.Tap(Sight::CenterOf(*play));
        m_Pressed = true;
        _Context.WaitFor("the choice of a crepe after the play button");
    }
}

} // namespace crepe::autoplay
