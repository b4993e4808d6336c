// The customer. The game flow tells a served customer to stop following the camera and to claim the
// plate; neither does anything, and the customer neither walks nor shows emotions.
#pragma once

#include "engine/core/Behaviour.h"

namespace crepe {

class Character : public engine::Behaviour {
public:
    void StopFollowCam();
    void PlayClaim();
};

} // namespace crepe
