// Construction of the primitive meshes.
#include "engine/render/PrimitiveMesh.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine {

// Builds quads, boxes, cylinders, spheres and cones as meshes centred on the origin, with _Size as
// the full extent along each axis. Awake passes the reflected fields to Create, which picks the
// function for the shape, and puts the result in the object's MeshFilter, adding one if needed.
// Each of those functions collects vertices and indices in a local Builder, which turns triangles
// to face a given outward direction and finally hands its arrays to a new Mesh.
void PrimitiveMesh::Reflect(FieldTable<PrimitiveMesh>& _Table) {
    _Table.Field("m_Shape", &PrimitiveMesh::m_Shape)
        .Field("m_Size", &PrimitiveMesh::m_Size)
        .Field("m_Segments", &PrimitiveMesh::m_Segments)
        .Field("m_TopScale", &PrimitiveMesh::m_TopScale);
}

ENGINE_COMPONENT(PrimitiveMesh);

namespace {

constexpr int c_MinimumSegments = 3;

// Gathers the data of one mesh. The position, normal and UV arrays grow together through Add, so
// one index serves all three. Finish moves data out, so a Builder is good for a single mesh.
struct Builder {
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> triangles;

    std::uint32_t Add(const Vector3& _Position, const Vector3& _Normal, const Vector2& _Uv) {
        vertices.push_back(_Position);
        normals.push_back(_Normal);
        uvs.push_back(_Uv);
        return static_cast<std::uint32_t>(vertices.size() - 1);
    }

    // Front faces turn clockwise as seen from outside; the order is fixed here from the wanted
    // facing so that each shape can list its corners in any order.
    void Triangle(std::uint32_t _A, std::uint32_t _B, std::uint32_t _C, const Vector3& _Outward) {
        // The cross product shows which side the order A, B, C faces. With A (0,0,0), B (0,0,1)
        // and C (1,0,0) it is (0,1,0): an upward _Outward keeps the order, a downward one gives A,
        // C, B. Only the sign of the dot product counts, so _Outward need not have unit length.
        const Vector3 face = glm::cross(vertices[_B] - vertices[_A], vertices[_C] - vertices[_A]);
        if (glm::dot(face, _Outward) < 0.0f) {
            std::swap(_B, _C);
        }
        triangles.insert(triangles.end(), {_A, _B, _C});
    }

    // Splits along the diagonal from A to C, so the corners must follow the outline, in either
    // direction; out of order, the two triangles would overlap.
    void Quad(std::uint32_t _A, std::uint32_t _B, std::uint32_t _C, std::uint32_t _D,
              const Vector3& _Outward) {
        Triangle(_A, _B, _C, _Outward);
        Triangle(_A, _C, _D, _Outward);
    }

    [[nodiscard]] std::shared_ptr<Mesh> Finish() {
        auto mesh = std::make_shared<Mesh>();
        mesh->SetVertices(std::move(vertices));
        mesh->SetNormals(normals);
        mesh->SetUVs(std::move(uvs));
        mesh->SetTriangles(std::move(triangles));
        // Tangents and bounds are derived from the data set above, so they come last.
        mesh->RecalculateTangents();
        mesh->RecalculateBounds();
        return mesh;
    }
};

// Four corners of a face around _Center spanned by the half axes _U and _V.
void AddFace(Builder& _Builder, const Vector3& _Center, const Vector3& _U, const Vector3& _V) {
    // The order of the half axes decides which way the face looks: _U along +z and _V along +x
    // give +y, and swapping them gives -y.
    const Vector3 normal = glm::normalize(glm::cross(_U, _V));
    const std::uint32_t a = _Builder.Add(_Center - _U - _V, normal, Vector2(0.0f, 0.0f));
    const std::uint32_t b = _Builder.Add(_Center + _U - _V, normal, Vector2(1.0f, 0.0f));
    const std::uint32_t c = _Builder.Add(_Center + _U + _V, normal, Vector2(1.0f, 1.0f));
    const std::uint32_t d = _Builder.Add(_Center - _U + _V, normal, Vector2(0.0f, 1.0f));
    _Builder.Quad(a, b, c, d, normal);
}

} // namespace

void PrimitiveMesh::Awake() {
    MeshFilter* filter = GetComponent<MeshFilter>();
    if (filter == nullptr) {
        filter = GetGameObject()->AddComponent<MeshFilter>();
    }
    filter->SetMesh(Create(m_Shape, m_Size, m_Segments, m_TopScale));
}

std::shared_ptr<Mesh> PrimitiveMesh::CreateQuad(const Vector2& _Size) {
    Builder builder;
    const Vector2 half = _Size * 0.5f;
    const std::uint32_t a = builder.Add(Vector3(-half.x, -half.y, 0.0f), c_Back, Vector2(0.0f, 0.0f));
    const std::uint32_t b = builder.Add(Vector3(half.x, -half.y, 0.0f), c_Back, Vector2(1.0f, 0.0f));
    const std::uint32_t c = builder.Add(Vector3(half.x, half.y, 0.0f), c_Back, Vector2(1.0f, 1.0f));
    const std::uint32_t d = builder.Add(Vector3(-half.x, half.y, 0.0f), c_Back, Vector2(0.0f, 1.0f));
    builder.Quad(a, b, c, d, c_Back);
    return builder.Finish();
}

