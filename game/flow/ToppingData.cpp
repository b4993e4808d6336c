// The authored fields of a topping record.
#include "game/flow/ToppingData.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Reflection.h"

#include <string>

namespace crepe {

namespace {
// Every record of the folder is checked at start-up, also those no level uses yet.
const bool s_FolderRegistered = [] {
    // Runs while static objects are initialised; the returned true only gives the constant a value
    // to hold.
    engine::Resources::RegisterFolder<ToppingData>("Toppings");
    return true;
}();
} // namespace

void ToppingData::Reflect(engine::FieldTable<ToppingData>& _Table) {
    _Table.Field("m_ToppingIcon", &ToppingData::m_ToppingIcon)
        .Field("m_Topping", &ToppingData::m_Topping)
        .Field("m_ToppingEmitter", &ToppingData::m_ToppingEmitter)
        .Field("m_PopRateRange", &ToppingData::m_PopRateRange);
}

void ToppingData::Validate(engine::ReadContext& _Context) const {
    // The scope is open just for this one report, so the failure is tied to its field and the next
    // check starts without it.
    const auto fail = [&_Context](const char* _Field, const std::string& _Message) {
        engine::ReadScope scope(_Context, _Field);
        _Context.Fail(_Message);
    };
    if (!m_Topping.IsValid()) {
        fail("m_Topping", "a topping needs the template of one piece");
    }
    if (!m_ToppingEmitter.IsValid()) {
        fail("m_ToppingEmitter", "a topping needs the template of its dispenser");
    }
    // Written as a negated >= so that NaN fails too, since comparing with NaN is false. Zero
    // passes, and y is not checked.
    if (!(m_PopRateRange.x >= 0.0f)) {
        fail("m_PopRateRange",
             "the time between two pieces cannot be negative, found " + std::to_string(m_PopRateRange.x));
    }
}

} // namespace crepe
