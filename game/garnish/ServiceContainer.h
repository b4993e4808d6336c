// The plate that receives the cooked crepe. It does not move: carrying it to the customer and the
// success effect do nothing.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/flow/SingletonMB.h"

#include <functional>
#include <vector>

namespace crepe {

class Character;

class ServiceContainer : public SingletonMB<ServiceContainer> {
public:
    // Takes the crepe's objects over from the pan: they are re-parented under the plate, keeping their
    // place. _OnEnded is kept, not called.
    void Appear(const std::vector<engine::GameObject*>& _CrepeMeshes, std::function<void()> _OnEnded);
    void PlaySuccessFX();
    // Carries the plate to _Character, who reacts to _Rating; _OnEnd is called at the end.
    void SendToCharacter(Character* _Character, float _Rating, std::function<void()> _OnEnd);

    // The plate, followed by the camera while it travels.
    [[nodiscard]] engine::Transform* GetPlate() const;

private:
    std::function<void()> m_OnAppearEnded;
};

} // namespace crepe
