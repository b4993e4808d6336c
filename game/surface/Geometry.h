// Crossing-number point-in-polygon test and the segment crossing test of the spreading batter.
#pragma once

#include "engine/math/Types.h"

#include <span>

namespace crepe {

class Geometry {
public:
    // Even-odd rule on a horizontal ray toward +x, after a bounding-box rejection. Points on the
    // boundary fall either way; callers that care use MathsExtension::IsPointInsidePolygon instead.
    [[nodiscard]] static bool IsPointInPolygon(const engine::Vector2& _P,
                                               std::span<const engine::Vector2> _Polygon);

    // True when the segments _P0–_P1 and _P2–_P3 cross strictly inside both. With _IncludeSimilarPoints
    // a touch at or near an end point counts as well. Parallel (and collinear) segments never cross.
    [[nodiscard]] static bool SegmentIntersects(const engine::Vector2& _P0, const engine::Vector2& _P1,
                                                const engine::Vector2& _P2, const engine::Vector2& _P3,
                                                bool _IncludeSimilarPoints);
};

} // namespace crepe
