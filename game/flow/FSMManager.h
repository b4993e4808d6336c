// Owner of the current game phase and of the process-wide phase-changed event.
#pragma once

#include "engine/core/Event.h"
#include "game/flow/GamePhase.h"
#include "game/flow/SingletonMB.h"

namespace crepe {

class FSMManager : public SingletonMB<FSMManager> {
public:
    // Handlers get (old phase, new phase) in subscription order; CurrentPhase still holds the old one.
    static inline engine::Event<GamePhase, GamePhase> onGamePhaseChanged;

    // Raises the event (also when _GamePhase is the current phase), then stores the new phase.
    void ChangePhase(GamePhase _GamePhase);

    [[nodiscard]] GamePhase GetCurrentPhase() const { return CurrentPhase; }

    // The phase last stored; MAIN_MENU before the first change.
    GamePhase CurrentPhase = GamePhase::MAIN_MENU;

protected:
    void Start() override;
};

} // namespace crepe
