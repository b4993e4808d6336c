// The double flip: watches the needle swing and the green zone narrow, and taps when the needle is
// well inside the zone, once per toss; with a skill below 1 a toss may be tapped a moment early or late,
// just outside the zone. The first-play toss is tapped when the needle has come to rest in the zone.
#pragma once

#include "app/autoplay/PhasePlayer.h"

namespace crepe::autoplay {

class DoubleFlipPlayer final : public PhasePlayer {
public:
    // A right tap waits for the needle within this share of the zone's half-width from its centre.
    static constexpr float c_InnerShare = 0.6f;
    // A wrong tap lands this far out, in half-widths from the centre.
    static constexpr float c_MissFrom = 1.15f;
    static constexpr float c_MissTo = 1.6f;
    // Seconds after which a tap that was not taken (the screen did not go) counts as lost.
    static constexpr double c_TapAnswerTime = 1.5;
    static constexpr int c_Tosses = 2;

    void Begin(PlayContext& _Context) override;
    void Tick(PlayContext& _Context) override;
    void End(PlayContext& _Context) override;

private:
    int m_Taps = 0;
    bool m_Decided = false;
    bool m_Rightly = true;
    double m_DecidedTime = 0.0;
    bool m_AwaitHide = false; // tapped: the screen goes for the toss and comes back for the next
    double m_TapTime = 0.0;
    float m_LastPercent = -1.0f;
    bool m_Skipped = false;
};

} // namespace crepe::autoplay
