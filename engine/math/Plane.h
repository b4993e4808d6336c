// A plane as a unit normal and the signed distance of the plane from the origin along it: the points
// x with dot(normal, x) = distance. Points with a larger dot product lie on its positive side.
#pragma once

#include "engine/math/Types.h"

#include <cmath>

namespace engine {

struct Plane {
    Vector3 normal{0.0f, 1.0f, 0.0f}; // unit length
    float distance = 0.0f;

    // The plane through _Point facing along _Normal (normalised here; a zero normal gives up).
    [[nodiscard]] static Plane FromNormalAndPoint(const Vector3& _Normal, const Vector3& _Point) {
        const float length = glm::length(_Normal);
        const Vector3 unit = length > 0.0f ? _Normal / length : Vector3(0.0f, 1.0f, 0.0f);
        return Plane{unit, glm::dot(unit, _Point)};
    }

    // Positive on the side the normal points to.
    [[nodiscard]] float GetDistanceToPoint(const Vector3& _Point) const {
        return glm::dot(normal, _Point) - distance;
    }
    [[nodiscard]] bool GetSide(const Vector3& _Point) const { return GetDistanceToPoint(_Point) > 0.0f; }
    [[nodiscard]] bool IsFinite() const {
        return std::isfinite(normal.x) && std::isfinite(normal.y) && std::isfinite(normal.z) &&
               std::isfinite(distance);
    }
};

} // namespace engine
