// Queries: hit fields, layer masks, current transforms between two queries of one frame, sphere casts
// and overlaps, and the shapes of the primitive colliders.
#include "engine/physics/Physics.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace engine::test {
namespace {

// Checks ray, sphere-cast and overlap queries against colliders placed at known spots, so each
// expected distance can be worked out by hand from a centre and a half size. The tests place
// objects through the fixture's helpers, query at once and compare the distance, normal and
// collider that come back. One test changes transforms between queries with no frame in between,
// and the last fires the same ray at a table of shapes, one object at a time. This tolerance
// serves the box rays; sphere casts and the shape table use a looser 1e-3.
constexpr float c_Eps = 1e-4f;

class PhysicsTest : public PhysicsFixture {};

TEST_F(PhysicsTest, RaycastReportsTheClosestHitWithItsFields) {
    // Near spans x from 2 to 4 and Far from 7 to 9, so a ray from x = 0 enters them at distances 2
    // and 7. Its height of 0.5 is within both boxes, which reach from -1 to 1 in y.
    BoxCollider* near = PlaceBox("Near", {3, 0, 0}, {2, 2, 2});
    BoxCollider* far = PlaceBox("Far", {8, 0, 0}, {2, 2, 2});

    const auto hit = Physics::Raycast({0, 0.5f, 0}, {5, 0, 0}, 100.0f); // the direction need not be unit
    ASSERT_TRUE(hit);
    EXPECT_THAT(hit->point, IsNear(Vector3(2, 0.5f, 0), c_Eps));
    EXPECT_THAT(hit->normal, IsNear(Vector3(-1, 0, 0), c_Eps));
    // The distance is in world units even though the direction has length 5; counted in multiples
    // of the direction it would be 0.4.
    EXPECT_NEAR(hit->distance, 2.0f, c_Eps);
    EXPECT_EQ(hit->collider, near);
    EXPECT_EQ(hit->gameObject, near->GetGameObject());
    EXPECT_EQ(hit->GetTransform(), near->GetTransform());
    EXPECT_EQ(hit->GetRigidbody(), nullptr);

    EXPECT_FALSE(Physics::Raycast({0, 0.5f, 0}, {1, 0, 0}, 1.99f)) << "stops short of the near face";
    EXPECT_FALSE(Physics::Raycast({0, 0.5f, 0}, {0, 0, 0})) << "no direction, no hit";
    EXPECT_FALSE(Physics::Raycast({0, 0.5f, 0}, {1, 0, 0}, 0.0f));
    EXPECT_FALSE(Physics::Raycast({3, 0, 0}, {0, 0, 1}, 10.0f)) << "a ray from inside a box leaves it unseen";

    // The ray goes on through Near and lists each box once, at the face where it enters, with the
    // closer one first.
    const auto all = Physics::RaycastAll({0, 0.5f, 0}, {1, 0, 0}, 100.0f);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider, near);
    EXPECT_EQ(all[1].collider, far);
    EXPECT_NEAR(all[1].distance, 7.0f, c_Eps);
}

