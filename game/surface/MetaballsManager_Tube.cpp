// The tube mesh of one liquid bridge: rings of vertices along the axis between the two spheres, each
// ring's radius blended from the spheres' radii and narrowed towards the middle as they separate.
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "game/surface/Metaball.h"
#include "game/surface/MetaballLink.h"
#include "game/surface/MetaballsManager.h"

#include <algorithm>
#include <cmath>

namespace crepe {

namespace {

constexpr float c_FullTurn = 360.0f;
// Finest ring and ring spacing honoured, so a zero or negative setting cannot build without end.
constexpr float c_MinAnglePrecision = 0.01f;
constexpr float c_MinVertexPrecision = 1e-3f;

engine::Vector3 SafeNormalize(const engine::Vector3& _Vector) {
    const float length = glm::length(_Vector);
    return length > 1e-12f ? _Vector / length : engine::Vector3(0.0f);
}

// Half the sum of the two spheres' chosen axes, negated for the _MINUS values.
engine::Vector3 DeformDirection(LinkDeformAxis _Axis, const engine::Transform& _A,
                                const engine::Transform& _B) {
    const int axis = static_cast<int>(_Axis) % 3;
    auto pick = [axis](const engine::Transform& _T) {
        return axis == 0 ? _T.GetRight() : (axis == 1 ? _T.GetUp() : _T.GetForward());
    };
    const engine::Vector3 half = (pick(_A) + pick(_B)) * 0.5f;
    return static_cast<int>(_Axis) >= 3 ? -half : half;
}

// The tangent along +u of a surface textured by its (x, z), as the mesh's own tangent pass finds it:
// the direction in the surface that keeps z; its bitangent runs the way that keeps x, which for a
// unit normal n works out to a handedness of −sign(n.y).
engine::Vector4 PlanarTangent(const engine::Vector3& _Normal) {
    const float across = _Normal.x * _Normal.x + _Normal.y * _Normal.y;
    if (std::abs(_Normal.y) < 1e-4f || across < 1e-12f) {
        // Upright surface: u does not vary across it; any perpendicular keeps shading stable.
        const engine::Vector3 helper = std::abs(_Normal.x) < 0.9f ? engine::c_Right : engine::c_Up;
        return engine::Vector4(SafeNormalize(glm::cross(helper, _Normal)), 1.0f);
    }
    const float inverse = 1.0f / std::sqrt(across);
    const bool up = _Normal.y > 0.0f;
    return engine::Vector4(std::abs(_Normal.y) * inverse, (up ? -_Normal.x : _Normal.x) * inverse, 0.0f,
                           up ? -1.0f : 1.0f);
}

} // namespace

void MetaballsManager::RefreshLink(RLink& _RLink) {
    Metaball* from = _RLink.m_From.Get();
    Metaball* to = _RLink.m_To.Get();
    const MetaballLink* settings = _RLink.m_Link.Get();
    if (from == nullptr || to == nullptr || settings == nullptr || !_RLink.m_Mesh) {
        return;
    }
    const MetaballLink& l = *settings;
    const engine::Vector3 a = from->GetPosition();
    const engine::Vector3 b = to->GetPosition();

    // 1. Axis, side and how far the thinning has gone.
    const engine::Vector3 axis = SafeNormalize(b - a);
    engine::Vector3 side = glm::cross(axis, engine::c_Up);
    if (glm::length(side) < 1e-4f) {
        // Straight up or down (a hanging drop): any horizontal side will do.
        side = glm::cross(axis, engine::c_Forward);
    }
    side = SafeNormalize(side);
    const engine::Vector3 across = glm::cross(axis, side); // side turned a quarter about the axis
    const float d = glm::distance(a, b);
    const engine::Vector2 range = l.GetDistanceRange();
    const float k = range.y > range.x ? engine::Mathf::Clamp01((d - range.x) / (range.y - range.x))
                                      : (d >= range.x ? 1.0f : 0.0f);
    float radiusA = from->GetRadius();
    float radiusB = to->GetRadius();
    engine::Vector3 start = a;
    float length = d;

    // 2. In LIQUID the ends sit where the spheres' surfaces meet a tube of the narrowed radius.
    if (m_Aspect == Aspect::LIQUID) {
        const float p = engine::Mathf::Clamp01(l.GetBorderRadiusCurve().Evaluate(1.0f - k));
        const float inset = std::cos(std::asin(p));
        start = a + axis * (inset * radiusA);
        const engine::Vector3 end = b - axis * (inset * radiusB);
        radiusA *= p;
        radiusB *= p;
        // Spheres sunk into each other put the far end before the near one: merged, no tube.
        length = std::max(glm::dot(end - start, axis), 0.0f);
    }

    // 3. Vertices per ring, and their turns about the axis.
    const float anglePrecision = std::max(l.GetAnglePrecision(), c_MinAnglePrecision);
    const auto n = static_cast<std::size_t>(std::floor(c_FullTurn / anglePrecision + 1e-4f));
    if (_RLink.m_Turns.size() != n || _RLink.m_TurnsPrecision != anglePrecision) {
        _RLink.m_Turns.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            const double radians = static_cast<double>(i) * anglePrecision * (3.14159265358979323846 / 180.0);
            _RLink.m_Turns[i] =
                engine::Vector2(static_cast<float>(std::cos(radians)), static_cast<float>(std::sin(radians)));
        }
        _RLink.m_TurnsPrecision = anglePrecision;
    }

