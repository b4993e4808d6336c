#include "game/pouring/PouringView.h"

namespace crepe {

ENGINE_COMPONENT(PouringView);

} // namespace crepe
