// Recording and replaying runs: the recording's lines written and read back, bad recordings named by
// file, line and field, the saved values and game state compared, and whole levels of the small
// pouring scene recorded at irregular frame times and replayed on another day.
#include "app/autoplay/ScriptedPlayer.h"
#include "app/replay/Recording.h"
#include "app/replay/RecordingWriter.h"
#include "app/replay/RunRecorder.h"
#include "app/replay/RunReplayer.h"
#include "engine/core/Application.h"
#include "engine/platform/MemoryKeyValueStore.h"
#include "engine/platform/testing/FixedNetworkReachability.h"
#include "engine/platform/testing/ManualClock.h"
#include "engine/ui/Screen.h"
#include "tests/game/pouring/PouringFixture.h"
#include "tests/support/TempDirectory.h"

#include <array>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <sstream>

namespace crepe::test {
namespace {

using replay::Recording;
using replay::RecordingWriter;
using replay::RunRecorder;
using replay::RunReplayer;
using replay::StartUp;
using replay::StateDigest;
using replay::StoreSnapshot;

// A start line's worth of settings, most of them distinctive enough that a lost or swapped field
// shows. The seed 4000000000 is above the signed 32-bit maximum of 2147483647, the clock offset is
// negative and fractional, and the store holds one int, one float and one string. BadRecordingTest
// also builds its good start line from this, so the values must stay valid to the reader.
StartUp SomeStartUp() {
    StartUp startUp;
    startUp.seed = 4000000000u;
    startUp.level = "Crepe03";
    startUp.autoplay = 2;
    startUp.autoplaySkill = 0.7f;
    startUp.autoplayShop = false;
    startUp.autoplayPick = "middle";
    startUp.ads = "fail";
    startUp.clockOffsetHours = -1.5;
    startUp.window = true;
    startUp.clock = {2026, 2, 3, 4, 5, 6};
    startUp.network = false;
    startUp.screenWidth = 489;
    startUp.screenHeight = 870;
    startUp.step = 1.0 / 60.0;
    startUp.store.Set("Currency", 32);
    startUp.store.Set("Rating_0", 0.95f);
    startUp.store.Set("LastDateTime", std::string("2026-02-03 04:05:06"));
    return startUp;
}

// Writes one line of each kind, reads the file back through Recording::Read and compares the two,
// then parses the same text again without its end line. Numbers are compared with exact equality,
// so the text must carry enough digits to restore the very same float or double.
TEST(RecordingTest, WhatTheWriterWritesReadsBackAsWritten) {
    engine::test::TempDirectory directory;
    const auto path = directory.Path() / "run.replay";
    std::string error;
    {
        // The writer lives only in this block, so it is gone before the file is opened for reading
        // below.
        auto writer = RecordingWriter::Open(path, error);
        ASSERT_TRUE(writer) << error;
        writer->WriteStart(SomeStartUp());
        // A state outside a level: only the scene has a value, and phase, level, coins and rating
        // are empty optionals.
        writer->WriteState(0, {"Preload", std::nullopt, std::nullopt, std::nullopt, std::nullopt});
        writer->WriteFrameTime(2, 0.083492599);
        writer->WriteInput({2, {engine::InputEventKind::PointerDown, {12.5f, 1229.961f}}});
        writer->WriteInput({2, {engine::InputEventKind::KeyDown, {}, engine::KeyCode::W}});
        writer->WriteScreen(3, 600, 1000);
        writer->WriteNetwork(3, true);
        writer->WriteState(3, {"Game", "POURING", 1, 10, 1.0f / 3.0f});
        // The report is itself JSON with quotes in it. It has to travel as text inside the
        // recording's line and come back character for character, not as a nested object.
        writer->WriteReport(4, R"({"asset":"Crepe03","final":null})");
        StoreSnapshot end;
        end.Set("Currency", 64);
        // The arguments are the last frame, 4, and the exit code, 3. They differ so that swapping
        // them would fail the checks on recording.end.
        writer->WriteEnd(4, 3, end);
        EXPECT_EQ(writer->GetError(), "");
    }
    Recording recording;
    ASSERT_TRUE(Recording::Read(path, recording, error)) << error;
    const StartUp& startUp = recording.startUp;
    const StartUp expected = SomeStartUp();
    EXPECT_EQ(startUp.seed, expected.seed);
    EXPECT_EQ(startUp.level, "Crepe03");
    EXPECT_EQ(startUp.autoplay, 2);
    EXPECT_EQ(startUp.autoplaySkill, 0.7f);
    EXPECT_FALSE(startUp.autoplayShop);
    EXPECT_EQ(startUp.autoplayPick, "middle");
    EXPECT_EQ(startUp.ads, "fail");
    EXPECT_EQ(startUp.clockOffsetHours, -1.5);
    EXPECT_TRUE(startUp.window);
    EXPECT_EQ(startUp.clock, expected.clock);
    EXPECT_FALSE(startUp.network);
    EXPECT_EQ(startUp.screenWidth, 489);
    EXPECT_EQ(startUp.screenHeight, 870);
    EXPECT_EQ(startUp.step, 1.0 / 60.0);
    EXPECT_EQ(StoreSnapshot::FirstDifference(startUp.store, expected.store), "");
    // Frame 2 alone was given a time, so the map must hold that single entry and nothing for the
    // other frames.
    EXPECT_EQ(recording.frameTimes, (std::map<std::int64_t, double>{{2, 0.083492599}}));
    ASSERT_EQ(recording.inputs.size(), 2u);
    EXPECT_EQ(recording.inputs[0].event.position, glm::vec2(12.5f, 1229.961f));
    EXPECT_EQ(recording.inputs[1].event.key, engine::KeyCode::W);
    ASSERT_EQ(recording.screens.count(3), 1u);
    EXPECT_EQ(recording.screens.at(3).width, 600);
    EXPECT_EQ(recording.networks, (std::map<std::int64_t, bool>{{3, true}}));
    ASSERT_EQ(recording.states.size(), 2u);
    EXPECT_EQ(recording.states[1].second, (StateDigest{"Game", "POURING", 1, 10, 1.0f / 3.0f}));
    ASSERT_EQ(recording.reports.size(), 1u);
    EXPECT_EQ(recording.reports[0].line, R"({"asset":"Crepe03","final":null})");
    ASSERT_TRUE(recording.end);
    EXPECT_EQ(recording.end->frame, 4);
    EXPECT_EQ(recording.end->exitCode, 3);
    EXPECT_EQ(recording.lastFrame, 4);

    // A cut-off recording (the run crashed) still reads, without its end.
    std::ifstream whole(path);
    std::stringstream text;
    text << whole.rdbuf();
    std::string cut = text.str();
    // Cuts the text just where the end line begins. This relies on the writer putting "type" first
    // and using no spaces: if the search found nothing, rfind would give npos and resize would
    // throw. The last line left is the report of frame 4, which is why lastFrame is still 4
    // without an end.
    cut.resize(cut.rfind("{\"type\":\"end\""));
    std::istringstream input(cut);
    Recording partial;
    ASSERT_TRUE(Recording::Parse(input, "cut.replay", partial, error)) << error;
    EXPECT_FALSE(partial.end);
    EXPECT_EQ(partial.lastFrame, 4);
}

// One malformed recording and the start of the error it must give. With a good start line in
// front, the case's own lines are counted from 2; without it they are counted from 1.
struct BadRecording {
    const char* name;
    bool start; // a good start line comes first
    std::vector<std::string> lines;
    // Compared as a prefix, so a case may stop after the field's name and leave the rest of the
    // wording free to change.
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadRecording. Without it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const BadRecording& _Case, std::ostream* _Out) {
    *_Out << _Case.name;
}

class BadRecordingTest : public testing::TestWithParam<BadRecording> {};

// Joins the good start line, if wanted, with the case's lines and parses them from memory. The
// name "bad.replay" is only a label passed to Parse, which puts it in front of the error.
TEST_P(BadRecordingTest, NamesTheLineAndTheField) {
    std::string text;
    const BadRecording& bad = GetParam();
    if (bad.start) {
        text = SomeStartUp().ToJson().dump() + "\n";
    }
    for (const std::string& line : bad.lines) {
        text += line + "\n";
    }
    std::istringstream input(text);
    Recording recording;
    std::string error;
    EXPECT_FALSE(Recording::Parse(input, "bad.replay", recording, error));
    // rfind with position 0 can match only at the very beginning, so this is a "starts with" check
    // that still prints the whole error when it fails.
    EXPECT_EQ(error.rfind(bad.message, 0), 0u) << error;
}

// Gives a valid start line with one field replaced, or removed when the value is c_Remove. A field
// written as "options.ads" is looked up inside the nested options object: the eight characters of
// "options." are dropped and "ads" is changed there.
std::string StartWith(const std::string& _Field, const nlohmann::json& _Value) {
    // Going through text gives a plain nlohmann::json, which keeps its keys sorted. The dumped
    // line may therefore have its fields in another order than the writer's, and the reader must
    // not depend on that order.
    nlohmann::json start = nlohmann::json::parse(SomeStartUp().ToJson().dump());
    nlohmann::json* target = &start;
    std::string field = _Field;
    if (field.starts_with("options.")) {
        target = &start["options"];
        field = field.substr(8);
    }
    if (_Value.is_discarded()) {
        target->erase(field);
    } else {
        (*target)[field] = _Value;
    }
    return start.dump();
}

// Marks a field for removal in StartWith. A discarded value cannot occur in real JSON text, so it
// cannot be confused with a value a case might want to set, null included.
const nlohmann::json c_Remove = nlohmann::json(nlohmann::json::value_t::discarded);

// A missing pick is accepted and read as "random", unlike a missing seed, which is an error in the
// cases below. Recordings without that field must stay readable.
TEST(RecordingTest, ARecordingFromBeforeThePickOptionPicksAtRandom) {
    StartUp startUp;
    std::string error;
    ASSERT_TRUE(StartUp::FromJson(nlohmann::json::parse(StartWith("options.autoplay_pick", c_Remove)),
                                  startUp, error))
        << error;
    EXPECT_EQ(startUp.autoplayPick, "random");
}

INSTANTIATE_TEST_SUITE_P(
    Recordings, BadRecordingTest,
    testing::Values(
        BadRecording{"Empty", false, {}, "bad.replay: empty"},
        BadRecording{"NotJson", true, {"{\"type\":"}, "bad.replay:2: not a JSON object"},
        BadRecording{"NoStartLine",
                     false,
                     {R"({"type":"state","frame":0,"scene":"Game"})"},
                     "bad.replay:1: type: a recording begins with its \"start\" line"},
        BadRecording{"OtherFormat",
                     false,
                     {StartWith("format", "other")},
                     "bad.replay:1: format: expected \"crepe-replay\""},
        BadRecording{
            "NewerVersion", false, {StartWith("version", 2)}, "bad.replay:1: version: this build reads"},
        BadRecording{"NoSeed", false, {StartWith("seed", c_Remove)}, "bad.replay:1: seed: missing"},
        BadRecording{
            "NegativeSeed", false, {StartWith("seed", -1)}, "bad.replay:1: seed: expected a whole number"},
        BadRecording{
            "UnknownAds", false, {StartWith("options.ads", "sometimes")}, "bad.replay:1: options.ads:"},
        BadRecording{"UnknownPick",
                     false,
                     {StartWith("options.autoplay_pick", "sideways")},
                     "bad.replay:1: options.autoplay_pick:"},
        BadRecording{"SkillAboveOne",
                     false,
                     {StartWith("options.autoplay_skill", 1.5)},
                     "bad.replay:1: options.autoplay_skill:"},
        BadRecording{
            "NoAutoplayLevels", false, {StartWith("options.autoplay", 0)}, "bad.replay:1: options.autoplay:"},
        BadRecording{"BadClock", false, {StartWith("clock", "2026-02-30 10:00:00")}, "bad.replay:1: clock:"},
        BadRecording{"BadScreen",
                     false,
                     {StartWith("screen", nlohmann::json::array({0, 10}))},
                     "bad.replay:1: screen:"},
        BadRecording{"NoStep", false, {StartWith("step", 0)}, "bad.replay:1: step:"},
        BadRecording{"BadStoreValue",
                     false,
                     {StartWith("store", {{"Currency", {{"int", "32"}}}})},
                     "bad.replay:1: store.Currency.int:"},
        BadRecording{"UntypedStoreValue",
                     false,
                     {StartWith("store", {{"Currency", 32}})},
                     "bad.replay:1: store.Currency:"},
        BadRecording{"SecondStart", true, {SomeStartUp().ToJson().dump()}, "bad.replay:2: type: a second"},
        BadRecording{"UnknownType",
                     true,
                     {R"({"type":"teleport","frame":3})"},
                     "bad.replay:2: type: unknown line type"},
        BadRecording{"NoType", true, {R"({"frame":3})"}, "bad.replay:2: type: missing"},
        BadRecording{
            "BadInput", true, {R"({"type":"key_down","frame":3,"key":"Hyper"})"}, "bad.replay:2: key:"},
        BadRecording{
            "NegativeFrameTime", true, {R"({"type":"frame","frame":3,"dt":-0.1})"}, "bad.replay:2: dt:"},
        BadRecording{"BadState",
                     true,
                     {R"({"type":"state","frame":3,"scene":"Game","coins":"many"})"},
                     "bad.replay:2: coins:"},
        BadRecording{"BadNetwork",
                     true,
                     {R"({"type":"network","frame":3,"reachable":1})"},
                     "bad.replay:2: reachable:"},
        BadRecording{
            "BadScreenChange", true, {R"({"type":"screen","frame":3,"width":10})"}, "bad.replay:2: height:"},
        BadRecording{
            "ReportNotText", true, {R"({"type":"report","frame":3,"line":{}})"}, "bad.replay:2: line:"},
        BadRecording{"EndWithoutStore",
                     true,
                     {R"({"type":"end","frame":3,"exit":0})"},
                     "bad.replay:2: store: missing"},
        BadRecording{"FramesOutOfOrder",
                     true,
                     {R"({"type":"network","frame":5,"reachable":true})",
                      R"({"type":"network","frame":4,"reachable":false})"},
                     "bad.replay:3: frame: 4 comes after frame 5"},
        BadRecording{"LineAfterTheEnd",
                     true,
                     {R"({"type":"end","frame":3,"exit":0,"store":{}})",
                      R"({"type":"network","frame":4,"reachable":true})"},
                     "bad.replay:3: type: a line after the \"end\" line"}),
    [](const testing::TestParamInfo<BadRecording>& _Info) { return std::string(_Info.param.name); });

// Takes a store to a snapshot, to JSON text, back to a snapshot and into a second store, comparing
// on the way. The values are those a careless round trip loses: the smallest int, minus zero, a
// third, an infinity, a NaN, and text with a line break and quotes. JSON has no literal for
// infinity or NaN, so those need an encoding other than a plain number.
TEST(StoreSnapshotTest, ReadsWritesAndKeepsEveryValueExactly) {
    engine::MemoryKeyValueStore store;
    store.SetInt("Currency", std::numeric_limits<int>::min());
    store.SetFloat("Minus zero", -0.0f);
    store.SetFloat("Third", 1.0f / 3.0f);
    store.SetFloat("Infinite", -std::numeric_limits<float>::infinity());
    store.SetFloat("Not a number", std::numeric_limits<float>::quiet_NaN());
    store.SetString("Text", "line\nbreak \"quoted\"");
    const std::optional<StoreSnapshot> snapshot = StoreSnapshot::Read(store);
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->Size(), 6u);

