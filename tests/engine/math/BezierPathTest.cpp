// Bézier paths measured by arc length, against closed forms: straight segments with uneven handles, a
// quarter circle and a full circle made of cubics, the looping rule and degenerate paths.
#include "engine/math/BezierPath.h"

#include "engine/assets/Reflection.h"
#include "tests/engine/math/MathTestHelpers.h"

#include <cmath>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine::test {
namespace {

constexpr float c_Pi = 3.14159265358979f;
// Handle length of the usual cubic approximation of a quarter circle (radius error about 2.7e-4).
constexpr float c_Kappa = 0.5522847f;

// A circle of _Radius about the origin in the x-z plane, from +x towards +z, as four cubics.
BezierPath Circle(float _Radius) {
    std::vector<Vector3> points;
    for (int q = 0; q < 4; ++q) {
        const float a = c_Pi * 0.5f * static_cast<float>(q);
        const Vector3 radial(std::cos(a), 0.0f, std::sin(a));
        const Vector3 tangent(-std::sin(a), 0.0f, std::cos(a));
        const Vector3 nextRadial(std::cos(a + c_Pi * 0.5f), 0.0f, std::sin(a + c_Pi * 0.5f));
        const Vector3 nextTangent(-std::sin(a + c_Pi * 0.5f), 0.0f, std::cos(a + c_Pi * 0.5f));
        points.push_back(radial * _Radius);
        points.push_back((radial + tangent * c_Kappa) * _Radius);
        points.push_back((nextRadial - nextTangent * c_Kappa) * _Radius);
    }
    return BezierPath(std::move(points), true);
}

TEST(BezierPathTest, StraightSegmentIsMeasuredByArcLengthWhateverItsHandles) {
    // Handles on the anchors make the curve's own parameter crawl at both ends: a path measured by the
    // parameter would put the point at 0.3 units far too close to the start.
    struct Case {
        const char* name;
        Vector3 handleA;
        Vector3 handleB;
    };
    const Case cases[] = {
        {"even handles", {2.0f / 3.0f, 0, 0}, {4.0f / 3.0f, 0, 0}},
        {"handles on the anchors", {0, 0, 0}, {2, 0, 0}},
        {"both handles near the start", {0.1f, 0, 0}, {0.2f, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BezierPath path({{0, 0, 0}, c.handleA, c.handleB, {2, 0, 0}}, false);
        EXPECT_NEAR(path.GetLength(), 2.0f, 1e-4f);
        for (float d : {0.0f, 0.3f, 1.0f, 1.7f, 1.999f}) {
            SCOPED_TRACE(d);
            EXPECT_TRUE(VectorsNear(path.GetPointAtDistance(d), Vector3(d, 0, 0), 2e-4f));
            // At the anchors the curve has no speed when a handle sits there; the direction still holds.
            EXPECT_TRUE(VectorsNear(path.GetDirectionAtDistance(d), Vector3(1, 0, 0), 1e-4f));
        }
    }
}

TEST(BezierPathTest, QuarterCircleMatchesTheArcItApproximates) {
    constexpr float r = 2.0f;
    const BezierPath path({{r, 0, 0}, {r, 0, r * c_Kappa}, {r * c_Kappa, 0, r}, {0, 0, r}}, false);
    EXPECT_NEAR(path.GetLength(), c_Pi * r / 2.0f, 1e-3f);
    for (float d : {0.0f, 0.4f, 1.0f, 1.57f, 2.5f, 3.1f}) {
        SCOPED_TRACE(d);
        const float angle = d / r;
        EXPECT_TRUE(
            VectorsNear(path.GetPointAtDistance(d), Vector3(std::cos(angle), 0, std::sin(angle)) * r, 2e-3f));
        EXPECT_TRUE(VectorsNear(path.GetDirectionAtDistance(d), Vector3(-std::sin(angle), 0, std::cos(angle)),
                                2e-3f));
    }
}

TEST(BezierPathTest, SegmentsJoinAtTheirLengths) {
    // An L of two straight segments: 1 unit along x, then 2 along z.
    const BezierPath path({{0, 0, 0},
                           {1.0f / 3.0f, 0, 0},
                           {2.0f / 3.0f, 0, 0},
                           {1, 0, 0},
                           {1, 0, 2.0f / 3.0f},
                           {1, 0, 4.0f / 3.0f},
                           {1, 0, 2}},
                          false);
    EXPECT_EQ(path.GetSegmentCount(), 2);
    EXPECT_NEAR(path.GetLength(), 3.0f, 1e-4f);
    EXPECT_TRUE(VectorsNear(path.GetPointAtDistance(0.999f), Vector3(0.999f, 0, 0), 1e-4f));
    EXPECT_TRUE(VectorsNear(path.GetPointAtDistance(1.5f), Vector3(1, 0, 0.5f), 1e-4f));
    EXPECT_TRUE(VectorsNear(path.GetDirectionAtDistance(0.5f), Vector3(1, 0, 0), 1e-4f));
    EXPECT_TRUE(VectorsNear(path.GetDirectionAtDistance(2.0f), Vector3(0, 0, 1), 1e-4f));
}

TEST(BezierPathTest, DistancesLoopRoundThePath) {
    struct Case {
        const char* name;
        BezierPath path;
    };
    const Case cases[] = {
        {"closed circle", Circle(1.5f)},
        {"open straight segment", BezierPath({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, false)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float length = c.path.GetLength();
        for (float d : {0.25f, 1.0f, length * 0.9f}) {
            SCOPED_TRACE(d);
            const Vector3 expected = c.path.GetPointAtDistance(d);
            EXPECT_TRUE(VectorsNear(c.path.GetPointAtDistance(d + length), expected, 1e-4f));
            EXPECT_TRUE(VectorsNear(c.path.GetPointAtDistance(d + 3.0f * length), expected, 1e-3f));
            EXPECT_TRUE(VectorsNear(c.path.GetPointAtDistance(d - length), expected, 1e-4f));
            EXPECT_TRUE(VectorsNear(c.path.GetDirectionAtDistance(d + length),
                                    c.path.GetDirectionAtDistance(d), 1e-4f));
        }
        // The length itself is already beyond the end: it comes back to the start.
        EXPECT_TRUE(VectorsNear(c.path.GetPointAtDistance(length), c.path.GetPoints().front(), 1e-4f));
    }
    EXPECT_NEAR(Circle(1.5f).GetLength(), 2.0f * c_Pi * 1.5f, 2e-3f);
}

TEST(BezierPathTest, PathsWithoutSegmentsAnswerWithoutFailing) {
    const BezierPath empty;
    EXPECT_EQ(empty.GetLength(), 0.0f);
    EXPECT_TRUE(VectorsNear(empty.GetPointAtDistance(1.0f), Vector3(0.0f), 0.0f));
    EXPECT_TRUE(VectorsNear(empty.GetDirectionAtDistance(1.0f), c_Forward, 0.0f));

    const BezierPath incomplete({{1, 2, 3}, {4, 5, 6}}, false);
    EXPECT_EQ(incomplete.GetSegmentCount(), 0);
    EXPECT_TRUE(VectorsNear(incomplete.GetPointAtDistance(0.5f), Vector3(1, 2, 3), 0.0f));

    // One segment with every control point in one place: no length, no way, but numbers all the same.
    const BezierPath point({{1, 0, 1}, {1, 0, 1}, {1, 0, 1}, {1, 0, 1}}, false);
    EXPECT_EQ(point.GetLength(), 0.0f);
    EXPECT_TRUE(VectorsNear(point.GetPointAtDistance(7.0f), Vector3(1, 0, 1), 0.0f));
    EXPECT_TRUE(VectorsNear(point.GetDirectionAtDistance(7.0f), c_Forward, 0.0f));
    EXPECT_TRUE(
        VectorsNear(BezierPath({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, false).GetPointAtDistance(NAN),
                    Vector3(0.0f), 0.0f));
}

TEST(BezierPathTest, NewPointsRebuildTheTable) {
    BezierPath path({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, false);
    EXPECT_NEAR(path.GetLength(), 3.0f, 1e-4f);
    path.SetPoints({{0, 0, 0}, {0, 0, 1}, {0, 0, 4}, {0, 0, 5}}, false);
    EXPECT_NEAR(path.GetLength(), 5.0f, 1e-4f);
    EXPECT_TRUE(VectorsNear(path.GetPointAtDistance(4.0f), Vector3(0, 0, 4), 1e-4f));
}

TEST(BezierPathTest, AuthoredPathsNeedWholeSegments) {
    struct Case {
        const char* name;
        const char* json;
        const char* error; // empty: loads
    };
    const Case cases[] = {
        {"open, one segment", R"({"m_Points": [[0,0,0],[1,0,0],[2,0,0],[3,0,0]]})", ""},
        {"closed, one segment", R"({"m_Points": [[0,0,0],[1,0,0],[1,0,1]], "m_IsClosed": true})", ""},
        {"open, a handle too many", R"({"m_Points": [[0,0,0],[1,0,0],[2,0,0],[3,0,0],[4,0,0]]})",
         "Paths/Bad.json: m_Path.m_Points: an open path needs 3n + 1 control points (anchor, handle, handle, "
         "anchor...), found 5"},
        {"closed, four points", R"({"m_Points": [[0,0,0],[1,0,0],[2,0,0],[3,0,0]], "m_IsClosed": true})",
         "Paths/Bad.json: m_Path.m_Points: a closed path needs 3n control points (anchor, handle, handle, "
         "anchor...), found 4"},
        {"empty", R"({"m_Points": []})",
         "Paths/Bad.json: m_Path.m_Points: an open path needs 3n + 1 control points (anchor, handle, handle, "
         "anchor...), found 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BezierPath path;
        ReadContext context("Paths/Bad.json");
        ReadScope scope(context, "m_Path");
        std::string error;
        try {
            ReadValue(Json::parse(c.json), path, context);
        } catch (const LoadError& _Error) {
            error = _Error.what();
        }
        EXPECT_EQ(error, c.error);
    }
}

} // namespace
} // namespace engine::test
