// Collider lifecycle: enabled flag and active state, shape changes, and no bodies left behind by
// destroyed objects or scene loads.
#include "engine/assets/Blueprint.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/support/TempAssets.h"

namespace engine::test {
namespace {

// Follows colliders through enabling, reshaping, destruction and scene loads, and checks that the
// physics world keeps step. Objects are placed through the helpers of PhysicsFixture, changed
// through the public component calls, and then observed from outside by ray casts and body counts.
// Changes to a flag or shape must show in the very next query without a frame in between, while
// destruction and queued scene loads take effect only once frames have run. Where both
// GetBodyCount and EngineBodies are read, they have to agree, so a body dropped from one count but
// not the other is noticed.
class ColliderTest : public PhysicsFixture {
protected:
    static bool RayHits(const Collider* _Collider) {
        // The ray runs from the origin along +x for 10 units, so a collider under test has to lie
        // across that stretch with nothing in front of it. Hitting something else counts as not
        // seen.
        const auto hit = Physics::Raycast({0, 0, 0}, {1, 0, 0}, 10.0f);
        return hit && hit->collider == _Collider;
    }
};

TEST_F(ColliderTest, OnlyEnabledCollidersOfActiveObjectsAreSeen) {
    GameObject* parent = GameObject::Create("Stencil");
    // The wall hangs under a parent so that its active state can be changed from above as well as
    // on the object itself.
    BoxCollider* wall = PlaceBox("Wall", {3, 0, 0}, {1, 1, 1}, Layers::c_Default, parent->GetTransform());
    ASSERT_TRUE(RayHits(wall));
    EXPECT_TRUE(wall->IsInWorld());

    struct Step {
        const char* label;
        std::function<void()> change;
        bool seen;
    };
    // The steps build on one another and must stay in this order. The collider is disabled while
    // its parent is inactive, so reactivating the parent must not bring it back; only the last
    // step does.
    const Step steps[] = {
        {"collider disabled", [&] { wall->SetEnabled(false); }, false},
        {"collider enabled again", [&] { wall->SetEnabled(true); }, true},
        {"object inactive", [&] { wall->GetGameObject()->SetActive(false); }, false},
        {"object active again", [&] { wall->GetGameObject()->SetActive(true); }, true},
        {"parent inactive", [&] { parent->SetActive(false); }, false},
        {"collider disabled under the inactive parent", [&] { wall->SetEnabled(false); }, false},
        {"parent active, collider still disabled", [&] { parent->SetActive(true); }, false},
        {"collider enabled", [&] { wall->SetEnabled(true); }, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.label);
        step.change();
        EXPECT_EQ(RayHits(wall), step.seen);
        EXPECT_EQ(wall->IsInWorld(), step.seen);
        // The wall is the only collider, so the count is 1 or 0: a hidden collider must give up
        // its body and not merely be skipped by queries.
        EXPECT_EQ(Physics::GetBodyCount(), step.seen ? 1 : 0);
    }
}

TEST_F(ColliderTest, ShapeChangesAreSeenByTheNextQuery) {
    BoxCollider* box = PlaceBox("Box", {3, 0, 0}, {1, 1, 1});
    // The near face is at 3 - 0.5 = 2.5. Size 3 moves it to 3 - 1.5 = 1.5, and shifting the centre
    // by 1 brings it back to 4 - 1.5 = 2.5.
    EXPECT_NEAR(Physics::Raycast({0, 0, 0}, {1, 0, 0})->distance, 2.5f, 1e-4f);
    box->SetSize({3, 1, 1});
    EXPECT_NEAR(Physics::Raycast({0, 0, 0}, {1, 0, 0})->distance, 1.5f, 1e-4f);
    box->SetCenter({1, 0, 0});
    EXPECT_NEAR(Physics::Raycast({0, 0, 0}, {1, 0, 0})->distance, 2.5f, 1e-4f);

    auto* ball = Place<SphereCollider>("Ball", {0, 0, 3});
    ball->SetRadius(2.0f);
    // The ball's centre is at z = 3, so radius 2 puts its surface at 1. After the change to radius
    // 1 it must be at 2; a shape kept from before the disabling would still give 1.
    EXPECT_NEAR(Physics::Raycast({0, 0, 0}, {0, 0, 1})->distance, 1.0f, 1e-4f);
    ball->SetEnabled(false);
    ball->SetRadius(1.0f); // changed while out of the world
    ball->SetEnabled(true);
    EXPECT_NEAR(Physics::Raycast({0, 0, 0}, {0, 0, 1})->distance, 2.0f, 1e-4f);
}

TEST_F(ColliderTest, DestroyedObjectsAndComponentsLeaveNoBodies) {
    GameObject* root = GameObject::Create("Root");
    for (int i = 0; i < 5; ++i) {
        PlaceBox("Child", {static_cast<float>(i) * 2.0f, 0, 0}, {1, 1, 1}, Layers::c_Default,
                 root->GetTransform());
    }
    auto* falling = Place<SphereCollider>("Falling", {0, 5, 0});
    // The Rigidbody joins an object that already has a collider. The pair still counts as one
    // body.
    falling->GetGameObject()->AddComponent<Rigidbody>();
    BoxCollider* lone = PlaceBox("Lone", {0, 0, 9}, {1, 1, 1});
    RunFrames(2);
    // Five children, the falling ball and the lone box make 7.
    EXPECT_EQ(Physics::GetBodyCount(), 7);
    EXPECT_EQ(EngineBodies(), 7u);

    // Only the root is named here; its five children have to go with it.
    Object::Destroy(root);
    Object::Destroy(falling->GetGameObject());
    Object::Destroy(lone); // the component only; its object stays
    EXPECT_EQ(Physics::GetBodyCount(), 7) << "destruction waits for the end of the frame";
    RunFrames(1);
    EXPECT_EQ(Physics::GetBodyCount(), 0);
    EXPECT_EQ(EngineBodies(), 0u);
    // This ray would cross the places of all five children, at x = 0, 2, 4, 6 and 8.
    EXPECT_FALSE(Physics::Raycast({-1, 0, 0}, {1, 0, 0}, 20.0f));
    RunFrames(3); // and the step runs fine without them
}

TEST_F(ColliderTest, SceneLoadsLeaveOnlyTheNewSceneAndTheSurvivorsInTheWorld) {
    TempAssets assets;
    // Each object covers one case: a box on a named layer, a kinematic body that stays put while
    // frames run, a trigger capsule with every shape value authored, and a disabled box that must
    // not get a body.
    assets.Write("Scenes/Kitchen.json", R"({"objects": [
        {"name": "Pan", "layer": "Ground", "components": [{"type": "BoxCollider", "m_Size": [4, 0.2, 4]}]},
        {"name": "Jug", "transform": {"position": [0, 2, 0]},
         "components": [{"type": "SphereCollider"}, {"type": "Rigidbody", "m_IsKinematic": true}]},
        {"name": "RollingPin", "transform": {"position": [0, 0, -6]}, "components": [{"type": "CapsuleCollider",
         "m_Center": [0, 1, 0], "m_Radius": 0.25, "m_Height": 3, "m_Direction": "Z", "m_IsTrigger": true}]},
        {"name": "Off", "components": [{"type": "BoxCollider", "enabled": false}]}]})");
    assets.Write("Scenes/Survivor.json", R"({"objects": [
        {"name": "Keeper", "transform": {"position": [0, 0, 9]},
         "components": [{"type": "BoxCollider"}]}]})");
    SceneManager::SetBuildList({"Kitchen", "Survivor"});
    SceneLoader::Install();

    ASSERT_TRUE(SceneManager::LoadSceneNow("Survivor"));
    // Marked before the next load, since that load removes whatever is not marked. It relies on
    // Keeper being the first object in the world.
    World::Get().Objects().front()->SetDontDestroyOnLoad();
    ASSERT_TRUE(SceneManager::LoadSceneNow("Kitchen"));
    RunFrames(1);
    EXPECT_EQ(Physics::GetBodyCount(), 4) << "survivor, pan, jug and pin; the disabled box has none";
    // Loading the same scene again must replace its three bodies, not add to them: 1 + 3 stays 4,
    // where leftovers would give 7. LoadScene only queues the load, so frames have to run before
    // the count.
    for (int i = 0; i < 3; ++i) {
        SceneManager::LoadScene("Kitchen");
        RunFrames(2);
        EXPECT_EQ(Physics::GetBodyCount(), 4);
        EXPECT_EQ(EngineBodies(), 4u);
    }
    const auto pin = Physics::Raycast({0, 1, 0}, {0, 0, -1}, 10.0f);
    ASSERT_TRUE(pin) << "authored values: a capsule along z, lifted by its centre";
    EXPECT_EQ(pin->gameObject->GetName(), "RollingPin");
    // The capsule is centred at z = -6 and its height of 3 includes the round ends, so the near
    // tip is at -6 + 1.5 = -4.5. The ray has to run at y = 1 because of the authored centre.
    EXPECT_NEAR(pin->distance, 4.5f, 1e-3f);
    EXPECT_TRUE(pin->collider->IsTrigger());
    // The jug at y = 2 is in the way of this ray. The mask lets it pass through to the pan, which
    // proves that the layer name was read from the scene.
    const auto hit = Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10.0f, Layers::GetMask({"Ground"}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject->GetName(), "Pan");
    EXPECT_TRUE(Physics::Raycast({0, 0, 5}, {0, 0, 1}, 10.0f)) << "the survivor is still hit";
}

} // namespace
} // namespace engine::test
