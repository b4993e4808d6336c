#include "game/pouring/FastPouringView.h"

#include "engine/assets/Reflection.h"

namespace crepe {

void FastPouringView::Reflect(engine::FieldTable<FastPouringView>& _Table) {
    _Table.Include<ViewFields>();
}

ENGINE_COMPONENT(FastPouringView);

} // namespace crepe
