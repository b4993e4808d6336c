// A half-line in world space: an origin and a unit direction, as cameras cast through screen points
// and physics queries consume.
#pragma once

#include "engine/math/Types.h"

namespace engine {

struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f}; // unit length

    [[nodiscard]] Vector3 GetPoint(float _Distance) const { return origin + direction * _Distance; }
};

} // namespace engine
