// Components of the garnish steps that level records point at through templates: the records need
// their complete types. The topping ones do nothing.
#pragma once

#include "engine/core/Behaviour.h"
#include "game/garnish/Cream.h"
#include "game/garnish/CreamEmitter.h"
#include "game/garnish/CreamObject.h"
#include "game/garnish/Obstacle.h"
#include "game/garnish/PathLine.h"

namespace crepe {

class Topping : public engine::Behaviour {};
class ToppingEmitter_Model : public engine::Behaviour {};
class ToppingSpot : public engine::Behaviour {};

} // namespace crepe
