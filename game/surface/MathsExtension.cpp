// Winding-angle point-in-polygon test.
#include "game/surface/MathsExtension.h"

#include "engine/math/Mathf.h"

#include <cmath>

namespace crepe {

namespace {

constexpr float c_InsideAngle = 180.0f;

} // namespace

bool MathsExtension::IsPointInsidePolygon(std::span<const engine::Vector2> _Polygon,
                                          const engine::Vector2& _P) {
    const std::size_t count = _Polygon.size();
    float sum = 0.0f;
    for (std::size_t i = 1; i <= count; ++i) {
        // Exactly 0 for an edge that ends at _P; independent of the polygon's size otherwise.
        sum += engine::Mathf::SignedAngle(_Polygon[i - 1] - _P, _Polygon[i % count] - _P);
    }
    return std::abs(sum) > c_InsideAngle;
}

} // namespace crepe
