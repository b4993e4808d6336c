// Convex clipping (Sutherland-Hodgman, one edge of the clip polygon at a time) and 2D placements.
#include "engine/ui/ClipArea.h"

#include <cmath>

namespace engine {

namespace {

// Twice the signed area: positive for counter-clockwise corners.
float SignedArea(const ConvexPolygon& _Polygon) {
    float area = 0.0f;
    for (std::size_t i = 0; i < _Polygon.size(); ++i) {
        const glm::vec2 a = _Polygon[i];
        const glm::vec2 b = _Polygon[(i + 1) % _Polygon.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area;
}

float Cross(glm::vec2 _A, glm::vec2 _B) {
    return _A.x * _B.y - _A.y * _B.x;
}

// Twice the area below which a piece counts as a line or a point: it shows nothing and has no inside
// to clip to (square pixels).
constexpr float c_FlatArea = 1e-3f;

// The absolute value lets both windings pass; only the size of the area matters.
bool IsFlat(const ConvexPolygon& _Polygon) {
    return _Polygon.size() < 3 || std::abs(SignedArea(_Polygon)) < c_FlatArea;
}

} // namespace

glm::vec2 Place(const glm::mat3& _Placement, glm::vec2 _Point) {
    const glm::vec3 placed = _Placement * glm::vec3(_Point, 1.0f);
    return {placed.x, placed.y};
}

// A quarter turn about (10, 0) has c = 0 and s = 1, so the translation is (10, -10): the point
// (12, 0) goes to (10, 2), while the centre stays where it is.
glm::mat3 TurnAbout(glm::vec2 _Centre, float _Radians) {
    const float c = std::cos(_Radians);
    const float s = std::sin(_Radians);
    // Columns: x axis, y axis, translation (centre - R * centre).
    return glm::mat3(glm::vec3(c, s, 0.0f), glm::vec3(-s, c, 0.0f),
                     glm::vec3(_Centre.x - (c * _Centre.x - s * _Centre.y),
                               _Centre.y - (s * _Centre.x + c * _Centre.y), 1.0f));
}

std::vector<ShapeVertex> ClipConvex(const std::vector<ShapeVertex>& _Polygon, const ConvexPolygon& _Clip) {
    if (IsFlat(_Clip)) {
        return {};
    }
    // Flips the sign of the edge tests for clockwise clip polygons, so that a positive side means
    // inside for either winding.
    const float winding = SignedArea(_Clip) >= 0.0f ? 1.0f : -1.0f;
    std::vector<ShapeVertex> output = _Polygon;
    // Each pass keeps what lies on the inner side of one clip edge and hands it to the next pass;
    // once nothing is left, the remaining edges are skipped.
    for (std::size_t e = 0; e < _Clip.size() && !output.empty(); ++e) {
        const glm::vec2 from = _Clip[e];
        const glm::vec2 edge = _Clip[(e + 1) % _Clip.size()] - from;
        const auto side = [&](glm::vec2 _Point) { return winding * Cross(edge, _Point - from); };
        const std::vector<ShapeVertex> input = std::move(output);
        // A moved-from vector has an unspecified content, so it is emptied before it collects this
        // pass's corners.
        output.clear();
        for (std::size_t i = 0; i < input.size(); ++i) {
            const ShapeVertex& current = input[i];
            const ShapeVertex& next = input[(i + 1) % input.size()];
            const float a = side(current.position);
            const float b = side(next.position);
            if (a >= 0.0f) {
                output.push_back(current);
            }
            // The side from current to next crosses the clip line, so the crossing point becomes a
            // corner. The test guarantees that a and b differ, so the division is never by zero.
            // With a = 3 and b = -1, t is 0.75: three quarters of the way to next, for position
            // and texture point alike.
            if ((a >= 0.0f) != (b >= 0.0f)) {
                const float t = a / (a - b);
                output.push_back({current.position + (next.position - current.position) * t,
                                  current.uv + (next.uv - current.uv) * t});
            }
        }
    }
    if (output.size() < 3) {
        output.clear();
    }
    return output;
}

ClipArea::ClipArea(std::vector<ConvexPolygon> _Pieces) : m_Pieces(std::move(_Pieces)) {
    // Contains relies on this: an empty piece, or one whose corners all coincide, has no edge that
    // could reject a point and would count as containing everything.
    std::erase_if(m_Pieces, IsFlat);
}

// Clips every piece of this area by every piece of the shape. Pieces that do not overlap on either
// side give results that do not overlap. The texture points are only there to satisfy ClipConvex
// and are dropped again.
ClipArea ClipArea::Intersected(const std::vector<ConvexPolygon>& _Shape) const {
    std::vector<ConvexPolygon> pieces;
    for (const ConvexPolygon& mine : m_Pieces) {
        std::vector<ShapeVertex> corners;
        corners.reserve(mine.size());
        for (const glm::vec2 point : mine) {
            corners.push_back({point, glm::vec2(0.0f)});
        }
        for (const ConvexPolygon& theirs : _Shape) {
            const std::vector<ShapeVertex> common = ClipConvex(corners, theirs);
            if (common.empty()) {
                continue;
            }
            ConvexPolygon piece;
            piece.reserve(common.size());
            for (const ShapeVertex& corner : common) {
                piece.push_back(corner.position);
            }
            pieces.push_back(std::move(piece));
        }
    }
    return ClipArea(std::move(pieces));
}

bool ClipArea::Contains(glm::vec2 _Point) const {
    for (const ConvexPolygon& piece : m_Pieces) {
        const float winding = SignedArea(piece) >= 0.0f ? 1.0f : -1.0f;
        bool inside = true;
        for (std::size_t i = 0; i < piece.size() && inside; ++i) {
            const glm::vec2 from = piece[i];
            // Zero counts as inside, so a point on an edge shared by two pieces is not lost
            // between them.
            inside = winding * Cross(piece[(i + 1) % piece.size()] - from, _Point - from) >= 0.0f;
        }
        if (inside) {
            return true;
        }
    }
    return false;
}

} // namespace engine