// The near faces stand at x = 1.9 for the wall and 3.9 for the ground block. Ray and sphere cast
// must therefore report the wall whenever the mask admits it, and the block only when the wall is
// masked out.
TEST_F(PhysicsTest, LayerMasksChooseWhatEveryQuerySees) {
    // Along +x: a wall on PouringObstacle, then a block on Ground; the sphere queries sit between them.
    BoxCollider* wall = PlaceBox("Wall", {2, 0, 0}, {0.2f, 2, 2}, c_PouringObstacle);
    BoxCollider* ground = PlaceBox("Ground", {4, 0, 0}, {0.2f, 2, 2}, c_Ground);

    struct Case {
        const char* label;
        std::uint32_t mask;
        // What the ray and the sphere cast should report, or null for no hit. The overlap is
        // judged from the mask bits instead, because it can see both colliders at once.
        Collider* expected;
    };
    const Case cases[] = {
        {"everything", Physics::c_AllLayers, wall},
        {"PouringObstacle only", Layers::GetMask({"PouringObstacle"}), wall},
        {"Ground only", Layers::GetMask({"Ground"}), ground},
        {"Ground and PouringLock", Layers::GetMask({"Ground", "PouringLock"}), ground},
        {"a layer nobody is on", Layers::GetMask({"PathObstacle"}), nullptr},
        {"nothing", 0u, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto ray = Physics::Raycast({0, 0, 0}, {1, 0, 0}, 10.0f, c.mask);
        EXPECT_EQ(ray ? ray->collider : nullptr, c.expected);
        // The sphere's surface starts at x = 0.25, well before the wall, so nothing is overlapped
        // at the start and left out for that reason.
        const auto cast = Physics::SphereCast({0, 0, 0}, 0.25f, {1, 0, 0}, 10.0f, c.mask);
        EXPECT_EQ(cast ? cast->collider : nullptr, c.expected);
        // Centred at x = 3, this sphere reaches from 1.5 to 4.5 and so touches both slabs. With
        // every layer allowed it finds two colliders where the ray reports the wall alone.
        const auto overlap = Physics::OverlapSphere({3, 0, 0}, 1.5f, c.mask);
        const bool wallSeen = std::count(overlap.begin(), overlap.end(), wall) == 1;
        const bool groundSeen = std::count(overlap.begin(), overlap.end(), ground) == 1;
        EXPECT_EQ(wallSeen, (c.mask & (1u << c_PouringObstacle)) != 0);
        EXPECT_EQ(groundSeen, (c.mask & (1u << c_Ground)) != 0);
        // Together with the counts above, this fails if a collider is listed twice or an
        // unexpected one turns up.
        EXPECT_EQ(overlap.size(), static_cast<std::size_t>(wallSeen) + static_cast<std::size_t>(groundSeen));
    }

    // The object's layer is the collider's layer, read afresh by every query.
    wall->GetGameObject()->SetLayer(c_PathObstacle);
    const auto moved = Physics::Raycast({0, 0, 0}, {1, 0, 0}, 10.0f, Layers::GetMask({"PathObstacle"}));
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->collider, wall);
    EXPECT_EQ(moved->GetLayer(), c_PathObstacle);
    // The reach of 3 would take in the wall at 1.9, so the miss shows that its old layer no longer
    // counts.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 3.0f, Layers::GetMask({"PouringObstacle"})));
}

TEST_F(PhysicsTest, ASecondQueryInTheSameFrameSeesAMovedContainer) {
    GameObject* container = GameObject::Create("SpreadContainer");
    // The container stands at the origin, so the wall's local place is also its world place and
    // its near face is at 2 - 0.1 = 1.9.
    BoxCollider* wall =
        PlaceBox("Wall", {2, 0, 0}, {0.2f, 1, 4}, c_PouringObstacle, container->GetTransform());
    const std::uint32_t mask = Layers::GetMask({"PouringObstacle"});
    // No other frame runs in this test, so each later query has to pick up the changed transforms
    // by itself.
    RunFrames(1);

    const auto first = Physics::Raycast({0, 0, 0}, {1, 0, 0}, 10.0f, mask);
    ASSERT_TRUE(first);
    EXPECT_NEAR(first->distance, 1.9f, c_Eps);

    // Every change below happens between two queries, with no frame in between.
    container->GetTransform()->SetLocalPosition({1, 0, 0});
    const auto shifted = Physics::Raycast({0, 0, 0}, {1, 0, 0}, 10.0f, mask);
    ASSERT_TRUE(shifted);
    EXPECT_NEAR(shifted->distance, 2.9f, c_Eps) << "the parent moved";

    // A quarter turn about y carries the wall's offset from +x to -z. With the container at x = 1
    // the wall is centred at (1, 0, -2), and its thin side, z from -2.1 to -1.9, now faces the
    // second ray.
    container->GetTransform()->SetLocalRotation(glm::angleAxis(glm::radians(90.0f), Vector3(0, 1, 0)));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 10.0f, mask)) << "the wall turned away to -z";
    const auto turned = Physics::Raycast({1, 0, 0}, {0, 0, -1}, 10.0f, mask);
    ASSERT_TRUE(turned);
    EXPECT_NEAR(turned->distance, 1.9f, c_Eps);
    EXPECT_THAT(turned->normal, IsNear(Vector3(0, 0, 1), c_Eps));

    container->GetTransform()->SetLocalRotation(Quaternion(1, 0, 0, 0));
    // The container still stands at x = 1 and scales the wall about that point: the near face lies
    // at 1 + 2 * (2 - 0.1) = 4.8.
    container->GetTransform()->SetLocalScale({2, 2, 2});
    const auto scaled = Physics::Raycast({0, 0, 0}, {1, 0, 0}, 10.0f, mask);
    ASSERT_TRUE(scaled);
    EXPECT_NEAR(scaled->distance, 1.0f + 2.0f * 1.9f, c_Eps) << "offset and size both scale";

    GameObject* other = GameObject::Create("OtherContainer");
    other->GetTransform()->SetLocalPosition({0, 0, 5});
    // Passing false keeps the local offset of (2, 0, 0), which puts the wall at (2, 0, 5) in the
    // world. The old parent's scale of 2 stays behind, so the distance is 1.9 again.
    wall->GetTransform()->SetParent(other->GetTransform(), false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 10.0f, mask)) << "re-parented away";
    const auto reparented = Physics::Raycast({0, 0, 5}, {1, 0, 0}, 10.0f, mask);
    ASSERT_TRUE(reparented);
    EXPECT_NEAR(reparented->distance, 1.9f, c_Eps);

    // Objects created during the frame are seen at once.
    BoxCollider* fresh = PlaceBox("Fresh", {0, 0, -3}, {1, 1, 1}, c_PouringObstacle);
    const auto created = Physics::Raycast({0, 0, 0}, {0, 0, -1}, 10.0f, mask);
    ASSERT_TRUE(created);
    EXPECT_EQ(created->collider, fresh);
}

