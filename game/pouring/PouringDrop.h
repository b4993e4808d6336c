// The batter of the jug: the coloured surface inside it (the recipient), which breathes, and the stream
// from the jug down to the pan, a tube mesh rebuilt every frame while it grows or drains.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <functional>
#include <glm/vec2.hpp>
#include <memory>

namespace crepe {

class PouringDrop : public engine::Behaviour {
public:
    // The stream has nearly reached the pan once its growth passes this share of its duration.
    static constexpr float c_NearlyDone = 0.9f;
    // The stream swells from its thin radius to its full profile over the last quarter of its growth.
    static constexpr float c_SwellStart = 0.75f;
    static constexpr float c_SwellLength = 0.25f;
    // Share of the batter colour used as its glow.
    static constexpr float c_EmissionFactor = 0.4f;
    // Ring angle steps are kept within these bounds so that a ring always has at least three vertices
    // and a zero or negative authored step never divides by zero.
    static constexpr float c_MinAnglePrecision = 1.0f;
    static constexpr float c_MaxAnglePrecision = 120.0f;

    static void Reflect(engine::FieldTable<PouringDrop>& _Table);

    void Awake() override;
    void OnEnable() override;

    // Starts the stream; _OnEnded is called once, when the stream has nearly reached the pan.
    void Play(std::function<void()> _OnEnded);
    // Drains the stream (runs StopCoroutine on the drop); _OnEnded at its end.
    void Stop(std::function<void()> _OnEnded);
    engine::Routine StopCoroutine(std::function<void()> _OnEnded);
    // Removes the stream mesh from the mesh filter.
    void Clear();
    // The batter colour, shown at once on the recipient.
    void SetColor(const engine::Color& _Color);
    // Rebuilds the stream between _From and _To (distances below the drop's origin); _RadiusModifier
    // 0 gives a tube of the thin radius, 1 the full authored profile.
    void RefreshLink(float _From, float _To, float _RadiusModifier);

    [[nodiscard]] const engine::Color& GetColor() const { return m_Color; }
    [[nodiscard]] const std::shared_ptr<engine::Mesh>& GetMesh() const { return m_Mesh; }
    // Vertices per ring for the authored angle step.
    [[nodiscard]] int GetRingVertexCount() const;

private:
    engine::Routine PlayCoroutine(std::function<void()> _OnEnded);
    engine::Routine IdleCoroutine();
    void StartStream(engine::Routine _Routine);

    engine::Ref<engine::Transform> m_RecipientTr;
    engine::Ref<engine::MeshRenderer> m_RecipientMr;
    engine::Ref<engine::MeshFilter> m_MeshFilter;
    engine::Ref<engine::MeshRenderer> m_MeshRenderer;
    glm::vec2 m_IdleScaleXRange{1.0f, 1.0f};
    glm::vec2 m_IdleScaleYRange{1.0f, 1.0f};
    float m_IdleDuration = 1.0f;
    engine::AnimationCurve m_IdleCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float m_Duration = 0.5f;
    engine::AnimationCurve m_PlayCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::AnimationCurve m_RadiusCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    glm::vec2 m_RadiusRange{0.02f, 0.08f};
    float m_AnglePrecision = 30.0f;
    float m_VertexPrecision = 0.1f;

    std::shared_ptr<engine::Mesh> m_Mesh;
    engine::Color m_Color = engine::Color::White;
    engine::RoutineHandle m_StreamRoutine;
    engine::RoutineHandle m_IdleRoutine;
};

} // namespace crepe
