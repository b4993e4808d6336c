#include "game/flow/IncrementalView.h"

#include "engine/assets/Reflection.h"

namespace crepe {

void IncrementalView::Reflect(engine::FieldTable<IncrementalView>& _Table) {
    _Table.Include<ViewFields>();
}

ENGINE_COMPONENT(IncrementalView);

} // namespace crepe
