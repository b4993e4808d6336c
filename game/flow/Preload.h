// The start-up scene's only component: initialises analytics, sets the frame rate and single touch,
// then loads the game scene.
#pragma once

#include "engine/core/Behaviour.h"

namespace crepe {

class Preload : public engine::Behaviour {
protected:
    void Awake() override;
    void Start() override;
};

} // namespace crepe
