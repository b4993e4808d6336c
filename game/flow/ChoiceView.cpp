#include "game/flow/ChoiceView.h"

#include "engine/assets/Reflection.h"

namespace crepe {

void ChoiceView::Reflect(engine::FieldTable<ChoiceView>& _Table) {
    _Table.Include<ViewFields>();
}

ENGINE_COMPONENT(ChoiceView);

} // namespace crepe
