// What the page tells its console while the game runs, for a person watching the developer tools and
// for the browser test: when the main menu is ready, each phase of the game with its frame rate, and
// which customer the choice shows each time it is ready for a swipe or a press.
//   crepe: main menu ready at 2.41 s
//   crepe: phase POURING at 9.80 s
//   crepe: phase POURING ended: 412 frames in 7.02 s, 58.7 fps
//   crepe: choice shows customer 2 of 3
#pragma once

#include "game/flow/GamePhase.h"

#include <cstdint>
#include <optional>

namespace crepe {

class PageReport {
public:
    // Once per frame, after it; _Milliseconds since the page started loading.
    void Observe(double _Milliseconds);

private:
    void ObserveChoice();

    bool m_MenuReady = false;
    int m_ChoiceShown = -1; // the customer last said, until the phase changes
    std::optional<GamePhase> m_Phase;
    double m_PhaseStart = 0.0;
    std::int64_t m_PhaseFrames = 0;
};

} // namespace crepe