    // 4. One ring every m_VertexPrecision along the tube, then 5. the closing ring at the far end.
    const float step = std::max(l.GetVertexPrecision(), c_MinVertexPrecision);
    std::size_t rings = 0;
    if (length > 0.0f) {
        while (static_cast<float>(rings) * step < length) {
            ++rings;
        }
    }
    const float minFactor = engine::Mathf::Clamp(1.0f - k, l.GetMinRadiusPercent(), 1.0f);
    const engine::Vector3 deform =
        l.HasLinkDeform()
            ? DeformDirection(l.GetLinkDeformAxis(), *from->GetTransform(), *to->GetTransform()) *
                  l.GetLinkDeformAmount()
            : engine::Vector3(0.0f);
    std::vector<engine::Vector3>& centres = _RLink.m_RingCentres;
    std::vector<float>& radii = _RLink.m_RingRadii;
    centres.resize(rings + 1);
    radii.resize(rings + 1);
    for (std::size_t r = 0; r < rings; ++r) {
        const float s = static_cast<float>(r) * step;
        const float u = s / length;
        const float baseRadius = engine::Mathf::Lerp(radiusA, radiusB, u);
        const float t = std::abs((u - 0.5f) * 2.0f);
        const float factor = engine::Mathf::Lerp(minFactor, 1.0f, l.GetCenterRadiusCurve().Evaluate(t));
        centres[r] = start + axis * s;
        if (l.HasLinkDeform()) {
            centres[r] += deform * l.GetLinkDeformCurve().Evaluate(1.0f - t);
        }
        radii[r] = baseRadius * factor;
    }
    centres[rings] = start + axis * length;
    radii[rings] = radiusB;

