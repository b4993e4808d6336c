// Round crepe: growing the fan by angle, closing it, and building the rounded slab mesh.
#include "game/surface/RoundMesh.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/physics/MeshCollider.h"
#include "game/surface/CrepeSlab.h"
#include "game/surface/CrepeSurface.h"

#include <cmath>

namespace crepe {

void RoundMesh::Reflect(engine::FieldTable<RoundMesh>& _Table) {
    _Table.Field("m_MeshFilter", &RoundMesh::m_MeshFilter)
        .Field("m_MeshRenderer", &RoundMesh::m_MeshRenderer)
        .Field("m_SpreadOrigin", &RoundMesh::m_SpreadOrigin)
        .Field("m_LimitCenter", &RoundMesh::m_LimitCenter)
        .Field("m_LimitRadius", &RoundMesh::m_LimitRadius)
        .Field("m_AngleOffset", &RoundMesh::m_AngleOffset)
        .Field("m_BorderPrecision", &RoundMesh::m_BorderPrecision)
        .Field("m_BorderHeight", &RoundMesh::m_BorderHeight)
        .Field("m_HeatMaxRadius", &RoundMesh::m_HeatMaxRadius)
        .Field("m_HeatOffset", &RoundMesh::m_HeatOffset);
}

ENGINE_COMPONENT(RoundMesh);

namespace {

constexpr float c_FullCircle = 360.0f;
constexpr float c_HalfTurn = 180.0f;
// Finer spacings would add millions of rim points; below about 1e-5 degrees the angle would even stop
// advancing in float and the fan would grow without end.
constexpr float c_MinAngleOffset = 0.1f;
// The fan is a freshly poured raw crepe: always fully shiny.
constexpr float c_RawShinyness = 1.0f;

engine::Vector3 SafeNormalize(const engine::Vector3& _Vector) {
    const float length = glm::length(_Vector);
    return length > 1e-12f ? _Vector / length : engine::Vector3(0.0f);
}

} // namespace

void RoundMesh::Awake() {
    if (!m_MeshFilter) {
        m_MeshFilter = GetComponent<engine::MeshFilter>();
    }
    if (!m_MeshRenderer) {
        m_MeshRenderer = GetComponent<engine::MeshRenderer>();
    }
}

engine::Material* RoundMesh::GetMaterial() {
    return m_MeshRenderer ? m_MeshRenderer->GetMaterial().get() : nullptr;
}

engine::Vector3 RoundMesh::GetRimPosition(float _Angle) const {
    return m_SpreadOrigin +
           engine::Rotation::AngleAxis(_Angle, engine::c_Up) * engine::c_Forward * m_LimitRadius;
}

void RoundMesh::RelinkPoints() {
    const std::size_t count = m_Points.size();
    for (std::size_t i = 0; i < count; ++i) {
        m_Points[i].m_PreviousPoint = &m_Points[(i + count - 1) % count];
        m_Points[i].m_NextPoint = &m_Points[(i + 1) % count];
    }
}

void RoundMesh::Play(const engine::Color& _Color) {
    m_Color = _Color;
    if (engine::Material* material = GetMaterial()) {
        CrepeSurface::SetColors(*material, m_Color);
    }
    InitCooking();

    m_Angle = 0.0f;
    m_LastAngle = 0.0f;
    m_IsDone = false;
    m_Points.clear();
    // Both bulge outward across the fan's first straight edge.
    m_Points.push_back(ShapePoint{nullptr, nullptr, GetRimPosition(0.0f), engine::c_Left});
    m_Points.push_back(ShapePoint{nullptr, nullptr, m_SpreadOrigin, engine::c_Left});
    RelinkPoints();
}

void RoundMesh::SetAngle(float _Angle) {
    float spacing = m_AngleOffset;
    if (spacing > 0.0f && spacing < c_MinAngleOffset) {
        if (!m_HasWarnedSpacing) {
            m_HasWarnedSpacing = true;
            engine::Log::Warning("RoundMesh on '", GetGameObject()->GetName(), "': m_AngleOffset is ",
                                 m_AngleOffset, ", below ", c_MinAngleOffset, "; using ", c_MinAngleOffset);
        }
        spacing = c_MinAngleOffset;
    }
    m_Angle = engine::Mathf::Clamp(_Angle, 0.0f, c_FullCircle - 0.5f * spacing);
    if (m_Points.empty() || m_IsDone) {
        return; // not started, or already closed: there is no centre to grow around
    }
    if (!(spacing > 0.0f)) {
        // A spacing of zero would add rim points forever.
        if (!m_HasWarnedSpacing) {
            m_HasWarnedSpacing = true;
            engine::Log::Warning("RoundMesh on '", GetGameObject()->GetName(), "': m_AngleOffset is ",
                                 m_AngleOffset, ", it must be positive; the crepe does not grow");
        }
        return;
    }
    if (!(spacing < m_Angle - m_LastAngle)) {
        return;
    }
    const engine::Vector3 centre = m_Points.back().m_Position;
    while (spacing < m_Angle - m_LastAngle) {
        m_LastAngle += spacing;
        const engine::Vector3 position = GetRimPosition(m_LastAngle);
        m_Points.push_front(ShapePoint{nullptr, nullptr, position, SafeNormalize(position - centre)});
    }
    RelinkPoints();
    RefreshMesh();
}

void RoundMesh::SetDone() {
    if (m_IsDone || m_Points.empty()) {
        return;
    }
    m_IsDone = true;
    m_Points.pop_back();
    // The oldest rim point, at angle 0, bulged sideways along the fan's edge; now it is on the circle.
    m_Points.back().m_Direction = engine::c_Forward;
    RelinkPoints();
    RefreshMesh();
    auto* collider = GetGameObject()->AddComponent<engine::MeshCollider>();
    collider->SetSharedMesh(m_MeshFilter ? m_MeshFilter->GetMesh() : nullptr);
}

void RoundMesh::RefreshMesh() {
    m_Polygon.outside.clear();
    for (const ShapePoint& point : m_Points) {
        m_Polygon.outside.push_back(point.m_Position);
    }
    m_Polygon.holes.clear();
    m_Polygon.planeNormal = engine::c_Up;

    // The top face goes straight into the lists that become the mesh: V, U and T are their first part.
    const engine::Triangulation::Status status = Poly2Mesh::Triangulate(m_Polygon, m_Vertices, m_Uvs, m_Tris);
    if (status != engine::Triangulation::Status::Ok) {
        if (!m_HasWarnedMesh) {
            m_HasWarnedMesh = true;
            engine::Log::Warning("RoundMesh on '", GetGameObject()->GetName(),
                                 "': the outline cannot be triangulated (",
                                 engine::Triangulation::Describe(status), "); keeping the previous mesh");
        }
        return;
    }
    const std::size_t topVertices = m_Vertices.size();
    const std::size_t topIndices = m_Tris.size();

    AddRound(m_Points, m_Vertices, m_Uvs, m_Tris);

    // Bottom face: the top moved down by the thickness, each triangle's winding reversed.
    CrepeSlab::AddBottomFace(m_Vertices, m_Uvs, m_Tris, topVertices, topIndices, m_BorderHeight);
    auto mesh = CrepeSlab::MakeMesh(m_Vertices, m_Uvs, m_Tris);
    if (m_MeshFilter) {
        m_MeshFilter->SetMesh(std::move(mesh));
    }
}

void RoundMesh::AddRound(const std::deque<ShapePoint>& _RoundPoints, std::vector<engine::Vector3>& _Vertices,
                         std::vector<engine::Vector2>& _Uvs, std::vector<std::uint32_t>& _Tris) {
    if (m_BorderPrecision <= 0) {
        return;
    }
    const auto rings = static_cast<std::uint32_t>(m_BorderPrecision);
    const auto m = static_cast<std::uint32_t>(_RoundPoints.size());
    const float halfHeight = m_BorderHeight * 0.5f;
    const engine::Vector3 h = engine::c_Up * halfHeight;
    const auto first = static_cast<std::uint32_t>(_Vertices.size());

    // Turning h about cross(up, direction) by φ gives h·cos φ + |h|·sin φ·(unit horizontal direction).
    // A point without a horizontal direction has no axis: it stays unturned, on the outline.
    m_RimDirections.clear();
    m_RimBases.clear();
    for (const ShapePoint& point : _RoundPoints) {
        const engine::Vector3 horizontal(point.m_Direction.x, 0.0f, point.m_Direction.z);
        const float length = glm::length(horizontal);
        const bool turns = length > 1e-6f;
        m_RimDirections.push_back(turns ? horizontal * (halfHeight / length) : engine::Vector3(0.0f));
        m_RimBases.push_back(turns ? point.m_Position - h : point.m_Position);
    }

    _Vertices.resize(first + rings * m);
    _Uvs.resize(first + rings * m);
    // One ring alone (a precision of 1) stays on the top outline rather than dividing by zero.
    const float step = rings > 1 ? c_HalfTurn / static_cast<float>(rings - 1) : 0.0f;
    float angle = 0.0f;
    for (std::uint32_t ring = 0; ring < rings; ++ring) {
        const float radians = angle * engine::Mathf::c_Deg2Rad;
        const engine::Vector3 lift = h * std::cos(radians);
        const float side = std::sin(radians);
        engine::Vector3* vertex = _Vertices.data() + first + ring * m;
        engine::Vector2* uv = _Uvs.data() + first + ring * m;
        for (std::uint32_t k = 0; k < m; ++k) {
            const engine::Vector3& direction = m_RimDirections[k];
            vertex[k] =
                direction == engine::Vector3(0.0f) ? m_RimBases[k] : m_RimBases[k] + lift + direction * side;
            uv[k] = engine::Vector2(vertex[k].x, vertex[k].z);
        }
        angle += step;
    }

    const std::size_t base = _Tris.size();
    _Tris.resize(base + std::size_t(rings - 1) * m * 6);
    std::uint32_t* tri = _Tris.data() + base;
    for (std::uint32_t ring = 0; ring + 1 < rings; ++ring) {
        const std::uint32_t ringStart = first + ring * m;
        for (std::uint32_t k = 0; k < m; ++k) {
            const std::uint32_t l = ringStart + k;
            const std::uint32_t next = ringStart + (k + 1 < m ? k + 1 : 0);
            tri[0] = l + m;
            tri[1] = l;
            tri[2] = next + m;
            tri[3] = l;
            tri[4] = next;
            tri[5] = next + m;
            tri += 6;
        }
    }
}

ShadedCrepeMesh::Surface RoundMesh::GetSurface() {
    return {GetMaterial(), c_RawShinyness, m_HeatMaxRadius, m_HeatOffset};
}

} // namespace crepe
