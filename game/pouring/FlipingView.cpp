#include "game/pouring/FlipingView.h"

#include "engine/assets/Reflection.h"

namespace crepe {

void FlipingView::Reflect(engine::FieldTable<FlipingView>& _Table) {
    _Table.Include<ViewFields>();
}

ENGINE_COMPONENT(FlipingView);

} // namespace crepe
