// CurrencyBlaster: the entry point of the coin burst.
#include "game/pouring/CurrencyBlaster.h"

#include "engine/assets/Reflection.h"
#include "engine/core/Log.h"

namespace crepe {

ENGINE_COMPONENT(CurrencyBlaster);

void CurrencyBlaster::Blast(int _Amount, std::function<void()>) {
    engine::Log::Warning("CurrencyBlaster: the coin burst is not built yet, ", _Amount, " coins not shown");
}

} // namespace crepe
