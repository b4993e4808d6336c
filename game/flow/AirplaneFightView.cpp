/*
 * Closing runs along one path: a tap on the button reaches Hide only while the network service
 * reports a connection, and Hide then hands control back to whoever called Show through the kept
 * callback.
 */
#include "game/flow/AirplaneFightView.h"

#include "engine/assets/Reflection.h"
#include "engine/platform/Services.h"

namespace crepe {

void AirplaneFightView::Reflect(engine::FieldTable<AirplaneFightView>& _Table) {
    _Table.Include<ViewFields>().Field("m_TryAgainButton", &AirplaneFightView::m_TryAgainButton);
}

ENGINE_COMPONENT(AirplaneFightView);

void AirplaneFightView::Awake() {
    View::Awake();
    if (m_TryAgainButton) {
        m_TryAgainClick = m_TryAgainButton->OnClick().Subscribe([this] { OnTryAgainButton(); });
    }
}

void AirplaneFightView::Show(std::function<void()> _OnClosed) {
    View::Show();
    m_OnClosed = std::move(_OnClosed);
}

void AirplaneFightView::Hide() {
    View::Hide();
    // Taken out of the member before the call, so a second Hide finds nothing to call and the
    // callback may call Show again without its new callback being wiped.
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
