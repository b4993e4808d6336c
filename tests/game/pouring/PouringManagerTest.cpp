// The pouring step on a small scene of three squares, driven by taps: ratings, the jug's second tap,
// trash in every state, refused pours, glitter, the end of the step and the mends (trash withdrawn
// once the stencil lifts; undoing a pour that found no shape).
#include "engine/core/Log.h"
#include "engine/platform/testing/RecordingAdService.h"
#include "game/flow/AdManager.h"
#include "tests/game/pouring/PouringFixture.h"

#include <gtest/gtest.h>

namespace crepe::test {
namespace {

// Plays the pouring step from the player's side and checks it against the level's own record. Each
// test begins with the three-square level just started and the stencil still coming down, so it
// waits for readiness before its first tap. Pours and trash presses mostly go through real taps;
// handlers are called directly where the button is hidden or an event has to be imitated. Results
// are read from the step counter, the recorded shapes and scores, the batter meshes and the game
// phase, which have to agree with each other after every undo.
class PouringManagerTest : public PouringFixture {
protected:
    void SetUp() override {
        PouringFixture::SetUp();
        // Stored before LoadGame, so that the save is in place when the scene's managers start.
        engine::Services::Store().SetInt(SaveManager::c_TutoSaveKey, 1); // after the tutorial
        LoadGame("Squares");
    }
    // Cast to int so that comparisons with plain literals do not mix signed and unsigned.
    static int Blobs() { return static_cast<int>(Pouring().GetSpreadOuts().size()); }
};

struct RatingCase {
    const char* name;
    int colors[3]; // colour poured into A, B and C (right: 0, 1, 0)
    // The expected values follow right minus wrong, over three shapes, never below 0. {0, 1, 2}
    // has two right and one wrong: (2 - 1) / 3 = 1/3. {1, 0, 0} has one right and two wrong: -1/3,
    // raised to 0.
    float rating;
};

class PouringRatingTest : public PouringManagerTest, public testing::WithParamInterface<RatingCase> {};

TEST_P(PouringRatingTest, TheRatingIsTheFlooredScoreOverTheShapes) {
    const RatingCase& c = GetParam();
    const glm::vec2 spots[] = {c_A, c_B, c_C};
    for (int i = 0; i < 3; ++i) {
        Pour(spots[i], c.colors[i]);
    }
    // Nothing is pressed after the third pour: filling the last shape has to end the step by
    // itself.
    ASSERT_TRUE(RunUntil([] { return Fsm().CurrentPhase == GamePhase::COOKING; })) << "the stencil lifted";
    EXPECT_TRUE(Game().HasPouringRating());
    EXPECT_NEAR(Game().GetPouringRating(), c.rating, 1e-6f);
    EXPECT_GE(Game().GetPouringRating(), 0.0f);
    EXPECT_EQ(Blobs(), 3);
    EXPECT_EQ(Pouring().GetStencil(), nullptr) << "the stencil went with its rise";
}

INSTANTIATE_TEST_SUITE_P(Ratings, PouringRatingTest,
                         testing::Values(RatingCase{"AllRight", {0, 1, 0}, 1.0f},
                                         RatingCase{"MoreWrongThanRight", {1, 0, 0}, 0.0f},
                                         RatingCase{"TwoRightOneWrong", {0, 1, 2}, 1.0f / 3.0f}),
                         [](const testing::TestParamInfo<RatingCase>& _Info) {
                             // GoogleTest appends this to the test's name, so it must be unique
                             // and made of letters, digits or underscores.
                             return std::string(_Info.param.name);
                         });

TEST_F(PouringManagerTest, ASecondTapWhileTheJugDropsMovesItAndPoursOnce) {
    ASSERT_TRUE(WaitReady());
    PickColor(0);
    // Press and release take two of the roughly six frames the jug needs to appear, so it is still
    // dropping when the second tap comes.
    engine::Input::QueuePointerDown(ScreenOf(c_A));
    RunFrames(1);
    engine::Input::QueuePointerUp(ScreenOf(c_A));
    RunFrames(1);
    ASSERT_TRUE(Jug().GetModel()->IsActiveSelf()) << "the jug is dropping over A";
    ASSERT_FALSE(Pouring().IsPouringStarted());
    TapPan(c_C);
    EXPECT_NEAR(Jug().GetTransform()->GetPosition().x, c_C.x, 1e-3f) << "moved over C";
    // The blob count is needed here: before the pour starts IsPouringStarted is false as well, and
    // the wait would end at once.
    ASSERT_TRUE(RunUntil([] { return !Pouring().IsPouringStarted() && Blobs() == 1; }));
    EXPECT_EQ(Data().m_StepIndex, 1) << "one pour";
    ASSERT_EQ(Data().m_DoneIndexes.size(), 1u);
    EXPECT_EQ(Data().m_DoneIndexes[0], 2) << "into C";
}

TEST_F(PouringManagerTest, TrashWithNothingPouredDoesNothing) {
    ASSERT_TRUE(WaitReady());
    EXPECT_FALSE(View().GetTrashContainer()->IsActiveSelf()) << "no trash before the first pour";
    // Called directly, because the hidden button cannot be tapped.
    Pouring().OnTrash();
    EXPECT_EQ(Data().m_StepIndex, 0);
    EXPECT_TRUE(Pouring().CanTapPouring());
    EXPECT_NE(Pouring().GetStencil(), nullptr) << "the stencil stays down";
}

TEST_F(PouringManagerTest, TrashDuringASpreadRemovesItAndTapsPourAgain) {
    ASSERT_TRUE(WaitReady());
    PickColor(0);
    TapPan(c_A);
    // Waits for the batter itself, not just for the jug, so that the trash hits a spread in
    // progress.
    ASSERT_TRUE(RunUntil([] { return Pouring().GetCurrentSpreadOut() != nullptr; }));
    ASSERT_TRUE(View().GetTrashContainer()->IsActiveSelf());
    ASSERT_TRUE(View().IsTrashable());
    TapButton(*View().GetTrashButton());
    EXPECT_EQ(Data().m_StepIndex, 0);
    EXPECT_FALSE(Pouring().IsPouringStarted());
    EXPECT_TRUE(Pouring().CanTapPouring());
    EXPECT_FALSE(Jug().GetModel()->IsActiveSelf()) << "the jug is cleared";
    EXPECT_FALSE(View().GetTrashContainer()->IsActiveSelf()) << "nothing left to trash";
    // The record is back at 0 straight after the tap, but the mesh object is given one more frame
    // to go.
    RunFrames(1);
    EXPECT_EQ(engine::FindObjectsOfType<SpreadOutMesh>().size(), 0u) << "the spread is gone";
    Pour(c_A, 0);
    EXPECT_EQ(Blobs(), 1);
    EXPECT_EQ(Data().m_StepIndex, 1);
}

TEST_F(PouringManagerTest, TrashBetweenPoursRemovesTheLastMeshAndItsShapeIsFreeAgain) {
    Pour(c_A, 0);
    Pour(c_B, 1);
    ASSERT_TRUE(WaitReady());
    ASSERT_EQ(Blobs(), 2);
    TapButton(*View().GetTrashButton());
    EXPECT_TRUE(View().IsTrashPressed()) << "the pressed face shows";
    // The removed mesh is counted only after a further frame.
    RunFrames(1);
    EXPECT_EQ(Blobs(), 1);
    EXPECT_EQ(Data().m_StepIndex, 1);
    EXPECT_TRUE(View().GetTrashContainer()->IsActiveSelf()) << "A can still be trashed";
    // Only the returned bool matters here; the index is an output the call requires.
    int shape = -1;
    EXPECT_TRUE(Data().IsValidPosition(c_B, shape));
    EXPECT_FALSE(Data().IsValidPosition(c_A, shape));
}

TEST_F(PouringManagerTest, ASecondPourOntoAPouredShapeIsRefusedUntilItIsTrashed) {
    Pour(c_A, 0);
    ASSERT_TRUE(WaitReady());
    TapPan(c_A);
    // Ten frames are about 0.17 s, more than the jug's 0.1 s appearance, so a jug that was coming
    // would be out by now.
    RunFrames(10);
    EXPECT_FALSE(Jug().GetModel()->IsActiveSelf()) << "no jug over a poured shape";
    EXPECT_EQ(Data().m_StepIndex, 1);
    TapButton(*View().GetTrashButton());
    Pour(c_A, 0);
    // The counter went from 1 to 0 with the trash and back to 1 with the new pour.
    EXPECT_EQ(Data().m_StepIndex, 1);
    EXPECT_EQ(Blobs(), 1);
}

TEST_F(PouringManagerTest, GlitterBoughtBeforeTheFirstPourMakesEveryPourGlitter) {
    ASSERT_TRUE(WaitReady());
    ASSERT_TRUE(View().GetGlitterContainer()->IsActiveSelf());
    // No video is ever ready: the button asks, nothing changes.
    TapButton(*View().GetGlitterButton());
    EXPECT_EQ(AdManager::Instance()->GetRewardedRequests(), 1);
    EXPECT_FALSE(Pouring().IsGlitterModeEnabled());
    EXPECT_TRUE(View().GetGlitterContainer()->IsActiveSelf());

    // Stands in for the reward, since no video can finish in this test.
    Pouring().ActivateGlitterMode();
    EXPECT_FALSE(View().GetGlitterContainer()->IsActiveSelf());
    Pour(c_A, 0);
    Pour(c_B, 1);
    for (const SpreadOutMesh* blob : Pouring().GetSpreadOuts()) {
        EXPECT_TRUE(blob->IsGlitter());
    }
}

TEST_F(PouringManagerTest, AWatchedVideoSwitchesGlitterOnAndASkippedOneDoesNot) {
    // The cast is to a reference, so it throws if another ad service is installed.
    auto& service = dynamic_cast<engine::RecordingAdService&>(engine::Services::Ads());
    ASSERT_TRUE(WaitReady());
    // The skipped video has to come first: a watched one removes the offer, and there would be no
    // button left to tap.
    for (const bool watched : {false, true}) {
        SCOPED_TRACE(watched ? "watched" : "skipped");
        // Each pass completes a load of its own, so that a video is ready when the button is
        // tapped.
        ASSERT_TRUE(service.FinishLoad(engine::AdFormat::RewardedVideo));
        TapButton(*View().GetGlitterButton());
        // "rv" is the rewarded video id the fixture wrote to AdData.json.
        ASSERT_EQ(service.Last("ShowRewardedVideo")->placementId, "rv");
        service.FinishRewardedVideo(watched);
        EXPECT_EQ(Pouring().IsGlitterModeEnabled(), watched);
        EXPECT_EQ(View().GetGlitterContainer()->IsActiveSelf(), !watched);
    }
}

TEST_F(PouringManagerTest, TheGlitterOfferEndsWhenTheFirstPourStarts) {
    Pour(c_A, 0);
    EXPECT_FALSE(View().GetGlitterContainer()->IsActiveSelf());
    EXPECT_FALSE(Pouring().GetSpreadOuts().front()->IsGlitter());
}

TEST_F(PouringManagerTest, OnceTheStencilLiftsTheTrashIsWithdrawnAndTheStepEnds) {
    Pour(c_A, 0);
    Pour(c_B, 1);
    Pour(c_C, 0);
    // Stops while the stencil is still rising, before the phase changes; that is the moment when a
    // trash could spoil a finished step.
    ASSERT_TRUE(RunUntil([] { return Pouring().IsEnding(); }));
    EXPECT_FALSE(View().GetTrashContainer()->IsActiveSelf());
    EXPECT_FALSE(View().IsTrashable());
    Pouring().OnTrash(); // even a call that does not come through the button
    EXPECT_EQ(Data().m_StepIndex, 3);
    EXPECT_EQ(Blobs(), 3);
    ASSERT_TRUE(RunUntil([] { return Fsm().CurrentPhase == GamePhase::COOKING; }));
    EXPECT_FLOAT_EQ(Game().GetPouringRating(), 1.0f);
}

TEST_F(PouringManagerTest, UndoingAPourThatFoundNoShapeRemovesNoRecord) {
    Pour(c_A, 0);
    ASSERT_TRUE(WaitReady());
    // The pan slides away under the dropping jug: the pour lands in no shape.
    PickColor(1);
    TapPan(c_B);
    engine::Transform* pan = CookingContainer::Instance()->GetSpreadContainer();
    // B is valid when tapped, but the pour looks for its shape only when it starts. With the pan
    // moved by 5 on x and z, the jug's point lies at (-5, -5) on the pan, outside every square.
    pan->SetLocalPosition({5.0f, 0.0f, 5.0f});
    // Capturing has to begin before the pour starts, or the message would be missed.
    engine::LogCapture log;
    ASSERT_TRUE(RunUntil([] { return Pouring().IsPouringStarted(); }));
    EXPECT_TRUE(log.Contains("Not found at all"));
    // Put back so that the later checks and taps on A meet the squares where they were.
    pan->SetLocalPosition({0.0f, 0.0f, 0.0f});
    ASSERT_TRUE(RunUntil([] { return !Pouring().IsPouringStarted() && !Jug().GetModel()->IsActiveSelf(); }));
    // The counter and the record now differ: two pours were made, but only the one into A has an
    // entry. An undo that dropped the last entry regardless would free A.
    ASSERT_EQ(Data().m_StepIndex, 2);
    ASSERT_EQ(Data().m_DoneIndexes.size(), 1u);

    TapButton(*View().GetTrashButton());
    EXPECT_EQ(Data().m_StepIndex, 1);
    ASSERT_EQ(Data().m_DoneIndexes.size(), 1u) << "the good pour stays recorded";
    EXPECT_EQ(Data().m_DoneIndexes[0], 0);
    ASSERT_EQ(Data().m_Scores.size(), 1u);
    RunFrames(1);
    EXPECT_EQ(Blobs(), 1) << "the stray pour's batter went, A's stays";
    int shape = -1;
    EXPECT_FALSE(Data().IsValidPosition(c_A, shape)) << "A cannot be poured again";
    ASSERT_TRUE(WaitReady());
    TapPan(c_A);
    RunFrames(10);
    EXPECT_FALSE(Jug().GetModel()->IsActiveSelf());
}

TEST_F(PouringManagerTest, LeavingThePhaseMidPourStopsTheStep) {
    ASSERT_TRUE(WaitReady());
    PickColor(0);
    TapPan(c_A);
    ASSERT_TRUE(RunUntil([] { return Pouring().GetCurrentSpreadOut() != nullptr; }));
    // In this phase the W key takes the game straight to END, as the assertion below confirms.
    engine::Input::QueueKeyDown(engine::KeyCode::W);
    RunFrames(1);
    engine::Input::QueueKeyUp(engine::KeyCode::W);
    ASSERT_EQ(Fsm().CurrentPhase, GamePhase::END);
    // Two seconds, far longer than the quarter second a spread needs, so a late finish would have
    // shown its effect.
    RunFrames(120);
    EXPECT_EQ(Fsm().CurrentPhase, GamePhase::END) << "the finished spread asks for no next phase";
    EXPECT_FALSE(Jug().GetModel()->IsActiveSelf());
}

TEST_F(PouringManagerTest, TheJugsDragEventsReachTheStep) {
    ASSERT_TRUE(WaitReady());
    EXPECT_TRUE(Pouring().IsTutoEnabled());
    // Raised by hand in place of a real drag, so this covers only the link from the jug to the
    // step and on to the screen.
    Jug().onSpreadableChanged.Invoke(false);
    EXPECT_FALSE(Pouring().IsSpreadable());
    EXPECT_FALSE(View().IsSpreadable());
    Jug().onSpreadableChanged.Invoke(true);
    EXPECT_TRUE(View().IsSpreadable());
    Jug().onDragStarted.Invoke();
    EXPECT_FALSE(Pouring().IsTutoEnabled());
}

TEST_F(PouringManagerTest, AfterTheTutorialTheStepShowsNoTutorialAndHidesTheTrashUntilTheFirstPour) {
    EXPECT_FALSE(Pouring().IsTutorial());
    EXPECT_FALSE(TutoView::Instance()->IsVisible());
    EXPECT_TRUE(View().IsVisible()) << "the screen shows with the phase";
    EXPECT_FALSE(View().GetTrashContainer()->IsActiveSelf());
    EXPECT_FALSE(View().GetSpreadContainer()->IsActiveSelf()) << "pours start by tapping";
    // Checked again once the stencil is down, since landing alone must not bring the trash out.
    ASSERT_TRUE(WaitReady());
    EXPECT_FALSE(View().GetTrashContainer()->IsActiveSelf());
    PickColor(0);
    TapPan(c_A);
    ASSERT_TRUE(RunUntil([] { return Pouring().GetCurrentSpreadOut() != nullptr; }));
    EXPECT_TRUE(View().GetTrashContainer()->IsActiveSelf());
}

} // namespace
} // namespace crepe::test
