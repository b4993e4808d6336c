// The first-play tutorial on the small pouring scene: its steps and texts, the colour order, the tap
// allowed only in the first shape, free play, and the tutorial mark saved at the level's end.
#include "engine/ui/Text.h"
#include "game/pouring/TutoHightlight.h"
#include "tests/game/pouring/PouringFixture.h"

#include <gtest/gtest.h>

namespace crepe::test {
namespace {

class TutoManagerTest : public PouringFixture {
protected:
    void SetUp() override {
        PouringFixture::SetUp();
        LoadGame("Tutorial/Tuto"); // a fresh store: the tutorial is due
        RunFrames(2);              // the screens have faded in
    }
    static TutoManager& Tuto() { return *TutoManager::Instance(); }
    static TutoView& Panel() { return *TutoView::Instance(); }
    static std::string Text() { return Panel().GetDescText()->GetText(); }
    static bool Shown(const engine::Component* _Component) {
        return _Component != nullptr && _Component->GetGameObject()->IsActiveSelf();
    }
    static void PickFirstColour() {
        PickColor(0);
        RunFrames(1);
    }
};

TEST_F(TutoManagerTest, ReadThenPickThenTapTheFirstShapeThenCarryOn) {
    // Step 1: the goal and a continue button; no stencil, no pouring screen yet.
    ASSERT_TRUE(Tuto().IsTutorial());
    EXPECT_EQ(Tuto().GetStepIndex(), 1);
    EXPECT_TRUE(Panel().IsVisible());
    EXPECT_EQ(Text(), "Look");
    EXPECT_TRUE(Shown(Panel().GetContinueButton()->GetTransform()));
    EXPECT_EQ(Pouring().GetStencil(), nullptr);
    EXPECT_FALSE(View().IsVisible());
    // The colours keep their order; the second starts selected and the first is pointed at.
    ASSERT_EQ(View().GetColorButtons().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(View().GetColorButtons()[static_cast<std::size_t>(i)]->GetColorIndex(), i);
    }
    EXPECT_EQ(View().GetSelectedIndex(), 1);
    EXPECT_TRUE(View().GetColorButtons()[0]->IsTutoHighlighted());
    EXPECT_FALSE(View().GetColorButtons()[1]->IsTutoHighlighted());

    // Step 3: the stencil falls, the colour is to be picked, pouring is refused meanwhile.
    TapButton(*Panel().GetContinueButton()->GetTransform());
    EXPECT_EQ(Tuto().GetStepIndex(), 3);
    EXPECT_NE(Pouring().GetStencil(), nullptr);
    EXPECT_EQ(Panel().GetCheckmarkDescText()->GetText(), "Pick");
    EXPECT_FALSE(Panel().IsChecked());
    EXPECT_TRUE(Jug().IsLocked());
    RunFrames(60);
    EXPECT_TRUE(Pouring().CanTapPouring());
    EXPECT_FALSE(Pouring().IsSpreadable()) << "not before the colour is picked";
    EXPECT_FALSE(View().GetTrashContainer()->IsActiveSelf());

    // Step 4: the check, then the tap step with the marker; the colours are locked.
    PickColor(0);
    EXPECT_TRUE(Panel().IsChecked());
    RunFrames(1);
    EXPECT_EQ(Tuto().GetStepIndex(), 4);
    EXPECT_EQ(Text(), "Tap");
    ASSERT_NE(Tuto().GetTutoHighlightInstance(), nullptr);
    EXPECT_TRUE(Tuto().GetTutoHighlightInstance()->IsPlaying());
    EXPECT_FALSE(View().GetColorButtons()[0]->GetButton()->GetInteractableSelf());
    EXPECT_FALSE(View().GetColorButtons()[0]->IsTutoHighlighted());
    EXPECT_TRUE(Pouring().IsSpreadable());

    // Only the first shape takes the tap.
    TapPan(c_B);
    RunFrames(5);
    EXPECT_FALSE(Jug().GetModel()->IsActiveSelf()) << "shape 1 is refused in the tap step";
    TapPan(c_A);
    ASSERT_TRUE(RunUntil([] { return Pouring().IsPouringStarted(); }));
    ASSERT_TRUE(RunUntil([] { return !Pouring().IsPouringStarted(); }));

    // Step 5: free play, the marker gone, the jug free; the trash never shows in the tutorial.
    EXPECT_EQ(Tuto().GetStepIndex(), 5);
    EXPECT_EQ(Text(), "Go on");
    RunFrames(1);
    EXPECT_EQ(Tuto().GetTutoHighlightInstance(), nullptr);
    EXPECT_FALSE(Jug().IsLocked());
    Pour(c_B, 1);
    EXPECT_FALSE(View().GetTrashContainer()->IsActiveSelf());
    Pour(c_C, 0);
    ASSERT_TRUE(RunUntil([] { return Fsm().CurrentPhase == GamePhase::COOKING; }));
    EXPECT_FALSE(Panel().IsVisible());
    EXPECT_FLOAT_EQ(Game().GetPouringRating(), 1.0f);

    // The level's end records the tutorial as done; the next load is a regular level.
    EXPECT_FALSE(engine::Services::Store().HasKey(SaveManager::c_TutoSaveKey));
    Fsm().ChangePhase(GamePhase::END);
    EXPECT_EQ(engine::Services::Store().GetInt(SaveManager::c_TutoSaveKey, 0), 1);
    EXPECT_TRUE(View().GetTrashContainer()->IsActiveSelf());
    EXPECT_EQ(engine::Services::Store().GetInt(SaveManager::c_LevelSaveKey, 1), 1)
        << "the level number stays";
}

TEST_F(TutoManagerTest, PickingTheSecondColourBackInTheSameFrameClearsTheCheck) {
    TapButton(*Panel().GetContinueButton()->GetTransform());
    RunFrames(60);
    View().SelectColor(0); // the check shows at once...
    RunFrames(1);
    EXPECT_TRUE(Panel().IsChecked());
    EXPECT_EQ(Tuto().GetStepIndex(), 3);
    View().SelectColor(1); // ...and going back before the next frame clears it
    RunFrames(1);
    EXPECT_FALSE(Panel().IsChecked());
    EXPECT_EQ(Tuto().GetStepIndex(), 3);
    View().SelectColor(0);
    RunFrames(2);
    EXPECT_EQ(Tuto().GetStepIndex(), 4);
}

TEST_F(TutoManagerTest, ASecondContinueDropsNoSecondStencil) {
    TapButton(*Panel().GetContinueButton()->GetTransform());
    engine::GameObject* stencil = Pouring().GetStencil();
    Tuto().OnContinueButton();
    EXPECT_EQ(Pouring().GetStencil(), stencil);
    EXPECT_EQ(Tuto().GetStepIndex(), 3);
}

TEST_F(TutoManagerTest, StartedDirectlyTheTutorialSavesNoMark) {
    LevelLaunch::Request("Tutorial/Tuto");
    engine::Services::Store().SetInt(SaveManager::c_TutoSaveKey, 1); // done before: still played as tutorial
    LoadGame();
    RunFrames(2);
    ASSERT_EQ(Fsm().CurrentPhase, GamePhase::POURING);
    EXPECT_TRUE(Tuto().IsTutorial());
    EXPECT_TRUE(Pouring().IsTutorial());
    engine::Services::Store().DeleteKey(SaveManager::c_TutoSaveKey);
    Fsm().ChangePhase(GamePhase::END);
    EXPECT_FALSE(engine::Services::Store().HasKey(SaveManager::c_TutoSaveKey));
}

} // namespace
} // namespace crepe::test
