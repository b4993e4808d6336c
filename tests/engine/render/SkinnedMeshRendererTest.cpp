// Blend shapes mixed by weight on the CPU, rebuilt only after something changed.
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Brow builds a small mesh whose mixed positions can be worked out by hand, and each test reads
// the result through GetBakedMesh or asks the mesh directly. A baked vertex is the shared vertex
// plus each shape's offset times its weight divided by 100. With no weight set the renderer hands
// out the shared mesh itself, so the tests compare pointers as well as positions.
class SkinnedMeshRendererTest : public test::EngineFixture {
protected:
    // One triangle with a "raise" shape (+1 in y on vertex 0) and a "widen" shape (+2 in x on vertex 1).
    static std::shared_ptr<Mesh> Brow() {
        // Vertices go in first, because AddBlendShape accepts a shape only if it has one offset
        // per vertex.
        auto mesh = std::make_shared<Mesh>();
        const std::vector<Vector3> vertices{Vector3(0.0f), Vector3(1.0f, 0.0f, 0.0f),
                                            Vector3(0.0f, 0.0f, 1.0f)};
        mesh->SetVertices(vertices);
        mesh->SetTriangles(std::vector<std::uint32_t>{0, 2, 1});
        mesh->RecalculateNormals();
        const std::vector<Vector3> raise{Vector3(0.0f, 1.0f, 0.0f), Vector3(0.0f), Vector3(0.0f)};
        const std::vector<Vector3> widen{Vector3(0.0f), Vector3(2.0f, 0.0f, 0.0f), Vector3(0.0f)};
        EXPECT_TRUE(mesh->AddBlendShape("raise", raise));
        EXPECT_TRUE(mesh->AddBlendShape("widen", widen));
        return mesh;
    }
};

TEST_F(SkinnedMeshRendererTest, WeightsMixTheShapesAndZeroWeightsDrawTheMeshItself) {
    auto* renderer = GameObject::Create("Face")->AddComponent<SkinnedMeshRenderer>();
    EXPECT_EQ(renderer->GetBakedMesh(), nullptr);
    const std::shared_ptr<Mesh> mesh = Brow();
    renderer->SetSharedMesh(mesh);
    EXPECT_EQ(mesh->GetBlendShapeIndex("widen"), 1);
    EXPECT_EQ(renderer->GetBakedMesh(), mesh) << "no weight: nothing to mix";

    // Weights are percentages: 50 lifts vertex 0 by half of 1, to y = 0.5, and 100 moves vertex 1
    // by the full 2, from x = 1 to x = 3.
    renderer->SetBlendShapeWeight(0, 50.0f);
    renderer->SetBlendShapeWeight(1, 100.0f);
    const std::shared_ptr<const Mesh> baked = renderer->GetBakedMesh();
    ASSERT_NE(baked, mesh);
    EXPECT_EQ(baked->GetVertices()[0], Vector3(0.0f, 0.5f, 0.0f));
    EXPECT_EQ(baked->GetVertices()[1], Vector3(3.0f, 0.0f, 0.0f));
    EXPECT_EQ(baked->GetTriangles(), mesh->GetTriangles());
    // The maximum takes x from vertex 1, y from vertex 0 and z from vertex 2, so it is right only
    // if the bounds follow the mixed positions.
    EXPECT_EQ(baked->GetBounds().GetMax(), Vector3(3.0f, 0.5f, 1.0f));
    EXPECT_EQ(mesh->GetVertices()[1], Vector3(1.0f, 0.0f, 0.0f)) << "the shared mesh is untouched";

    // Kept as a number, so the later comparison holds whether a rebuild refills the same mesh
    // object or makes another.
    const std::uint64_t version = baked->GetVersion();
    EXPECT_EQ(renderer->GetBakedMesh()->GetVersion(), version) << "unchanged weights: no rebuild";
    // Shape 0 still has weight 50, so this is a rebuild and not yet the return to the shared mesh
    // that follows once both weights are zero.
    renderer->SetBlendShapeWeight(1, 0.0f);
    EXPECT_NE(renderer->GetBakedMesh()->GetVersion(), version);
    EXPECT_EQ(renderer->GetBakedMesh()->GetVertices()[1], Vector3(1.0f, 0.0f, 0.0f));
    renderer->SetBlendShapeWeight(0, 0.0f);
    EXPECT_EQ(renderer->GetBakedMesh(), mesh);
}

TEST_F(SkinnedMeshRendererTest, ChangingTheSharedMeshRebuildsTheMix) {
    auto* renderer = GameObject::Create("Face")->AddComponent<SkinnedMeshRenderer>();
    const std::shared_ptr<Mesh> mesh = Brow();
    renderer->SetSharedMesh(mesh);
    renderer->SetBlendShapeWeight(0, 100.0f);
    // This read makes a mix before the vertices change; without it the later check would see a
    // first build, not a rebuild. Neither shape moves vertex 2, so its baked position shows the
    // base mesh alone.
    EXPECT_EQ(renderer->GetBakedMesh()->GetVertices()[2], Vector3(0.0f, 0.0f, 1.0f));
    const std::vector<Vector3> moved{Vector3(0.0f), Vector3(1.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 4.0f)};
    // The vertex count stays at three, so the existing shapes still fit.
    mesh->SetVertices(moved);
    EXPECT_EQ(renderer->GetBakedMesh()->GetVertices()[2], Vector3(0.0f, 0.0f, 4.0f))
        << "the mesh's version moved";
}

TEST_F(SkinnedMeshRendererTest, ShapesOfTheWrongSizeAreRefused) {
    const std::shared_ptr<Mesh> mesh = Brow();
    // One offset against three vertices. The refusal must leave the two existing shapes in place,
    // and an unknown name gives index -1.
    const std::vector<Vector3> tooFew{Vector3(1.0f)};
    EXPECT_FALSE(mesh->AddBlendShape("broken", tooFew));
    EXPECT_EQ(mesh->GetBlendShapeCount(), 2);
    EXPECT_EQ(mesh->GetBlendShapeIndex("broken"), -1);
}

} // namespace
} // namespace engine