    // The vertices, with the normals and tangents of the smooth tube through them: across a ring the
    // surface runs along the turn, along the tube from the previous ring to the next.
    const std::size_t count = (rings + 1) * n;
    _RLink.m_Vertices.resize(count);
    _RLink.m_Uvs.resize(count);
    _RLink.m_Normals.resize(count);
    _RLink.m_Tangents.resize(count);
    for (std::size_t r = 0; r <= rings; ++r) {
        const std::size_t before = r > 0 ? r - 1 : r;
        const std::size_t after = r < rings ? r + 1 : r;
        const engine::Vector3 along = centres[after] - centres[before];
        const float widening = radii[after] - radii[before];
        // With out = side·c + across·s and around = across·c − side·s (the ring's tangent), the
        // normal cross(around, along + out·widening) is c·A + s·B − axis·widening.
        engine::Vector3 normalA = glm::cross(across, along);
        engine::Vector3 normalB = -glm::cross(side, along);
        engine::Vector3 normalW = -axis * widening;
        // A straight tube (along the axis) has the same normal length all round the ring: scaled
        // once here, no vertex needs its own square root.
        const bool straight = !l.HasLinkDeform();
        if (straight) {
            const float length = std::sqrt(glm::dot(along, along) + widening * widening);
            const float scale = length > 1e-12f ? 1.0f / length : 0.0f;
            normalA *= scale;
            normalB *= scale;
            normalW *= scale;
        }
        const engine::Vector3 u = side * radii[r];
        const engine::Vector3 v = across * radii[r];
        const engine::Vector3 centre = centres[r];
        engine::Vector3* vertex = _RLink.m_Vertices.data() + r * n;
        engine::Vector2* uv = _RLink.m_Uvs.data() + r * n;
        engine::Vector3* normal = _RLink.m_Normals.data() + r * n;
        engine::Vector4* tangent = _RLink.m_Tangents.data() + r * n;
        for (std::size_t i = 0; i < n; ++i) {
            const float c = _RLink.m_Turns[i].x;
            const float s = _RLink.m_Turns[i].y;
            const engine::Vector3 p = centre + u * c + v * s;
            vertex[i] = p;
            uv[i] = engine::Vector2(p.x, p.z);
            engine::Vector3 n3 = normalA * c + normalB * s + normalW;
            if (!straight) {
                const float lengthSquared = glm::dot(n3, n3);
                n3 = lengthSquared > 1e-24f ? n3 * (1.0f / std::sqrt(lengthSquared)) : engine::Vector3(0.0f);
            }
            if (n3 == engine::Vector3(0.0f)) {
                n3 = side * c + across * s; // a collapsed tube: face outward from the axis
            }
            normal[i] = n3;
            tangent[i] = PlanarTangent(n3);
        }
    }

    // Triangles depend only on the ring count and size.
    const bool layoutChanged = _RLink.m_TriangleRings != rings || _RLink.m_TriangleRingSize != n;
    if (layoutChanged) {
        std::vector<std::uint32_t>& tris = _RLink.m_Triangles;
        tris.resize(rings * n * 6);
        std::uint32_t* out = tris.data();
        const auto ringSize = static_cast<std::uint32_t>(n);
        for (std::size_t r = 0; r < rings; ++r) {
            const auto base = static_cast<std::uint32_t>(r * n);
            for (std::uint32_t i = 0; i < ringSize; ++i) {
                const std::uint32_t index = base + i;
                const bool last = i + 1 == ringSize;
                // (R, R+1, R+n+1) and (R+n, R, R+n+1); the last vertex closes the ring through its
                // first, b, and the next ring's first, R+1.
                const std::uint32_t along = last ? base : index + 1;
                const std::uint32_t diagonal = last ? index + 1 : index + 1 + ringSize;
                out[0] = index;
                out[1] = along;
                out[2] = diagonal;
                out[3] = index + ringSize;
                out[4] = index;
                out[5] = diagonal;
                out += 6;
            }
        }
        _RLink.m_TriangleRings = rings;
        _RLink.m_TriangleRingSize = n;
    }

    // 6. Refill the mesh (normals and tangents are those of the smooth tube, found above).
    engine::Mesh& mesh = *_RLink.m_Mesh;
    if (layoutChanged || mesh.GetTriangles().size() != _RLink.m_Triangles.size()) {
        mesh.Clear();
        mesh.SetVertices(_RLink.m_Vertices);
        mesh.SetTriangles(_RLink.m_Triangles);
    } else {
        mesh.SetVertices(_RLink.m_Vertices); // the same layout: the triangle list stays
    }
    mesh.SetUVs(_RLink.m_Uvs);
    mesh.SetNormals(_RLink.m_Normals);
    mesh.SetTangents(_RLink.m_Tangents);
    mesh.RecalculateBounds();
    if (_RLink.m_MeshFilter) {
        _RLink.m_MeshFilter->SetMesh(_RLink.m_Mesh);
    }
}

} // namespace crepe
