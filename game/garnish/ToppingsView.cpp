#include "game/garnish/ToppingsView.h"

namespace crepe {

ENGINE_COMPONENT(ToppingsView);

} // namespace crepe
