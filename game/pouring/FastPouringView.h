// The fast pouring screen: while it is shown, a hint hand circles clockwise, starting at the top, to
// show the player to draw circles with a finger.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/View.h"

namespace crepe {

class FastPouringView : public View<FastPouringView> {
public:
    static void Reflect(engine::FieldTable<FastPouringView>& _Table);

    // The screen's fade plus the hint's loop.
    void Show() override;
    void Hide() override;

    [[nodiscard]] bool IsMoving() const { return m_MoveCoroutine.IsRunning(); }
    [[nodiscard]] engine::RectTransform* GetHand() const { return m_HandTr.Get(); }

private:
    engine::Routine MoveHand();

    // Authored.
    engine::Ref<engine::RectTransform> m_HandTr;
    float m_MoveRadius = 150.0f; // radius of the hand's circle
    float m_MoveDuration = 1.5f; // seconds per turn

    engine::RoutineHandle m_MoveCoroutine;
};

} // namespace crepe
