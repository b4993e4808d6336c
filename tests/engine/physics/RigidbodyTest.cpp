// Rigid bodies: falling and resting, kinematic following, velocities and forces, and the first-contact
// callback on both objects.
#include "engine/physics/Rigidbody.h"

#include "engine/core/Log.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

#include <algorithm>
#include <vector>

namespace engine::test {
namespace {

// Records every first contact its object hears of; optionally turns its body kinematic at the first,
// as a topping does when it lands.
class ContactProbe : public Behaviour {
public:
    // Stores the contact before freezing the body, so the contact that causes the freeze is
    // counted too. Freezing needs a Rigidbody on the same object.
    void OnCollisionEnter(const Collision& _Collision) override {
        heard.push_back(_Collision);
        if (freezeOnContact) {
            GetComponent<Rigidbody>()->SetKinematic(true);
        }
    }
    // Contacts in the order they were heard. Nothing clears the list, so the sizes tests compare
    // are totals since the probe was added.
    std::vector<Collision> heard;
    bool freezeOnContact = false;
};

// Gives each test a fixed pan with its top at y = 0, so the height of a ball is simply the y of
// its lowest point.
class RigidbodyTest : public PhysicsFixture {
protected:
    BoxCollider* ground = nullptr;
    void SetUp() override {
        // The base goes first because it sets up the engine and defines the named layer the pan is
        // put on.
        PhysicsFixture::SetUp();
        ground = PlaceBox("Pan", {0, -0.5f, 0}, {20, 1, 20}, c_Ground); // top face at y = 0
    }
    // A ball of radius 0.5 whose lowest point starts at _Height.
    static Rigidbody* DropBall(float _Height, const Vector3& _At = {0, 0, 0}) {
        // The centre is raised by the default radius of 0.5, as no radius is set here. The ball's
        // layer differs from the pan's, so a contact shows which object it names.
        auto* ball = Place<SphereCollider>("Ball", _At + Vector3(0, _Height + 0.5f, 0), c_PathObstacle);
        return ball->GetGameObject()->AddComponent<Rigidbody>();
    }
    // Undoes the radius offset of DropBall, so it fits only unscaled balls of radius 0.5.
    static float Height(const Rigidbody* _Body) { return _Body->GetTransform()->GetPosition().y - 0.5f; }
};

TEST_F(RigidbodyTest, ADynamicBodyFallsAndComesToRestOnTheGround) {
    Rigidbody* ball = DropBall(1.0f);
    RunFrames(10);
    EXPECT_LT(Height(ball), 0.9f) << "it falls";
    EXPECT_LT(ball->GetVelocity().y, -1.0f);
    RunFrames(110);
    EXPECT_NEAR(Height(ball), 0.0f, 0.02f) << "and rests on the top face";
    EXPECT_NEAR(glm::length(ball->GetVelocity()), 0.0f, 0.05f);

    // The same drop, without gravity or kinematic, stays put.
    Rigidbody* floating = DropBall(1.0f, {5, 0, 0});
    floating->SetUseGravity(false);
    Rigidbody* held = DropBall(1.0f, {-5, 0, 0});
    held->SetKinematic(true);
    RunFrames(30);
    EXPECT_FLOAT_EQ(Height(floating), 1.0f);
    EXPECT_FLOAT_EQ(Height(held), 1.0f);
}

TEST_F(RigidbodyTest, FirstContactReachesEveryBehaviourOfBothObjectsOncePerContact) {
    Rigidbody* ball = DropBall(0.5f);
    auto* ballProbe = ball->GetGameObject()->AddComponent<ContactProbe>();
    auto* secondProbe = ball->GetGameObject()->AddComponent<ContactProbe>();
    auto* disabledProbe = ball->GetGameObject()->AddComponent<ContactProbe>();
    disabledProbe->SetEnabled(false);
    auto* groundProbe = ground->GetGameObject()->AddComponent<ContactProbe>();

    RunFrames(120); // falls, lands, rests
    // The ball rests on the pan for many frames yet only one call arrives, since the callback
    // marks the start of a contact and not each step of it. The assert also guards the front()
    // calls below.
    ASSERT_EQ(ballProbe->heard.size(), 1u);
    EXPECT_EQ(secondProbe->heard.size(), 1u);
    EXPECT_TRUE(disabledProbe->heard.empty());
    ASSERT_EQ(groundProbe->heard.size(), 1u);

    // Each side is told about the other: collider, object, layer and rigidbody belong to the other
    // object, and only thisCollider is the listener's own. The pan has no Rigidbody, hence the
    // null.
    const Collision& seenByBall = ballProbe->heard.front();
    EXPECT_EQ(seenByBall.collider, ground);
    EXPECT_EQ(seenByBall.gameObject, ground->GetGameObject());
    EXPECT_EQ(seenByBall.layer, c_Ground);
    EXPECT_EQ(seenByBall.rigidbody, nullptr);
    EXPECT_EQ(seenByBall.thisCollider, ball->GetComponent<SphereCollider>());
    EXPECT_NEAR(seenByBall.point.y, 0.0f, 0.05f);
    EXPECT_NEAR(seenByBall.normal.y, 1.0f, 1e-3f) << "from the ground toward the ball";

    const Collision& seenByGround = groundProbe->heard.front();
    EXPECT_EQ(seenByGround.collider, ball->GetComponent<SphereCollider>());
    EXPECT_EQ(seenByGround.layer, c_PathObstacle);
    EXPECT_EQ(seenByGround.rigidbody, ball);
    // The normal is turned round for each listener and points from the other object toward it, so
    // the pan sees it pointing down.
    EXPECT_NEAR(seenByGround.normal.y, -1.0f, 1e-3f);

    // Lifted off and dropped again: a new contact begins.
    ball->GetTransform()->SetPosition({0, 2, 0});
    // Clearing the velocity makes the second drop start from rest, with the lowest point 1.5 above
    // the pan.
    ball->SetVelocity({0, 0, 0});
    RunFrames(120);
    EXPECT_EQ(ballProbe->heard.size(), 2u);
    EXPECT_EQ(groundProbe->heard.size(), 2u);

    // Disabling the collider ends the contact; enabling it while touching begins one.
    ball->GetComponent<SphereCollider>()->SetEnabled(false);
    // No frame runs between the two calls, yet switching the collider off and on is enough for a
    // third contact to be reported.
    ball->GetComponent<SphereCollider>()->SetEnabled(true);
    RunFrames(5);
    EXPECT_EQ(ballProbe->heard.size(), 3u);
}

TEST_F(RigidbodyTest, ABodyMadeKinematicByItsFirstContactStopsThere) {
    Rigidbody* piece = DropBall(2.0f);
    piece->GetGameObject()->AddComponent<ContactProbe>()->freezeOnContact = true;
    RunFrames(60);
    ASSERT_TRUE(piece->IsKinematic());
    const float landed = Height(piece);
    // The tolerance is ten times that of a ball at rest, because the body freezes where the
    // contact step left it and never gets to settle.
    EXPECT_NEAR(landed, 0.0f, 0.2f);
    RunFrames(30);
    EXPECT_FLOAT_EQ(Height(piece), landed) << "no longer simulated";
    EXPECT_EQ(piece->GetComponent<ContactProbe>()->heard.size(), 1u);
}

TEST_F(RigidbodyTest, AKinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    // The box covers heights 0.5 to 1.5 and the resting ball 0 to 1, so they meet, while the box
    // stays clear of the pan.
    auto* pusher = PlaceBox("Pusher", {-3, 1, 0}, {1, 1, 1});
    auto* kinematic = pusher->GetGameObject()->AddComponent<Rigidbody>();
    kinematic->SetKinematic(true);
    Rigidbody* ball = DropBall(0.0f);
    auto* ballProbe = ball->GetGameObject()->AddComponent<ContactProbe>();
    // Lets the ball settle on the pan before the pusher sets off.
    RunFrames(10);

    for (int i = 0; i < 60; ++i) {
        // Sixty moves of 0.05 carry the centre from -3 to 0. The leading face starts at -2.5 and
        // the ball's side is at -0.5, so they meet after about 40 moves.
        pusher->GetTransform()->Translate({0.05f, 0, 0}, true);
        RunFrames(1);
    }
    EXPECT_NEAR(pusher->GetTransform()->GetPosition().x, 0.0f, 1e-4f) << "moved by its transform only";
    EXPECT_GT(ball->GetTransform()->GetPosition().x, 0.3f) << "pushed along";
    // The ball also hears the pan, so only contacts that name the pusher are counted.
    const auto byPusher =
        std::count_if(ballProbe->heard.begin(), ballProbe->heard.end(),
                      [&](const Collision& _Collision) { return _Collision.collider == pusher; });
    EXPECT_GE(byPusher, 1) << "the ball may roll ahead and be caught again";
    EXPECT_EQ(ballProbe->heard.back().rigidbody, kinematic);

    // Queries see kinematic bodies where their transforms are.
    pusher->GetTransform()->SetPosition({0, 5, 7});
    // No frame has run since the move. The ray at y = 5 passes well above the ball and pan and
    // meets the box's near face at 6.5.
    const auto hit = Physics::Raycast({0, 5, 0}, {0, 0, 1}, 10.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->GetRigidbody(), kinematic);
}

TEST_F(RigidbodyTest, VelocitiesAndForcesMoveDynamicBodies) {
    Rigidbody* ball = DropBall(3.0f);
    // Without gravity, and starting 3 above the pan, the ball's speed changes only through the
    // calls below.
    ball->SetUseGravity(false);
    ball->SetVelocity({1, 0, 0});
    EXPECT_EQ(ball->GetVelocity(), Vector3(1, 0, 0));
    RunFrames(60);
    EXPECT_NEAR(ball->GetTransform()->GetPosition().x, 1.0f, 0.02f) << "one second at one unit per second";

    ball->SetMass(2.0f);
    ball->SetVelocity({0, 0, 0});
    ball->AddForce({4, 0, 0}, ForceMode::Impulse);
    // An impulse shows in the velocity at once, 4 / 2 = 2, with no frame needed, while the plain
    // force below is read after a step.
    EXPECT_NEAR(ball->GetVelocity().x, 2.0f, 1e-4f) << "impulse / mass";
    ball->SetVelocity({0, 0, 0});
    ball->AddForce({120, 0, 0}); // for one step of 1/60 s: 120 / 2 / 60
    RunFrames(1);
    EXPECT_NEAR(ball->GetVelocity().x, 1.0f, 1e-3f);
    RunFrames(1);
    EXPECT_NEAR(ball->GetVelocity().x, 1.0f, 1e-3f) << "a force lasts one step";

    ball->SetAngularVelocity({0, 3, 0});
    EXPECT_NEAR(ball->GetAngularVelocity().y, 3.0f, 1e-4f);

    // A disabled body keeps its velocity for when it comes back.
    ball->SetEnabled(false);
    ball->SetVelocity({0, 0, 2});
    EXPECT_EQ(ball->GetVelocity(), Vector3(0, 0, 2));
    const float z = ball->GetTransform()->GetPosition().z;
    RunFrames(10);
    EXPECT_FLOAT_EQ(ball->GetTransform()->GetPosition().z, z);
    ball->SetEnabled(true);
    // Thirty frames are half a second, so the velocity of 2 set while the body was disabled moves
    // it by 1.
    RunFrames(30);
    EXPECT_NEAR(ball->GetTransform()->GetPosition().z, z + 1.0f, 0.02f);
}

TEST_F(RigidbodyTest, TriggersAndCollidersJoiningAndLeavingBodies) {
    // A trigger pushes nothing, yet reports its first contact.
    ground->SetTrigger(true);
    Rigidbody* ball = DropBall(0.2f);
    auto* probe = ball->GetGameObject()->AddComponent<ContactProbe>();
    RunFrames(30);
    EXPECT_LT(Height(ball), -0.5f) << "fell through";
    EXPECT_EQ(probe->heard.size(), 1u);

    // The colliders of an object join its rigidbody and are static again without it.
    auto* box = PlaceBox("Crate", {0, 0, 5}, {1, 1, 1});
    // Pan, ball and crate make three: a collider without a Rigidbody has a body of its own, while
    // the ball's collider and Rigidbody share one.
    EXPECT_EQ(EngineBodies(), 3u);
    auto* body = box->GetGameObject()->AddComponent<Rigidbody>();
    body->SetKinematic(true);
    EXPECT_EQ(box->GetAttachedRigidbody(), body);
    // The crate is the only object on the Default layer, so the mask keeps the pan and the ball
    // out of the ray's way.
    const auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f, Layers::GetMask({"Default"}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, box);
    EXPECT_EQ(hit->GetRigidbody(), body);
    // The count stays at three because the crate's collider moves into the new body and its static
    // one goes. Disabling the Rigidbody swaps them back, again without a change in number.
    EXPECT_EQ(Physics::GetBodyCount(), 3);
    body->SetEnabled(false);
    EXPECT_EQ(box->GetAttachedRigidbody(), nullptr);
    EXPECT_EQ(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f, Layers::GetMask({"Default"}))->collider, box);
    EXPECT_EQ(Physics::GetBodyCount(), 3);

    // A dynamic body cannot carry a mesh collider: it says so and goes on without it.
    LogCapture log;
    // The log capture is already running here, so the warning is caught whether it comes when the
    // Rigidbody is added or during the frame.
    auto* slab = Place<MeshCollider>("Slab", {0, 5, 0});
    slab->SetSharedMesh(std::make_shared<Mesh>());
    const std::vector<Vector3> vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    const std::vector<std::uint32_t> triangles = {0, 1, 2};
    slab->GetSharedMesh()->SetVertices(vertices);
    slab->GetSharedMesh()->SetTriangles(triangles);
    slab->GetGameObject()->AddComponent<Rigidbody>();
    RunFrames(1);
    // Exactly one warning is expected, so adding the body and then stepping must not repeat it. It
    // names the object in quotes.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("'Slab'"));
}

} // namespace
} // namespace engine::test
