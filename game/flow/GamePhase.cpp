/*
 * Finds a phase's name by searching the enum's name table, with "UNKNOWN" for unlisted values.
 */
#include "game/flow/GamePhase.h"

namespace crepe {

std::string_view GamePhaseName(GamePhase _Phase) {
    for (const auto& [phase, name] : engine::EnumNames<GamePhase>::values) {
        if (phase == _Phase) {
            return name;
        }
    }
    return "UNKNOWN";
}

} // namespace crepe
