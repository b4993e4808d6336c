// Screen-space shapes of the interface: the area that masks leave visible (a union of convex pieces),
// the clipping of a drawn polygon to it, and the 2D placement that turned objects give their drawing.
#pragma once

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <vector>

namespace engine {

using ConvexPolygon = std::vector<glm::vec2>;

// A corner of a drawn polygon: where it is and which texture point it shows.
struct ShapeVertex {
    glm::vec2 position{0.0f};
    glm::vec2 uv{0.0f};
};

// Maps a point through a 2D affine placement (a 3x3 matrix acting on (x, y, 1)).
[[nodiscard]] glm::vec2 Place(const glm::mat3& _Placement, glm::vec2 _Point);
// The placement that turns by _Radians (counter-clockwise on screen) about _Centre.
[[nodiscard]] glm::mat3 TurnAbout(glm::vec2 _Centre, float _Radians);

// The part of the convex polygon _Polygon inside the convex polygon _Clip (either winding), with the
// texture points carried along; empty when they do not overlap.
[[nodiscard]] std::vector<ShapeVertex> ClipConvex(const std::vector<ShapeVertex>& _Polygon,
                                                  const ConvexPolygon& _Clip);

// What the masks above a graphic leave visible: a union of convex pieces that do not overlap. A
// default area is empty; graphics with no mask above them carry no area at all.
class ClipArea {
public:
    ClipArea() = default;
    explicit ClipArea(std::vector<ConvexPolygon> _Pieces);

    // The part of this area also inside _Shape (non-overlapping convex pieces).
    [[nodiscard]] ClipArea Intersected(const std::vector<ConvexPolygon>& _Shape) const;
    [[nodiscard]] bool Contains(glm::vec2 _Point) const;
    [[nodiscard]] const std::vector<ConvexPolygon>& GetPieces() const { return m_Pieces; }
    [[nodiscard]] bool IsEmpty() const { return m_Pieces.empty(); }

private:
    std::vector<ConvexPolygon> m_Pieces;
};

} // namespace engine
