#include "game/garnish/GarnishComponents.h"

#include "engine/assets/Reflection.h"

namespace crepe {

ENGINE_COMPONENT(PathLine);
ENGINE_COMPONENT(CreamObject);
ENGINE_COMPONENT(CreamEmitter);
ENGINE_COMPONENT(Cream);
ENGINE_COMPONENT(Topping);
ENGINE_COMPONENT(ToppingEmitter_Model);
ENGINE_COMPONENT(ToppingSpot);
ENGINE_COMPONENT(Obstacle);

} // namespace crepe
