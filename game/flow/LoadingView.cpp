/*
 * Runs the dots of the loading screen as a routine that lives from Show to Hide.
 */
#include "game/flow/LoadingView.h"

#include "engine/assets/Reflection.h"

namespace crepe {

void LoadingView::Reflect(engine::FieldTable<LoadingView>& _Table) {
    _Table.Include<ViewFields>()
        .Field("m_DotText", &LoadingView::m_DotText)
        .Field("m_LoadingDuration", &LoadingView::m_LoadingDuration);
}

ENGINE_COMPONENT(LoadingView);

void LoadingView::Show() {
    View::Show();
    // A second Show without a Hide would otherwise leave two routines writing to the same text.
    m_DotsRoutine.Stop();
    m_DotsRoutine = StartRoutine(AnimateDots());
}

void LoadingView::Hide() {
    View::Hide();
    m_DotsRoutine.Stop();
}

// Loops until stopped, so Hide must stop it. m_LoadingDuration is the wait per step, not the
// total: at 0.3 seconds the four steps repeat every 1.2 seconds.
engine::Routine LoadingView::AnimateDots() {
    static constexpr const char* c_Steps[] = {"", ".", "..", "..."};
    for (int step = 0;; step = (step + 1) % 4) {
        if (m_DotText) {
            m_DotText->SetText(c_Steps[step]);
        }
        co_await engine::WaitSeconds{m_LoadingDuration};
    }
}

} // namespace crepe
