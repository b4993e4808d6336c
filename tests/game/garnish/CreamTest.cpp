// The cream tube: rings per angle step and their closing sector, the alternating round noise, the
// radius profile with its tapers (overlapping on short paths), the swell after laying and the closing
// ring of the last point.
#include "game/garnish/Cream.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/flow/CreamData.h"
#include "tests/engine/math/MathTestHelpers.h"
#include "tests/support/EngineFixture.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <memory>

namespace crepe::test {
namespace {

using engine::Vector3;

class CreamTest : public engine::test::EngineFixture {
protected:
    // Handed to the cream by Init, so tests change the settings before they call Lay or Init.
    std::shared_ptr<CreamData> data = std::make_shared<CreamData>();
    std::shared_ptr<engine::Material> material = std::make_shared<engine::Material>("Standard");
    Cream* cream = nullptr;

    void SetUp() override {
        EngineFixture::SetUp();
        data->m_Material = material;
        data->m_SpreadDuration = 0.5f;
        data->m_MeshAnglePrecision = 45;
        data->m_RadiusRange = {0.1f, 0.2f};
        // With the range above, the straight curve makes the base radius 0.1 + 0.1 * t, for
        // example 0.15 halfway.
        data->m_RadiusCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        // Length of the taper at either end, in units of distance and not as a share of the path.
        data->m_BorderDistance = 0.2f;
        data->m_BorderCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        cream = engine::GameObject::Create("Cream")->AddComponent<Cream>();
    }

    // A straight tube along +z from the origin, one point every _Step.
    void Lay(int _Points, float _Step = 0.1f) {
        // One point gives length 0, but then the loop below does not run and nothing is divided by
        // it.
        const float length = _Step * static_cast<float>(_Points - 1);
        // Init lays the first point itself, so the loop starts at 1.
        cream->Init(data, {0, 0, 0}, length, false, engine::Color::White, engine::Color::Black);
        for (int i = 1; i < _Points; ++i) {
            const float d = _Step * static_cast<float>(i);
            // The second argument is the share of the path covered, reaching 1 at the last point.
            cream->AddPosition({0, 0, d}, d / length);
        }
    }

