// Spreading batter: the slab mesh built from the contours (top, rounded rims, bottom), its material
// and colours, the glitter points, the blocking collider and the surface values of cooking and flip.
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/MeshCollider.h"
#include "game/surface/CrepeSlab.h"
#include "game/surface/CrepeSurface.h"
#include "game/surface/SpreadOutMesh.h"

#include <bit>

namespace crepe {

namespace {

// Each rebuild settles the winding of the contours, triangulates the top face, appends a rim for
// each contour drawn and then a bottom face. The top has to come first, because the glitter points
// and the bottom face find it by its counts at the front of the shared lists. An outline that
// crosses itself is drawn from a trimmed copy, and a failed triangulation returns before anything
// reaches the mesh filter. The collider takes its shape from that filter, so it matches the last
// mesh that was built successfully.
constexpr char c_PouringLock[] = "PouringLock";

// A vector no longer than 1e-12 gives zero instead of a division by almost nothing, so a point
// without a direction gets a straight rim.
engine::Vector3 SafeNormalize(const engine::Vector3& _Vector) {
    const float length = glm::length(_Vector);
    return length > 1e-12f ? _Vector / length : engine::Vector3(0.0f);
}

} // namespace

// Leaves the outer contour counter-clockwise and each hole clockwise, reversing the simulated
// lists themselves where needed. AddRound winds its triangles by list order, so these opposite
// turns make both kinds of rim face away from the batter.
void SpreadOutMesh::RefreshMesh() {
    if (IsPolygonClockwise(m_Points)) {
        ReverseContour(m_Points);
    }
    for (Contour& hole : m_Holes) {
        if (!IsPolygonClockwise(hole)) {
            ReverseContour(hole);
        }
    }

    m_Polygon.outside.clear();
    for (const ShapePoint* point : m_Points) {
        m_Polygon.outside.push_back(point->m_Position);
    }
    m_Polygon.holes.resize(m_Holes.size());
    for (std::size_t h = 0; h < m_Holes.size(); ++h) {
        m_Polygon.holes[h].clear();
        for (const ShapePoint* point : m_Holes[h]) {
            m_Polygon.holes[h].push_back(point->m_Position);
        }
    }
    m_Polygon.planeNormal = engine::c_Up;
    // Recorded only after the winding is settled, since reversing a list changes the order of its
    // points and the snapshot would no longer match.
    DescribeOutline(m_MeshedOutline);

    // The top face goes straight into the lists that become the mesh: V, U and T are their first part.
    engine::Triangulation::Status status = Poly2Mesh::Triangulate(m_Polygon, m_Vertices, m_Uvs, m_Tris);
    const Contour* outer = &m_Points;
    const std::vector<Contour>* holes = &m_Holes;
    if (status == engine::Triangulation::Status::CrossingEdges &&
        UntangleContours(m_Points, m_Holes, m_DrawnPoints, m_DrawnHoles)) {
        // Drawn without the crossing loops rather than frozen until the spread ends.
        Poly2Mesh::Polygon untangled;
        for (const ShapePoint* point : m_DrawnPoints) {
            untangled.outside.push_back(point->m_Position);
        }
        for (const Contour& hole : m_DrawnHoles) {
            auto& ring = untangled.holes.emplace_back();
            for (const ShapePoint* point : hole) {
                ring.push_back(point->m_Position);
            }
        }
        untangled.planeNormal = engine::c_Up;
        status = Poly2Mesh::Triangulate(untangled, m_Vertices, m_Uvs, m_Tris);
        // The rims must follow the same rings as the trimmed top face, or the two would not meet
        // along the cut.
        outer = &m_DrawnPoints;
        holes = &m_DrawnHoles;
    }
    if (status != engine::Triangulation::Status::Ok) {
        if (!m_IsMeshFailing) {
            engine::Log::Warning("SpreadOutMesh on '", GetGameObject()->GetName(),
                                 "': the outline cannot be triangulated (",
                                 engine::Triangulation::Describe(status), "); keeping the previous mesh");
        }
        m_IsMeshFailing = true;
        // The mesh filter and the glitter points are written only further down, so both still hold
        // the last good result here.
        return;
    }
    m_IsMeshFailing = false;
    // Counted before the rims are appended, so that rim vertices and triangles get neither glitter
    // points nor a copy in the bottom face.
    const std::size_t topVertices = m_Vertices.size();
    const std::size_t topIndices = m_Tris.size();

    AddRound(*outer, m_Vertices, m_Uvs, m_Tris);
    for (const Contour& hole : *holes) {
        AddRound(hole, m_Vertices, m_Uvs, m_Tris);
    }

    if (m_IsGlitter && m_GlitterFXPositions) {
        std::vector<engine::Vector3>& centroids = *m_GlitterFXPositions;
        centroids.clear();
        // One point per top triangle: 12 indices give 4 centroids. The list is refilled in place
        // because SetupColors handed this same list to m_GlitterPopFX.
        for (std::size_t i = 0; i + 2 < topIndices; i += 3) {
            centroids.push_back(
                (m_Vertices[m_Tris[i]] + m_Vertices[m_Tris[i + 1]] + m_Vertices[m_Tris[i + 2]]) / 3.0f);
        }
    }

    // Bottom face: the top moved down by the thickness, each triangle's winding reversed.
    CrepeSlab::AddBottomFace(m_Vertices, m_Uvs, m_Tris, topVertices, topIndices, m_MeshHeight);
    auto mesh = CrepeSlab::MakeMesh(m_Vertices, m_Uvs, m_Tris);
    if (m_MeshFilter) {
        m_MeshFilter->SetMesh(std::move(mesh));
    }
}

// Writes the outer size, six words per point, the hole count, then each hole in the same way:
// three outer points and no holes make 1 + 18 + 1 = 20 words. Even empty contours write two words,
// so an empty list can stand for "not meshed".
void SpreadOutMesh::DescribeOutline(std::vector<std::uint32_t>& _Out) const {
    _Out.clear();
    const auto add = [&](const Contour& _Contour) {
        _Out.push_back(static_cast<std::uint32_t>(_Contour.size()));
        for (const ShapePoint* point : _Contour) {
            for (const engine::Vector3& value : {point->m_Position, point->m_Direction}) {
                _Out.insert(_Out.end(),
                            {std::bit_cast<std::uint32_t>(value.x), std::bit_cast<std::uint32_t>(value.y),
                             std::bit_cast<std::uint32_t>(value.z)});
            }
        }
    };
    add(m_Points);
    _Out.push_back(static_cast<std::uint32_t>(m_Holes.size()));
    for (const Contour& hole : m_Holes) {
        add(hole);
    }
}

// Compares contours only: a change to m_MeshHeight or the border values goes unnoticed unless
// m_MeshedOutline is cleared.
bool SpreadOutMesh::IsOutlineAsMeshed() {
    if (m_MeshedOutline.empty()) {
        return false;
    }
    DescribeOutline(m_OutlineNow);
    return m_OutlineNow == m_MeshedOutline;
}

// The rim has its own vertices and shares none with the faces. It meets them without a gap only if
// m_BorderCurve is zero at both 0 and 1, since the first ring lies at the top outline and the last
// one a full thickness lower.
void SpreadOutMesh::AddRound(const Contour& _RoundPoints, std::vector<engine::Vector3>& _Vertices,
                             std::vector<engine::Vector2>& _Uvs, std::vector<std::uint32_t>& _Tris) const {
    // Needed before the unsigned arithmetic: with zero rings, rings - 1 would wrap round to a huge
    // triangle count.
    if (m_BorderPrecision <= 0 || _RoundPoints.empty()) {
        return;
    }
    const auto rings = static_cast<std::uint32_t>(m_BorderPrecision);
    const auto m = static_cast<std::uint32_t>(_RoundPoints.size());
    const auto first = static_cast<std::uint32_t>(_Vertices.size());
    // A single ring stays on the top outline instead of dividing by zero.
    const float ringStep = rings > 1 ? 1.0f / static_cast<float>(rings - 1) : 0.0f;

    _Vertices.resize(first + rings * m);
    _Uvs.resize(first + rings * m);
    for (std::uint32_t ring = 0; ring < rings; ++ring) {
        // With 4 rings and a height of 0.04, t runs 0, 1/3, 2/3, 1 and the drops are 0, 0.0133,
        // 0.0267 and 0.04.
        const float t = static_cast<float>(ring) * ringStep;
        const float bulge = m_BorderCurve.Evaluate(t) * m_BorderExtents;
        const engine::Vector3 drop = engine::c_Down * (t * m_MeshHeight);
        engine::Vector3* vertex = _Vertices.data() + first + ring * m;
        engine::Vector2* uv = _Uvs.data() + first + ring * m;
        for (std::uint32_t k = 0; k < m; ++k) {
            const ShapePoint* point = _RoundPoints[k];
            vertex[k] = point->m_Position + drop + SafeNormalize(point->m_Direction) * bulge;
            uv[k] = engine::Vector2(vertex[k].x, vertex[k].z);
        }
    }

    const std::size_t base = _Tris.size();
    // Six indices per quad: 4 rings of 10 points give 3 · 10 · 6 = 180, and a single ring adds
    // none.
    _Tris.resize(base + std::size_t(rings - 1) * m * 6);
    std::uint32_t* tri = _Tris.data() + base;
    for (std::uint32_t ring = 0; ring + 1 < rings; ++ring) {
        const std::uint32_t ringStart = first + ring * m;
        for (std::uint32_t k = 0; k < m; ++k) {
            const std::uint32_t l = ringStart + k;
            // The last point joins back to the first of the same ring, which closes the rim.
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

// A missing renderer or material skips only its own step, so the glitter list is still set up.
void SpreadOutMesh::SetupColors() {
    if (m_MeshRenderer) {
        const std::shared_ptr<engine::Material>& material =
            m_IsGlitter ? m_LiquidGlitterMaterial : m_LiquidMaterial;
        if (material) {
            m_MeshRenderer->SetSharedMaterial(material);
        }
    }
    if (engine::Material* material = GetMaterial()) {
        CrepeSurface::SetColors(*material, m_Color);
        material->SetColor(CrepeSurface::c_GlitterColor, m_GlitterColor);
    }
    if (m_IsGlitter) {
        // A new list, not a cleared one, so a holder of the previous list keeps its points.
        m_GlitterFXPositions = std::make_shared<std::vector<engine::Vector3>>();
        m_MeshedOutline.clear(); // the new sparkle list is filled by the next rebuild
        if (m_GlitterPopFX) {
            m_GlitterPopFX->Play(m_GlitterFXPositions, m_GlitterColor);
        }
    }
}

// Uses the mesh the filter holds at this moment, so the final RefreshMesh has to come first.
void SpreadOutMesh::CreateCollider() {
    const std::shared_ptr<engine::Mesh> mesh = m_MeshFilter ? m_MeshFilter->GetMesh() : nullptr;
    if (m_ColliderTr) {
        // A blob that ends twice (a second Play) keeps one lock, with its newest shape.
        if (auto* collider = m_ColliderTr->GetGameObject()->GetComponent<engine::MeshCollider>()) {
            collider->SetSharedMesh(mesh);
        }
        return;
    }
    engine::GameObject* lock = engine::GameObject::Create(c_PouringLock, GetTransform());
    const int layer = engine::Layers::NameToLayer(c_PouringLock);
    lock->SetLayer(layer >= 0 ? layer : engine::Layers::c_Default);
    lock->GetTransform()->SetLocalPosition(engine::c_Up * (m_MeshHeight * 0.5f));
    // glm::quat takes w first, so this is the identity rotation.
    lock->GetTransform()->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    lock->AddComponent<engine::MeshCollider>()->SetSharedMesh(mesh);
    m_ColliderTr = lock->GetTransform();
}

// Does nothing until CreateCollider has made the lock.
void SpreadOutMesh::ResetColliderPos() {
    if (m_ColliderTr) {
        m_ColliderTr->SetLocalPosition(engine::Vector3(0.0f));
    }
}

// Put together anew on each call, so a later SetMaxShinyness shows in the next result.
ShadedCrepeMesh::Surface SpreadOutMesh::GetSurface() {
    return {GetMaterial(), m_MaxShinyness, m_HeatMaxRadius, m_HeatOffset};
}

} // namespace crepe
