// The colour swatch: tinting, selection and its scale animation, and the press.
#include "game/widgets/ColorButton.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/game/widgets/WidgetFixture.h"

#include <gtest/gtest.h>

namespace crepe::test {
namespace {

// Builds a swatch with an inner image, a selector and a highlight from JSON, then drives
// ColorButton directly or through its Button. Objects are looked up by name, and Scale() and
// Active() read back the visible result.
class ColorButtonTest : public WidgetFixture {
protected:
    ColorButton* button = nullptr;

    void SetUp() override {
        WidgetFixture::SetUp();
        // Scale 1.5 over 1 s along a linear curve: 0.25 s frames land on exact quarter steps.
        LoadScene(R"([
            {"name": "Swatch", "components": [
                {"type": "Image"}, {"type": "Button"},
                {"type": "ColorButton", "m_ColorImage": {"ref": "Swatch"}, "m_ColorImage2": {"ref": "Swatch/Inner"},
                 "m_Selector": {"ref": "Swatch/Selector"}, "m_TutoHighlight": {"ref": "Swatch/Highlight"},
                 "m_ScaleFactor": 1.5, "m_ScaleDuration": 1.0,
                 "m_ScaleCurve": {"keys": [[0, 0, 1, 1], [1, 1, 1, 1]]}}],
             "children": [
                {"name": "Inner", "components": [{"type": "Image"}]},
                {"name": "Selector", "active": false},
                {"name": "Highlight", "active": false, "components": [
                    {"type": "Image", "m_Color": [1, 1, 1, 0]},
                    {"type": "TutoHighlightView", "m_Color": [1, 1, 1, 1], "m_Duration": 0.5}]}]}])");
        button = Find("Swatch")->GetComponent<ColorButton>();
        ASSERT_NE(button, nullptr);
    }

    float Scale() const { return button->GetTransform()->GetLocalScale().x; }
    // Find skips objects marked for destruction but not inactive ones, so the selector and
    // highlight can be looked up while they are switched off.
    static bool Active(const char* _Name) { return Find(_Name)->IsActiveSelf(); }
    static void Frame() { engine::Engine::Frame(0.25); }
};

TEST_F(ColorButtonTest, InitTintsBothImagesAndShowsTheSelectionAtOnce) {
    const engine::Color color{0.9f, 0.4f, 0.1f, 1.0f};
    // No frame runs before the checks: an initial selection jumps straight to the full scale of
    // 1.5 instead of animating toward it.
    button->Init(3, color, true);
    EXPECT_EQ(button->GetColorIndex(), 3);
    EXPECT_EQ(Find("Swatch")->GetComponent<engine::Image>()->GetColor(), color);
    EXPECT_EQ(Find("Inner")->GetComponent<engine::Image>()->GetColor(), color);
    EXPECT_TRUE(button->IsSelected());
    EXPECT_TRUE(Active("Selector"));
    EXPECT_FLOAT_EQ(Scale(), 1.5f);
    EXPECT_FALSE(button->IsAnimating());

    button->Init(1, color, false);
    EXPECT_FALSE(button->IsSelected());
    EXPECT_FALSE(Active("Selector"));
}

TEST_F(ColorButtonTest, SelectGrowsAlongTheCurveAndUnselectShrinksBackToOne) {
    button->Init(0, engine::Color::Red, false);
    // Select takes its first step with the duration of the last frame, so one 0.25 s frame has to
    // run beforehand. That makes the first step a quarter of the way: 1 + 0.5 * 0.25 = 1.125.
    Frame();
    button->Select();
    EXPECT_TRUE(Active("Selector"));
    // The sequence takes its first step at once, with the last frame's duration.
    const float grow[] = {1.125f, 1.25f, 1.375f, 1.5f};
    EXPECT_FLOAT_EQ(Scale(), grow[0]);
    for (int i = 1; i < 4; ++i) {
        Frame();
        EXPECT_FLOAT_EQ(Scale(), grow[i]) << "step " << i;
    }
    // The scale reaches 1.5 on the fourth step. After one more frame it must hold there and the
    // animation must report that it has ended.
    Frame();
    EXPECT_FLOAT_EQ(Scale(), 1.5f);
    EXPECT_FALSE(button->IsAnimating());

    button->Unselect();
    EXPECT_FALSE(Active("Selector"));
    // Shrinking also steps at once, from 1.5 to 1.375. The following frame brings it to 1.25, and
    // the new Select then gives 1.125, not 1.375, which shows that it grows from 1.
    EXPECT_FLOAT_EQ(Scale(), 1.375f);
    Frame();
    button->Select(); // stops the shrink half way and grows from 1 again
    EXPECT_FLOAT_EQ(Scale(), 1.125f);
    button->Unselect();
    // Six frames last 1.5 s, longer than the 1 s animation, so the shrink is over whatever scale
    // it began from.
    RunFrames(6, 0.25);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_FALSE(button->IsAnimating());
}

TEST_F(ColorButtonTest, SelectingTheSelectedOrUnselectingTheUnselectedStartsNothing) {
    button->Init(0, engine::Color::Red, true);
    Frame();
    button->Select();
    EXPECT_FALSE(button->IsAnimating());
    EXPECT_FLOAT_EQ(Scale(), 1.5f);

    button->Init(0, engine::Color::Red, false);
    // The scale is set to 1 by hand so that the check below depends on Unselect alone: a shrink
    // started by mistake would show as an animation or a changed scale.
    button->GetTransform()->SetLocalScale(glm::vec3(1.0f));
    button->Unselect();
    EXPECT_FALSE(button->IsAnimating());
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(ColorButtonTest, APressSelectsTheButtonAndTheControlsCanBeSwitched) {
    button->Init(2, engine::Color::Blue, false);
    engine::Button* control = Find("Swatch")->GetComponent<engine::Button>();
    // Click goes through the engine button, so this also checks that ColorButton is connected to
    // it, without a call to Select.
    control->Click();
    EXPECT_TRUE(button->IsSelected());
    EXPECT_TRUE(button->IsAnimating());

    button->EnableButton(false);
    // Checks the control's own flag, which EnableButton switches in both directions.
    EXPECT_FALSE(control->GetInteractableSelf());
    button->EnableButton(true);
    EXPECT_TRUE(control->GetInteractableSelf());

    button->EnableTutoHighlight(true);
    EXPECT_TRUE(Active("Highlight"));
    EXPECT_TRUE(button->IsTutoHighlighted());
    // A 0.25 s frame is half of the highlight's 0.5 s duration, so alpha is half way from the
    // image's 0 to the target's 1.
    Frame();
    engine::Image* glow = Find("Highlight")->GetComponent<engine::Image>();
    EXPECT_FLOAT_EQ(glow->GetColor().a, 0.5f) << "the highlight pulses toward its colour";
    button->EnableTutoHighlight(false);
    EXPECT_FALSE(Active("Highlight"));
    EXPECT_FLOAT_EQ(glow->GetColor().a, 0.0f) << "and rests at its own colour once stopped";
}

} // namespace
} // namespace crepe::test
