// Mesh: derived normals, tangents and bounds, and the refusal of lists that would not fit together.
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"
#include "tests/engine/math/MathTestHelpers.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace engine {
namespace {

using test::VectorsNear;

// A unit quad in the plane y = 0 facing up, with UVs (u, v) = (_USign · x, z).
void FillQuad(Mesh& _Mesh, float _USign) {
    // Listed counter-clockwise as seen from above, starting at the origin: vertex 2 at (1, 0, 1)
    // is the corner opposite vertex 0.
    const std::vector<Vector3> vertices = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
    std::vector<Vector2> uvs;
    for (const Vector3& v : vertices) {
        uvs.emplace_back(_USign * v.x, v.z);
    }
    // The vertices must go in first: SetUVs refuses a list of another length than the vertex list,
    // and SetTriangles refuses an index beyond it. A failed ASSERT here leaves this helper but not
    // the test that called it.
    ASSERT_TRUE(_Mesh.SetVertices(vertices));
    ASSERT_TRUE(_Mesh.SetUVs(uvs));
    // The winding makes the quad face up: for 0, 2, 1 the cross product of (1, 0, 1) and (1, 0, 0)
    // is (0, 1, 0), and 0, 3, 2 gives the same. Swapping two indices would turn that half's normal
    // to -y.
    ASSERT_TRUE(_Mesh.SetTriangles(std::vector<std::uint32_t>{0, 2, 1, 0, 3, 2}));
}

TEST(MeshTest, NormalsAreAreaWeightedAndUnusedVerticesGetZero) {
    Mesh mesh;
    // Vertex 0 is shared by a triangle in y = 0 (area 2, facing up) and one in x = 0 (area 0.5, facing +x).
    ASSERT_TRUE(mesh.SetVertices(
        std::vector<Vector3>{{0, 0, 0}, {0, 0, 2}, {2, 0, 0}, {0, 1, 0}, {0, 0, 1}, {5, 5, 5}}));
    ASSERT_TRUE(mesh.SetTriangles(std::vector<std::uint32_t>{0, 1, 2, 0, 3, 4}));
    mesh.RecalculateNormals();

    const std::vector<Vector3>& normals = mesh.GetNormals();
    ASSERT_EQ(normals.size(), 6u);
    // The edge cross products are (0, 4, 0) and (1, 0, 0), twice the areas, so vertex 0 sums to
    // (1, 4, 0) before it is normalized. Averaging unit normals would give the direction (1, 1, 0)
    // instead.
    EXPECT_TRUE(VectorsNear(normals[0], glm::normalize(Vector3(1, 4, 0)), 1e-6f));
    EXPECT_TRUE(VectorsNear(normals[1], Vector3(0, 1, 0), 1e-6f));
    EXPECT_TRUE(VectorsNear(normals[3], Vector3(1, 0, 0), 1e-6f));
    // The comparison is exact because a zero sum must not be normalized: dividing by its zero
    // length would give NaN, which equals nothing.
    EXPECT_EQ(normals[5], Vector3(0.0f)) << "no triangle uses vertex 5";
}

TEST(MeshTest, BoundsEncloseTheVertices) {
    Mesh mesh;
    mesh.RecalculateBounds();
    EXPECT_EQ(mesh.GetBounds(), Bounds()) << "an empty mesh has zero bounds";

    // The extremes are spread over different vertices, so each axis has to be searched by itself:
    // the lowest corner (-1, -2, 0) is not a vertex of the mesh. The centre is halfway, for
    // example (-1 + 3) / 2 = 1 in x.
    ASSERT_TRUE(mesh.SetVertices(std::vector<Vector3>{{-1, 2, 0}, {3, -2, 1}, {0, 0, 5}}));
    mesh.RecalculateBounds();
    EXPECT_EQ(mesh.GetBounds().GetMin(), Vector3(-1, -2, 0));
    EXPECT_EQ(mesh.GetBounds().GetMax(), Vector3(3, 2, 5));
    EXPECT_EQ(mesh.GetBounds().GetCenter(), Vector3(1, 0, 2.5f));
}

TEST(MeshTest, TangentsFollowTheUDirectionWithItsHandedness) {
    for (const float uSign : {1.0f, -1.0f}) {
        SCOPED_TRACE(uSign);
        Mesh mesh;
        FillQuad(mesh, uSign);
        // Normals come before tangents, since the sign in a tangent's w is measured against the
        // cross product of normal and tangent.
        mesh.RecalculateNormals();
        mesh.RecalculateTangents();
        ASSERT_EQ(mesh.GetTangents().size(), 4u);
        for (const Vector3& normal : mesh.GetNormals()) {
            EXPECT_TRUE(VectorsNear(normal, Vector3(0, 1, 0), 1e-6f));
        }
        // v runs along +z while cross(up, +x) is -z: the bitangent is flipped for u = x, not for u = -x.
        const Vector4 expected = uSign > 0 ? Vector4(1, 0, 0, -1) : Vector4(-1, 0, 0, 1);
        for (const Vector4& tangent : mesh.GetTangents()) {
            EXPECT_TRUE(VectorsNear(tangent, expected, 1e-6f));
        }
    }

    Mesh withoutUvs;
    ASSERT_TRUE(withoutUvs.SetVertices(std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}));
    // The normals are computed here too, so that the UVs are the one input the tangents lack.
    withoutUvs.RecalculateNormals();
    withoutUvs.RecalculateTangents();
    EXPECT_TRUE(withoutUvs.GetTangents().empty());
}

