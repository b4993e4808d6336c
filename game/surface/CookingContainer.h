// The pan: holds every piece of crepe while it cooks. The cleaning, smoke, flip and hand-over
// behaviour arrives with the pan itself; the game flow already calls these two entries.
#pragma once

#include <functional>

#include "game/flow/SingletonMB.h"

namespace crepe {

class CookingContainer : public SingletonMB<CookingContainer> {
public:
    void EnableCleaner();
    // Moves the crepe onto the plate and calls _OnLanded once it has landed.
    void SendToService(std::function<void()> _OnLanded);
};

} // namespace crepe
