/*
 * Gives a flat crepe surface its underside and packs the result into an engine mesh. AddBottomFace
 * extends the caller's arrays in place, after which the same arrays can go to MakeMesh; no side
 * walls are built between the two faces.
 */
#include "game/surface/CrepeSlab.h"

namespace crepe {

void CrepeSlab::AddBottomFace(std::vector<engine::Vector3>& _Vertices, std::vector<engine::Vector2>& _Uvs,
                              std::vector<std::uint32_t>& _Tris, std::size_t _TopVertices,
                              std::size_t _TopIndices, float _Thickness) {
    // The copy of top vertex k lands at n + k, so adding n to a top index gives its counterpart
    // below.
    const auto n = static_cast<std::uint32_t>(_Vertices.size());
    const engine::Vector3 drop = engine::c_Down * _Thickness;
    _Vertices.reserve(n + _TopVertices);
    _Uvs.reserve(n + _TopVertices);
    for (std::size_t k = 0; k < _TopVertices; ++k) {
        _Vertices.push_back(_Vertices[k] + drop);
        _Uvs.push_back(_Uvs[k]);
    }
    _Tris.reserve(_Tris.size() + _TopIndices);
    for (std::size_t i = 0; i + 2 < _TopIndices; i += 3) {
        const std::uint32_t a = _Tris[i];
        const std::uint32_t b = _Tris[i + 1];
        const std::uint32_t c = _Tris[i + 2];
        // Swapping the first two corners reverses the winding, so the copy faces the other way:
        // with n = 4, triangle 0, 1, 2 becomes 5, 4, 6.
        _Tris.insert(_Tris.end(), {b + n, a + n, c + n});
    }
}

std::shared_ptr<engine::Mesh> CrepeSlab::MakeMesh(const std::vector<engine::Vector3>& _Vertices,
                                                  const std::vector<engine::Vector2>& _Uvs,
                                                  const std::vector<std::uint32_t>& _Tris) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices(_Vertices);
    mesh->SetUVs(_Uvs);
    mesh->SetTriangles(_Tris);
    mesh->RecalculateBounds();
    mesh->RecalculateNormals();
    return mesh;
}

} // namespace crepe
