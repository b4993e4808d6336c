// The cooking strategy's choice of a band: the best-scoring step, or one next to it for a mistake, and
// the middle of that band on the gauge.
#include "app/autoplay/CookingPlayer.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

namespace crepe::test {
namespace {

using autoplay::CookingPlayer;

std::vector<CookingView::CookingStep>
Steps(const std::vector<std::pair<float, float>>& _ThresholdsAndScores) {
    std::vector<CookingView::CookingStep> steps;
    for (const auto& [threshold, score] : _ThresholdsAndScores) {
        CookingView::CookingStep step;
        step.m_AngleThreshold = threshold;
        step.m_Score = score;
        steps.push_back(step);
    }
    return steps;
}

TEST(CookingPlayerTest, AimsAtTheMiddleOfTheBestBandOrOfOneBesideIt) {
    const auto steps = Steps({{-40, 0.1f}, {-12, 0.75f}, {12, 1.0f}, {40, 0.5f}, {360, 0.0f}});
    engine::RandomGenerator random(3);
    EXPECT_EQ(CookingPlayer::ChooseStep(steps, true, random), 2);
    for (int i = 0; i < 20; ++i) {
        const int wrong = CookingPlayer::ChooseStep(steps, false, random);
        EXPECT_TRUE(wrong == 1 || wrong == 3) << wrong;
    }
    EXPECT_FLOAT_EQ(CookingPlayer::AimOf(steps, 2), 0.0f);
    EXPECT_FLOAT_EQ(CookingPlayer::AimOf(steps, 0), -65.0f) << "from the gauge's start";
    EXPECT_FLOAT_EQ(CookingPlayer::AimOf(steps, 4), 65.0f) << "up to the gauge's end";

    const auto bestFirst = Steps({{0, 1.0f}, {360, 0.2f}});
    EXPECT_EQ(CookingPlayer::ChooseStep(bestFirst, false, random), 1) << "only one neighbour";
    EXPECT_EQ(CookingPlayer::ChooseStep({}, true, random), -1);
}

} // namespace
} // namespace crepe::test
