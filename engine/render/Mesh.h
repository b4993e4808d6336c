// Mesh: vertex positions, one UV channel, optional vertex colours, a triangle index list and the derived
// normals, tangents and bounds. Meshes are shared by filters, renderers and colliders through
// std::shared_ptr; a mesh that changes shape every frame is simply replaced by a new one.
#pragma once

#include "engine/math/Types.h"
#include "engine/render/Bounds.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string _Name) : m_Name(std::move(_Name)) {}
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    // For logs and debugging only; nothing looks a mesh up by its name.
    [[nodiscard]] const std::string& GetName() const { return m_Name; }
    void SetName(std::string _Name) { m_Name = std::move(_Name); }

    // Every setter keeps the mesh consistent: each attribute list is empty or has one entry per vertex,
    // and every index names an existing vertex. A call that would break that is refused (false) with
    // a logged error and leaves the mesh as it was.

    // Other attribute lists follow the new vertex count (new entries are zero).
    bool SetVertices(std::span<const Vector3> _Vertices);
    bool SetVertices(std::vector<Vector3>&& _Vertices);
    bool SetUVs(std::span<const Vector2> _Uvs);
    bool SetUVs(std::vector<Vector2>&& _Uvs);
    bool SetNormals(std::span<const Vector3> _Normals);
    // xyz is the tangent, w (±1) the handedness of the bitangent cross(normal, tangent) · w.
    bool SetTangents(std::span<const Vector4> _Tangents);
    // Per-vertex tint (r, g, b, a); meshes without colours draw white.
    bool SetColors(std::span<const Vector4> _Colors);
    // Three indices per triangle.
    bool SetTriangles(std::span<const std::uint32_t> _Triangles);
    bool SetTriangles(std::vector<std::uint32_t>&& _Triangles);
    // Empties every list and resets the bounds.
    void Clear();

    // Area-weighted average of the normals cross(b − a, c − a) of the triangles around each vertex;
    // a vertex that no triangle uses gets a zero normal.
    void RecalculateNormals();
    // Smallest box around the vertices; an empty mesh has zero bounds at the origin.
    void RecalculateBounds();
    // Tangents along +u from the UVs, made orthogonal to the normals. Needs normals and UVs; without
    // them the tangent list is emptied.
    void RecalculateTangents();

    [[nodiscard]] const std::vector<Vector3>& GetVertices() const { return m_Vertices; }
    [[nodiscard]] const std::vector<Vector2>& GetUVs() const { return m_Uvs; }
    [[nodiscard]] const std::vector<Vector3>& GetNormals() const { return m_Normals; }
    [[nodiscard]] const std::vector<Vector4>& GetTangents() const { return m_Tangents; }
    [[nodiscard]] const std::vector<Vector4>& GetColors() const { return m_Colors; }
    [[nodiscard]] const std::vector<std::uint32_t>& GetTriangles() const { return m_Triangles; }
    [[nodiscard]] const Bounds& GetBounds() const { return m_Bounds; }
    [[nodiscard]] std::size_t GetVertexCount() const { return m_Vertices.size(); }
    [[nodiscard]] std::size_t GetTriangleCount() const { return m_Triangles.size() / 3; }

    // A blend shape moves every vertex (and optionally its normal) by its deltas times its weight;
    // skinned mesh renderers mix them. Shapes whose size no longer matches the vertices are skipped.
    struct BlendShape {
        std::string name;
        std::vector<Vector3> deltaVertices;
        std::vector<Vector3> deltaNormals; // empty: normals stay
    };
    // One delta per vertex (normal deltas may be left out); refused with a logged error otherwise.
    bool AddBlendShape(std::string _Name, std::span<const Vector3> _DeltaVertices,
                       std::span<const Vector3> _DeltaNormals = {});
    [[nodiscard]] const std::vector<BlendShape>& GetBlendShapes() const { return m_BlendShapes; }
    [[nodiscard]] int GetBlendShapeCount() const { return static_cast<int>(m_BlendShapes.size()); }
    // -1 when there is no shape of that name.
    [[nodiscard]] int GetBlendShapeIndex(std::string_view _Name) const;

    // Grows with every change of the mesh, so that a renderer knows when its uploaded copy is stale.
    [[nodiscard]] std::uint64_t GetVersion() const { return m_Version; }

private:
    [[nodiscard]] bool AcceptsVertexCount(std::size_t _Count) const;
    [[nodiscard]] bool AcceptsTriangles(std::span<const std::uint32_t> _Triangles) const;
    [[nodiscard]] bool AcceptsAttribute(std::size_t _Count, const char* _What) const;
    void FitAttributesToVertices();

    std::string m_Name;
    std::vector<Vector3> m_Vertices;
    std::vector<Vector2> m_Uvs;
    std::vector<Vector3> m_Normals;
    std::vector<Vector4> m_Tangents;
    std::vector<Vector4> m_Colors;
    std::vector<std::uint32_t> m_Triangles;
    Bounds m_Bounds;
    std::vector<BlendShape> m_BlendShapes;
    std::uint64_t m_Version = 0;
};

} // namespace engine
