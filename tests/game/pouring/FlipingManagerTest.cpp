// The flip step in the game scene: the pan lifts and tips back, upward drags work the tilt off, and the
// first frame that takes it below zero tosses the crepe, once; pulling down and a press begun during
// the lift do nothing.
#include "game/pouring/FlipingManager.h"

#include "game/pouring/FlipingView.h"
#include "tests/game/pouring/CookingSceneFixture.h"

#include <gtest/gtest.h>

namespace crepe::test {
namespace {

// Enters the FLIP phase before each test, so the lift is already under way when the body starts,
// and then plays a finger by queuing presses and moves between single frames. A test that needs
// input to count first waits for IsPlaying, which turns true when the lift is over. From then on
// upward travel lowers the manager's angle from its maximum, and the pan's real rotation is
// compared with it. Once the angle is below zero the pan tosses the crepe and the phase goes on to
// PREPARATION.
constexpr glm::vec2 c_Start{540.0f, 600.0f};

class FlipingManagerTest : public CookingSceneFixture {
protected:
    void SetUp() override {
        CookingSceneFixture::SetUp();
        StartLevel();
        Enter(GamePhase::FLIP);
    }
    static FlipingManager& Manager() { return *FlipingManager::Instance(); }
    // Turns the up vector with the pan and measures its lean from y toward z, so a level pan gives
    // 0 and an up of (0, 0.866, 0.5) gives 30 degrees. It reads tilt about the x axis only.
    static float PanTilt() {
        const glm::vec3 up = Pan().GetTransform()->GetRotation() * glm::vec3(0.0f, 1.0f, 0.0f);
        return glm::degrees(std::atan2(up.z, up.y));
    }
    // Pixels of upward travel that work off _Degrees of tilt in one frame.
    static float PixelsFor(float _Degrees, float _Sensivity) {
        // Inverts degrees = pixels * sensitivity * frame time, so it holds only for travel made
        // within one fixed step. With a sensitivity of 5 and a step of 0.02 s, 10 degrees would
        // take 100 pixels.
        return _Degrees / (_Sensivity * static_cast<float>(engine::Time::c_DefaultFixedStep));
    }
    static void WaitForTheLift() {
        for (int i = 0; i < 300 && !Manager().IsPlaying(); ++i) {
            RunFrames(1);
        }
        ASSERT_TRUE(Manager().IsPlaying());
    }
};

TEST_F(FlipingManagerTest, ThePanLiftsAndTipsBackBeforeItTakesInput) {
    EXPECT_FALSE(Manager().IsPlaying());
    EXPECT_TRUE(FlipingView::Instance()->IsVisible()) << "the hint is shown";
    const glm::vec3 hand = FlipingView::Instance()->GetHand()->GetTransform()->GetLocalPosition();
    RunFrames(10);
    EXPECT_GT(FlipingView::Instance()->GetHand()->GetTransform()->GetLocalPosition().y, hand.y)
        << "sliding up";
    WaitForTheLift();
    EXPECT_GT(Pan().GetTransform()->GetPosition().y, 0.5f) << "lifted";
    EXPECT_NEAR(PanTilt(), Manager().GetMaxAngle(), 0.01f);
    EXPECT_FLOAT_EQ(Manager().GetAngle(), Manager().GetMaxAngle());
}

TEST_F(FlipingManagerTest, APressBegunDuringTheLiftIsNotTaken) {
    Press(c_Start);
    RunFrames(1);
    WaitForTheLift();
    for (int i = 1; i <= 20; ++i) {
        Move(c_Start + glm::vec2(0.0f, 60.0f * static_cast<float>(i)));
        RunFrames(1);
    }
    EXPECT_FLOAT_EQ(Manager().GetAngle(), Manager().GetMaxAngle()) << "that press is not taken";
    Release(c_Start + glm::vec2(0.0f, 1200.0f));
    RunFrames(1);

    Press(c_Start);
    RunFrames(1);
    Move(c_Start + glm::vec2(0.0f, 40.0f));
    RunFrames(1);
    EXPECT_LT(Manager().GetAngle(), Manager().GetMaxAngle()) << "a new press is";
}

TEST_F(FlipingManagerTest, PullingDownDoesNotTipThePanBack) {
    WaitForTheLift();
    Press(c_Start);
    RunFrames(1);
    Move(c_Start + glm::vec2(0.0f, 50.0f));
    RunFrames(1);
    const float afterUp = Manager().GetAngle();
    EXPECT_LT(afterUp, Manager().GetMaxAngle());
    EXPECT_NEAR(PanTilt(), afterUp, 0.01f) << "the pan follows the remaining tilt";
    Move(c_Start - glm::vec2(0.0f, 300.0f));
    RunFrames(1);
    EXPECT_FLOAT_EQ(Manager().GetAngle(), afterUp) << "down counts as nothing";
    // The finger is still 250 pixels below the press point, yet this counts: travel is measured
    // from the last position, here 50 pixels up from -300.
    Move(c_Start - glm::vec2(0.0f, 250.0f));
    RunFrames(1);
    EXPECT_LT(Manager().GetAngle(), afterUp) << "up again goes on from there";
}

TEST_F(FlipingManagerTest, ALongDragTossesTheCrepeOnceOnTheFrameTheTiltPassesZero) {
    WaitForTheLift();
    Press(c_Start);
    RunFrames(1);
    // Equal steps of a little less than a tenth of the tilt: the eleventh takes it below zero.
    const float step = PixelsFor(Manager().GetMaxAngle() * 0.095f, Manager().GetSensivity());
    glm::vec2 at = c_Start;
    int tossedAt = -1;
    // Goes on past the expected toss, so that the later counts show the extra travel does not
    // start a second one.
    for (int i = 1; i <= 14; ++i) {
        at.y += step;
        Move(at);
        RunFrames(1);
        if (tossedAt < 0 && Pan().IsFlipping()) {
            tossedAt = i;
            EXPECT_LT(Manager().GetAngle(), 0.0f);
            EXPECT_NEAR(PanTilt(), 0.0f, 1e-3f) << "the pan levels out for the toss";
        }
    }
    // Ten steps work off 10 * 0.095 = 0.95 of the tilt and leave some; the eleventh makes 1.045
    // and takes it below zero.
    EXPECT_EQ(tossedAt, 11);
    EXPECT_FALSE(Manager().IsPlaying());
    Release(at);
    RunSeconds(0.4);
    WriteScreenshot("flip_in_the_air.png");
    ASSERT_TRUE(RunUntil([] { return Fsm().CurrentPhase == GamePhase::PREPARATION; }, 5.0));
    EXPECT_EQ(recorder->flips, 1);
    EXPECT_EQ(std::count(phases.begin(), phases.end(), GamePhase::PREPARATION), 1);
    EXPECT_FALSE(FlipingView::Instance()->IsVisible());
}

} // namespace
} // namespace crepe::test
