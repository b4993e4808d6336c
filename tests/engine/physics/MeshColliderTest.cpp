// Mesh colliders: triangles of an engine mesh, hit from either side, following edits of the mesh, its
// replacement and the object's scale.
#include "engine/physics/MeshCollider.h"

#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"

#include <memory>

namespace engine::test {
namespace {

// A unit square in the plane x = _X, facing -x.
std::shared_ptr<Mesh> Square(float _X) {
    auto mesh = std::make_shared<Mesh>();
    const std::vector<Vector3> vertices = {{_X, -1, -1}, {_X, 1, -1}, {_X, 1, 1}, {_X, -1, 1}};
    // The two triangles share the diagonal from corner 0 to corner 2 and run the same way round,
    // so the square faces one way as a whole.
    const std::vector<std::uint32_t> triangles = {0, 1, 2, 0, 2, 3};
    mesh->SetVertices(vertices);
    mesh->SetTriangles(triangles);
    return mesh;
}

// Every test starts with one object at the origin that carries the square at x = 3, on a layer of
// its own so that a mask can single it out.
class MeshColliderTest : public PhysicsFixture {
protected:
    MeshCollider* collider = nullptr;
    void SetUp() override {
        // The base has to be set up first: it names the layers and prepares the world that Place
        // puts the object into.
        PhysicsFixture::SetUp();
        collider = Place<MeshCollider>("Slab", {0, 0, 0}, c_PouringLock);
        collider->SetSharedMesh(Square(3.0f));
    }
};

TEST_F(MeshColliderTest, ItsTrianglesAreHitFromEitherSide) {
    const std::uint32_t mask = Layers::GetMask({"PouringLock"});
    // The point y = z = 0.5 lies on the diagonal shared by both triangles, so this also checks
    // that a ray can't slip through the seam.
    const auto front = Physics::Raycast({0, 0.5f, 0.5f}, {1, 0, 0}, 10.0f, mask);
    ASSERT_TRUE(front);
    EXPECT_EQ(front->collider, collider);
    EXPECT_THAT(front->point, IsNear(Vector3(3, 0.5f, 0.5f), 1e-4f));
    EXPECT_THAT(front->normal, IsNear(Vector3(-1, 0, 0), 1e-4f));

    const auto back = Physics::Raycast({6, 0.5f, 0.5f}, {-1, 0, 0}, 10.0f, mask);
    ASSERT_TRUE(back);
    // The same square gave -1 from the other side, so the normal depends on the ray and not just
    // on the winding of the triangles.
    EXPECT_THAT(back->normal, IsNear(Vector3(1, 0, 0), 1e-4f)) << "the normal faces the ray";

    EXPECT_FALSE(Physics::Raycast({0, 1.5f, 0}, {1, 0, 0}, 10.0f, mask)) << "above the square";

    const auto cast = Physics::SphereCast({1, 0, 0}, 0.5f, {1, 0, 0}, 10.0f, mask);
    ASSERT_TRUE(cast);
    // The distance is how far the centre travels: the sphere touches when its centre is at 3 - 0.5
    // = 2.5, which is 1.5 from the start at 1.
    EXPECT_NEAR(cast->distance, 1.5f, 1e-3f);

    // The square has no thickness. A sphere at 3.2 reaches back to 2.95 and crosses the plane; one
    // at 3.3 reaches only 3.05 and misses.
    EXPECT_EQ(Physics::OverlapSphere({3.2f, 0, 0}, 0.25f, mask).size(), 1u);
    EXPECT_TRUE(Physics::OverlapSphere({3.3f, 0, 0}, 0.25f, mask).empty());
}

TEST_F(MeshColliderTest, TheNextQuerySeesEditsReplacementsAndScale) {
    EXPECT_NEAR(Physics::Raycast({0, 0, 0}, {1, 0, 0})->distance, 3.0f, 1e-4f);

    // Edited in place: the collider shares the mesh.
    const std::vector<Vector3> moved = {{4, -1, -1}, {4, 1, -1}, {4, 1, 1}, {4, -1, 1}};
    // Nothing is called on the collider here, so it has to notice by itself that the mesh has
    // changed before it answers the next query.
    collider->GetSharedMesh()->SetVertices(moved);
    EXPECT_NEAR(Physics::Raycast({0, 0, 0}, {1, 0, 0})->distance, 4.0f, 1e-4f);

    collider->SetSharedMesh(Square(2.0f));
    EXPECT_NEAR(Physics::Raycast({0, 0, 0}, {1, 0, 0})->distance, 2.0f, 1e-4f);

    // The vertices lie at x = 2 in local space, and the scale of 1.5 moves them to 3.
    collider->GetTransform()->SetLocalScale({1.5f, 1, 1});
    EXPECT_NEAR(Physics::Raycast({0, 0, 0}, {1, 0, 0})->distance, 3.0f, 1e-4f);
    // Put back to 1, or the last check below would find the wall at 4 * 1.5 = 6 instead of 4.
    collider->GetTransform()->SetLocalScale({1, 1, 1});

    // No mesh, or one without triangles yet, collides with nothing until it has some.
    collider->SetSharedMesh(nullptr);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}));
    // A missing mesh removes the body as well, rather than leaving an empty one behind.
    EXPECT_EQ(Physics::GetBodyCount(), 0);
    auto empty = std::make_shared<Mesh>();
    collider->SetSharedMesh(empty);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}));
    const std::vector<std::uint32_t> triangles = {0, 1, 2, 0, 2, 3};
    // The mesh is filled after it was assigned, through the pointer the test still holds. The
    // collider must go from no shape to a hit without a second SetSharedMesh.
    empty->SetVertices(moved);
    empty->SetTriangles(triangles);
    EXPECT_NEAR(Physics::Raycast({0, 0, 0}, {1, 0, 0})->distance, 4.0f, 1e-4f);
}

} // namespace
} // namespace engine::test
