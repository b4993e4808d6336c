#include "game/garnish/ServiceContainer.h"

#include "engine/assets/Reflection.h"

namespace crepe {

ENGINE_COMPONENT(ServiceContainer);

void ServiceContainer::PlaySuccessFX() {}

void ServiceContainer::SendToCharacter(Character*, float, std::function<void()>) {}

engine::Transform* ServiceContainer::GetPlate() const { return GetTransform(); }

} // namespace crepe
