#include "game/pouring/FlipingView.h"

namespace crepe {

ENGINE_COMPONENT(FlipingView);

} // namespace crepe
