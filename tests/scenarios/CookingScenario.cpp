// The cooking steps played by the scripted player on the real content, through touches only: it
// presses FLIP in the best band of the gauge and swipes the crepe over, or taps the double flip's zone
// twice; at no skill it lands in a band next to the best one, swipes short once and misses the zone.
#include "app/autoplay/ScriptedPlayer.h"
#include "engine/assets/Content.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Services.h"
#include "game/flow/FSMManager.h"
#include "game/flow/LevelLaunch.h"
#include "game/flow/SaveManager.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace crepe::test {
namespace {

class CookingScenario : public engine::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Set after the base SetUp and before any scene loads, so the level starts with the
        // tutorial already marked as done.
        engine::Services::Store().SetInt(SaveManager::c_TutoSaveKey, 1);
        // An empty message means the settings loaded. A fatal failure here makes GoogleTest skip
        // the test body.
        ASSERT_EQ(engine::Content::LoadSettings().GetMessage(), "");
        m_PhaseSubscription = FSMManager::onGamePhaseChanged.Subscribe(
            [this](GamePhase, GamePhase _New) { phases.push_back(_New); });
    }
    void TearDown() override {
        // The callback writes to phases through this, so it is dropped first and phase changes
        // during the engine's teardown are not recorded.
        m_PhaseSubscription.Reset();
        LevelLaunch::Clear();
        EngineFixture::TearDown();
    }

    // Plays _Level once with the given skill and gives its report.
    nlohmann::json Play(const std::string& _Level, float _Skill) {
        // The level is requested before the scene is loaded below.
        EXPECT_TRUE(LevelLaunch::Request(_Level));
        autoplay::ScriptedPlayerSettings settings;
        settings.skill = _Skill;
        // A fixed seed keeps the player's choices the same from run to run.
        settings.seed = 11;
        std::vector<std::string> lines;
        std::string said;
        settings.writeLine = [&lines](const std::string& _Line) { lines.push_back(_Line); };
        settings.writeMessage = [&said](const std::string& _Message) { said = _Message; };
        // The callbacks hold references to lines and said. Both are declared before the player, so
        // they are destroyed after it.
        autoplay::ScriptedPlayer player(std::move(settings));
        EXPECT_TRUE(engine::SceneManager::LoadSceneNow(engine::SceneManager::GetBuildList().front()));
        // At most 7200 frames, so a player that gets stuck fails the status check below instead of
        // hanging the test.
        for (int i = 0; i < 60 * 120 && player.GetStatus() == autoplay::ScriptedPlayer::Status::Playing;
             ++i) {
            RunFrames(1);
        }
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_EQ(player.GetStatus(), autoplay::ScriptedPlayer::Status::Finished) << said;
        // Anything but exactly one report line gives a null value, which is why callers check
        // is_object() before they read fields.
        return lines.size() == 1 ? nlohmann::json::parse(lines[0]) : nlohmann::json();
    }

    // Phases in the order they were entered. Nothing clears the list, so a second play in the same
    // test appends to it.
    std::vector<GamePhase> phases;

private:
    engine::Subscription m_PhaseSubscription;
};

TEST_F(CookingScenario, TheScriptedPlayerCooksInTheBestBandAndSwipesTheCrepeOver) {
    const nlohmann::json report = Play("Crepe01", 1.0f);
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["ratings"]["cooking"], 1.0);
    EXPECT_EQ(report["double_flip"], false);
    EXPECT_EQ(report["mistakes"], 0);
    EXPECT_EQ(report["skipped"], nlohmann::json::array()) << "cooking and flip were played";
    // The neighbours of the first FLIP prove the order COOKING, FLIP, PREPARATION, which the
    // report alone does not show.
    const auto flip = std::find(phases.begin(), phases.end(), GamePhase::FLIP);
    ASSERT_NE(flip, phases.end());
    EXPECT_EQ(*(flip - 1), GamePhase::COOKING);
    EXPECT_EQ(*(flip + 1), GamePhase::PREPARATION) << "the swipe tossed the crepe";
}

TEST_F(CookingScenario, TheScriptedPlayerTapsTheDoubleFlipsZoneTwice) {
    const nlohmann::json report = Play("Crepe04", 1.0f);
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["double_flip"], true);
    EXPECT_EQ(report["ratings"]["cooking"], 1.0) << "both tosses hit";
    // The double flip replaces both phases, so neither may appear at all during the level.
    EXPECT_EQ(std::count(phases.begin(), phases.end(), GamePhase::COOKING), 0);
    EXPECT_EQ(std::count(phases.begin(), phases.end(), GamePhase::FLIP), 0);
}

TEST_F(CookingScenario, AtNoSkillThePlayerMissesInPlausibleWays) {
    const nlohmann::json gauge = Play("Crepe01", 0.0f);
    ASSERT_TRUE(gauge.is_object());
    const float cooking = gauge["ratings"]["cooking"];
    // Exact comparison is fine here, since 0.75 and 0.5 have exact float values.
    EXPECT_TRUE(cooking == 0.75f || cooking == 0.5f) << "a band next to the perfect one: " << cooking;
    EXPECT_EQ(gauge["skipped"], nlohmann::json::array()) << "a short swipe, then a full one";
    // A lower bound, because at skill 0 other steps of the level can add mistakes of their own.
    EXPECT_GE(gauge["mistakes"].get<int>(), 2) << "the band and the swipe";

    // Restarts the engine by hand so that the second play begins fresh. GoogleTest calls TearDown
    // once more at the end, which keeps the calls paired.
    TearDown();
    SetUp();
    const nlohmann::json tosses = Play("Crepe04", 0.0f);
    ASSERT_TRUE(tosses.is_object());
    EXPECT_EQ(tosses["double_flip"], true);
    EXPECT_EQ(tosses["ratings"]["cooking"], 0.0) << "both taps just outside the zone";
    EXPECT_GE(tosses["mistakes"].get<int>(), 2);
}

} // namespace
} // namespace crepe::test
