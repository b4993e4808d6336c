/*
 * Fills in the level number on the main menu and passes a press of the play button on to the
 * GameManager. Awake connects the button, and both references may be unset, in which case that
 * part is skipped.
 */
#include "game/flow/MainMenuView.h"

#include "engine/assets/Reflection.h"
#include "game/flow/GameManager.h"
#include "game/garnish/SoundManager.h"

namespace crepe {

void MainMenuView::Reflect(engine::FieldTable<MainMenuView>& _Table) {
    _Table.Include<ViewFields>()
        .Field("m_LevelText", &MainMenuView::m_LevelText)
        .Field("m_PlayButton", &MainMenuView::m_PlayButton);
}

ENGINE_COMPONENT(MainMenuView);

void MainMenuView::Awake() {
    View::Awake();
    if (m_PlayButton) {
        m_PlayClick = m_PlayButton->OnClick().Subscribe([this] { OnPlayButton(); });
    }
}

void MainMenuView::Show(int _Level) {
    View::Show();
    if (m_LevelText) {
        m_LevelText->SetText("LEVEL " + std::to_string(_Level));
    }
}

// Switches the text's whole game object, leaving the rest of the menu as it is.
void MainMenuView::EnableLevelText(bool _Enable) {
    if (m_LevelText) {
        m_LevelText->GetGameObject()->SetActive(_Enable);
    }
}

void MainMenuView::OnPlayButton() {
    SoundManager::PlayOneShotIfPresent("SimplePlop");
    // With no GameManager present, the click only makes its sound.
    if (GameManager* game = GameManager::Instance()) {
        game->StartGame();
    }
}

} // namespace crepe
