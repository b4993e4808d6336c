#include "game/flow/ChoiceView.h"

namespace crepe {

ENGINE_COMPONENT(ChoiceView);

} // namespace crepe
