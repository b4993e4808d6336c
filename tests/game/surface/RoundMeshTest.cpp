// Round crepe: growing by angle, closing, the slab it builds, the failure path and its surface values.
#include "game/surface/RoundMesh.h"

#include "engine/assets/Blueprint.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/MeshCollider.h"
#include "game/surface/CrepeSurface.h"
#include "tests/engine/math/MathTestHelpers.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempAssets.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace crepe {
namespace {

using engine::Vector3;
using engine::test::VectorsNear;

// Start values for one round. A test replaces single fields with a designated initialiser and
// keeps the rest, so changing a default here shifts the numbers worked out in the tests below.
struct Authored {
    float radius = 2.0f;
    float angleOffset = 10.0f;
    // Number of vertex rings down the side of the slab. Walls appear from 2 rings on, because a
    // wall strip needs a ring above and a ring below it.
    int borderPrecision = 2;
    float borderHeight = 0.1f;
};

// Non-zero on all three axes, so a position computed without adding the origin fails the
// comparisons.
const Vector3 c_Origin{1.0f, 0.5f, -1.0f};

// Angle 0 lies on +z and the angle grows towards +x, because the sine goes to x and the cosine to
// z. RimAt(90, 2) is (3, 0.5, -1); the height stays that of the origin.
Vector3 RimAt(float _Degrees, float _Radius) {
    const float radians = _Degrees * engine::Mathf::c_Deg2Rad;
    return c_Origin + Vector3(std::sin(radians), 0.0f, std::cos(radians)) * _Radius;
}

// Σ a · (b × c) / 6 over the triangles: the enclosed volume of a closed surface, positive when every
// face points outward.
double SignedVolume(const engine::Mesh& _Mesh) {
    const auto& v = _Mesh.GetVertices();
    const auto& t = _Mesh.GetTriangles();
    double volume = 0.0;
    for (std::size_t i = 0; i < t.size(); i += 3) {
        // Each triangle spans a tetrahedron with the world origin, and on a closed mesh the parts
        // outside it cancel, so the sum does not depend on where the mesh lies. On an open mesh it
        // would. The corners become doubles before the products, which keeps rounding well under
        // the 1e-5 tolerance used below.
        volume +=
            glm::dot(glm::dvec3(v[t[i]]), glm::cross(glm::dvec3(v[t[i + 1]]), glm::dvec3(v[t[i + 2]]))) / 6.0;
    }
    return volume;
}

class RoundMeshTest : public engine::test::EngineFixture {
protected:
    // Writes a numbered template, loads it and instantiates it, so several spawns in one test can
    // have different values without sharing a file. The round comes back before Play, and m_Shared
    // then holds the material of the latest spawn only.
    RoundMesh* Spawn(const Authored& _Authored = {}) {
        const std::string path = "Templates/Round" + std::to_string(m_Spawned++);
        // The "." references stand for the round's own object, which carries the filter and
        // renderer pushed below. The two heat values come out in the surface test as an inner
        // radius of 1.5 and an outer one of 1.5 + 0.5 = 2.
        engine::Json round = {{"type", "RoundMesh"},
                              {"m_MeshFilter", {{"ref", "."}}},
                              {"m_MeshRenderer", {{"ref", "."}}},
                              {"m_SpreadOrigin", {c_Origin.x, c_Origin.y, c_Origin.z}},
                              {"m_LimitRadius", _Authored.radius},
                              {"m_AngleOffset", _Authored.angleOffset},
                              {"m_BorderPrecision", _Authored.borderPrecision},
                              {"m_BorderHeight", _Authored.borderHeight},
                              {"m_HeatMaxRadius", 1.5},
                              {"m_HeatOffset", 0.5}};
        engine::Json components = engine::Json::array();
        components.push_back({{"type", "MeshFilter"}});
        components.push_back({{"type", "MeshRenderer"}});
        components.push_back(std::move(round));
        m_Assets.Write(path + ".json",
                       engine::Json{{"name", "RoundCrepe"}, {"components", components}}.dump());
        RoundMesh* spawned = engine::Instantiate(engine::TemplateRef<RoundMesh>::Load(path));
        // EXPECT rather than ASSERT, because the fatal gtest macros only compile in functions that
        // return void.
        EXPECT_NE(spawned, nullptr);
        m_Shared = std::make_shared<engine::Material>("Crepe/Batter");
        Renderer(*spawned)->SetSharedMaterial(m_Shared);
        return spawned;
    }
    static engine::MeshRenderer* Renderer(const RoundMesh& _Round) {
        return _Round.GetComponent<engine::MeshRenderer>();
    }
    // Tests that compare the mesh before and after a rebuild copy it into their own shared_ptr.
    // That also keeps the old mesh alive, so a new one cannot get the same address and pass for
    // it.
    static const std::shared_ptr<engine::Mesh>& FilterMesh(const RoundMesh& _Round) {
        return _Round.GetComponent<engine::MeshFilter>()->GetMesh();
    }

