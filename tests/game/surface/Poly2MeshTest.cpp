// Polygon to mesh: the exact vertices, UVs and up-facing triangles of a crepe's top face, whatever the
// rings' orientation, other planes, and failure on degenerate outlines.
#include "game/surface/Poly2Mesh.h"

#include "engine/math/Rotation.h"
#include "tests/engine/math/MathTestHelpers.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace crepe {
namespace {

using engine::Vector2;
using engine::Vector3;
using engine::test::VectorsNear;
using Status = engine::Triangulation::Status;

// The corners run counter-clockwise when x points right and z points up, all at the height _Y.
std::vector<Vector3> SquareAt(float _Min, float _Max, float _Y) {
    return {{_Min, _Y, _Min}, {_Max, _Y, _Min}, {_Max, _Y, _Max}, {_Min, _Y, _Max}};
}

std::vector<Vector3> Reversed(std::vector<Vector3> _Ring) {
    return {_Ring.rbegin(), _Ring.rend()};
}

// The winding decides the direction: corners a, b, c give (b − a) × (c − a). Corners in SquareAt's
// order give +x × +z, which is −y, so an up-facing triangle runs the other way round. A triangle
// without area has no direction to normalize.
Vector3 FaceNormal(const engine::Mesh& _Mesh, std::size_t _Triangle) {
    const auto& v = _Mesh.GetVertices();
    const auto& t = _Mesh.GetTriangles();
    const Vector3 a = v[t[3 * _Triangle]];
    return glm::normalize(glm::cross(v[t[3 * _Triangle + 1]] - a, v[t[3 * _Triangle + 2]] - a));
}

// Each vertex is introduced by the triangle list in index order: 0 first, then 1, and so on.
bool VerticesInFirstSeenOrder(const engine::Mesh& _Mesh) {
    // The lowest index not seen so far. The list 0 1 2 0 2 3 raises it to 4 and passes for four
    // vertices; a list starting 0 2 fails, since 2 is above 1.
    std::uint32_t next = 0;
    for (std::uint32_t index : _Mesh.GetTriangles()) {
        if (index > next) {
            return false;
        }
        next = std::max(next, index + 1);
    }
    // A vertex that no triangle uses leaves next below the vertex count.
    return next == _Mesh.GetVertexCount();
}

TEST(Poly2MeshTest, SquareWithAHoleGivesItsEightCornersFacingUp) {
    struct Case {
        std::string name;
        bool reverseOutside;
        bool reverseHole;
    };
    // Each case runs through the same checks, so the mesh must not depend on which way the caller
    // lists either ring.
    const Case cases[] = {
        {"counter-clockwise outline, clockwise hole", false, true},
        {"clockwise outline, counter-clockwise hole", true, false},
        {"both counter-clockwise", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Poly2Mesh::Polygon polygon;
        polygon.outside = c.reverseOutside ? Reversed(SquareAt(-2, 2, 0.5f)) : SquareAt(-2, 2, 0.5f);
        polygon.holes.push_back(c.reverseHole ? Reversed(SquareAt(-1, 1, 0.5f)) : SquareAt(-1, 1, 0.5f));
        polygon.planeNormal = engine::c_Up;

        // Starts as Failed, so that Ok can only have come from CreateMesh.
        Status status = Status::Failed;
        const std::shared_ptr<engine::Mesh> mesh = Poly2Mesh::CreateMesh(polygon, &status);
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(status, Status::Ok);
        EXPECT_TRUE(engine::test::RotationsNear(
            polygon.rotation, engine::Rotation::FromToRotation(engine::c_Up, engine::c_Forward), 1e-4f))
            << "the rotation is computed and stored on the polygon";

        ASSERT_EQ(mesh->GetVertexCount(), 8u);
        std::vector<Vector3> corners = SquareAt(-2, 2, 0.5f);
        const std::vector<Vector3> inner = SquareAt(-1, 1, 0.5f);
        corners.insert(corners.end(), inner.begin(), inner.end());
        // The vertex order is left open here, so each corner is searched for and must turn up
        // exactly once; together with the count of 8 this rules out duplicates and strays.
        for (const Vector3& corner : corners) {
            const auto& vertices = mesh->GetVertices();
            EXPECT_EQ(std::count_if(vertices.begin(), vertices.end(),
                                    [&](const Vector3& v) { return VectorsNear(v, corner, 1e-6f); }),
                      1)
                << "corner (" << corner.x << ", " << corner.y << ", " << corner.z << ")";
        }
        for (std::size_t k = 0; k < 8; ++k) {
            const Vector3& vertex = mesh->GetVertices()[k];
            // Compared without a tolerance: the UV has to be the vertex's own x and z, bit for bit
            // in value.
            EXPECT_EQ(mesh->GetUVs()[k], Vector2(vertex.x, vertex.z));
            EXPECT_TRUE(VectorsNear(mesh->GetNormals()[k], engine::c_Up, 1e-6f));
        }
        // A polygon of n points with h holes splits into n + 2h − 2 triangles, here 8 + 2 − 2 = 8.
        ASSERT_EQ(mesh->GetTriangleCount(), 8u);
        for (std::size_t t = 0; t < mesh->GetTriangleCount(); ++t) {
            EXPECT_TRUE(VectorsNear(FaceNormal(*mesh, t), engine::c_Up, 1e-6f)) << "triangle " << t;
        }
        EXPECT_TRUE(VerticesInFirstSeenOrder(*mesh));
        EXPECT_TRUE(VectorsNear(mesh->GetBounds().GetMin(), Vector3(-2, 0.5f, -2), 1e-6f));
        EXPECT_TRUE(VectorsNear(mesh->GetBounds().GetMax(), Vector3(2, 0.5f, 2), 1e-6f));
    }
}

TEST(Poly2MeshTest, TrianglesFaceAlongThePlaneNormal) {
    // A triangle in the plane x + y + z = 3 (normal along (1, 1, 1)) and one in the x–y plane.
    const Vector3 tilted = glm::normalize(Vector3(1, 1, 1));
    struct Case {
        std::string name;
        std::vector<Vector3> outside;
        Vector3 planeNormal;
    };
    // The first two cases list the same points in opposite directions, with cross products (9, 9,
    // 9) and (−9, −9, −9) as listed. Both must still face along tilted, so the plane normal
    // decides the winding and the input order does not.
    const std::vector<Case> cases = {
        {"tilted plane", {{3, 0, 0}, {0, 3, 0}, {0, 0, 3}}, tilted},
        {"tilted plane, other orientation", {{0, 0, 3}, {0, 3, 0}, {3, 0, 0}}, tilted},
        {"x-y plane", {{0, 0, 1}, {0, 2, 1}, {2, 0, 1}}, engine::c_Forward},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Poly2Mesh::Polygon polygon;
        polygon.outside = c.outside;
        polygon.planeNormal = c.planeNormal;
        const std::shared_ptr<engine::Mesh> mesh = Poly2Mesh::CreateMesh(polygon);
        ASSERT_NE(mesh, nullptr);
        ASSERT_EQ(mesh->GetTriangleCount(), 1u);
        EXPECT_TRUE(VectorsNear(FaceNormal(*mesh, 0), c.planeNormal, 1e-5f));
        for (const Vector3& vertex : mesh->GetVertices()) {
            EXPECT_TRUE(std::any_of(c.outside.begin(), c.outside.end(), [&](const Vector3& p) {
                return VectorsNear(vertex, p, 1e-5f);
            })) << "the points come back where they were";
        }
    }
}

TEST(Poly2MeshTest, DegenerateOutlinesGiveNoMesh) {
    struct Case {
        std::string name;
        std::vector<Vector3> outside;
        std::vector<std::vector<Vector3>> holes;
        Status expected;
    };
    // In x and z, the bow tie's edges (0, 0)–(2, 2) and (2, 0)–(0, 2) meet at (1, 1). The last
    // hole spans 3 to 5 and cuts the outline, which ends at 4, in (4, 3) and (3, 4).
    const std::vector<Case> cases = {
        {"no points", {}, {}, Status::TooFewPoints},
        {"two points", {{0, 0, 0}, {1, 0, 0}}, {}, Status::TooFewPoints},
        {"a point twice", {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {}, Status::CoincidentPoints},
        {"a bow tie", {{0, 0, 0}, {2, 0, 2}, {2, 0, 0}, {0, 0, 2}}, {}, Status::CrossingEdges},
        {"a hole across the outline", SquareAt(0, 4, 0), {SquareAt(3, 5, 0)}, Status::CrossingEdges},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Poly2Mesh::Polygon polygon;
        polygon.outside = c.outside;
        polygon.holes = c.holes;
        polygon.planeNormal = engine::c_Up;
        // None of the cases expects Ok, so a failure that leaves the status unwritten is caught.
        Status status = Status::Ok;
        EXPECT_EQ(Poly2Mesh::CreateMesh(polygon, &status), nullptr);
        EXPECT_EQ(status, c.expected);
    }
}

} // namespace
} // namespace crepe