    [[nodiscard]] const engine::Mesh& Mesh() const { return *cream->GetMesh(); }
    // Distance of ring vertex _K of ring _Ring from that ring's point on the z axis.
    [[nodiscard]] float RingRadius(int _Ring, int _K) const {
        // Rings follow one another in the vertex list, each with this many vertices, so ring 2 of
        // 8 starts at 16.
        const int a = cream->GetRingVertexCount();
        const Vector3 v = Mesh().GetVertices()[static_cast<std::size_t>(_Ring * a + _K)];
        return glm::length(v - cream->GetPoints()[static_cast<std::size_t>(_Ring)].m_Position);
    }
};

TEST_F(CreamTest, RingsHaveOneVertexPerWholeStepAndCloseOntoTheirFirstVertex) {
    struct Case {
        const char* name;
        int step;
        int vertices;
    };
    // The count is 360 divided by the step, rounded down. A step of 50 gives 7 vertices at 0 to
    // 300 degrees and leaves 60 for the last sector; a step of 7 gives 51 and leaves 10.
    const Case cases[] = {{"45 degrees", 45, 8},
                          {"50 degrees leaves a 60 degree sector", 50, 7},
                          {"120 degrees", 120, 3},
                          {"7 degrees", 7, 51}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data->m_MeshAnglePrecision = c.step;
        Lay(3);
        // Builds the mesh at once, so the counts can be checked without running frames.
        cream->RebuildMesh();
        const auto a = static_cast<std::uint32_t>(c.vertices);
        ASSERT_EQ(cream->GetRingVertexCount(), c.vertices);
        ASSERT_EQ(Mesh().GetVertexCount(), 3u * a);
        // Three rings have two gaps, each with a quad of two triangles per sector.
        ASSERT_EQ(Mesh().GetTriangleCount(), 2u * 2u * a);
        // The last sector of the first ring: (a − 1, 0, a) and (2a − 1, a − 1, a).
        const std::vector<std::uint32_t>& tris = Mesh().GetTriangles();
        // Each sector takes six indices, so with 8 vertices the last one starts at index 42.
        const std::size_t last = static_cast<std::size_t>(a - 1) * 6;
        EXPECT_EQ(std::vector<std::uint32_t>(tris.begin() + last, tris.begin() + last + 6),
                  (std::vector<std::uint32_t>{a - 1, 0, a, 2 * a - 1, a - 1, a}));
        // The angle of the middle ring's last sector takes what the whole steps leave of 360.
        const Vector3 centre = cream->GetPoints()[1].m_Position;
        // In the middle ring, vertices a to 2a - 1, these two are the last and the first, the pair
        // that closes the circle.
        const float sector =
            engine::Mathf::Angle(Mesh().GetVertices()[2 * a - 1] - centre, Mesh().GetVertices()[a] - centre);
        EXPECT_NEAR(sector, static_cast<float>(360 - (c.vertices - 1) * c.step), 1e-2f);
    }
}

TEST_F(CreamTest, RingsTurnTheSideAboutTheStrokeAndRoundNoiseAlternatesStartingOutward) {
    data->m_HasRoundNoise = true;
    data->m_RoundNoise = 0.02f;
    // Thirty degrees gives 12 vertices, an even count, so outward and inward still alternate where
    // the ring closes.
    data->m_MeshAnglePrecision = 30;
    Lay(5);
    RunFrames(40); // every point fully swollen
    // The y of the range is the radius after swelling, the x the one it starts from. Ring 2 is the
    // middle of five, away from the closing ring.
    const float r = cream->GetPoints()[2].m_RadiusRange.y;
    const Vector3 dir(0, 0, 1);
    const Vector3 side = glm::normalize(glm::cross(dir, engine::c_Up));
    for (int k = 0; k < 12; ++k) {
        SCOPED_TRACE(k);
        const float expected = (k % 2 == 0) ? r + 0.02f : r - 0.02f;
        EXPECT_NEAR(RingRadius(2, k), expected, 1e-5f);
        // Vertex k is the side vector turned k steps about the stroke, so vertex 3 is a quarter
        // turn from vertex 0.
        const Vector3 offset =
            engine::Rotation::AngleAxis(30.0f * static_cast<float>(k), dir) * side * expected;
        EXPECT_TRUE(engine::test::VectorsNear(Mesh().GetVertices()[static_cast<std::size_t>(2 * 12 + k)],
                                              cream->GetPoints()[2].m_Position + offset, 1e-5f));
    }
}

TEST_F(CreamTest, RadiusFollowsTheProfileAndTapersAtBothEnds) {
    struct Case {
        const char* name;
        // Path length given to Init. At 2.0 a taper of 0.2 covers a tenth of the path, so t = 0.05
        // is halfway into it and the factor is 0.01 + 0.99 * 0.5 = 0.505.
        float maxDistance;
        float t;
        // For the short path, t = 0.8 leaves 0.2 to the end, which is 0.3 of a taper: 0.01 + 0.99
        // * 0.3 = 0.307, the same as 1 - 0.99 * 0.7.
        float expected;
    };
    // Base 0.1 → 0.2 along the path; tapers of 0.2 units from 1 % (linear taper curve).
    const Case cases[] = {
        {"start: 1 % of the base", 2.0f, 0.0f, 0.1f * 0.01f},
        {"halfway into the start taper", 2.0f, 0.05f, 0.105f * 0.505f},
        {"middle: untapered", 2.0f, 0.5f, 0.15f},
        {"halfway into the end taper", 2.0f, 0.95f, 0.195f * 0.505f},
        {"end: 1 % of the base", 2.0f, 1.0f, 0.2f * 0.01f},
        // 0.3 units is shorter than two tapers (b = 2/3): the start taper holds up to t = 2/3, the end
        // taper from there.
        {"short path, start taper", 0.3f, 0.4f, 0.14f * (0.01f + 0.99f * 0.6f)},
        {"short path, end taper", 0.3f, 0.8f, 0.18f * (1.0f - 0.99f * 0.7f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting over with Init is enough, as GetRadius needs the settings and the path length
        // but no further points.
        cream->Init(data, {0, 0, 0}, c.maxDistance, false, engine::Color::White, engine::Color::Black);
        EXPECT_NEAR(cream->GetRadius(c.t), c.expected, 1e-5f);
    }

    data->m_HasRadiusNoise = true;
    data->m_NoiseRadiusOffset = 0.03f;
    cream->Init(data, {0, 0, 0}, 2.0f, false, engine::Color::White, engine::Color::Black);
    // The noise is sampled by distance, 2.0 * 0.37 along the path, and spread over -0.03 to 0.03.
    // At that t the base is 0.137 and no taper applies.
    const float noise = -0.03f + 0.06f * engine::Mathf::PerlinNoise(2.0f * 0.37f, 0.0f);
    EXPECT_NEAR(cream->GetRadius(0.37f), 0.137f + noise, 1e-5f);
    EXPECT_NEAR(cream->GetRadius(0.0f), (0.1f + 0.0f) * 0.01f, 1e-6f) << "noise is 0 at distance 0";
}

TEST_F(CreamTest, PointsSwellFromATenthAndTheTubeStopsRebuildingOnceSwollen) {
    data->m_BorderDistance = 0.0f; // no taper: every point's target is its base radius
    Lay(4);
    const float r = cream->GetPoints()[1].m_RadiusRange.y;
    // The swell starts from a tenth of the target radius.
    EXPECT_NEAR(cream->GetPoints()[1].m_RadiusRange.x, 0.1f * r, 1e-7f);

    RunFrames(15); // a quarter second of the half-second swell
    EXPECT_NEAR(RingRadius(1, 0), engine::Mathf::Lerp(0.1f * r, r, 0.5f), 1e-4f);
    EXPECT_TRUE(cream->IsDirty());

    // This makes 31 frames, one more than the 30 the swell takes, so rounding cannot leave the
    // last step undone.
    RunFrames(16);
    EXPECT_NEAR(RingRadius(1, 0), r, 1e-6f);
    EXPECT_FALSE(cream->IsDirty()) << "no point is younger than the spread time";
    // The version stands in for the rebuilding: it stays the same as long as the mesh is not
    // written again.
    const std::uint64_t version = Mesh().GetVersion();
    RunFrames(5);
    EXPECT_EQ(Mesh().GetVersion(), version) << "a swollen tube is left alone";

    cream->AddPosition({0, 0, 0.4f}, 1.0f);
    RunFrames(1);
    EXPECT_NE(Mesh().GetVersion(), version) << "a new point starts the rebuilding again";
}

TEST_F(CreamTest, TubeEndsInTheClosingRingAndNeedsTwoPoints) {
    // With a single point Init does all the laying, and the mesh must stay empty even after frames
    // have run.
    Lay(1);
    RunFrames(2);
    EXPECT_EQ(Mesh().GetVertexCount(), 0u) << "one point shows nothing";

    cream->AddPosition({0, 0, 0.5f}, 1.0f);
    RunFrames(40);
    const int a = cream->GetRingVertexCount();
    for (int k = 0; k < a; ++k) {
        // The last ring closes the tube at this fixed radius, whatever radius the profile gives
        // its point and however long it has swollen.
        EXPECT_NEAR(RingRadius(1, k), Cream::c_MinDistanceRadius, 1e-6f);
    }
    // The closing ring makes very thin triangles, and normalising a zero length normal would give
    // values that are not finite.
    for (const Vector3& normal : Mesh().GetNormals()) {
        ASSERT_TRUE(std::isfinite(normal.x) && std::isfinite(normal.y) && std::isfinite(normal.z));
    }
}

TEST_F(CreamTest, CreamTakesItsMaterialOrAColouredCopyOfIt) {
    cream->Init(data, {0, 0, 0}, 1.0f, false, engine::Color::Red, engine::Color::Blue);
    auto* renderer = cream->GetComponent<engine::MeshRenderer>();
    // With the flag false the shared material itself is drawn, compared here by pointer, and the
    // two colours passed are not used.
    EXPECT_EQ(renderer->GetDrawnMaterial(), material);

    // The same cream is started again with the flag true, so the renderer must swap the shared
    // material for a copy.
    cream->Init(data, {0, 0, 0}, 1.0f, true, engine::Color::Red, engine::Color::Blue);
    EXPECT_NE(renderer->GetDrawnMaterial(), material);
    EXPECT_EQ(renderer->GetDrawnMaterial()->GetColor(), engine::Color::Red);
    EXPECT_EQ(renderer->GetDrawnMaterial()->GetColor("_EmissionColor"), engine::Color::Blue);
    EXPECT_EQ(material->GetColor(), engine::Color::White) << "the shared cream material is left alone";
}

} // namespace
} // namespace crepe::test
