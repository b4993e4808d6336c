#include "game/garnish/ServiceContainer.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"

namespace crepe {

ENGINE_COMPONENT(ServiceContainer);

void ServiceContainer::Appear(const std::vector<engine::GameObject*>& _CrepeMeshes,
                              std::function<void()> _OnEnded) {
    for (engine::GameObject* object : _CrepeMeshes) {
        if (object != nullptr) {
            object->GetTransform()->SetParent(GetTransform(), true);
        }
    }
    m_OnAppearEnded = std::move(_OnEnded);
}

void ServiceContainer::PlaySuccessFX() {}

void ServiceContainer::SendToCharacter(Character*, float, std::function<void()>) {}

engine::Transform* ServiceContainer::GetPlate() const {
    return GetTransform();
}

} // namespace crepe
