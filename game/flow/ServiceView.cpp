/*
 * Forwards a press of the serve button to the GameManager, which handles the rest.
 */
#include "game/flow/ServiceView.h"

#include "engine/assets/Reflection.h"
#include "game/flow/GameManager.h"

namespace crepe {

void ServiceView::Reflect(engine::FieldTable<ServiceView>& _Table) {
    _Table.Include<ViewFields>().Field("m_ServeButton", &ServiceView::m_ServeButton);
}

ENGINE_COMPONENT(ServiceView);

void ServiceView::Awake() {
    View::Awake();
    // The button is optional: without it, nothing is subscribed.
    if (m_ServeButton) {
        m_ServeClick = m_ServeButton->OnClick().Subscribe([this] { OnServeButton(); });
    }
}

void ServiceView::OnServeButton() {
    // With no GameManager in the scene, the press does nothing.
    if (GameManager* game = GameManager::Instance()) {
        game->OnServiceDone();
    }
}

} // namespace crepe
