// Winding-angle point-in-polygon test, used where a point on the outline's own vertex must not count
// as inside (the spreading batter, the pouring shapes).
#pragma once

#include "engine/math/Types.h"

#include <span>

namespace crepe {

class MathsExtension {
public:
    // Sums the signed angles (degrees) that the edges sweep as seen from _P; inside when the absolute
    // sum exceeds 180. Works for either orientation; edges through _P itself add nothing.
    [[nodiscard]] static bool IsPointInsidePolygon(std::span<const engine::Vector2> _Polygon,
                                                   const engine::Vector2& _P);
};

} // namespace crepe
