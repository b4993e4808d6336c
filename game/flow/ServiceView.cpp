#include "game/flow/ServiceView.h"

#include "game/flow/GameManager.h"

namespace crepe {

ENGINE_COMPONENT(ServiceView);

void ServiceView::Awake() {
    View::Awake();
    if (m_ServeButton) {
        m_ServeClick = m_ServeButton->OnClick().Subscribe([this] { OnServeButton(); });
    }
}

void ServiceView::OnServeButton() {
    if (GameManager* game = GameManager::Instance()) {
        game->OnServiceDone();
    }
}

} // namespace crepe