// The wall spans x from 2 to 4 and the ground's top face is at y = 0. The expected distances are
// how far the sphere's centre travels, not its surface.
TEST_F(PhysicsTest, SphereCastStopsWhereTheSphereFirstTouches) {
    BoxCollider* wall = PlaceBox("Wall", {3, 0, 0}, {2, 2, 2});
    BoxCollider* ground = PlaceBox("Ground", {0, -0.5f, 0}, {20, 1, 20}, c_Ground);

    // At height 0.5 a sphere of radius 0.5 just touches the ground, so the mask keeps the ground
    // out and leaves the wall as the one candidate.
    const auto side = Physics::SphereCast({0, 0.5f, 0}, 0.5f, {1, 0, 0}, 10.0f, Layers::GetMask({"Default"}));
    ASSERT_TRUE(side);
    EXPECT_EQ(side->collider, wall);
    EXPECT_NEAR(side->distance, 1.5f, 1e-3f) << "the centre stops one radius short of the face";
    EXPECT_THAT(side->point, IsNear(Vector3(2, 0.5f, 0), 1e-3f));
    EXPECT_THAT(side->normal, IsNear(Vector3(-1, 0, 0), 1e-3f));

    // Straight down from above the pan, as a pouring probe does.
    const auto down = Physics::SphereCast({-5, 3, 0}, 0.25f, {0, -1, 0}, 6.0f, Layers::GetMask({"Ground"}));
    ASSERT_TRUE(down);
    EXPECT_EQ(down->collider, ground);
    EXPECT_EQ(down->GetLayer(), c_Ground);
    // The centre starts at y = 3 and stops at 0.25 above the top face, having travelled 2.75.
    EXPECT_NEAR(down->distance, 2.75f, 1e-3f);
    EXPECT_THAT(down->normal, IsNear(Vector3(0, 1, 0), 1e-3f));

    EXPECT_FALSE(Physics::SphereCast({0, 0.5f, 0}, 0.5f, {1, 0, 0}, 1.4f, Layers::GetMask({"Default"})))
        << "out of reach";
    EXPECT_FALSE(Physics::SphereCast({3, 0, 0}, 0.5f, {0, 0, 1}, 10.0f, Layers::GetMask({"Default"})))
        << "a collider overlapped at the start is not reported";
}

