// The end of the level: the reward shown, the VIP crepe bar saved at once and animated toward the next
// crepe, the unlock popup (the last one hiding the bar), and the two exits that load the game scene
// for the next level.
#include "game/pouring/PouringManager.h"
#include "tests/game/flow/ChoiceFixture.h"

#include <gtest/gtest.h>

namespace crepe::test {
namespace {

// Plays a level to its end and checks the end screen against the save, the popup and the scene
// that follows. PlayLevelToEnd brings a test to the END phase, where coins and crepe progress are
// already stored; FinishBar and ClaimPopup then step through what the player sees. Starting
// progress has to be written with SetProgress before the level is played. The multiply cases add a
// rewarded video between the tap and the payment, and a small table covers the percent text on its
// own.
class EndViewTest : public ChoiceFixture {
protected:
    // A regular level (cost 40, "Enviro" 10, "Tips" 15: 58 coins) played to its end.
    void PlayLevelToEnd(bool _Glitter = false) {
        LoadLevel(1);
        // The mode is set after the load, as the manager belongs to the loaded scene, and before
        // the end, where it doubles the 58 coins to 116.
        PouringManager::Instance()->m_GlitterModeEnabled = _Glitter;
        Game().SetLevel(LevelNamed("L0"));
        PlayToEnd();
        ASSERT_EQ(Fsm().CurrentPhase, GamePhase::END);
    }
    // Runs frames until the bar has stopped moving (or a second has passed).
    static void FinishBar() {
        // The condition is tested before each frame, so a bar at rest costs none here. The cap of
        // 60 lets a bar that never stops fail the checks that follow instead of hanging the run.
        for (int i = 0; i < 60 && End().IsBarAnimating(); ++i) {
            RunFrames(1);
        }
        RunFrames(1);
    }
    static std::string Percent() { return End().GetCrepePercent()->GetText(); }
    static float Fill() { return End().GetCrepeFillBar()->GetFillAmount(); }
    // A null object counts as not shown, and so does an active one under an inactive parent.
    static bool Shown(const engine::GameObject* _Object) {
        return _Object != nullptr && _Object->IsActiveInHierarchy();
    }
    // A failed ASSERT leaves only this helper; the test that called it goes on with its next line.
    static void ClaimPopup() {
        ASSERT_TRUE(Popup().IsShown());
        EXPECT_EQ(Popup().GetTitle(), "New VIP crepe unlocked!");
        Tap(*Popup().GetClaimButton());
    }
    // Writes straight to the store, so it works before a scene and its SaveManager exist. The
    // level counts unlocked VIP crepes; the progress is a fraction, 0.8 for 80%.
    static void SetProgress(int _Level, float _Progress) {
        engine::Services::Store().SetInt("VIPCrepeLevel", _Level);
        engine::Services::Store().SetFloat("VIPCrepeProgression", _Progress);
    }
};

TEST_F(EndViewTest, TheRewardShowsAtOnceAndNoThanksTwoSecondsLater) {
    for (bool glitter : {false, true}) {
        // Fresh services drop the coins and level number stored by the first pass, so both passes
        // start alike.
        engine::Services::InstallTestDoubles();
        PlayLevelToEnd(glitter);
        EXPECT_EQ(End().GetRewardText()->GetText(), glitter ? "Total : 116" : "Total : 58");
        EXPECT_FALSE(Shown(End().GetTipContainer()));
        EXPECT_FALSE(Shown(End().GetNoThanksButton()));
        // Two seconds are 120 frames of 1/60 s: 115 frames stay short of them and the 8 more below
        // reach 123, so neither check sits on the limit itself.
        RunFrames(115);
        EXPECT_FALSE(Shown(End().GetNoThanksButton()));
        RunFrames(8);
        EXPECT_TRUE(Shown(End().GetNoThanksButton())) << "two seconds after the reward";
    }
}

TEST_F(EndViewTest, TheBarBlockGrowsByHalfItsHeightAndSitsInTheMiddleWhenShown) {
    PlayLevelToEnd();
    const auto* rect = End().GetCrepeBarContainer()->GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(rect->GetSizeDelta().y, 240.0f);
    EXPECT_FLOAT_EQ(rect->GetSizeDelta().x, 800.0f);
    EXPECT_FLOAT_EQ(rect->GetAnchoredPosition().y, 0.0f);
}

TEST_F(EndViewTest, AFreshInstallFillsTheBarFromNothingToFortyPercentTowardTheThirdVIPCrepe) {
    PlayLevelToEnd();
    // Saved when the level ended, before the bar moved.
    EXPECT_EQ(Save().GetVIPCrepeLevel(), 2);
    EXPECT_FLOAT_EQ(Save().GetVIPCrepeProgression(), 0.4f);
    EXPECT_FALSE(Save().IsVIPCrepeUnlocked());
    EXPECT_TRUE(Shown(End().GetCrepeBarContainer()));
    EXPECT_EQ(Percent(), "0%");
    EXPECT_FALSE(End().IsRewardButtonEnabled());
    EXPECT_FALSE(Shown(End().GetMultiplyButton()));
    // A quarter of a second, meant to fall inside the animation: the fill must have left 0 without
    // reaching 0.4.
    RunFrames(15);
    EXPECT_GT(Fill(), 0.0f);
    EXPECT_LT(Fill(), 0.4f);
    FinishBar();
    EXPECT_EQ(Percent(), "40%");
    EXPECT_FLOAT_EQ(Fill(), 0.4f);
    EXPECT_TRUE(End().IsRewardButtonEnabled());
    EXPECT_TRUE(Shown(End().GetMultiplyButton()));
    EXPECT_FALSE(Popup().IsShown());
}

// 0.8 + 0.4 makes 1.2: one crepe unlocks and 0.2 carries over. The save holds that result at once,
// while the screen takes two runs, 80% to 100% and, after the claim, 0% to 20%. The reward button
// waits for the second.
TEST_F(EndViewTest, EightyPercentUnlocksThePopupThenFillsTwentyTowardTheNext) {
    SetProgress(2, 0.8f);
    PlayLevelToEnd();
    EXPECT_EQ(Save().GetVIPCrepeLevel(), 3);
    // Taking 1 from the sum leaves a rounding error that is large beside 0.2, hence the tolerance.
    EXPECT_NEAR(Save().GetVIPCrepeProgression(), 0.2f, 1e-6f);
    EXPECT_TRUE(Save().IsVIPCrepeUnlocked());
    FinishBar();
    EXPECT_EQ(Percent(), "100%");
    ClaimPopup();
    EXPECT_FALSE(End().IsRewardButtonEnabled()) << "the bar goes on first";
    EXPECT_EQ(Percent(), "0%");
    FinishBar();
    EXPECT_EQ(Percent(), "20%");
    EXPECT_TRUE(End().IsRewardButtonEnabled());
}

TEST_F(EndViewTest, SixtyPlusFortyIsExactlyOneSoTheCrepeUnlocksAndTheBarRestsAtNothing) {
    // Holds the case on the exact limit: a sum equal to 1 has to unlock, and nothing remains for a
    // second run of the bar. Another step per level would stop the build here instead of quietly
    // testing something else.
    static_assert(0.6f + GameManager::c_VIPCrepeProgressionByLevel == 1.0f);
    SetProgress(2, 0.6f);
    PlayLevelToEnd();
    EXPECT_EQ(Save().GetVIPCrepeLevel(), 3);
    EXPECT_FLOAT_EQ(Save().GetVIPCrepeProgression(), 0.0f);
    FinishBar();
    ClaimPopup();
    EXPECT_FALSE(End().IsBarAnimating()) << "set at once, not animated";
    EXPECT_EQ(Percent(), "0%");
    EXPECT_TRUE(End().IsRewardButtonEnabled());
}

TEST_F(EndViewTest, UnlockingTheLastVIPCrepeHidesTheBarAfterThePopup) {
    SetProgress(3, 0.8f); // four VIP crepes: the fourth unlocks
    PlayLevelToEnd();
    FinishBar();
    ClaimPopup();
    // The count has gone from 3 to 4 and no crepe is left to fill toward, so the claim frees the
    // reward button without a second run.
    EXPECT_FALSE(Shown(End().GetCrepeBarContainer()));
    EXPECT_TRUE(End().IsRewardButtonEnabled());
    EXPECT_EQ(Save().GetVIPCrepeLevel(), 4);
}

TEST_F(EndViewTest, WithEveryVIPCrepeUnlockedTheBarStaysHidden) {
    SetProgress(4, 0.2f);
    // Stands for the unlock of an earlier level. Ending one more level must clear it and leave the
    // progress at 0.2, not raise it to 0.6.
    engine::Services::Store().SetInt("VIPCrepeUnlocked", 1);
    PlayLevelToEnd();
    EXPECT_FALSE(Shown(End().GetCrepeBarContainer()));
    EXPECT_TRUE(End().IsRewardButtonEnabled());
    EXPECT_FALSE(Save().IsVIPCrepeUnlocked()) << "the flag of the last unlock is cleared";
    EXPECT_FLOAT_EQ(Save().GetVIPCrepeProgression(), 0.2f);
}

TEST_F(EndViewTest, NoThanksLoadsTheGameSceneForTheNextLevel) {
    PlayLevelToEnd();
    const FSMManager* before = &Fsm();
    // Past the 120 frames after which the button appears.
    RunFrames(125);
    Tap(*End().GetNoThanksButton()->GetComponent<engine::Button>());
    RunFrames(1);
    EXPECT_NE(FSMManager::Instance(), before) << "a new load of the scene";
    EXPECT_EQ(Fsm().CurrentPhase, GamePhase::MAIN_MENU);
    EXPECT_EQ(Save().GetLevel(), 2);
    EXPECT_EQ(Game().GetChoices().size(), 3u);
}

// The advertising front lives through scene reloads, so each case starts from a fresh run.
class MultiplyTest : public EndViewTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MultiplyTest, TheMultipliedRewardAddsThreeTimesTheBankedOneAndLoadsTheNextLevel) {
    const bool glitter = GetParam();
    PlayLevelToEnd(glitter);
    const int banked = glitter ? 116 : 58;
    ASSERT_EQ(Save().GetCurrency(), banked);
    // The multiply button stays hidden until the bar has stopped.
    FinishBar();
    FillAds();
    const FSMManager* before = &Fsm();
    Tap(*End().GetMultiplyButton()->GetComponent<engine::Button>());
    ASSERT_EQ(AdService().Count("ShowRewardedVideo"), 1);
    AdService().FinishRewardedVideo(false);
    RunFrames(2);
    EXPECT_EQ(Save().GetCurrency(), banked) << "a video skipped changes nothing";
    EXPECT_EQ(FSMManager::Instance(), before);
    EXPECT_TRUE(Shown(End().GetMultiplyButton()));

