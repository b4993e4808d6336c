// Input recorded where the engine applies it and fed back: the text form of events, the recorder
// hearing every feed, and a playback that reproduces the recorded frames as the only input.
#include "engine/input/InputEvent.h"
#include "engine/input/InputPlayback.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/ScriptedInput.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace engine::test {
namespace {

// Checks the text form of single input events, then runs a recorder and a playback against live
// frames. Scripted feeds and directly queued events reach Input as frames run; the recorder's
// callback collects them with their frame numbers, and a playback filled from that list must show
// the game the same states again. The cases work on the engine's global input, so each feed is set
// up before the frames that should pump it. A living playback shuts out the other feeds.
class InputRecordingTest : public EngineFixture {};

// What the game sees of the input in one frame.
struct FrameState {
    // A press and release inside one frame gives down and up both true with held false, so the
    // three flags can't be derived from each other.
    bool down = false;
    bool held = false;
    bool up = false;
    glm::vec2 position{0.0f};
    bool w = false;
    // Compares the position exactly, without a tolerance, so a replayed coordinate may not differ
    // at all.
    bool operator==(const FrameState&) const = default;
};

// Call it after a frame and before the next, since the down and up flags last one frame. The
// values fill FrameState in declaration order; swapping two bools there would compile and mix them
// up.
FrameState See() {
    return {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0),
            Input::GetMousePosition(), Input::GetKeyDown(KeyCode::W)};
}

TEST(InputEventLineTest, EveryKindRoundTripsExactly) {
    // Values that a careless format would lose: fractions needing every float digit, a tiny
    // negative exponent, and a frame of 9000000000, which doesn't fit in 32 bits.
    const std::vector<FrameInputEvent> events = {
        {1, {InputEventKind::PointerDown, {540.0f, 1229.961f}}},
        {2, {InputEventKind::PointerMove, {0.1f, -3.0e-7f}}},
        {3, {InputEventKind::PointerUp, {1079.999f, 0.0f}}},
        {4, {InputEventKind::KeyDown, {}, KeyCode::W}},
        {4, {InputEventKind::KeyUp, {}, KeyCode::Space}},
        {9000000000, {InputEventKind::KeyDown, {}, KeyCode::F12}},
    };
    for (const FrameInputEvent& event : events) {
        const std::string line = FormatInputEventLine(event);
        FrameInputEvent back;
        std::string error;
        ASSERT_TRUE(ParseInputEventLine(line, back, error)) << line << ": " << error;
        EXPECT_EQ(back, event) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos);
    }
    // Pins the exact text: type comes first, then frame, a whole coordinate keeps its ".0", and a
    // key event carries no position.
    EXPECT_EQ(FormatInputEventLine({12, {InputEventKind::PointerDown, {540.0f, 300.5f}}}),
              R"({"type":"pointer_down","frame":12,"x":540.0,"y":300.5})");
    EXPECT_EQ(FormatInputEventLine({40, {InputEventKind::KeyDown, {}, KeyCode::W}}),
              R"({"type":"key_down","frame":40,"key":"W"})");
}

TEST(InputEventLineTest, EveryKeyHasAName) {
    // Starts at 1, leaving out value 0. Two keys sharing a name would fail here, because the
    // lookup can return only one of them.
    for (int i = 1; i < static_cast<int>(KeyCode::Count); ++i) {
        const auto key = static_cast<KeyCode>(i);
        EXPECT_EQ(FindKeyCode(KeyCodeName(key)), key) << KeyCodeName(key);
    }
    EXPECT_EQ(KeyCodeName(KeyCode::Alpha7), "Alpha7");
    EXPECT_FALSE(FindKeyCode("None"));
    // Lookup is case-sensitive: "W" is a key name, "w" is not.
    EXPECT_FALSE(FindKeyCode("w"));
}

