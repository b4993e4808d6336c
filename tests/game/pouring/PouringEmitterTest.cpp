// The jug: its drop and rise, the drag mode's clamp and the probe of the surface below it.
#include "game/pouring/PouringEmitter.h"

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempAssets.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace crepe::test {
namespace {

// Both constants repeat m_Height and m_MoveRadius from the scene JSON and have to change together
// with them.
constexpr float c_Height = 1.5f;
constexpr float c_MoveRadius = 2.0f;

// Loads a jug above a pan whose surface lies at y = 0, with a blocked strip covering x from 1 to
// 2. The calls counter is shared by the callbacks of a test.
class PouringEmitterTest : public engine::test::EngineFixture {
protected:
    engine::test::TempAssets assets;
    PouringEmitter* jug = nullptr;
    int calls = 0;

    void SetUp() override {
        EngineFixture::SetUp();
        // The scene refers to its layers by name, so the names are defined before it is loaded.
        engine::Layers::Define(8, "Ground");
        engine::Layers::Define(9, "PouringLock");
        // A pan of "Ground" with a blocked strip of "PouringLock" lying on it at x > 1.
        assets.Write("Scenes/JugTest.json", R"({"objects": [
            {"name": "Pan", "layer": "Ground", "transform": {"position": [0, -0.05, 0]},
             "components": [{"type": "BoxCollider", "m_Size": [10, 0.1, 10]}]},
            {"name": "Lock", "layer": "PouringLock", "transform": {"position": [1.5, 0.05, 0]},
             "components": [{"type": "BoxCollider", "m_Size": [1, 0.1, 10]}]},
            {"name": "Jug", "transform": {"position": [0.5, 0, -0.5]},
             "components": [{"type": "PouringEmitter", "m_Model": {"ref": "Jug/Model"},
                             "m_PouringDrop": {"ref": "Jug/Model/Drop"}, "m_Proj": {"ref": "Jug/Marker"},
                             "m_Height": 1.5, "m_MoveRadius": 2, "m_CastRadius": 0.05,
                             "m_AppearDuration": 0.5, "m_DisappearDuration": 0.25,
                             "m_AppearCurve": {"keys": [[0, 0, 0, 0], [1, 1, 0, 0]]},
                             "m_IdleScaleRange": [0.8, 1.2], "m_IdleDuration": 0.5}],
             "children": [
                {"name": "Model", "children": [
                    {"name": "Drop", "components": [{"type": "MeshFilter"}, {"type": "MeshRenderer"},
                                                    {"type": "PouringDrop"}]}]},
                {"name": "Marker", "components": [{"type": "MeshFilter"}, {"type": "MeshRenderer"}]}]}]})");
        engine::SceneManager::SetBuildList({"JugTest"});
        engine::SceneLoader::Install();
        const engine::LoadResult<> loaded = engine::SceneManager::LoadSceneNow("JugTest");
        ASSERT_TRUE(loaded) << loaded.GetMessage();
        jug = PouringEmitter::Instance();
        ASSERT_NE(jug, nullptr);
    }

    [[nodiscard]] engine::Vector3 Position() const { return jug->GetTransform()->GetPosition(); }
    [[nodiscard]] engine::MeshRenderer* Marker() const {
        return jug->GetTransform()->Find("Marker")->GetGameObject()->GetComponent<engine::MeshRenderer>();
    }
};

// Follows one whole visit of the jug: hidden, dropping in, ready, rising away and hidden again.
TEST_F(PouringEmitterTest, JugDropsIntoPlaceAndRisesAway) {
    EXPECT_FALSE(jug->GetModel()->IsActiveSelf()) << "hidden until a pour";
    EXPECT_FALSE(Marker()->IsEnabled());
    jug->Appear([this] { ++calls; });
    EXPECT_TRUE(jug->GetModel()->IsActiveSelf());
    // A frame of zero length lets the drop set its starting height without moving on from it.
    RunFrames(1, 0.0);
    EXPECT_NEAR(Position().y, 2.0f * c_Height, 1e-5f); // starts at twice the working height
    RunFrames(1, 0.25);
    // Halfway through the 0.5 s drop only the bounds are checked, so the test does not depend on
    // the exact shape of the curve.
    EXPECT_GT(Position().y, c_Height);
    EXPECT_LT(Position().y, 2.0f * c_Height);
    RunFrames(1, 0.25);
    // The drop's time is used up by now, but the callback comes one frame later.
    EXPECT_EQ(calls, 0);
    RunFrames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(Position().y, c_Height, 1e-5f);
    EXPECT_NEAR(Position().x, 0.5f, 1e-5f);
    // The spread position lies on the pan, although the jug itself hangs at the working height.
    EXPECT_NEAR(jug->GetSpreadPosition().y, 0.0f, 1e-6f);

    // Enters drag mode first, so that Disappear has something to leave.
    jug->Play();
    jug->Disappear([this] { ++calls; });
    EXPECT_FALSE(jug->IsPlaying()) << "the rise leaves drag mode";
    EXPECT_FALSE(Marker()->IsEnabled());
    // 20 frames are a third of a second, enough for the 0.25 s rise and its callback.
    RunFrames(20);
    EXPECT_EQ(calls, 2);
    EXPECT_NEAR(Position().y, 2.0f * c_Height, 1e-4f);
    EXPECT_FALSE(jug->GetModel()->IsActiveSelf());
}

