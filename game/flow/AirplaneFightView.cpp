#include "game/flow/AirplaneFightView.h"

#include "engine/assets/Reflection.h"
#include "engine/platform/Services.h"

namespace crepe {

ENGINE_COMPONENT(AirplaneFightView);

void AirplaneFightView::Show(std::function<void()> _OnClosed) {
    m_Shown = true;
    m_OnClosed = std::move(_OnClosed);
}

void AirplaneFightView::Hide() {
    m_Shown = false;
    if (auto onClosed = std::move(m_OnClosed)) {
        m_OnClosed = nullptr;
        onClosed();
    }
}

void AirplaneFightView::OnTryAgainButton() {
    if (engine::Services::Network().IsReachable()) {
        Hide();
    }
}

} // namespace crepe