struct BadLine {
    // Becomes the suffix of the test's name, so GoogleTest needs it unique and made of letters,
    // digits or underscores.
    const char* name;
    const char* line;
    // Text that must appear somewhere in the error; the rest of the message is free to change.
    const char* problem;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside BadLine;
// otherwise failures print the struct's raw bytes.
void PrintTo(const BadLine& _Case, std::ostream* _Out) {
    *_Out << _Case.name;
}

class InputEventBadLineTest : public testing::TestWithParam<BadLine> {};

TEST_P(InputEventBadLineTest, NamesTheField) {
    // Starts from a filled event so that a partial write shows: in TextX the frame is valid, and
    // storing its 1 before x is refused would replace the 7.
    FrameInputEvent event{7, {InputEventKind::KeyDown, {}, KeyCode::C}};
    const FrameInputEvent before = event;
    std::string error;
    EXPECT_FALSE(ParseInputEventLine(GetParam().line, event, error));
    EXPECT_NE(error.find(GetParam().problem), std::string::npos) << error;
    EXPECT_EQ(event, before) << "a bad line leaves the event alone";
}

// Each object breaks one field and keeps the others valid, so the error can only be about that
// field. Frames count from 1, hence FrameZero; 1e300 is a valid JSON number but exceeds the range
// of a float.
INSTANTIATE_TEST_SUITE_P(
    Lines, InputEventBadLineTest,
    testing::Values(BadLine{"NotJson", R"({"type":)", "not a JSON object"},
                    BadLine{"UnknownType", R"({"type":"pointer_drag","frame":1,"x":0,"y":0})", "type:"},
                    BadLine{"NoFrame", R"({"type":"pointer_up","x":0,"y":0})", "frame:"},
                    BadLine{"FrameZero", R"({"type":"pointer_up","frame":0,"x":0,"y":0})", "frame:"},
                    BadLine{"FractionalFrame", R"({"type":"pointer_up","frame":1.5,"x":0,"y":0})", "frame:"},
                    BadLine{"TextX", R"({"type":"pointer_move","frame":1,"x":"1","y":0})", "x:"},
                    BadLine{"NoY", R"({"type":"pointer_move","frame":1,"x":1})", "y:"},
                    BadLine{"HugeY", R"({"type":"pointer_move","frame":1,"x":1,"y":1e300})", "y:"},
                    BadLine{"UnknownKey", R"({"type":"key_down","frame":1,"key":"Hyper"})", "key:"},
                    BadLine{"NoKey", R"({"type":"key_up","frame":1})", "key:"}),
    [](const testing::TestParamInfo<BadLine>& _Info) { return std::string(_Info.param.name); });

TEST_F(InputRecordingTest, RecorderHearsEveryFeedInTheOrderApplied) {
    std::vector<FrameInputEvent> heard;
    // The callback holds a reference to the list, so the list is declared first and outlives the
    // recorder.
    InputRecorder recorder([&](const FrameInputEvent& _Event) { heard.push_back(_Event); });
    ScriptedInput script;
    script.TapAt(1.0 / 60.0, {10, 20}).KeyAt(3.0 / 60.0, KeyCode::W);
    Input::QueuePointerMove({5, 5}); // queued outside any feed, before the first frame
    RunFrames(4);

    // The queued move comes before the tap although the script was created earlier. Times of 1/60
    // and 3/60 land on frames 1 and 3.
    const std::vector<FrameInputEvent> expected = {
        {1, {InputEventKind::PointerMove, {5, 5}}},   {1, {InputEventKind::PointerDown, {10, 20}}},
        {1, {InputEventKind::PointerUp, {10, 20}}},   {3, {InputEventKind::KeyDown, {}, KeyCode::W}},
        {3, {InputEventKind::KeyUp, {}, KeyCode::W}},
    };
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(recorder.GetEventCount(), 5);
}

TEST_F(InputRecordingTest, PlaybackReproducesEveryFrameAndIsTheOnlyInput) {
    // Record a drag, a tap and a key, with what the game saw in each frame.
    std::vector<FrameInputEvent> recorded;
    std::vector<FrameState> seen;
    {
        InputRecorder recorder([&](const FrameInputEvent& _Event) { recorded.push_back(_Event); });
        ScriptedInput script;
        script.DragAt(0.0, {100, 100}, {200, 400}, 5.0 / 60.0, 5)
            .TapAt(8.0 / 60.0, {7, 8})
            .KeyAt(9.0 / 60.0, KeyCode::W);
        // The last scripted event is at 9/60, so the final frames are idle and must replay as idle
        // too.
        for (int i = 0; i < 12; ++i) {
            RunFrames(1);
            seen.push_back(See());
        }
    }
    // With nothing recorded, two runs without input could compare equal and prove nothing.
    ASSERT_FALSE(recorded.empty());

    // Recorded frame numbers count from the start of a run, so the engine starts over before the
    // replay. The recorder and its script are already destroyed by the block above.
    Engine::ResetAll();
    InputPlayback playback;
    for (const FrameInputEvent& event : recorded) {
        playback.Add(event);
    }
    // A finger and a keyboard beside the playback are pumped but not heard.
    ScriptedInput other;
    // The press at (999, 999) would show up in the compared states, but key C is not part of
    // FrameState and needs its own check in the loop.
    other.PressAt(0.0, {999, 999}).KeyAt(0.0, KeyCode::C);
    Input::QueuePointerUp({1, 1});
    std::vector<FrameState> replayed;
    for (int i = 0; i < 12; ++i) {
        RunFrames(1);
        replayed.push_back(See());
        EXPECT_FALSE(Input::GetKeyDown(KeyCode::C));
    }
    EXPECT_EQ(replayed, seen);
    EXPECT_TRUE(playback.IsFinished());
    EXPECT_TRUE(other.IsFinished()) << "the other feed was still pumped";
}

TEST_F(InputRecordingTest, OtherFeedsCountAgainOnceThePlaybackIsGone) {
    {
        InputPlayback playback;
        playback.Add({1, {InputEventKind::KeyDown, {}, KeyCode::A}});
        RunFrames(1);
        EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    }
    // Queued after the block has destroyed the playback; while it lived, this key would not have
    // been heard.
    Input::QueueKeyDown(KeyCode::B);
    RunFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::B));
}

TEST_F(InputRecordingTest, EventsOfAFrameKeepTheirOrderWhateverTheOrderAdded) {
    InputPlayback playback;
    // Added as frames 2, 1, 2: playback goes by frame number, and the two events of frame 2 keep
    // the order in which they were added. Reversed, they would leave the pointer at (1, 1).
    playback.Add({2, {InputEventKind::PointerDown, {1, 1}}});
    playback.Add({1, {InputEventKind::PointerMove, {3, 3}}});
    playback.Add({2, {InputEventKind::PointerUp, {2, 2}}});
    EXPECT_EQ(playback.GetLastFrame(), 2);
    RunFrames(1);
    EXPECT_EQ(Input::GetMousePosition(), glm::vec2(3, 3));
    RunFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::GetMousePosition(), glm::vec2(2, 2)) << "the release came after the press";
}

} // namespace
} // namespace engine::test
