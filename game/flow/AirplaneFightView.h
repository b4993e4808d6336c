// The no-network screen: shown by the network guard, it locks input until the network is back and
// the player taps "try again".
#pragma once

#include "engine/ui/Button.h"
#include "game/flow/View.h"

#include <functional>

namespace crepe {

class AirplaneFightView : public View<AirplaneFightView> {
public:
    static void Reflect(engine::FieldTable<AirplaneFightView>& _Table);

    // Shows the screen and keeps _OnClosed for when it closes.
    void Show(std::function<void()> _OnClosed);
    // Hides the screen and calls the kept callback.
    void Hide() override;
    // Bound to the try-again button: closes only when the network is reachable again.
    void OnTryAgainButton();

    [[nodiscard]] bool IsShown() const { return IsVisible(); }

protected:
    void Awake() override;

private:
    using View::Show;

    engine::Ref<engine::Button> m_TryAgainButton;
    engine::Subscription m_TryAgainClick;
    std::function<void()> m_OnClosed;
};

} // namespace crepe
