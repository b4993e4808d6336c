// Pointer and key state per frame, fed by a scripted timeline.
#include "engine/input/Input.h"

#include "engine/input/ScriptedInput.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace engine::test {

// Pins how long press, hold and release states last by reading Input after each frame of a
// scripted timeline, where the script has to exist before the frames run and an event at n/60
// seconds shows in frame n.
class InputTest : public EngineFixture {};

TEST_F(InputTest, PressHoldReleaseAcrossFrames) {
    ScriptedInput script;
    script.PressAt(1.0 / 60.0, {10, 20}).MoveAt(2.0 / 60.0, {30, 40}).ReleaseAt(3.0 / 60.0, {50, 60});

    RunFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::GetMousePosition(), glm::vec2(10, 20));
    RunFrames(1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0)) << "pressed only in its first frame";
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::GetMousePosition(), glm::vec2(30, 40));
    RunFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::GetTouchCount(), 0);
    EXPECT_TRUE(script.IsFinished());
}

TEST_F(InputTest, PressAndReleaseInOneFrameBothShow) {
    ScriptedInput script;
    // Time 0 is applied in the first frame, just as 1/60 is in the test above.
    script.TapAt(0.0, {5, 5}).KeyAt(0.0, KeyCode::W);
    RunFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // A touch that began and ended within this frame still counts for it, whereas one released in
    // a later frame than its press is already gone in the release frame.
    EXPECT_EQ(Input::GetTouchCount(), 1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::C));
    RunFrames(1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
}

} // namespace engine::test
