// Mesh attribute lists, their consistency checks and the derived normals, tangents and bounds.
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"

#include <cmath>

namespace engine {

namespace {

// Normalises, keeping a zero (or vanishing) vector at zero instead of producing NaN.
Vector3 SafeNormalize(const Vector3& _Vector) {
    const float lengthSquared = glm::dot(_Vector, _Vector);
    return lengthSquared > 1e-30f ? _Vector * (1.0f / std::sqrt(lengthSquared)) : Vector3(0.0f);
}

// One pass without early exit, so that it vectorises: the common case is a valid list.
std::uint32_t LargestIndex(std::span<const std::uint32_t> _Triangles) {
    std::uint32_t largest = 0;
    for (std::uint32_t index : _Triangles) {
        largest = index > largest ? index : largest;
    }
    return largest;
}

} // namespace

bool Mesh::AcceptsVertexCount(std::size_t _Count) const {
    // Every index is below the current count already, so only fewer vertices can orphan one; a mesh
    // refilled every frame with as many vertices skips the pass over its triangles.
    if (_Count >= m_Vertices.size()) {
        return true;
    }
    if (!m_Triangles.empty() && LargestIndex(m_Triangles) >= _Count) {
        Log::Error("Mesh: ", _Count, " vertices are fewer than the triangles reference (index ",
                   LargestIndex(m_Triangles), "); vertices not set");
        return false;
    }
    return true;
}

bool Mesh::AcceptsTriangles(std::span<const std::uint32_t> _Triangles) const {
    if (_Triangles.size() % 3 != 0) {
        Log::Error("Mesh: ", _Triangles.size(),
                   " triangle indices are not a multiple of three; triangles not set");
        return false;
    }
    if (!_Triangles.empty() && LargestIndex(_Triangles) >= m_Vertices.size()) {
        Log::Error("Mesh: triangle index ", LargestIndex(_Triangles), " is out of range for ",
                   m_Vertices.size(), " vertices; triangles not set");
        return false;
    }
    return true;
}

bool Mesh::AcceptsAttribute(std::size_t _Count, const char* _What) const {
    if (_Count != 0 && _Count != m_Vertices.size()) {
        Log::Error("Mesh: ", _Count, " ", _What, " for ", m_Vertices.size(), " vertices; ", _What,
                   " not set");
        return false;
    }
    return true;
}

void Mesh::FitAttributesToVertices() {
    const std::size_t count = m_Vertices.size();
    if (!m_Uvs.empty()) {
        m_Uvs.resize(count, Vector2(0.0f));
    }
    if (!m_Normals.empty()) {
        m_Normals.resize(count, Vector3(0.0f));
    }
    if (!m_Tangents.empty()) {
        m_Tangents.resize(count, Vector4(0.0f));
    }
    if (!m_Colors.empty()) {
        m_Colors.resize(count, Vector4(1.0f));
    }
}

bool Mesh::SetVertices(std::span<const Vector3> _Vertices) {
    if (!AcceptsVertexCount(_Vertices.size())) {
        return false;
    }
    m_Vertices.assign(_Vertices.begin(), _Vertices.end());
    FitAttributesToVertices();
    ++m_Version;
    return true;
}

bool Mesh::SetVertices(std::vector<Vector3>&& _Vertices) {
    if (!AcceptsVertexCount(_Vertices.size())) {
        return false;
    }
    m_Vertices = std::move(_Vertices);
    FitAttributesToVertices();
    ++m_Version;
    return true;
}

bool Mesh::SetUVs(std::span<const Vector2> _Uvs) {
    if (!AcceptsAttribute(_Uvs.size(), "UVs")) {
        return false;
    }
    m_Uvs.assign(_Uvs.begin(), _Uvs.end());
    ++m_Version;
    return true;
}

bool Mesh::SetUVs(std::vector<Vector2>&& _Uvs) {
    if (!AcceptsAttribute(_Uvs.size(), "UVs")) {
        return false;
    }
    m_Uvs = std::move(_Uvs);
    ++m_Version;
    return true;
}

bool Mesh::SetNormals(std::span<const Vector3> _Normals) {
    if (!AcceptsAttribute(_Normals.size(), "normals")) {
        return false;
    }
    m_Normals.assign(_Normals.begin(), _Normals.end());
    ++m_Version;
    return true;
}

bool Mesh::SetColors(std::span<const Vector4> _Colors) {
    if (!AcceptsAttribute(_Colors.size(), "colors")) {
        return false;
    }
    m_Colors.assign(_Colors.begin(), _Colors.end());
    ++m_Version;
    return true;
}

bool Mesh::SetTangents(std::span<const Vector4> _Tangents) {
    if (!AcceptsAttribute(_Tangents.size(), "tangents")) {
        return false;
    }
    m_Tangents.assign(_Tangents.begin(), _Tangents.end());
    ++m_Version;
    return true;
}

bool Mesh::SetTriangles(std::span<const std::uint32_t> _Triangles) {
    if (!AcceptsTriangles(_Triangles)) {
        return false;
    }
    m_Triangles.assign(_Triangles.begin(), _Triangles.end());
    ++m_Version;
    return true;
}

bool Mesh::SetTriangles(std::vector<std::uint32_t>&& _Triangles) {
    if (!AcceptsTriangles(_Triangles)) {
        return false;
    }
    m_Triangles = std::move(_Triangles);
    ++m_Version;
    return true;
}

void Mesh::Clear() {
    ++m_Version;
    m_Vertices.clear();
    m_Uvs.clear();
    m_Normals.clear();
    m_Tangents.clear();
    m_Colors.clear();
    m_Triangles.clear();
    m_BlendShapes.clear();
    m_Bounds = Bounds();
}

void Mesh::RecalculateNormals() {
    ++m_Version;
    m_Normals.assign(m_Vertices.size(), Vector3(0.0f));
    for (std::size_t i = 0; i + 2 < m_Triangles.size(); i += 3) {
        const std::uint32_t a = m_Triangles[i];
        const std::uint32_t b = m_Triangles[i + 1];
        const std::uint32_t c = m_Triangles[i + 2];
        // The unnormalised cross product is twice the triangle's area, which gives the weighting.
        const Vector3 face = glm::cross(m_Vertices[b] - m_Vertices[a], m_Vertices[c] - m_Vertices[a]);
        m_Normals[a] += face;
        m_Normals[b] += face;
        m_Normals[c] += face;
    }
    for (Vector3& normal : m_Normals) {
        normal = SafeNormalize(normal);
    }
}

void Mesh::RecalculateBounds() {
    ++m_Version;
    if (m_Vertices.empty()) {
        m_Bounds = Bounds();
        return;
    }
    Vector3 min = m_Vertices.front();
    Vector3 max = m_Vertices.front();
    for (const Vector3& vertex : m_Vertices) {
        min = glm::min(min, vertex);
        max = glm::max(max, vertex);
    }
    m_Bounds = Bounds::FromMinMax(min, max);
}

void Mesh::RecalculateTangents() {
    ++m_Version;
    const std::size_t count = m_Vertices.size();
    if (m_Normals.size() != count || m_Uvs.size() != count || count == 0) {
        m_Tangents.clear();
        return;
    }
    std::vector<Vector3> alongU(count, Vector3(0.0f));
    std::vector<Vector3> alongV(count, Vector3(0.0f));
    for (std::size_t i = 0; i + 2 < m_Triangles.size(); i += 3) {
        const std::uint32_t a = m_Triangles[i];
        const std::uint32_t b = m_Triangles[i + 1];
        const std::uint32_t c = m_Triangles[i + 2];
        const Vector3 e1 = m_Vertices[b] - m_Vertices[a];
        const Vector3 e2 = m_Vertices[c] - m_Vertices[a];
        const Vector2 d1 = m_Uvs[b] - m_Uvs[a];
        const Vector2 d2 = m_Uvs[c] - m_Uvs[a];
        const float determinant = d1.x * d2.y - d2.x * d1.y;
        if (std::abs(determinant) < 1e-20f) {
            continue; // the UVs of this triangle are degenerate and say nothing about direction
        }
        const float inverse = 1.0f / determinant;
        const Vector3 u = (e1 * d2.y - e2 * d1.y) * inverse;
        const Vector3 v = (e2 * d1.x - e1 * d2.x) * inverse;
        for (std::uint32_t index : {a, b, c}) {
            alongU[index] += u;
            alongV[index] += v;
        }
    }
    m_Tangents.resize(count);
    for (std::size_t k = 0; k < count; ++k) {
        const Vector3& normal = m_Normals[k];
        Vector3 tangent = SafeNormalize(alongU[k] - normal * glm::dot(normal, alongU[k]));
        if (tangent == Vector3(0.0f)) {
            // No usable UV direction: any unit vector perpendicular to the normal keeps shading stable.
            const Vector3 helper = std::abs(normal.x) < 0.9f ? c_Right : c_Up;
            tangent = SafeNormalize(glm::cross(helper, normal));
        }
        const float handedness = glm::dot(glm::cross(normal, tangent), alongV[k]) < 0.0f ? -1.0f : 1.0f;
        m_Tangents[k] = Vector4(tangent, handedness);
    }
}

bool Mesh::AddBlendShape(std::string _Name, std::span<const Vector3> _DeltaVertices,
                         std::span<const Vector3> _DeltaNormals) {
    if (_DeltaVertices.size() != m_Vertices.size() ||
        (!_DeltaNormals.empty() && _DeltaNormals.size() != m_Vertices.size())) {
        Log::Error("Mesh: blend shape '", _Name, "' has ", _DeltaVertices.size(), " vertex and ",
                   _DeltaNormals.size(), " normal deltas for ", m_Vertices.size(), " vertices; not added");
        return false;
    }
    m_BlendShapes.push_back(BlendShape{std::move(_Name),
                                       {_DeltaVertices.begin(), _DeltaVertices.end()},
                                       {_DeltaNormals.begin(), _DeltaNormals.end()}});
    ++m_Version;
    return true;
}

int Mesh::GetBlendShapeIndex(std::string_view _Name) const {
    for (std::size_t i = 0; i < m_BlendShapes.size(); ++i) {
        if (m_BlendShapes[i].name == _Name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace engine
