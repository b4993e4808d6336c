#include "game/pouring/CookingView.h"

#include "engine/assets/Reflection.h"

namespace crepe {

void CookingView::Reflect(engine::FieldTable<CookingView>& _Table) {
    _Table.Include<ViewFields>();
}

ENGINE_COMPONENT(CookingView);

} // namespace crepe
