#include "game/flow/FoldingView.h"

namespace crepe {

ENGINE_COMPONENT(FoldingView);

} // namespace crepe
