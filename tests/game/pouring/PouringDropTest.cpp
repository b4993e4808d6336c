// The jug's batter: the stream's callback and draining, the tube mesh and the batter colour.
#include "game/pouring/PouringDrop.h"

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempAssets.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace crepe::test {
namespace {

constexpr float c_Thin = 0.02f;
constexpr float c_Full = 0.1f;
constexpr float c_Height = 2.0f;

class PouringDropTest : public engine::test::EngineFixture {
protected:
    engine::test::TempAssets assets;
    PouringDrop* drop = nullptr;
    int calls = 0;

    // _Extra adds authored fields to the drop (a leading comma each).
    void Load(const std::string& _Extra = "") {
        assets.Write("Scenes/DropTest.json", R"({"objects": [
            {"name": "Drop", "transform": {"position": [0, )" +
                                                 std::to_string(c_Height) + R"(, 0]},
             "components": [
                {"type": "MeshFilter"},
                {"type": "MeshRenderer"},
                {"type": "PouringDrop", "m_RecipientTr": {"ref": "Drop/Recipient"},
                 "m_RecipientMr": {"ref": "Drop/Recipient"}, "m_Duration": 1,
                 "m_RadiusRange": [0.02, 0.1], "m_AnglePrecision": 30, "m_VertexPrecision": 0.25,
                 "m_IdleScaleXRange": [1, 1.2], "m_IdleScaleYRange": [1, 0.8], "m_IdleDuration": 0.5)" +
                                                 _Extra + R"(}],
             "children": [{"name": "Recipient", "transform": {"scale": [1, 1, 3]},
                           "components": [{"type": "MeshFilter"},
                                          {"type": "MeshRenderer"}]}]}]})");
        engine::SceneManager::SetBuildList({"DropTest"});
        engine::SceneLoader::Install();
        const engine::LoadResult<> loaded = engine::SceneManager::LoadSceneNow("DropTest");
        ASSERT_TRUE(loaded) << loaded.GetMessage();
        const std::vector<PouringDrop*> drops = engine::FindObjectsOfType<PouringDrop>();
        ASSERT_EQ(drops.size(), 1u);
        drop = drops[0];
        for (engine::MeshRenderer* renderer : engine::FindObjectsOfType<engine::MeshRenderer>()) {
            renderer->SetSharedMaterial(std::make_shared<engine::Material>("Unlit"));
        }
    }

    [[nodiscard]] const engine::Mesh& Mesh() const { return *drop->GetMesh(); }

    // Distance of a vertex from the stream's axis.
    static float Radius(const engine::Vector3& _V) { return std::hypot(_V.x, _V.z); }
};

struct StreamCase {
    const char* name;
    std::vector<double> frames; // frame times after Play
    int callsAfterLastButOne;   // the callback comes on the frame after t passes 0.9
};
void PrintTo(const StreamCase& _Case, std::ostream* _Out) {
    *_Out << _Case.name;
}

class StreamTable : public PouringDropTest, public ::testing::WithParamInterface<StreamCase> {};

TEST_P(StreamTable, StreamCallsBackOnceWhenTheGrowthPassesNinetyPercent) {
    const StreamCase& c = GetParam();
    Load();
    drop->Play([this] { ++calls; });
    for (std::size_t i = 0; i + 1 < c.frames.size(); ++i) {
        RunFrames(1, c.frames[i]);
    }
    EXPECT_EQ(calls, c.callsAfterLastButOne);
    RunFrames(1, c.frames.back());
    EXPECT_EQ(calls, 1);
    RunFrames(30);
    EXPECT_EQ(calls, 1) << "the stream calls back exactly once";
    // The full stream reaches the pan (height 0) from the drop, at the full radius.
    EXPECT_NEAR(Mesh().GetVertices().back().y, -c_Height, 1e-4f);
    EXPECT_NEAR(Radius(Mesh().GetVertices().back()), c_Full, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    FrameSteps, StreamTable,
    ::testing::Values(StreamCase{"SmallSteps", std::vector<double>(70, 1.0 / 60.0), 1},
                      StreamCase{"OneFrameJumpsPastNinetyPercentAndTheEnd", {0.85, 0.35, 0.02}, 0},
                      StreamCase{"AFrameFarLongerThanTheStream", {5.0, 0.02}, 0}),
    [](const ::testing::TestParamInfo<StreamCase>& _Info) { return std::string(_Info.param.name); });

TEST_F(PouringDropTest, StreamDoesNotCallBackBeforeNinetyPercent) {
    Load();
    drop->Play([this] { ++calls; });
    RunFrames(1, 0.9); // t reaches exactly 0.9, which is not past it
    RunFrames(1, 0.0);
    EXPECT_EQ(calls, 0);
    RunFrames(1, 0.05);
    RunFrames(1, 0.0);
    EXPECT_EQ(calls, 1);
}

TEST_F(PouringDropTest, ZeroDurationPoursAtOnceInsteadOfDividingByZero) {
    Load(R"(, "m_Duration": 0)");
    drop->Play([this] { ++calls; });
    RunFrames(3, 0.0); // zero frames too: 0 / 0 must not stall the stream on NaN
    EXPECT_EQ(calls, 1);
    for (const engine::Vector3& v : Mesh().GetVertices()) {
        ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
    }
}

TEST_F(PouringDropTest, DrainingDropsTheTopToThePanAndCallsBackAtTheEnd) {
    Load();
    drop->Play({});
    RunFrames(80);
    drop->Stop([this] { ++calls; });
    RunFrames(30);
    EXPECT_EQ(calls, 0);
    RunFrames(40);
    EXPECT_EQ(calls, 1);
    // The last mesh is of zero length at the pan: only its end ring is left, and nothing is drawn.
    EXPECT_EQ(Mesh().GetVertexCount(), 12u);
    EXPECT_EQ(Mesh().GetTriangleCount(), 0u);
    drop->Clear();
    EXPECT_EQ(drop->GetComponent<engine::MeshFilter>()->GetMesh(), nullptr);
}

TEST_F(PouringDropTest, RingsHaveOneVertexPerAngleStepAroundTheDownAxis) {
    Load();
    drop->RefreshLink(0.0f, 1.0f, 1.0f);
    ASSERT_EQ(drop->GetRingVertexCount(), 12);
    // Body rings at 0, 0.25, 0.5, 0.75 and the end ring at 1.
    ASSERT_EQ(Mesh().GetVertexCount(), 5u * 12u);
    EXPECT_EQ(Mesh().GetTriangleCount(), 4u * 12u * 2u);
    const std::vector<engine::Vector3>& v = Mesh().GetVertices();
    for (int ring = 0; ring < 5; ++ring) {
        for (int k = 0; k < 12; ++k) {
            const engine::Vector3& p = v[static_cast<std::size_t>(ring * 12 + k)];
            EXPECT_NEAR(p.y, -0.25f * static_cast<float>(ring), 1e-5f);
            const float angle = std::atan2(p.z, p.x) * 180.0f / static_cast<float>(M_PI);
            const float expected = static_cast<float>(k) * 30.0f;
            EXPECT_NEAR(std::remainder(angle - expected, 360.0f), 0.0f, 1e-3f)
                << "ring " << ring << " k " << k;
        }
    }
    // Texture coordinates are the vertices' (x, z).
    EXPECT_NEAR(Mesh().GetUVs()[3].x, v[3].x, 1e-6f);
    EXPECT_NEAR(Mesh().GetUVs()[3].y, v[3].z, 1e-6f);
    for (std::uint32_t index : Mesh().GetTriangles()) {
        ASSERT_LT(index, Mesh().GetVertexCount());
    }
}

TEST_F(PouringDropTest, RefreshLinkEndsAndRadius) {
    Load(R"(, "m_RadiusCurve": {"keys": [[0, 1, 0, 0], [1, 0.5, 0, 0]]})");
    struct Case {
        const char* name;
        float from, to, modifier;
        std::size_t vertices;
        std::size_t triangles;
    };
    const Case cases[] = {
        {"equal ends draw nothing", 0.7f, 0.7f, 1.0f, 12, 0},
        {"reversed ends make the same tube length", 1.0f, 0.5f, 0.0f, 3 * 12, 2 * 12 * 2},
        {"modifier 0 is a thin tube", 0.0f, 1.0f, 0.0f, 5 * 12, 4 * 12 * 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        drop->RefreshLink(c.from, c.to, c.modifier);
        EXPECT_EQ(Mesh().GetVertexCount(), c.vertices);
        EXPECT_EQ(Mesh().GetTriangleCount(), c.triangles);
        if (c.modifier == 0.0f) {
            for (const engine::Vector3& v : Mesh().GetVertices()) {
                EXPECT_NEAR(Radius(v), c_Thin, 1e-5f);
            }
        }
    }
    // Full modifier: body rings follow the radius curve, the end ring ignores it.
    drop->RefreshLink(0.0f, 1.0f, 1.0f);
    const std::vector<engine::Vector3>& v = Mesh().GetVertices();
    EXPECT_NEAR(Radius(v[0]), c_Full, 1e-5f);                                  // curve 1 at the top
    EXPECT_NEAR(Radius(v[2 * 12]), c_Thin + (c_Full - c_Thin) * 0.75f, 1e-3f); // curve 0.75 halfway
    EXPECT_NEAR(Radius(v.back()), c_Full, 1e-5f);
}

TEST_F(PouringDropTest, DegenerateAuthoredStepsStillBuildAFiniteTube) {
    // A zero angle step would divide by zero, a zero ring spacing would never reach the end.
    Load(R"(, "m_AnglePrecision": 0, "m_VertexPrecision": 0)");
    drop->RefreshLink(0.0f, 1.0f, 1.0f);
    const std::size_t n = static_cast<std::size_t>(drop->GetRingVertexCount());
    EXPECT_EQ(n, 360u);                        // the step is held at one degree
    EXPECT_EQ(Mesh().GetVertexCount(), 2 * n); // one body ring and the end ring
    EXPECT_EQ(Mesh().GetTriangleCount(), 2 * n);
}

TEST_F(PouringDropTest, ColourGoesToTheRecipientAndTheStreamWithAGlow) {
    Load();
    const engine::Color colour(0.5f, 0.25f, 1.0f, 1.0f);
    drop->SetColor(colour);
    engine::MeshRenderer* recipient = engine::FindObjectsOfType<engine::MeshRenderer>()[1];
    ASSERT_EQ(recipient->GetGameObject()->GetName(), "Recipient");
    EXPECT_EQ(recipient->GetMaterial()->GetColor(), colour);
    EXPECT_EQ(recipient->GetMaterial()->GetColor("_EmissionColor"), colour * 0.4f);
    drop->Play({});
    engine::MeshRenderer* stream = drop->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(stream->GetMaterial()->GetColor("_EmissionColor"), colour * 0.4f);
}

TEST_F(PouringDropTest, RecipientBreathesOnXAndYAndKeepsItsZ) {
    Load();
    engine::Transform* recipient = drop->GetTransform()->Find("Recipient");
    ASSERT_NE(recipient, nullptr);
    RunFrames(1, 0.5); // end of the first half-cycle
    EXPECT_NEAR(recipient->GetLocalScale().x, 1.2f, 1e-4f);
    EXPECT_NEAR(recipient->GetLocalScale().y, 0.8f, 1e-4f);
    RunFrames(1, 0.5); // the half ends and the way back runs in one long frame
    EXPECT_NEAR(recipient->GetLocalScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(recipient->GetLocalScale().y, 1.0f, 1e-4f);
    RunFrames(1, 0.25); // forward again
    EXPECT_NEAR(recipient->GetLocalScale().x, 1.1f, 1e-4f);
    EXPECT_FLOAT_EQ(recipient->GetLocalScale().z, 3.0f);
}

} // namespace
} // namespace crepe::test
