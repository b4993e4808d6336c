// The advertising front. Banner, interstitial and rewarded video arrive with the advertising issue;
// the game flow already asks for a banner and interstitials at their moments.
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
