// Upgrades: prices and maximum steps, what each button offers, buying with coins or through a
// rewarded video, and the decor switched by the steps.
#include "engine/platform/testing/RecordingAdService.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "game/flow/IncrementalData.h"
#include "game/flow/IncrementalManager.h"
#include "game/flow/IncrementalView.h"
#include "game/flow/StepUnlocks.h"
#include "tests/game/flow/FlowFixture.h"

#include <gtest/gtest.h>

namespace crepe::test {
namespace {

// Checks the upgrade shop from its price formula up to the buttons and decor in the scene. Upgrade
// builds a bare IncrementalData for the tests that need no scene. The IncrementalTest fixture
// writes three upgrades, loads the game, sets the coins and reads back what each button offers. A
// press then goes through the manager, which either spends coins or waits for the rewarded video,
// stores the new step and announces it to the buttons and the decor.
IncrementalData Upgrade(int _BasePrice, float _Factor, int _MaxStep) {
    IncrementalData data;
    data.m_Key = "Test";
    data.m_BasePrice = _BasePrice;
    data.m_Factor = _Factor;
    data.m_MaxStep = _MaxStep;
    data.m_BaseValue = 5;
    data.m_ValueOffset = 3;
    data.m_ValueFormat = "+@ (@)";
    return data;
}

TEST(IncrementalDataTest, PricesGrowGeometricallyAndRoundUp) {
    const IncrementalData data = Upgrade(100, 1.5f, -1);
    // The price is base times factor to the power of the step, rounded up: 100 * 1.5^3 = 337.5
    // gives 338.
    const int expected[] = {100, 150, 225, 338};
    for (int step = 0; step < 4; ++step) {
        EXPECT_EQ(data.GetPrice(step), expected[step]) << "step " << step;
    }
    // The value grows linearly, unlike the price: 5 + 2 * 3 = 11. Both @ signs of the format are
    // replaced by it.
    EXPECT_EQ(data.GetValue(2), 11);
    EXPECT_EQ(data.GetFormatedValue(2), "+11 (11)");
}

TEST(IncrementalDataTest, MaxStepEndsTheUpgradeUnlessItIsMinusOne) {
    const IncrementalData capped = Upgrade(100, 1.5f, 5);
    // The maximum is itself a final state: with 5, step 4 can still be bought and step 5 cannot. A
    // stored step beyond it, such as 6, counts as maxed too.
    EXPECT_FALSE(capped.IsMax(4));
    EXPECT_TRUE(capped.IsMax(5));
    EXPECT_TRUE(capped.IsMax(6));
    const IncrementalData open = Upgrade(100, 1.5f, -1);
    EXPECT_FALSE(open.IsMax(0));
    EXPECT_FALSE(open.IsMax(100000));
    // IsBuyable compares the price with the stored coins, so this plain TEST, which has no
    // fixture, must install the services itself. The Reset at the end keeps these coins out of
    // later tests.
    engine::Services::InstallTestDoubles();
    engine::Services::Store().SetInt("Currency", 1000000);
    EXPECT_FALSE(capped.IsBuyable(5)) << "no coins buy a step past the maximum";
    // Step 4 costs 100 * 1.5^4 = 506.25, so 507, well within the coins. The refusal of step 5
    // above therefore comes from the maximum and not from the price.
    EXPECT_TRUE(capped.IsBuyable(4));
    engine::Services::Reset();
}

class IncrementalTest : public FlowFixture {
protected:
    // Upgrades priced 100 (first), 50 (second) and 80 (third) at step 0; the first stops at step 2.
    void LoadShop() {
        // The arguments after the key are the button index, the value at step 0, the price and,
        // for Tips, the maximum step. The upgrades are written before LoadGame so that the shop
        // starts with them.
        WriteUpgrade("Tips", 0, 15, 100, 2);
        WriteUpgrade("Enviro", 1, 10, 50);
        WriteUpgrade("OfflineEarnings", 2, 7, 80);
        LoadGame();
        Save().SetTutoDone();
    }
    static IncrementalManager& Shop() { return *IncrementalManager::Instance(); }
    // Needs LoadShop first, since the view instance comes with the scene. The index is the one
    // given to WriteUpgrade: 0 Tips, 1 Enviro, 2 OfflineEarnings.
    static IncrementalButton& ButtonFor(int _Index) {
        return *IncrementalView::Instance()->GetButtons()[static_cast<std::size_t>(_Index)];
    }
    // The cast is to a reference, so it throws std::bad_cast if the installed service is not the
    // recording one.
    static engine::RecordingAdService& Service() {
        return dynamic_cast<engine::RecordingAdService&>(engine::Services::Ads());
    }
    static void SetCoins(int _Coins) {
        Save().SetCurrency(_Coins);
        // Refresh makes the buttons work out their offers again for the new amount before a test
        // reads them.
        Shop().Refresh();
    }
    // "price" (enabled or not), "video" or "MAX", per button.
    static std::string Offer(int _Index) {
        IncrementalButton& button = ButtonFor(_Index);
        const bool enabled = button.GetButton()->GetInteractableSelf();
        // MAX is tested first because it overrides the other two offers. Its suffix is reversed: a
        // maxed button is expected to be disabled, so being enabled is what gets reported.
        if (button.GetStepText() == "MAX") {
            return std::string("MAX") + (enabled ? " enabled" : "");
        }
        if (button.IsVideoShown()) {
            return std::string("video") + (enabled ? "" : " disabled");
        }
        return "price " + button.GetPriceText() + (enabled ? "" : " disabled");
    }
};

TEST_F(IncrementalTest, ButtonsOfferPricesOrVideosByWhatIsAffordable) {
    LoadShop();
    struct Case {
        const char* name;
        int coins;
        int firstStep;
        std::array<const char*, 3> offers;
    };
    // An unaffordable upgrade offers a video, except that the cheapest keeps its price when no
    // upgrade is affordable. With 60 coins, 50 can be paid while 100 and 80 turn into videos. In
    // the last case 1000 coins would pay for another step of Tips, but step 2 is its maximum.
    const Case cases[] = {
        {"nothing affordable: the cheapest shows its price", 40, 0, {"video", "price 50 disabled", "video"}},
        {"one affordable: the others offer videos", 60, 0, {"video", "price 50", "video"}},
        {"two affordable", 90, 0, {"video", "price 50", "price 80"}},
        {"all affordable", 120, 0, {"price 100", "price 50", "price 80"}},
        {"at its maximum step", 1000, 2, {"MAX", "price 50", "price 80"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The step goes straight into the store, and it has to come before SetCoins, whose Refresh
        // then takes up both values.
        engine::Services::Store().SetInt("Tips", c.firstStep);
        SetCoins(c.coins);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Offer(i), c.offers[static_cast<std::size_t>(i)]) << "button " << i;
        }
    }
    // These checks rely on the last case of the table still being in force, with Tips at step 2
    // and Enviro at step 0.
    EXPECT_EQ(ButtonFor(0).GetStepText(), "MAX");
    EXPECT_FALSE(ButtonFor(0).IsPriceShown());
    EXPECT_EQ(ButtonFor(1).GetStepText(), "LVL 0");
    EXPECT_EQ(ButtonFor(1).GetValueText(), "10 coins");
}

TEST_F(IncrementalTest, BuyingWithCoinsSpendsThePriceAndAnnouncesTheStep) {
    LoadShop();
    // 260 - 100 leaves 160, enough for the next price of 150. With 200 coins the button would show
    // a video after the purchase, because Enviro at 50 would still be affordable.
    SetCoins(260);
    std::vector<std::string> announced;
    engine::Subscription spy =
        Shop().onRefreshIncremental.Subscribe([&](const std::string& _Key, int _Step, bool _Unlocked) {
            announced.push_back(_Key + " " + std::to_string(_Step) + (_Unlocked ? " bought" : ""));
        });
    ButtonFor(0).GetButton()->Click();
    EXPECT_EQ(Save().GetIncrementalStep("Tips"), 1);
    EXPECT_EQ(Save().GetCurrency(), 160);
    // The whole list is compared, so a second announcement or one for another upgrade would fail
    // the test.
    EXPECT_EQ(announced, std::vector<std::string>{"Tips 1 bought"});
    EXPECT_EQ(Offer(0), "price 150") << "the buttons show the next step";
    EXPECT_EQ(ButtonFor(0).GetStepText(), "LVL 1");
    EXPECT_EQ(Service().Count("ShowRewardedVideo"), 0);
}

TEST_F(IncrementalTest, StepThroughAVideoLeavesTheCoinsAndNeedsTheReward) {
    LoadShop();
    SetCoins(40);
    // A rewarded video can be shown only once its load has finished. Without this line the press
    // below would do nothing.
    Service().FinishAllLoads();
    ASSERT_EQ(Offer(0), "video");

    ButtonFor(0).GetButton()->Click();
    EXPECT_EQ(Service().Count("ShowRewardedVideo"), 1);
    Service().FinishRewardedVideo(false);
    EXPECT_EQ(Save().GetIncrementalStep("Tips"), 0) << "skipped: nothing changes";

    // The first video has been used up, so another load must finish before the next press can show
    // one.
    Service().FinishLoad(engine::AdFormat::RewardedVideo);
    ButtonFor(0).GetButton()->Click();
    Service().FinishRewardedVideo(true);
    EXPECT_EQ(Save().GetIncrementalStep("Tips"), 1);
    EXPECT_EQ(Save().GetCurrency(), 40) << "a step won through a video is free";

    // No video ready: the press does nothing.
    ButtonFor(2).GetButton()->Click();
    // The count is cumulative: it stays at 2 from the two presses on Tips.
    EXPECT_EQ(Service().Count("ShowRewardedVideo"), 2);
    EXPECT_EQ(Save().GetIncrementalStep("OfflineEarnings"), 0);

    // A video still running when the scene reloads reports to nobody.
    Service().FinishLoad(engine::AdFormat::RewardedVideo);
    ButtonFor(2).GetButton()->Click();
    engine::SceneManager::LoadScene("Game");
    // The frames let the new scene replace the old one before the reward arrives, so the button
    // that asked for it is gone.
    RunFrames(2);
    Service().FinishRewardedVideo(true);
    EXPECT_EQ(Save().GetIncrementalStep("OfflineEarnings"), 0);
}

TEST_F(IncrementalTest, DecorFollowsTheStepsAndSparklesOnlyWhenBought) {
    LoadShop();
    engine::Transform* decor = engine::FindObjectOfType<StepUnlocks>()->GetTransform();
    engine::GameObject* awning = decor->Find("Awning")->GetGameObject();
    engine::GameObject* sign = decor->Find("Sign")->GetGameObject();
    const engine::ParticleSystem* sparkles =
        decor->Find("Sparkles")->GetGameObject()->GetComponent<engine::ParticleSystem>();
    EXPECT_FALSE(awning->IsActiveSelf());

    // Enough for both Enviro steps, so neither press can turn into a video.
    SetCoins(1000);
    ButtonFor(1).GetButton()->Click(); // Enviro, step 1
    EXPECT_TRUE(awning->IsActiveSelf());
    EXPECT_FALSE(sign->IsActiveSelf());
    EXPECT_TRUE(sparkles->IsPlaying());

    ButtonFor(1).GetButton()->Click(); // step 2 replaces the awning by the sign
    EXPECT_FALSE(awning->IsActiveSelf());
    EXPECT_TRUE(sign->IsActiveSelf());

    // On the next load the saved step is applied again, without sparkles.
    engine::SceneManager::LoadScene("Game");
    RunFrames(2);
    // The objects found earlier belonged to the unloaded scene, so the decor has to be looked up
    // again.
    decor = engine::FindObjectOfType<StepUnlocks>()->GetTransform();
    EXPECT_FALSE(decor->Find("Awning")->GetGameObject()->IsActiveSelf());
    EXPECT_TRUE(decor->Find("Sign")->GetGameObject()->IsActiveSelf());
    EXPECT_FALSE(
        decor->Find("Sparkles")->GetGameObject()->GetComponent<engine::ParticleSystem>()->IsPlaying());
}

} // namespace
} // namespace crepe::test
