// The serving screen: one button that serves the plate.
#pragma once

#include "engine/ui/Button.h"
#include "game/flow/View.h"

namespace crepe {

class ServiceView : public View<ServiceView> {
public:
    static void Reflect(engine::FieldTable<ServiceView>& _Table);

    // Bound to the serve button.
    void OnServeButton();

    [[nodiscard]] engine::Button* GetServeButton() const { return m_ServeButton.Get(); }

protected:
    void Awake() override;

private:
    engine::Ref<engine::Button> m_ServeButton;
    engine::Subscription m_ServeClick;
};

} // namespace crepe
