// The pouring step. Its steps arrive with the pouring issue; the game flow reads whether the level
// was poured in glitter mode.
#pragma once

#include "game/flow/SingletonMB.h"

namespace crepe {

class PouringManager : public SingletonMB<PouringManager> {
public:
    bool m_GlitterModeEnabled = false;
};

} // namespace crepe
