/*
 * Registers the component with the shared view fields and adds none of its own.
 */
#include "game/flow/CleaningView.h"

#include "engine/assets/Reflection.h"

namespace crepe {

void CleaningView::Reflect(engine::FieldTable<CleaningView>& _Table) {
    _Table.Include<ViewFields>();
}

ENGINE_COMPONENT(CleaningView);

} // namespace crepe
