#include "game/garnish/Character.h"

#include "engine/assets/Reflection.h"

namespace crepe {

ENGINE_COMPONENT(Character);

void Character::StopFollowCam() {}

void Character::PlayClaim() {}

void Character::PlayCelebration(bool /*_WithEmoji*/) {}

void Character::PlaySad(bool /*_WithEmoji*/) {}

void Character::PlayAngry(bool /*_WithEmoji*/) {}

void Character::PlayHappy(bool /*_WithEmoji*/) {}

} // namespace crepe
