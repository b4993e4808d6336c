// The no-network screen: shown by the network guard, it locks input until the network is back and
// the player taps "try again".
#pragma once

#include <functional>

#include "game/flow/SingletonMB.h"

namespace crepe {

class AirplaneFightView : public SingletonMB<AirplaneFightView> {
public:
    // Shows the screen and keeps _OnClosed for when it closes.
    void Show(std::function<void()> _OnClosed);
    // Hides the screen and calls the kept callback.
    void Hide();
    // Bound to the try-again button: closes only when the network is reachable again.
    void OnTryAgainButton();

    [[nodiscard]] bool IsShown() const { return m_Shown; }

private:
    bool m_Shown = false;
    std::function<void()> m_OnClosed;
};

} // namespace crepe
