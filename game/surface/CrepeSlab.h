// The closing steps shared by every crepe mesh: the bottom face under a triangulated top (with its
// rim already appended), and the finished mesh handed to the renderer.
#pragma once

#include "engine/math/Types.h"
#include "engine/render/Mesh.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace crepe {

struct CrepeSlab {
    // Copies the first _TopVertices vertices (and UVs) _Thickness lower and adds the first _TopIndices
    // triangle indices again on them with each triangle's winding reversed.
    static void AddBottomFace(std::vector<engine::Vector3>& _Vertices, std::vector<engine::Vector2>& _Uvs,
                              std::vector<std::uint32_t>& _Tris, std::size_t _TopVertices,
                              std::size_t _TopIndices, float _Thickness);
    // A new mesh each rebuild: a collider or renderer holding the previous one keeps it intact.
    [[nodiscard]] static std::shared_ptr<engine::Mesh> MakeMesh(const std::vector<engine::Vector3>& _Vertices,
                                                                const std::vector<engine::Vector2>& _Uvs,
                                                                const std::vector<std::uint32_t>& _Tris);
};

} // namespace crepe
