// The pouring step's manager. It only holds whether the level is poured in glitter mode, which the
// game flow reads.
#pragma once

#include "game/flow/SingletonMB.h"

namespace crepe {

class PouringManager : public SingletonMB<PouringManager> {
public:
    bool m_GlitterModeEnabled = false;
};

} // namespace crepe
