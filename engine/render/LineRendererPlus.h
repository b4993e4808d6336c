// LineRendererPlus: a flat ribbon of constant width through a list of points, lying in the horizontal
// plane around them. Its u runs across the ribbon (0 on the left, 1 on the right, looking along it) and
// its v along it in units of the half-width, so a tiled dot texture keeps its proportions whatever the
// ribbon's length. Scrolling the texture is left to whoever owns the line (through the material's
// texture offset).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class T> class FieldTable;
class Mesh;
class MeshFilter;
class MeshRenderer;

class LineRendererPlus : public Behaviour {
public:
    static void Reflect(FieldTable<LineRendererPlus>& _Table);

    // Builds a new mesh (named "Line") through the positions and hands it to the object's mesh filter,
    // adding the filter and a renderer when the object lacks them. Needs at least two positions: with
    // fewer the filter gets an empty mesh and an error is logged.
    void Generate();

    void SetPositions(std::vector<Vector3> _Positions) { m_Positions = std::move(_Positions); }
    [[nodiscard]] const std::vector<Vector3>& GetPositions() const { return m_Positions; }
    // Half the ribbon's width.
    void SetThickness(float _Thickness) { m_Thickness = _Thickness; }
    [[nodiscard]] float GetThickness() const { return m_Thickness; }

    // The object's renderer, added when missing; never null while the line's object exists.
    [[nodiscard]] MeshRenderer* GetMeshRenderer();
    // The mesh of the last Generate, or null before the first.
    [[nodiscard]] const std::shared_ptr<Mesh>& GetMesh() const { return m_Mesh; }

private:
    Ref<MeshFilter> m_MeshFilter;
    Ref<MeshRenderer> m_MeshRenderer;
    float m_Thickness = 0.05f;
    std::vector<Vector3> m_Positions;

    std::shared_ptr<Mesh> m_Mesh;
    // Scratch lists kept between calls: a guide line is rebuilt on every frame it shortens.
    std::vector<Vector3> m_Vertices;
    std::vector<Vector2> m_Uvs;
    std::vector<std::uint32_t> m_Triangles;
};

} // namespace engine
