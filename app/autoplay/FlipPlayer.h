// The flip step: waits for the pan to be lifted, then swipes up the screen until the crepe flies;
// with a skill below 1 its first swipe may be too short to tip the pan over, and it swipes again.
#pragma once

#include "app/autoplay/PhasePlayer.h"

namespace crepe::autoplay {

class FlipPlayer final : public PhasePlayer {
public:
    // Frames the pan must hold still before the player swipes.
    static constexpr int c_StillFrames = 3;
    // Frames a swipe takes.
    static constexpr int c_SwipeFrames = 12;
    // A swipe's length, as a share of the screen's height; the short one of a mistake.
    static constexpr float c_SwipeShare = 0.4f;
    static constexpr float c_ShortSwipeShare = 0.08f;

    void Begin(PlayContext& _Context) override;
    void Tick(PlayContext& _Context) override;

private:
    float m_LastHeight = 0.0f;
    int m_StillFrames = 0;
    int m_Swipes = 0;
    double m_NextSwipeTime = 0.0;
    bool m_Tossed = false;
    bool m_Skipped = false;
};

} // namespace crepe::autoplay
