// The coin burst on the camera. Only its entry point exists: no coins are shown.
#pragma once

#include "engine/core/Behaviour.h"

#include <functional>

namespace crepe {

class CurrencyBlaster : public engine::Behaviour {
public:
    // Shows nothing and logs a warning; _OnEnd is not called, since no coins arrive to report.
    void Blast(int _Amount, std::function<void()> _OnEnd);
};

} // namespace crepe
