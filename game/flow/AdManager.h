// The advertising front: the game asks here for a banner, interstitials and rewarded videos at their
// moments. No advertising service is connected, so nothing is shown and no video is ever ready.
#pragma once

#include "game/flow/SingletonMB.h"

#include <functional>

namespace crepe {

class AdManager : public SingletonMB<AdManager> {
public:
    void ShowBanner();
    void ShowFS();
    // Shows a rewarded video and calls _RVResult with whether the reward was earned. With no video
    // ready nothing happens and _RVResult is not called: the caller's screen stays as it was.
    void ShowRV(std::function<void(bool)> _RVResult);
    [[nodiscard]] int GetRewardedRequests() const { return m_RewardedRequests; }

    [[nodiscard]] int GetInterstitialRequests() const { return m_InterstitialRequests; }

private:
    int m_InterstitialRequests = 0;
    int m_RewardedRequests = 0;
};

} // namespace crepe
