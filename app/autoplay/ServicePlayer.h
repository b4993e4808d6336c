// The serving screen: presses the serve button once it is up.
#pragma once

#include "app/autoplay/PhasePlayer.h"

namespace crepe::autoplay {

class ServicePlayer final : public PhasePlayer {
public:
    void Begin(PlayContext& _Context) override;
    void Tick(PlayContext& _Context) override;

private:
    double m_ReadyTime = -1.0; // when the serve button was first seen ready
    bool m_Pressed = false;
};

} // namespace crepe::autoplay
