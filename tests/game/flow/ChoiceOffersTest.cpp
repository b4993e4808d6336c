// The three offers: the window that moves through the catalogue, the crepes passed over coming back
// through the eligible list, the wrap-around, and the VIP crepe replacing the middle offer.
#include "engine/core/Random.h"
#include "tests/game/flow/FlowFixture.h"

#include <gtest/gtest.h>

namespace crepe::test {
namespace {

// Checks how the three offers are drawn by asking the game manager for them directly, without
// going through the choice screen. Prepare writes the progress to the store and loads the game,
// GetChoices draws from that store and writes back what it used, and Indexes turns the result into
// catalogue positions that are easy to compare. The store is the state that one draw hands to the
// next, so tests set their keys before drawing and read the lists afterwards.
class ChoiceOffersTest : public FlowFixture {
protected:
    // With the three extra records the catalogue has 12 regular levels (indexes 0..11).
    void SetUp() override {
        FlowFixture::SetUp();
        for (int i = 0; i < 3; ++i) {
            // These records have to exist before LoadGame reads the catalogue. They supply the
            // indexes 9 to 11, which the later windows and the wrap need.
            WriteLevel("Levels/M" + std::to_string(i), 20 + i, "", 40);
        }
    }

    void Prepare(int _Level, const std::string& _Eligible = "", int _VIPUnlocked = 0) {
        auto& store = engine::Services::Store();
        // Marks the tutorial as done; otherwise a single tutorial offer would come back instead of
        // three.
        store.SetInt("Tutorial", 1);
        store.SetInt("Level", _Level);
        store.SetInt("VIPCrepeLevel", _VIPUnlocked);
        // An empty argument leaves the key alone, so those cases start with no list at all rather
        // than with an empty one.
        if (!_Eligible.empty()) {
            store.SetString("ElligibleCrepes", _Eligible);
        }
        LoadGame();
    }

    // The catalogue index of each offer, -1 for a VIP crepe.
    static std::vector<int> Indexes(const std::vector<std::shared_ptr<RuntimeLevel>>& _Offers) {
        std::vector<int> indexes;
        const auto& levels = Game().GetLevels();
        for (const auto& offer : _Offers) {
            // Finds the offer by its level record. A regular offer missing from the catalogue
            // would yield the catalogue's size, which matches no expected index.
            const auto it = std::find(levels.begin(), levels.end(), offer->m_LevelData);
            indexes.push_back(offer->m_IsVIPLevel ? -1 : static_cast<int>(it - levels.begin()));
        }
        return indexes;
    }

