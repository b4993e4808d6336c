// Outline walls: a ring of points becomes a two-sided wall that stops rays from inside and outside,
// and stencils with holes are authored as data.
#include "engine/physics/OutlineWallCollider.h"

#include "engine/assets/Blueprint.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/support/TempAssets.h"

#include <cmath>

namespace engine::test {
namespace {

// Checks walls built from a ring of 2D points, both through ray casts and through the triangle
// count of the generated mesh. The fixture supplies the layer mask and a standard square, which
// the ray tests use or alter through setters, expecting the next cast to see the change. The mesh
// test places its own walls with unusual point lists, and the last test loads an outline and a
// hole from a template. Points are read as x and z, and the wall rises along y, centred on its
// object.
class OutlineWallColliderTest : public PhysicsFixture {
protected:
    std::uint32_t mask = 0;
    void SetUp() override {
        PhysicsFixture::SetUp();
        mask = Layers::GetMask({"PouringObstacle"}); // the layer is named by the fixture's SetUp
    }
    // A square ring of half-size 2 around the origin of its object.
    OutlineWallCollider* Square(const Vector3& _Position = {0, 0, 0}) {
        auto* wall = Place<OutlineWallCollider>("Stencil", _Position, c_PouringObstacle);
        // The second number of each point becomes z. SetClosed isn't called, so the ring relies on
        // being closed by default.
        wall->SetPoints({{-2, -2}, {2, -2}, {2, 2}, {-2, 2}});
        // Half of the height lies above the centre, so the top is at y = 0.25: rays at 0.2 hit and
        // rays at 0.3 pass over.
        wall->SetHeight(0.5f);
        return wall;
    }
};

TEST_F(OutlineWallColliderTest, TheRingStopsRaysFromInsideAndOutside) {
    OutlineWallCollider* wall = Square();
    struct Case {
        const char* label;
        Vector3 origin;
        Vector3 direction;
        Vector3 point;
        Vector3 normal;
    };
    // The normals point back at the ray, so the same wall reports -x from inside and would report
    // +x from outside. The diagonal direction isn't of unit length and still has to end at the
    // corner (2, 0, 2).
    const Case cases[] = {
        {"from the centre along +x", {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {-1, 0, 0}},
        {"from inside along -z", {1, 0, 1}, {0, 0, -1}, {1, 0, -2}, {0, 0, 1}},
        {"from inside, diagonally", {0, 0, 0}, {1, 0, 1}, {2, 0, 2}, {-1, 0, 0}},
        {"from outside toward the centre", {5, 0, 1}, {-1, 0, 0}, {2, 0, 1}, {1, 0, 0}},
        {"inside, just below the top", {0, 0.2f, 0}, {-1, 0, 0}, {-2, 0.2f, 0}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto hit = Physics::Raycast(c.origin, c.direction, 10.0f, mask);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider, wall);
        EXPECT_THAT(hit->point, IsNear(c.point, 1e-4f));
        // Comparing with a std::string compares the text; two plain char pointers would only
        // compare addresses.
        if (c.label != std::string("from inside, diagonally")) { // a corner: either face will do
            EXPECT_THAT(hit->normal, IsNear(c.normal, 1e-4f));
        }
    }
    EXPECT_FALSE(Physics::Raycast({0, 0.3f, 0}, {1, 0, 0}, 10.0f, mask)) << "over the wall";
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 1.9f, mask)) << "short of it";

