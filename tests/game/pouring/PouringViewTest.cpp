// The pouring screen: the hold button only reaches the step while pouring is allowed, the trash shows
// its pressed face for 0.2 s (restarted by a second press), and colour buttons are laid out in a row.
#include "game/pouring/PouringTutoView.h"
#include "tests/game/pouring/PouringFixture.h"

#include <gtest/gtest.h>

namespace crepe::test {
namespace {

class PouringViewTest : public PouringFixture {
protected:
    void SetUp() override {
        PouringFixture::SetUp();
        engine::Services::Store().SetInt(SaveManager::c_TutoSaveKey, 1);
        LoadGame("Squares");
    }
    static float TrashIconY() {
        return View()
            .GetTrashButton()
            ->GetGameObject()
            ->GetTransform()
            ->Find("Icon")
            ->GetGameObject()
            ->GetComponent<engine::RectTransform>()
            ->GetAnchoredPosition()
            .y;
    }
};

TEST_F(PouringViewTest, TheHoldButtonDoesNothingWhilePouringIsNotAllowed) {
    ASSERT_FALSE(View().IsSpreadable()) << "the stencil is still falling";
    View().OnSpreadDown();
    EXPECT_FALSE(Pouring().IsPouringStarted()) << "the press did not reach the step";
    ASSERT_TRUE(WaitReady());
    ASSERT_TRUE(View().IsSpreadable());
    View().OnSpreadDown();
    EXPECT_TRUE(Pouring().IsPouringStarted()) << "allowed, it starts a pour where the jug is";
}

TEST_F(PouringViewTest, TheTrashShowsItsPressedFaceForAFifthOfASecondAndASecondPressRestartsIt) {
    View().OnTrash();
    EXPECT_FLOAT_EQ(TrashIconY(), -10.0f);
    RunFrames(9); // 0.15 s
    EXPECT_FLOAT_EQ(TrashIconY(), -10.0f);
    View().OnTrash();
    RunFrames(9);
    EXPECT_FLOAT_EQ(TrashIconY(), -10.0f) << "the second press starts the 0.2 s again";
    RunFrames(4);
    EXPECT_FLOAT_EQ(TrashIconY(), 0.0f);
    EXPECT_FALSE(View().IsTrashPressed());
}

TEST_F(PouringViewTest, ColourButtonsStandInOneRowAroundTheContainersMiddle) {
    const auto& buttons = View().GetColorButtons();
    ASSERT_EQ(buttons.size(), 3u);
    float x[3];
    for (int i = 0; i < 3; ++i) {
        x[i] = buttons[static_cast<std::size_t>(i)]
                   ->GetComponent<engine::RectTransform>()
                   ->GetAnchoredPosition()
                   .x;
    }
    EXPECT_FLOAT_EQ(x[0], -200.0f);
    EXPECT_FLOAT_EQ(x[1], 0.0f);
    EXPECT_FLOAT_EQ(x[2], 200.0f);
    int selected = 0;
    for (const auto& button : buttons) {
        selected += button->IsSelected() ? 1 : 0;
    }
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(Pouring().GetColorIndex(), View().GetSelectedIndex());
}

TEST_F(PouringViewTest, TheHintHandTracesAFigureEightWhileShown) {
    PouringTutoView& hint = *PouringTutoView::Instance();
    engine::RectTransform& hand =
        *hint.GetTransform()->Find("Hand")->GetGameObject()->GetComponent<engine::RectTransform>();
    const auto at = [&](glm::vec2 _Expected) {
        EXPECT_NEAR(hand.GetAnchoredPosition().x, _Expected.x, 1e-2f);
        EXPECT_NEAR(hand.GetAnchoredPosition().y, _Expected.y, 1e-2f);
    };
    // Loops of radius 120 around (-120, 0) and (120, 0), a quarter of the 2 s per half loop.
    hint.Show();
    at({-240.0f, 0.0f});
    RunFrames(15);
    at({-120.0f, 120.0f}); // over the top of the left loop
    RunFrames(15);
    at({0.0f, 0.0f}); // through the middle
    RunFrames(15);
    at({120.0f, -120.0f}); // under the right loop
    hint.Hide();
    EXPECT_FALSE(hint.IsMoving());
    RunFrames(15);
    at({120.0f, -120.0f});
}

} // namespace
} // namespace crepe::test
