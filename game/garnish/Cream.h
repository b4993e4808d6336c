// A tube of cream meshed from points laid along a path. Each point's radius follows its cream's
// profile (tapered ends, optional wobble) and swells from a tenth to full size over the cream's spread
// time after it is laid; the tube always closes in a point at its last point.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Types.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
template <class T> class FieldTable;
class Mesh;
class MeshFilter;
class MeshRenderer;
} // namespace engine

namespace crepe {

class CreamData;

class Cream : public engine::Behaviour {
public:
    // Radius of the closing ring at the last point.
    static constexpr float c_MinDistanceRadius = 0.01f;
    // A new point starts at this fraction of its radius.
    static constexpr float c_StartRadiusFactor = 0.1f;
    // The tapers run from (or down to) this fraction of the radius.
    static constexpr float c_TaperMin = 0.01f;

    struct CreamPoint {
        engine::Vector3 m_Position{0.0f};    // in the cream's own space
        float m_StartTime = 0.0f;            // game time when it was laid
        engine::Vector2 m_RadiusRange{0.0f}; // (0.1 r, r) for the target radius r
    };

    static void Reflect(engine::FieldTable<Cream>& _Table);

    void Awake() override;
    // Rebuilds the tube once per frame while it is marked dirty.
    void LateUpdate() override;

    // Starts the tube at _Position (world) for a path of _MaxDistance, in _Data's material, or in a copy
    // of it coloured _Albedo and lit by _Emissive when _OverrideColors.
    void Init(std::shared_ptr<const CreamData> _Data, const engine::Vector3& _Position, float _MaxDistance,
              bool _OverrideColors, const engine::Color& _Albedo, const engine::Color& _Emissive);
    // Lays a point at _Position (world), _Percent (0..1) of the way along the path.
    void AddPosition(const engine::Vector3& _Position, float _Percent);
    // Target radius at a fraction of the path: the profile, the wobble and the tapers.
    [[nodiscard]] float GetRadius(float _Percent) const;

    // Builds the mesh from the points as they are now (LateUpdate calls it when dirty).
    void RebuildMesh();

    [[nodiscard]] const std::vector<CreamPoint>& GetPoints() const { return m_GenPoints; }
    [[nodiscard]] const std::shared_ptr<engine::Mesh>& GetMesh() const { return m_GenMesh; }
    [[nodiscard]] bool IsDirty() const { return m_IsDirty; }
    // Vertices per ring for the cream's angle step.
    [[nodiscard]] int GetRingVertexCount() const;

private:
    // The authored mesh filter and renderer, or the object's own (added when missing).
    void FindMeshHolders();

    engine::Ref<engine::MeshFilter> m_MeshFilter;
    engine::Ref<engine::MeshRenderer> m_MeshRenderer;

    std::shared_ptr<engine::Mesh> m_GenMesh;
    std::vector<CreamPoint> m_GenPoints;
    std::shared_ptr<const CreamData> m_Data;
    bool m_IsDirty = false;
    float m_MaxDistance = 0.0f;

    // Scratch lists kept between rebuilds: a swelling tube is rebuilt every frame.
    std::vector<engine::Vector3> m_Vertices;
    std::vector<engine::Vector2> m_Uvs;
    std::vector<std::uint32_t> m_Triangles;
    std::vector<engine::Vector2> m_RingTrig; // (cos, sin) of each ring vertex's angle
    int m_RingTrigStep = 0;
};

} // namespace crepe
