#include "game/garnish/CreamsView.h"

#include "engine/assets/Reflection.h"

namespace crepe {

void CreamsView::Reflect(engine::FieldTable<CreamsView>& _Table) {
    _Table.Include<ViewFields>();
}

ENGINE_COMPONENT(CreamsView);

} // namespace crepe
