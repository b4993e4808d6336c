// PouringDrop: the recipient's colour and breathing, the stream's growth and draining, the tube mesh.
#include "game/pouring/PouringDrop.h"

#include "engine/assets/Reflection.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace crepe {

// Breathes the batter surface in the jug and draws the stream as a tube mesh. Play and Stop each
// hand a coroutine to StartStream, which keeps a single stream routine running; both coroutines
// move one end of the tube along m_PlayCurve and have RefreshLink rebuild m_Mesh and pass it to
// the mesh filter. SetColor stores the colour that Play puts on the stream, so it has to be called
// before Play. Depths are distances below the drop's origin, and the drop's height above y = 0 is
// the full length.
void PouringDrop::Reflect(engine::FieldTable<PouringDrop>& _Table) {
    _Table.Field("m_RecipientTr", &PouringDrop::m_RecipientTr)
        .Field("m_RecipientMr", &PouringDrop::m_RecipientMr)
        .Field("m_MeshFilter", &PouringDrop::m_MeshFilter)
        .Field("m_MeshRenderer", &PouringDrop::m_MeshRenderer)
        .Field("m_IdleScaleXRange", &PouringDrop::m_IdleScaleXRange)
        .Field("m_IdleScaleYRange", &PouringDrop::m_IdleScaleYRange)
        .Field("m_IdleDuration", &PouringDrop::m_IdleDuration)
        .Field("m_IdleCurve", &PouringDrop::m_IdleCurve)
        .Field("m_Duration", &PouringDrop::m_Duration)
        .Field("m_PlayCurve", &PouringDrop::m_PlayCurve)
        .Field("m_RadiusCurve", &PouringDrop::m_RadiusCurve)
        .Field("m_RadiusRange", &PouringDrop::m_RadiusRange)
        .Field("m_AnglePrecision", &PouringDrop::m_AnglePrecision)
        .Field("m_VertexPrecision", &PouringDrop::m_VertexPrecision);
}

ENGINE_COMPONENT(PouringDrop);

void PouringDrop::Awake() {
    if (!m_MeshFilter) {
        m_MeshFilter.Reset(GetComponent<engine::MeshFilter>());
    }
    if (!m_MeshRenderer) {
        m_MeshRenderer.Reset(GetComponent<engine::MeshRenderer>());
    }
}

void PouringDrop::OnEnable() {
    // The drop lives inside the jug model, which is hidden between pours; hiding stops its routines,
    // so the breathing starts again each time the jug shows.
    m_IdleRoutine.Stop();
    m_IdleRoutine = StartRoutine(IdleCoroutine());
}

engine::Routine PouringDrop::IdleCoroutine() {
    engine::Transform* recipient = m_RecipientTr.Get();
    if (recipient == nullptr) {
        co_return;
    }
    const float z = recipient->GetLocalScale().z;
    bool forward = true;
    while (true) {
        float t = 0.0f;
        while (t < 1.0f) {
            t = engine::Time::Advance(t, m_IdleDuration);
            const float k = m_IdleCurve.Evaluate(engine::Mathf::Clamp01(t));
            // Swapping the ends makes every second pass run backwards: with a range of (1, 1.1)
            // and a curve from 0 to 1, the scale goes from 1 to 1.1, then from 1.1 to 1, without a
            // jump at the turn.
            const glm::vec2 x =
                forward ? m_IdleScaleXRange : glm::vec2(m_IdleScaleXRange.y, m_IdleScaleXRange.x);
            const glm::vec2 y =
                forward ? m_IdleScaleYRange : glm::vec2(m_IdleScaleYRange.y, m_IdleScaleYRange.x);
            if (engine::Transform* tr = m_RecipientTr.Get()) {
                tr->SetLocalScale({engine::Mathf::Lerp(x.x, x.y, k), engine::Mathf::Lerp(y.x, y.y, k), z});
            }
            co_await engine::NextFrame{};
        }
        forward = !forward;
    }
}

void PouringDrop::SetColor(const engine::Color& _Color) {
    m_Color = _Color;
    if (engine::MeshRenderer* renderer = m_RecipientMr.Get()) {
        const std::shared_ptr<engine::Material>& material = renderer->GetMaterial();
        if (material) {
            material->SetColor(_Color);
            material->SetColor("_EmissionColor", _Color * c_EmissionFactor);
        }
    }
}

void PouringDrop::StartStream(engine::Routine _Routine) {
    // One stream at a time: a new growth or draining replaces the running one.
    m_StreamRoutine.Stop();
    m_StreamRoutine = StartRoutine(std::move(_Routine));
}

void PouringDrop::Play(std::function<void()> _OnEnded) {
    m_Mesh = std::make_shared<engine::Mesh>();
    if (engine::MeshRenderer* renderer = m_MeshRenderer.Get()) {
        const std::shared_ptr<engine::Material>& material = renderer->GetMaterial();
        if (material) {
            material->SetColor(m_Color);
            material->SetColor("_EmissionColor", m_Color * c_EmissionFactor);
        }
    }
    StartStream(PlayCoroutine(std::move(_OnEnded)));
}

engine::Routine PouringDrop::PlayCoroutine(std::function<void()> _OnEnded) {
    float t = 0.0f;
    bool fired = false;
    // Read once at the start, so a jug moved during the growth does not change the length of this
    // stream.
    const float depth = GetTransform()->GetPosition().y;
    while (true) {
        co_await engine::NextFrame{};
        // Checked before the end test so that a frame jumping past both still calls back, once.
        if (!fired && t > c_NearlyDone) {
            fired = true;
            if (_OnEnded) {
                _OnEnded();
            }
        }
        if (t >= 1.0f) {
            co_return;
        }
        t = engine::Time::Advance(t, m_Duration);
        const float bottom = depth * m_PlayCurve.Evaluate(engine::Mathf::Clamp01(t));
        // The last argument is 0 up to t = 0.75, 0.5 at t = 0.875 and 1 at the end, so the tube
        // stays thin for most of its growth.
        RefreshLink(0.0f, bottom,
                    engine::Mathf::Clamp(t - c_SwellStart, 0.0f, c_SwellLength) / c_SwellLength);
    }
}

