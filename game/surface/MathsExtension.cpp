// Winding-angle point-in-polygon test.
#include "game/surface/MathsExtension.h"

#include "engine/math/Mathf.h"

#include <cmath>

namespace crepe {

namespace {

constexpr float c_InsideAngle = 180.0f;

// Counter-clockwise positive, and exactly 0 when either vector is zero: atan2 of signed zeros could
// otherwise report ±180 for an edge that ends at the tested point.
float SignedAngle(const engine::Vector2& _From, const engine::Vector2& _To) {
    if ((_From.x == 0.0f && _From.y == 0.0f) || (_To.x == 0.0f && _To.y == 0.0f)) {
        return 0.0f;
    }
    return engine::Mathf::SignedAngle(_From, _To);
}

} // namespace

bool MathsExtension::IsPointInsidePolygon(std::span<const engine::Vector2> _Polygon,
                                          const engine::Vector2& _P) {
    const std::size_t count = _Polygon.size();
    float sum = 0.0f;
    for (std::size_t i = 1; i <= count; ++i) {
        sum += SignedAngle(_Polygon[i - 1] - _P, _Polygon[i % count] - _P);
    }
    return std::abs(sum) > c_InsideAngle;
}

} // namespace crepe
