// The real game scene, played by the scripted player through touches only: a fast pouring level is
// drawn by circling (also after a first wrong-way stroke at skill 0), and with the pan made dirty every
// two levels the third play of a run starts by wiping the pan.
#include "app/autoplay/ScriptedPlayer.h"
#include "engine/assets/Content.h"
#include "engine/assets/Reflection.h"
#include "engine/core/SceneManager.h"
#include "game/flow/FSMManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelLaunch.h"
#include "game/surface/CookingContainer.h"
#include "game/surface/RoundMesh.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace crepe::test {
namespace {

class FastPouringScenario : public engine::test::EngineFixture {
protected:
    std::vector<std::string> lines;
    std::vector<std::string> messages;
    autoplay::ScriptedPlayer* current = nullptr; // the player of the run under way

    std::unique_ptr<autoplay::ScriptedPlayer> Play(const std::string& _Level, int _Levels,
                                                   float _Skill = 1.0f) {
        EXPECT_EQ(engine::Content::LoadSettings().GetMessage(), "");
        EXPECT_TRUE(LevelLaunch::Request(_Level));
        autoplay::ScriptedPlayerSettings settings;
        settings.levels = _Levels;
        settings.skill = _Skill;
        settings.writeLine = [this](const std::string& _Line) { lines.push_back(_Line); };
        settings.writeMessage = [this](const std::string& _Message) { messages.push_back(_Message); };
        auto player = std::make_unique<autoplay::ScriptedPlayer>(std::move(settings));
        current = player.get();
        EXPECT_TRUE(engine::SceneManager::LoadSceneNow("Game"));
        for (int i = 0; i < 60 * 200 && player->GetStatus() == autoplay::ScriptedPlayer::Status::Playing;
             ++i) {
            RunFrames(1);
        }
        return player;
    }
    static bool Has(const std::string& _Line, const std::string& _Text) {
        return _Line.find(_Text) != std::string::npos;
    }
};

TEST_F(FastPouringScenario, TheScriptedPlayerDrawsTheRoundCrepeByCircling) {
    // What lies in the pan when cooking begins.
    int crepes = -1;
    bool round = false;
    engine::Subscription cooking = FSMManager::onGamePhaseChanged.Subscribe([&](GamePhase, GamePhase _New) {
        if (_New == GamePhase::COOKING) {
            const std::vector<ICrepeMesh*> meshes = CookingContainer::Instance()->GetCrepeMeshes();
            crepes = static_cast<int>(meshes.size());
            const auto* mesh = meshes.empty() ? nullptr : dynamic_cast<RoundMesh*>(meshes[0]);
            round = mesh != nullptr && mesh->IsDone();
        }
    });
    const auto player = Play("Crepe05", 1);
    ASSERT_EQ(player->GetStatus(), autoplay::ScriptedPlayer::Status::Finished)
        << (messages.empty() ? "" : messages.back());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(Has(lines[0], R"("fast_pour":true)")) << lines[0];
    EXPECT_FALSE(Has(lines[0], R"("pouring":)")) << "no pouring rating: " << lines[0];
    EXPECT_TRUE(Has(lines[0], R"("mistakes":0)")) << lines[0];
    EXPECT_FALSE(Has(lines[0], "FAST_POURING")) << "not skipped: " << lines[0];
    EXPECT_FALSE(Has(lines[0], "cleaning")) << "the shipped pan stays clean: " << lines[0];
    EXPECT_EQ(crepes, 1);
    EXPECT_TRUE(round) << "a whole round crepe lies in the pan for cooking";
}

TEST_F(FastPouringScenario, AWrongWayStrokeIsGivenUpAndTheCrepeIsDrawnClockwise) {
    // Skill 0 makes every decision wrong, later steps' included: count those of the fast pour.
    int pourMistakes = -1;
    engine::Subscription cooking = FSMManager::onGamePhaseChanged.Subscribe([&](GamePhase _Old, GamePhase) {
        if (_Old == GamePhase::FAST_POURING && current != nullptr) {
            pourMistakes = current->GetContext().Report().mistakes;
        }
    });
    const auto player = Play("Galette", 1, 0.0f);
    ASSERT_EQ(player->GetStatus(), autoplay::ScriptedPlayer::Status::Finished)
        << (messages.empty() ? "" : messages.back());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(pourMistakes, 1) << "one wrong-way stroke, then clockwise";
    EXPECT_TRUE(Has(lines[0], R"("fast_pour":true)")) << lines[0];
}

TEST_F(FastPouringScenario, WithThePanDirtyEveryTwoLevelsTheThirdPlayStartsByWipingIt) {
    // The authored setting, as a scene that turns it on would have it.
    engine::Subscription dirty = engine::SceneManager::onSceneLoaded.Subscribe([](const engine::Scene&) {
        engine::ReadContext context("test");
        engine::ReadFields(engine::Json{{"m_CleaningLevelInterval", 2}}, *GameManager::Instance(), context);
    });
    const auto player = Play("Crepe05", 4);
    ASSERT_EQ(player->GetStatus(), autoplay::ScriptedPlayer::Status::Finished)
        << (messages.empty() ? "" : messages.back());
    ASSERT_EQ(lines.size(), 4u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(Has(lines[i], R"("cleaning":)"), i == 2) << lines[i];
        EXPECT_TRUE(Has(lines[i], R"("fast_pour":true)")) << lines[i];
    }
}

} // namespace
} // namespace crepe::test
