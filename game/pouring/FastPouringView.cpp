#include "game/pouring/FastPouringView.h"

namespace crepe {

ENGINE_COMPONENT(FastPouringView);

} // namespace crepe
