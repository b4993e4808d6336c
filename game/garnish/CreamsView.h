// The creams screen: a hand that pulses while the step waits for the player to hold a finger down.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"
#include "game/flow/View.h"

namespace engine {
class Transform;
} // namespace engine

namespace crepe {

class CreamsView : public View<CreamsView> {
public:
    static void Reflect(engine::FieldTable<CreamsView>& _Table);

    // Fades in and starts the pulse: the hand swells to m_ScaleFactor and back, eased by m_ScaleCurve
    // over m_ScaleDuration each way, for as long as the screen is shown.
    void Show() override;
    // Fades out and stops the pulse.
    void Hide() override;

    [[nodiscard]] bool IsPulsing() const { return m_ScaleCoroutine.IsRunning(); }
    [[nodiscard]] engine::Transform* GetHand() const { return m_HandTr.Get(); }

private:
    engine::Routine Pulse();

    // Authored.
    engine::Ref<engine::Transform> m_HandTr;
    float m_ScaleDuration = 0.5f;
    float m_ScaleFactor = 1.2f;
    engine::AnimationCurve m_ScaleCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    engine::RoutineHandle m_ScaleCoroutine;
};

} // namespace crepe