    engine::test::TempAssets m_Assets;
    std::shared_ptr<engine::Material> m_Shared;
    int m_Spawned = 0;
};

// With a spacing of 10, an angle of 35 passes 10, 20 and 30 but not 40. New rim points go to the
// front of the list, so the order runs from the newest angle down to 0 and ends with the centre.
TEST_F(RoundMeshTest, SetAngleAddsARimPointEverySpacingBelowTheAngle) {
    RoundMesh* round = Spawn();
    round->Play(engine::Color::White);
    round->SetAngle(35.0f);

    const auto& points = round->GetPoints();
    ASSERT_EQ(points.size(), 5u) << "rim points at 30, 20, 10 and 0 degrees, then the centre";
    const float angles[] = {30.0f, 20.0f, 10.0f, 0.0f};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(angles[i]);
        EXPECT_TRUE(VectorsNear(points[i].m_Position, RimAt(angles[i], 2.0f), 1e-5f));
        // Points added by growing face straight out from the centre; subtracting the origin from a
        // rim point of radius 1 gives that unit vector. The 0 degree point lies on the fan's
        // starting edge and faces -x instead, away from the side the fan grows to.
        const Vector3 expectedDirection = i < 3 ? (RimAt(angles[i], 1.0f) - c_Origin) : engine::c_Left;
        EXPECT_TRUE(VectorsNear(points[i].m_Direction, expectedDirection, 1e-5f));
    }
    EXPECT_EQ(points[4].m_Position, c_Origin);
    EXPECT_EQ(points[4].m_Direction, engine::c_Left);
    // The links are addresses of elements in this same container, so a change that moves elements
    // has to set them again.
    EXPECT_EQ(points[0].m_PreviousPoint, &points[4]) << "the links close the outline";
    EXPECT_EQ(points[0].m_NextPoint, &points[1]);
    // Two angles are kept: the one asked for, 35, and that of the newest rim point, 30. The next
    // point is measured from the second.
    EXPECT_EQ(round->GetAngle(), 35.0f);
    EXPECT_EQ(round->GetLastAngle(), 30.0f);
    EXPECT_NE(FilterMesh(*round), nullptr);
}

// The limit itself does not count as passed: 10 is not above 0 + 10 and adds nothing, while 15 is
// and adds the point at 10 degrees.
TEST_F(RoundMeshTest, AnAngleWithinTheNextSpacingOnlyStoresTheAngle) {
    RoundMesh* round = Spawn();
    round->Play(engine::Color::White);
    round->SetAngle(10.0f);
    EXPECT_EQ(round->GetAngle(), 10.0f);
    // Play has already laid the 0 degree point and the centre. Two points enclose no area, so the
    // first mesh has to wait for a third.
    EXPECT_EQ(round->GetPoints().size(), 2u);
    EXPECT_EQ(FilterMesh(*round), nullptr) << "no rebuild yet";

    round->SetAngle(15.0f);
    ASSERT_EQ(round->GetPoints().size(), 3u);
    const std::shared_ptr<engine::Mesh> built = FilterMesh(*round);
    ASSERT_NE(built, nullptr);

    // 19.5 is still below 10 + 10 = 20, so no point is added. Going back only lowers the stored
    // angle: the fan never shrinks, and the unchanged mesh pointer shows that nothing was rebuilt.
    round->SetAngle(19.5f);
    round->SetAngle(-20.0f);
    EXPECT_EQ(round->GetAngle(), 0.0f) << "clamped at 0";
    EXPECT_EQ(round->GetPoints().size(), 3u);
    EXPECT_EQ(FilterMesh(*round), built);
}

