// The pouring step on the real game scene: the jug accepts a spot inside a shape and refuses one off
// the pan and pours down to the pan; the scripted player pours a whole level through touches only;
// and the tutorial is played from a fresh save and marked done at its end.
#include "app/autoplay/ScriptedPlayer.h"
#include "engine/assets/Content.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Services.h"
#include "game/flow/FSMManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/SaveManager.h"
#include "game/pouring/PouringDrop.h"
#include "game/pouring/PouringEmitter.h"
#include "game/pouring/PouringManager.h"
#include "game/surface/CookingContainer.h"
#include "tests/support/EngineFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>

namespace crepe::test {
namespace {

// Drives the loaded scenes frame by frame and then reads the state of the game's singletons. The
// first test loads the game scene directly and places the jug by hand. The other two go through
// StartGame, set a level, build a player with MakePlayer and step it with Play. The player reports
// through two callbacks into lines and messages, so the tests read a run's result from lines and
// quote the last message when a run did not finish.
class PouringScenario : public engine::test::EngineFixture {
protected:
    std::vector<std::string> lines;
    std::vector<std::string> messages;

    // Both callbacks capture the fixture, so the player must not outlive it; the tests keep it in
    // a local of the test body.
    std::unique_ptr<autoplay::ScriptedPlayer> MakePlayer() {
        autoplay::ScriptedPlayerSettings settings;
        settings.writeLine = [this](const std::string& _Line) { lines.push_back(_Line); };
        settings.writeMessage = [this](const std::string& _Message) { messages.push_back(_Message); };
        return std::make_unique<autoplay::ScriptedPlayer>(std::move(settings));
    }
    static void Play(const autoplay::ScriptedPlayer& _Player) {
        // The bound is 60 * 120 = 7200 frames, two minutes at 60 frames a second. A player that
        // gets stuck leaves the loop still Playing, and the status check after Play then fails
        // instead of the test hanging.
        for (int i = 0; i < 60 * 120 && _Player.GetStatus() == autoplay::ScriptedPlayer::Status::Playing;
             ++i) {
            RunFrames(1);
        }
    }
    // The start-up scene, then the game scene's main menu.
    static void StartGame() {
        // ASSERT macros return from the function they stand in, which therefore has to be void;
        // this helper reports trouble by failing, not through a result.
        ASSERT_EQ(engine::Content::LoadSettings().GetMessage(), "");
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(engine::SceneManager::GetBuildList().front()));
        RunFrames(3);
        ASSERT_EQ(FSMManager::Instance()->CurrentPhase, GamePhase::MAIN_MENU);
    }
};

TEST_F(PouringScenario, TheJugDropsOnAValidSpotAndItsStreamReachesThePan) {
    ASSERT_EQ(engine::Content::LoadSettings().GetMessage(), "");
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Game"));
    RunFrames(2);
    const auto& levels = GameManager::Instance()->GetLevels();
    ASSERT_FALSE(levels.empty());
    LevelPouringData& shapes = *levels.front()->m_Variants.at(0).m_PouringData;
    shapes.Init();

    // The inner heart of the first level's picture; far off the pan nothing can be poured.
    int index = -1;
    // index starts at -1, a value no shape has, so the 1 expected below can only have been written
    // by the call.
    const glm::vec2 spot(0.0f, 0.1f);
    ASSERT_TRUE(shapes.IsValidPosition(spot, index));
    EXPECT_EQ(index, 1);
    int outside = -1;
    EXPECT_FALSE(shapes.IsValidPosition(glm::vec2(5.0f, 5.0f), outside));

    PouringEmitter& jug = *PouringEmitter::Instance();
    engine::Transform* container = CookingContainer::Instance()->GetSpreadContainer();
    ASSERT_NE(container, nullptr);
    // The spot's two coordinates lie on the container's local x and z: (0, 0.1) becomes (0, 0,
    // 0.1) before it is taken to world space.
    const glm::vec3 target = container->TransformPoint(glm::vec3(spot.x, 0.0f, spot.y));
    glm::vec3 above = jug.GetTransform()->GetPosition();
    // Only x and z move. The jug keeps its own height, so that there is a drop left for the stream
    // to run down.
    jug.GetTransform()->SetPosition(glm::vec3(target.x, above.y, target.z));

    bool appeared = false;
    jug.Appear([&] { appeared = true; });
    RunFrames(120);
    ASSERT_TRUE(appeared);
    bool poured = false;
    jug.PlayPouring([&] { poured = true; });
    RunFrames(120);
    EXPECT_TRUE(poured);

    PouringDrop& drop = *jug.GetPouringDrop();
    ASSERT_TRUE(drop.GetMesh());
    float lowest = std::numeric_limits<float>::max();
    float highest = std::numeric_limits<float>::lowest();
    for (const glm::vec3& vertex : drop.GetMesh()->GetVertices()) {
        // Vertices are in the drop's local space; only after the transform can their heights be
        // compared with the pan's world height.
        const float y = drop.GetTransform()->TransformPoint(vertex).y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
    }
    const float pan = container->GetPosition().y;
    // With the pan at height 0, a lowest vertex at 0.1 or -0.1 passes and one at 0.3 fails.
    EXPECT_LT(std::abs(lowest - pan), 0.25f) << "the stream ends on the pan";
    EXPECT_GT(highest - lowest, 0.5f) << "and it runs down from the jug";
    const glm::vec3 spreadAt = jug.GetSpreadPosition();
    EXPECT_NEAR(spreadAt.x, target.x, 1e-3f);
    EXPECT_NEAR(spreadAt.z, target.z, 1e-3f);
}

TEST_F(PouringScenario, TheScriptedPlayerPoursAWholeLevelThroughTouchesOnly) {
    // Must be stored before the scene loads: with no such key the game starts in the tutorial, as
    // the last test shows.
    engine::Services::Store().SetInt(SaveManager::c_TutoSaveKey, 1);
    StartGame();
    GameManager& game = *GameManager::Instance();
    const auto level = std::find_if(game.GetLevels().begin(), game.GetLevels().end(),
                                    [](const auto& _Level) { return _Level->GetName() == "Crepe03"; });
    ASSERT_NE(level, game.GetLevels().end());
    game.SetLevel(game.CreateRuntimeLevel(*level, 0, false)); // as the choice would
    auto player = MakePlayer();
    // The pieces are counted as cooking starts: once served they belong to the plate.
    std::size_t spreadsAtCooking = 0;
    engine::Subscription cooking = FSMManager::onGamePhaseChanged.Subscribe([&](GamePhase, GamePhase _New) {
        if (_New == GamePhase::COOKING) {
            spreadsAtCooking = PouringManager::Instance()->GetSpreadOuts().size();
        }
    });
    Play(*player);
    ASSERT_EQ(player->GetStatus(), autoplay::ScriptedPlayer::Status::Finished)
        << (messages.empty() ? "" : messages.back());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"ratings\":{\"cooking\":1.0,\"pouring\":1.0,\"topping\":1.0}"),
              std::string::npos)
        << lines[0];
    EXPECT_NE(lines[0].find("\"pours\":4"), std::string::npos) << lines[0];
    const LevelPouringData& shapes = *game.GetLevel()->GetVariant().m_PouringData;
    // Compares counts only: as many indexes done as the level has shapes.
    EXPECT_EQ(shapes.m_DoneIndexes.size(), shapes.m_PouringShapes.size());
    EXPECT_EQ(spreadsAtCooking, shapes.m_PouringShapes.size());
    EXPECT_EQ(SaveManager::Instance()->GetLevel(), 2) << "a chosen level moves the level number on";
}

