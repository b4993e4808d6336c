/*
 * Each button changes the saved progress through SaveManager and then reloads the "Game" scene.
 * While the tutorial is pending, both do the same: they mark it done and leave the level number
 * alone. Without a SaveManager the scene still reloads, with nothing changed.
 */
#include "game/flow/DebugView.h"

#include "engine/assets/Reflection.h"
#include "engine/core/SceneManager.h"
#include "game/flow/SaveManager.h"

namespace crepe {

void DebugView::Reflect(engine::FieldTable<DebugView>& _Table) {
    _Table.Field("m_NextButton", &DebugView::m_NextButton)
        .Field("m_PreviousButton", &DebugView::m_PreviousButton);
}

ENGINE_COMPONENT(DebugView);

void DebugView::Awake() {
    if (m_NextButton) {
        m_NextClick = m_NextButton->OnClick().Subscribe([this] { GoToNextLevel(); });
    }
    if (m_PreviousButton) {
        m_PreviousClick = m_PreviousButton->OnClick().Subscribe([this] { GoToPreviousLevel(); });
    }
}

void DebugView::GoToNextLevel() {
    if (SaveManager* save = SaveManager::Instance()) {
        if (save->IsTuto()) {
            save->SetTutoDone();
        } else {
            save->LevelUp();
        }
    }
    // Comes after the save is updated, so the reloaded scene can read the new progress.
    engine::SceneManager::LoadScene("Game");
}

void DebugView::GoToPreviousLevel() {
    if (SaveManager* save = SaveManager::Instance()) {
        if (save->IsTuto()) {
            save->SetTutoDone();
        } else {
            save->LevelDown();
        }
    }
    engine::SceneManager::LoadScene("Game");
}

} // namespace crepe
