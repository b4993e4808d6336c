// The spine of a level: phase chain, ratings, reward, network guard, development keys, catalogue.
#include "engine/assets/Assets.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/MemoryKeyValueStore.h"
#include "engine/platform/testing/FixedNetworkReachability.h"
#include "engine/platform/testing/RecordingHapticService.h"
#include "game/flow/AdManager.h"
#include "game/flow/AirplaneFightView.h"
#include "game/flow/CurrencyView.h"
#include "game/flow/EndView.h"
#include "game/pouring/PouringManager.h"
#include "tests/game/flow/FlowFixture.h"

#include <gtest/gtest.h>

namespace crepe::test {
namespace {

using P = GamePhase;

// Checks the course of a level from the outside, by driving the game scene and reading phases,
// coins, store and views. Most tests load the scene, set a runtime level and either play it to the
// end or raise single phases by hand, so that ratings, ads and the network guard can be tried
// apart from play. Doubles for network, haptics and store are installed before the load. Tables
// cover the garnish combinations, the rating averages, both reward modes and the places where the
// W key must do nothing.
class GameManagerTest : public FlowFixture {
protected:
    // Presses a key a moment after now and runs the frames that see it.
    static void PressKey(engine::KeyCode _Key) {
        engine::ScriptedInput keys;
        // 0.01 s is less than one frame of 1/60 s (0.0167 s), so the press falls within the first
        // of the two frames. The script lives until this method returns, which keeps it in place
        // while they run.
        keys.KeyAt(engine::Time::GetTimeAsDouble() + 0.01, _Key);
        RunFrames(2);
    }
};

// "Cooking", "Pouring", "Cream" -> "CookingPouringAndCream": case names built from what a case holds.
std::string JoinWords(const std::vector<std::string>& _Words) {
    std::string joined;
    for (std::size_t i = 0; i < _Words.size(); ++i) {
        // "And" goes before the last word only when another stands before it: one word stays as it
        // is, two give "FoldingAndCreams", and an empty list gives an empty string. No spaces are
        // added, since test names allow none.
        joined += (i > 0 && i + 1 == _Words.size() ? "And" : "") + _Words[i];
    }
    return joined;
}

TEST_F(GameManagerTest, FirstEventIsMainMenuToMainMenuAndRepeatsAreRaised) {
    std::vector<std::pair<P, P>> events;
    // Subscribed before the load, because the first event is raised during it. The vector is
    // declared first and so outlives the callback that writes to it.
    engine::Subscription spy =
        FSMManager::onGamePhaseChanged.Subscribe([&](P _Old, P _New) { events.emplace_back(_Old, _New); });
    LoadGame();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], std::make_pair(P::MAIN_MENU, P::MAIN_MENU));

    // Starts at a phase this test never enters, so the check below can only pass if the handler
    // ran and already saw the new phase.
    P seenDuring = P::END;
    engine::Subscription peek =
        FSMManager::onGamePhaseChanged.Subscribe([&](P, P) { seenDuring = Fsm().CurrentPhase; });
    Fsm().ChangePhase(P::CHOICE);
    Fsm().ChangePhase(P::CHOICE);
    EXPECT_EQ(events.back(), std::make_pair(P::CHOICE, P::CHOICE));
    EXPECT_EQ(seenDuring, P::CHOICE) << "handlers still see the old phase";
    // One event from the load and two from the calls: the second CHOICE changes nothing but is
    // raised all the same.
    EXPECT_EQ(events.size(), 3u);
}

struct ChainCase {
    const char* level;
    std::vector<P> garnish; // phases between PREPARATION and SERVICE
};

// "NoGarnish", "Folding", "CreamsAndToppings", ...
std::string CaseName(const ChainCase& _Case) {
    std::vector<std::string> words;
    for (P phase : _Case.garnish) {
        // Whatever is neither folding nor creams is named "Toppings", so another garnish phase
        // would need its own branch here.
        words.push_back(phase == P::FOLDING ? "Folding" : phase == P::CREAMS ? "Creams" : "Toppings");
    }
    return words.empty() ? std::string("NoGarnish") : JoinWords(words);
}
// GoogleTest finds this by its name and parameter type and uses it to print the case when a test
// fails.
void PrintTo(const ChainCase& _Case, std::ostream* _Out) {
    *_Out << _Case.level << " (" << CaseName(_Case) << ")";
}

