// The three offers: the window that moves through the catalogue, the crepes passed over coming
// back through the eligible list, and the VIP crepe replacing the middle offer.
#include "engine/core/Random.h"
#include "tests/game/flow/FlowFixture.h"

#include <gtest/gtest.h>

namespace crepe::test {
namespace {

class ChoiceOffersTest : public FlowFixture {
protected:
    // The catalogue has 9 regular levels (indexes 0..8).
    std::vector<int> Offers(int _Level, const std::string& _Eligible = "", int _VIPUnlocked = 0) {
        auto& store = engine::Services::Store();
        store.SetInt("Tutorial", 1);
        store.SetInt("Level", _Level);
        store.SetInt("VIPCrepeLevel", _VIPUnlocked);
        if (!_Eligible.empty()) {
            store.SetString("ElligibleCrepes", _Eligible);
        }
        LoadGame();
        std::vector<int> indexes;
        for (const auto& offer : Game().GetChoices()) {
            const auto& levels = Game().GetLevels();
            const auto it = std::find(levels.begin(), levels.end(), offer->m_LevelData);
            indexes.push_back(offer->m_IsVIPLevel ? -1 : static_cast<int>(it - levels.begin()));
        }
        return indexes;
    }
};

TEST_F(ChoiceOffersTest, WindowMovesThreePlacesForTheFirstLevels) {
    EXPECT_EQ(Offers(1), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Save().GetOldStartIndex(), 0);
}

TEST_F(ChoiceOffersTest, SecondLevel) {
    EXPECT_EQ(Offers(2), (std::vector<int>{3, 4, 5}));
}

TEST_F(ChoiceOffersTest, ThirdLevelTakesTheFirstEligibleOnTheRight) {
    EXPECT_EQ(Offers(3, "4|2"), (std::vector<int>{6, 7, 4}));
    EXPECT_EQ(Save().GetElligibleList(), (std::vector<int>{2}));
}

TEST_F(ChoiceOffersTest, FourthLevelWithOneEligibleEntry) {
    EXPECT_EQ(Offers(4, "5"), (std::vector<int>{5, 8, 1}));
    EXPECT_FALSE(Save().GetElligibleList().has_value());
}

TEST_F(ChoiceOffersTest, WrappingPastTheEndReplacesTheEligibleListByTheBackList) {
    auto& store = engine::Services::Store();
    store.SetInt("OldStartIndex", 8);
    store.SetString("BackCrepes", "3|4");
    EXPECT_EQ(Offers(5, "7|7"), (std::vector<int>{0, 1, 3})) << "start 0 < 8: wrapped";
    EXPECT_EQ(Save().GetElligibleList(), (std::vector<int>{4}));
    EXPECT_FALSE(Save().GetBackList().has_value());
}

TEST_F(ChoiceOffersTest, FreshlyUnlockedVIPCrepeReplacesTheMiddleForFree) {
    engine::Services::Store().SetInt("VIPCrepeUnlocked", 1);
    const auto offers = Offers(1, "", 3);
    EXPECT_EQ(offers, (std::vector<int>{0, -1, 2}));
    EXPECT_EQ(Save().GetLastPlayedVIPCrepe(), "V2");
    EXPECT_FALSE(Game().GetChoices()[1]->m_IsRV);
}

TEST_F(ChoiceOffersTest, VIPDrawNeverRepeatsTheLastOneAndMissesRaiseTheChance) {
    auto& store = engine::Services::Store();
    engine::Random::InitState(7);
    int vipOffers = 0;
    for (int draw = 0; draw < 20; ++draw) {
        store.SetString("VIPLastPlayedCrepe", "V0");
        const float chanceBefore = store.GetFloat("VIPCrepePopPercent");
        const auto offers = Offers(1, "", 2);
        if (offers[1] == -1) {
            ++vipOffers;
            EXPECT_EQ(Save().GetLastPlayedVIPCrepe(), "V1") << "V0 was offered last; only V1 is left";
            EXPECT_FLOAT_EQ(store.GetFloat("VIPCrepePopPercent"), 0.0f);
        } else {
            EXPECT_FLOAT_EQ(store.GetFloat("VIPCrepePopPercent"), chanceBefore + 0.02f);
        }
    }
    // At 0.05 to 0.1 the chance of a VIP offer is one half or more.
    EXPECT_GT(vipOffers, 4);
    EXPECT_LT(vipOffers, 20);
}

} // namespace
} // namespace crepe::test
