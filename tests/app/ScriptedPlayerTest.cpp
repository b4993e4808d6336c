// The scripted player on the small pouring scene: it plays a level through touches and reports it in
// one JSON line, plays a level again after leaving its end screen, gives plausible mistakes at a low
// skill, and ends the run with exit code 3 and a line naming the phase when the game makes no
// progress; which offer it chooses.
#include "app/autoplay/ScriptedPlayer.h"

#include "app/autoplay/ChoicePlayer.h"
#include "engine/core/Application.h"
#include "tests/game/pouring/PouringFixture.h"

#include <array>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace crepe::test {
namespace {

using autoplay::PhasePlayer;
using autoplay::PlayContext;
using autoplay::ScriptedPlayer;
using autoplay::ScriptedPlayerSettings;

// The player's two output callbacks append to these vectors through a captured fixture pointer, so
// a player must not outlive its fixture. Here it is a local of the test body and is destroyed
// first.
class ScriptedPlayerTest : public PouringFixture {
protected:
    std::vector<std::string> lines;
    std::vector<std::string> messages;

    void SetUp() override {
        PouringFixture::SetUp();
        // Written after the base fixture is set up and before any test calls LoadGame, so the game
        // finds the value 1 under this key when it starts.
        engine::Services::Store().SetInt(SaveManager::c_TutoSaveKey, 1);
    }

    // The defaults are full skill and a time limit of 600 s for a level. The fixed seed makes the
    // player's draws the same on each run, which the exact counts in the tests rely on.
    std::unique_ptr<ScriptedPlayer> MakePlayer(int _Levels, float _Skill = 1.0f,
                                               double _LevelSeconds = 600.0) {
        ScriptedPlayerSettings settings;
        settings.levels = _Levels;
        settings.skill = _Skill;
        settings.levelSeconds = _LevelSeconds;
        settings.seed = 4;
        settings.writeLine = [this](const std::string& _Line) { lines.push_back(_Line); };
        settings.writeMessage = [this](const std::string& _Message) { messages.push_back(_Message); };
        return std::make_unique<ScriptedPlayer>(std::move(settings));
    }

    // Frames until the player is done, at most _Seconds of game time.
    static void Play(const ScriptedPlayer& _Player, double _Seconds = 120.0) {
        // Game time is counted as 60 frames a second, so the default 120 s allows at most 7200
        // frames. The loop also ends as soon as the status leaves Playing, and the caller has to
        // check the status to learn which of the two happened.
        for (int i = 0;
             i < static_cast<int>(_Seconds * 60.0) && _Player.GetStatus() == ScriptedPlayer::Status::Playing;
             ++i) {
            RunFrames(1);
        }
    }
};

TEST_F(ScriptedPlayerTest, PoursALevelThroughTouchesAndReportsItInOneLine) {
    // The tests keep this order: request the level, make the player, then load the game, so that
    // both are in place when the game starts.
    ASSERT_TRUE(LevelLaunch::Request("Squares"));
    auto player = MakePlayer(1);
    LoadGame();
    Play(*player);
    // The last message explains a failure here. The emptiness check is needed because back() on an
    // empty vector is undefined.
    ASSERT_EQ(player->GetStatus(), ScriptedPlayer::Status::Finished)
        << (messages.empty() ? "" : messages.back());
    EXPECT_EQ(player->GetExitCode(), 0);
    ASSERT_EQ(lines.size(), 1u);
    const nlohmann::json report = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(report["asset"], "Squares");
    EXPECT_EQ(report["level"], 1);
    EXPECT_EQ(report["pours"], 3);
    EXPECT_EQ(report["trashes"], 0);
    EXPECT_EQ(report["mistakes"], 0);
    EXPECT_EQ(report["ratings"]["pouring"], 1.0);
    EXPECT_EQ(report["skipped"], nlohmann::json::array({"COOKING"})) << "W ended the level there";
    EXPECT_EQ(report["reward"], Game().GetFinalReward());
    EXPECT_GT(report["frames"].get<int>(), 0);
    EXPECT_TRUE(engine::Application::IsQuitRequested());
    // Every pour went into its shape with the right colour.
    EXPECT_EQ(Data().m_DoneIndexes, (std::vector<int>{0, 1, 2}));
}

TEST_F(ScriptedPlayerTest, WithNoSkillEveryColourIsAPlausibleMistake) {
    ASSERT_TRUE(LevelLaunch::Request("Squares"));
    // Skill 0 turns all three pours of this level into mistakes, which gives a rating of 0 and a
    // score of -1 for a shape.
    auto player = MakePlayer(1, 0.0f);
    LoadGame();
    Play(*player);
    ASSERT_EQ(lines.size(), 1u);
    const nlohmann::json report = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(report["mistakes"], 3);
    EXPECT_EQ(report["trashes"], 0) << "and none is noticed";
    EXPECT_EQ(report["ratings"]["pouring"], 0.0);
    for (int score : Data().m_Scores) {
        EXPECT_EQ(score, -1);
    }
}

TEST_F(ScriptedPlayerTest, PlaysALevelStartedDirectlyAgainAfterReloadingIt) {
    ASSERT_TRUE(LevelLaunch::Request("Squares"));
    auto player = MakePlayer(2);
    LoadGame();
    // Two plays share one call, so it gets twice the default time: 240 s, or 14400 frames.
    Play(*player, 240.0);
    ASSERT_EQ(player->GetStatus(), ScriptedPlayer::Status::Finished);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(lines[0])["play"], 1);
    EXPECT_EQ(nlohmann::json::parse(lines[1])["play"], 2);
    EXPECT_EQ(nlohmann::json::parse(lines[1])["ratings"]["pouring"], 1.0);
}

