// Levels following one another on the real content: from a fresh store the scripted player plays the
// tutorial and two levels through pointer events only (the play button, swipes or arrows to the
// customer it picks, the choose button, the pouring, the end screen), and each end of level reloads
// the game scene for the next.
#include "app/autoplay/ScriptedPlayer.h"
#include "engine/assets/Content.h"
#include "engine/core/SceneManager.h"
#include "game/flow/ChoiceManager.h"
#include "game/flow/FSMManager.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>

namespace crepe::test {
namespace {

class LevelsInARowScenario : public engine::test::EngineFixture {
protected:
    std::vector<nlohmann::json> reports;
    std::vector<std::string> messages;
    std::set<const FSMManager*> scenes; // every load of the game scene seen
    std::vector<int> customersAtChoice;

    void Play(autoplay::OfferPick _Pick) {
        ASSERT_EQ(engine::Content::LoadSettings().GetMessage(), "");
        autoplay::ScriptedPlayerSettings settings;
        settings.levels = 3;
        settings.seed = 9;
        settings.pick = _Pick;
        settings.writeLine = [this](const std::string& _Line) {
            reports.push_back(nlohmann::json::parse(_Line));
        };
        settings.writeMessage = [this](const std::string& _Message) { messages.push_back(_Message); };
        autoplay::ScriptedPlayer player(std::move(settings));
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(engine::SceneManager::GetBuildList().front()));
        GamePhase last = GamePhase::MAIN_MENU;
        for (int frame = 0;
             frame < 60 * 240 && player.GetStatus() == autoplay::ScriptedPlayer::Status::Playing; ++frame) {
            RunFrames(1);
            if (const FSMManager* fsm = FSMManager::Instance()) {
                scenes.insert(fsm);
                if (fsm->CurrentPhase == GamePhase::CHOICE && last != GamePhase::CHOICE) {
                    customersAtChoice.push_back(
                        static_cast<int>(ChoiceManager::Instance()->GetCharacters().size()));
                }
                last = fsm->CurrentPhase;
            }
        }
        ASSERT_EQ(player.GetStatus(), autoplay::ScriptedPlayer::Status::Finished)
            << (messages.empty() ? "" : messages.back());
    }
};

TEST_F(LevelsInARowScenario, TheTutorialThenTwoLevelsWithNothingButTouches) {
    Play(autoplay::OfferPick::Right);
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(scenes.size(), 3u) << "one load of the game scene per level";
    EXPECT_EQ(customersAtChoice, (std::vector<int>{1, 3, 3}));

    const nlohmann::json& tutorial = reports[0];
    EXPECT_EQ(tutorial["asset"], "Tutorial/FirstCrepe");
    EXPECT_EQ(tutorial["tutorial"], true);
    EXPECT_EQ(tutorial["offers"].size(), 1u);
    EXPECT_EQ(tutorial["chosen"], 0);

    int coins = 0;
    const std::vector<int> levels{1, 1, 2};
    const std::vector<double> progress{0.4, 0.8, 0.2};
    const std::vector<int> unlocked{2, 2, 3};
    for (std::size_t i = 0; i < reports.size(); ++i) {
        const nlohmann::json& report = reports[i];
        SCOPED_TRACE(report.dump());
        EXPECT_EQ(report["level"], levels[i]);
        EXPECT_EQ(report["ratings"]["pouring"], 1.0);
        EXPECT_GT(report["reward"].get<int>(), 0);
        EXPECT_EQ(report["coins"].get<int>(), coins + report["reward"].get<int>() +
                                                  report["bonus"].get<int>() - report["spent"].get<int>());
        coins = report["coins"].get<int>();
        EXPECT_NEAR(report["vip_progress"].get<double>(), progress[i], 1e-6);
        EXPECT_EQ(report["vip_level"], unlocked[i]);
        if (i > 0) {
            ASSERT_EQ(report["offers"].size(), 3u);
            EXPECT_EQ(report["chosen"], 2) << "the right customer is never a VIP, who needs a video";
            EXPECT_EQ(report["asset"], report["offers"][2]["asset"]);
        }
    }
    // Level 1 offers the catalogue's first three crepes; level 2 the next three.
    EXPECT_EQ(reports[1]["offers"][0]["index"], 0);
    EXPECT_EQ(reports[1]["offers"][2]["index"], 2);
    EXPECT_EQ(reports[2]["offers"][0]["index"], 3);
    EXPECT_EQ(reports[2]["offers"][2]["index"], 5);
    // Each load of the game scene after the tutorial starts from the same objects: none leaked.
    EXPECT_GT(reports[1]["objects"].get<std::size_t>(), 0u);
    EXPECT_EQ(reports[2]["objects"], reports[1]["objects"]);
}

} // namespace
} // namespace crepe::test
