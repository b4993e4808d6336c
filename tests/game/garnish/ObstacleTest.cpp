// Obstacles and the piping bag's probe: the red tint, the eased back-and-forth sweep, an obstacle that
// does not move is still touched, a retired one is not and goes after its quarter-second shrink.
#include "game/garnish/Obstacle.h"

#include "engine/assets/Blueprint.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/flow/ObstacleData.h"
#include "game/garnish/CreamEmitter.h"
#include "tests/engine/math/MathTestHelpers.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempAssets.h"

#include <gtest/gtest.h>

namespace crepe::test {
namespace {

using engine::Vector3;

// Tests an obstacle and a bag without the creams manager. Place puts an obstacle in the scene, and
// the bag's touch event adds to touches, so a test can compare the count with the frames it has
// run.
class ObstacleTest : public engine::test::EngineFixture {
protected:
    engine::test::TempAssets assets;
    ObstacleData data;
    CreamEmitter* bag = nullptr;
    int touches = 0;
    engine::Subscription subscription;

    void SetUp() override {
        EngineFixture::SetUp();
        // The layer has to be defined before the Bee template, which names it, is loaded below.
        engine::Layers::Define(11, "PathObstacle");
        assets.Write("Templates/Bee.json", R"({"name": "Bee", "layer": "PathObstacle", "components": [
            {"type": "SphereCollider", "m_Radius": 0.1}, {"type": "MeshFilter"}, {"type": "MeshRenderer"},
            {"type": "Obstacle", "m_Collider": {"ref": "."}, "m_Renderer": {"ref": "."}}]})");
        data.m_ObstaclePrefab = engine::TemplateRef<Obstacle>::Load("Templates/Bee");
        data.m_MoveDuration = 1.0f;
        data.m_MoveCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        bag = engine::GameObject::Create("Bag")->AddComponent<CreamEmitter>();
        subscription = bag->onObstacleTouched.Subscribe([this] { ++touches; });
    }

    // The position is set before Init because Init takes it as the middle of the sweep. Along +z,
    // an anchor at z = 0 with an offset of 0.5 gives a sweep from -0.5 to 0.5.
    Obstacle* Place(const Vector3& _Anchor, float _MoveOffset) {
        data.m_MoveOffset = _MoveOffset;
        Obstacle* obstacle = engine::Instantiate(data.m_ObstaclePrefab);
        obstacle->GetTransform()->SetPosition(_Anchor);
        obstacle->Init(data, {0, 0, 1});
        return obstacle;
    }
};

TEST_F(ObstacleTest, InitTintsRedAndSweepsBackAndForthAcrossTheAnchor) {
    Obstacle* obstacle = Place({1, 0, 0}, 0.5f);
    const auto& material = obstacle->GetComponent<engine::MeshRenderer>()->GetDrawnMaterial();
    EXPECT_EQ(material->GetColor(), engine::Color(1, 0, 0, 1));
    // The emission is half the tint in all four channels, alpha included.
    EXPECT_EQ(material->GetColor("_EmissionColor"), engine::Color(0.5f, 0, 0, 0.5f));
    EXPECT_TRUE(engine::test::VectorsNear(obstacle->GetFrom(), Vector3(1, 0, -0.5f), 1e-6f));
    EXPECT_TRUE(engine::test::VectorsNear(obstacle->GetTo(), Vector3(1, 0, 0.5f), 1e-6f));

    struct Check {
        int frames;
        float z;
    };
    // One second per sweep at 60 frames a second; the frame that finds a sweep over turns it round.
    const Check checks[] = {
        {1, -0.5f + 1.0f / 60.0f}, {29, 0.0f}, {30, 0.5f}, {1, 0.5f}, {30, 0.0f}, {30, -0.5f}};
    // The frame counts add up: the checks fall on frames 1, 30, 60, 61, 91 and 121. Frame 61 only
    // turns the sweep round, so z stays at 0.5 and the way back ends one frame later than two
    // plain seconds would.
    for (const Check& check : checks) {
        RunFrames(check.frames);
        EXPECT_NEAR(obstacle->GetTransform()->GetPosition().z, check.z, 1e-4f);
    }
}

TEST_F(ObstacleTest, AnObstacleThatDoesNotMoveIsStillTouched) {
    // With an offset of 0 both ends of the sweep are the anchor, so the obstacle stays put. The
    // bag is placed 0.05 away, inside the collider's radius of 0.1.
    Obstacle* obstacle = Place({2, 0, 0}, 0.0f);
    bag->GetTransform()->SetPosition({2.05f, 0, 0});
    RunFrames(30);
    EXPECT_TRUE(engine::test::VectorsNear(obstacle->GetTransform()->GetPosition(), Vector3(2, 0, 0), 1e-6f));
    EXPECT_EQ(touches, 0) << "the bag probes only while playing";
    bag->Play();
    RunFrames(2);
    // The bag reports a touch on each frame it overlaps, not once per contact, so two frames give
    // two.
    EXPECT_EQ(touches, 2);
    bag->Stop();
    RunFrames(2);
    EXPECT_EQ(touches, 2);
}

TEST_F(ObstacleTest, ARetiredObstacleCannotBeTouchedAndGoesAfterItsShrink) {
    Obstacle* obstacle = Place({0, 0, 0}, 0.0f);
    engine::Ref<Obstacle> alive(obstacle);
    // The bag was never moved, so it stands at the origin, right on the obstacle.
    bag->Play();
    RunFrames(1);
    EXPECT_EQ(touches, 1);

    obstacle->Stop();
    obstacle->Stop(); // retiring twice changes nothing
    RunFrames(1);
    EXPECT_EQ(touches, 1) << "untouchable from the moment it is retired";
    // With the frame above this makes 14 of the 15 frames in a quarter second: nearly shrunk away,
    // but still there.
    RunFrames(13);
    ASSERT_TRUE(alive);
    EXPECT_LT(obstacle->GetTransform()->GetLocalScale().x, 0.1f);
    EXPECT_EQ(touches, 1);
    // 18 frames in all, past the end of the shrink.
    RunFrames(4);
    EXPECT_FALSE(alive) << "destroyed once the quarter-second shrink is over";
}

} // namespace
} // namespace crepe::test
