// The toppings step in the real game scene: the scripted player plays topping levels from the pouring
// to the customer; the line's pieces lie on the crepe as decals, the drop's berries where they fell,
// the recipe strip checks each block, and the report carries the topping rating. Set CREPE_SCREENSHOT_DIR to
// also write pictures of the step and of the finished crepe (needs offscreen EGL).
#include "app/autoplay/ScriptedPlayer.h"
#include "app/autoplay/ServicePlayer.h"
#include "engine/assets/Content.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/Services.h"
#include "engine/render/Png.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/backends/gles3/OffscreenRenderer.h"
#include "engine/ui/Screen.h"
#include "game/flow/FSMManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelLaunch.h"
#include "game/garnish/ServiceContainer.h"
#include "game/garnish/Topping_Decal.h"
#include "game/garnish/Topping_Physic.h"
#include "game/garnish/ToppingsView.h"
#include "tests/support/EngineFixture.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <iostream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

namespace crepe::test {
namespace {

// The serving screen's player, taking its time so that the finished crepe can be looked at once the
// plate's confetti has settled.
class PatientServicePlayer final : public autoplay::PhasePlayer {
public:
    // The test samples the scene at its 140th service frame (c_LookFrames - 10), ten before this
    // count runs out. At 10 or less that comparison could never match and the sampled counts would
    // stay zero.
    static constexpr int c_LookFrames = 150;
    void Begin(autoplay::PlayContext& _Context) override { m_Player.Begin(_Context); }
    void Tick(autoplay::PlayContext& _Context) override {
        // Swallows the first 150 ticks, so the 151st is the first to reach m_Player; Begin is
        // passed on without delay.
        if (++m_Frames > c_LookFrames) {
            m_Player.Tick(_Context);
        }
    }

private:
    autoplay::ServicePlayer m_Player;
    int m_Frames = 0;
};

// Starts each test with the settings loaded and the first scene of the build list running. A
// failed ASSERT in SetUp makes GoogleTest skip the test body, but TearDown still runs.
class ToppingsScenario : public engine::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Audio::InstallNull();
        engine::Screen::SetSize(540, 960);
        engine::Services::Store().SetInt("Tutorial", 1);
        ASSERT_EQ(engine::Content::LoadSettings().GetMessage(), "");
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(engine::SceneManager::GetBuildList().front()));
        RunFrames(3);
    }

    // The launch request is reached through static calls and belongs to no fixture, so it is
    // dropped here before the base class resets the engine.
    void TearDown() override {
        LevelLaunch::Clear();
        EngineFixture::TearDown();
    }

    // A failed ASSERT leaves only this function: the test is marked as failed, yet the calling
    // frame loop plays on.
    static void WriteScreenshot(const std::string& _Name) {
        const char* dir = std::getenv("CREPE_SCREENSHOT_DIR");
        if (dir == nullptr) {
            return;
        }
        std::string error;
        std::unique_ptr<engine::OffscreenRenderer> offscreen = engine::OffscreenRenderer::Create(error);
        ASSERT_NE(offscreen, nullptr) << error;
        const engine::Texture image = offscreen->Render(engine::Renderer::BuildFrame());
        ASSERT_TRUE(engine::Png::Write(std::string(dir) + "/" + _Name, image, error)) << error;
    }
};

// One row of the table. drops stands last with a default, so that only a level without berries has
// to spell it out.
struct PlayCase {
    const char* level;
    int savedLevel; // obstacles from saved level 3 on
    float skill;
    unsigned seed;
    bool drops = true; // the level drops berries
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to show the row in
// failure messages.
void PrintTo(const PlayCase& _Case, std::ostream* _Out) {
    *_Out << _Case.level << "_level" << _Case.savedLevel << "_skill" << _Case.skill;
}

class PlayTable : public ToppingsScenario, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(PlayTable, TheScriptedPlayerGarnishesTheCrepeAndReportsTheToppingRating) {
    const PlayCase& c = GetParam();
    engine::Services::Store().SetInt("Level", c.savedLevel);
    std::vector<std::string> lines;
    std::vector<std::string> messages;
    autoplay::ScriptedPlayerSettings settings;
    settings.skill = c.skill;
    settings.seed = c.seed;
    settings.shop = false;
    // Both callbacks hold references to local vectors, which are declared before the player and so
    // outlive it.
    settings.writeLine = [&lines](const std::string& _Line) { lines.push_back(_Line); };
    settings.writeMessage = [&messages](const std::string& _Message) { messages.push_back(_Message); };
    autoplay::ScriptedPlayer player(std::move(settings));
    // Puts the patient player in charge of the serving phase; each call of the factory yields one
    // whose frame count starts at zero.
    player.Register(GamePhase::SERVICE, [] { return std::make_unique<PatientServicePlayer>(); });
    ASSERT_TRUE(LevelLaunch::Request(c.level));
    engine::SceneManager::LoadScene("Game");

