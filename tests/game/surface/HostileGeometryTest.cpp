// Hostile geometry gives a clear failure, never a hang, an abort or a silently wrong mesh: polygons whose
// holes are not strictly inside the outline, spreads set up far from the origin or on non-finite values,
// a round crepe with a needlessly fine angle step, and inside tests on tiny and huge polygons.
#include "engine/assets/Assets.h"
#include "engine/assets/Content.h"
#include "engine/core/GameObject.h"
#include "engine/physics/OutlineWallCollider.h"
#include "game/flow/LevelData.h"
#include "game/surface/MathsExtension.h"
#include "game/surface/OutlineGrid.h"
#include "game/surface/Poly2Mesh.h"
#include "game/surface/RoundMesh.h"
#include "game/surface/SpreadOutMesh.h"
#include "tests/game/surface/SpreadOutMeshTestFixture.h"
#include "tests/support/EngineFixture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace crepe::test {
namespace {

using Status = engine::Triangulation::Status;

// Corners run counter-clockwise in (x, y). Outlines and square holes both come from here, so a
// hole has the same winding as its outline, and the accepted cases must mesh without the hole
// being reversed.
std::vector<Vector2> Square(float _Min, float _Max) {
    return {{_Min, _Min}, {_Max, _Min}, {_Max, _Max}, {_Min, _Max}};
}

// Takes the ring by value, so the caller's ring stays as it was and the moved copy is returned.
std::vector<Vector2> Offset(std::vector<Vector2> _Ring, const Vector2& _By) {
    for (Vector2& point : _Ring) {
        point += _By;
    }
    return _Ring;
}

// Sums unsigned triangle areas, half the length of the cross product, so winding does not matter
// and overlapping triangles count twice. A filled hole or a doubled triangle therefore shows up as
// too large a total. The products are taken in double to keep rounding below the tolerance used by
// the caller.
double MeshArea(const engine::Mesh& _Mesh) {
    const auto& v = _Mesh.GetVertices();
    const auto& t = _Mesh.GetTriangles();
    double area = 0.0;
    // Written as i + 2 < size so that an empty index list ends the loop at once; size - 2 would
    // wrap round, being unsigned.
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        area += 0.5 *
                glm::length(glm::cross(glm::dvec3(v[t[i + 1]] - v[t[i]]), glm::dvec3(v[t[i + 2]] - v[t[i]])));
    }
    return area;
}

struct HostilePolygon {
    const char* name;
    std::vector<Vector2> outline;
    std::vector<std::vector<Vector2>> holes;
    Status expected;
    double area; // of the mesh, when it is made
};

// googletest finds this overload through the type's namespace and prints the case name in failures
// instead of the raw bytes of the struct.
void PrintTo(const HostilePolygon& _Case, std::ostream* _Out) {
    *_Out << _Case.name;
}

class HostilePolygonTest : public testing::TestWithParam<HostilePolygon> {};

// Feeds the same rings to CheckOutline and to CreateMesh and expects one status from both, so a
// caller may rely on the check before meshing. A refused polygon must give no mesh at all; an
// accepted one must cover exactly the outline less its holes.
TEST_P(HostilePolygonTest, IsRefusedOrMeshedExactly) {
    const HostilePolygon& c = GetParam();
    EXPECT_EQ(Poly2Mesh::CheckOutline(c.outline, c.holes), c.expected)
        << engine::Triangulation::Describe(Poly2Mesh::CheckOutline(c.outline, c.holes));

    Poly2Mesh::Polygon polygon;
    for (const Vector2& point : c.outline) {
        // The 2D y becomes the world z: the polygon lies flat at height 0, which matches the
        // upward plane normal set below.
        polygon.outside.emplace_back(point.x, 0.0f, point.y);
    }
    for (const auto& hole : c.holes) {
        polygon.holes.emplace_back();
        for (const Vector2& point : hole) {
            polygon.holes.back().emplace_back(point.x, 0.0f, point.y);
        }
    }
    polygon.planeNormal = engine::c_Up;
    // Starts at a value no case expects, so the comparison fails if CreateMesh leaves the status
    // unwritten.
    Status status = Status::Failed;
    const std::shared_ptr<engine::Mesh> mesh = Poly2Mesh::CreateMesh(polygon, &status);
    EXPECT_EQ(status, c.expected);
    if (c.expected == Status::Ok) {
        ASSERT_NE(mesh, nullptr);
        // The tolerance is relative: for an area of 15 it is 0.000015, far less than the 1 that a
        // filled hole would add.
        EXPECT_NEAR(MeshArea(*mesh), c.area, 1e-6 * c.area);
    } else {
        EXPECT_EQ(mesh, nullptr);
    }
}

