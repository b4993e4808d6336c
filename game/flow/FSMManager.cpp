/*
 * Enters the main menu on Start, which raises MAIN_MENU to MAIN_MENU, and tells the handlers of
 * each later change before storing it.
 */
#include "game/flow/FSMManager.h"

#include "engine/assets/Reflection.h"

namespace crepe {

ENGINE_COMPONENT(FSMManager);

void FSMManager::Start() {
    ChangePhase(GamePhase::MAIN_MENU);
}

void FSMManager::ChangePhase(GamePhase _GamePhase) {
    engine::Log::Info("Game phase ", GamePhaseName(CurrentPhase), " -> ", GamePhaseName(_GamePhase));
    if (onGamePhaseChanged.HasHandlers()) {
        onGamePhaseChanged.Invoke(CurrentPhase, _GamePhase);
    }
    CurrentPhase = _GamePhase;
}

} // namespace crepe
