// The customer. Walking, animations and emotions arrive with the service step; the game flow already
// tells a served customer to stop following the camera and to claim the plate.
#pragma once

#include "engine/core/Behaviour.h"

namespace crepe {

class Character : public engine::Behaviour {
public:
    void StopFollowCam();
    void PlayClaim();
    // Reactions to a pour or to the served crepe; _WithEmoji adds the emotion bubble.
    void PlayCelebration(bool _WithEmoji);
    void PlaySad(bool _WithEmoji);
    void PlayAngry(bool _WithEmoji);
    void PlayHappy(bool _WithEmoji);
};

} // namespace crepe
