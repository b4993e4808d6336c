// The authored dirty pan: every N finished levels the main menu's play button leads to the cleaning
// step before the choice (never with 0, nor in the tutorial); a level started by name counts the levels
// its run finished and follows the cleaning directly.
#include "engine/assets/Assets.h"
#include "game/flow/LevelLaunch.h"
#include "tests/game/flow/FlowFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace crepe::test {
namespace {

// Sets the cleaning interval in the scene's text, loads the game and follows the phases it enters.
// The table takes the way through the play button for single saved states, while the last test
// replays a level started by name and lets its own count of finished levels build up. The interval
// has to be set before the game is loaded, since it is read from the scene.
class DirtyPanTest : public FlowFixture {
protected:
    // The game scene with the pan dirtied every _Interval levels.
    void SetInterval(int _Interval) const {
        std::string scene = *engine::Assets::ReadText("Scenes/Game.json");
        // Serves as the place to insert after, so it has to match the scene's text exactly. If the
        // value there changes, find returns npos and replace throws.
        const std::string key = R"("m_VIPPopChanceByLevel": 0.02)";
        scene.replace(scene.find(key), key.size(),
                      key + R"(, "m_CleaningLevelInterval": )" + std::to_string(_Interval));
        assets.Write("Scenes/Game.json", scene);
    }
};

// One saved state and the phase the play button should lead to from it.
struct DueCase {
    const char* name;
    int interval;
    int savedLevel; // 1 = first level: nothing finished yet
    bool tutorial;
    GamePhase next;
};

class DirtyPanTable : public DirtyPanTest, public ::testing::WithParamInterface<DueCase> {};

TEST_P(DirtyPanTable, ThePlayButtonCleansThePanWhenItIsDue) {
    const DueCase& c = GetParam();
    SetInterval(c.interval);
    engine::Services::Store().SetInt(SaveManager::c_LevelSaveKey, c.savedLevel);
    // The flag is written only when the tutorial is over; leaving it out is what makes a tutorial
    // case.
    if (!c.tutorial) {
        engine::Services::Store().SetInt(SaveManager::c_TutoSaveKey, 1);
    }
    LoadGame();
    // Asked before StartGame, because the answer decides which phase that call enters.
    EXPECT_EQ(Game().IsCleaningDue(), c.next == GamePhase::CLEANING);
    Game().StartGame();
    EXPECT_EQ(Fsm().CurrentPhase, c.next);
    if (c.next == GamePhase::CLEANING) {
        // Reports the cleaning as finished directly, so no scrubbing has to be played.
        Game().OnCleaningDone();
        EXPECT_EQ(Fsm().CurrentPhase, GamePhase::CHOICE) << "a clean pan leads to the choice";
    }
}

// The finished levels are the saved level minus one. With an interval of 2, saved level 3 means 2
// finished and the pan is due, 4 means 3 and it is not, 5 means 4 and it is due again. Saved level
// 1 means 0 finished, which is a multiple of 2 but must not count.
INSTANTIATE_TEST_SUITE_P(Intervals, DirtyPanTable,
                         ::testing::Values(DueCase{"NeverAsShipped", 0, 3, false, GamePhase::CHOICE},
                                           DueCase{"NotBeforeTheFirstLevel", 2, 1, false, GamePhase::CHOICE},
                                           DueCase{"AfterTwoLevels", 2, 3, false, GamePhase::CLEANING},
                                           DueCase{"NotAfterThree", 2, 4, false, GamePhase::CHOICE},
                                           DueCase{"AfterFour", 2, 5, false, GamePhase::CLEANING},
                                           DueCase{"EveryLevel", 1, 2, false, GamePhase::CLEANING},
                                           DueCase{"NeverInTheTutorial", 1, 2, true, GamePhase::CHOICE}),
                         [](const ::testing::TestParamInfo<DueCase>& _Info) {
                             return std::string(_Info.param.name);
                         });

TEST_F(DirtyPanTest, ALevelStartedByNameCountsTheLevelsOfItsRun) {
    SetInterval(2);
    // Requested once for all four plays: the request outlives each reload.
    ASSERT_TRUE(LevelLaunch::Request("L0"));
    for (int play = 1; play <= 4; ++play) {
        // Cleared before every load, so the count of CHOICE below covers this play only.
        phases.clear();
        LoadGame();
        // Before the third play two levels are finished, which meets the interval of 2. Before
        // plays 1, 2 and 4 it is 0, 1 and 3, so those go straight to pouring.
        if (play == 3) {
            EXPECT_EQ(Fsm().CurrentPhase, GamePhase::CLEANING) << "two levels done: the pan is dirty";
            Game().OnCleaningDone();
        }
        EXPECT_EQ(Fsm().CurrentPhase, GamePhase::POURING) << "play " << play;
        EXPECT_EQ(std::count(phases.begin(), phases.end(), GamePhase::CHOICE), 0) << "no choice in between";
        PlayToEnd();
        EXPECT_EQ(LevelLaunch::GetFinishedCount(), play);
    }
    // The run keeps its own count, so replaying a named level does not move the player's progress.
    EXPECT_EQ(Save().GetLevel(), 1) << "the saved level number stays put";
}

} // namespace
} // namespace crepe::test