TEST_F(RoundMeshTest, TheFanStopsHalfASpacingShortOfTheFullCircle) {
    RoundMesh* round = Spawn();
    round->Play(engine::Color::White);
    // One call may jump over many spacings and still adds every point between. The limit is 360 -
    // 10 / 2 = 355, so the last point is at 350 and none lands on top of the one at 0 degrees.
    round->SetAngle(400.0f);
    EXPECT_EQ(round->GetAngle(), 355.0f);
    EXPECT_FLOAT_EQ(round->GetLastAngle(), 350.0f);
    ASSERT_EQ(round->GetPoints().size(), 37u) << "36 rim points and the centre";
    EXPECT_TRUE(VectorsNear(round->GetPoints().front().m_Position, RimAt(350.0f, 2.0f), 1e-4f));
    EXPECT_NE(FilterMesh(*round), nullptr);
}

TEST_F(RoundMeshTest, SetDoneClosesTheDiscOnceAndGivesItACollider) {
    // Without Play, both calls must leave the round untouched: no points and no collider.
    RoundMesh* early = Spawn();
    early->SetDone();
    early->SetAngle(90.0f);
    EXPECT_TRUE(early->GetPoints().empty()) << "nothing happens before Play";
    EXPECT_EQ(early->GetComponent<engine::MeshCollider>(), nullptr);

    RoundMesh* round = Spawn();
    round->Play(engine::Color::White);
    round->SetAngle(400.0f);
    const std::shared_ptr<engine::Mesh> fan = FilterMesh(*round);
    round->SetDone();

    const auto& points = round->GetPoints();
    // Closing takes the centre out of the outline, 37 - 1 = 36, so the two straight edges of the
    // fan vanish and the last gap is bridged by an ordinary rim edge.
    ASSERT_EQ(points.size(), 36u);
    for (const RoundMesh::ShapePoint& point : points) {
        EXPECT_NEAR(glm::distance(point.m_Position, c_Origin), 2.0f, 1e-5f) << "only rim points are left";
    }
    // While the fan was open this point faced -x along the cut. In a closed disc it needs the
    // outward direction for 0 degrees, which is +z.
    EXPECT_EQ(points.back().m_Direction, engine::c_Forward) << "the oldest rim point bulges along +z";
    EXPECT_EQ(points.back().m_NextPoint, &points.front());
    EXPECT_NE(FilterMesh(*round), fan);
    auto* collider = round->GetComponent<engine::MeshCollider>();
    ASSERT_NE(collider, nullptr);
    // The collider has to share the closed disc's mesh; the fan's mesh from before would leave the
    // last gap open.
    EXPECT_EQ(collider->GetSharedMesh(), FilterMesh(*round));

    // Called again (or grown again) the closed disc stays as it is.
    round->SetDone();
    round->SetAngle(400.0f);
    EXPECT_EQ(points.size(), 36u);
    EXPECT_EQ(round->GetGameObject()->GetComponents<engine::MeshCollider>().size(), 1u);
}