    // A batter-like fan of rays from inside: not one gets out.
    for (int i = 0; i < 64; ++i) {
        // The step is a 64th of a full turn, 2 * pi / 64, so the fan goes round once. The origin
        // is off centre, so the rays reach the sides at uneven places.
        const float angle = static_cast<float>(i) * 0.0981748f;
        const auto hit =
            Physics::Raycast({0.3f, 0, -0.2f}, {std::cos(angle), 0, std::sin(angle)}, 10.0f, mask);
        ASSERT_TRUE(hit) << "ray " << i;
        const Vector3 p = hit->point;
        // On the edge of a square of half-size 2, the larger of |x| and |z| is exactly 2,
        // whichever side was hit, so one check covers all four.
        EXPECT_NEAR(std::max(std::abs(p.x), std::abs(p.z)), 2.0f, 1e-4f) << "ray " << i;
    }
}

TEST_F(OutlineWallColliderTest, TheMeshHasTwoFacesPerSideOfEverySegment) {
    struct Case {
        const char* label;
        std::vector<Vector2> points;
        bool closed;
        std::size_t triangles;
    };
    // Each segment is a quad of two triangles, made once for each side, so 4 per segment: four
    // segments give 16 and three give 12. Repeated points and a repeated closing point must not
    // add segments of zero length. Two points stay one segment even when closed, since the way
    // back would cover the same wall twice.
    const std::vector<Case> cases = {
        {"closed square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true, 16},
        {"open fence", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, false, 12},
        {"ring given with its closing point and a repeat",
         {{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 0}},
         true,
         12},
        {"two points make one segment", {{0, 0}, {1, 0}}, true, 4},
        {"one point makes no wall", {{0, 0}, {0, 0}}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto* wall = Place<OutlineWallCollider>("Wall", {0, 0, 0});
        wall->SetPoints(c.points);
        wall->SetClosed(c.closed);
        const std::shared_ptr<const Mesh> mesh = wall->GetMesh();
        // With too few points there may be no mesh at all, which counts as 0 triangles.
        EXPECT_EQ(mesh ? mesh->GetTriangleCount() : 0u, c.triangles);
        // Destruction waits for the end of the frame, so one frame is run to clear the wall before
        // the next row.
        Object::Destroy(wall->GetGameObject());
        RunFrames(1);
    }
}

TEST_F(OutlineWallColliderTest, AnOpenFenceLetsRaysOutThroughItsGapAndChangesAreSeen) {
    OutlineWallCollider* wall = Square();
    wall->SetClosed(false); // the segment from (-2, 2) back to (-2, -2) is gone
    // The missing segment was the side at x = -2, so only the ray along -x gets out; the other
    // three sides still stand.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {-1, 0, 0}, 10.0f, mask));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 10.0f, mask));

    wall->SetHeight(2.0f);
    // A height of 2 puts the top at y = 1, so a ray at 0.8 now hits where it would have passed
    // over the old wall.
    EXPECT_TRUE(Physics::Raycast({0, 0.8f, 0}, {1, 0, 0}, 10.0f, mask));
    // The wall now spans y = 4 to 6, which leaves the old height empty.
    wall->SetCenter({0, 5, 0});
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 10.0f, mask));
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {1, 0, 0}, 10.0f, mask));
    // An empty list is allowed and takes the wall away.
    wall->SetPoints({});
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {1, 0, 0}, 10.0f, mask));
}

TEST_F(OutlineWallColliderTest, AStencilWithAHoleIsAuthoredAsPoints) {
    TempAssets assets;
    // The hole is not part of the outline: it is a second ring on a child of its own, and both
    // walls block rays in the same way from either side.
    assets.Write("Templates/Stencil.json", R"({"name": "Stencil", "children": [
        {"name": "Shape", "layer": "PouringObstacle", "components": [{"type": "OutlineWallCollider",
         "m_Points": [[-3, -3], [3, -3], [3, 3], [-3, 3]], "m_Height": 1}]},
        {"name": "Pillar", "layer": "PouringObstacle", "transform": {"position": [1, 0, 0]},
         "components": [{"type": "OutlineWallCollider",
         "m_Points": [[-0.5, -0.5], [0.5, -0.5], [0.5, 0.5], [-0.5, 0.5]], "m_Height": 1}]}]})");
    GameObject* container = GameObject::Create("SpreadContainer");
    // The offset makes sure that the positions of parent and child are added up and the walls
    // don't end up around the world origin.
    container->GetTransform()->SetLocalPosition({10, 0, 0});
    GameObject* stencil =
        Instantiate(TemplateRef<GameObject>::Load("Templates/Stencil"), container->GetTransform());
    ASSERT_NE(stencil, nullptr);

    // From a point of the batter between the outline and the pillar.
    const auto toPillar = Physics::Raycast({9, 0, 0}, {1, 0, 0}, 10.0f, mask);
    ASSERT_TRUE(toPillar);
    EXPECT_EQ(toPillar->gameObject->GetName(), "Pillar");
    // The pillar's centre is at 10 + 1 = 11 and its half-size is 0.5, so the face towards the ray
    // is at 10.5.
    EXPECT_NEAR(toPillar->point.x, 10.5f, 1e-4f);
    const auto toOutline = Physics::Raycast({9, 0, 0}, {-1, 0, 0}, 10.0f, mask);
    ASSERT_TRUE(toOutline);
    EXPECT_EQ(toOutline->gameObject->GetName(), "Shape");
    // The outline reaches 3 to the left of the container: 10 - 3 = 7. The ray starts inside the
    // ring and so meets the wall from within.
    EXPECT_NEAR(toOutline->point.x, 7.0f, 1e-4f);
    // One body per wall; the parent object carries no collider and adds none.
    EXPECT_EQ(Physics::GetBodyCount(), 2);
}

} // namespace
} // namespace engine::test
