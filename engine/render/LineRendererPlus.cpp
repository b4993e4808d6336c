// LineRendererPlus: the ribbon's vertices, texture coordinates and triangles.
#include "engine/render/LineRendererPlus.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <glm/geometric.hpp>

namespace engine {

ENGINE_COMPONENT(LineRendererPlus);

void LineRendererPlus::Reflect(FieldTable<LineRendererPlus>& _Table) {
    _Table.Field("m_MeshFilter", &LineRendererPlus::m_MeshFilter)
        .Field("m_MeshRenderer", &LineRendererPlus::m_MeshRenderer)
        .Field("m_Thickness", &LineRendererPlus::m_Thickness)
        .Field("m_Positions", &LineRendererPlus::m_Positions);
}

MeshRenderer* LineRendererPlus::GetMeshRenderer() {
    if (!m_MeshRenderer) {
        MeshRenderer* renderer = GetComponent<MeshRenderer>();
        m_MeshRenderer.Reset(renderer ? renderer : GetGameObject()->AddComponent<MeshRenderer>());
    }
    return m_MeshRenderer.Get();
}

void LineRendererPlus::Generate() {
    if (!m_MeshFilter) {
        MeshFilter* filter = GetComponent<MeshFilter>();
        m_MeshFilter.Reset(filter ? filter : GetGameObject()->AddComponent<MeshFilter>());
    }
    (void)GetMeshRenderer();

    m_Mesh = std::make_shared<Mesh>("Line");
    const std::size_t count = m_Positions.size();
    if (count < 2) {
        Log::Error("LineRendererPlus '", GetGameObject()->GetName(), "' needs at least two positions, has ",
                   count);
        m_MeshFilter->SetMesh(m_Mesh);
        return;
    }

    m_Vertices.clear();
    m_Uvs.clear();
    m_Triangles.clear();
    m_Vertices.reserve(count * 2);
    m_Uvs.reserve(count * 2);
    m_Triangles.reserve((count - 1) * 6);

    float length = 0.0f;
    Vector3 side = c_Right;
    const float thickness = m_Thickness;
    const float scale = thickness != 0.0f ? 1.0f / thickness : 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const Vector3 back = i == 0 ? m_Positions[0] - m_Positions[1] : m_Positions[i - 1] - m_Positions[i];
        // A repeated or vertical step has no side of its own: the ribbon keeps the last one.
        const Vector3 across = glm::cross(back, c_Up);
        const float acrossLength = glm::length(across);
        if (acrossLength > 1e-7f) {
            side = across / acrossLength;
        }
        if (i >= 1) {
            length += glm::length(back);
        }
        const float v = length * scale;
        m_Vertices.push_back(m_Positions[i] - side * thickness);
        m_Uvs.emplace_back(0.0f, v);
        m_Vertices.push_back(m_Positions[i] + side * thickness);
        m_Uvs.emplace_back(1.0f, v);
    }
    for (std::uint32_t i = 0; i + 1 < count; ++i) {
        const std::uint32_t l = 2 * i;
        m_Triangles.insert(m_Triangles.end(), {l + 1, l, l + 3, l, l + 2, l + 3});
    }
    m_Mesh->SetVertices(m_Vertices);
    m_Mesh->SetTriangles(m_Triangles);
    m_Mesh->SetUVs(m_Uvs);
    m_Mesh->RecalculateNormals();
    m_Mesh->RecalculateBounds();
    m_MeshFilter->SetMesh(m_Mesh);
}

} // namespace engine