    FillAds();
    Tap(*End().GetMultiplyButton()->GetComponent<engine::Button>());
    AdService().FinishRewardedVideo(true);
    // Read before any frame runs: the coins are paid when the video finishes, and the new scene
    // comes a frame later. The 58 banked at the end stay, so the plain total is 58 + 174 = 232.
    EXPECT_EQ(Save().GetCurrency(), banked + 3 * banked) << (glitter ? "116 + 348" : "58 + 174");
    RunFrames(1);
    EXPECT_NE(FSMManager::Instance(), before);
}

INSTANTIATE_TEST_SUITE_P(Rewards, MultiplyTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& _Info) {
                             return std::string(_Info.param ? "Glitter" : "Plain");
                         });

struct PercentCase {
    float value;
    const char* text;
};

class PercentTable : public ::testing::TestWithParam<PercentCase> {};

// 0.125 and 0.375 are exact in binary, so 12.5 and 37.5 are true ties and go to the even
// neighbours 12 and 38. 0.999 gives 99.9 and rounds up to 100. The text carries no percent sign.
TEST_P(PercentTable, WholePercentRoundedHalfToEven) {
    EXPECT_EQ(EndView::PercentToStr(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Percents, PercentTable,
                         ::testing::Values(PercentCase{0.0f, "0"}, PercentCase{0.4f, "40"},
                                           PercentCase{0.125f, "12"}, PercentCase{0.375f, "38"},
                                           PercentCase{0.999f, "100"}, PercentCase{1.0f, "100"}),
                         [](const ::testing::TestParamInfo<PercentCase>& _Info) {
                             // Test names may hold no decimal point, so 0.125 becomes P125. Two
                             // values that agree in their first three decimals would get the same
                             // name, which GoogleTest rejects.
                             return std::string("P") +
                                    std::to_string(static_cast<int>(_Info.param.value * 1000));
                         });

} // namespace
} // namespace crepe::test
