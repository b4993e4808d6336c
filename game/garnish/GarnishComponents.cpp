/*
 * Applies the engine's component macro to Topping, ToppingEmitter_Model and ToppingSpot.
 */
#include "game/garnish/GarnishComponents.h"

#include "engine/assets/Reflection.h"

namespace crepe {

ENGINE_COMPONENT(Topping);
ENGINE_COMPONENT(ToppingEmitter_Model);
ENGINE_COMPONENT(ToppingSpot);

} // namespace crepe
