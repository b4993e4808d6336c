// Slicing closed meshes by planes: both halves closed and adding up to the whole, section loops with
// holes and islands, vertices and faces in the plane, planes that miss, near-miss slivers, carried
// attributes, and the scene-object form.
#include "engine/geometry/MeshSlicer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/geometry/Triangulation.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/MeshChecks.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
namespace {

using test::AllFinite;
using test::MeshVolume;
using test::OpenEdgeCount;

constexpr double c_Pi = 3.14159265358979323846;
// NaN is unequal even to itself, so the test has to recognise this value with std::isnan, not with
// ==.
constexpr double c_NoCheck = std::numeric_limits<double>::quiet_NaN();

// Attributes that are linear in the position, so interpolation along any edge must reproduce them.
Vector2 UvOf(const Vector3& _P) {
    return {_P.x, _P.z};
}
// The 0.1 slope keeps the channels well inside 0 to 1: at x = ±2, the widest outline here, red is
// 0.3 or 0.7, so clamping could not hide an interpolation error.
Vector4 ColorOf(const Vector3& _P) {
    return {0.5f + 0.1f * _P.x, 0.5f + 0.1f * _P.y, 0.5f + 0.1f * _P.z, 1.0f};
}

// Closed prisms from outlines in the x–z plane: every face with its own vertices, UVs (x, z), flat
// normals and colours linear in the position.
class PrismBuilder {
public:
    using Ring = std::vector<glm::dvec2>; // (x, z)

