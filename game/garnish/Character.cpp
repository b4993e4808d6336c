#include "game/garnish/Character.h"

#include "engine/assets/Reflection.h"

namespace crepe {

ENGINE_COMPONENT(Character);

void Character::StopFollowCam() {}

void Character::PlayClaim() {}

} // namespace crepe
