// Builds the wall mesh of an outline; registration for blueprints ("type": "OutlineWallCollider").
#include "engine/physics/OutlineWallCollider.h"

#include "engine/assets/Reflection.h"

#include <cstdint>

namespace engine {

void OutlineWallCollider::Reflect(FieldTable<OutlineWallCollider>& _Table) {
    _Table.Include<Collider>()
        .Field("m_Center", &OutlineWallCollider::m_Center)
        .Field("m_Points", &OutlineWallCollider::m_Points)
        .Field("m_Height", &OutlineWallCollider::m_Height)
        .Field("m_IsClosed", &OutlineWallCollider::m_IsClosed);
}

ENGINE_COMPONENT(OutlineWallCollider);

void OutlineWallCollider::SetCenter(const Vector3& _Center) {
    m_Center = _Center;
    Invalidate();
}

void OutlineWallCollider::SetPoints(std::vector<Vector2> _Points) {
    m_Points = std::move(_Points);
    Invalidate();
}

void OutlineWallCollider::SetHeight(float _Height) {
    m_Height = _Height;
    Invalidate();
}

void OutlineWallCollider::SetClosed(bool _IsClosed) {
    m_IsClosed = _IsClosed;
    Invalidate();
}

void OutlineWallCollider::Invalidate() {
    m_Mesh.reset();
    m_IsMeshBuilt = false;
    MarkShapeChanged();
}

std::shared_ptr<const Mesh> OutlineWallCollider::GetMesh() const {
    if (m_IsMeshBuilt) {
        return m_Mesh;
    }
    m_IsMeshBuilt = true;

    // Repeated points would make zero-width segments; a closing point equal to the first is dropped too.
    std::vector<Vector2> ring;
    for (const Vector2& point : m_Points) {
        if (ring.empty() || point != ring.back()) {
            ring.push_back(point);
        }
    }
    if (ring.size() > 1 && ring.front() == ring.back()) {
        ring.pop_back();
    }
    if (ring.size() < 2) {
        return nullptr;
    }

    // Vertex 2i is point i at the foot, 2i + 1 the same point at the top.
    const float bottom = m_Center.y - m_Height * 0.5f;
    const float top = m_Center.y + m_Height * 0.5f;
    std::vector<Vector3> vertices;
    vertices.reserve(ring.size() * 2);
    for (const Vector2& point : ring) {
        vertices.emplace_back(m_Center.x + point.x, bottom, m_Center.z + point.y);
        vertices.emplace_back(m_Center.x + point.x, top, m_Center.z + point.y);
    }

    // A ring of two points is one segment, not the same segment twice.
    const std::size_t count = ring.size();
    const std::size_t segments = (m_IsClosed && count > 2) ? count : count - 1;
    std::vector<std::uint32_t> triangles;
    triangles.reserve(segments * 12);
    for (std::size_t i = 0; i < segments; ++i) {
        const auto a = static_cast<std::uint32_t>(2 * i);
        const auto b = static_cast<std::uint32_t>(2 * ((i + 1) % count));
        // One face each way, so that the wall has a front on both sides.
        triangles.insert(triangles.end(), {a, b, b + 1, a, b + 1, a + 1});
        triangles.insert(triangles.end(), {a, b + 1, b, a, a + 1, b + 1});
    }

    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateBounds();
    m_Mesh = std::move(mesh);
    return m_Mesh;
}

ColliderShape OutlineWallCollider::GetShape() const {
    ColliderShape shape;
    if (auto mesh = GetMesh()) {
        shape.kind = ColliderShape::Kind::Mesh;
        shape.mesh = std::move(mesh);
    }
    return shape;
}

} // namespace engine
