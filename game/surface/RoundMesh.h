// The crepe of the fast pouring step: a disc that fills like a pie chart as the jug sweeps round the
// pan, built as a slab with a rounded rim; once the circle is complete the centre point is dropped.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/surface/Poly2Mesh.h"
#include "game/surface/ShadedCrepeMesh.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace crepe {

class RoundMesh : public engine::Behaviour, public ShadedCrepeMesh {
public:
    // One outline point; the links are its neighbours along the closed outline.
    class ShapePoint {
    public:
        ShapePoint* m_PreviousPoint = nullptr;
        ShapePoint* m_NextPoint = nullptr;
        engine::Vector3 m_Position{0.0f};
        engine::Vector3 m_Direction{0.0f}; // where the rim's rounded profile bulges at this point
    };

    static void Reflect(engine::FieldTable<RoundMesh>& _Table);

    // Falls back to the object's own filter and renderer when the template names none.
    void Awake() override;

    // Starts a new disc: one rim point at angle 0 and the centre, both bulging toward -x.
    void Play(const engine::Color& _Color);
    // Grows the fan up to _Angle degrees (called every frame with the swept angle); rim points are
    // added every m_AngleOffset degrees (at least 0.1), never within half a spacing of the full circle.
    void SetAngle(float _Angle);
    // Closes the disc: drops the centre, rebuilds, and gives the object a mesh collider. Only the
    // first call after Play does anything.
    void SetDone();
    // Rebuilds the slab: top face, rim rings, bottom face. When the outline cannot be triangulated the
    // previous mesh stays and a warning is logged (once per object).
    void RefreshMesh();
    // Appends m_BorderPrecision rings of one vertex per point, tracing a half circle of diameter
    // m_BorderHeight from the top outline down to the bottom, and the triangles between the rings.
    void AddRound(const std::deque<ShapePoint>& _RoundPoints, std::vector<engine::Vector3>& _Vertices,
                  std::vector<engine::Vector2>& _Uvs, std::vector<std::uint32_t>& _Tris);

    [[nodiscard]] engine::Behaviour* GetBehaviour() override { return this; }

    // Rim points from the newest (largest angle) to the oldest, then the centre until SetDone.
    [[nodiscard]] const std::deque<ShapePoint>& GetPoints() const { return m_Points; }
    [[nodiscard]] float GetAngle() const { return m_Angle; }
    [[nodiscard]] float GetLastAngle() const { return m_LastAngle; }
    [[nodiscard]] const engine::Color& GetColor() const { return m_Color; }
    [[nodiscard]] bool IsDone() const { return m_IsDone; }

protected:
    [[nodiscard]] Surface GetSurface() override;

private:
    // Null when the template has no renderer.
    [[nodiscard]] engine::Material* GetMaterial();
    [[nodiscard]] engine::Vector3 GetRimPosition(float _Angle) const;
    void RelinkPoints();

    engine::Ref<engine::MeshFilter> m_MeshFilter;
    engine::Ref<engine::MeshRenderer> m_MeshRenderer;
    engine::Vector3 m_SpreadOrigin{0.0f};
    engine::Ref<engine::Transform> m_LimitCenter;
    float m_LimitRadius = 1.0f;
    float m_AngleOffset = 10.0f;
    int m_BorderPrecision = 4;
    float m_BorderHeight = 0.05f;
    float m_HeatMaxRadius = 1.0f;
    float m_HeatOffset = 0.25f;
    std::deque<ShapePoint> m_Points; // a deque keeps the links valid when points are added in front
    float m_Angle = 0.0f;
    float m_LastAngle = 0.0f;
    engine::Color m_Color = engine::Color::White;

    bool m_IsDone = false;
    bool m_HasWarnedMesh = false;
    bool m_HasWarnedSpacing = false;
    // Rebuilt every frame while growing: kept to avoid allocating each time.
    Poly2Mesh::Polygon m_Polygon;
    std::vector<engine::Vector3> m_Vertices;
    std::vector<engine::Vector2> m_Uvs;
    std::vector<std::uint32_t> m_Tris;
    std::vector<engine::Vector3> m_RimDirections; // unit horizontal bulge direction · half the thickness
    std::vector<engine::Vector3> m_RimBases;      // centre of each point's rounded profile
};

} // namespace crepe
