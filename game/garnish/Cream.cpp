// Cream: laying points, the radius profile and the tube mesh rebuilt while its points swell.
#include "game/garnish/Cream.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Noise.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/flow/CreamData.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <span>
#include <utility>

namespace crepe {

ENGINE_COMPONENT(Cream);

void Cream::Reflect(engine::FieldTable<Cream>& _Table) {
    _Table.Field("m_MeshFilter", &Cream::m_MeshFilter).Field("m_MeshRenderer", &Cream::m_MeshRenderer);
}

void Cream::Awake() {
    FindMeshHolders();
}

// Prefers the authored holder, then a component already on the object, and adds a new one last.
// Holders already set are kept, so Awake and Init can both call it in either order.
void Cream::FindMeshHolders() {
    if (!m_MeshFilter) {
        engine::MeshFilter* filter = GetComponent<engine::MeshFilter>();
        m_MeshFilter.Reset(filter ? filter : GetGameObject()->AddComponent<engine::MeshFilter>());
    }
    if (!m_MeshRenderer) {
        engine::MeshRenderer* renderer = GetComponent<engine::MeshRenderer>();
        m_MeshRenderer.Reset(renderer ? renderer : GetGameObject()->AddComponent<engine::MeshRenderer>());
    }
}

void Cream::Init(std::shared_ptr<const CreamData> _Data, const engine::Vector3& _Position, float _MaxDistance,
                 bool _OverrideColors, const engine::Color& _Albedo, const engine::Color& _Emissive) {
    FindMeshHolders(); // a neighbour component may start the tube before this one woke
    // The path length and the data must be in place before GetRadius below, which reads both.
    m_MaxDistance = _MaxDistance;
    m_Data = std::move(_Data);
    // A new mesh for each tube, so starting again does not rewrite the one handed out before.
    m_GenMesh = std::make_shared<engine::Mesh>("Cream");
    const float r = GetRadius(0.0f);
    m_GenPoints.clear();
    // Points are kept in local space, so the tube follows its object. Each carries its birth time
    // and the two radii it swells between. One point alone makes no mesh; RebuildMesh waits for a
    // second.
    m_GenPoints.push_back({GetTransform()->InverseTransformPoint(_Position),
                           engine::Time::GetTime(),
                           {c_StartRadiusFactor * r, r}});
    if (engine::MeshRenderer* renderer = m_MeshRenderer.Get()) {
        // The data's material goes in first, as the override then colours the material the
        // renderer returns.
        renderer->SetSharedMaterial(m_Data ? m_Data->m_Material : nullptr);
        if (_OverrideColors) {
            const std::shared_ptr<engine::Material>& material = renderer->GetMaterial();
            material->SetColor(_Albedo);
            material->SetColor("_EmissionColor", _Emissive);
        }
    }
    m_IsDirty = true;
}

// _Percent is the point's place along the path, from 0 to 1, and fixes its final radius now. The
// mesh is only marked as outdated, so several points laid in one frame cost a single rebuild in
// LateUpdate.
void Cream::AddPosition(const engine::Vector3& _Position, float _Percent) {
    const float r = GetRadius(_Percent);
    m_GenPoints.push_back({GetTransform()->InverseTransformPoint(_Position),
                           engine::Time::GetTime(),
                           {c_StartRadiusFactor * r, r}});
    m_IsDirty = true;
}

// Base radius plus noise, scaled by a taper at both ends of the path; without data it is zero. A
// radius range of 0.1 to 0.3 with a curve value of 0.5 gives a base of 0.2.
float Cream::GetRadius(float _Percent) const {
    if (!m_Data) {
        return 0.0f;
    }
    const CreamData& data = *m_Data;
    const float t = _Percent;
    const float base =
        engine::Mathf::Lerp(data.m_RadiusRange.x, data.m_RadiusRange.y, data.m_RadiusCurve.Evaluate(t));
    float noise = 0.0f;
    if (data.m_HasRadiusNoise) {
        // Noise is sampled by distance rather than by share, so bumps are equally spaced on short
        // and long paths. With an offset of 0.02, a sample of 0.75 becomes +0.01.
        noise = engine::Mathf::Lerp(-data.m_NoiseRadiusOffset, data.m_NoiseRadiusOffset,
                                    engine::Mathf::PerlinNoise(m_MaxDistance * t, 0.0f));
    }
    // Taper length as a fraction of the path. On a path shorter than two tapers they overlap: the start
    // taper wins where it applies, the end taper takes over past it.
    const float b = data.m_BorderDistance / m_MaxDistance;
    float f = 1.0f;
    // With a border of 0.5 on a path of 5, b is 0.1, and a point at t = 0.05 reads the border
    // curve at its middle.
    if (t < b) {
        f = engine::Mathf::Lerp(c_TaperMin, 1.0f, data.m_BorderCurve.Evaluate(engine::Mathf::Clamp01(t / b)));
    } else {
        const float e = 1.0f - b;
        if (t > e) {
            const float u = engine::Mathf::Clamp01((t - e) / (1.0f - e));
            // 2u minus the curve is the curve mirrored about the diagonal: where it gives 0.7 at u
            // = 0.5, this gives 0.3. For a curve from 0 to 1 the factor falls from 1 to
            // c_TaperMin.
            f = engine::Mathf::Lerp(1.0f, c_TaperMin, 2.0f * u - data.m_BorderCurve.Evaluate(u));
        }
    }
    return (base + noise) * f;
}

// Whole steps that fit in a circle: 30 degrees gives 12 vertices, 50 gives 7. Zero, which
// RebuildMesh takes as no tube, stands for missing data, a step that is not positive or one above
// 360.
int Cream::GetRingVertexCount() const {
    if (!m_Data || m_Data->m_MeshAnglePrecision <= 0) {
        return 0;
    }
    return 360 / m_Data->m_MeshAnglePrecision;
}

void Cream::LateUpdate() {
    if (!m_IsDirty) {
        return;
    }
    // Cleared before the rebuild, because RebuildMesh sets it again while points are swelling;
    // clearing it afterwards would stop the growth.
    m_IsDirty = false;
    RebuildMesh();
}

void Cream::RebuildMesh() {
    const std::size_t n = m_GenPoints.size();
    const int ring = GetRingVertexCount();
    // A segment needs two points. A ring of at least one vertex also proves that m_Data is set, so
    // it can be dereferenced below.
    if (n < 2 || ring < 1 || !m_GenMesh) {
        return;
    }
    const CreamData& data = *m_Data;
    const std::uint32_t a = static_cast<std::uint32_t>(ring);
    const float step = static_cast<float>(data.m_MeshAnglePrecision);
    // Sines and cosines depend only on the angle step, so they are kept between rebuilds and
    // recomputed when the step changes.
    if (m_RingTrigStep != data.m_MeshAnglePrecision || m_RingTrig.size() != a) {
        m_RingTrigStep = data.m_MeshAnglePrecision;
        m_RingTrig.resize(a);
        for (std::uint32_t k = 0; k < a; ++k) {
            const float angle = static_cast<float>(k) * step * engine::Mathf::c_Deg2Rad;
            m_RingTrig[k] = {std::cos(angle), std::sin(angle)};
        }
    }

    const float now = engine::Time::GetTime();
    const float spread = data.m_SpreadDuration;
    const float roundNoise = data.m_HasRoundNoise ? data.m_RoundNoise : 0.0f;

    // One ring per point, and between neighbouring rings one quad of two triangles per vertex: 3
    // points with 12 vertices give 36 vertices and 144 indices. The loop below fills the index
    // buffer exactly, so its count must match this size.
    m_Vertices.resize(n * a);
    m_Uvs.resize(n * a);
    m_Triangles.resize((n - 1) * a * 6);

    // The starting frame, used until a segment gives a usable direction.
    engine::Vector3 dir = engine::c_Forward;
    engine::Vector3 side = engine::c_Left;
    engine::Vector3 lift = engine::c_Down; // dir × side: side turned a quarter about dir
    const auto placeRing = [&](std::size_t _Ring, const engine::Vector3& _Centre, float _Radius,
                               float _Noise) {
        const std::size_t first = _Ring * a;
        // Even vertices move out by the noise and odd ones in, which makes ridges: radius 0.2 with
        // noise 0.02 alternates between 0.22 and 0.18.
        for (std::uint32_t k = 0; k < a; ++k) {
            // Rotating side by k steps about dir (side and dir are perpendicular unit vectors).
            const float rk = (k % 2 == 0) ? _Radius + _Noise : _Radius - _Noise;
            const engine::Vector3 v = _Centre + (side * m_RingTrig[k].x + lift * m_RingTrig[k].y) * rk;
            m_Vertices[first + k] = v;
            // The texture is projected straight down the local vertical axis, whatever way the
            // path turns.
            m_Uvs[first + k] = {v.x, v.z};
        }
    };

    std::uint32_t* tri = m_Triangles.data();
    for (std::size_t c = 0; c + 1 < n; ++c) {
        const CreamPoint& point = m_GenPoints[c];
        // Repeated points, or a step straight up, keep the previous frame of the tube.
        const engine::Vector3 delta = m_GenPoints[c + 1].m_Position - point.m_Position;
        const float length = glm::length(delta);
        if (length > 1e-7f) {
            const engine::Vector3 nextDir = delta / length;
            const engine::Vector3 across = glm::cross(nextDir, engine::c_Up);
            const float acrossLength = glm::length(across);
            // Across vanishes when the direction is parallel to up, and dividing by it would break
            // the frame. The three vectors change together, so they stay perpendicular.
            if (acrossLength > 1e-6f) {
                dir = nextDir;
                side = across / acrossLength;
                lift = glm::cross(dir, side);
            }
        }
        // With a spread of 0.5 s, a point laid 0.2 s ago has age 0.4 and is 40 percent of the way
        // to its full radius. Without a spread it is full at once.
        const float age = spread > 0.0f ? (now - point.m_StartTime) / spread : 1.0f;
        if (age < 1.0f) {
            m_IsDirty = true; // still swelling: rebuild again next frame
        }
        const float r =
            engine::Mathf::Lerp(point.m_RadiusRange.x, point.m_RadiusRange.y, engine::Mathf::Clamp01(age));
        placeRing(c, point.m_Position, r, roundNoise);

        const std::uint32_t base = static_cast<std::uint32_t>(c) * a;
        for (std::uint32_t k = 0; k < a; ++k) {
            const std::uint32_t r0 = base + k;
            // With 12 vertices, the last one of the first ring has r0 = 11: r0 - a + 1 is 0, its
            // own ring's start, and r0 + 1 is 12, the next ring's start.
            if (k + 1 < a) {
                *tri++ = r0;
                *tri++ = r0 + 1;
                *tri++ = r0 + a + 1;
                *tri++ = r0 + a;
                *tri++ = r0;
                *tri++ = r0 + a + 1;
            } else {
                // The last sector closes onto the ring's first vertex (wider when the step does not
                // divide 360).
                *tri++ = r0;
                *tri++ = r0 - a + 1;
                *tri++ = r0 + 1;
                *tri++ = r0 + a;
                *tri++ = r0;
                *tri++ = r0 + 1;
            }
        }
    }
    // The loop stops before the last point, so its age is tested here.
    if (now - m_GenPoints[n - 1].m_StartTime < spread) {
        m_IsDirty = true;
    }
    // The tube ends in a point: the last point only has the tiny closing ring.
    placeRing(n - 1, m_GenPoints[n - 1].m_Position, c_MinDistanceRadius, 0.0f);

    // Emptied first, so old triangles never point at vertices that are gone. Normals and UVs are
    // in place before the tangents, which are derived from them.
    m_GenMesh->Clear();
    m_GenMesh->SetVertices(std::span<const engine::Vector3>(m_Vertices));
    m_GenMesh->SetTriangles(std::span<const std::uint32_t>(m_Triangles));
    m_GenMesh->SetUVs(std::span<const engine::Vector2>(m_Uvs));
    m_GenMesh->RecalculateNormals();
    m_GenMesh->RecalculateBounds();
    m_GenMesh->RecalculateTangents();
    if (engine::MeshFilter* filter = m_MeshFilter.Get()) {
        filter->SetMesh(m_GenMesh);
    }
}

} // namespace crepe
