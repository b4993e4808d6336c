#include "game/surface/CookingContainer.h"

#include "engine/assets/Reflection.h"

namespace crepe {

ENGINE_COMPONENT(CookingContainer);

void CookingContainer::EnableCleaner() {}

void CookingContainer::SendToService(std::function<void()>) {}

} // namespace crepe
