// Constrained Delaunay triangulation of a polygon with holes, keeping exactly the given points. The
// library behind it is compile-heavy, so it lives in Triangulation.cpp alone; callers see only this.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <span>
#include <string_view>
#include <vector>

namespace engine::Triangulation {

enum class Status {
    Ok,
    TooFewPoints,     // a ring has fewer than three points
    NotFinite,        // a coordinate is NaN or infinite
    CoincidentPoints, // two points of the rings are at the same place
    CrossingEdges,    // ring edges cross each other (self-crossing outline, overlapping holes)
    NoArea,           // the rings enclose nothing (all points on one line)
    HoleNotInside,    // (OutlineAndHoles) a hole is not strictly inside the outline: outside it, around
                      // it, inside another hole, or with an edge lying along the outline
    Failed,           // the library gave up for another reason
};

[[nodiscard]] std::string_view Describe(Status _Status);

// What the rings mean.
enum class Nesting {
    // Any number of rings in any order (outlines, holes, islands in holes): inside is where the rings
    // nest to an odd depth. Rings must not share edges.
    Parity,
    // The first ring is the outline, every other one a hole strictly inside it and in no other hole.
    // Holes may touch the outline or each other in single points; anything else is refused
    // (HoleNotInside) rather than meshed wrongly.
    OutlineAndHoles,
};

// _Points holds the rings one after the other; _RingSizes gives their point counts in that order (each
// ring closes implicitly). On success _Triangles receives three indices into _Points per triangle,
// counter-clockwise in the x–y plane whatever the rings' own orientation, covering exactly the inside.
// On failure _Triangles is empty. No point is ever added. Keeps scratch memory between calls (one set
// per thread).
[[nodiscard]] Status Triangulate(std::span<const glm::dvec2> _Points,
                                 std::span<const std::uint32_t> _RingSizes,
                                 std::vector<std::uint32_t>& _Triangles, Nesting _Nesting = Nesting::Parity);

} // namespace engine::Triangulation
