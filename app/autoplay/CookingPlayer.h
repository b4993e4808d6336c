// The cooking step: watches the needle sweep the gauge and presses FLIP so that the click lands in the
// middle of the best band (the step with the highest score); with a skill below 1 it may aim for a
// band next to it instead, a crepe a little raw or a little brown. In the first play the button only
// wakes with the needle upright, and the player presses it then.
#pragma once

#include "app/autoplay/PhasePlayer.h"
#include "game/pouring/CookingView.h"

#include <vector>

namespace engine {
class RandomGenerator;
}

namespace crepe::autoplay {

class CookingPlayer final : public PhasePlayer {
public:
    // Frames the needle may rest before the player takes it as stopped.
    static constexpr int c_StillFrames = 3;

    void Begin(PlayContext& _Context) override;
    void Tick(PlayContext& _Context) override;
    void End(PlayContext& _Context) override;

    // The band to aim for: the best step, or (not _Rightly) one of its neighbours, drawn from _Random.
    [[nodiscard]] static int ChooseStep(const std::vector<CookingView::CookingStep>& _Steps, bool _Rightly,
                                        engine::RandomGenerator& _Random);
    // The middle of step _Index's band on the gauge, in degrees.
    [[nodiscard]] static float AimOf(const std::vector<CookingView::CookingStep>& _Steps, int _Index);

private:
    int m_Step = -1;
    float m_Aim = 0.0f;
    float m_BandEnd = 0.0f;
    float m_LastAngle = 0.0f;
    double m_LastTime = -1.0;
    float m_Speed = 0.0f; // degrees per second, as seen
    int m_StillFrames = 0;
    bool m_Pressed = false;
    bool m_Skipped = false;
};

} // namespace crepe::autoplay
