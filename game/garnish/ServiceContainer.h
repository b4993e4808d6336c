// The plate that receives the cooked crepe and carries it to the customer. The carrying and the
// success effect arrive with the service step.
#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/flow/SingletonMB.h"

namespace crepe {

class Character;

class ServiceContainer : public SingletonMB<ServiceContainer> {
public:
    void PlaySuccessFX();
    // Carries the plate to _Character, who reacts to _Rating; _OnEnd is called at the end.
    void SendToCharacter(Character* _Character, float _Rating, std::function<void()> _OnEnd);

    // The plate, followed by the camera while it travels.
    [[nodiscard]] engine::Transform* GetPlate() const;
};

} // namespace crepe
