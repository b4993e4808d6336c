/*
 * Chooses one band of the gauge, then times a single tap on FLIP by measuring how fast the needle
 * turns. Tick settles the band and its aim angle once, and from then on samples the needle even
 * while the button is not ready, so a speed is already known when it wakes. The tap is sent ahead
 * of the aim by the time the finger stays down. End copies the rating to the report only if that
 * tap was made.
 */
#include "app/autoplay/CookingPlayer.h"

#include "app/autoplay/Sight.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "game/flow/GameManager.h"

#include <algorithm>
#include <cmath>

namespace crepe::autoplay {

namespace {
// Below this the needle counts as not moving (degrees per frame).
constexpr float c_StillAngle = 1e-3f;
} // namespace

// Equal scores keep the earlier band, and an empty list gives -1. With scores 1, 3, 2 the best is
// index 1, and a mistake gives 0 or 2; a lone band is returned even when a mistake was asked for.
int CookingPlayer::ChooseStep(const std::vector<CookingView::CookingStep>& _Steps, bool _Rightly,
                              engine::RandomGenerator& _Random) {
    if (_Steps.empty()) {
        return -1;
    }
    int best = 0;
    for (int i = 1; i < static_cast<int>(_Steps.size()); ++i) {
        if (_Steps[static_cast<std::size_t>(i)].m_Score > _Steps[static_cast<std::size_t>(best)].m_Score) {
            best = i;
        }
    }
    if (_Rightly || _Steps.size() == 1) {
        return best;
    }
    // A plausible mistake: a moment too early or too late, the band before or after the best one.
    const bool early = _Random.Range(0, 2) == 0;
    // A best band at either end has just one neighbour, so the draw made above does not matter
    // there.
    if (best == 0) {
        return 1;
    }
    if (best + 1 == static_cast<int>(_Steps.size())) {
        return best - 1;
    }
    return early ? best - 1 : best + 1;
}

// A step's threshold is the upper end of its band, and the previous threshold is the lower end:
// thresholds of 60 and 100 inside the gauge make step 1 aim at 80. Clamping the upper end to no
// less than the lower one keeps the band from turning inside out. The index must be valid for the
// list.
float CookingPlayer::AimOf(const std::vector<CookingView::CookingStep>& _Steps, int _Index) {
    const auto index = static_cast<std::size_t>(_Index);
    const float from = _Index == 0 ? CookingView::c_StartAngle
                                   : std::clamp(_Steps[index - 1].m_AngleThreshold, CookingView::c_StartAngle,
                                                CookingView::c_EndAngle);
    const float to = std::clamp(_Steps[index].m_AngleThreshold, from, CookingView::c_EndAngle);
    return (from + to) * 0.5f;
}

void CookingPlayer::Begin(PlayContext& _Context) {
    _Context.WaitFor("the needle to reach the band to press FLIP in");
}

void CookingPlayer::Tick(PlayContext& _Context) {
    const CookingView* view = CookingView::Instance();
    if (view == nullptr || view->GetNeedle() == nullptr || view->GetFlipButton() == nullptr) {
        if (!m_Skipped) {
            m_Skipped = true;
            _Context.SkipStep("COOKING"); // a scene without the gauge
        }
        return;
    }
    if (m_Pressed || _Context.GetFinger().IsBusy()) {
        return;
    }
    const std::vector<CookingView::CookingStep>& steps = view->GetCookingSteps();
    if (m_Step < 0) {
        const bool rightly = _Context.DecideRightly();
        m_Step = ChooseStep(steps, rightly, _Context.GetRandom());
        // With no steps yet, m_Step stays negative and the choice is tried again at the next tick.
        if (m_Step < 0) {
            return;
        }
        if (!rightly) {
            ++_Context.Report().mistakes;
        }
        m_Aim = AimOf(steps, m_Step);
        m_BandEnd =
            std::min(steps[static_cast<std::size_t>(m_Step)].m_AngleThreshold, CookingView::c_EndAngle);
    }

    const float angle = Sight::NeedleAngle(*view->GetNeedle()->GetGameObject());
    const double now = _Context.Now();
    // The first sample has nothing to compare with, and an unchanged clock would divide by zero,
    // so neither yields a speed.
    if (m_LastTime >= 0.0 && now > m_LastTime) {
        m_Speed = static_cast<float>((angle - m_LastAngle) / (now - m_LastTime));
        m_StillFrames = std::abs(angle - m_LastAngle) < c_StillAngle ? m_StillFrames + 1 : 0;
    }
    m_LastAngle = angle;
    m_LastTime = now;

    engine::Button* button = view->GetFlipButton();
    if (!Sight::IsReady(button)) {
        return; // fading in, or locked until the needle is upright
    }
    // The button clicks when the finger lifts: aim where the needle will be by then.
    const float atRelease = angle + m_Speed * static_cast<float>(_Context.TapHold());
    const bool stopped = m_StillFrames >= c_StillFrames;
    // At 70 degrees, turning 60 degrees per second with a hold of 0.1 s, the release falls at 76,
    // so an aim of 75 is pressed now. The other two tests catch a needle already past the band and
    // one that has come to rest short of the aim, which the prediction would wait for without end.
    if (atRelease >= m_Aim || angle >= m_BandEnd || stopped) {
        _Context.Tap(Sight::CenterOf(*button));
        m_Pressed = true;
        _Context.Progress();
        _Context.WaitFor("the flip after the cooking message");
    }
}

void CookingPlayer::End(PlayContext& _Context) {
    if (!m_Pressed) {
        return;
    }
    if (const GameManager* game = GameManager::Instance()) {
        _Context.Report().ratings["cooking"] = game->GetCookingRating();
    }
}

} // namespace crepe::autoplay
