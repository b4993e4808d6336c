// The pouring hint: a hand that traces a figure eight over the pan while the view is shown.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/View.h"

namespace crepe {

class PouringTutoView : public View<PouringTutoView> {
public:
    static void Reflect(engine::FieldTable<PouringTutoView>& _Table);

    void Show() override;
    void Hide() override;

    [[nodiscard]] bool IsMoving() const { return m_MoveCoroutine.IsRunning(); }

private:
    engine::Routine MoveHand();

    // Authored.
    engine::Ref<engine::RectTransform> m_Hand;
    float m_TutoDuration = 2.0f; // seconds for the whole figure eight
    float m_CenterExtent = 120.0f;
    float m_Radius = 120.0f;

    engine::RoutineHandle m_MoveCoroutine;
};

} // namespace crepe