class PhaseChainTable : public GameManagerTest, public ::testing::WithParamInterface<ChainCase> {};

// The whole list is compared, so a step that is missing, extra, repeated or out of place fails.
// L3, for example, must give POURING, COOKING, FLIP, PREPARATION, CREAMS, TOPPINGS, SERVICE,
// CHARACTER, END.
TEST_P(PhaseChainTable, WalksTheGarnishStepsThatTheLevelHas) {
    LoadGame();
    Save().SetTutoDone();
    Game().StartGame();
    // Drops the main menu and the choice, so the list starts with the level's own first phase.
    phases.clear();
    Game().SetLevel(LevelNamed(GetParam().level));
    PlayToEnd();
    std::vector<P> expected = {P::POURING, P::COOKING, P::FLIP, P::PREPARATION};
    expected.insert(expected.end(), GetParam().garnish.begin(), GetParam().garnish.end());
    expected.insert(expected.end(), {P::SERVICE, P::CHARACTER, P::END});
    EXPECT_EQ(phases, expected);
}

// Mirrors the combos written by FlowFixture. Folding comes before creams and creams before
// toppings, whatever the order of the letters there.
INSTANTIATE_TEST_SUITE_P(
    Garnish, PhaseChainTable,
    ::testing::Values(ChainCase{"L0", {}}, ChainCase{"L1", {P::FOLDING}},
                      ChainCase{"L2", {P::FOLDING, P::CREAMS}}, ChainCase{"L3", {P::CREAMS, P::TOPPINGS}},
                      ChainCase{"L4", {P::TOPPINGS}}, ChainCase{"L5", {P::FOLDING, P::CREAMS, P::TOPPINGS}},
                      ChainCase{"L6", {P::CREAMS}}, ChainCase{"L7", {P::FOLDING, P::TOPPINGS}}),
    [](const ::testing::TestParamInfo<ChainCase>& _Info) { return CaseName(_Info.param); });

TEST_F(GameManagerTest, FastLevelPoursFastAndHasNoPouringRating) {
    LoadGame();
    Game().SetLevel(LevelNamed("Zfast"));
    EXPECT_EQ(Fsm().CurrentPhase, P::FAST_POURING);
    // Cream 0.2 and cooking 0.6 average to 0.4. A pouring rating counted as zero would divide by
    // three and give about 0.27.
    Game().SetCreamRating(true, 0.2f);
    Game().SetCookingRating(0.6f);
    // The final rating is read after CHARACTER is entered, so the ratings must be set before this
    // line.
    Fsm().ChangePhase(P::CHARACTER);
    EXPECT_FLOAT_EQ(Game().GetFinalRating(), 0.4f) << "cooking and cream only";
}

TEST_F(GameManagerTest, ALevelWithTheDoubleFlipIsCookedAndTossedByIt) {
    // Written before the load, as the catalogue is read from disk then. The record leaves out
    // m_Active, m_PouringType and the garnish lists, so it also shows that a level is active,
    // poured normally and plain by default.
    assets.Write("Resources/Levels/Ztoss.json",
                 R"({"m_Order": 9, "m_Cost": 30, "m_CookingStyle": "DOUBLE_FLIP",
        "m_Variants": [{"m_Colors": [[1, 0.9, 0.6, 1]], "m_PouringData": {"asset": "Resources/Shapes/Disc"},
            "m_StencilColliders": [{"m_ShapeCollider": {"template": "Templates/Wall"}}]}]})");
    LoadGame();
    Save().SetTutoDone();
    phases.clear();
    Game().SetLevel(LevelNamed("Ztoss"));
    PlayToEnd();
    // DOUBLE_FLIP stands in the place of both COOKING and FLIP; the rest of the chain is
    // unchanged.
    EXPECT_EQ(phases,
              (std::vector<P>{P::POURING, P::DOUBLE_FLIP, P::PREPARATION, P::SERVICE, P::CHARACTER, P::END}));
}