TEST_F(PouringScenario, TheTutorialIsPlayedFromAFreshSaveAndMarkedDone) {
    StartGame();
    GameManager& game = *GameManager::Instance();
    ASSERT_TRUE(game.IsTutorial());
    game.StartGame();
    const auto offers = game.GetChoices();
    ASSERT_EQ(offers.size(), 1u) << "the tutorial only";
    game.SetLevel(offers[0]);
    auto player = MakePlayer();
    Play(*player);
    ASSERT_EQ(player->GetStatus(), autoplay::ScriptedPlayer::Status::Finished)
        << (messages.empty() ? "" : messages.back());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"tutorial\":true"), std::string::npos) << lines[0];
    // The closing brace right after pouring is part of the match, so this also checks that the
    // tutorial reports no topping rating.
    EXPECT_NE(lines[0].find("\"ratings\":{\"cooking\":1.0,\"pouring\":1.0}"), std::string::npos) << lines[0];
    EXPECT_TRUE(engine::Services::Store().HasKey(SaveManager::c_TutoSaveKey)) << "marked done at the end";
    EXPECT_EQ(SaveManager::Instance()->GetLevel(), 1);

    engine::SceneManager::LoadScene("Game");
    RunFrames(2);
    // The instance is looked up again, because game was taken from the scene before this load.
    EXPECT_FALSE(GameManager::Instance()->IsTutorial()) << "the next load plays the regular levels";
}

} // namespace
} // namespace crepe::test
