// The creams step in the real game scene: the scripted player pipes the shipped cream levels on the
// crepe that landed on the plate, steering clear of the obstacles, and reports the cream rating; a
// player that overlooks obstacles loses rating. Set CREPE_SCREENSHOT_DIR to also write pictures of the
// step under way and of the finished decoration (needs offscreen EGL).
#include "app/autoplay/ScriptedPlayer.h"
#include "engine/assets/Content.h"
#include "engine/audio/Audio.h"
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
#include "game/garnish/Cream.h"
#include "game/garnish/CreamObject.h"
#include "game/garnish/CreamsManager.h"
#include "game/garnish/ServiceContainer.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Screenshot.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

namespace crepe::test {
namespace {

// One play of a level. Equal bounds, as in the cases below, demand that exact rating.
struct CreamLevelCase {
    const char* name;
    const char* level;
    int savedLevel; // obstacles come from the third level on
    float skill;
    std::uint32_t seed;
    double minCream; // the reported cream rating lies in [minCream, maxCream]
    double maxCream;
};

void PrintTo(const CreamLevelCase& _Case, std::ostream* _Out) {
    *_Out << _Case.name;
}

// WithParamInterface adds only the parameter, because EngineFixture already brings the GoogleTest
// base class; TestWithParam would bring a second one.
class CreamsScenario : public engine::test::EngineFixture,
                       public ::testing::WithParamInterface<CreamLevelCase> {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The null audio backend lets the scene run without a sound device.
        engine::Audio::InstallNull();
        engine::Screen::SetSize(540, 960);
        engine::Services::Store().SetInt("Tutorial", 1); // a regular level, without the tutorial's panels
        ASSERT_EQ(engine::Content::LoadSettings().GetMessage(), "");
    }

    void TearDown() override {
        LevelLaunch::Clear();
        EngineFixture::TearDown();
    }
};

TEST_P(CreamsScenario, TheScriptedPlayerPipesTheLevelsCreamsAndReportsTheirRating) {
    const CreamLevelCase& c = GetParam();
    // Written before the scene loads, since this number and not the requested level decides
    // whether obstacles appear: Crepe04 is played with 3 and with 2.
    engine::Services::Store().SetInt("Level", c.savedLevel);
    std::vector<std::string> lines;
    std::vector<std::string> messages;
    autoplay::ScriptedPlayerSettings settings;
    settings.skill = c.skill;
    settings.seed = c.seed;
    settings.shop = false;
    settings.writeLine = [&lines](const std::string& _Line) { lines.push_back(_Line); };
    settings.writeMessage = [&messages](const std::string& _Message) { messages.push_back(_Message); };
    // The callbacks refer to lines and messages, which are declared earlier and so outlive the
    // player.
    autoplay::ScriptedPlayer player(std::move(settings));
    ASSERT_TRUE(LevelLaunch::Request(c.level));
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(engine::SceneManager::GetBuildList().front()));

    int inCreams = 0;
    bool finished = false;
    int touches = 0;
    float lastScore = 1.0f;
    // At most 10800 frames, so a stuck player ends in the status assertion after the loop.
    for (int frame = 0; frame < 60 * 180 && player.GetStatus() == autoplay::ScriptedPlayer::Status::Playing;
         ++frame) {
        RunFrames(1);
        const FSMManager* fsm = FSMManager::Instance();
        // There may be no manager in a frame, for example around a scene change. Such frames still
        // count towards the limit.
        if (fsm == nullptr) {
            continue;
        }
        // Counts touches from outside by watching the score fall. From 1.0 to 0.75 is one touch;
        // lastScore then follows, so a score that stays at 0.75 is not counted again. Two falls
        // within one frame would count as one.
        if (const CreamsManager* scoring = CreamsManager::Instance();
            scoring && scoring->GetScore() < lastScore) {
            ++touches;
            lastScore = scoring->GetScore();
        }
        // The counter rises only in the CREAMS phase, as && skips it otherwise, and it equals 150
        // once, so one picture is taken.
        if (fsm->CurrentPhase == GamePhase::CREAMS && ++inCreams == 150) {
            WriteScreenshot(std::string("creams_") + c.name + "_piping.png");
        }
        // The decoration as the last bag has left it.
        const CreamsManager* creams = CreamsManager::Instance();
        // Looked up anew each frame, because the managers and the level belong to the scene and
        // may not exist yet.
        const RuntimeLevel* level = GameManager::Instance() ? GameManager::Instance()->GetLevel() : nullptr;
        // The last cream is done when its step is still running but no emitter is left. Step
        // indices start at 0, so with two creams this holds at index 1. The finished flag limits
        // it to the first such frame.
        if (!finished && creams != nullptr && level != nullptr && creams->IsStepRunning() &&
            creams->GetEmitter() == nullptr &&
            creams->GetStepIndex() + 1 == static_cast<int>(level->m_Creams.size())) {
            finished = true;
            WriteScreenshot(std::string("creams_") + c.name + "_done.png");
        }
    }
    ASSERT_EQ(player.GetStatus(), autoplay::ScriptedPlayer::Status::Finished)
        << (messages.empty() ? "" : messages.back());
    // One level was played, so one report line is expected.
    ASSERT_EQ(lines.size(), 1u);
    const nlohmann::json report = nlohmann::json::parse(lines[0]);
    // Checked first because reading a missing key from a const json with operator[] is undefined.
    ASSERT_TRUE(report["ratings"].contains("cream")) << lines[0];
    const double cream = report["ratings"]["cream"].get<double>();
    EXPECT_GE(cream, c.minCream) << lines[0];
    EXPECT_LE(cream, c.maxCream) << lines[0];
    // Ties the report to the touches seen in the loop: none gives 1.0, one gives 0.75. The
    // tolerance absorbs float rounding.
    EXPECT_NEAR(cream, 1.0 - 0.25 * touches, 1e-4) << "each touch costs the penalty; " << lines[0];
    EXPECT_TRUE(finished) << "every block was finished";
}

// The careless player at skill 0 touches one obstacle with saved level 3 and ends at 0.75. The
// same level, skill and seed with saved level 2 give 1.0, which shows that the loss comes from the
// obstacles and not from poor piping.
INSTANTIATE_TEST_SUITE_P(
    Levels, CreamsScenario,
    ::testing::Values(CreamLevelCase{"ring_ladybug", "Crepe04", 3, 1.0f, 1, 1.0, 1.0},
                      CreamLevelCase{"ring_ladybug_careless", "Crepe04", 3, 0.0f, 1, 0.75, 0.75},
                      CreamLevelCase{"ring_early_level", "Crepe04", 2, 0.0f, 1, 1.0, 1.0},
                      CreamLevelCase{"spiral_and_dollop", "Crepe07", 1, 1.0f, 1, 1.0, 1.0}),
    [](const ::testing::TestParamInfo<CreamLevelCase>& _Info) { return _Info.param.name; });

} // namespace
} // namespace crepe::test
