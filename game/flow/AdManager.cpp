#include "game/flow/AdManager.h"

#include "engine/assets/Reflection.h"

namespace crepe {

ENGINE_COMPONENT(AdManager);

void AdManager::ShowBanner() {}

void AdManager::ShowFS() {
    ++m_InterstitialRequests;
}

} // namespace crepe
