// The flat ribbon: vertices either side of each point, texture coordinates in half-widths, triangles
// facing up, and what happens with too few or repeated points.
#include "engine/render/LineRendererPlus.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "tests/engine/math/MathTestHelpers.h"
#include "tests/support/EngineFixture.h"

#include <cmath>
#include <gtest/gtest.h>

namespace engine {
namespace {

class LineRendererPlusTest : public test::EngineFixture {
protected:
    LineRendererPlus* line = nullptr;
    void SetUp() override {
        EngineFixture::SetUp();
        line = GameObject::Create("Line")->AddComponent<LineRendererPlus>();
        line->SetThickness(0.1f);
    }
};

TEST_F(LineRendererPlusTest, RibbonRunsThroughThePointsWithLengthInHalfWidths) {
    // Along +z, then a turn onto +x.
    line->SetPositions({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {1, 0, 2}});
    line->Generate();

    ASSERT_NE(line->GetMesh(), nullptr);
    const Mesh& mesh = *line->GetMesh();
    EXPECT_EQ(mesh.GetName(), "Line");
    EXPECT_EQ(line->GetComponent<MeshFilter>()->GetMesh(), line->GetMesh()) << "filter added and filled";
    EXPECT_NE(line->GetComponent<MeshRenderer>(), nullptr) << "renderer added";
    ASSERT_EQ(mesh.GetVertexCount(), 8u);
    ASSERT_EQ(mesh.GetTriangleCount(), 6u);

    // Looking along +z, u = 0 lies on the left (-x) and u = 1 on the right.
    EXPECT_TRUE(test::VectorsNear(mesh.GetVertices()[0], Vector3(-0.1f, 0, 0), 1e-6f));
    EXPECT_TRUE(test::VectorsNear(mesh.GetVertices()[1], Vector3(0.1f, 0, 0), 1e-6f));
    EXPECT_TRUE(test::VectorsNear(mesh.GetVertices()[5], Vector3(0.1f, 0, 2), 1e-6f));
    // The last point takes its side from the step that reaches it (along +x: left is +z).
    EXPECT_TRUE(test::VectorsNear(mesh.GetVertices()[6], Vector3(1, 0, 2.1f), 1e-6f));
    EXPECT_TRUE(test::VectorsNear(mesh.GetVertices()[7], Vector3(1, 0, 1.9f), 1e-6f));

    const float expectedV[] = {0.0f, 10.0f, 20.0f, 30.0f};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(test::VectorsNear(mesh.GetUVs()[2 * i], Vector2(0, expectedV[i]), 1e-4f));
        EXPECT_TRUE(test::VectorsNear(mesh.GetUVs()[2 * i + 1], Vector2(1, expectedV[i]), 1e-4f));
    }
    EXPECT_EQ(std::vector<std::uint32_t>(mesh.GetTriangles().begin(), mesh.GetTriangles().begin() + 6),
              (std::vector<std::uint32_t>{1, 0, 3, 0, 2, 3}));
    for (const Vector3& normal : mesh.GetNormals()) {
        EXPECT_TRUE(test::VectorsNear(normal, c_Up, 1e-5f)) << "the ribbon faces up";
    }
}

TEST_F(LineRendererPlusTest, RepeatedPointsKeepTheRibbonFinite) {
    line->SetPositions({{0, 0, 0}, {0, 0, 1}, {0, 0, 1}, {0, 0, 2}});
    line->Generate();
    for (const Vector3& v : line->GetMesh()->GetVertices()) {
        ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
    }
    EXPECT_TRUE(test::VectorsNear(line->GetMesh()->GetVertices()[4], Vector3(-0.1f, 0, 1), 1e-6f));
}

TEST_F(LineRendererPlusTest, FewerThanTwoPointsGiveAnEmptyMeshAndAnError) {
    LogCapture log;
    line->SetPositions({{0, 0, 0}});
    line->Generate();
    ASSERT_NE(line->GetMesh(), nullptr);
    EXPECT_EQ(line->GetMesh()->GetVertexCount(), 0u);
    EXPECT_TRUE(log.Contains("LineRendererPlus 'Line' needs at least two positions, has 1"));
}

} // namespace
} // namespace engine
