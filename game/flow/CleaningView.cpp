#include "game/flow/CleaningView.h"

namespace crepe {

ENGINE_COMPONENT(CleaningView);

} // namespace crepe