// The box ends at x = 1 and the ball begins at x = 2, which leaves a gap of 1 between them.
TEST_F(PhysicsTest, OverlapSphereListsEachTouchingColliderOnce) {
    BoxCollider* box = PlaceBox("Box", {0, 0, 0}, {2, 2, 2});
    auto* ball = Place<SphereCollider>("Ball", {3, 0, 0});
    ball->SetRadius(1.0f);

    struct Case {
        const char* label;
        Vector3 center;
        float radius;
        std::vector<Collider*> expected;
    };
    // From x = 1.5 both surfaces are 0.5 away, so a radius of 0.6 reaches both and 0.45 reaches
    // neither. A small sphere wholly inside the box still counts as touching, unlike a ray or cast
    // that starts inside one.
    const std::vector<Case> cases = {
        {"deep inside the box", {0, 0, 0}, 0.1f, {box}},
        {"reaching both", {1.5f, 0, 0}, 0.6f, {box, ball}},
        {"just short of the box face", {1.5f, 0, 0}, 0.45f, {}},
        {"around both", {1.5f, 0, 0}, 10.0f, {box, ball}},
        {"far away", {0, 10, 0}, 1.0f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<Collider*> found = Physics::OverlapSphere(c.center, c.radius);
        std::vector<Collider*> expected = c.expected;
        // Sorting takes the order of the results out of the comparison but keeps duplicates, so a
        // collider reported twice still fails.
        std::sort(found.begin(), found.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(found, expected);
    }
}

TEST_F(PhysicsTest, PrimitiveShapesFollowTheirValuesAndTheObjectScale) {
    // Each collider sits at x = 5; a ray from the origin along +x meets its near side at 5 - reach.
    struct Case {
        const char* label;
        std::function<Collider*(GameObject&)> make;
        Vector3 scale;
        // Distance to the near side. The sphere with no radius set gives 3.5 under scale (1, 3,
        // 1): its default 0.5 grows by the largest factor to 1.5, even though the ray runs along
        // x, where the scale is 1.
        float distance;
    };
    const std::vector<Case> cases = {
        {"box",
         [](GameObject& o) {
             auto* c = o.AddComponent<BoxCollider>();
             c->SetSize({2, 1, 1});
             return c;
         },
         {1, 1, 1},
         4.0f},
        {"box with centre",
         [](GameObject& o) {
             // The size is left at its default edge of 1, so the near face is at 5 - 1 - 0.5 =
             // 3.5.
             auto* c = o.AddComponent<BoxCollider>();
             c->SetCenter({-1, 0, 0});
             return c;
         },
         {1, 1, 1},
         3.5f},
        {"scaled box with centre",
         [](GameObject& o) {
             // Scale 2 doubles both the offset and the half size: 5 - 2 - 1 = 2.
             auto* c = o.AddComponent<BoxCollider>();
             c->SetCenter({-1, 0, 0});
             return c;
         },
         {2, 2, 2},
         2.0f},
        {"sphere",
         [](GameObject& o) {
             auto* c = o.AddComponent<SphereCollider>();
             c->SetRadius(1.5f);
             return c;
         },
         {1, 1, 1},
         3.5f},
        {"sphere takes the largest scale",
         [](GameObject& o) { return o.AddComponent<SphereCollider>(); },
         {1, 3, 1},
         3.5f},
        {"capsule along y: its radius",
         [](GameObject& o) {
             auto* c = o.AddComponent<CapsuleCollider>();
             c->SetRadius(0.25f);
             return c;
         },
         {1, 1, 1},
         4.75f},
        {"capsule along x: half its height",
         [](GameObject& o) {
             // The height includes the round ends, so the reach is half of 3 and the distance 3.5;
             // with the radius added on top it would be 3.25.
             auto* c = o.AddComponent<CapsuleCollider>();
             c->SetRadius(0.25f);
             c->SetHeight(3.0f);
             c->SetDirection(CapsuleCollider::Axis::X);
             return c;
         },
         {1, 1, 1},
         3.5f},
        {"scaled capsule along x",
         [](GameObject& o) {
             // The scale along the capsule's own axis doubles its half height from 1.5 to 3,
             // giving 5 - 3 = 2.
             auto* c = o.AddComponent<CapsuleCollider>();
             c->SetRadius(0.25f);
             c->SetHeight(3.0f);
             c->SetDirection(CapsuleCollider::Axis::X);
             return c;
         },
         {2, 1, 1},
         2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        GameObject* object = GameObject::Create(c.label);
        object->GetTransform()->SetLocalPosition({5, 0, 0});
        object->GetTransform()->SetLocalScale(c.scale);
        Collider* collider = c.make(*object);
        const auto hit = Physics::Raycast({0, 0, 0}, {1, 0, 0}, 20.0f);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider, collider);
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
        // Each case uses the same spot, so the old shape has to be gone before the next ray, or
        // that ray could hit it instead.
        Object::Destroy(object);
        RunFrames(1);
    }
}

} // namespace
} // namespace engine::test
