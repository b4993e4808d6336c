#include "game/garnish/ToppingsView.h"

#include "engine/assets/Reflection.h"

namespace crepe {

void ToppingsView::Reflect(engine::FieldTable<ToppingsView>& _Table) {
    _Table.Include<ViewFields>();
}

ENGINE_COMPONENT(ToppingsView);

} // namespace crepe