    StoreSnapshot back;
    std::string error;
    ASSERT_TRUE(StoreSnapshot::FromJson(nlohmann::json::parse(snapshot->ToJson().dump()), back, error))
        << error;
    // The NaN makes this more than a check of the text: NaN is not equal to itself under ==, so an
    // empty result requires FirstDifference to compare floats in another way.
    EXPECT_EQ(StoreSnapshot::FirstDifference(*snapshot, back), "");
    engine::MemoryKeyValueStore copy;
    back.WriteTo(copy);
    EXPECT_EQ(StoreSnapshot::FirstDifference(*snapshot, *StoreSnapshot::Read(copy)), "");
    // Compared by bits because -0.0f == 0.0f is true, and a lost sign would pass an ordinary
    // comparison.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(copy.GetFloat("Minus zero")), std::bit_cast<std::uint32_t>(-0.0f));
    EXPECT_EQ(copy.GetString("Text"), "line\nbreak \"quoted\"");
}

// Checks which key is named and how values are worded. An empty text means no difference. When
// several keys differ, the first in alphabetical order is reported: with both Currency and Level
// changed, only Currency appears.
TEST(StoreSnapshotTest, NamesTheFirstKeyThatDiffers) {
    // Builds a snapshot from a short list; the C++ type of each value picks the stored type, so 2
    // and 2.0f are different entries.
    auto snapshot = [](std::initializer_list<std::pair<const char*, StoreSnapshot::Value>> _Values) {
        StoreSnapshot result;
        for (const auto& [key, value] : _Values) {
            result.Set(key, value);
        }
        return result;
    };
    const StoreSnapshot recorded = snapshot({{"Currency", 32}, {"Level", 2}, {"Rating_0", 0.5f}});
    struct Case {
        StoreSnapshot replayed;
        std::string difference;
    };
    // The type counts as well as the value. A float is marked "(float)" and a string is quoted, so
    // that 2 against 2.0f, or 32 against "32", does not read as a difference between two equal
    // values. A key present on one side only is reported from either side, as Level and Extra
    // show.
    const std::vector<Case> cases = {
        {snapshot({{"Currency", 32}, {"Level", 2}, {"Rating_0", 0.5f}}), ""},
        {snapshot({{"Currency", 30}, {"Level", 3}, {"Rating_0", 0.5f}}),
         "Currency: recorded 32, replayed 30"},
        {snapshot({{"Currency", 32}, {"Rating_0", 0.5f}}), "Level: recorded 2, missing from the replay"},
        {snapshot({{"Currency", 32}, {"Extra", 1}, {"Level", 2}, {"Rating_0", 0.5f}}),
         "Extra: not in the recording, replayed 1"},
        {snapshot({{"Currency", 32}, {"Level", 2.0f}, {"Rating_0", 0.5f}}),
         "Level: recorded 2, replayed 2 (float)"},
        {snapshot({{"Currency", 32}, {"Level", 2}, {"Rating_0", -0.5f}}),
         "Rating_0: recorded 0.5 (float), replayed -0.5 (float)"},
        {snapshot({{"Currency", std::string("32")}, {"Level", 2}, {"Rating_0", 0.5f}}),
         "Currency: recorded 32, replayed \"32\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StoreSnapshot::FirstDifference(recorded, c.replayed), c.difference);
    }
}

// The fields are compared in the order scene, phase, level, coins, rating, and the first mismatch
// is the one reported. The COOKING case also differs in level and coins, yet only the phase is
// named. An empty optional against a value is a difference too and is worded as null.
TEST(StateDigestTest, NamesTheFirstFieldThatDiffers) {
    const StateDigest recorded{"Game", "POURING", 1, 32, 0.25f};
    const std::vector<std::pair<StateDigest, std::string>> cases = {
        {{"Game", "POURING", 1, 32, 0.25f}, ""},
        {{"Preload", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
         R"(scene: recorded "Game", replayed "Preload")"},
        {{"Game", "COOKING", 2, 0, 0.25f}, R"(phase: recorded "POURING", replayed "COOKING")"},
        {{"Game", "POURING", 2, 0, 0.25f}, "level: recorded 1, replayed 2"},
        {{"Game", "POURING", 1, 0, 0.5f}, "coins: recorded 32, replayed 0"},
        {{"Game", "POURING", 1, 32, 0.5f}, "rating: recorded 0.25, replayed 0.5"},
        {{"Game", "POURING", 1, 32, std::nullopt}, "rating: recorded 0.25, replayed null"},
    };
    for (const auto& [replayed, difference] : cases) {
        EXPECT_EQ(StateDigest::FirstDifference(recorded, replayed), difference);
        // Each replayed digest also goes through JSON text and back, which covers the empty
        // optionals of the Preload case as well as full digests.
        StateDigest back;
        std::string error;
        ASSERT_TRUE(StateDigest::FromJson(nlohmann::json::parse(replayed.ToJson().dump()), back, error))
            << error;
        EXPECT_EQ(StateDigest::FirstDifference(replayed, back), "") << "reads back as written";
    }
}

// Whole runs of the small pouring scene, recorded and replayed in this process as the executable does.
class ReplayRunTest : public PouringFixture {
protected:
    // Declared before path, whose initializer uses it; members are initialized in the order of
    // their declaration.
    engine::test::TempDirectory directory;
    std::filesystem::path path = directory.Path() / "squares.replay";
    // Filled by the player that Record creates, for a test to compare with the lines of its
    // replay.
    std::vector<std::string> recordedLines;

    // Irregular frame times, like a window's.
    static double WindowStep(std::int64_t _Frame) {
        // The step depends on the frame number alone: frame 1 takes index 1, 1/24 s, frame 2 takes
        // 0.0213 s, and frame 4 wraps round to index 0, 1/60 s.
        constexpr std::array<double, 4> c_Steps{1.0 / 60.0, 1.0 / 24.0, 0.0213, 1.0 / 60.0};
        return c_Steps[static_cast<std::size_t>(_Frame) % c_Steps.size()];
    }

    // Makes the same player for recording and for replaying. Each line it writes is kept in _Lines
    // and then passed to _Also, which hands it to the recorder or has the replayer check it.
    // Replay takes the settings from here and not from the recording, so they should agree with
    // the StartUp that Record fills in.
    std::unique_ptr<autoplay::ScriptedPlayer>
    MakePlayer(std::vector<std::string>& _Lines, const std::function<void(const std::string&)>& _Also) {
        autoplay::ScriptedPlayerSettings settings;
        settings.levels = 1;
        settings.skill = 0.6f;
        settings.seed = 9;
        settings.shop = false;
        // _Lines is held by reference and must outlive the player. _Also is copied, but what it
        // refers to is not, so callers declare the recorder or replayer before the player and it
        // is destroyed after it.
        settings.writeLine = [&_Lines, _Also](const std::string& _Line) {
            _Lines.push_back(_Line);
            _Also(_Line);
        };
        return std::make_unique<autoplay::ScriptedPlayer>(std::move(settings));
    }

    // Frames until the scripted player is done (at most two minutes of game time), each timed by _Step.
    template <class Step>
    static std::int64_t RunLevel(const autoplay::ScriptedPlayer& _Player, Step _Step, RunRecorder* _Recorder,
                                 RunReplayer* _Replayer, std::int64_t _Limit = 7200) {
        std::int64_t ran = 0;
        // The loop ends on a quit request or at _Limit, which counts frames; _Player itself is not
        // asked. If quitting is already requested on entry, no frame runs and the result is 0.
        // Callers look at the player's status to tell a finished run from one that hit the limit.
        while (ran < _Limit && !engine::Application::IsQuitRequested()) {
            // The count is that of frames already run, so one more is the number of the frame
            // about to run. WindowStep and the replayer's GetFrameTime are both looked up by that
            // number.
            const double step = _Step(engine::Time::GetFrameCount() + 1);
            // The recorder is told the step before the frame runs and looks at the outcome after
            // it, so the two calls must stay on either side of Engine::Frame.
            if (_Recorder != nullptr) {
                _Recorder->BeginFrame(step);
            }
            engine::Engine::Frame(step);
            ++ran;
            if (_Recorder != nullptr) {
                _Recorder->EndFrame();
            }
            if (_Replayer != nullptr) {
                _Replayer->EndFrame();
            }
        }
        (void)_Player;
        return ran;
    }

    // Plays one level of the squares with the scripted player at window-like frame times, recorded.
    static constexpr int c_StartCoins = 700;

    // Sets up the level and the coins, starts the recorder, creates the player, loads the scene
    // and runs to the end. Replay goes through the matching steps in the same order, and a change
    // to one usually needs the same change in the other.
    void Record() {
        ASSERT_TRUE(LevelLaunch::Request("Squares"));
        // The coins are put in the store before the recorder starts. startUp.store is not filled
        // here, yet a replay is expected to begin from this amount.
        engine::Services::Store().SetInt(SaveManager::c_CurrencyKey, c_StartCoins);
        StartUp startUp;
        startUp.level = "Squares";
        startUp.autoplay = 1;
        startUp.seed = 9;
        startUp.autoplaySkill = 0.6f;
        startUp.autoplayShop = false;
        startUp.window = false;
        // Taken from the installed clock, so that dates saved during the replay can be the same as
        // those saved now.
        startUp.clock = engine::Services::Clock().Now();
        startUp.screenWidth = engine::Screen::GetWidth();
        startUp.screenHeight = engine::Screen::GetHeight();
        startUp.step = engine::Time::c_DefaultFixedStep;
        std::string error;
        auto recorder = RunRecorder::Start(path, startUp,
                                           std::make_unique<engine::FixedNetworkReachability>(true), error);
        ASSERT_TRUE(recorder) << error;
        auto player =
            MakePlayer(recordedLines, [&](const std::string& _Line) { recorder->WriteReport(_Line); });
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Game"));
        // Closes the frame in which the scene was loaded, before RunLevel runs its first one.
        // There is no BeginFrame for it, as no step was taken. Replay makes the same extra call
        // after loading.
        recorder->EndFrame();
        RunLevel(*player, WindowStep, recorder.get(), nullptr);
        ASSERT_EQ(player->GetStatus(), autoplay::ScriptedPlayer::Status::Finished);
        // Finish gives back an error text; empty means the recording was completed.
        EXPECT_EQ(recorder->Finish(player->GetExitCode()), "");
    }

    // A fresh start of everything, as a new process finds it, with the machine's clock at _Now.
    void Restart(const engine::DateTime& _Now) {
        // The reset comes first because the lines after it put back what a new process would set
        // up. The asset root must be set before the settings are loaded from it.
        engine::Engine::ResetAll();
        engine::Assets::SetRoot(assets.Path());
        ASSERT_EQ(engine::Content::LoadSettings().GetMessage(), "");
        engine::Services::Install(std::make_unique<engine::ManualClock>(_Now));
    }

    // Replays the recording; the verdict, and the lines the scripted player wrote.
    template <class Step> RunReplayer::Verdict Replay(Step _Step, std::vector<std::string>& _Lines) {
        // Reads the file Record left at path and plays it again under a RunReplayer. _Step is
        // given the replayer and the frame number, so a test can use the recorded times or
        // deliberately wrong ones.
        Recording recording;
        std::string error;
        // EXPECT and not ASSERT, because ASSERT works only in functions that return void and this
        // one returns the verdict.
        EXPECT_TRUE(Recording::Read(path, recording, error)) << error;
        // Must come before the recording is moved into the replayer on the next line.
        EXPECT_TRUE(LevelLaunch::Request(recording.startUp.level));
        RunReplayer replayer(std::move(recording), "squares.replay");
        replayer.Install();
        replayer.Attach();
        auto player = MakePlayer(_Lines, [&](const std::string& _Line) { replayer.CheckReport(_Line); });
        EXPECT_TRUE(engine::SceneManager::LoadSceneNow("Game"));
        replayer.EndFrame();
        // The limit is the recording's own number of frames, so a replay that has not quit by then
        // is stopped instead of running past the recorded data.
        const std::int64_t ran = RunLevel(
            *player, [&](std::int64_t _Frame) { return _Step(replayer, _Frame); }, nullptr, &replayer,
            replayer.GetFrameCount());
        // A player still in the middle of its level when the frames run out has no final result,
        // so 1 is passed as the exit code in its place.
        return replayer.Finish(
            ran, player->GetStatus() == autoplay::ScriptedPlayer::Status::Playing ? 1 : player->GetExitCode(),
            false);
    }
};

// Records a level, restarts years later and replays it with the recorded frame times. Report
// lines, coins and the saved date must come out the same. A level that earned nothing would prove
// little about the store, hence the check that the coins rose above the starting 700.
TEST_F(ReplayRunTest, ALevelAtWindowFrameTimesReplaysToTheSameLinesAndStoreOnAnotherDay) {
    Record();
    ASSERT_EQ(recordedLines.size(), 1u);
    // The coins and the date are read before Restart, which resets the engine that holds them.
    const int coins = engine::Services::Store().GetInt(SaveManager::c_CurrencyKey);
    EXPECT_GT(coins, c_StartCoins);
    const std::string lastDate = engine::Services::Store().GetString(SaveManager::c_LastDateTimeKey);
    // The saved visit time comes from the recording's clock: its start plus whole seconds of game time.
    EXPECT_EQ(lastDate.substr(0, 13), "2026-01-01 12") << lastDate;

    // Far from the recorded date, so that any use of the machine's clock by the game would show up
    // in the saved date below.
    Restart({2031, 7, 14, 18, 30, 0});
    std::vector<std::string> lines;
    const RunReplayer::Verdict verdict = Replay(
        [](const RunReplayer& _Replayer, std::int64_t _Frame) { return _Replayer.GetFrameTime(_Frame); },
        lines);
    EXPECT_EQ(verdict.exitCode, 0) << verdict.message;
    EXPECT_NE(verdict.message.find("matches"), std::string::npos) << verdict.message;
    EXPECT_EQ(lines, recordedLines);
    EXPECT_EQ(engine::Services::Store().GetString(SaveManager::c_LastDateTimeKey), lastDate)
        << "the machine's clock never reaches the game in a replay";
    EXPECT_EQ(engine::Services::Store().GetInt(SaveManager::c_CurrencyKey), coins)
        << "the replay started from the recorded coins";
}

// The clock is set to the day of the recording and the file is untouched, so the frame times are
// what differs: a constant step replaces the irregular ones. The replay must report this with its
// own exit code and a message that names the frame and shows the recorded state.
TEST_F(ReplayRunTest, ReplayedAtTheWrongFrameTimesItDivergesAtANamedFrame) {
    Record();
    Restart({2026, 1, 1, 12, 0, 0});
    std::vector<std::string> lines;
    const RunReplayer::Verdict verdict =
        Replay([](const RunReplayer&, std::int64_t) { return engine::Time::c_DefaultFixedStep; }, lines);
    EXPECT_EQ(verdict.exitCode, RunReplayer::c_DivergedExitCode);
    EXPECT_EQ(verdict.message.rfind("replay squares.replay diverges at frame ", 0), 0u) << verdict.message;
    EXPECT_NE(verdict.message.find("recorded state: {"), std::string::npos) << verdict.message;
}

// Changes one number in an otherwise good recording and replays it at the right frame times. The
// game then behaves as recorded, and the altered line is what it disagrees with, so the divergence
// must be reported at exactly that frame.
TEST_F(ReplayRunTest, AlteredRecordingsDivergeWhereTheyWereAltered) {
    Record();
    std::ifstream input(path);
    std::vector<std::string> original;
    for (std::string line; std::getline(input, line);) {
        original.push_back(line);
    }
    input.close();
    // The first state line with coins after frame 0: claim more coins from that frame on.
    std::size_t changed = 0;
    std::int64_t frame = 0;
    // Index 0 is the start line and is skipped, which also lets changed == 0 mean that no suitable
    // line was found.
    for (std::size_t i = 1; i < original.size(); ++i) {
        nlohmann::json line = nlohmann::json::parse(original[i]);
        // Coins can be null in a state outside a level, so the number check is needed before
        // reading them as an int.
        if (line["type"] == "state" && line["coins"].is_number() && line["frame"].get<std::int64_t>() > 1) {
            frame = line["frame"].get<std::int64_t>();
            line["coins"] = line["coins"].get<int>() + 5;
            original[i] = line.dump();
            changed = i;
            break;
        }
    }
    ASSERT_NE(changed, 0u);
    // The stream is a temporary, destroyed at the end of this statement, so the file is written
    // and closed before Replay opens it. Truncating first loses nothing, as the lines are already
    // in memory.
    std::ofstream(path, std::ios::trunc) << [&] {
        std::string text;
        for (const std::string& line : original) {
            text += line + "\n";
        }
        return text;
    }();

    Restart({2026, 1, 1, 12, 0, 0});
    std::vector<std::string> lines;
    const RunReplayer::Verdict verdict = Replay(
        [](const RunReplayer& _Replayer, std::int64_t _Frame) { return _Replayer.GetFrameTime(_Frame); },
        lines);
    EXPECT_EQ(verdict.exitCode, RunReplayer::c_DivergedExitCode);
    const std::string expected = "replay squares.replay diverges at frame " + std::to_string(frame) + " (";
    EXPECT_EQ(verdict.message.rfind(expected, 0), 0u) << verdict.message;
    // Scene, phase and level come before coins in the comparison and were left alone, so coins is
    // the first field to differ.
    EXPECT_NE(verdict.message.find(" s of game time): coins: recorded "), std::string::npos)
        << verdict.message;
}

// Without a game: the screen size and the network answer change at the recorded frames.
class ReplayOutsideWorldTest : public engine::test::EngineFixture {};

// Runs six empty frames while the network and the window change, then replays them without
// touching either. What the game sees in each frame must be the same both times: (true, 1080)
// twice, (false, 600) twice, then (true, 600) twice.
TEST_F(ReplayOutsideWorldTest, ScreenAndNetworkChangeAtTheRecordedFrames) {
    engine::test::TempDirectory directory;
    const auto path = directory.Path() / "world.replay";
    auto source = std::make_unique<engine::FixedNetworkReachability>(true);
    // Kept because ownership of the source moves into the recorder below. The pointer is used only
    // inside the block where the recorder is alive.
    engine::FixedNetworkReachability* network = source.get();
    StartUp startUp;
    startUp.screenWidth = engine::Screen::GetWidth();
    startUp.screenHeight = engine::Screen::GetHeight();
    startUp.step = engine::Time::c_DefaultFixedStep;
    startUp.clock = {2026, 1, 1, 12, 0, 0};
    std::string error;
    std::vector<std::pair<bool, int>> seen;
    {
        auto recorder = RunRecorder::Start(path, startUp, std::move(source), error);
        ASSERT_TRUE(recorder) << error;
        for (int frame = 1; frame <= 6; ++frame) {
            // The changes are made before BeginFrame, so they belong to frame 3 itself and not to
            // the one after it.
            if (frame == 3) {
                network->SetReachable(false);       // the machine goes offline between frames 2 and 3
                engine::Screen::SetSize(600, 1000); // and the window is resized
            }
            if (frame == 5) {
                network->SetReachable(true);
            }
            recorder->BeginFrame(engine::Time::c_DefaultFixedStep);
            engine::Engine::Frame(engine::Time::c_DefaultFixedStep);
            recorder->EndFrame();
            // Frame n is stored at index n - 1: seen[1] is frame 2, the last before the change,
            // and seen[2] is frame 3, the first with it.
            seen.emplace_back(engine::Services::Network().IsReachable(), engine::Screen::GetWidth());
        }
        EXPECT_EQ(recorder->Finish(0), "");
    }
    EXPECT_EQ(seen[1], std::make_pair(true, 1080));
    EXPECT_EQ(seen[2], std::make_pair(false, 600))
        << "the game sees the change from the frame it happened in";

    // The window is 600 wide at this point, while the replay's first frame is expected to see 1080
    // again.
    engine::Engine::ResetAll();
    Recording recording;
    ASSERT_TRUE(Recording::Read(path, recording, error)) << error;
    RunReplayer replayer(std::move(recording), "world.replay");
    replayer.Install();
    replayer.Attach();
    std::vector<std::pair<bool, int>> replayed;
    // Nothing in this loop sets the network or the screen size, so the changes have to come from
    // the replayer. The number of frames comes from the recording; if it were not six, the
    // comparison with seen would fail on length.
    for (int frame = 1; frame <= replayer.GetFrameCount(); ++frame) {
        engine::Engine::Frame(replayer.GetFrameTime(frame));
        replayer.EndFrame();
        replayed.emplace_back(engine::Services::Network().IsReachable(), engine::Screen::GetWidth());
    }
    EXPECT_EQ(replayed, seen);
    const RunReplayer::Verdict verdict = replayer.Finish(replayer.GetFrameCount(), 0, false);
    EXPECT_EQ(verdict.exitCode, 0) << verdict.message;
}

} // namespace
} // namespace crepe::test
