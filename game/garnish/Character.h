// The customer. Walking, animations and emotions arrive with the service step; the game flow already
// tells a served customer to stop following the camera and to claim the plate.
#pragma once

#include "engine/core/Behaviour.h"

namespace crepe {

class Character : public engine::Behaviour {
public:
    void StopFollowCam();
    void PlayClaim();
};

} // namespace crepe
