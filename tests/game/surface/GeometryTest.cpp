// Crossing-number point-in-polygon test and segment crossing, with their boundary behaviour.
#include "game/surface/Geometry.h"

#include "game/surface/MathsExtension.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace crepe {
namespace {

using engine::Vector2;

// Each table row names its polygon, and one loop checks them. In the notch, a horizontal ray from
// (1.5, 2) meets two upright edges on either side, an even count, so the point is outside although
// the bounding box contains it. From (2.5, 2) the count is one to the right and three to the left,
// odd both ways.
TEST(GeometryTest, IsPointInPolygonDecidesByParityAfterTheBoundingBox) {
    const std::vector<Vector2> square = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    const std::vector<Vector2> cup = {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
    struct Case {
        std::string name;
        // A reference, not a copy: the polygons must be declared before the table and outlive it.
        const std::vector<Vector2>& polygon;
        Vector2 point;
        bool inside;
    };
    const std::vector<Case> cases = {
        {"centre", square, {2, 2}, true},
        {"left of the box", square, {-0.5f, 2}, false},
        {"above the box", square, {2, 4.5f}, false},
        {"in an arm of the cup", cup, {2.5f, 2}, true},
        {"in the notch of the cup", cup, {1.5f, 2}, false},
        // On the boundary the ray rule decides: the lower-left corner counts, the upper-right does not.
        {"lower-left corner", square, {0, 0}, true},
        {"upper-right corner", square, {4, 4}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Geometry::IsPointInPolygon(c.point, c.polygon), c.inside);
    }
    // No corners means no inside: an empty polygon must answer false, not read a first point.
    EXPECT_FALSE(Geometry::IsPointInPolygon(Vector2(0, 0), std::vector<Vector2>{}));
    // The two tests disagree on a vertex: callers must use the one their step names.
    EXPECT_NE(Geometry::IsPointInPolygon(Vector2(0, 0), square),
              MathsExtension::IsPointInsidePolygon(square, Vector2(0, 0)));
}

// Runs each pair of segments in both modes, so a row where the two flags differ is one that merely
// touches at an end point.
TEST(GeometryTest, SegmentIntersectsCountsEndPointsOnlyWhenAsked) {
    struct Case {
        std::string name;
        Vector2 p0, p1, p2, p3;
        bool strict;    // _IncludeSimilarPoints = false
        bool inclusive; // _IncludeSimilarPoints = true
    };
    // "would cross if longer" lies on lines that meet at (1.5, 1.5), past the end of both
    // segments. "collinear overlap" shares the stretch from x = 1 to x = 2 yet is expected false
    // even in the inclusive mode, because no single crossing point exists.
    const std::vector<Case> cases = {
        {"proper crossing", {0, 0}, {2, 2}, {0, 2}, {2, 0}, true, true},
        {"apart", {0, 0}, {1, 0}, {0, 1}, {1, 2}, false, false},
        {"would cross if longer", {0, 0}, {1, 1}, {3, 0}, {2, 1}, false, false},
        {"end of the first on the start of the second", {0, 0}, {1, 0}, {1, 0}, {1, 1}, false, true},
        {"shared start points", {0, 0}, {1, 0}, {0, 0}, {0, 1}, false, true},
        {"shared end points", {0, 0}, {1, 0}, {1, 1}, {1, 0}, false, true},
        {"end point inside the other segment", {0, 0}, {1, 0}, {0.5f, -1}, {0.5f, 0}, false, true},
        {"collinear overlap", {0, 0}, {2, 0}, {1, 0}, {3, 0}, false, false},
        {"parallel", {0, 0}, {2, 0}, {0, 1}, {2, 1}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Geometry::SegmentIntersects(c.p0, c.p1, c.p2, c.p3, false), c.strict);
        EXPECT_EQ(Geometry::SegmentIntersects(c.p0, c.p1, c.p2, c.p3, true), c.inclusive);
        // Swapping the segments describes the same pair.
        EXPECT_EQ(Geometry::SegmentIntersects(c.p2, c.p3, c.p0, c.p1, false), c.strict);
    }
}

} // namespace
} // namespace crepe