const float c_NaN = std::numeric_limits<float>::quiet_NaN();
// Floats near a million are 0.0625 apart, so the whole-number corners shifted by this stay exact
// and the expected area is unchanged. It must stand above the table, as globals in one file are
// initialised in order.
const Vector2 c_Far(1e6f, -1e6f);

// The accepted areas are outline less holes: 16 - 1 = 15 for the triangle touching the bottom
// edge, and 100 - 4 - 2 = 94 for the square and triangle that meet at (3, 2). In a refused case
// the area is not read.
const HostilePolygon c_Polygons[] = {
    {"HoleOutsideTheOutline", Square(0, 4), {Square(6, 7)}, Status::HoleNotInside, 0},
    {"HoleInsideAnotherHole", Square(0, 10), {Square(2, 8), Square(4, 6)}, Status::HoleNotInside, 0},
    // A notch along the bottom edge: filled in, it would cover 16 instead of 15.
    {"HoleEdgeOnTheOutline", Square(0, 4), {{{1, 0}, {2, 0}, {2, 1}, {1, 1}}}, Status::HoleNotInside, 0},
    {"HoleAroundTheOutline", Square(2, 3), {Square(0, 5)}, Status::HoleNotInside, 0},
    {"HoleOutsideFarAway",
     Offset(Square(0, 4), c_Far),
     {Offset(Square(5, 6), c_Far)},
     Status::HoleNotInside,
     0},
    {"NaNCorner", {{0, 0}, {1, 0}, {c_NaN, 1}}, {}, Status::NotFinite, 0},
    {"HolesCrossing", Square(0, 10), {Square(2, 5), Square(4, 7)}, Status::CrossingEdges, 0},
    // What may touch: a hole corner on an outline edge, or on another hole's edge.
    {"HoleCornerOnTheOutline", Square(0, 4), {{{2, 0}, {3, 1}, {1, 1}}}, Status::Ok, 15.0},
    {"HoleCornerOnAnotherHole", Square(0, 10), {Square(1, 3), {{3, 2}, {5, 1}, {5, 3}}}, Status::Ok, 94.0},
    {"ProperHoleFarAway", Offset(Square(0, 4), c_Far), {Offset(Square(1, 2), c_Far)}, Status::Ok, 15.0},
};

// The name becomes part of the test's name, so googletest needs it unique and without spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, HostilePolygonTest, testing::ValuesIn(c_Polygons),
                         [](const testing::TestParamInfo<HostilePolygon>& _Info) {
                             return _Info.param.name;
                         });

class ShippedOutlineTest : public engine::test::EngineFixture {};

// The outline belongs to a collider on a template, so an instance is made to read it. A template
// that gives no object, or an object without the collider, yields an empty ring instead of a null
// dereference.
std::vector<Vector2> WallPoints(const engine::TemplateRef<engine::GameObject>& _Template) {
    engine::GameObject* wall = engine::Instantiate(_Template);
    const auto* collider = wall ? wall->GetComponent<engine::OutlineWallCollider>() : nullptr;
    return collider ? collider->GetPoints() : std::vector<Vector2>{};
}

// Guards against a check that is too strict: the shapes in the real level data must still be
// accepted along with their holes.
TEST_F(ShippedOutlineTest, EveryShippedPouringShapeAndStencilPassesTheCheck) {
    ASSERT_EQ(engine::Content::LoadSettings().GetMessage(), "");
    int checked = 0;
    for (const char* folder : {"Levels", "VIPLevels", "Tutorial"}) {
        for (const auto& level : engine::Resources::LoadAll<LevelData>(folder)) {
            for (std::size_t v = 0; v < level->m_Variants.size(); ++v) {
                const LevelData::Variant& variant = level->m_Variants[v];
                SCOPED_TRACE(testing::Message() << folder << "/" << level->GetName() << " variant " << v);
                // A variant may have no pouring data; its stencils are still checked.
                if (variant.m_PouringData) {
                    for (const auto& shape : variant.m_PouringData->m_PouringShapes) {
                        std::vector<std::vector<Vector2>> holes;
                        for (const auto& hole : shape.m_Holes) {
                            holes.push_back(hole.m_Shape);
                        }
                        EXPECT_EQ(Poly2Mesh::CheckOutline(shape.m_Shape, holes), Status::Ok) << "shape";
                        ++checked;
                    }
                }
                for (const LevelData::StencilCollider& stencil : variant.m_StencilColliders) {
                    std::vector<std::vector<Vector2>> holes;
                    for (const auto& hole : stencil.m_HoleColliders) {
                        holes.push_back(WallPoints(hole));
                    }
                    EXPECT_EQ(Poly2Mesh::CheckOutline(WallPoints(stencil.m_ShapeCollider), holes), Status::Ok)
                        << "stencil";
                    ++checked;
                }
            }
        }
    }
    // Without this the test would pass on nothing if the folders loaded no levels. Shapes and
    // stencils share the count.
    EXPECT_GT(checked, 20);
}