// Three frames are a tenth of the 0.5 s drop, and the 60 after Clear would be ample to finish it.
// A count of zero therefore shows that the callback was dropped along with the movement.
TEST_F(PouringEmitterTest, ClearStopsTheDropMidwayAndHidesTheJug) {
    jug->Appear([this] { ++calls; });
    RunFrames(3);
    jug->Clear();
    RunFrames(60);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(jug->GetModel()->IsActiveSelf());
}

TEST_F(PouringEmitterTest, DragStaysWithinTheMoveRadiusAtWorkingHeight) {
    struct Case {
        const char* name;
        engine::Vector3 offset; // a screen-plane drag: its y runs along the pan's z
        // A drag inside the circle keeps the height it had, here 0. One beyond it is pulled back
        // to the rim at working height: (0.5 - 3.5, -0.5 - 2.5) gives (-3, -3), which is scaled to
        // length 2 as (-1.41, -1.41).
        engine::Vector3 expected;
    };
    // The jug starts at (0.5, 0, -0.5).
    const Case cases[] = {
        {"inside the circle", {0.5f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.5f}},
        {"beyond it on x", {5.5f, 0.5f, 0.0f}, {c_MoveRadius, c_Height, 0.0f}},
        {"beyond it diagonally",
         {-3.5f, -2.5f, 0.0f},
         {-c_MoveRadius * 0.70710678f, c_Height, -c_MoveRadius * 0.70710678f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A drag adds to the current position, so each case needs the same start.
        jug->GetTransform()->SetPosition({0.5f, 0.0f, -0.5f});
        jug->Play();
        jug->OnMove(c.offset);
        EXPECT_NEAR(glm::distance(Position(), c.expected), 0.0f, 1e-4f)
            << Position().x << ", " << Position().y << ", " << Position().z;
    }
    // Not playing, or locked: the drag does nothing.
    jug->GetTransform()->SetPosition({0.5f, 0.0f, -0.5f});
    // The jug is still in drag mode from the last case, so only the lock can refuse this move. It
    // is unlocked again before Stop, so that the second refusal is due to not playing alone.
    jug->SetLocked(true);
    jug->OnMove({1.0f, 1.0f, 0.0f});
    jug->SetLocked(false);
    jug->Stop();
    jug->OnMove({1.0f, 1.0f, 0.0f});
    EXPECT_NEAR(glm::distance(Position(), engine::Vector3(0.5f, 0.0f, -0.5f)), 0.0f, 1e-6f);
}

TEST_F(PouringEmitterTest, ProbeTellsWhenTheJugMovesBetweenThePanAndABlockedArea) {
    std::vector<bool> changes;
    // Subscribed before Play, so that the first report is recorded too.
    const engine::Subscription subscription =
        jug->onSpreadableChanged.Subscribe([&changes](bool _Spreadable) { changes.push_back(_Spreadable); });
    jug->GetTransform()->SetPosition({0.0f, c_Height, 0.0f});
    jug->Play();
    EXPECT_TRUE(Marker()->IsEnabled());
    RunFrames(2);
    EXPECT_TRUE(jug->IsSpreadable());
    EXPECT_NEAR(Marker()->GetTransform()->GetPosition().y, 0.1f, 1e-3f) << "marker just above the pan";
    // Moves from x = 0 to 1.5, the middle of the strip.
    jug->OnMove({1.5f, 0.0f, 0.0f}); // over the blocked strip
    RunFrames(2);
    EXPECT_FALSE(jug->IsSpreadable());
    // The refused move leaves the jug over the strip, so the probe must keep its answer and report
    // nothing.
    jug->SetLocked(true);
    jug->OnMove({-1.5f, 0.0f, 0.0f}); // refused while locked
    RunFrames(2);
    EXPECT_FALSE(jug->IsSpreadable());
    jug->SetLocked(false);
    jug->OnMove({-1.5f, 0.0f, 0.0f});
    RunFrames(2);
    // The three entries are the first contact with the pan, the strip, and the return to the pan.
    // The locked attempt adds none.
    EXPECT_EQ(changes, (std::vector<bool>{true, false, true})) << "one call per change, none per frame";
}

} // namespace
} // namespace crepe::test
