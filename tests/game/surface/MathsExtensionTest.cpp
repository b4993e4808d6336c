// Winding-angle point-in-polygon test: inside, outside, on the outline, either orientation.
#include "game/surface/MathsExtension.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace crepe {
namespace {

using engine::Vector2;

TEST(MathsExtensionTest, InsideWhenTheEdgesWindRoundThePoint) {
    const std::vector<Vector2> square = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    const std::vector<Vector2> clockwise(square.rbegin(), square.rend());
    // A "U": the notch between the arms is outside although it lies within the bounding box.
    const std::vector<Vector2> triangle = {{0, 0}, {4, 1}, {1, 4}};
    const std::vector<Vector2> cup = {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
    struct Case {
        std::string name;
        const std::vector<Vector2>& polygon;
        Vector2 point;
        bool inside;
    };
    const std::vector<Case> cases = {
        {"centre", square, {2, 2}, true},
        {"centre, clockwise outline", clockwise, {2, 2}, true},
        {"beyond an edge", square, {5, 2}, false},
        {"far away", clockwise, {-30, 70}, false},
        {"in an arm of the cup", cup, {0.5f, 2}, true},
        {"in the notch of the cup", cup, {1.5f, 2}, false},
        // The two edges through the vertex add nothing; the rest sweep only 90 degrees.
        {"on a corner", square, {0, 0}, false},
        {"on a corner, clockwise outline", clockwise, {4, 4}, false},
        // The edge into (4, 1) comes from below left: a zero vector must not read as a half turn.
        {"on a corner reached from below left", triangle, {4, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MathsExtension::IsPointInsidePolygon(c.polygon, c.point), c.inside);
    }
    EXPECT_FALSE(MathsExtension::IsPointInsidePolygon(std::vector<Vector2>{}, Vector2(0, 0)));
}

} // namespace
} // namespace crepe
