#include "game/pouring/CookingView.h"

namespace crepe {

ENGINE_COMPONENT(CookingView);

} // namespace crepe
