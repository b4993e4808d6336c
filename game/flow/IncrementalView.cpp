#include "game/flow/IncrementalView.h"

namespace crepe {

ENGINE_COMPONENT(IncrementalView);

} // namespace crepe
