// One step's strategy of the scripted player: it watches what the screen shows during its phase and
// acts through the finger, like a person would. The scripted player keeps one per game phase it can
// play; a new step of the game adds its class and one line in ScriptedPlayer::RegisterStrategies.
#pragma once

#include "app/autoplay/PlayContext.h"

namespace crepe::autoplay {

class PhasePlayer {
public:
    virtual ~PhasePlayer() = default;
    PhasePlayer() = default;
    PhasePlayer(const PhasePlayer&) = delete;
    PhasePlayer& operator=(const PhasePlayer&) = delete;

    // Its phase has begun.
    virtual void Begin(PlayContext& _Context) {}
    // Once per frame while its phase lasts, at the start of the frame.
    virtual void Tick(PlayContext& _Context) = 0;
    // Its phase is over: the place to add what it counted to the level's report.
    virtual void End(PlayContext& _Context) {}
};

} // namespace crepe::autoplay
