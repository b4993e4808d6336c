// The advertising front. The game flow asks for a banner and interstitials at their moments; nothing
// is shown, and interstitial requests are counted.
#pragma once

#include "game/flow/SingletonMB.h"

namespace crepe {

class AdManager : public SingletonMB<AdManager> {
public:
    void ShowBanner();
    void ShowFS();

    [[nodiscard]] int GetInterstitialRequests() const { return m_InterstitialRequests; }

private:
    int m_InterstitialRequests = 0;
};

} // namespace crepe