TEST_F(GameManagerTest, AnUnknownCookingStyleNamesTheRecordAndTheField) {
    assets.Write("Resources/Levels/Zbad.json", R"({"m_Order": 9, "m_CookingStyle": "TRIPLE_FLIP"})");
    // No scene is loaded: the check of the folders alone must report the record. The expected text
    // stops at "found", which leaves the wording after it free.
    const std::string error = engine::Resources::ValidateRegisteredFolders().GetMessage();
    EXPECT_NE(
        error.find("Levels/Zbad.json: m_CookingStyle: expected one of COOKING (0), DOUBLE_FLIP (1), found"),
        std::string::npos)
        << error;
}

// The flags tell which ratings count; cooking has none because it counts in each case.
struct RatingCase {
    bool pouring, cream, topping;
    float expected;
};

// "CookingOnly", "CookingAndPouring", "CookingPouringCreamAndTopping", ...
std::string CaseName(const RatingCase& _Case) {
    std::vector<std::string> words = {"Cooking"};
    // Each pair is deduced as bool and const char*, so words of different length still share one
    // type, which the braced list needs.
    for (const auto& [rated, word] : {std::pair{_Case.pouring, "Pouring"}, std::pair{_Case.cream, "Cream"},
                                      std::pair{_Case.topping, "Topping"}}) {
        if (rated) {
            words.push_back(word);
        }
    }
    // JoinWords would return a bare "Cooking"; the longer name says that nothing else was rated.
    return words.size() == 1 ? std::string("CookingOnly") : JoinWords(words);
}
void PrintTo(const RatingCase& _Case, std::ostream* _Out) {
    *_Out << CaseName(_Case);
}

class FinalRatingTable : public GameManagerTest, public ::testing::WithParamInterface<RatingCase> {};

// All four setters are called in each case, and a false flag comes with a real score, so a rating
// counted by mistake would move the average. No level is set: the flags passed here decide alone.
TEST_P(FinalRatingTable, AveragesTheRatingsTheLevelHas) {
    LoadGame();
    const RatingCase& c = GetParam();
    Game().SetCookingRating(0.9f);
    Game().SetPouringRating(c.pouring, 0.3f);
    Game().SetCreamRating(c.cream, 0.6f);
    Game().SetToppingRating(c.topping, 0.0f);
    Fsm().ChangePhase(P::CHARACTER);
    EXPECT_FLOAT_EQ(Game().GetFinalRating(), c.expected);
}

// With pouring: (0.9 + 0.3) / 2 = 0.6. With cream too: 1.8 / 3 = 0.6. A topping score of 0 adds
// nothing but still counts in the divisor: 1.8 / 4 = 0.45, and 0.9 / 2 = 0.45 with cooking alone.
INSTANTIATE_TEST_SUITE_P(
    Ratings, FinalRatingTable,
    ::testing::Values(RatingCase{false, false, false, 0.9f}, RatingCase{true, false, false, 0.6f},
                      RatingCase{true, true, false, 0.6f}, RatingCase{true, true, true, 0.45f},
                      RatingCase{false, false, true, 0.45f}),
    [](const ::testing::TestParamInfo<RatingCase>& _Info) { return CaseName(_Info.param); });

class RewardTable : public GameManagerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RewardTable, RewardIsBankedAtEndAndDoubledInGlitterMode) {
    const bool glitter = GetParam();
    // Stored before the load, so the game starts with the tutorial already done.
    engine::Services::Store().SetInt("Tutorial", 1);
    LoadGame();
    PouringManager::Instance()->m_GlitterModeEnabled = glitter;
    Game().SetLevel(LevelNamed("L0")); // cost 40; "Enviro" 10, "Tips" 15
    PlayToEnd();
    EXPECT_EQ(Game().GetFinalReward(), glitter ? 116 : 58);
    EXPECT_EQ(Save().GetCurrency(), glitter ? 116 : 58) << "banked before anything is touched";
    EXPECT_EQ(EndView::Instance()->GetShownReward(), glitter ? 116 : 58);
    EXPECT_EQ(CurrencyView::Instance()->GetShownCurrency(), 0) << "the counter is not refreshed at the end";
    EXPECT_EQ(Save().GetLevel(), 2);
    // A missing key would give -1, which cannot be taken for a rating. The stored value must match
    // exactly, with no tolerance.
    EXPECT_EQ(engine::Services::Store().GetFloat("Rating_0", -1.0f), Game().GetFinalRating());