TEST(MeshTest, RefusesListsThatDoNotFitAndStaysAsItWas) {
    struct Case {
        std::string name;
        std::function<bool(Mesh&)> change;
    };
    const std::vector<Case> cases = {
        {"index beyond the vertices",
         [](Mesh& m) {
             // The quad has four vertices, so 3 is the last valid index and 4 the first that must
             // be refused.
             return m.SetTriangles(std::vector<std::uint32_t>{0, 1, 4});
         }},
        {"index count not a multiple of three",
         [](Mesh& m) {
             return m.SetTriangles(std::vector<std::uint32_t>{0, 1});
         }},
        {"fewer vertices than the triangles use",
         [](Mesh& m) {
             // Accepting two vertices would leave the quad's indices 2 and 3 pointing at nothing.
             return m.SetVertices(std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}});
         }},
        {"UVs for another vertex count",
         [](Mesh& m) {
             return m.SetUVs(std::vector<Vector2>{{0, 0}});
         }},
        {"normals for another vertex count", [](Mesh& m) { return m.SetNormals(std::vector<Vector3>(5)); }},
        {"tangents for another vertex count", [](Mesh& m) { return m.SetTangents(std::vector<Vector4>(3)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mesh mesh;
        FillQuad(mesh, 1.0f);
        // The capture starts after the quad is filled, so the count below covers the refused
        // change alone.
        LogCapture log;
        EXPECT_FALSE(c.change(mesh));
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_EQ(mesh.GetVertexCount(), 4u);
        EXPECT_EQ(mesh.GetUVs().size(), 4u);
        EXPECT_EQ(mesh.GetTriangles(), (std::vector<std::uint32_t>{0, 2, 1, 0, 3, 2}));
    }
}

TEST(MeshTest, AttributesFollowANewVertexCount) {
    Mesh mesh;
    FillQuad(mesh, 1.0f);
    mesh.RecalculateNormals();
    // Six vertices still cover the highest index in use, 3, so this list is accepted. The UVs and
    // normals grow from four entries to six.
    ASSERT_TRUE(mesh.SetVertices(std::vector<Vector3>(6, Vector3(1.0f))));
    EXPECT_EQ(mesh.GetUVs().size(), 6u);
    EXPECT_EQ(mesh.GetNormals().size(), 6u);
    EXPECT_EQ(mesh.GetUVs()[2], Vector2(1, 1)) << "existing entries are kept";
    // New entries are filled with zero, while entry 2 above still holds the quad's (1, 1).
    EXPECT_EQ(mesh.GetUVs()[5], Vector2(0, 0));
    EXPECT_TRUE(mesh.GetTangents().empty()) << "a list never set stays empty";

    mesh.Clear();
    EXPECT_EQ(mesh.GetVertexCount(), 0u);
    EXPECT_TRUE(mesh.GetTriangles().empty());
    EXPECT_TRUE(mesh.GetUVs().empty());
}

} // namespace
} // namespace engine