// Six faces with four vertices each make 24, so each box corner is stored three times, once per
// face normal, and the edges stay sharp in lighting.
std::shared_ptr<Mesh> PrimitiveMesh::CreateBox(const Vector3& _Size) {
    Builder builder;
    const Vector3 h = _Size * 0.5f;
    AddFace(builder, Vector3(0.0f, h.y, 0.0f), Vector3(0.0f, 0.0f, h.z), Vector3(h.x, 0.0f, 0.0f));
    AddFace(builder, Vector3(0.0f, -h.y, 0.0f), Vector3(h.x, 0.0f, 0.0f), Vector3(0.0f, 0.0f, h.z));
    AddFace(builder, Vector3(h.x, 0.0f, 0.0f), Vector3(0.0f, h.y, 0.0f), Vector3(0.0f, 0.0f, h.z));
    AddFace(builder, Vector3(-h.x, 0.0f, 0.0f), Vector3(0.0f, 0.0f, h.z), Vector3(0.0f, h.y, 0.0f));
    AddFace(builder, Vector3(0.0f, 0.0f, h.z), Vector3(h.x, 0.0f, 0.0f), Vector3(0.0f, h.y, 0.0f));
    AddFace(builder, Vector3(0.0f, 0.0f, -h.z), Vector3(0.0f, h.y, 0.0f), Vector3(h.x, 0.0f, 0.0f));
    return builder.Finish();
}

std::shared_ptr<Mesh> PrimitiveMesh::CreateCylinder(const Vector3& _Size, int _Segments) {
    Builder builder;
    const int segments = std::max(_Segments, c_MinimumSegments);
    const Vector3 h = _Size * 0.5f;
    const std::uint32_t top = builder.Add(Vector3(0.0f, h.y, 0.0f), c_Up, Vector2(0.5f));
    const std::uint32_t bottom = builder.Add(Vector3(0.0f, -h.y, 0.0f), c_Down, Vector2(0.5f));
    std::vector<std::uint32_t> rimTop;
    std::vector<std::uint32_t> rimBottom;
    std::vector<std::uint32_t> sideTop;
    std::vector<std::uint32_t> sideBottom;
    // The last step repeats the first position with u = 1 instead of 0; sharing that vertex would
    // run the texture backwards across the last segment.
    for (int i = 0; i <= segments; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(segments);
        const float angle = u * glm::two_pi<float>();
        const Vector2 ring(std::sin(angle), std::cos(angle)); // from +z toward +x
        const Vector3 rim(ring.x * h.x, 0.0f, ring.y * h.z);
        const Vector2 capUv = Vector2(ring.x, ring.y) * 0.5f + 0.5f;
        // Dividing by the half extents gives the normal of an ellipse: with h.x 2 and h.z 1 at 45
        // degrees, (0.354, 0.707) normalizes to (0.447, 0.894), leaning toward z. The floor avoids
        // dividing by zero.
        const Vector3 sideNormal =
            glm::normalize(Vector3(ring.x / std::max(h.x, 1e-6f), 0.0f, ring.y / std::max(h.z, 1e-6f)));
        rimTop.push_back(builder.Add(rim + Vector3(0.0f, h.y, 0.0f), c_Up, capUv));
        rimBottom.push_back(builder.Add(rim - Vector3(0.0f, h.y, 0.0f), c_Down, capUv));
        sideTop.push_back(builder.Add(rim + Vector3(0.0f, h.y, 0.0f), sideNormal, Vector2(u, 1.0f)));
        sideBottom.push_back(builder.Add(rim - Vector3(0.0f, h.y, 0.0f), sideNormal, Vector2(u, 0.0f)));
    }
    for (int i = 0; i < segments; ++i) {
        builder.Triangle(top, rimTop[i], rimTop[i + 1], c_Up);
        builder.Triangle(bottom, rimBottom[i], rimBottom[i + 1], c_Down);
        // The two edge normals sum to a direction through the middle of the segment, which is
        // outward for both triangles.
        const Vector3 outward = builder.normals[sideTop[i]] + builder.normals[sideTop[i + 1]];
        builder.Quad(sideBottom[i], sideTop[i], sideTop[i + 1], sideBottom[i + 1], outward);
    }
    return builder.Finish();
}

