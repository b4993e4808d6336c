// The primitive meshes: closed shapes whose front faces all look outward, as culling expects.
#include "engine/render/PrimitiveMesh.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class PrimitiveMeshTest : public test::EngineFixture {};

TEST_F(PrimitiveMeshTest, EveryTriangleFacesAwayFromTheCentreAndFitsTheSize) {
    // Three different extents, so a shape that swaps two axes fails the bounds check.
    const Vector3 size(2.0f, 0.5f, 3.0f);
    struct Case {
        PrimitiveShape shape;
        float topScale;
    };
    for (const Case& c : {Case{PrimitiveShape::Box, 0.0f}, Case{PrimitiveShape::Cylinder, 0.0f},
                          Case{PrimitiveShape::Sphere, 0.0f}, Case{PrimitiveShape::Cone, 0.0f},
                          Case{PrimitiveShape::Cone, 0.4f}}) {
        const std::shared_ptr<Mesh> mesh = PrimitiveMesh::Create(c.shape, size, 24, c.topScale);
        SCOPED_TRACE(static_cast<int>(c.shape));
        // The shape alone does not identify a case, because the cone is built with two top scales.
        SCOPED_TRACE(c.topScale);
        EXPECT_EQ(mesh->GetBounds().GetSize(), size);
        EXPECT_EQ(mesh->GetNormals().size(), mesh->GetVertexCount());
        EXPECT_EQ(mesh->GetTangents().size(), mesh->GetVertexCount());
        const auto& v = mesh->GetVertices();
        const auto& t = mesh->GetTriangles();
        int inward = 0;
        for (std::size_t i = 0; i < t.size(); i += 3) {
            // The cross product gives the side a triangle faces, and the centroid points outward
            // from the origin, which lies inside these convex shapes. A negative dot product
            // therefore means an inward face. For a box around the origin, a top triangle has the
            // cross product (0, 6, 0) and its centroid at y = 0.25, giving 1.5. The small margin
            // lets rounding and triangles without area pass.
            const Vector3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
            const Vector3 centroid = (v[t[i]] + v[t[i + 1]] + v[t[i + 2]]) / 3.0f;
            inward += glm::dot(face, centroid) < -1e-6f ? 1 : 0;
        }
        EXPECT_EQ(inward, 0);
    }
    const std::shared_ptr<Mesh> quad = PrimitiveMesh::CreateQuad(Vector2(2.0f, 1.0f));
    const auto& v = quad->GetVertices();
    const auto& t = quad->GetTriangles();
    for (std::size_t i = 0; i < t.size(); i += 3) {
        // A flat quad encloses no centre to face away from, so the sign of the normal's z is
        // checked instead.
        EXPECT_LT(glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]).z, 0.0f) << "a quad faces -z";
    }
}

TEST_F(PrimitiveMeshTest, TheComponentFillsItsObjectsFilterWhenItWakes) {
    GameObject* object = GameObject::Create("Plate");
    auto* filter = object->AddComponent<MeshFilter>();
    // The filter is already there, and the mesh must be in it as soon as AddComponent returns: no
    // frame is run before the check.
    object->AddComponent<PrimitiveMesh>();
    ASSERT_NE(filter->GetMesh(), nullptr);
    EXPECT_EQ(filter->GetMesh()->GetBounds().GetSize(), Vector3(1.0f)) << "a unit box by default";

    // The second object starts without a filter, so the component has to add one before it can
    // hand over its mesh.
    GameObject* bare = GameObject::Create("Bare");
    bare->AddComponent<PrimitiveMesh>();
    ASSERT_NE(bare->GetComponent<MeshFilter>(), nullptr) << "a filter is added when missing";
    EXPECT_NE(bare->GetComponent<MeshFilter>()->GetMesh(), nullptr);
}

} // namespace
} // namespace engine
