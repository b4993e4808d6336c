// The creams screen's hand swells to its factor and back, over and over, while the screen is shown.
#include "game/garnish/CreamsView.h"

#include "engine/assets/Blueprint.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempAssets.h"

#include <gtest/gtest.h>

namespace crepe::test {
namespace {

class CreamsViewTest : public engine::test::EngineFixture {
protected:
    engine::test::TempAssets assets;
};

TEST_F(CreamsViewTest, TheHandPulsesWhileShownAndStopsWhenHidden) {
    assets.Write("Templates/Creams.json", R"({"name": "Creams", "components": [{"type": "CanvasGroup"},
        {"type": "CreamsView", "m_HandTr": {"ref": "Hand"}, "m_ScaleDuration": 0.5, "m_ScaleFactor": 1.5,
         "m_ScaleCurve": {"keys": [[0, 0, 1, 1], [1, 1, 1, 1]]}}],
        "children": [{"name": "Hand"}]})");
    CreamsView* view = engine::Instantiate(engine::TemplateRef<CreamsView>::Load("Templates/Creams"));
    ASSERT_NE(view, nullptr);
    engine::Transform* hand = view->GetHand();
    RunFrames(10);
    EXPECT_FALSE(view->IsPulsing()) << "not before the screen shows";

    view->Show();
    EXPECT_TRUE(view->IsPulsing());
    struct Check {
        int frames;
        float scale;
    };
    // Half a second up to 1.5, half a second back down, and up again.
    const Check checks[] = {{15, 1.25f}, {15, 1.5f}, {15, 1.25f}, {15, 1.0f}, {6, 1.1f}};
    for (const Check& check : checks) {
        RunFrames(check.frames);
        EXPECT_NEAR(hand->GetLocalScale().x, check.scale, 1e-3f);
        EXPECT_FLOAT_EQ(hand->GetLocalScale().y, hand->GetLocalScale().x) << "uniform";
    }

    view->Hide();
    const float stopped = hand->GetLocalScale().x;
    RunFrames(20);
    EXPECT_FALSE(view->IsPulsing());
    EXPECT_FLOAT_EQ(hand->GetLocalScale().x, stopped);
}

} // namespace
} // namespace crepe::test
