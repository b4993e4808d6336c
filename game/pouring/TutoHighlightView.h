// A pulse that draws the eye to an image of the interface: its colour swings between the colour it had
// when the component woke and a highlight colour, until stopped.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"

namespace crepe {

class TutoHighlightView : public engine::Behaviour {
public:
    static void Reflect(engine::FieldTable<TutoHighlightView>& _Table);

    // Starts the pulse (again from the resting colour when already pulsing).
    void Play();
    // Ends the pulse and puts the resting colour back.
    void Stop();

    [[nodiscard]] bool IsPlaying() const { return m_PulseRoutine.IsRunning(); }
    [[nodiscard]] const engine::Color& GetFromColor() const { return m_FromColor; }

protected:
    void Awake() override;

private:
    engine::Routine Pulse();

    // Authored; the image on this object unless set.
    engine::Ref<engine::Image> m_Image;
    engine::Color m_Color = engine::Color::White;
    float m_Duration = 0.5f;
    engine::AnimationCurve m_Curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    engine::Color m_FromColor = engine::Color::White;
    engine::RoutineHandle m_PulseRoutine;
};

} // namespace crepe
