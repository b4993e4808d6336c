#include "game/pouring/PouringView.h"

#include "engine/assets/Reflection.h"

namespace crepe {

void PouringView::Reflect(engine::FieldTable<PouringView>& _Table) {
    _Table.Include<ViewFields>();
}

ENGINE_COMPONENT(PouringView);

} // namespace crepe