// ---- Spreads ----

enum class Crepe { Spread, Round };

// One table serves both kinds of crepe: the limit centre is read only for a spread and the angle
// step only for a round crepe. The warning is the text that must be logged exactly once.
struct HostileSpread {
    const char* name;
    Crepe crepe;
    Vector3 origin;
    Vector3 limitCentre;
    float angleOffset; // the round crepe's spacing
    const char* warning;
};

void PrintTo(const HostileSpread& _Case, std::ostream* _Out) {
    *_Out << _Case.name;
}

// A spread must end in fewer frames than this, which turns a hang into a failed expectation.
constexpr int c_MaxFrames = 600;

// The shared fixture carries no parameter, so the parameter interface is added beside it.
class HostileSpreadTest : public SpreadOutMeshFixture, public testing::WithParamInterface<HostileSpread> {
protected:
    // Writes the template afresh for the case, since origin and angle step are read from it, and
    // only then loads and instantiates it.
    RoundMesh* SpawnRound(const HostileSpread& _Case) {
        engine::Json round = {{"type", "RoundMesh"},
                              {"m_SpreadOrigin", {_Case.origin.x, _Case.origin.y, _Case.origin.z}},
                              {"m_LimitRadius", 1.5f},
                              {"m_AngleOffset", _Case.angleOffset}};
        engine::Json components = {{{"type", "MeshFilter"}}, {{"type", "MeshRenderer"}}, round};
        m_Assets.Write("Templates/Round.json",
                       engine::Json{{"name", "Round"}, {"components", components}}.dump());
        return engine::Instantiate(engine::TemplateRef<RoundMesh>::Load("Templates/Round"));
    }
};

TEST_P(HostileSpreadTest, EndsWithinBoundedFramesAndOneWarning) {
    const HostileSpread& c = GetParam();
    // Capturing starts before anything is spawned, so a warning given during set-up is counted
    // too.
    engine::LogCapture log;
    if (c.crepe == Crepe::Round) {
        RoundMesh* round = SpawnRound(c);
        ASSERT_NE(round, nullptr);
        round->Play(engine::Color::White);
        // The jug sweeps the full circle, then the crepe closes.
        for (int step = 1; step <= 12; ++step) {
            round->SetAngle(30.0f * static_cast<float>(step));
        }
        round->SetDone();
        EXPECT_TRUE(round->IsDone());
        // A full circle at 0.1 degrees is 3600 steps, plus one closing point. Taken literally, a
        // step of 0.01 would need 36000 and one of 0.000001 would need 360 million.
        EXPECT_LE(round->GetPoints().size(), 3601u);
    } else {
        SpreadOutMesh* batter = Spawn();
        engine::GameObject* limit = engine::GameObject::Create("Limit");
        // The limit is placed and handed over before pouring, so the spread meets the hostile
        // centre from its start.
        limit->GetTransform()->SetPosition(c.limitCentre);
        batter->SetLimitCenter(limit->GetTransform());
        Pour(*batter, c.origin);
        const int frames = RunUntilEnded(*batter, c_MaxFrames);
        EXPECT_LT(frames, c_MaxFrames);
        EXPECT_FALSE(batter->IsPlaying());
        EXPECT_EQ(m_Ended, 1) << "the end is reported, so the pouring step goes on";
    }
    // Exactly one: silence would hide the failure, and a warning per frame or per angle would
    // flood the log.
    EXPECT_EQ(log.Count(c.warning), 1) << c.warning;
}

const float c_Infinity = std::numeric_limits<float>::infinity();

