#include "game/flow/AdManager.h"

#include "engine/assets/Reflection.h"

namespace crepe {

ENGINE_COMPONENT(AdManager);

void AdManager::ShowBanner() {}

void AdManager::ShowFS() {
    ++m_InterstitialRequests;
}

void AdManager::ShowRV(std::function<void(bool)> /*_RVResult*/) {
    // No advertising service delivers videos yet, so none is ever ready.
    ++m_RewardedRequests;
    engine::Log::Info("AdManager - no rewarded video ready");
}

} // namespace crepe
