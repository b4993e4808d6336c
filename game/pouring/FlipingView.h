// The flip screen: a hand that slides up and back down again, the gesture that tosses the crepe.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/View.h"

#include <glm/vec2.hpp>

namespace crepe {

class FlipingView : public View<FlipingView> {
public:
    static void Reflect(engine::FieldTable<FlipingView>& _Table);

    // The screen's fade, and the hand's loop.
    void Show() override;
    void Hide() override;

    [[nodiscard]] engine::RectTransform* GetHand() const { return m_HandTr.Get(); }

protected:
    void Awake() override;

private:
    engine::Routine HandLoop();

    // Authored.
    engine::Ref<engine::RectTransform> m_HandTr;
    float m_MoveDistance = 300.0f;
    float m_MoveDuration = 0.6f;
    engine::AnimationCurve m_MoveCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    glm::vec2 m_FromHandPos{0.0f};
    glm::vec2 m_ToHandPos{0.0f};
    engine::RoutineHandle m_HandRoutine;
};

} // namespace crepe
