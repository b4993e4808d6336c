// Components of the garnish steps that level records point at through templates: the records need
// their complete types.
#pragma once

#include "game/garnish/Cream.h"
#include "game/garnish/CreamEmitter.h"
#include "game/garnish/CreamObject.h"
#include "game/garnish/Obstacle.h"
#include "game/garnish/PathLine.h"
#include "game/garnish/Topping.h"
#include "game/garnish/ToppingEmitter_Model.h"
#include "game/garnish/ToppingSpot.h"
