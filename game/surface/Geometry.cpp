// Crossing-number point-in-polygon test and segment crossing.
#include "game/surface/Geometry.h"

#include "engine/math/Mathf.h"

namespace crepe {

namespace {

float Cross(const engine::Vector2& _A, const engine::Vector2& _B) {
    return _A.x * _B.y - _A.y * _B.x;
}

// Strictly between 0 and 1. Written as "ε ≤ x ≤ 1 − ε" in floats the upper bound would round to 1 and
// let a segment's far end point count as a crossing.
bool IsStrictlyInside(float _Value) {
    return _Value >= engine::Mathf::c_Epsilon && _Value < 1.0f;
}

bool IsWithin(float _Value) {
    return _Value >= 0.0f && _Value <= 1.0f;
}

} // namespace

bool Geometry::IsPointInPolygon(const engine::Vector2& _P, std::span<const engine::Vector2> _Polygon) {
    if (_Polygon.empty()) {
        return false;
    }
    engine::Vector2 min = _Polygon.front();
    engine::Vector2 max = _Polygon.front();
    for (const engine::Vector2& vertex : _Polygon) {
        min = glm::min(min, vertex);
        max = glm::max(max, vertex);
    }
    if (_P.x < min.x || _P.x > max.x || _P.y < min.y || _P.y > max.y) {
        return false;
    }

    bool inside = false;
    const std::size_t count = _Polygon.size();
    for (std::size_t i = 0, j = count - 1; i < count; j = i++) {
        const engine::Vector2& a = _Polygon[i];
        const engine::Vector2& b = _Polygon[j];
        if ((a.y > _P.y) != (b.y > _P.y) && _P.x < (b.x - a.x) * (_P.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

bool Geometry::SegmentIntersects(const engine::Vector2& _P0, const engine::Vector2& _P1,
                                 const engine::Vector2& _P2, const engine::Vector2& _P3,
                                 bool _IncludeSimilarPoints) {
    const engine::Vector2 r = _P1 - _P0;
    const engine::Vector2 q = _P3 - _P2;
    const engine::Vector2 w = _P0 - _P2;
    const float d = Cross(r, q);
    // With d = 0 both quotients are infinite or NaN and every comparison below fails.
    const float t = Cross(r, w) / d; // along _P2–_P3
    const float s = Cross(q, w) / d; // along _P0–_P1
    if (IsStrictlyInside(t) && IsStrictlyInside(s)) {
        return true;
    }
    return _IncludeSimilarPoints && IsWithin(t) && IsWithin(s);
}

} // namespace crepe
