// The crepe's trip from the pan to the plate: nothing to do but watch it land.
#pragma once

#include "app/autoplay/PhasePlayer.h"

namespace crepe::autoplay {

class PreparationPlayer final : public PhasePlayer {
public:
    void Begin(PlayContext& _Context) override;
    void Tick(PlayContext& _Context) override {}
};

} // namespace crepe::autoplay