TEST_F(RoundMeshTest, TheSlabHasTopRimAndBottom) {
    // After SetAngle(35): m = 5 outline points, a top face of v = 5 vertices and t = 3 triangles.
    constexpr std::size_t m = 5;
    constexpr std::size_t v = 5;
    // A simple outline of m corners splits into m - 2 triangles, here 5 - 2 = 3.
    constexpr std::size_t t = 3;
    for (const int rings : {0, 1, 2, 3, 6}) {
        SCOPED_TRACE(rings);
        RoundMesh* round = Spawn({.borderPrecision = rings});
        round->Play(engine::Color::White);
        round->SetAngle(35.0f);
        const std::shared_ptr<engine::Mesh> mesh = FilterMesh(*round);
        ASSERT_NE(mesh, nullptr);
        const auto& vertices = mesh->GetVertices();
        // The vertices lie in the order top face, rings, bottom face. With 3 rings that is 5 + 15
        // + 5 = 25.
        EXPECT_EQ(vertices.size(), 2 * v + rings * m);
        // Each pair of neighbouring rings is joined by m quads of two triangles. With 3 rings that
        // gives 6 + 2 * 2 * 5 = 26; max keeps 0 rings from counting as minus one strip.
        EXPECT_EQ(mesh->GetTriangleCount(), 2 * t + 2 * std::max(rings - 1, 0) * m);
        // A single ring is the delicate case: dividing by rings - 1 would give 0 / 0 and spread
        // NaN into the vertices.
        for (const Vector3& vertex : vertices) {
            ASSERT_TRUE(std::isfinite(vertex.x) && std::isfinite(vertex.y) && std::isfinite(vertex.z));
        }
        // Index v is the first vertex after the top face: a ring vertex, or a bottom vertex when
        // there are no rings. Its texture coordinates are still the plain x and z of its position.
        EXPECT_EQ(mesh->GetUVs()[v], engine::Vector2(vertices[v].x, vertices[v].z));

        const auto& points = round->GetPoints();
        if (rings >= 1) {
            for (std::size_t k = 0; k < m; ++k) {
                EXPECT_TRUE(VectorsNear(vertices[v + k], points[k].m_Position, 1e-6f))
                    << "ring 0 is the top outline";
            }
        }
        if (rings == 2) {
            for (std::size_t k = 0; k < m; ++k) {
                EXPECT_TRUE(
                    VectorsNear(vertices[v + m + k], points[k].m_Position + engine::c_Down * 0.1f, 1e-6f))
                    << "ring 1 is a full thickness below: a vertical wall";
            }
            // A prism closed on every side, all faces outward: its volume is the fan's area times 0.1.
            const double area = 3 * 0.5 * 2.0 * 2.0 * std::sin(10.0 * 3.14159265358979 / 180.0);
            // Each of the three fan triangles has two sides of 2 with 10 degrees between them, so
            // an area of about 0.347. Together that is 1.042, and the volume about 0.104. A
            // flipped face would take its share away instead of adding it.
            EXPECT_NEAR(SignedVolume(*mesh), area * 0.1, 1e-5);
        }
        // Halfway down the side the ring sits half the height lower, 0.05, and the same distance
        // out along each point's own direction. On the cut edges this follows the -x directions
        // set above.
        if (rings == 3) {
            for (std::size_t k = 0; k < m; ++k) {
                const Vector3 bulge =
                    points[k].m_Position + engine::c_Down * 0.05f + points[k].m_Direction * 0.05f;
                EXPECT_TRUE(VectorsNear(vertices[v + m + k], bulge, 1e-6f))
                    << "the middle ring bulges outward";
            }
        }
        // With 0 or 1 ring there is no wall, so the mesh is open and its signed volume says
        // nothing about the faces.
        if (rings >= 2) {
            EXPECT_GT(SignedVolume(*mesh), 0.0) << "faces point outward";
        }
    }
}

TEST_F(RoundMeshTest, AnOutlineThatCannotBeTriangulatedKeepsThePreviousMeshAndWarnsOnce) {
    // With a zero radius every rim point lies on the centre.
    RoundMesh* round = Spawn({.radius = 0.0f});
    // Put in before Play, so a failed rebuild that cleared or replaced the filter's mesh would
    // show.
    auto previous = std::make_shared<engine::Mesh>();
    round->GetComponent<engine::MeshFilter>()->SetMesh(previous);
    engine::LogCapture log;
    round->Play(engine::Color::White);
    round->SetAngle(35.0f);
    round->SetAngle(95.0f);
    // The third rebuild attempt on the same bad outline. The warning must come once per round, not
    // once per attempt, or a growing crepe would flood the log.
    round->RefreshMesh();

    // Up to 95 degrees there are ten rim points, 0 to 90, plus the centre.
    EXPECT_EQ(round->GetPoints().size(), 11u) << "the outline still grows";
    EXPECT_EQ(FilterMesh(*round), previous);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("two points coincide"));
}