void PouringDrop::Stop(std::function<void()> _OnEnded) {
    StartStream(StopCoroutine(std::move(_OnEnded)));
}

engine::Routine PouringDrop::StopCoroutine(std::function<void()> _OnEnded) {
    float t = 0.0f;
    const float depth = GetTransform()->GetPosition().y;
    while (true) {
        if (t >= 1.0f) {
            if (_OnEnded) {
                _OnEnded();
            }
            co_return;
        }
        t = engine::Time::Advance(t, m_Duration);
        // Draining moves the upper end down to the fixed lower end: at depth 2 and a curve value
        // of 0.5 the tube spans 1 to 2. It starts from the full length, whatever the growth had
        // reached.
        RefreshLink(depth * m_PlayCurve.Evaluate(engine::Mathf::Clamp01(t)), depth, 1.0f);
        co_await engine::NextFrame{};
    }
}

void PouringDrop::Clear() {
    if (engine::MeshFilter* filter = m_MeshFilter.Get()) {
        // Only the filter lets go: m_Mesh stays, and the next RefreshLink of a running stream
        // shows it again.
        filter->SetMesh(nullptr);
    }
}

int PouringDrop::GetRingVertexCount() const {
    const float precision = engine::Mathf::Clamp(m_AnglePrecision, c_MinAnglePrecision, c_MaxAnglePrecision);
    // A step that does not divide 360 is rounded down to whole vertices: 30 gives 12, while 50
    // gives 7 and leaves 60 degrees for the closing face.
    return static_cast<int>(std::floor(360.0f / precision));
}

void PouringDrop::RefreshLink(float _From, float _To, float _RadiusModifier) {
    if (!m_Mesh) {
        // A draining stream without a growth before it still needs a mesh to draw into.
        m_Mesh = std::make_shared<engine::Mesh>();
    }
    const int n = GetRingVertexCount();
    const float angleStep = engine::Mathf::Clamp(m_AnglePrecision, c_MinAnglePrecision, c_MaxAnglePrecision);
    const float length = std::abs(_To - _From);
    const float r0 = m_RadiusRange.x;
    const float r1 = m_RadiusRange.y;

    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector2> uvs;
    const auto addRing = [&](float _Depth, float _Radius) {
        const engine::Vector3 centre = engine::c_Down * _Depth;
        for (int k = 0; k < n; ++k) {
            const engine::Vector3 dir =
                engine::Rotation::AngleAxis(static_cast<float>(k) * angleStep, engine::c_Down) *
                engine::c_Right;
            const engine::Vector3 v = centre + dir * _Radius;
            vertices.push_back(v);
            uvs.emplace_back(v.x, v.z);
        }
    };

    int bodyRings = 0;
    if (length > 0.0f) {
        // A zero or negative ring spacing would never reach the end: one body ring then.
        const float spacing = m_VertexPrecision > 0.0f ? m_VertexPrecision : length;
        for (int i = 0;; ++i) {
            const float s = static_cast<float>(i) * spacing;
            if (s >= length) {
                break;
            }
            // With radii 0.02 and 0.08, a linear curve and a modifier of 0.5, the ring halfway
            // down gets 0.02 + 0.06 * 0.5 * 0.5 = 0.035. Rings are placed downward from _From, so
            // _To must not be the smaller of the two.
            addRing(_From + s, r0 + (r1 - r0) * m_RadiusCurve.Evaluate(s / length) * _RadiusModifier);
            ++bodyRings;
        }
    }
    // Ends the tube exactly at _To: a length of 0.25 with a spacing of 0.1 has body rings at 0,
    // 0.1 and 0.2, and this one at 0.25. At zero length it is the only ring and no triangles
    // follow.
    addRing(_To, r0 + (r1 - r0) * _RadiusModifier);

    std::vector<std::uint32_t> triangles;
    triangles.reserve(static_cast<std::size_t>(bodyRings * n * 6));
    const auto un = static_cast<std::uint32_t>(n);
    for (int i = 0; i < bodyRings; ++i) {
        for (int k = 0; k < n; ++k) {
            const auto m = static_cast<std::uint32_t>(i * n + k);
            if (k < n - 1) {
                triangles.insert(triangles.end(), {m, m + 1, m + un + 1, m + un, m, m + un + 1});
            } else {
                // The last vertex of a ring joins up with the first. For n = 12 and i = 0, m is
                // 11: m - un + 1 wraps round in unsigned arithmetic to 0, m + 1 is 12, the first
                // vertex of the next ring, and m + un is 23, its last.
                triangles.insert(triangles.end(), {m, m - un + 1, m + 1, m + un, m, m + 1});
            }
        }
    }

    // The ring count changes with the length, so the old contents go first and indices of a longer
    // tube never meet a shorter vertex list. Normals are derived from the triangles, and tangents
    // from normals and UVs, hence the order below.
    m_Mesh->Clear();
    m_Mesh->SetVertices(std::move(vertices));
    m_Mesh->SetTriangles(std::move(triangles));
    m_Mesh->SetUVs(std::move(uvs));
    m_Mesh->RecalculateNormals();
    m_Mesh->RecalculateBounds();
    m_Mesh->RecalculateTangents();
    if (engine::MeshFilter* filter = m_MeshFilter.Get()) {
        filter->SetMesh(m_Mesh);
    }
}

} // namespace crepe
