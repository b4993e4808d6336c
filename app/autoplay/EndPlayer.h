// The end of the level: closes the VIP unlock popup when it shows, then presses "no thanks", which
// loads the game scene again for the next level (the multiply button needs a rewarded video).
#pragma once

#include "app/autoplay/PhasePlayer.h"

namespace crepe::autoplay {

class EndPlayer final : public PhasePlayer {
public:
    void Begin(PlayContext& _Context) override;
    void Tick(PlayContext& _Context) override;

    [[nodiscard]] int GetPopupsClosed() const { return m_PopupsClosed; }

private:
    double m_ReadyTime = -1.0; // when the button to press was first seen ready
    bool m_Left = false;
    int m_PopupsClosed = 0;
};

} // namespace crepe::autoplay
