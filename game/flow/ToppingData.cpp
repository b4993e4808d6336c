// The authored fields of a topping record.
#include "game/flow/ToppingData.h"

#include "engine/assets/Reflection.h"

namespace crepe {

void ToppingData::Reflect(engine::FieldTable<ToppingData>& _Table) {
    _Table.Field("m_ToppingIcon", &ToppingData::m_ToppingIcon)
        .Field("m_Topping", &ToppingData::m_Topping)
        .Field("m_ToppingEmitter", &ToppingData::m_ToppingEmitter)
        .Field("m_PopRateRange", &ToppingData::m_PopRateRange);
}

} // namespace crepe
