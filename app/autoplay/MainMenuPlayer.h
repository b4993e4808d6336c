// The main menu: claims the coins earned while away when their popup is up, buys the cheapest upgrade
// it can afford (unless the shop is off), then presses the play button.
#pragma once

#include "app/autoplay/PhasePlayer.h"

#include <string>

namespace crepe::autoplay {

class MainMenuPlayer final : public PhasePlayer {
public:
    explicit MainMenuPlayer(bool _Shop = true) : m_Shop(_Shop) {}

    void Begin(PlayContext& _Context) override;
    void Tick(PlayContext& _Context) override;

private:
    // Each returns true while it keeps the player busy.
    bool ClaimEarnings(PlayContext& _Context);
    bool Shop(PlayContext& _Context);
    // Acts once the thing it looks at has been seen for the think time.
    bool Thought(PlayContext& _Context);

    bool m_Shop = true;
    bool m_Shopped = false;
    int m_TappedIndex = -1;   // upgrade button tapped, waiting for its step to move on
    std::string m_TappedStep; // its step text before the tap
    int m_TappedPrice = 0;
    double m_TapTime = 0.0;
    double m_SeenTime = -1.0;  // when what it acts on next was first seen
    double m_ReadyTime = -1.0; // when the play button was first seen ready
    bool m_Pressed = false;
};

} // namespace crepe::autoplay
