// Saved progress: defaults of a fresh install, the rating history, the list codec and the mends for
// unreadable or wrongly typed stored values.
#include "game/flow/SaveManager.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Services.h"
#include "engine/platform/testing/ManualClock.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace crepe {
namespace {

using engine::Services;

// Tests SaveManager against the key-value store, where the progress really lives: the component
// reads and writes the store on each call, so two managers see the same progress. Tests either go
// through the manager's methods or put raw values under its keys to imitate old or damaged data.
// Getters must then fall back to a default instead of failing. Log captures check that the
// fallbacks are reported.
class SaveManagerTest : public engine::test::EngineFixture {
protected:
    SaveManager* save = nullptr;
    void SetUp() override {
        EngineFixture::SetUp();
        save = engine::GameObject::Create("Save")->AddComponent<SaveManager>();
    }
};

TEST_F(SaveManagerTest, FreshInstallDefaults) {
    EXPECT_EQ(save->GetLevel(), 1);
    EXPECT_EQ(save->GetCurrency(), 0);
    EXPECT_TRUE(save->IsTuto());
    EXPECT_EQ(save->GetVIPCrepeLevel(), 2);
    EXPECT_FALSE(save->IsVIPCrepeUnlocked());
    EXPECT_FLOAT_EQ(save->GetVIPCrepeProgression(), 0.0f);
    EXPECT_FLOAT_EQ(save->GetVIPCrepePopPercent(), 0.0f);
    EXPECT_EQ(save->GetLastPlayedVIPCrepe(), "");
    EXPECT_FALSE(save->GetBackList().has_value());
    EXPECT_FALSE(save->GetElligibleList().has_value());
    EXPECT_EQ(save->GetOldStartIndex(), -1);
    EXPECT_TRUE(save->IsSoundEnabled());
    EXPECT_TRUE(save->IsVibrationEnabled());
    EXPECT_EQ(save->GetIncrementalStep("Tips"), 0);
    // With no stored visit the current time is returned, so a first start counts as no time away.
    EXPECT_EQ(save->GetLastDateTime(), Services::Clock().Now());
    EXPECT_FALSE(Services::Store().HasKey("Level")) << "reading writes nothing";
}

TEST_F(SaveManagerTest, FlagsAreTrueOnlyForExactlyOne) {
    // A stored number other than 1 means off. A missing key is a different case: sound and
    // vibration then read as on, as the fresh install shows.
    for (int stored : {0, 2, -1}) {
        Services::Store().SetInt("Vibration", stored);
        Services::Store().SetInt("Sound", stored);
        Services::Store().SetInt("VIPCrepeUnlocked", stored);
        EXPECT_FALSE(save->IsVibrationEnabled()) << stored;
        EXPECT_FALSE(save->IsSoundEnabled()) << stored;
        EXPECT_FALSE(save->IsVIPCrepeUnlocked()) << stored;
    }
    save->SetSoundEnabled(true);
    EXPECT_TRUE(save->IsSoundEnabled());
}

TEST_F(SaveManagerTest, ValueOfTheWrongKindReadsAsTheDefault) {
    Services::Store().SetString("Level", "seven");
    Services::Store().SetString("Currency", "lots");
    // Even a whole number under a key read as a float counts as the wrong kind: it gives 0, not 3.
    Services::Store().SetInt("VIPCrepeProgression", 3);
    EXPECT_EQ(save->GetLevel(), 1);
    EXPECT_EQ(save->GetCurrency(), 0);
    EXPECT_FLOAT_EQ(save->GetVIPCrepeProgression(), 0.0f);
    // The unreadable amount counts as 0, so 0 + 5 is stored as a number over the text.
    save->EarnCurrency(5);
    EXPECT_EQ(save->GetCurrency(), 5) << "the next write replaces the bad value";
}

TEST_F(SaveManagerTest, LevelStepsAndTheForcedLevel) {
    save->LevelDown();
    EXPECT_EQ(save->GetLevel(), 1) << "never below 1";
    save->LevelUp();
    save->LevelUp();
    EXPECT_EQ(save->GetLevel(), 3);

    // A second manager on the same store. Its forced level is set through reflection, the way
    // component fields are loaded from JSON.
    auto* forced = engine::GameObject::Create("Forced")->AddComponent<SaveManager>();
    engine::Json fields = {{"m_IsForcedLevel", true}, {"m_ForcedLevelIndex", 7}};
    engine::ReadContext context("test");
    engine::ReadFields(fields, *forced, context);
    EXPECT_EQ(forced->GetLevel(), 7);
    forced->LevelUp();
    // Read through the first manager, which stood at 3: the forced 7 plus one went into the shared
    // store and replaced its level.
    EXPECT_EQ(save->GetLevel(), 8) << "LevelUp stores the forced level plus one";
}

TEST_F(SaveManagerTest, CoinsHaveNoBound) {
    save->EarnCurrency(10);
    // The sum is stored as it is, with no floor at zero: 10 - 25 = -15. Callers that spend must
    // check the balance themselves.
    save->EarnCurrency(-25);
    EXPECT_EQ(save->GetCurrency(), -15);
}

TEST_F(SaveManagerTest, RatingHistoryKeepsTheLastFiveOldestFirst) {
    engine::LogCapture capture;
    // An empty history gives 0 and not a division by zero.
    EXPECT_FLOAT_EQ(save->GetRating(), 0.0f);
    EXPECT_TRUE(capture.Contains("Load rating 0"));

    save->AddRating(0.8f);
    save->AddRating(0.6f);
    // The rating is the mean of the slots filled so far: (0.8 + 0.6) / 2 = 0.7.
    EXPECT_FLOAT_EQ(save->GetRating(), 0.7f);
    EXPECT_TRUE(capture.Contains("Save rating 0.8"));

    // Six ratings in total, one more than fits. The oldest, 0.8, drops out, and the others move
    // down so that slot 0 holds 0.6.
    for (float rating : {0.1f, 0.2f, 0.3f, 0.4f}) {
        save->AddRating(rating);
    }
    const float expected[] = {0.6f, 0.1f, 0.2f, 0.3f, 0.4f};
    for (int slot = 0; slot < 5; ++slot) {
        EXPECT_FLOAT_EQ(Services::Store().GetFloat("Rating_" + std::to_string(slot)), expected[slot]) << slot;
    }
    EXPECT_FALSE(Services::Store().HasKey("Rating_5"));
}

TEST_F(SaveManagerTest, ListCodec) {
    EXPECT_EQ(SaveManager::IntsToStr({4, 7, 12}), "4|7|12");
    EXPECT_EQ(SaveManager::IntsToStr({}), "");
    EXPECT_EQ(SaveManager::StrToInts("4|7|12"), (std::vector<int>{4, 7, 12}));
    EXPECT_EQ(SaveManager::StrToInts("-3"), (std::vector<int>{-3}));
    // An empty list is written as empty text, but empty text reads back as no list, so the two
    // cannot be told apart after a round trip.
    EXPECT_FALSE(SaveManager::StrToInts("").has_value());

    engine::LogCapture capture;
    // One bad entry rejects the whole list: a word, a gap, a trailing separator and a number too
    // large for an int. Each logs one line, hence the count of 4.
    for (const char* bad : {"4|x|12", "4||12", "4|", "99999999999"}) {
        EXPECT_FALSE(SaveManager::StrToInts(bad).has_value()) << bad;
    }
    EXPECT_EQ(capture.Count("Can't parse this int => null returned"), 4);
}

TEST_F(SaveManagerTest, CrepeLists) {
    save->AddToBackList(3);
    save->AddToBackList(5);
    EXPECT_EQ(save->GetBackList(), (std::vector<int>{3, 5}));
    save->AddToElligibleList({1, 2, 3});
    // The argument is a number of entries to take from the front, not a value: removing 2 from 1,
    // 2, 3 leaves 3.
    save->RemoveFromElligibleList(2);
    EXPECT_EQ(save->GetElligibleList(), (std::vector<int>{3}));
    save->RemoveFromElligibleList(1);
    // The fallback "?" shows that the key is still there with empty text. ClearBackList below, in
    // contrast, removes its key.
    EXPECT_EQ(Services::Store().GetString("ElligibleCrepes", "?"), "");
    EXPECT_FALSE(save->GetElligibleList().has_value()) << "an emptied list reads back as absent";

    Services::Store().SetString("BackCrepes", "1|oops");
    engine::LogCapture capture;
    // The readable 1 is lost together with the bad entry, since the list is decoded as a whole or
    // not at all.
    save->AddToBackList(9);
    EXPECT_EQ(save->GetBackList(), (std::vector<int>{9})) << "an unreadable list starts over";
    save->ClearBackList();
    EXPECT_FALSE(Services::Store().HasKey("BackCrepes"));
}

TEST_F(SaveManagerTest, VIPOfferChanceIsClamped) {
    save->AddVIPCrepePopPercent(0.7f);
    // 0.7 + 0.7 is held at 1. The later -3 starts from that 1 and is held at 0, so nothing beyond
    // the bounds is remembered.
    save->AddVIPCrepePopPercent(0.7f);
    EXPECT_FLOAT_EQ(save->GetVIPCrepePopPercent(), 1.0f);
    save->AddVIPCrepePopPercent(-3.0f);
    EXPECT_FLOAT_EQ(save->GetVIPCrepePopPercent(), 0.0f);
}

TEST_F(SaveManagerTest, LastDateTimeRoundTripsAndUnreadableTextCountsAsNow) {
    const engine::DateTime then{2025, 3, 4, 5, 6, 7};
    save->SetLastDateTime(then);
    EXPECT_EQ(save->GetLastDateTime(), then);

    Services::Store().SetString("LastDateTime", "yesterday-ish");
    // Started just before the single read, so exactly one warning belongs to it.
    engine::LogCapture capture;
    EXPECT_EQ(save->GetLastDateTime(), Services::Clock().Now());
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 1);
}

} // namespace
} // namespace crepe
