// A pulse that draws the eye to a scene object: the colour of one of its renderer's materials swings
// between two authored colours until stopped (the marker on the pan, the tablet's frame).
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/render/MeshRenderer.h"

namespace crepe {

class TutoHightlight : public engine::Behaviour {
public:
    static void Reflect(engine::FieldTable<TutoHightlight>& _Table);

    // Starts the pulse from the first colour.
    void Play();
    // Ends the pulse and puts the first colour back.
    void Stop();

    [[nodiscard]] bool IsPlaying() const { return m_PulseRoutine.IsRunning(); }

protected:
    void Awake() override;

private:
    engine::Routine Pulse();
    void ApplyColor(const engine::Color& _Color);

    // Authored; the renderer on this object unless set. Renderers here carry one material, so only
    // material index 0 exists.
    engine::Ref<engine::MeshRenderer> m_Renderer;
    int m_MaterialIndex = 0;
    engine::Color m_FromColor = engine::Color::White;
    engine::Color m_ToColor = engine::Color::White;
    float m_Duration = 0.5f;
    engine::AnimationCurve m_Curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    engine::RoutineHandle m_PulseRoutine;
};

} // namespace crepe
