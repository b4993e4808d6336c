// The coin burst on the camera: coins fly out, pause, then shrink into the coin counter's corner.
// Only its entry point exists so far; the burst itself is not built yet.
#pragma once

#include "engine/core/Behaviour.h"

#include <functional>

namespace crepe {

class CurrencyBlaster : public engine::Behaviour {
public:
    // Bursts _Amount coins and calls _OnEnd once they have reached the corner. Until the burst is
    // built nothing is shown and _OnEnd is not called: no coins arrive, so none are reported.
    void Blast(int _Amount, std::function<void()> _OnEnd);
};

} // namespace crepe
