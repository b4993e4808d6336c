// The end of the level: closes the VIP unlock popup when it shows; then, once the bar has finished,
// takes the multiplied reward when a rewarded video is ready to be watched, and otherwise (or when
// the video does not come) presses "no thanks". Either way the game scene loads again for the next
// level.
#pragma once

#include "app/autoplay/PhasePlayer.h"

namespace crepe::autoplay {

class EndPlayer final : public PhasePlayer {
public:
    // A press on the multiply button that brings no video within this time was refused.
    static constexpr double c_VideoAnswerTime = 2.0;
    // The multiplied reward adds this many times the banked reward.
    static constexpr int c_MultiplyExtra = 3;

    void Begin(PlayContext& _Context) override;
    void Tick(PlayContext& _Context) override;

private:
    [[nodiscard]] bool Ready(PlayContext& _Context, bool _Seen);

    double m_ReadyTime = -1.0; // when the button to press was first seen ready
    double m_MultiplyTime = -1.0;
    bool m_GaveUpVideo = false;
    bool m_Left = false;
};

} // namespace crepe::autoplay
