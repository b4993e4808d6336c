// The visible stencil: a steel plate over the pan with the picture's shapes cut out of it and a raised
// rim along every outline, built from authored outlines when the object wakes. It only shows the walls;
// the batter is stopped by the wall colliders the pouring step places for each pour.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Types.h"
#include "engine/render/Mesh.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace crepe {

class StencilModel : public engine::Behaviour {
public:
    // Below this the rim's corner is cut rather than drawn as a long spike.
    static constexpr float c_MinMiterCosine = 0.35f;
    static constexpr int c_PlateSegments = 96;

    static void Reflect(engine::FieldTable<StencilModel>& _Table);
    // A plate's holes lie strictly inside it, so that the plate meshes (else only the rims would show).
    void Validate(engine::ReadContext& _Context) const;

    // Builds the mesh into the object's MeshFilter (one is added if missing).
    void Awake() override;

    // The plate and rims as one mesh in the object's space: x and z from the outlines, y from 0 up to
    // the rim's height. The plate is left out (with a warning) when its outline cannot be triangulated.
    [[nodiscard]] std::shared_ptr<engine::Mesh> BuildMesh() const;

    void SetOutlines(std::vector<std::vector<engine::Vector2>> _Outlines) {
        m_Outlines = std::move(_Outlines);
    }
    void SetPlateHoles(std::vector<std::vector<engine::Vector2>> _Holes) { m_PlateHoles = std::move(_Holes); }
    void SetPlateRadius(float _Radius) { m_PlateRadius = _Radius; }
    [[nodiscard]] const std::vector<std::vector<engine::Vector2>>& GetOutlines() const { return m_Outlines; }
    [[nodiscard]] const std::vector<std::vector<engine::Vector2>>& GetPlateHoles() const {
        return m_PlateHoles;
    }
    [[nodiscard]] float GetPlateRadius() const { return m_PlateRadius; }
    [[nodiscard]] float GetRimWidth() const { return m_RimWidth; }

private:
    struct Builder;

    // Authored: rims go along every outline; the plate is a disc with the plate holes cut out.
    std::vector<std::vector<engine::Vector2>> m_Outlines;
    std::vector<std::vector<engine::Vector2>> m_PlateHoles;
    float m_PlateRadius = 0.0f; // 0: rims only
    float m_PlateHeight = 0.1f;
    float m_RimWidth = 0.04f;
    float m_RimHeight = 0.16f;
};

} // namespace crepe