// Adding 0 to the last angle never gets nearer to the target, so filling up to it would never end.
// The angle is still stored, the two points from Play remain, and two calls give one warning.
TEST_F(RoundMeshTest, AZeroSpacingNeverGrowsTheFan) {
    RoundMesh* round = Spawn({.angleOffset = 0.0f});
    engine::LogCapture log;
    round->Play(engine::Color::White);
    round->SetAngle(90.0f);
    round->SetAngle(180.0f);
    EXPECT_EQ(round->GetAngle(), 180.0f);
    EXPECT_EQ(round->GetPoints().size(), 2u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

TEST_F(RoundMeshTest, SurfaceParametersFollowColourCookingFlipAndDeform) {
    RoundMesh* round = Spawn();
    ICrepeMesh& crepe = *round;
    EXPECT_EQ(crepe.GetBehaviour(), round);

    const engine::Color batter(0.9f, 0.8f, 0.5f, 1.0f);
    round->Play(batter);
    // Fetched once and read to the end of the test, so later calls must keep writing to this same
    // material rather than swap in a new one.
    const engine::Material& material = *Renderer(*round)->GetMaterial();
    EXPECT_EQ(material.GetColor(), batter);
    EXPECT_EQ(material.GetColor(CrepeSurface::c_EmissionColor), batter * 0.2f) << "alpha included";
    EXPECT_EQ(material.GetFloat(CrepeSurface::c_Shinyness), 1.0f);
    EXPECT_EQ(material.GetFloat(CrepeSurface::c_NormalAmount), 0.0f);
    EXPECT_EQ(material.GetFloat(CrepeSurface::c_HeatMinRadius), 1.5f);
    EXPECT_EQ(material.GetFloat(CrepeSurface::c_HeatMaxRadius), 2.0f);
    EXPECT_TRUE(m_Shared->GetFloats().empty()) << "only the renderer's own material changes";

    struct Step {
        float percent;
        float shinyness, ondulation, normalAmount, heatMin, heatMax;
    };
    // In the second half shine and ripples keep their last values; the inner heat radius reaches 0 first.
    const Step steps[] = {
        {0.25f, 0.5f, 0.5f, 0.5f, 1.5f, 2.0f}, {0.5f, 0.0f, 1.0f, 1.0f, 1.5f, 2.0f},
        {0.75f, 0.0f, 1.0f, 1.0f, 0.5f, 1.0f}, {0.95f, 0.0f, 1.0f, 1.0f, 0.0f, 0.2f},
        {1.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f},
    };
    // The first half of cooking moves shine and ripples: 0.25 is halfway, hence 0.5 each. The
    // second half shrinks the outer heat radius from 2 to 0, with the inner one 0.5 behind and
    // never below 0: at 0.75 they are 1 and 0.5, at 0.95 they are 0.2 and 0.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.percent);
        crepe.SetCookingPercent(step.percent);
        EXPECT_NEAR(material.GetFloat(CrepeSurface::c_Shinyness), step.shinyness, 1e-6f);
        EXPECT_NEAR(material.GetFloat(CrepeSurface::c_Ondulation), step.ondulation, 1e-6f);
        EXPECT_NEAR(material.GetFloat(CrepeSurface::c_NormalAmount), step.normalAmount, 1e-6f);
        EXPECT_NEAR(material.GetFloat(CrepeSurface::c_HeatMinRadius), step.heatMin, 1e-6f);
        EXPECT_NEAR(material.GetFloat(CrepeSurface::c_HeatMaxRadius), step.heatMax, 1e-6f);
    }

    // Goes back into the first half, where shine is 0.4 and ripples are 0.6, so the zeros that
    // follow can only come from SetFlip.
    crepe.SetCookingPercent(0.3f);
    crepe.SetFlip();
    EXPECT_EQ(material.GetFloat(CrepeSurface::c_Shinyness), 0.0f);
    EXPECT_EQ(material.GetFloat(CrepeSurface::c_Ondulation), 0.0f);
    EXPECT_EQ(material.GetFloat(CrepeSurface::c_NormalAmount), 0.0f);
    // Two different values, so swapped arguments would be noticed.
    crepe.SetDeform(0.3f, 0.7f);
    EXPECT_EQ(material.GetFloat(CrepeSurface::c_DeformPercent), 0.3f);
    EXPECT_EQ(material.GetFloat(CrepeSurface::c_DeformOffset), 0.7f);
}

} // namespace
} // namespace crepe
