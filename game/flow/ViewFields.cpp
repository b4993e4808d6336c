// The field table shared by every screen.
#include "game/flow/ViewFields.h"

#include "engine/assets/Reflection.h"

namespace crepe {

void ViewFields::Reflect(engine::FieldTable<ViewFields>& _Table) {
    _Table.Field("m_FadeInDuration", &ViewFields::m_FadeInDuration)
        .Field("m_FadeOutDuration", &ViewFields::m_FadeOutDuration)
        .Field("m_Group", &ViewFields::m_Group);
}

} // namespace crepe