    const std::string name = std::string(c.level) + "_" + std::to_string(c.savedLevel);
    int inToppings = 0;
    int inService = 0;
    std::size_t decals = 0;
    std::size_t berries = 0;
    std::vector<bool> checked;
    // The bound of 14400 frames keeps a stuck run from hanging: the loop ends with the status
    // still Playing, and the status check below fails.
    for (int frame = 0; frame < 60 * 240 && player.GetStatus() == autoplay::ScriptedPlayer::Status::Playing;
         ++frame) {
        RunFrames(1);
        const FSMManager* fsm = FSMManager::Instance();
        if (fsm == nullptr) {
            continue;
        }
        // The && counts only frames spent in this phase. Frame 240 writes picture _1, frame 480
        // picture _2, and so on.
        if (fsm->CurrentPhase == GamePhase::TOPPINGS && ++inToppings % 240 == 0) {
            WriteScreenshot("toppings_" + name + "_" + std::to_string(inToppings / 240) + ".png");
        }
        // Equality on a rising counter lets this block run once, at service frame 140. The decals,
        // berries and recipe entries are read here, while the phase is still on, and kept for the
        // checks after the loop.
        if (fsm->CurrentPhase == GamePhase::SERVICE &&
            ++inService == PatientServicePlayer::c_LookFrames - 10) {
            WriteScreenshot("served_" + name + ".png");
            decals = engine::FindObjectsOfType<Topping_Decal>().size();
            berries = engine::FindObjectsOfType<Topping_Physic>().size();
            checked.clear();
            for (const auto& entry : ToppingsView::Instance()->GetEntries()) {
                // A null entry counts as unchecked, so it fails the recipe check instead of
                // crashing the loop.
                checked.push_back(entry && entry->IsValidated());
            }
        }
    }
    // On failure the last message from the player is shown, if it wrote any.
    ASSERT_EQ(player.GetStatus(), autoplay::ScriptedPlayer::Status::Finished)
        << (messages.empty() ? "" : messages.back());
    ASSERT_EQ(lines.size(), 1u);
    const nlohmann::json report = nlohmann::json::parse(lines[0]);
    std::cerr << lines[0] << "\n";
    EXPECT_EQ(report["skipped"], nlohmann::json::array()) << lines[0];
    ASSERT_TRUE(report["ratings"].contains("topping")) << lines[0];
    const double topping = report["ratings"]["topping"].get<double>();
    EXPECT_GE(topping, 0.0);
    EXPECT_LE(topping, 1.0);
    // Only full skill must reach exactly 1; the rows with 0.4 and 0.5 need only stay within 0 to
    // 1.
    if (c.skill >= 1.0f) {
        EXPECT_DOUBLE_EQ(topping, 1.0) << "a careful player never hits an obstacle: " << lines[0];
    }
    // Also fails when the serving sample was never taken, since decals then keeps its initial 0.
    EXPECT_GT(decals, 10u) << "the lines' pieces lie on the crepe";
    EXPECT_GE(berries, c.drops ? 1u : 0u) << "the dropped berries lie where they fell";
    // Comparing whole vectors lets the failure output show which block was left unchecked.
    EXPECT_EQ(checked, std::vector<bool>(checked.size(), true)) << "every block of the recipe is checked";
}

// Crepe08 runs at saved level 1, before obstacles appear, and at level 5 with them, there with
// both full and low skill.
INSTANTIATE_TEST_SUITE_P(Levels, PlayTable,
                         ::testing::Values(PlayCase{"Crepe08", 1, 1.0f, 1}, PlayCase{"Crepe08", 5, 1.0f, 2},
                                           PlayCase{"Crepe08", 5, 0.4f, 3}, PlayCase{"Crepe04", 5, 1.0f, 4},
                                           PlayCase{"Crepe09", 5, 1.0f, 5},
                                           PlayCase{"Crepe02", 5, 0.5f, 6, false}),
                         [](const ::testing::TestParamInfo<PlayCase>& _Info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // skill is written in tenths: 0.4 becomes skill4 and 1.0 becomes
                             // skill10.
                             return std::string(_Info.param.level) + "_level" +
                                    std::to_string(_Info.param.savedLevel) + "_skill" +
                                    std::to_string(static_cast<int>(_Info.param.skill * 10));
                         });

} // namespace
} // namespace crepe::test
