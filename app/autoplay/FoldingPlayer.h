// The folding step: reads the guide lines on the plate and swipes along each arrow, one flap after
// the other, until no guide is left. With a skill below 1 a swipe may stop too short or go off at an
// angle; the guide then stays and the next swipe is right. It counts the flaps its swipes folded.
#pragma once

#include "app/autoplay/PhasePlayer.h"

namespace crepe::autoplay {

class FoldingPlayer final : public PhasePlayer {
public:
    // Frames a swipe takes.
    static constexpr int c_SwipeFrames = 10;
    // A swipe's length as a share of the screen's height; the short one of a mistake.
    static constexpr float c_SwipeShare = 0.22f;
    static constexpr float c_ShortSwipeShare = 0.025f;
    // How far a clumsy swipe goes off the arrow's direction, in degrees.
    static constexpr float c_OffAngle = 75.0f;

    void Begin(PlayContext& _Context) override;
    void Tick(PlayContext& _Context) override;
    void End(PlayContext& _Context) override;

private:
    int m_LinesSeen = -1; // guide lines on the plate at the last look; -1 before the first
    int m_Folds = 0;
    int m_LinesAtSwipe = -1; // guide lines there were at the last swipe
    double m_NextSwipeTime = 0.0;
    bool m_Skipped = false;
};

} // namespace crepe::autoplay
