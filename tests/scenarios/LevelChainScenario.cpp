// Whole-game run on the real content: start-up scene, game scene, main menu, then a level's phase
// chain from the choice to the end through the steps' callbacks, with the reward banked in the store.
#include "engine/assets/Content.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Services.h"
#include "game/flow/FSMManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/IncrementalManager.h"
#include "game/flow/SaveManager.h"
#include "tests/game/flow/PhaseDriver.h"
#include "tests/support/EngineFixture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace crepe::test {
namespace {

class LevelChainScenario : public engine::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_EQ(engine::Content::LoadSettings().GetMessage(), "");
        ASSERT_EQ(engine::Content::Validate().GetMessage(), "") << "the shipped content loads";
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(engine::SceneManager::GetBuildList().front()));
        RunFrames(3); // Preload asks for the game scene; its first frame enters the main menu
    }
};

TEST_F(LevelChainScenario, TutorialThenFirstLevelBankTheirRewards) {
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "Game");
    ASSERT_EQ(FSMManager::Instance()->CurrentPhase, GamePhase::MAIN_MENU);
    GameManager& game = *GameManager::Instance();
    SaveManager& save = *SaveManager::Instance();
    ASSERT_GE(game.GetLevels().size(), 6u);
    ASSERT_GE(game.GetVIPLevels().size(), 3u);

    // The tutorial: one offer, its reward banked, the level number kept.
    game.StartGame();
    auto tutorial = game.GetChoices();
    ASSERT_EQ(tutorial.size(), 1u);
    game.SetLevel(tutorial[0]);
    PlayToEnd(game, *FSMManager::Instance());
    ASSERT_EQ(FSMManager::Instance()->CurrentPhase, GamePhase::END);
    const int afterTutorial = save.GetCurrency();
    EXPECT_EQ(afterTutorial, game.GetFinalReward());
    EXPECT_GT(afterTutorial, 0);
    EXPECT_EQ(save.GetLevel(), 1);

    // The pouring step marks the tutorial done; the end screen reloads the scene.
    save.SetTutoDone();
    engine::SceneManager::LoadScene("Game");
    RunFrames(2);
    GameManager& next = *GameManager::Instance();
    ASSERT_FALSE(next.IsTutorial());
    next.StartGame();
    auto offers = next.GetChoices();
    ASSERT_EQ(offers.size(), 3u);
    EXPECT_EQ(offers[0]->m_LevelData, next.GetLevels()[0]);
    next.SetLevel(offers[0]);
    PlayToEnd(next, *FSMManager::Instance());

    SaveManager& saved = *SaveManager::Instance();
    const int expectedReward = next.GetFinalReward();
    EXPECT_EQ(saved.GetCurrency(), afterTutorial + expectedReward);
    EXPECT_EQ(saved.GetLevel(), 2);
    EXPECT_EQ(engine::Services::Store().GetInt("VIPCrepeLevel"), 2);
    EXPECT_FLOAT_EQ(saved.GetVIPCrepeProgression(), 0.8f) << "two ends of level: 0.4 each";
    const auto back = saved.GetBackList();
    ASSERT_TRUE(back.has_value());
    std::vector<int> passedOver = *back;
    std::sort(passedOver.begin(), passedOver.end());
    EXPECT_EQ(passedOver, (std::vector<int>{1, 2}))
        << "the passed-over offers (or the one a VIP displaced) wait";
}

} // namespace
} // namespace crepe::test