    Game().OnMultiplyReward();
    // Three times the reward is added to what is already banked: 58 + 174 = 232, or 116 + 348 =
    // 464 with glitter. It is read before the next frame replaces the scene.
    EXPECT_EQ(Save().GetCurrency(), glitter ? 116 + 348 : 58 + 174);
    RunFrames(1); // the multiply reloads the scene
}

INSTANTIATE_TEST_SUITE_P(Mode, RewardTable, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& _Info) {
                             return _Info.param ? "Glitter" : "Plain";
                         });

// With nothing stored, the game starts in the tutorial and offers that one level. Finishing it
// pays coins, yet the level number stays 1 and no back list is saved.
TEST_F(GameManagerTest, TutorialEndKeepsTheLevelNumber) {
    LoadGame();
    ASSERT_TRUE(Game().IsTutorial());
    auto choices = Game().GetChoices();
    ASSERT_EQ(choices.size(), 1u);
    EXPECT_EQ(choices[0]->m_LevelData->GetName(), "Tuto");
    Game().SetLevel(choices[0]);
    PlayToEnd();
    EXPECT_EQ(Save().GetLevel(), 1);
    EXPECT_FALSE(Save().GetBackList().has_value());
    EXPECT_EQ(Save().GetCurrency(), 10 + 10 + 3);
}

// Only leaving FLIP and leaving CREAMS ask for an ad; entering FLIP or going from PREPARATION to
// CREAMS does not. The count is of requests, whether or not an ad is then shown.
TEST_F(GameManagerTest, InterstitialsAfterCreamsAndFlip) {
    LoadGame();
    Fsm().ChangePhase(P::FLIP);
    Fsm().ChangePhase(P::PREPARATION);
    Fsm().ChangePhase(P::CREAMS);
    Fsm().ChangePhase(P::SERVICE);
    EXPECT_EQ(AdManager::Instance()->GetInterstitialRequests(), 2);
}

TEST_F(GameManagerTest, CatalogueLeavesOutInactiveRecordsAndSortsByOrder) {
    LoadGame();
    std::vector<std::string> names;
    for (const auto& level : Game().GetLevels()) {
        names.push_back(level->GetName());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"L0", "L1", "L2", "L3", "L4", "L5", "L6", "L7", "Zfast"}));
    EXPECT_EQ(Game().GetVIPLevels().size(), 4u);
}

// L5 has all three garnishes and L0 none. The folding flag and the folding itself have to agree,
// since both are checked on each side.
TEST_F(GameManagerTest, RuntimeLevelFlagsFollowTheVariantLists) {
    LoadGame();
    auto level = LevelNamed("L5");
    EXPECT_TRUE(level->m_HasFolding && level->m_Folding);
    EXPECT_TRUE(level->m_HasCream);
    EXPECT_EQ(level->m_Creams.size(), 1u);
    EXPECT_TRUE(level->m_HasTopping);
    auto plain = LevelNamed("L0");
    EXPECT_FALSE(plain->m_HasCream) << "a present but empty list is no cream step";
    EXPECT_FALSE(plain->m_HasFolding || plain->m_Folding);
    EXPECT_FALSE(plain->m_HasTopping);
}