// The far spreads move the limit centre along with the origin, so it is the size of the
// coordinates that stops them, not their distance from the limit. Near 2e6 floats are 0.125 apart,
// near 3e7 they are 2 apart. The non-finite rows spoil one of the two positions at a time.
const HostileSpread c_Spreads[] = {
    {"SpreadFarFromTheOrigin", Crepe::Spread, {2e6f, 0, 0.3f}, {2e6f, 0, 0}, 0, "cannot spread"},
    {"SpreadVeryFarFromTheOrigin", Crepe::Spread, {-3e7f, 0, 0}, {-3e7f, 0, 0}, 0, "cannot spread"},
    {"NaNOrigin", Crepe::Spread, {c_NaN, 0, c_NaN}, {0, 0, 0}, 0, "cannot spread"},
    {"InfiniteOrigin", Crepe::Spread, {c_Infinity, 0, 0}, {0, 0, 0}, 0, "cannot spread"},
    {"NaNLimitCentre", Crepe::Spread, {0, 0, 0}, {c_NaN, 0, 0}, 0, "cannot spread"},
    {"RoundCrepeWithATinyAngleStep", Crepe::Round, {0, 0, 0}, {0, 0, 0}, 1e-6f, "below 0.1"},
    {"RoundCrepeWithAFineAngleStep", Crepe::Round, {0, 0, 0}, {0, 0, 0}, 0.01f, "below 0.1"},
};

INSTANTIATE_TEST_SUITE_P(Cases, HostileSpreadTest, testing::ValuesIn(c_Spreads),
                         [](const testing::TestParamInfo<HostileSpread>& _Info) { return _Info.param.name; });

class SpreadPrecisionTest : public SpreadOutMeshFixture {};

TEST_F(SpreadPrecisionTest, AGapThatFloatsCannotHalveGetsNoPointAndOneWarning) {
    // Beyond 2^20 floats are 0.125 apart: the midpoint of neighbours one step apart in x rounds onto
    // one of them however close they are in z, so halving would go on for ever.
    const float x = 1048576.0f;
    SpreadOutMesh* batter = Spawn();
    batter->PlayFromContours({{{x, 0, 0}, {x + 0.125f, 0, 0.01f}, {x + 0.125f, 0, 0.3f}, {x, 0, 0.3f}}},
                             PointState::RUNNING);
    // Opened after the contour is set, so only warnings from the passes below are counted.
    engine::LogCapture log;
    // Several passes over the same points show that the gap is not reported again, and that the
    // outline does not grow with each call.
    for (int pass = 0; pass < 3; ++pass) {
        batter->PopulatePoints(batter->GetPoints());
    }
    EXPECT_LT(batter->GetPoints().size(), 64u);
    EXPECT_EQ(log.Count("too coarse to halve"), 1);
}

// ---- Inside tests at every scale ----

TEST(InsideTestScaleTest, TinyAndHugePolygonsDecideAsAUnitOne) {
    const std::vector<Vector2> unit = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    struct Probe {
        Vector2 point;
        bool inside;
    };
    const Probe probes[] = {
        {{0.5f, 0.5f}, true},    {{1.5f, 0.5f}, false},
        {{0.25f, 0.9f}, true},   {{1e-9f, 1e-9f}, true}, // a billionth from a corner, inside
        {{-1e-9f, 0.5f}, false},
    };
    // The extremes defeat plain float products: 1e-30 squared underflows to zero and 1e30 squared
    // overflows to infinity, so a test built on them would lose its signs. The probe nearest the
    // corner becomes about 1e-39 at the smallest scale, still above zero as a subnormal float.
    for (float scale : {1e-30f, 1e-9f, 1e-4f, 1.0f, 1e4f, 1e30f}) {
        std::vector<Vector2> polygon;
        for (const Vector2& corner : unit) {
            polygon.push_back(corner * scale);
        }
        OutlineGrid grid;
        // The grid is built from the same corners later passed to IsInside, and anew for each
        // scale.
        grid.Build(polygon);
        for (const Probe& probe : probes) {
            SCOPED_TRACE(testing::Message()
                         << "scale " << scale << ", point " << probe.point.x << ", " << probe.point.y);
            // Scaled by the same factor as the corners, the probe keeps its place relative to the
            // polygon, so the expected answer does not change.
            const Vector2 point = probe.point * scale;
            EXPECT_EQ(MathsExtension::IsPointInsidePolygon(polygon, point), probe.inside);
            EXPECT_EQ(grid.IsInside(polygon, point), probe.inside) << "the batter's fast test agrees";
        }
    }
}

} // namespace
} // namespace crepe::test
