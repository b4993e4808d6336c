#include "game/garnish/CreamsView.h"

namespace crepe {

ENGINE_COMPONENT(CreamsView);

} // namespace crepe
