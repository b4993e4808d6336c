// The visible stencil: rims along every outline, and a plate with the outermost shapes cut out of it.
#include "game/pouring/StencilModel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/MeshFilter.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace crepe::test {
namespace {

// Builds stencil meshes from simple outlines and inspects the resulting triangles. One test uses a
// hole that fits inside the plate and checks the cut, the height limits and the winding; the other
// uses a hole that crosses the plate's edge and expects the rims alone plus a log message.
// Outlines, holes and radius are all set before BuildMesh, which turns them into the mesh.
class StencilModelTest : public engine::test::EngineFixture {
protected:
    static std::vector<engine::Vector2> Square(float _Half) {
        // Centred on the origin, with corners in the same turning order as the outline in the
        // second test.
        return {{-_Half, -_Half}, {_Half, -_Half}, {_Half, _Half}, {-_Half, _Half}};
    }
    // The plate's top faces: triangles whose three corners lie at the plate's height.
    static std::vector<engine::Vector3> PlateCentres(const engine::Mesh& _Mesh, float _Height) {
        std::vector<engine::Vector3> centres;
        const auto& v = _Mesh.GetVertices();
        const auto& t = _Mesh.GetTriangles();
        // Three indices make a triangle. Writing the bound as i + 2 < size also copes with an
        // empty list, where size - 2 would wrap around.
        for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
            if (std::abs(v[t[i]].y - _Height) < 1e-5f && std::abs(v[t[i + 1]].y - _Height) < 1e-5f &&
                std::abs(v[t[i + 2]].y - _Height) < 1e-5f) {
                // The mean of the corners lies inside its triangle, so a centre within the hole's
                // bounds shows that plate covers the shape.
                centres.push_back((v[t[i]] + v[t[i + 1]] + v[t[i + 2]]) / 3.0f);
            }
        }
        return centres;
    }
};

TEST_F(StencilModelTest, ThePlateIsCutWhereTheShapesAreAndTheRimsStandAlongTheOutlines) {
    engine::GameObject* object = engine::GameObject::Create("Stencil");
    auto* stencil = object->AddComponent<StencilModel>();
    stencil->SetOutlines({Square(0.5f)});
    stencil->SetPlateHoles({Square(0.5f)});
    // The hole's corners lie about 0.71 from the centre, well within the radius of 1.5, so the cut
    // is possible.
    stencil->SetPlateRadius(1.5f);
    const std::shared_ptr<engine::Mesh> mesh = stencil->BuildMesh();
    ASSERT_TRUE(mesh);
    const std::vector<engine::Vector3> plate = PlateCentres(*mesh, 0.1f);
    // Without this the loop below would pass on a mesh that has no plate at all.
    ASSERT_FALSE(plate.empty());
    for (const engine::Vector3& centre : plate) {
        EXPECT_FALSE(std::abs(centre.x) < 0.5f && std::abs(centre.z) < 0.5f) << "no plate over the shape";
    }
    for (const engine::Vector3& vertex : mesh->GetVertices()) {
        EXPECT_GE(vertex.y, 0.0f);
        EXPECT_LE(vertex.y, 0.16f + 1e-6f) << "nothing above the rims";
    }
    // Every face is wound to look out of the stencil: the plate's and the rims' tops look up.
    const auto& v = mesh->GetVertices();
    const auto& t = mesh->GetTriangles();
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        // The sign of y tells which way a face looks. Corners (0,0,0), (0,0,1), (1,0,0) give
        // (0,1,0), which is up; swapping the last two gives down.
        const engine::Vector3 normal = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        const bool flat =
            std::abs(v[t[i]].y - v[t[i + 1]].y) < 1e-6f && std::abs(v[t[i]].y - v[t[i + 2]].y) < 1e-6f;
        if (flat) {
            // Zero fails too, so a flat triangle without area is also reported. Dividing the index
            // by 3 gives the triangle's number.
            EXPECT_GT(normal.y, 0.0f) << "triangle " << i / 3;
        }
    }
}

TEST_F(StencilModelTest, APlateThatCannotBeCutLeavesTheRimsAndSaysSo) {
    engine::GameObject* object = engine::GameObject::Create("Stencil");
    auto* stencil = object->AddComponent<StencilModel>();
    // It spans x from 0.5 to 1.5, so with a plate radius of 1 it lies partly outside.
    const std::vector<engine::Vector2> across = {{0.5f, -0.5f}, {1.5f, -0.5f}, {1.5f, 0.5f}, {0.5f, 0.5f}};
    stencil->SetOutlines({across});
    stencil->SetPlateHoles({across}); // across the plate's edge
    stencil->SetPlateRadius(1.0f);
    // In place before BuildMesh, which is where the message is logged.
    engine::LogCapture log;
    const std::shared_ptr<engine::Mesh> mesh = stencil->BuildMesh();
    EXPECT_TRUE(log.Contains("only the rims are drawn"));
    ASSERT_TRUE(mesh);
    EXPECT_TRUE(PlateCentres(*mesh, 0.1f).empty());
    // Failing to cut the plate must not cost the rest of the mesh.
    EXPECT_GT(mesh->GetTriangleCount(), 0u) << "the rims";
}

} // namespace
} // namespace crepe::test