// A strategy that never acts: the game waits for the player forever.
class IdlePlayer final : public PhasePlayer {
public:
    // Waiting does not count as progress, so the idle watch keeps running. The text given here
    // comes back in the message that ends the run.
    void Tick(PlayContext& _Context) override { _Context.WaitFor("nothing at all"); }
};

TEST_F(ScriptedPlayerTest, ThirtySecondsWithoutProgressEndTheRunAsStuck) {
    ASSERT_TRUE(LevelLaunch::Request("Squares"));
    auto player = MakePlayer(1);
    // Registering a strategy for a phase takes the place of the one the player would use there.
    // This is done before the game loads.
    player->Register(GamePhase::POURING, [] { return std::make_unique<IdlePlayer>(); });
    LoadGame();
    // The two calls bracket the 30 s limit: after 29 s the player must still be playing, and by 31
    // s it must have given up.
    Play(*player, 29.0);
    EXPECT_EQ(player->GetStatus(), ScriptedPlayer::Status::Playing);
    Play(*player, 2.0);
    ASSERT_EQ(player->GetStatus(), ScriptedPlayer::Status::Stuck);
    EXPECT_EQ(player->GetExitCode(), 3);
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(messages.back().find("stuck in POURING"), std::string::npos) << messages.back();
    EXPECT_NE(messages.back().find("nothing at all"), std::string::npos) << messages.back();
    // An unfinished level gets no report line, just the message.
    EXPECT_TRUE(lines.empty());
}

// A strategy that keeps "progressing" without ever finishing, like a block restarted on every try.
class RestartingPlayer final : public PhasePlayer {
public:
    // Reporting progress on each tick keeps restarting the idle watch, so the time limit of the
    // level is what has to end the run.
    void Tick(PlayContext& _Context) override { _Context.Progress(); }
};

TEST_F(ScriptedPlayerTest, ALevelThatNeverEndsDespiteProgressEndsTheRunAsStuck) {
    ASSERT_TRUE(LevelLaunch::Request("Squares"));
    // The limit is 40 s. At 35 s the 30 s idle watch would already have fired without progress,
    // and 35 + 10 = 45 s is past the limit.
    auto player = MakePlayer(1, 1.0f, 40.0);
    player->Register(GamePhase::POURING, [] { return std::make_unique<RestartingPlayer>(); });
    LoadGame();
    Play(*player, 35.0);
    EXPECT_EQ(player->GetStatus(), ScriptedPlayer::Status::Playing) << "progress keeps the idle watch quiet";
    Play(*player, 10.0);
    ASSERT_EQ(player->GetStatus(), ScriptedPlayer::Status::Stuck);
    EXPECT_EQ(player->GetExitCode(), 3);
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(messages.back().find("stuck in POURING: the level is unfinished after 40 s"), std::string::npos)
        << messages.back();
}

// Which position the player chooses, by --autoplay-pick and the offers that need a video it cannot
// watch.
struct PickCase {
    const char* name;
    autoplay::OfferPick pick;
    // One entry for an offer, from left to right, so the length is also the number of offers. The
    // expected value is an index into this list, or -1 when there is no offer.
    std::vector<bool> needsVideo;
    int expected;
};

class OfferPickTable : public ::testing::TestWithParam<PickCase> {};

TEST_P(OfferPickTable, ChoosesTheAskedOfferOrTheNearestWithoutAVideo) {
    engine::RandomGenerator random(3);
    EXPECT_EQ(autoplay::ChoicePlayer::PickOffer(GetParam().pick, GetParam().needsVideo, random),
              GetParam().expected);
}

// In MiddleNeedsAVideoSoLeft the offers 0 and 2 are equally near to 1, and the left one wins. With
// a single offer, Right falls back to index 0.
INSTANTIATE_TEST_SUITE_P(
    Picks, OfferPickTable,
    ::testing::Values(
        PickCase{"Left", autoplay::OfferPick::Left, {false, false, false}, 0},
        PickCase{"Middle", autoplay::OfferPick::Middle, {false, false, false}, 1},
        PickCase{"Right", autoplay::OfferPick::Right, {false, false, false}, 2},
        PickCase{"MiddleNeedsAVideoSoLeft", autoplay::OfferPick::Middle, {false, true, false}, 0},
        PickCase{"RightNeedsAVideoSoMiddle", autoplay::OfferPick::Right, {false, false, true}, 1},
        PickCase{"TutorialHasOneOffer", autoplay::OfferPick::Right, {false}, 0},
        PickCase{"NoOffer", autoplay::OfferPick::Random, {}, -1}),
    [](const ::testing::TestParamInfo<PickCase>& _Info) { return std::string(_Info.param.name); });

TEST(OfferPickRandom, DrawsEveryOfferWithoutAVideoAndNeverTheOneWithIt) {
    engine::RandomGenerator random(11);
    std::array<int, 3> counts{};
    for (int draw = 0; draw < 300; ++draw) {
        // PickOffer returns a signed index that can be -1. Two offers are free here, so the result
        // is fit to index the array.
        ++counts[static_cast<std::size_t>(
            autoplay::ChoicePlayer::PickOffer(autoplay::OfferPick::Random, {false, true, false}, random))];
    }
    EXPECT_EQ(counts[1], 0);
    // Two free offers share 300 draws, about 150 each, so a bound of 100 leaves a wide margin. The
    // fixed seed keeps the counts the same on each run.
    EXPECT_GT(counts[0], 100);
    EXPECT_GT(counts[2], 100);
}

} // namespace
} // namespace crepe::test
