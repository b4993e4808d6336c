// The upgrade shop and the advertising stand-in on the real game scene: the scripted player claims the
// coins earned while away, buys the cheapest upgrade it can afford before the level and reports
// upgrades, coins spent, the bonus and the advertisements shown; a rewarded video watched to its end
// pays for an upgrade without touching the coins.
#include "app/autoplay/ScriptedPlayer.h"
#include "engine/assets/Content.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/Services.h"
#include "engine/platform/desktop/DesktopAdService.h"
#include "engine/platform/testing/ManualClock.h"
#include "engine/ui/Button.h"
#include "game/flow/FSMManager.h"
#include "game/flow/IncrementalView.h"
#include "game/flow/LevelLaunch.h"
#include "game/flow/SaveManager.h"
#include "game/flow/StepUnlocks.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace crepe::test {
namespace {

class ShopScenario : public engine::test::EngineFixture {
protected:
    std::vector<std::string> lines;
    std::vector<std::string> messages;
    engine::ManualClock* clock = nullptr;

    void SetUp() override {
        EngineFixture::SetUp();
        auto manual = std::make_unique<engine::ManualClock>(engine::DateTime{2026, 3, 1, 9, 0, 0});
        clock = manual.get();
        engine::Services::Install(std::move(manual));
        engine::Services::Install(std::make_unique<engine::DesktopAdService>());
        engine::Services::Store().SetInt(SaveManager::c_TutoSaveKey, 1);
    }
    void TearDown() override {
        LevelLaunch::Clear();
        EngineFixture::TearDown();
    }
    // The start-up scene, then the game scene's main menu; with a level named, that level is played.
    void StartGame(const std::string& _Level = "") {
        ASSERT_EQ(engine::Content::LoadSettings().GetMessage(), "");
        if (!_Level.empty()) {
            ASSERT_TRUE(LevelLaunch::Request(_Level));
            LevelLaunch::SetStartsOnPlay(true);
        }
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(engine::SceneManager::GetBuildList().front()));
        RunFrames(3);
        ASSERT_EQ(FSMManager::Instance()->CurrentPhase, GamePhase::MAIN_MENU);
    }
    std::unique_ptr<autoplay::ScriptedPlayer> MakePlayer(int _Levels) {
        autoplay::ScriptedPlayerSettings settings;
        settings.levels = _Levels;
        settings.writeLine = [this](const std::string& _Line) { lines.push_back(_Line); };
        settings.writeMessage = [this](const std::string& _Message) { messages.push_back(_Message); };
        return std::make_unique<autoplay::ScriptedPlayer>(std::move(settings));
    }
    static void Play(const autoplay::ScriptedPlayer& _Player) {
        for (int i = 0; i < 60 * 240 && _Player.GetStatus() == autoplay::ScriptedPlayer::Status::Playing;
             ++i) {
            RunFrames(1);
        }
    }
};

TEST_F(ShopScenario, TheScriptedPlayerClaimsItsEarningsAndShopsBeforeEachLevel) {
    // A first visit a day ago with one offline step (4 coins an hour): 12 hours pay 48 coins.
    engine::Services::Store().SetInt("OfflineEarnings", 1);
    engine::Services::Store().SetInt(SaveManager::c_CurrencyKey, 90);
    engine::Services::Store().SetString(SaveManager::c_LastDateTimeKey, "2026-02-28 09:00:00");
    auto player = MakePlayer(2);
    StartGame("Crepe03");
    Play(*player);
    ASSERT_EQ(player->GetStatus(), autoplay::ScriptedPlayer::Status::Finished)
        << (messages.empty() ? "" : messages.back());
    ASSERT_EQ(lines.size(), 2u);
    const nlohmann::json first = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(first["bonus"], 48);
    // 138 coins: tips at 100 is the cheapest affordable (decor 150, offline earnings 180).
    EXPECT_EQ(first["spent"], 100);
    EXPECT_EQ(first["upgrades"], (nlohmann::json{{"Enviro", 0}, {"OfflineEarnings", 1}, {"Tips", 1}}));
    EXPECT_EQ(first["ads"]["banner"], 1);
    EXPECT_EQ(first["ratings"]["pouring"], 1.0) << "the level was played after shopping";
    // A video was ready at the first end screen: the player took three times the reward on top,
    // which counts as the next line's bonus.
    const nlohmann::json second = nlohmann::json::parse(lines[1]);
    const int reward = first["reward"].get<int>();
    EXPECT_EQ(second["bonus"], 3 * reward);
    EXPECT_EQ(second["spent"], 135) << "38 + 32 + 96 coins: the tips' next step at 135 is the cheapest";
    EXPECT_EQ(SaveManager::Instance()->GetCurrency(),
              138 - 100 + 4 * reward - 135 + second["reward"].get<int>());
}

TEST_F(ShopScenario, AnUpgradeThroughAWatchedVideoLeavesTheCoins) {
    StartGame();
    RunFrames(60); // the menu is up and the video has loaded
    // No coins: the cheapest shows its price, the decor is offered for a video.
    IncrementalButton& decor = *IncrementalView::Instance()->GetButtons()[1];
    ASSERT_TRUE(decor.IsVideoShown());
    decor.GetButton()->Click();
    auto& ads = dynamic_cast<engine::DesktopAdService&>(engine::Services::Ads());
    ASSERT_TRUE(ads.IsShowingFullScreen());
    RunFrames(static_cast<int>(engine::DesktopAdService::c_RewardedVideoSeconds * 60.0f) + 2);
    EXPECT_FALSE(ads.IsShowingFullScreen());
    EXPECT_EQ(SaveManager::Instance()->GetIncrementalStep("Enviro"), 1);
    EXPECT_EQ(SaveManager::Instance()->GetCurrency(), 0);
    EXPECT_EQ(decor.GetStepText(), "LVL 1");
    EXPECT_TRUE(engine::FindObjectOfType<StepUnlocks>()
                    ->GetTransform()
                    ->Find("Awning")
                    ->GetGameObject()
                    ->IsActiveSelf())
        << "the first decor step puts up the awning";
}

} // namespace
} // namespace crepe::test
