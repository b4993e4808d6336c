// The cooking step in the game scene: the needle's sweep with the pan's smoke and the pulse, the step
// chosen at the press and its rating, message and customer reaction, the first-play lock, and the
// choice of the step under the needle on a gauge of its own.
#include "game/pouring/CookingManager.h"

#include "engine/assets/Blueprint.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Animator.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/garnish/SoundManager.h"
#include "game/pouring/CookingView.h"
#include "tests/game/pouring/CookingSceneFixture.h"
#include "tests/support/TempAssets.h"

#include <gtest/gtest.h>
#include <optional>

namespace crepe::test {
namespace {

// Both accessors look the singleton up on every call, so no test holds a view or manager across a
// reload of the scene. They dereference it unchecked, so StartLevel must have loaded the scene
// first.
class CookingManagerTest : public CookingSceneFixture {
protected:
    static CookingView& View() { return *CookingView::Instance(); }
    static CookingManager& Manager() { return *CookingManager::Instance(); }
};

TEST_F(CookingManagerTest, TheNeedleSweepsWithTheSmokeAndThePulseUntilTheFlipButton) {
    StartLevel();
    Enter(GamePhase::COOKING);
    const float duration = Manager().GetCookingDuration();
    // Enter has run no frames, yet the needle has already moved by one: 180 degrees spread over
    // the duration at 60 frames a second. With a duration of 3 s that is one degree, so the angle
    // reads -89.
    EXPECT_FLOAT_EQ(View().GetCurrentAngle(), -90.0f + 180.0f / 60.0f / duration) << "first frame at once";
    EXPECT_TRUE(Pan().GetSmokeEffect()->IsPlaying());
    EXPECT_EQ(SoundManager::Instance()->GetLoopSource()->GetClip()->GetName(), "Cooking");
    EXPECT_EQ(LightPulses(), 1) << "a pulse at once";

    RunSeconds(duration * 0.5);
    // The tolerance leaves room for that extra first frame and for RunSeconds rounding to whole
    // frames.
    EXPECT_NEAR(View().GetCurrentAngle(), 0.0f, 2.0f) << "upright half-way";
    EXPECT_NEAR(recorder->cooking, 0.5f, 0.01f) << "the crepe cooks along";
    // One pulse on entry plus one for each full period since; the cast drops a period still
    // running. For example, 2 s at a period of 0.5 s would give 1 + 4 = 5.
    EXPECT_EQ(LightPulses(), 1 + static_cast<int>(duration * 0.5 / CookingManager::c_HapticPeriod));
    WriteScreenshot("cooking_midsweep.png");

    // One and a half durations have now passed, so an unclamped needle would be far beyond 90.
    RunSeconds(duration);
    EXPECT_FLOAT_EQ(View().GetCurrentAngle(), 90.0f) << "resting at the end";
    EXPECT_EQ(Fsm().CurrentPhase, GamePhase::COOKING) << "the player is never forced";

    // Held by reference because the selected step is compared by address below; a copy would never
    // match.
    const CookingView::CookingStep& last = View().GetCookingSteps().back();
    ASSERT_TRUE(View().GetFlipButton()->IsInteractable());
    View().GetFlipButton()->Click();
    EXPECT_EQ(View().GetSelectedStep(), &last) << "past the end: the burnt step";
    EXPECT_FALSE(View().GetFlipButton()->IsInteractable()) << "one press only";
    EXPECT_FALSE(Pan().GetSmokeEffect()->IsPlaying());
    EXPECT_FALSE(Manager().IsHapticPulsing());
    EXPECT_EQ(Game().GetCookingRating(), last.m_Score);
    // Counted after the press, so the check at the end of the test proves that no pulse follows on
    // the way to the flip.
    const int pulses = LightPulses();

    engine::Text* message = View().GetMessage();
    // Three frames catch the message partway through its fade, when its alpha is strictly between
    // 0 and 1.
    RunFrames(3);
    EXPECT_TRUE(message->IsEnabled());
    EXPECT_EQ(message->GetText(), last.m_MessageText);
    EXPECT_GT(message->GetColor().a, 0.0f);
    EXPECT_LT(message->GetColor().a, 1.0f) << "popping in";
    EXPECT_EQ(message->GetColor().r, last.m_MessageColor.r);
    ASSERT_TRUE(RunUntil([] { return Fsm().CurrentPhase == GamePhase::FLIP; }, 5.0));
    EXPECT_FALSE(message->IsEnabled());
    EXPECT_EQ(LightPulses(), pulses);
}

TEST_F(CookingManagerTest, PressingAtOnceGivesTheFirstStep) {
    StartLevel();
    Enter(GamePhase::COOKING);
    // Calls the handler directly with no further frame, so the needle is still next to -90, below
    // the first threshold.
    View().OnFlipButton();
    EXPECT_EQ(View().GetSelectedStep(), &View().GetCookingSteps().front());
    EXPECT_EQ(Game().GetCookingRating(), View().GetCookingSteps().front().m_Score);
}

TEST_F(CookingManagerTest, TheCustomerReactsToTheScore) {
    struct Case {
        float score;
        const char* reaction;
    };
    // Above 0.9 celebrates, above 0.5 is happy, anything else angry: the bounds themselves fall below.
    const std::vector<Case> cases = {
        {1.0f, "celebrates"}, {0.91f, "celebrates"}, {0.9f, "happy"},
        {0.51f, "happy"},     {0.5f, "angry"},       {0.0f, "angry"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "score " << c.score);
        // The framework sets up only once per test, so each case rebuilds the world by hand to
        // keep one reaction from leaking into the next. StartLevel must follow, as it replaces the
        // customer pointer left over from the old world.
        TearDown();
        SetUp();
        StartLevel();
        Enter(GamePhase::COOKING);
        // The score is handed over directly, bypassing the gauge, so exact bounds such as 0.9 can
        // be tested whatever steps the scene holds.
        Manager().OnFlipButton(c.score);
        RunSeconds(0.3);
        const std::string state(customer->GetAnimator()->GetCurrentStateName());
        engine::SkinnedMeshRenderer* brows = customer->GetEyeBrowsRenderer();
        const bool celebrating = state.starts_with("Celebration");
        const bool happy = brows->GetBlendShapeWeight(Character::c_HappyShape) > 0.0f;
        const bool angry = brows->GetBlendShapeWeight(Character::c_AngryShape) > 0.0f;
        // Celebration is looked for first, so it wins even if a brow shape also has weight.
        // "nothing" keeps a missing reaction from passing as an angry one.
        const std::string seen = celebrating ? "celebrates" : happy ? "happy" : angry ? "angry" : "nothing";
        EXPECT_EQ(seen, c.reaction);
        EXPECT_EQ(Game().GetCookingRating(), c.score);
    }
}

TEST_F(CookingManagerTest, TheTutorialLocksTheButtonUntilTheNeedleIsUprightAndThePulseStopsThere) {
    StartLevel(true);
    Enter(GamePhase::COOKING);
    RunSeconds(0.5); // the screen has faded in
    engine::Button* button = View().GetFlipButton();
    EXPECT_FALSE(button->IsInteractable());
    const glm::vec2 onButton =
        button->GetGameObject()->GetComponent<engine::RectTransform>()->GetScreenRect().GetCenter();
    // Goes through the input queue, unlike Click, so the lock is tested against a real touch. It
    // also runs one frame.
    Tap(onButton);
    EXPECT_EQ(View().GetSelectedStep(), nullptr) << "a tap on the locked button does nothing";

    const float upright = Manager().GetCookingDuration() * 0.5f;
    // Stops about 0.1 s short of upright, counting the 0.5 s already run. With a duration of 4 s
    // that is 1.9 s in, at roughly -4 degrees. The duration must exceed 1.2 s for this wait to be
    // positive.
    RunSeconds(upright - 0.5 - 0.1);
    EXPECT_FALSE(button->IsInteractable()) << "still rising";
    EXPECT_LT(View().GetCurrentAngle(), 0.0f);
    EXPECT_TRUE(Manager().IsHapticPulsing());
    EXPECT_NEAR(View().GetGauge()->GetTransform()->GetLocalScale().x, 1.2f, 1e-5f) << "the gauge is enlarged";
    WriteScreenshot("cooking_tutorial.png");

    // Crosses the upright moment by about 0.1 s; the exact zero afterwards shows that the needle
    // is held there, not merely passing.
    RunSeconds(0.2);
    EXPECT_TRUE(button->IsInteractable());
    EXPECT_FLOAT_EQ(View().GetCurrentAngle(), 0.0f) << "upright";
    EXPECT_FALSE(Manager().IsHapticPulsing());
    const int pulses = LightPulses();
    RunSeconds(2.0);
    EXPECT_FLOAT_EQ(View().GetCurrentAngle(), 0.0f) << "and it stays there";
    EXPECT_EQ(LightPulses(), pulses);

    Tap(onButton);
    ASSERT_NE(View().GetSelectedStep(), nullptr);
    EXPECT_EQ(Game().GetCookingRating(), 1.0f) << "the shipped gauge is perfect upright";
}

// The step under the needle, on a gauge of its own.
struct StepCase {
    // Becomes part of the test's name, so it must be unique and hold only letters and digits.
    const char* name;
    std::vector<float> thresholds;
    float angle;
    int expected; // index of the chosen step, -1 for none
};

// Needs only the bare engine, since each case writes and loads a scene with nothing but a gauge.
class CookingStepChoice : public engine::test::EngineFixture, public testing::WithParamInterface<StepCase> {};

TEST_P(CookingStepChoice, IsTheFirstStepWhoseThresholdLiesAboveTheNeedleElseTheLast) {
    const StepCase& c = GetParam();
    engine::test::TempAssets assets;
    std::string steps;
    for (float threshold : c.thresholds) {
        // The separator goes before every entry but the first, which keeps the JSON list valid.
        // The std::string is needed because two literals cannot be joined with +.
        steps += (steps.empty() ? "" : ", ") + std::string("{\"m_AngleThreshold\": ") +
                 std::to_string(threshold) + ", \"m_MessageText\": \"" + std::to_string(threshold) + "\"}";
    }
    assets.Write("Scenes/Gauge.json", R"({"objects": [{"name": "Gauge", "components": [
        {"type": "CookingView", "m_CookingSteps": [)" +
                                          steps + "]}]}]}");
    engine::SceneManager::SetBuildList({"Gauge"});
    engine::SceneLoader::Install();
    if (c.thresholds.empty()) {
        // A gauge needs a step: an empty list is refused when the scene loads.
        EXPECT_EQ(
            engine::SceneLoader::Build("Gauge", nullptr).GetMessage(),
            "Scenes/Gauge.json: Gauge: CookingView.m_CookingSteps: must hold at least one entry, found none");
        return;
    }
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Gauge"));
    const CookingView& view = *CookingView::Instance();
    // The angle is passed in, so no sweep has to run to reach it.
    const CookingView::CookingStep* step = view.FindStep(c.angle);
    if (c.expected < 0) {
        EXPECT_EQ(step, nullptr);
    } else {
        EXPECT_EQ(step, &view.GetCookingSteps()[static_cast<std::size_t>(c.expected)]);
    }
}

// A threshold must be strictly greater than the angle: at -30 the step of -30 is passed over and
// 30 is chosen, index 1. At 90 the first greater one is 200, index 2, even though 400 also
// qualifies; with -30, 30 and 60 none does, so the last is taken.
INSTANTIATE_TEST_SUITE_P(Gauge, CookingStepChoice,
                         testing::Values(StepCase{"AtOnce", {-30, 30, 200}, -90, 0},
                                         StepCase{"OnAThresholdBelongsToTheNextStep", {-30, 30, 200}, -30, 1},
                                         StepCase{"JustBelowAThreshold", {-30, 30, 200}, 29.9f, 1},
                                         StepCase{"AtTheEndTheStepAboveNinety", {-30, 30, 200, 400}, 90, 2},
                                         StepCase{"AtTheEndWithNoneAboveTheLast", {-30, 30, 60}, 90, 2},
                                         StepCase{"NoSteps", {}, 0, -1}),
                         [](const testing::TestParamInfo<StepCase>& _Info) {
                             return std::string(_Info.param.name);
                         });

} // namespace
} // namespace crepe::test
