// A level started directly: names across the folders, the tutorial decided by the level and not the
// store, the start from the main menu, and an end that banks the coins but leaves the level number,
// the tutorial mark and the choice lists alone.
#include "game/flow/LevelLaunch.h"

#include "engine/core/Engine.h"
#include "tests/game/flow/FlowFixture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace crepe::test {
namespace {

// Covers LevelLaunch, which holds its request in static state rather than in a scene object.
// Request accepts or refuses a name, a following LoadGame plays that level, and Engine::ResetAll
// clears the request. The store is filled with values that contradict the request, to show which
// of the two decides and what is left unwritten.
class LevelLaunchTest : public FlowFixture {};

TEST_F(LevelLaunchTest, NamesARegularLevelBareAndTheOthersWithTheirFolder) {
    const std::vector<std::string> names = LevelLaunch::ValidNames();
    const auto has = [&](const char* _Name) {
        return std::find(names.begin(), names.end(), _Name) != names.end();
    };
    EXPECT_TRUE(has("L3"));
    EXPECT_TRUE(has("VIPLevels/V1"));
    EXPECT_TRUE(has("Tutorial/Tuto"));
    EXPECT_FALSE(has("Levels/L3"));

    // The folder is accepted but dropped from the stored name, so both spellings lead to the same
    // request.
    EXPECT_TRUE(LevelLaunch::Request("Levels/L3")) << "the folder of regular levels may be named";
    EXPECT_EQ(LevelLaunch::GetName(), "L3");
    // A level named under the wrong folder, an unknown folder, an empty name and a trailing slash
    // are refused, not matched to the nearest level.
    for (const char* unknown : {"Nope", "Tutorial/L3", "Secret/L3", "", "L3/"}) {
        EXPECT_FALSE(LevelLaunch::Find(unknown)) << unknown;
        EXPECT_FALSE(LevelLaunch::Request(unknown)) << unknown;
    }
    EXPECT_EQ(LevelLaunch::GetName(), "L3") << "a refused name leaves the request as it was";
}

TEST_F(LevelLaunchTest, ARequestEndsWithTheEngineReset) {
    ASSERT_TRUE(LevelLaunch::Request("VIPLevels/V1"));
    engine::Engine::ResetAll();
    EXPECT_FALSE(LevelLaunch::IsActive());
    EXPECT_EQ(LevelLaunch::GetName(), "");
    EXPECT_FALSE(LevelLaunch::IsVIP());
}

TEST_F(LevelLaunchTest, TheLevelDecidesTheTutorialWhateverTheStoreSays) {
    ASSERT_TRUE(LevelLaunch::Request("Tutorial/Tuto"));
    // The store says that the tutorial is done, yet the requested tutorial level wins.
    engine::Services::Store().SetInt(SaveManager::c_TutoSaveKey, 1);
    LoadGame();
    EXPECT_TRUE(Save().IsTuto());
    EXPECT_TRUE(Game().IsTutorial());

    ASSERT_TRUE(LevelLaunch::Request("L2"));
    // Without the mark a normal start would count as the tutorial, so the false below can come
    // only from the request for L2.
    engine::Services::Store().DeleteKey(SaveManager::c_TutoSaveKey);
    LoadGame();
    EXPECT_FALSE(Save().IsTuto()) << "played as after the tutorial";
}

TEST_F(LevelLaunchTest, StartsFromTheMainMenuAndEndsWithoutTouchingTheProgress) {
    engine::KeyValueStore& store = engine::Services::Store();
    store.SetInt(SaveManager::c_TutoSaveKey, 1);
    // A level number other than the default 1 and other than the level played, so that a change to
    // it would show.
    store.SetInt(SaveManager::c_LevelSaveKey, 4);
    ASSERT_TRUE(LevelLaunch::Request("L2"));
    LoadGame();
    RunFrames(1);
    ASSERT_EQ(phases, (std::vector<GamePhase>{GamePhase::MAIN_MENU, GamePhase::POURING}))
        << "straight into the level, no choice";
    ASSERT_NE(Game().GetLevel(), nullptr);
    EXPECT_EQ(Game().GetLevel()->m_LevelData->GetName(), "L2");
    PlayToEnd();
    EXPECT_EQ(Save().GetLevel(), 4);
    EXPECT_GT(Save().GetCurrency(), 0) << "the coins are banked";
    EXPECT_FALSE(store.HasKey(SaveManager::c_BackCrepeSaveKey));
    EXPECT_FALSE(store.HasKey(SaveManager::c_ElligibleCrepeSaveKey));

    // Each load of the game scene starts the level again.
    phases.clear();
    LoadGame();
    RunFrames(1);
    EXPECT_EQ(phases.back(), GamePhase::POURING);
}

TEST_F(LevelLaunchTest, TheTutorialStartedDirectlyLeavesTheMarkUnwritten) {
    ASSERT_TRUE(LevelLaunch::Request("Tutorial/Tuto"));
    LoadGame();
    RunFrames(1);
    // Both calls normally store progress. While a level is launched directly they must leave the
    // store as it is.
    Save().SetTutoDone();
    EXPECT_FALSE(engine::Services::Store().HasKey(SaveManager::c_TutoSaveKey));
    Save().LevelUp();
    // The second argument is what a missing key reads as, so 1 means that LevelUp has not stored a
    // 2.
    EXPECT_EQ(engine::Services::Store().GetInt(SaveManager::c_LevelSaveKey, 1), 1);
}

} // namespace
} // namespace crepe::test