std::shared_ptr<Mesh> PrimitiveMesh::CreateSphere(const Vector3& _Size, int _Segments) {
    Builder builder;
    const int segments = std::max(_Segments, c_MinimumSegments);
    // The rings span pi and the segments two pi, so half as many rings give equal angular steps.
    // At least 2 are needed to have a ring between the poles.
    const int rings = std::max(segments / 2, 2);
    const Vector3 h = _Size * 0.5f;
    for (int r = 0; r <= rings; ++r) {
        const float v = static_cast<float>(r) / static_cast<float>(rings);
        const float polar = v * glm::pi<float>();
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const float azimuth = u * glm::two_pi<float>();
            // Rings run from the bottom pole (v = 0, y = -1) to the top one (v = 1, y = 1). Each
            // pole is stored segments + 1 times, so that its copies can carry different u values.
            const Vector3 unit(std::sin(polar) * std::sin(azimuth), -std::cos(polar),
                               std::sin(polar) * std::cos(azimuth));
            const Vector3 normal = glm::normalize(unit / glm::max(h, Vector3(1e-6f)));
            builder.Add(unit * h, normal, Vector2(u, v));
        }
    }
    // Matches the order in which the loops above add vertices, segments + 1 per ring: with 8
    // segments, ring 2, segment 3 is 2 * 9 + 3 = 21.
    const auto index = [&](int _Ring, int _Segment) {
        return static_cast<std::uint32_t>(_Ring * (segments + 1) + _Segment);
    };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            // Positions serve as outward directions because the shape is centred on the origin.
            // Beside a pole two corners coincide, so one of the quad's triangles has practically
            // no area.
            const Vector3 outward = builder.vertices[index(r, s)] + builder.vertices[index(r + 1, s + 1)];
            builder.Quad(index(r, s), index(r, s + 1), index(r + 1, s + 1), index(r + 1, s), outward);
        }
    }
    return builder.Finish();
}

std::shared_ptr<Mesh> PrimitiveMesh::CreateCone(const Vector3& _Size, int _Segments, float _TopScale) {
    Builder builder;
    const int segments = std::max(_Segments, c_MinimumSegments);
    // 0 closes the cone to a point and 1 makes it a cylinder.
    const float top = std::clamp(_TopScale, 0.0f, 1.0f);
    const Vector3 h = _Size * 0.5f;
    const std::uint32_t bottom = builder.Add(Vector3(0.0f, -h.y, 0.0f), c_Down, Vector2(0.5f));
    const std::uint32_t cap = builder.Add(Vector3(0.0f, h.y, 0.0f), c_Up, Vector2(0.5f));
    std::vector<std::uint32_t> rimBottom;
    std::vector<std::uint32_t> rimTop;
    std::vector<std::uint32_t> sideBottom;
    std::vector<std::uint32_t> sideTop;
    for (int i = 0; i <= segments; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(segments);
        const float angle = u * glm::two_pi<float>();
        const Vector2 ring(std::sin(angle), std::cos(angle)); // from +z toward +x
        const Vector3 base(ring.x * h.x, -h.y, ring.y * h.z);
        const Vector3 upper(ring.x * h.x * top, h.y, ring.y * h.z * top);
        const Vector2 capUv = Vector2(ring.x, ring.y) * 0.5f + 0.5f;
        // The slant leans the side's normal up by how much the cone narrows over its height.
        const Vector3 sideNormal =
            glm::normalize(Vector3(ring.x / std::max(h.x, 1e-6f), (1.0f - top) / std::max(_Size.y, 1e-6f),
                                   ring.y / std::max(h.z, 1e-6f)));
        rimBottom.push_back(builder.Add(base, c_Down, capUv));
        // Shrinks the cap's UVs around 0.5 along with the rim, so the texture keeps the base's
        // scale: with top 0.5, 0 becomes 0.25 and 1 becomes 0.75.
        rimTop.push_back(builder.Add(upper, c_Up, capUv * top + Vector2(0.5f * (1.0f - top))));
        sideBottom.push_back(builder.Add(base, sideNormal, Vector2(u, 0.0f)));
        sideTop.push_back(builder.Add(upper, sideNormal, Vector2(u, 1.0f)));
    }
    for (int i = 0; i < segments; ++i) {
        builder.Triangle(bottom, rimBottom[i], rimBottom[i + 1], c_Down);
        const Vector3 outward = builder.normals[sideBottom[i]] + builder.normals[sideBottom[i + 1]];
        // A pointed cone has no cap to fill, and each side needs a single triangle because its two
        // upper corners meet at the apex.
        if (top > 0.0f) {
            builder.Triangle(cap, rimTop[i], rimTop[i + 1], c_Up);
            builder.Quad(sideBottom[i], sideTop[i], sideTop[i + 1], sideBottom[i + 1], outward);
        } else {
            builder.Triangle(sideBottom[i], sideTop[i], sideBottom[i + 1], outward);
        }
    }
    return builder.Finish();
}

// A quad ignores _Size.z, _Segments matters only to the round shapes and _TopScale only to the
// cone. A value that matches no case gets a box, so the caller still receives a mesh.
std::shared_ptr<Mesh> PrimitiveMesh::Create(PrimitiveShape _Shape, const Vector3& _Size, int _Segments,
                                            float _TopScale) {
    switch (_Shape) {
    case PrimitiveShape::Quad:
        return CreateQuad(Vector2(_Size));
    case PrimitiveShape::Box:
        return CreateBox(_Size);
    case PrimitiveShape::Cylinder:
        return CreateCylinder(_Size, _Segments);
    case PrimitiveShape::Sphere:
        return CreateSphere(_Size, _Segments);
    case PrimitiveShape::Cone:
        return CreateCone(_Size, _Segments, _TopScale);
    }
    return CreateBox(_Size);
}

} // namespace engine
