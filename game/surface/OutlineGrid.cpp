// Rows of outline edges and the exact winding test.
#include "game/surface/OutlineGrid.h"

#include "game/surface/MathsExtension.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace crepe {

namespace {

// About two edges of a round outline per row, so a test looks at a handful of edges.
constexpr std::size_t c_EdgesPerRow = 2;
constexpr std::size_t c_MaxRows = 1 << 16;

// Bound on the rounding of the orientation computed in double from float coordinates (the product
// differences of two-term determinants, as for Shewchuk's orient2d): beyond it the sign is certain.
constexpr double c_Epsilon = 0x1p-53;
constexpr double c_OrientationErrorBound = (3.0 + 16.0 * c_Epsilon) * c_Epsilon;

// a + b = sum + error exactly.
void TwoSum(double _A, double _B, double& _Sum, double& _Error) {
    _Sum = _A + _B;
    const double bVirtual = _Sum - _A;
    const double aVirtual = _Sum - bVirtual;
    _Error = (_A - aVirtual) + (_B - bVirtual);
}

// The sign of the orientation determinant, exactly: expanded into six products of float coordinates
// (each exact in double) that are summed without loss into a non-overlapping expansion, whose largest
// component carries the sign.
int ExactOrientation(const engine::Vector2& _A, const engine::Vector2& _B, const engine::Vector2& _P) {
    const double ax = _A.x;
    const double ay = _A.y;
    const double bx = _B.x;
    const double by = _B.y;
    const double px = _P.x;
    const double py = _P.y;
    const std::array<double, 6> terms{bx * py, -(bx * ay), -(ax * py), -(px * by), px * ay, ax * by};
    std::array<double, 6> expansion{};
    std::size_t length = 0;
    for (const double term : terms) {
        double carry = term;
        for (std::size_t i = 0; i < length; ++i) {
            double sum = 0.0;
            TwoSum(carry, expansion[i], sum, expansion[i]);
            carry = sum;
        }
        expansion[length++] = carry;
    }
    for (std::size_t i = length; i-- > 0;) {
        if (expansion[i] != 0.0) {
            return expansion[i] > 0.0 ? 1 : -1;
        }
    }
    return 0;
}

} // namespace

int OutlineGrid::Orientation(const engine::Vector2& _A, const engine::Vector2& _B,
                             const engine::Vector2& _P) {
    const double left = (static_cast<double>(_B.x) - _A.x) * (static_cast<double>(_P.y) - _A.y);
    const double right = (static_cast<double>(_P.x) - _A.x) * (static_cast<double>(_B.y) - _A.y);
    const double determinant = left - right;
    const double bound = c_OrientationErrorBound * (std::abs(left) + std::abs(right));
    if (determinant > bound) {
        return 1;
    }
    if (-determinant > bound) {
        return -1;
    }
    return ExactOrientation(_A, _B, _P);
}

std::size_t OutlineGrid::RowOf(float _Y) const {
    // Monotonic in _Y, so an edge's rows run from the row of its lower end to that of its upper end.
    const float row = (_Y - m_MinY) * m_RowsPerUnit;
    if (!(row > 0.0f)) {
        return 0;
    }
    return row >= static_cast<float>(m_RowCount) ? m_RowCount - 1 : static_cast<std::size_t>(row);
}

void OutlineGrid::Build(std::span<const engine::Vector2> _Polygon) {
    const std::size_t count = _Polygon.size();
    float minY = std::numeric_limits<float>::infinity();
    float maxY = -std::numeric_limits<float>::infinity();
    for (const engine::Vector2& vertex : _Polygon) {
        minY = std::min(minY, vertex.y);
        maxY = std::max(maxY, vertex.y);
    }
    m_RowCount = std::clamp<std::size_t>(count / c_EdgesPerRow, 1, c_MaxRows);
    const float height = maxY - minY;
    m_MinY = std::isfinite(minY) ? minY : 0.0f;
    m_RowsPerUnit = std::isfinite(height) && height > 0.0f ? static_cast<float>(m_RowCount) / height : 0.0f;

    m_RowStarts.assign(m_RowCount + 1, 0);
    const auto rows = [&](std::size_t _Edge) {
        const float a = _Polygon[_Edge].y;
        const float b = _Polygon[_Edge + 1 < count ? _Edge + 1 : 0].y;
        return std::pair(RowOf(std::min(a, b)), RowOf(std::max(a, b)));
    };
    for (std::size_t edge = 0; edge < count; ++edge) {
        const auto [first, last] = rows(edge);
        for (std::size_t row = first; row <= last; ++row) {
            ++m_RowStarts[row + 1];
        }
    }
    for (std::size_t row = 0; row < m_RowCount; ++row) {
        m_RowStarts[row + 1] += m_RowStarts[row];
    }
    m_Edges.resize(m_RowStarts[m_RowCount]);
    std::vector<std::uint32_t>& next = m_Fill;
    next.assign(m_RowStarts.begin(), m_RowStarts.end() - 1);
    for (std::size_t edge = 0; edge < count; ++edge) {
        const auto [first, last] = rows(edge);
        for (std::size_t row = first; row <= last; ++row) {
            m_Edges[next[row]++] = static_cast<std::uint32_t>(edge);
        }
    }
}

bool OutlineGrid::IsInside(std::span<const engine::Vector2> _Polygon, const engine::Vector2& _P,
                           std::size_t _Moved) const {
    const std::size_t count = _Polygon.size();
    if (count == 0) {
        return false;
    }
    int winding = 0;
    bool isOnOutline = false;
    // Signed crossings of the ray from _P toward +x, upward edges counting one way and downward ones the
    // other; each edge holds its lower end and not its upper one, so a vertex at _P's height counts once.
    const auto cross = [&](std::size_t _Edge) {
        const engine::Vector2& a = _Polygon[_Edge];
        const engine::Vector2& b = _Polygon[_Edge + 1 < count ? _Edge + 1 : 0];
        if ((_P.y < a.y && _P.y < b.y) || (_P.y > a.y && _P.y > b.y) || (_P.x > a.x && _P.x > b.x)) {
            return; // wholly above, below or left of the point
        }
        const bool startsBelow = a.y <= _P.y;
        // Wholly right of the point: an edge that crosses upward has the point on its left, one that
        // crosses downward on its right.
        int side = startsBelow ? 1 : -1;
        if (_P.x >= std::min(a.x, b.x)) {
            side = Orientation(a, b, _P);
            if (side == 0) {
                isOnOutline = true; // on the line, within the edge's box: on the edge
                return;
            }
        }
        if (startsBelow) {
            if (b.y > _P.y && side > 0) {
                ++winding;
            }
        } else if (b.y <= _P.y && side < 0) {
            --winding;
        }
    };

    std::size_t movedBefore = c_NoVertex;
    if (_Moved < count) {
        movedBefore = _Moved == 0 ? count - 1 : _Moved - 1;
        cross(movedBefore);
        if (movedBefore != _Moved) {
            cross(_Moved);
        }
    }
    if (m_RowCount > 0) { // built
        const std::size_t row = RowOf(_P.y);
        for (std::uint32_t i = m_RowStarts[row]; i < m_RowStarts[row + 1]; ++i) {
            const std::size_t edge = m_Edges[i];
            if (edge != _Moved && edge != movedBefore) {
                cross(edge);
            }
        }
    }
    if (isOnOutline) {
        return MathsExtension::IsPointInsidePolygon(_Polygon, _P);
    }
    return winding != 0;
}

} // namespace crepe
