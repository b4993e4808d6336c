// StencilModel: the plate's top face with its cut-outs, the rims and the plate's edge.
#include "game/pouring/StencilModel.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/MeshFilter.h"
#include "game/surface/Poly2Mesh.h"

#include <cmath>

namespace crepe {

// Turns authored outlines into one mesh: a flat disc with holes, and raised bands along its edge
// and along the outlines. Awake has BuildMesh collect the geometry in a Builder and gives the
// result to the object's MeshFilter. Poly2Mesh triangulates the disc, while the bands are made
// edge by edge from offset copies of their ring. Outlines and plate holes are separate lists, so a
// hole gets no rim unless its ring is also an outline.
ENGINE_COMPONENT(StencilModel);

void StencilModel::Reflect(engine::FieldTable<StencilModel>& _Table) {
    _Table.Field("m_Outlines", &StencilModel::m_Outlines)
        .Field("m_PlateHoles", &StencilModel::m_PlateHoles)
        .Field("m_PlateRadius", &StencilModel::m_PlateRadius)
        .Field("m_PlateHeight", &StencilModel::m_PlateHeight)
        .Field("m_RimWidth", &StencilModel::m_RimWidth)
        .Field("m_RimHeight", &StencilModel::m_RimHeight);
}

namespace {

using engine::Vector2;
using engine::Vector3;

// Counter-clockwise seen from above (x right, z away), so that (dz, −dx) points out of the ring.
bool IsCounterClockwise(const std::vector<Vector2>& _Ring) {
    // Sums the shoelace terms, which give twice the signed area; only the sign matters. The square
    // (0,0), (1,0), (1,1), (0,1) gives 0 + 1 + 1 + 0 = 2, so it is counter-clockwise. A ring
    // without area counts as clockwise.
    float area = 0.0f;
    for (std::size_t i = 0; i < _Ring.size(); ++i) {
        const Vector2& a = _Ring[i];
        const Vector2& b = _Ring[(i + 1) % _Ring.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area > 0.0f;
}

// Turns the edge a quarter clockwise and scales it to length one: from (0,0) to (1,0) gives
// (0,-1). Points that coincide give a zero vector rather than a division by zero.
Vector2 Outward(const Vector2& _From, const Vector2& _To) {
    const Vector2 d = _To - _From;
    const float length = glm::length(d);
    return length > 1e-9f ? Vector2(d.y, -d.x) / length : Vector2(0.0f);
}

std::vector<Vector2> Circle(float _Radius, int _Segments) {
    std::vector<Vector2> ring;
    // The first point is not repeated at the end, since Rim closes the ring by wrapping its index.
    for (int k = 0; k < _Segments; ++k) {
        const float angle = 6.2831855f * static_cast<float>(k) / static_cast<float>(_Segments);
        ring.emplace_back(_Radius * std::cos(angle), _Radius * std::sin(angle));
    }
    return ring;
}

} // namespace

void StencilModel::Validate(engine::ReadContext& _Context) const {
    // Without a radius BuildMesh skips the plate and its holes, so there is nothing to check.
    if (m_PlateRadius > 0.0f) {
        Poly2Mesh::ValidateOutline(Circle(m_PlateRadius, c_PlateSegments), m_PlateHoles, _Context,
                                   "m_PlateRadius", "m_PlateHoles");
    }
}

struct StencilModel::Builder {
    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> triangles;

    std::uint32_t Add(const Vector3& _Vertex) {
        vertices.push_back(_Vertex);
        // Each vertex gets its uv here, so the two arrays stay the same length.
        uvs.emplace_back(_Vertex.x, _Vertex.z);
        return static_cast<std::uint32_t>(vertices.size() - 1);
    }
    // A triangle wound so that its normal, cross(b − a, c − a), points along _Facing.
    void Triangle(std::uint32_t _A, std::uint32_t _B, std::uint32_t _C, const Vector3& _Facing) {
        // Swapping two corners reverses the normal, so callers may list corners in either
        // direction as long as _Facing is right.
        const Vector3 normal = glm::cross(vertices[_B] - vertices[_A], vertices[_C] - vertices[_A]);
        if (glm::dot(normal, _Facing) >= 0.0f) {
            triangles.insert(triangles.end(), {_A, _B, _C});
        } else {
            triangles.insert(triangles.end(), {_A, _C, _B});
        }
    }
    // The corners must follow one another round the edge, as the split runs along the diagonal
    // from _A to _C. Each quad adds four vertices of its own, so neighbouring faces share none.
    void Quad(const Vector3& _A, const Vector3& _B, const Vector3& _C, const Vector3& _D,
              const Vector3& _Facing) {
        const std::uint32_t a = Add(_A);
        const std::uint32_t b = Add(_B);
        const std::uint32_t c = Add(_C);
        const std::uint32_t d = Add(_D);
        Triangle(a, b, c, _Facing);
        Triangle(a, c, d, _Facing);
    }

    // A band of _Width along the ring, from the floor up to _Height: its top and both sides.
    void Rim(std::vector<Vector2> _Ring, float _Width, float _Height) {
        const std::size_t n = _Ring.size();
        if (n < 3) {
            return;
        }
        // Outward points out of a counter-clockwise ring only; in a clockwise one outer and inner
        // would trade places. _Ring is a copy, so the caller's outline keeps its order.
        if (!IsCounterClockwise(_Ring)) {
            std::reverse(_Ring.begin(), _Ring.end());
        }
        std::vector<Vector2> outer(n);
        std::vector<Vector2> inner(n);
        for (std::size_t i = 0; i < n; ++i) {
            const Vector2& previous = _Ring[(i + n - 1) % n];
            const Vector2& current = _Ring[i];
            const Vector2& next = _Ring[(i + 1) % n];
            const Vector2 a = Outward(previous, current);
            const Vector2 b = Outward(current, next);
            Vector2 miter = a + b;
            const float length = glm::length(miter);
            // Where the ring doubles back on itself the two normals cancel out and leave no
            // direction to normalize.
            miter = length > 1e-6f ? miter / length : a;
            // The miter grows as the corner sharpens; past a limit the corner is blunted instead.
            const float cosine = std::max(glm::dot(miter, a), c_MinMiterCosine);
            // Dividing by the cosine keeps the band's sides half a width from the ring. With width
            // 0.04 and a right-angled corner the cosine is 0.707 and the reach 0.0283, which is
            // 0.02 along each axis. The limit of 0.35 caps the reach at 0.0571.
            const float reach = 0.5f * _Width / cosine;
            outer[i] = current + miter * reach;
            inner[i] = current - miter * reach;
        }
        // Each edge gets a top, an outer and an inner face; the underside stays open.
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t j = (i + 1) % n;
            const Vector3 up = engine::c_Up;
            const auto at = [](const Vector2& _P, float _Y) { return Vector3(_P.x, _Y, _P.y); };
            Quad(at(inner[i], _Height), at(outer[i], _Height), at(outer[j], _Height), at(inner[j], _Height),
                 up);
            const Vector2 out = Outward(_Ring[i], _Ring[j]);
            const Vector3 outside(out.x, 0.0f, out.y);
            Quad(at(outer[i], 0.0f), at(outer[j], 0.0f), at(outer[j], _Height), at(outer[i], _Height),
                 outside);
            Quad(at(inner[i], 0.0f), at(inner[i], _Height), at(inner[j], _Height), at(inner[j], 0.0f),
                 -outside);
        }
    }
};

std::shared_ptr<engine::Mesh> StencilModel::BuildMesh() const {
    Builder builder;
    if (m_PlateRadius > 0.0f) {
        Poly2Mesh::Polygon plate;
        for (const Vector2& p : Circle(m_PlateRadius, c_PlateSegments)) {
            plate.outside.emplace_back(p.x, m_PlateHeight, p.y);
        }
        for (const auto& hole : m_PlateHoles) {
            auto& ring = plate.holes.emplace_back();
            for (const Vector2& p : hole) {
                ring.emplace_back(p.x, m_PlateHeight, p.y);
            }
        }
        plate.planeNormal = engine::c_Up;
        std::vector<Vector3> vertices;
        std::vector<Vector2> uvs;
        std::vector<std::uint32_t> triangles;
        const engine::Triangulation::Status status = Poly2Mesh::Triangulate(plate, vertices, uvs, triangles);
        if (status == engine::Triangulation::Status::Ok) {
            // The triangulation's indices refer to its own vertices, so they are shifted by what
            // the builder already holds.
            const auto first = static_cast<std::uint32_t>(builder.vertices.size());
            for (const Vector3& vertex : vertices) {
                builder.Add(vertex);
            }
            for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
                builder.Triangle(first + triangles[t], first + triangles[t + 1], first + triangles[t + 2],
                                 engine::c_Up);
            }
        } else {
            engine::Log::Warning("StencilModel on '", GetGameObject() ? GetGameObject()->GetName() : "",
                                 "': the plate cannot be triangulated (",
                                 engine::Triangulation::Describe(status), "); only the rims are drawn");
        }
        builder.Rim(Circle(m_PlateRadius, c_PlateSegments), m_RimWidth, m_RimHeight);
    }
    for (const auto& outline : m_Outlines) {
        builder.Rim(outline, m_RimWidth, m_RimHeight);
    }
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices(builder.vertices);
    mesh->SetUVs(builder.uvs);
    mesh->SetTriangles(builder.triangles);
    mesh->RecalculateBounds();
    mesh->RecalculateNormals();
    return mesh;
}

void StencilModel::Awake() {
    engine::MeshFilter* filter = GetComponent<engine::MeshFilter>();
    if (filter == nullptr) {
        filter = GetGameObject()->AddComponent<engine::MeshFilter>();
    }
    // The mesh is built once: outlines, holes or a radius set after waking show only when
    // BuildMesh runs again and the filter gets its result.
    filter->SetMesh(BuildMesh());
}

} // namespace crepe