TEST_F(GameManagerTest, NetworkGuardArmsAfterFiveSecondsAndFiresAgain) {
    auto network = std::make_unique<engine::FixedNetworkReachability>(false);
    // The reference is taken before the pointer is moved into the services, which own the object
    // from then on; through it the test switches the network later.
    engine::FixedNetworkReachability& reach = *network;
    engine::Services::Install(std::move(network));
    LoadGame(); // main menu entered at t = 1/60
    AirplaneFightView& view = *AirplaneFightView::Instance();

    // 299 / 60 = 4.98 s and 301 / 60 = 5.02 s. Frame 300 falls on 5 s, where rounding could decide
    // either way, so no check is made there.
    RunFrames(299); // 299 frames after the main menu: 4.98 s
    EXPECT_FALSE(view.IsShown());
    EXPECT_FALSE(Game().InputLocked());
    RunFrames(2); // 5.02 s: more than 5 s
    EXPECT_TRUE(view.IsShown());
    EXPECT_TRUE(view.IsShown());
    EXPECT_TRUE(Game().InputLocked());

    // The button looks at the network again: offline, the view stays and input remains locked;
    // online, both are released.
    view.OnTryAgainButton();
    EXPECT_TRUE(view.IsShown()) << "still offline";
    reach.SetReachable(true);
    view.OnTryAgainButton();
    EXPECT_FALSE(view.IsShown());
    EXPECT_FALSE(Game().InputLocked());

    // The five seconds apply only to the first time. Once the guard has fired, losing the network
    // shows the view within one frame, here during COOKING.
    Fsm().ChangePhase(P::COOKING);
    reach.SetReachable(false);
    RunFrames(1);
    EXPECT_TRUE(view.IsShown()) << "from then on, any phase, at once";
}

TEST_F(GameManagerTest, HapticsFollowTheVibrationSetting) {
    auto haptics = std::make_unique<engine::RecordingHapticService>();
    engine::RecordingHapticService& recorder = *haptics;
    engine::Services::Install(std::move(haptics));
    LoadGame();
    engine::LogCapture capture;
    Game().DoHaptic(engine::HapticKind::HeavyImpact);
    Save().SetVibrationEnabled(false);
    Game().DoHaptic(engine::HapticKind::LightImpact);
    // The light impact comes after vibration is switched off and must not reach the service, so
    // the heavy one is the only entry.
    EXPECT_EQ(recorder.Played(), (std::vector<engine::HapticKind>{engine::HapticKind::HeavyImpact}));
    EXPECT_TRUE(capture.Contains("Do haptic HeavyImpact"));
}

TEST_F(GameManagerTest, DevelopmentKeysAddCoinsAndEndALevelInPlay) {
    LoadGame();
    Save().SetTutoDone();
    PressKey(engine::KeyCode::C);
    EXPECT_EQ(Save().GetCurrency(), 100);
    // The key refreshes the counter on screen, unlike the end of a level, which banks coins
    // without doing so.
    EXPECT_EQ(CurrencyView::Instance()->GetShownCurrency(), 100);

    Game().SetLevel(LevelNamed("L3"));
    // W works from the middle of a level: the phases left are skipped, and the full 58 coins are
    // still paid, for a total of 158.
    Fsm().ChangePhase(P::COOKING);
    PressKey(engine::KeyCode::W);
    EXPECT_EQ(Fsm().CurrentPhase, P::END);
    EXPECT_EQ(Save().GetCurrency(), 100 + 58) << "the level's reward, banked once";
}

// A memory store that counts its writes, so a test sees that nothing was stored.
class CountingStore final : public engine::KeyValueStore {
public:
    void SetInt(std::string_view _Key, int _Value) override {
        // Counted on each call, even if the value stays the same, so a needless rewrite shows as
        // well. Reads pass through uncounted.
        ++m_Writes;
        m_Store.SetInt(_Key, _Value);
    }
    void SetFloat(std::string_view _Key, float _Value) override {
        ++m_Writes;
        m_Store.SetFloat(_Key, _Value);
    }
    void SetString(std::string_view _Key, std::string_view _Value) override {
        ++m_Writes;
        m_Store.SetString(_Key, _Value);
    }
    void DeleteKey(std::string_view _Key) override {
        ++m_Writes;
        m_Store.DeleteKey(_Key);
    }
    void DeleteAll() override {
        ++m_Writes;
        m_Store.DeleteAll();
    }
    [[nodiscard]] std::optional<int> FindInt(std::string_view _Key) const override {
        return m_Store.FindInt(_Key);
    }
    [[nodiscard]] std::optional<float> FindFloat(std::string_view _Key) const override {
        return m_Store.FindFloat(_Key);
    }
    [[nodiscard]] std::optional<std::string> FindString(std::string_view _Key) const override {
        return m_Store.FindString(_Key);
    }
    [[nodiscard]] bool HasKey(std::string_view _Key) const override { return m_Store.HasKey(_Key); }

