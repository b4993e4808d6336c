// The main menu: presses the play button once the menu is up.
#pragma once

#include "app/autoplay/PhasePlayer.h"

namespace crepe::autoplay {

class MainMenuPlayer final : public PhasePlayer {
public:
    void Begin(PlayContext& _Context) override;
    void Tick(PlayContext& _Context) override;

private:
    double m_ReadyTime = -1.0; // when the play button was first seen ready
    bool m_Pressed = false;
};

} // namespace crepe::autoplay
