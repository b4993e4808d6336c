/*
 * Removes a decal on request by destroying the whole game object that carries it.
 */
#include "game/garnish/Topping_Decal.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"

namespace crepe {

ENGINE_COMPONENT(Topping_Decal);

void Topping_Decal::SelfDestroy() {
    Destroy(GetGameObject());
}

} // namespace crepe