    [[nodiscard]] int GetWrites() const { return m_Writes; }

private:
    // Does the real storing, so the game behaves as usual while its writes are counted.
    engine::MemoryKeyValueStore m_Store;
    int m_Writes = 0;
};

enum class OutsideALevel { MainMenu, Choice, EndScreen };

const char* CaseName(OutsideALevel _Where) {
    switch (_Where) {
    case OutsideALevel::MainMenu:
        return "MainMenu";
    case OutsideALevel::Choice:
        return "Choice";
    case OutsideALevel::EndScreen:
        return "EndScreen";
    }
    // The switch has no default, so a value without a case of its own ends here.
    return "Unknown";
}
void PrintTo(OutsideALevel _Where, std::ostream* _Out) {
    *_Out << CaseName(_Where);
}

class DevelopmentKeyWTable : public GameManagerTest, public ::testing::WithParamInterface<OutsideALevel> {};

// Outside a level, W must not end anything. The end screen is the delicate place: its reward is
// already banked, and a second ending would pay it again.
TEST_P(DevelopmentKeyWTable, WOutsideALevelChangesNothingInTheStore) {
    auto store = std::make_unique<CountingStore>();
    // Taken before the move, since the services own the store afterwards.
    const CountingStore& counted = *store;
    engine::Services::Install(std::move(store));
    LoadGame();
    Save().SetTutoDone();
    switch (GetParam()) {
    case OutsideALevel::MainMenu:
        break;
    case OutsideALevel::Choice:
        Game().StartGame();
        break;
    case OutsideALevel::EndScreen:
        Game().SetLevel(LevelNamed("L0"));
        PlayToEnd();
        break;
    }
    // Lets writes that follow from the set-up happen before the baseline is taken, so they are not
    // blamed on the key.
    RunFrames(2);
    const int writes = counted.GetWrites();
    const P phase = Fsm().CurrentPhase;
    const int coins = Save().GetCurrency();
    PressKey(engine::KeyCode::W);
    RunFrames(2);
    EXPECT_EQ(counted.GetWrites(), writes);
    EXPECT_EQ(Fsm().CurrentPhase, phase);
    EXPECT_EQ(Save().GetCurrency(), coins);
}

INSTANTIATE_TEST_SUITE_P(Phases, DevelopmentKeyWTable,
                         ::testing::Values(OutsideALevel::MainMenu, OutsideALevel::Choice,
                                           OutsideALevel::EndScreen),
                         [](const ::testing::TestParamInfo<OutsideALevel>& _Info) {
                             return CaseName(_Info.param);
                         });

TEST_F(GameManagerTest, SceneReloadKeepsOnlyWhatIsStored) {
    LoadGame();
    Save().SetTutoDone();
    Game().SetLevel(LevelNamed("L3"));
    // Gives the old scene a level and a rating that are held in memory, next to the coins and the
    // finished tutorial that are stored.
    Game().SetCookingRating(1.0f);
    Save().EarnCurrency(33);
    // A Ref turns false once its object is destroyed, so it can be asked after the reload, where a
    // plain reference could not.
    engine::Ref<GameManager> before = &Game();
    // This load waits for a coming frame, unlike LoadSceneNow in LoadGame, so frames must run
    // before the new managers can be read.
    engine::SceneManager::LoadScene("Game");
    RunFrames(2);
    EXPECT_FALSE(before);
    EXPECT_EQ(Game().GetLevel(), nullptr);
    EXPECT_EQ(Fsm().CurrentPhase, P::MAIN_MENU);
    EXPECT_EQ(Save().GetCurrency(), 33);
    EXPECT_FALSE(Game().IsTutorial());
}

} // namespace
} // namespace crepe::test
