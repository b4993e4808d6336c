// Constrained Delaunay triangulation of rings: coverage of the polygon, winding, the Delaunay choice,
// and refusal of degenerate rings.
#include "engine/geometry/Triangulation.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace engine {
namespace {

using Triangulation::Status;

// Triangulate's input layout: the rings' points laid end to end, with one size per ring to tell
// them apart. Add keeps both in step, so the sizes sum to the number of points, and indices count
// through the whole list.
struct Rings {
    std::vector<glm::dvec2> points;
    std::vector<std::uint32_t> sizes;

    Rings& Add(std::vector<glm::dvec2> _Ring) {
        points.insert(points.end(), _Ring.begin(), _Ring.end());
        sizes.push_back(static_cast<std::uint32_t>(_Ring.size()));
        return *this;
    }
};

// Both axes share one range, so these squares sit along the line x = y: Square(1, 3) and Square(5,
// 9) do not overlap. The points run counter-clockwise.
std::vector<glm::dvec2> Square(double _Min, double _Max) {
    return {{_Min, _Min}, {_Max, _Min}, {_Max, _Max}, {_Min, _Max}};
}

std::vector<glm::dvec2> Reversed(std::vector<glm::dvec2> _Ring) {
    return {_Ring.rbegin(), _Ring.rend()};
}

double SignedArea(const glm::dvec2& _A, const glm::dvec2& _B, const glm::dvec2& _C) {
    return 0.5 * ((_B.x - _A.x) * (_C.y - _A.y) - (_C.x - _A.x) * (_B.y - _A.y));
}

// The absolute value drops the winding, since the shapes below give outlines and holes in both
// directions.
double RingArea(const std::vector<glm::dvec2>& _Ring) {
    double twice = 0.0;
    for (std::size_t i = 0; i < _Ring.size(); ++i) {
        const glm::dvec2& a = _Ring[i];
        const glm::dvec2& b = _Ring[(i + 1) % _Ring.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) * 0.5;
}

struct Shape {
    std::string name;
    std::vector<std::vector<glm::dvec2>> rings; // outline first, then holes
};

TEST(TriangulationTest, CoversExactlyThePolygonWithCounterClockwiseTriangles) {
    // The corner (2, 1) is reflex. The notch has area 10 while its convex hull has 16, so filling
    // the dent would show in the area check.
    const std::vector<glm::dvec2> notch = {{0, 0}, {4, 0}, {4, 4}, {2, 1}, {0, 4}};
    const std::vector<glm::dvec2> ell = {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};
    std::vector<glm::dvec2> star;
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 == 0 ? 2.0 : 0.8;
        const double angle = i * 3.14159265358979 / 5.0;
        star.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    const std::vector<Shape> shapes = {
        {"square with a square hole", {Square(0, 4), Square(1, 3)}},
        {"clockwise square with a counter-clockwise hole", {Reversed(Square(0, 4)), Square(1, 3)}},
        {"concave notch", {notch}},
        {"clockwise L", {Reversed(ell)}},
        {"star", {star}},
        {"two holes", {Square(0, 10), Square(1, 3), Reversed(Square(5, 9))}},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        Rings rings;
        double expectedArea = 0.0;
        for (std::size_t r = 0; r < shape.rings.size(); ++r) {
            rings.Add(shape.rings[r]);
            // The outline adds and holes subtract: the shape with two holes expects 100 - 4 - 16 =
            // 80.
            expectedArea += (r == 0 ? 1.0 : -1.0) * RingArea(shape.rings[r]);
        }
        std::vector<std::uint32_t> triangles;
        ASSERT_EQ(Triangulation::Triangulate(rings.points, rings.sizes, triangles), Status::Ok);

        // A polygon with n points and h holes always has n + 2h - 2 triangles.
        const std::size_t holes = shape.rings.size() - 1;
        // For the square with a square hole, n = 8 and h = 1 give 8 triangles, or 24 indices.
        ASSERT_EQ(triangles.size(), 3 * (rings.points.size() + 2 * holes - 2));
        double area = 0.0;
        std::set<std::uint32_t> used;
        for (std::size_t i = 0; i < triangles.size(); i += 3) {
            // Fatal, because the indices are used to read points straight afterwards.
            ASSERT_LT(std::max({triangles[i], triangles[i + 1], triangles[i + 2]}), rings.points.size());
            const double triangleArea = SignedArea(rings.points[triangles[i]], rings.points[triangles[i + 1]],
                                                   rings.points[triangles[i + 2]]);
            EXPECT_GT(triangleArea, 0.0) << "triangle " << i / 3 << " is not counter-clockwise";
            area += triangleArea;
            used.insert({triangles[i], triangles[i + 1], triangles[i + 2]});
        }
        EXPECT_NEAR(area, expectedArea, 1e-9) << "the triangles cover the polygon minus its holes";
        EXPECT_EQ(used.size(), rings.points.size()) << "every point is used, none is added";
    }
}

// With the diagonal 1-3, the circle through (-2,0), (0,-1), (0,1) has centre (-0.75, 0) and radius
// 1.25, so (2,0) is outside. With 0-2, the circle through (-2,0), (2,0), (0,1) has centre (0,
// -1.5) and radius 2.5 and would contain (0,-1).
TEST(TriangulationTest, ChoosesTheDelaunayDiagonalAndRepeatsItself) {
    // A flat rhombus: only the short vertical diagonal leaves the opposite corners outside the circles.
    Rings rings;
    rings.Add({{-2, 0}, {0, -1}, {2, 0}, {0, 1}});
    std::vector<std::uint32_t> first;
    ASSERT_EQ(Triangulation::Triangulate(rings.points, rings.sizes, first), Status::Ok);
    ASSERT_EQ(first.size(), 6u);
    for (std::size_t i = 0; i < first.size(); i += 3) {
        const std::set<std::uint32_t> corners = {first[i], first[i + 1], first[i + 2]};
        EXPECT_TRUE(corners.contains(1) && corners.contains(3)) << "every triangle uses the diagonal 1-3";
    }

    std::vector<std::uint32_t> second;
    ASSERT_EQ(Triangulation::Triangulate(rings.points, rings.sizes, second), Status::Ok);
    // The index order must match too, not just the set of triangles.
    EXPECT_EQ(first, second);
}

// Two corners lie on the line x = y, one about 1.1e11 away, where neighbouring doubles are some
// 1.5e-5 apart. The triangle's area is a difference of products of that size, so a small fixed
// tolerance would reject it.
TEST(TriangulationTest, AThinSliverFarFromTheOriginIsNotMistakenForAMisplacedHole) {
    // Found by fuzzing: its area rounds far more than its size suggests, and the check of the kept area
    // against the rings' must allow for that.
    Rings rings;
    rings.Add({{1.50853555e-28, 0.4921}, {1.11720002, 1.11720002}, {-1.12646038e11, -1.12646038e11}});
    std::vector<std::uint32_t> triangles;
    EXPECT_EQ(Triangulation::Triangulate(rings.points, rings.sizes, triangles,
                                         Triangulation::Nesting::OutlineAndHoles),
              Status::Ok);
    EXPECT_EQ(triangles.size(), 3u);
}

// By default a region is filled when an odd number of rings surround it: the island lies inside
// three, so the area is 100 - 36 + 4 = 68. With OutlineAndHoles, rings after the first must be
// holes inside the outline, and both layouts are refused.
TEST(TriangulationTest, OnlyAnOutlineWithHolesRefusesRingsOutsideTheOutline) {
    // A second square beside the first, and an island inside a hole: islands by parity, misplaced holes
    // for an outline with holes.
    for (const auto& [name, rings, islands] :
         {std::tuple{"beside", std::vector{Square(0, 4), Square(6, 7)}, 16.0 + 1.0},
          std::tuple{"island in a hole", std::vector{Square(0, 10), Square(2, 8), Square(4, 6)},
                     100.0 - 36.0 + 4.0}}) {
        SCOPED_TRACE(name);
        Rings all;
        for (const auto& ring : rings) {
            all.Add(ring);
        }
        std::vector<std::uint32_t> triangles;
        ASSERT_EQ(Triangulation::Triangulate(all.points, all.sizes, triangles), Status::Ok);
        double area = 0.0;
        for (std::size_t i = 0; i < triangles.size(); i += 3) {
            area += SignedArea(all.points[triangles[i]], all.points[triangles[i + 1]],
                               all.points[triangles[i + 2]]);
        }
        EXPECT_NEAR(area, islands, 1e-9);
        // triangles still holds the accepted result from the call above, so the refusal has to
        // clear it.
        EXPECT_EQ(Triangulation::Triangulate(all.points, all.sizes, triangles,
                                             Triangulation::Nesting::OutlineAndHoles),
                  Status::HoleNotInside);
        EXPECT_TRUE(triangles.empty());
    }
}

TEST(TriangulationTest, RefusesDegenerateRings) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        std::string name;
        std::vector<std::vector<glm::dvec2>> rings;
        Status expected;
    };
    // Each input is meant to reach its own status. The bow tie's edges cross at (1, 1) and its
    // signed area is also zero, yet it must report CrossingEdges and not NoArea. The NaN ring has
    // three points, so it gets past the point count.
    const std::vector<Case> cases = {
        {"two points", {{{0, 0}, {1, 0}}}, Status::TooFewPoints},
        {"no rings", {}, Status::TooFewPoints},
        {"a hole of two points", {Square(0, 4), {{1, 1}, {2, 2}}}, Status::TooFewPoints},
        {"a NaN coordinate", {{{0, 0}, {1, 0}, {nan, 1}}}, Status::NotFinite},
        {"a repeated point", {{{0, 0}, {1, 0}, {1, 0}, {0, 1}}}, Status::CoincidentPoints},
        {"a hole corner on an outline corner",
         {Square(0, 4), {{0, 0}, {2, 1}, {1, 2}}},
         Status::CoincidentPoints},
        {"a bow tie", {{{0, 0}, {2, 2}, {2, 0}, {0, 2}}}, Status::CrossingEdges},
        {"a hole across the outline", {Square(0, 4), Square(3, 5)}, Status::CrossingEdges},
        {"points on one line", {{{0, 0}, {1, 1}, {2, 2}, {3, 3}}}, Status::NoArea},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rings rings;
        for (const auto& ring : c.rings) {
            rings.Add(ring);
        }
        // Filled beforehand so that the emptiness check proves the output was cleared, not merely
        // left untouched.
        std::vector<std::uint32_t> triangles = {7, 7, 7};
        EXPECT_EQ(Triangulation::Triangulate(rings.points, rings.sizes, triangles), c.expected);
        EXPECT_TRUE(triangles.empty());
        EXPECT_FALSE(Triangulation::Describe(c.expected).empty());
    }

    // Ring sizes that do not add up to the points are refused rather than read past the end.
    const std::vector<glm::dvec2> points = Square(0, 1);
    // One more than the four points of the square.
    const std::vector<std::uint32_t> tooMany = {5};
    std::vector<std::uint32_t> triangles;
    EXPECT_EQ(Triangulation::Triangulate(points, tooMany, triangles), Status::TooFewPoints);
}

} // namespace
} // namespace engine
