#include "game/pouring/PouringManager.h"

#include "engine/assets/Reflection.h"

namespace crepe {

ENGINE_COMPONENT(PouringManager);

} // namespace crepe
