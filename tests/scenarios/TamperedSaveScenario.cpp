// Saved progress that is the right kind but absurd (edited by hand, or damaged) is read clamped into
// its meaningful range with one warning per key: the real game scene reaches the main menu, plays a
// level through to its end, and never writes a wrapped value back.
#include "engine/assets/Content.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Services.h"
#include "game/flow/FSMManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/SaveManager.h"
#include "tests/game/flow/PhaseDriver.h"
#include "tests/support/EngineFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace crepe::test {
namespace {

// Runs one table of damaged save values through the real game scene, each row as its own test
// case. A row writes its values into the key-value store before the scene loads, so start-up code
// meets them first. The test then compares one value read through the save manager with the row's
// expectation, counts the logged warnings, plays one level to its end and hands the store back to
// the row for a last check. The order matters: warnings are counted before the level is played,
// and the row's last check relies on the level's end having been reached.
constexpr int c_IntMax = std::numeric_limits<int>::max();
constexpr int c_IntMin = std::numeric_limits<int>::min();
constexpr float c_NaN = std::numeric_limits<float>::quiet_NaN();
// The test clock stands at 2026-01-01 12:00:00: this is ten hours earlier.
constexpr const char* c_TenHoursAgo = "2026-01-01 02:00:00";
// The shipped upgrades: Tips stops at step 45; OfflineEarnings pays 2 + 2 · step coins an hour.
constexpr int c_TipsMaxStep = 45;
// Passed to GetVIPCrepeLevel as the upper bound. The bound is the count itself, not count - 1: a
// level of 3 means all three are unlocked.
constexpr int c_VIPCrepeCount = 3;

// One row of the table, filled by position, so the order of the fields here must match the order
// in every row.
struct Tamper {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    std::function<void(engine::KeyValueStore&)> write;
    // Each of these keys is reported exactly once; no other key is.
    std::vector<std::string> warnedKeys;
    // What the game reads at the main menu, and what it must read.
    std::function<double(const SaveManager&)> read;
    // A double holds every int exactly, so integer and fractional getters can share this field and
    // even c_IntMax compares without rounding.
    double expected;
    // Checks of the store after one level has been played to its end.
    std::function<void(const SaveManager&, const engine::KeyValueStore&)> afterLevel;
};

const Tamper c_Tampers[] = {
    {"LevelZero",
     [](auto& _Store) { _Store.SetInt("Level", 0); },
     {"Level"},
     [](const SaveManager& _Save) { return _Save.GetLevel(); },
     1,
     [](const SaveManager&, const engine::KeyValueStore& _Store) { EXPECT_EQ(_Store.GetInt("Level"), 2); }},
    {"LevelNegative",
     [](auto& _Store) { _Store.SetInt("Level", -40); },
     {"Level"},
     [](const SaveManager& _Save) { return _Save.GetLevel(); },
     1,
     [](const SaveManager&, const engine::KeyValueStore& _Store) { EXPECT_EQ(_Store.GetInt("Level"), 2); }},
    {"LevelAtIntMax",
     [](auto& _Store) { _Store.SetInt("Level", c_IntMax); },
     {"Level"},
     [](const SaveManager& _Save) { return _Save.GetLevel(); },
     SaveManager::c_MaxLevel,
     [](const SaveManager&, const engine::KeyValueStore& _Store) {
         // Had the level been raised from the stored c_IntMax, the sum would overflow; here it is
         // read as c_MaxLevel and has to stay there.
         EXPECT_EQ(_Store.GetInt("Level"), SaveManager::c_MaxLevel) << "the next level stops at the bound";
     }},
    {"CoinsNearIntMaxWithOfflineEarningsDue",
     [](auto& _Store) {
         // Leaves room for 50 coins while more are due: step 5 pays 2 + 2 · 5 = 12 an hour, so ten
         // hours make 120. A plain int sum would overflow, hence the expected c_IntMax. Both
         // numbers are valid in themselves, so no key is warned about.
         _Store.SetInt("Currency", c_IntMax - 50);
         _Store.SetInt("OfflineEarnings", 5);
         _Store.SetString("LastDateTime", c_TenHoursAgo);
     },
     {},
     [](const SaveManager& _Save) { return _Save.GetCurrency(); },
     c_IntMax,
     [](const SaveManager&, const engine::KeyValueStore& _Store) {
         EXPECT_EQ(_Store.GetInt("Currency"), c_IntMax) << "the reward saturates too";
     }},
    {"VIPCrepeLevelNegative",
     [](auto& _Store) { _Store.SetInt("VIPCrepeLevel", -3); },
     {"VIPCrepeLevel"},
     [](const SaveManager& _Save) { return _Save.GetVIPCrepeLevel(c_VIPCrepeCount); },
     0,
     [](const SaveManager& _Save, const engine::KeyValueStore& _Store) {
         // The store held -3 before, so this shows that the clamped level replaces the bad one by
         // the end of a level.
         EXPECT_EQ(_Store.GetInt("VIPCrepeLevel"), 0);
         EXPECT_NEAR(_Save.GetVIPCrepeProgression(), 0.4, 1e-6);
     }},
    {"VIPCrepeLevelAtIntMinWhileUnlocked",
     [](auto& _Store) {
         // c_IntMin is the extreme case: subtracting one from it, or negating it, overflows an
         // int.
         _Store.SetInt("VIPCrepeLevel", c_IntMin);
         _Store.SetInt("VIPCrepeUnlocked", 1);
     },
     {"VIPCrepeLevel"},
     [](const SaveManager& _Save) { return _Save.GetVIPCrepeLevel(c_VIPCrepeCount); },
     0,
     [](const SaveManager&, const engine::KeyValueStore& _Store) {
         EXPECT_EQ(_Store.GetInt("VIPCrepeLevel"), 0);
     }},
    {"VIPCrepeLevelBeyondTheCatalogue",
     [](auto& _Store) { _Store.SetInt("VIPCrepeLevel", c_IntMax); },
     {"VIPCrepeLevel"},
     [](const SaveManager& _Save) { return _Save.GetVIPCrepeLevel(c_VIPCrepeCount); },
     c_VIPCrepeCount,
     [](const SaveManager& _Save, const engine::KeyValueStore&) {
         // Checked through the clamping getter, not the raw store, so the row does not demand that
         // the stored c_IntMax be replaced.
         EXPECT_EQ(_Save.GetVIPCrepeLevel(c_VIPCrepeCount), c_VIPCrepeCount) << "all unlocked, nothing grows";
     }},
    {"VIPCrepeProgressionNaN",
     [](auto& _Store) { _Store.SetFloat("VIPCrepeProgression", c_NaN); },
     {"VIPCrepeProgression"},
     [](const SaveManager& _Save) { return _Save.GetVIPCrepeProgression(); },
     0,
     [](const SaveManager&, const engine::KeyValueStore& _Store) {
         // One level brings 0.4, counted from a bar read as 0. A NaN that slipped through would
         // stay NaN after any addition, and EXPECT_NEAR fails on NaN.
         EXPECT_NEAR(_Store.GetFloat("VIPCrepeProgression"), 0.4, 1e-6);
     }},
    {"VIPCrepeProgressionHuge",
     [](auto& _Store) { _Store.SetFloat("VIPCrepeProgression", 1e30f); },
     {"VIPCrepeProgression"},
     [](const SaveManager& _Save) { return _Save.GetVIPCrepeProgression(); },
     1,
     [](const SaveManager&, const engine::KeyValueStore& _Store) {
         EXPECT_EQ(_Store.GetInt("VIPCrepeLevel"), 3) << "a full bar unlocks one crepe";
         EXPECT_NEAR(_Store.GetFloat("VIPCrepeProgression"), 0.4, 1e-6);
     }},
    // Read as 1, the chance makes the offers of the scene's first frame draw a VIP crepe for sure,
    // which spends it.
    {"VIPOfferChanceInfinite",
     [](auto& _Store) { _Store.SetFloat("VIPCrepePopPercent", std::numeric_limits<float>::infinity()); },
     {"VIPCrepePopPercent"},
     [](const SaveManager& _Save) { return _Save.GetVIPCrepePopPercent(); },
     0,
     [](const SaveManager& _Save, const engine::KeyValueStore&) {
         // Only the upper bound is checked, since the chance may have changed during the level.
         // Infinity fails this comparison, and so would NaN.
         EXPECT_LE(_Save.GetVIPCrepePopPercent(), 1.0f);
     }},
    {"UpgradeStepsAtIntMax",
     [](auto& _Store) {
         // Two keys are damaged, so two warnings are due; the value read back is that of Tips
         // alone, and Enviro is covered by its warning and the reward's range.
         _Store.SetInt("Tips", c_IntMax);
         _Store.SetInt("Enviro", c_IntMax);
     },
     {"Tips", "Enviro"},
     [](const SaveManager& _Save) { return _Save.GetIncrementalStep("Tips", c_TipsMaxStep); },
     c_TipsMaxStep,
     [](const SaveManager& _Save, const engine::KeyValueStore& _Store) {
         EXPECT_GT(_Store.GetInt("Currency"), 0) << "a reward, not a wrapped debt";
         // A loose ceiling: a reward worked out from a step near c_IntMax would land far above it
         // or wrap below zero.
         EXPECT_LT(_Store.GetInt("Currency"), 100000);
     }},
    {"UnlimitedUpgradeAtIntMaxWithOfflineEarningsDue",
     [](auto& _Store) {
         // Unclamped, 2 + 2 · c_IntMax would already overflow. With the step held at
         // c_MaxIncrementalStep, ten hours pay exactly the expected sum.
         _Store.SetInt("OfflineEarnings", c_IntMax);
         _Store.SetString("LastDateTime", c_TenHoursAgo);
     },
     {"OfflineEarnings"},
     [](const SaveManager& _Save) { return _Save.GetCurrency(); },
     10.0 * (2 + 2 * SaveManager::c_MaxIncrementalStep),
     [](const SaveManager&, const engine::KeyValueStore& _Store) {
         // Strictly greater, because the level's reward comes on top of the offline coins already
         // counted at the menu.
         EXPECT_GT(_Store.GetInt("Currency"), 10 * (2 + 2 * SaveManager::c_MaxIncrementalStep));
     }},
    {"UpgradeStepNegative",
     [](auto& _Store) {
         // Taken as it stands, step -9 would give 2 - 18 = -16 coins an hour; read as 0 it gives
         // 2.
         _Store.SetInt("OfflineEarnings", -9);
         _Store.SetString("LastDateTime", c_TenHoursAgo);
     },
     {"OfflineEarnings"},
     [](const SaveManager& _Save) { return _Save.GetIncrementalStep("OfflineEarnings"); },
     0,
     [](const SaveManager&, const engine::KeyValueStore& _Store) {
         EXPECT_EQ(_Store.GetInt("OfflineEarnings"), -9) << "reading writes nothing";
     }},
    {"LastVisitInTheFuture",
     [](auto& _Store) {
         // Step 5 makes any time wrongly counted visible: even one hour paid would move the coins
         // off the expected 0.
         _Store.SetInt("OfflineEarnings", 5);
         _Store.SetString("LastDateTime", "2999-01-01 00:00:00");
     },
     {"LastDateTime"},
     [](const SaveManager& _Save) { return _Save.GetCurrency(); },
     0,
     [](const SaveManager&, const engine::KeyValueStore& _Store) {
         EXPECT_EQ(_Store.GetString("LastDateTime"), "2026-01-01 12:00:00") << "now was stored at start-up";
     }},
    {"RatingsOutsideZeroToOne",
     [](auto& _Store) {
         // The expected 0.5 is the mean of 0 and 1, the two ends that NaN and 7 are brought to.
         _Store.SetFloat("Rating_0", c_NaN);
         _Store.SetFloat("Rating_1", 7.0f);
     },
     {"Rating_0", "Rating_1"},
     [](const SaveManager& _Save) { return _Save.GetRating(); },
     0.5,
     [](const SaveManager& _Save, const engine::KeyValueStore&) {
         // The level may change the rating, so only its range is checked here. NaN would fail both
         // comparisons.
         const float rating = _Save.GetRating();
         EXPECT_GE(rating, 0.0f);
         EXPECT_LE(rating, 1.0f);
     }},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Tamper's namespace;
// without it a failure would print the row as raw bytes.
void PrintTo(const Tamper& _Tamper, std::ostream* _Out) {
    *_Out << _Tamper.name;
}

class TamperedSaveScenario : public engine::test::EngineFixture,
                             public testing::WithParamInterface<Tamper> {};

// Counts the warnings about one key. The key is matched with both its quotes, so 'Level' does not
// also count a message about 'VIPCrepeLevel'.
int SaveWarnings(const engine::LogCapture& _Log, const std::string& _Key) {
    int count = 0;
    for (const engine::LogEntry& entry : _Log.Entries()) {
        const bool aboutKey = entry.message.find("Saved value '" + _Key + "'") != std::string::npos;
        // The condition groups as (level is Warning && aboutKey) ? 1 : 0, so a message of another
        // level adds nothing.
        count += entry.level == engine::LogLevel::Warning && aboutKey ? 1 : 0;
    }
    return count;
}

TEST_P(TamperedSaveScenario, ReadsClampedReachesTheMenuAndPlaysALevel) {
    const Tamper& tamper = GetParam();
    engine::KeyValueStore& store = engine::Services::Store();
    store.SetInt("Tutorial", 1);
    tamper.write(store);

    // Created before the settings and scene load, so that warnings raised during loading are
    // captured too.
    engine::LogCapture log;
    ASSERT_EQ(engine::Content::LoadSettings().GetMessage(), "");
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Game"));
    RunFrames(30);
    ASSERT_EQ(FSMManager::Instance()->CurrentPhase, GamePhase::MAIN_MENU);
    const SaveManager& save = *SaveManager::Instance();
    // This reads the key once more before the warnings are counted, so the count of one below also
    // shows that repeated reads do not repeat the warning.
    EXPECT_NEAR(tamper.read(save), tamper.expected, 1e-6);
    for (const std::string& key : tamper.warnedKeys) {
        EXPECT_EQ(SaveWarnings(log, key), 1) << key;
    }
    // Counts messages about any key and at any level. With one warning for each listed key, an
    // equal total leaves no room for an unlisted one; for a row with an empty list it must be 0.
    int allSaveWarnings = 0;
    for (const engine::LogEntry& entry : log.Entries()) {
        allSaveWarnings += entry.message.find("Saved value '") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(allSaveWarnings, static_cast<int>(tamper.warnedKeys.size()));

    GameManager& game = *GameManager::Instance();
    game.StartGame();
    const auto offers = game.GetChoices();
    // Stops the test here when there are no offers, since offers[0] would then be out of range.
    ASSERT_FALSE(offers.empty());
    game.SetLevel(offers[0]);
    PlayToEnd(game, *FSMManager::Instance());
    ASSERT_EQ(FSMManager::Instance()->CurrentPhase, GamePhase::END);
    tamper.afterLevel(save, store);
    // Holds for every row, whatever it damaged: a level that wrapped past c_IntMax would turn
    // negative and fail the lower bound.
    EXPECT_GE(store.GetInt("Level", 1), 1);
    EXPECT_LE(store.GetInt("Level", 1), SaveManager::c_MaxLevel);
}

INSTANTIATE_TEST_SUITE_P(Values, TamperedSaveScenario, testing::ValuesIn(c_Tampers),
                         [](const testing::TestParamInfo<Tamper>& _Info) { return _Info.param.name; });

} // namespace
} // namespace crepe::test
