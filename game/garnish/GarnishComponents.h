// Components of the garnish steps that level records point at through templates. They do nothing: the
// records only need the types to exist.
#pragma once

#include "engine/core/Behaviour.h"

namespace crepe {

class PathLine : public engine::Behaviour {};
class CreamObject : public engine::Behaviour {};
class CreamEmitter : public engine::Behaviour {};
class Cream : public engine::Behaviour {};
class Topping : public engine::Behaviour {};
class ToppingEmitter_Model : public engine::Behaviour {};
class ToppingSpot : public engine::Behaviour {};
class Obstacle : public engine::Behaviour {};

} // namespace crepe
