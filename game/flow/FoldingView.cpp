/*
 * Registers the folding screen as a component with the shared view fields.
 */
#include "game/flow/FoldingView.h"

#include "engine/assets/Reflection.h"

namespace crepe {

void FoldingView::Reflect(engine::FieldTable<FoldingView>& _Table) {
    _Table.Include<ViewFields>();
}

ENGINE_COMPONENT(FoldingView);

} // namespace crepe
