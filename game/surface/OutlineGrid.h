// Inside tests against a closed outline that look only at the edges near the tested point's height:
// the outline's edges are sorted into horizontal rows once, and a test counts the signed crossings of
// a ray toward +x with exact orientation tests, so the answer is the outline's winding number however
// close the point comes to an edge.
#pragma once

#include "engine/math/Types.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

namespace crepe {

class OutlineGrid {
public:
    static constexpr std::size_t c_NoVertex = std::numeric_limits<std::size_t>::max();

    // Sorts the edges of _Polygon (vertex k to k + 1, the last back to the first) into rows.
    void Build(std::span<const engine::Vector2> _Polygon);

    // Whether the winding number of _Polygon around _P is not zero. _Polygon is the outline the grid was
    // built on, except that vertex _Moved may have moved since: its two edges are tested where they are
    // now. A point on the outline itself has no winding number; there the angle sum
    // (MathsExtension::IsPointInsidePolygon) decides, which leaves a point on a vertex of a convex corner
    // outside.
    [[nodiscard]] bool IsInside(std::span<const engine::Vector2> _Polygon, const engine::Vector2& _P,
                                std::size_t _Moved = c_NoVertex) const;

    // The exact sign of (_B − _A) × (_P − _A): 1 when _P lies left of the line from _A to _B, −1 right
    // of it, 0 on it.
    [[nodiscard]] static int Orientation(const engine::Vector2& _A, const engine::Vector2& _B,
                                         const engine::Vector2& _P);

private:
    [[nodiscard]] std::size_t RowOf(float _Y) const;

    float m_MinY = 0.0f;
    float m_RowsPerUnit = 0.0f;
    std::size_t m_RowCount = 0;
    std::vector<std::uint32_t> m_RowStarts; // edges of row r: m_Edges[m_RowStarts[r] .. m_RowStarts[r + 1]]
    std::vector<std::uint32_t> m_Edges;
    std::vector<std::uint32_t> m_Fill; // where the next edge of each row goes, while building
};

} // namespace crepe