    std::vector<int> Offers(int _Level, const std::string& _Eligible = "", int _VIPUnlocked = 0) {
        // The draw must come after Prepare: it reads the stored level and lists, and takes the
        // used entries out of them.
        Prepare(_Level, _Eligible, _VIPUnlocked);
        return Indexes(Game().GetChoices());
    }
};

struct WindowCase {
    const char* name;
    int level;
    const char* eligible; // stored list before the choice
    std::vector<int> offers;
    // No value means that the list is not stored at all, which is also how a list whose last entry
    // was taken reads back.
    std::optional<std::vector<int>> eligibleAfter;
};

class ChoiceWindowTable : public ChoiceOffersTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(ChoiceWindowTable, OffersAndWhatIsLeftOfTheEligibleList) {
    const WindowCase& c = GetParam();
    EXPECT_EQ(Offers(c.level, c.eligible), c.offers);
    // Read after the draw on purpose: this is what the draw left behind.
    EXPECT_EQ(Save().GetElligibleList(), c.eligibleAfter);
    EXPECT_EQ(Game().GetChoiceIndexes(), (std::array<int, 3>{c.offers[0], c.offers[1], c.offers[2]}));
}

// Levels 1 and 2 offer three new crepes and leave the eligible list alone. Level 3 gives its right
// place to the list: from "4|2" it takes 4 and leaves 2. Level 4 has only 8 as a fixed middle and
// fills the left place first: "5|2|1" gives 5 on the left, 2 on the right and leaves 1. Where the
// list runs out, the next catalogue entries step in, so "5" alone still has 10 on the right.
INSTANTIATE_TEST_SUITE_P(
    Levels, ChoiceWindowTable,
    ::testing::Values(WindowCase{"Level1", 1, "", {0, 1, 2}, std::nullopt},
                      WindowCase{"Level1KeepsTheEligibleList", 1, "7", {0, 1, 2}, std::vector<int>{7}},
                      WindowCase{"Level2", 2, "", {3, 4, 5}, std::nullopt},
                      WindowCase{"Level2KeepsTheEligibleList", 2, "7", {3, 4, 5}, std::vector<int>{7}},
                      WindowCase{"Level3", 3, "", {6, 7, 8}, std::nullopt},
                      WindowCase{
                          "Level3TakesTheFirstEligibleOnTheRight", 3, "4|2", {6, 7, 4}, std::vector<int>{2}},
                      WindowCase{"Level4", 4, "", {9, 8, 10}, std::nullopt},
                      WindowCase{"Level4WithOneEligibleSkipsNine", 4, "5", {5, 8, 10}, std::nullopt},
                      WindowCase{"Level4WithTwoEligible", 4, "5|2|1", {5, 8, 2}, std::vector<int>{1}}),
    [](const ::testing::TestParamInfo<WindowCase>& _Info) { return std::string(_Info.param.name); });

TEST_F(ChoiceOffersTest, WrappingPastTheEndReplacesTheEligibleListByTheBackList) {
    auto& store = engine::Services::Store();
    // Index 11 is the last of the twelve. The new start, 0, lies before it, and this step
    // backwards marks the wrap.
    store.SetInt("OldStartIndex", 11);
    store.SetString("BackCrepes", "3|4");
    // Level 7 starts at 2 x 7 + 1 - 3 = 12, which is 0 again: the catalogue was run through.
    EXPECT_EQ(Offers(7, "9|9"), (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(Save().GetElligibleList(), (std::vector<int>{4})) << "the old eligible 9s are gone";
    EXPECT_FALSE(Save().GetBackList().has_value());
    EXPECT_EQ(Save().GetOldStartIndex(), 0);
}

TEST_F(ChoiceOffersTest, NoWrapWhileTheStartMovesOn) {
    auto& store = engine::Services::Store();
    // The start goes from 3 to 6, so nothing wraps. The back list stays as it is and the right
    // offer still comes from the eligible 9.
    store.SetInt("OldStartIndex", 3);
    store.SetString("BackCrepes", "1");
    EXPECT_EQ(Offers(3, "9"), (std::vector<int>{6, 7, 9}));
    EXPECT_EQ(Save().GetBackList(), (std::vector<int>{1}));
}

TEST_F(ChoiceOffersTest, AStoredIndexBeyondTheCatalogueIsTakenModuloItsSize) {
    // 29 mod 12 is 5, kept as 5 so that the lists keep a valid index when the crepe is passed over.
    EXPECT_EQ(Offers(3, "29"), (std::vector<int>{6, 7, 5}));
    EXPECT_EQ(Game().GetChoiceIndexes()[2], 5);
}

TEST_F(ChoiceOffersTest, FreshlyUnlockedVIPCrepeReplacesTheMiddleForFreeAtEveryChoice) {
    engine::Services::Store().SetInt("VIPCrepeUnlocked", 1);
    // Three VIP crepes are unlocked, V0 to V2, so the last one unlocked is V2.
    Prepare(1, "", 3);
    for (int choice = 0; choice < 3; ++choice) {
        const auto offers = Game().GetChoices();
        // V2 comes back at every pass although it already counts as the last one played from the
        // first pass on. The free offer is not subject to the rule against repeats that random
        // draws follow.
        EXPECT_EQ(Indexes(offers), (std::vector<int>{0, -1, 2}));
        EXPECT_EQ(offers[1]->m_LevelData->GetName(), "V2") << "the last one unlocked";
        EXPECT_FALSE(offers[1]->m_IsRV);
        EXPECT_EQ(Game().GetVIPReplacedChoiceIndex(), 1);
        EXPECT_FLOAT_EQ(Save().GetVIPCrepePopPercent(), 0.0f);
    }
    // No level was played here: the name is recorded when the crepe is offered.
    EXPECT_EQ(Save().GetLastPlayedVIPCrepe(), "V2");
}

TEST_F(ChoiceOffersTest, AtChanceZeroAVIPCrepeReplacesTheMiddleAboutHalfTheTime) {
    Prepare(1, "", 4);
    // The fixed seed makes the count the same on every run. It is set after loading, so random
    // numbers used by the load do not shift the sequence.
    engine::Random::InitState(21);
    auto& store = engine::Services::Store();
    int vipOffers = 0;
    constexpr int c_Draws = 600;
    for (int draw = 0; draw < c_Draws; ++draw) {
        // Reset before each draw, because a miss stores 0.02 and the chance would otherwise grow
        // from pass to pass.
        store.SetFloat("VIPCrepePopPercent", 0.0f);
        const auto offers = Game().GetChoices();
        if (offers[1]->m_IsVIPLevel) {
            ++vipOffers;
            EXPECT_TRUE(offers[1]->m_IsRV) << "a drawn VIP crepe needs a video";
            EXPECT_FLOAT_EQ(store.GetFloat("VIPCrepePopPercent"), 0.0f);
        } else {
            EXPECT_FLOAT_EQ(store.GetFloat("VIPCrepePopPercent"), 0.02f) << "a miss raises the chance";
        }
    }
    // The chance is 10 x 0.05 (the stored 0 is raised to the floor): one half.
    EXPECT_GT(vipOffers, c_Draws * 42 / 100);
    EXPECT_LT(vipOffers, c_Draws * 58 / 100);
}

TEST_F(ChoiceOffersTest, TheLastVIPCrepeDrawnIsNeverDrawnNext) {
    // Four VIP crepes leave three candidates once the last one is ruled out.
    Prepare(1, "", 4);
    engine::Random::InitState(5);
    auto& store = engine::Services::Store();
    int vipOffers = 0;
    for (int draw = 0; draw < 200; ++draw) {
        store.SetFloat("VIPCrepePopPercent", 0.1f); // certain
        // Read before the draw, which replaces it with the new crepe's name.
        const std::string last = Save().GetLastPlayedVIPCrepe();
        const auto offers = Game().GetChoices();
        ASSERT_TRUE(offers[1]->m_IsVIPLevel);
        EXPECT_NE(offers[1]->m_LevelData->GetName(), last);
        ++vipOffers;
    }
    EXPECT_EQ(vipOffers, 200);
}

TEST_F(ChoiceOffersTest, AVIPDrawWithNoCandidateMakesNoOfferAndKeepsTheChance) {
    auto& store = engine::Services::Store();
    // V0 is the only one unlocked and is ruled out as the last played, so a certain draw has no
    // candidate.
    store.SetString("VIPLastPlayedCrepe", "V0");
    store.SetFloat("VIPCrepePopPercent", 0.1f);
    EXPECT_EQ(Offers(1, "", 1), (std::vector<int>{0, 1, 2}));
    EXPECT_FLOAT_EQ(store.GetFloat("VIPCrepePopPercent"), 0.1f);
    // -1 says that no place was replaced.
    EXPECT_EQ(Game().GetVIPReplacedChoiceIndex(), -1);
}

TEST_F(ChoiceOffersTest, TheTutorialOffersItsLevelOnlyAndTouchesNoList) {
    engine::Services::Store().SetString("ElligibleCrepes", "4");
    // Loaded without Prepare, so the tutorial flag is unset.
    LoadGame();
    const auto offers = Game().GetChoices();
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0]->m_LevelData->GetName(), "Tuto");
    EXPECT_FALSE(offers[0]->m_IsVIPLevel || offers[0]->m_IsRV);
    EXPECT_EQ(Save().GetElligibleList(), (std::vector<int>{4}));
    // The missing key shows that the window was never computed, which would have stored its start.
    EXPECT_FALSE(engine::Services::Store().HasKey("OldStartIndex"));
}

} // namespace
} // namespace crepe::test