    // Appends one prism to whatever the builder already holds, so chained calls put separate
    // solids in one mesh. The first ring is the outline and later ones are holes, whichever way
    // round they are given. _Bottom must lie below _Top, or the solid turns inside out.
    PrismBuilder& Add(std::vector<Ring> _Rings, float _Bottom, float _Top) {
        for (std::size_t r = 0; r < _Rings.size(); ++r) {
            const bool counterClockwise = SignedArea(_Rings[r]) > 0.0;
            // The outline must run counter-clockwise and holes clockwise, which puts the solid on
            // the left of every edge; the wall normals and winding below depend on it. Square
            // gives counter-clockwise rings, so the frame's inner Square(1.0) compares true !=
            // false here and is reversed.
            if (counterClockwise != (r == 0)) {
                _Rings[r] = Ring(_Rings[r].rbegin(), _Rings[r].rend());
            }
        }
        std::vector<glm::dvec2> points;
        std::vector<std::uint32_t> sizes;
        for (const Ring& ring : _Rings) {
            points.insert(points.end(), ring.begin(), ring.end());
            sizes.push_back(static_cast<std::uint32_t>(ring.size()));
        }
        std::vector<std::uint32_t> tris;
        EXPECT_EQ(Triangulation::Triangulate(points, sizes, tris), Triangulation::Status::Ok);
        // Counter-clockwise in (x, z) faces down.
        for (const auto& [y, up] : {std::pair{_Top, true}, std::pair{_Bottom, false}}) {
            const auto base = static_cast<std::uint32_t>(m_Vertices.size());
            for (const glm::dvec2& p : points) {
                Push(Vector3(p.x, y, p.y), up ? c_Up : c_Down);
            }
            for (std::size_t i = 0; i < tris.size(); i += 3) {
                // The triangulation comes back counter-clockwise, so the top swaps the last two
                // corners to face up. For (0,0), (1,0), (0,1) in (x, z) the unswapped cross
                // product is (0, -1, 0).
                if (up) {
                    m_Tris.insert(m_Tris.end(), {base + tris[i], base + tris[i + 2], base + tris[i + 1]});
                } else {
                    m_Tris.insert(m_Tris.end(), {base + tris[i], base + tris[i + 1], base + tris[i + 2]});
                }
            }
        }
        for (const Ring& ring : _Rings) {
            for (std::size_t k = 0; k < ring.size(); ++k) {
                const glm::dvec2 p = ring[k];
                const glm::dvec2 q = ring[(k + 1) % ring.size()];
                // The edge direction turned to its right, away from the solid. The outline edge
                // (-2,-2) to (2,-2) gives (0, 0, -4), normalised to -z; on a clockwise hole the
                // result points into the opening. Two equal neighbouring points would give a NaN
                // normal.
                const Vector3 outward = glm::normalize(Vector3(q.y - p.y, 0.0, -(q.x - p.x)));
                const auto base = static_cast<std::uint32_t>(m_Vertices.size());
                Push(Vector3(p.x, _Bottom, p.y), outward);
                Push(Vector3(q.x, _Bottom, q.y), outward);
                Push(Vector3(q.x, _Top, q.y), outward);
                Push(Vector3(p.x, _Top, p.y), outward);
                // The corners are p bottom, q bottom, q top, p top. Both triangles wind so that
                // their cross product agrees with outward; the reverse order would make the walls
                // disagree with the caps.
                m_Tris.insert(m_Tris.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
            }
        }
        return *this;
    }

    [[nodiscard]] std::shared_ptr<Mesh> Build() const {
        auto mesh = std::make_shared<Mesh>();
        mesh->SetVertices(m_Vertices);
        mesh->SetUVs(m_Uvs);
        mesh->SetNormals(m_Normals);
        mesh->SetColors(m_Colors);
        mesh->SetTriangles(m_Tris);
        mesh->RecalculateBounds();
        return mesh;
    }

    // Shoelace formula, positive for a counter-clockwise ring: Square(2.0) gives 16, and -16 when
    // reversed. The modulo joins the last point to the first.
    static double SignedArea(const Ring& _Ring) {
        double twice = 0.0;
        for (std::size_t i = 0; i < _Ring.size(); ++i) {
            const glm::dvec2& a = _Ring[i];
            const glm::dvec2& b = _Ring[(i + 1) % _Ring.size()];
            twice += a.x * b.y - b.x * a.y;
        }
        return 0.5 * twice;
    }

private:
    // Vertices are added here alone, which keeps the four attribute arrays the same length; base
    // in Add relies on that. UV and colour come from the position, so a test can recompute them
    // with UvOf and ColorOf.
    void Push(const Vector3& _P, const Vector3& _Normal) {
        m_Vertices.push_back(_P);
        m_Uvs.push_back(UvOf(_P));
        m_Normals.push_back(_Normal);
        m_Colors.push_back(ColorOf(_P));
    }

    std::vector<Vector3> m_Vertices;
    std::vector<Vector2> m_Uvs;
    std::vector<Vector3> m_Normals;
    std::vector<Vector4> m_Colors;
    std::vector<std::uint32_t> m_Tris;
};

PrismBuilder::Ring Square(double _Half, double _X = 0.0, double _Z = 0.0) {
    return {{_X - _Half, _Z - _Half},
            {_X + _Half, _Z - _Half},
            {_X + _Half, _Z + _Half},
            {_X - _Half, _Z + _Half}};
}

// The half step keeps points off the axes through the centre when _Count is a multiple of 4: 24
// points sit at 7.5°, 22.5° and so on. The plane x = 0.6 through the slab's hole therefore crosses
// hole edges and meets none of its corners.
PrismBuilder::Ring Circle(int _Count, double _Radius, double _X = 0.0, double _Z = 0.0) {
    PrismBuilder::Ring ring;
    for (int i = 0; i < _Count; ++i) {
        const double angle = 2.0 * c_Pi * (i + 0.5) / _Count;
        ring.emplace_back(_X + _Radius * std::cos(angle), _Z + _Radius * std::sin(angle));
    }
    return ring;
}

enum class Shape { Box, Frame, FrameWithIsland, Diamond, NotchedDiamond, Sphere, Cylinder, Slab };

std::shared_ptr<Mesh> Make(Shape _Shape) {
    switch (_Shape) {
    case Shape::Box:
        return PrimitiveMesh::CreateBox({2.0f, 1.0f, 3.0f}); // x ±1, y ±0.5, z ±1.5
    case Shape::Frame:
        return PrismBuilder().Add({Square(2.0), Square(1.0)}, 0.0f, 0.5f).Build();
    case Shape::FrameWithIsland:
        // The island needs its own Add, since a third ring in the first call would be wound as a
        // hole. Its area of 1 raises the level section from 12 to 13.
        return PrismBuilder()
            .Add({Square(2.0), Square(1.0)}, 0.0f, 0.5f)
            .Add({Square(0.5)}, 0.0f, 0.5f)
            .Build();
    case Shape::Diamond:
        return PrismBuilder().Add({{{0, -2}, {2, 0}, {0, 2}, {-2, 0}}}, 0.0f, 0.5f).Build();
    // The extra corner satisfies x + z = 2, the line of the edge it sits on, so the volume stays
    // the plain diamond's 4 up to rounding.
    case Shape::NotchedDiamond:
        // An extra corner a hair off the top one: a sliver of the outline next to the plane x = 0.
        return PrismBuilder().Add({{{0, -2}, {2, 0}, {1e-5, 2 - 1e-5}, {0, 2}, {-2, 0}}}, 0.0f, 0.5f).Build();
    case Shape::Sphere:
        return PrimitiveMesh::CreateSphere({2.0f, 2.0f, 2.0f}, 16); // pole triangles collapse to points
    case Shape::Cylinder:
        return PrimitiveMesh::CreateCylinder({2.0f, 1.0f, 2.0f}, 16);
    case Shape::Slab:
        // A thin disc with a round hole off its centre, like a poured crepe.
        return PrismBuilder().Add({Circle(96, 1.8), Circle(24, 0.3, 0.6, 0.0)}, -0.05f, 0.0f).Build();
    }
    return nullptr;
}

// Names the shapes whose vertices go through PrismBuilder::Push. A new prism shape has to be added
// here, or its UVs and colours go unchecked.
bool HasLinearAttributes(Shape _Shape) {
    return _Shape == Shape::Frame || _Shape == Shape::FrameWithIsland || _Shape == Shape::Diamond ||
           _Shape == Shape::NotchedDiamond || _Shape == Shape::Slab;
}

// One slice and what it should yield. The normal need not have unit length, as {1, 2, 3} shows.
// loops and negativeVolume are read when cut is true, wholePositive when it is false.
struct SliceCase {
    std::string name;
    Shape shape;
    Vector3 normal;
    Vector3 point;
    bool cut;
    int loops;                  // section loops (outlines and holes); 0 when not cut
    double negativeVolume;      // c_NoCheck: only the sum is checked
    bool wholePositive = false; // when not cut: which side holds the mesh
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of SliceCase;
// failures then show the case's name instead of its raw bytes.
void PrintTo(const SliceCase& _Case, std::ostream* _Out) {
    *_Out << _Case.name;
}

class MeshSlicerPlanes : public ::testing::TestWithParam<SliceCase> {};

// A miss must hand the mesh back unchanged on the expected side and leave the other side null. A
// cut must give two closed halves whose volumes sum to the original and whose vertices keep to
// their own side of the plane.
TEST_P(MeshSlicerPlanes, HalvesAreClosedAndAddUpToTheWhole) {
    const SliceCase& c = GetParam();
    const std::shared_ptr<Mesh> mesh = Make(c.shape);
    ASSERT_EQ(OpenEdgeCount(*mesh), 0) << "the test mesh itself must be closed";
    const double volume = MeshVolume(*mesh);

    const MeshSlicer::Result result = MeshSlicer::Slice(*mesh, Plane::FromNormalAndPoint(c.normal, c.point));
    ASSERT_EQ(result.IsCut(), c.cut);
    if (!c.cut) {
        const std::shared_ptr<Mesh>& whole = c.wholePositive ? result.positive : result.negative;
        ASSERT_NE(whole, nullptr);
        EXPECT_EQ(c.wholePositive ? result.negative : result.positive, nullptr);
        EXPECT_EQ(whole->GetTriangles(), mesh->GetTriangles());
        EXPECT_EQ(whole->GetUVs(), mesh->GetUVs());
        EXPECT_EQ(result.capStatus, MeshSlicer::CapStatus::NoSection);
        return;
    }
    EXPECT_EQ(result.capStatus, MeshSlicer::CapStatus::Closed);
    EXPECT_EQ(result.capLoops, c.loops);
    const double negative = MeshVolume(*result.negative);
    const double positive = MeshVolume(*result.positive);
    EXPECT_GT(negative, 0.0);
    EXPECT_GT(positive, 0.0);
    // The tolerances scale with the volume: for the box of volume 6 the sum may be off by 6e-5,
    // and a half with a known volume by 6e-4.
    EXPECT_NEAR(negative + positive, volume, 1e-5 * volume);
    if (!std::isnan(c.negativeVolume)) {
        EXPECT_NEAR(negative, c.negativeVolume, 1e-4 * volume);
    }
    const Plane plane = Plane::FromNormalAndPoint(c.normal, c.point);
    for (const auto& [half, sign] : {std::pair{result.negative, -1.0f}, std::pair{result.positive, 1.0f}}) {
        SCOPED_TRACE(sign < 0 ? "negative half" : "positive half");
        EXPECT_EQ(OpenEdgeCount(*half), 0);
        EXPECT_TRUE(AllFinite(*half));
        ASSERT_EQ(half->GetUVs().size(), half->GetVertexCount());
        ASSERT_EQ(half->GetNormals().size(), half->GetVertexCount());
        ASSERT_EQ(half->GetColors().size(), mesh->GetColors().empty() ? 0u : half->GetVertexCount());
        for (std::size_t i = 0; i < half->GetVertexCount(); ++i) {
            const Vector3& p = half->GetVertices()[i];
            // The sign folds two tests into one. With d as the distance, the positive half needs d
            // >= -1e-5 and the negative half d <= 1e-5, so vertices on the cut pass in both.
            ASSERT_LE(sign * -plane.GetDistanceToPoint(p), 1e-5f) << "vertex " << i << " on the wrong side";
            // Interpolating between two differing unit normals shortens the result, so cut points
            // pass only if they are renormalised.
            ASSERT_NEAR(glm::length(half->GetNormals()[i]), 1.0f, 1e-4f) << "vertex " << i;
            // The loop covers cap vertices too, so with default options a cap must carry (x, z)
            // UVs and matching colours just as the cut sides do.
            if (HasLinearAttributes(c.shape)) {
                // Within the weld distance: cut points that close share one place.
                ASSERT_NEAR(glm::distance(half->GetUVs()[i], UvOf(p)), 0.0f, 1e-4f) << "vertex " << i;
                ASSERT_NEAR(glm::distance(half->GetColors()[i], ColorOf(p)), 0.0f, 1e-4f) << "vertex " << i;
            }
        }
    }
}

const Vector3 c_Origin{0.0f};

// The box is 2 × 1 × 3, so y = 0.1 leaves a height of 0.6 below, 3.6 in volume. The frame has area
// 16 - 4 = 12 and height 0.5, so volume 6; x = 1.5 cuts off 0.5 × 4 × 0.5 = 1 and x = 1 a whole
// arm of 2. That last plane holds the inner wall, which already closes the middle of the arm, so
// the section is two loops, one on either side of the opening.
INSTANTIATE_TEST_SUITE_P(
    Planes, MeshSlicerPlanes,
    ::testing::Values(
        SliceCase{"BoxLevel", Shape::Box, c_Up, {0, 0.1f, 0}, true, 1, 2.0 * 3.0 * 0.6},
        SliceCase{"BoxUpright", Shape::Box, c_Right, {0.3f, 0, 0}, true, 1, 1.3 * 1.0 * 3.0},
        SliceCase{"BoxOblique", Shape::Box, {1, 2, 3}, {0.1f, 0, 0.2f}, true, 1, c_NoCheck},
        // Through two opposite vertical edges: corners lie in the plane, the top and bottom diagonals may
        // too.
        SliceCase{"BoxThroughEdges", Shape::Box, {3, 0, -2}, c_Origin, true, 1, 3.0},
        SliceCase{"BoxTouchingACorner", Shape::Box, {1, 1, 1}, {1, 0.5f, 1.5f}, false, 0, c_NoCheck},
        SliceCase{"BoxAtItsTopFace", Shape::Box, c_Up, {0, 0.5f, 0}, false, 0, c_NoCheck},
        SliceCase{"BoxAtItsBottomFace", Shape::Box, c_Up, {0, -0.5f, 0}, false, 0, c_NoCheck, true},
        SliceCase{"BoxMissedBelow", Shape::Box, c_Up, {0, -4, 0}, false, 0, c_NoCheck, true},
        SliceCase{"FrameLevelHasAHole", Shape::Frame, c_Up, {0, 0.2f, 0}, true, 2, 12.0 * 0.2},
        SliceCase{"FrameAcrossBothArms", Shape::Frame, c_Right, c_Origin, true, 2, 3.0},
        SliceCase{"FrameThroughOneArm", Shape::Frame, c_Right, {1.5f, 0, 0}, true, 1, 6.0 - 0.5 * 4.0 * 0.5},
        SliceCase{
            "FrameAlongItsInnerWall", Shape::Frame, c_Right, {1.0f, 0, 0}, true, 2, 6.0 - 1.0 * 4.0 * 0.5},
        SliceCase{"IslandInsideAHole", Shape::FrameWithIsland, c_Up, {0, 0.2f, 0}, true, 3, 13.0 * 0.2},
        SliceCase{"DiamondThroughTwoCorners", Shape::Diamond, c_Right, c_Origin, true, 1, 2.0},
        // Its corners a few times the on-plane distance off.
        SliceCase{"DiamondJustMissingTwoCorners", Shape::Diamond, {1, 0, 1e-5f}, c_Origin, true, 1, 2.0},
        // A corner just off the plane beside one on it: their cut points fall together.
        SliceCase{"NotchBesideTheCut", Shape::NotchedDiamond, c_Right, c_Origin, true, 1, 2.0},
        SliceCase{"SphereAtItsEquatorRing", Shape::Sphere, c_Up, c_Origin, true, 1, c_NoCheck},
        SliceCase{"SphereOffCentre", Shape::Sphere, {0.2f, 1, 0.1f}, {0, 0.3f, 0}, true, 1, c_NoCheck},
        SliceCase{"CylinderThroughItsAxis", Shape::Cylinder, c_Right, c_Origin, true, 1, c_NoCheck},
        SliceCase{"SlabAcrossTheMiddle", Shape::Slab, {1, 0, 0.3f}, {-0.2f, 0, 0}, true, 1, c_NoCheck},
        SliceCase{"SlabThroughTheHole", Shape::Slab, c_Right, {0.6f, 0, 0}, true, 2, c_NoCheck},
        SliceCase{"SlabNearItsRim", Shape::Slab, {0, 0, 1}, {0, 0, 1.78f}, true, 1, c_NoCheck},
        SliceCase{"SlabLevelThroughItsThickness", Shape::Slab, c_Up, {0, -0.02f, 0}, true, 2, c_NoCheck}),
    [](const ::testing::TestParamInfo<SliceCase>& _Info) { return _Info.param.name; });

// A plane at or within rounding of the box's top face: nothing thinner than the tolerance is cut off,
// and whatever is cut is closed and finite.
class MeshSlicerSlivers : public ::testing::TestWithParam<double> {};

// The parameter is the thickness that would come off below the top face at y = 0.5. Floats near
// 0.5 are about 3e-8 or more apart, so ±1e-9 rounds to the face itself, while 1e-7 and 1e-6 give a
// distinct plane that still must not cut.
TEST_P(MeshSlicerSlivers, NearlyTouchingPlanesGiveNoSliverOrNaN) {
    const std::shared_ptr<Mesh> box = PrimitiveMesh::CreateBox({2.0f, 1.0f, 3.0f});
    const double offset = GetParam();
    const MeshSlicer::Result result = MeshSlicer::Slice(*box, Plane{c_Up, static_cast<float>(0.5 - offset)});
    ASSERT_NE(result.negative, nullptr);
    const bool cut = result.IsCut();
    // The bound falls between the listed 1e-6, which must not cut, and 1e-4, which must. Nothing
    // in between is tried, so the exact tolerance is not pinned down here.
    EXPECT_EQ(cut, offset > 1e-5) << "cut off only when thicker than a millionth of the box";
    for (const auto& half : {result.negative, result.positive}) {
        if (half) {
            EXPECT_TRUE(AllFinite(*half));
            EXPECT_EQ(OpenEdgeCount(*half, 1e-7f), 0);
        }
    }
    const double total = MeshVolume(*result.negative) + (cut ? MeshVolume(*result.positive) : 0.0);
    EXPECT_NEAR(total, 6.0, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Offsets, MeshSlicerSlivers,
                         ::testing::Values(0.0, 1e-9, -1e-9, 1e-7, 1e-6, 1e-4, 1e-2),
                         [](const ::testing::TestParamInfo<double>& _Info) {
                             // Test names may hold letters, digits and underscores, which rules
                             // out text such as -1e-9, so the index is used: that run is Offset2.
                             std::string name = "Offset" + std::to_string(_Info.index);
                             return name;
                         });

// At x = 0.2 the plane misses the hole, which starts near x = 0.3, so the section is one
// rectangle. A cap mapped by (x, z) would have constant u there; PlaneAxes must show both extents.
TEST(MeshSlicerTest, CapUvsFollowTheChosenProjection) {
    const std::shared_ptr<Mesh> slab = Make(Shape::Slab);
    const Plane plane = Plane::FromNormalAndPoint(c_Right, {0.2f, 0.0f, 0.0f});
    MeshSlicer::Options axes;
    axes.capUv = MeshSlicer::CapUv::PlaneAxes;
    const MeshSlicer::Result result = MeshSlicer::Slice(*slab, plane, axes);
    ASSERT_TRUE(result.IsCut());
    // The cap vertices are the ones facing along ±x; in plane axes their UVs spread in two directions.
    Vector2 low(1e9f);
    // With these starting values, finding no cap vertex leaves a spread of -2e9, so both checks
    // fail instead of passing on nothing.
    Vector2 high(-1e9f);
    for (std::size_t i = 0; i < result.negative->GetVertexCount(); ++i) {
        // The negative half's cap faces +x, away from its material. Rim walls left on this half
        // lie at x up to 0.2 and lean only slightly towards +x, so 0.999 picks out the cap.
        if (result.negative->GetNormals()[i].x > 0.999f) {
            low = glm::min(low, result.negative->GetUVs()[i]);
            high = glm::max(high, result.negative->GetUVs()[i]);
        }
    }
    const Vector2 spread = high - low;
    // Taking max and min leaves open which UV axis runs along the chord. Its length is 2 ×
    // sqrt(3.24 - 0.04), about 3.58, and the margin allows for the outline being a 96-sided
    // polygon.
    EXPECT_NEAR(std::max(spread.x, spread.y), 2.0f * std::sqrt(1.8f * 1.8f - 0.04f), 0.05f); // the chord
    EXPECT_NEAR(std::min(spread.x, spread.y), 0.05f, 1e-4f);                                 // the thickness
}

TEST(MeshSlicerTest, OpenMeshesAndBadPlanesAreReportedNotGuessed) {
    // A single square sheet crossing the plane: split, but there is no loop to cap.
    auto sheet = std::make_shared<Mesh>();
    sheet->SetVertices(std::vector<Vector3>{{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}});
    // The two triangles share the diagonal 0-2. The section at x = 0.25 is a line from z = -1 to z
    // = 1 whose ends do not meet.
    sheet->SetTriangles(std::vector<std::uint32_t>{0, 2, 1, 0, 3, 2});
    const MeshSlicer::Result open = MeshSlicer::Slice(*sheet, Plane{c_Right, 0.25f});
    ASSERT_TRUE(open.IsCut());
    EXPECT_EQ(open.capStatus, MeshSlicer::CapStatus::Open);
    EXPECT_EQ(open.capLoops, 0);
    EXPECT_NEAR(open.negative->GetBounds().GetMax().x, 0.25f, 1e-6f);
    EXPECT_TRUE(AllFinite(*open.negative) && AllFinite(*open.positive));

    LogCapture log;
    const std::shared_ptr<Mesh> box = Make(Shape::Box);
    // A zero normal and a NaN distance define no sides, so both results are null, unlike a miss,
    // which returns the mesh on one side. The two planes must log two errors in total.
    for (const Plane& bad :
         {Plane{Vector3(0.0f), 0.0f}, Plane{c_Up, std::numeric_limits<float>::quiet_NaN()}}) {
        const MeshSlicer::Result result = MeshSlicer::Slice(*box, bad);
        EXPECT_EQ(result.negative, nullptr);
        EXPECT_EQ(result.positive, nullptr);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

class MeshSlicerObjectTest : public test::EngineFixture {};

// The 30° turn and the uneven scale of 2, 1 and 0.5 matter: a world normal goes into local space
// by the transposed object matrix, and rotating it alone would tilt the cut. The world-space
// vertex check would show that.
TEST_F(MeshSlicerObjectTest, SlicesAPlacedObjectIntoTwoSiblingsAndRetiresIt) {
    GameObject* parent = GameObject::Create("Plate");
    parent->GetTransform()->SetPosition({5.0f, 1.0f, 0.0f});
    GameObject* piece = GameObject::Create("Piece", parent->GetTransform());
    piece->SetLayer(3);
    piece->GetTransform()->SetLocalPosition({0.5f, 0.0f, -0.25f});
    piece->GetTransform()->SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
    piece->GetTransform()->SetLocalScale({2.0f, 1.0f, 0.5f});
    piece->AddComponent<MeshFilter>()->SetMesh(Make(Shape::Box));
    auto* renderer = piece->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(std::make_shared<Material>("Standard"));
    renderer->GetMaterial()->SetFloat("_Shinyness", 0.25f);

    // A vertical world plane through the piece's centre.
    const Vector3 centre = piece->GetTransform()->GetPosition();
    // The added 0.3 puts the plane at world x = centre.x + 0.3, the value the vertex check below
    // subtracts, so the two must change together.
    const MeshSlicer::ObjectResult result =
        MeshSlicer::SliceObject(*piece, Plane::FromNormalAndPoint(c_Right, centre + Vector3(0.3f, 0, 0)));
    ASSERT_TRUE(result.cut);
    ASSERT_NE(result.negative, nullptr);
    ASSERT_NE(result.positive, nullptr);
    for (GameObject* half : {result.negative, result.positive}) {
        EXPECT_EQ(half->GetTransform()->GetParent(), parent->GetTransform());
        EXPECT_EQ(half->GetLayer(), 3);
        EXPECT_EQ(half->GetTransform()->GetLocalScale(), piece->GetTransform()->GetLocalScale());
        auto* halfRenderer = half->GetComponent<MeshRenderer>();
        ASSERT_TRUE(halfRenderer->HasMaterialInstance());
        EXPECT_NE(halfRenderer->GetMaterial(), renderer->GetMaterial()) << "each half has its own copy";
        EXPECT_FLOAT_EQ(halfRenderer->GetMaterial()->GetFloat("_Shinyness"), 0.25f);
        // Every vertex lies on its own side of the world plane.
        const Transform* transform = half->GetTransform();
        const bool positive = half == result.positive;
        for (const Vector3& vertex : half->GetComponent<MeshFilter>()->GetMesh()->GetVertices()) {
            const float x = transform->TransformPoint(vertex).x - (centre.x + 0.3f);
            ASSERT_TRUE(positive ? x > -1e-4f : x < 1e-4f);
        }
    }
    EXPECT_NEAR(MeshVolume(*result.negative->GetComponent<MeshFilter>()->GetMesh()) +
                    MeshVolume(*result.positive->GetComponent<MeshFilter>()->GetMesh()),
                6.0, 1e-4);
    // The raw pointer must not be used once the frame has ended, so the comparisons with the
    // source come before RunFrames, and a Ref is taken to see it go.
    const Ref<GameObject> source(piece);
    RunFrames(1);
    EXPECT_FALSE(source) << "the sliced source goes at the end of the frame";

    // Missing the object: nothing is created and it stays.
    GameObject* other = GameObject::Create("Other");
    other->AddComponent<MeshFilter>()->SetMesh(Make(Shape::Box));
    // The plane y = 3 is above the box's top at 0.5, which leaves the object whole on the negative
    // side. Slice would return the whole mesh there; SliceObject leaves negative null.
    const MeshSlicer::ObjectResult miss = MeshSlicer::SliceObject(*other, Plane{c_Up, 3.0f});
    EXPECT_FALSE(miss.cut);
    EXPECT_FALSE(miss.wholeOnPositiveSide);
    EXPECT_EQ(miss.negative, nullptr);
    RunFrames(1);
    EXPECT_FALSE(other->IsDestroyRequested());
}

} // namespace
} // namespace engine
