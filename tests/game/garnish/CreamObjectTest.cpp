// The dollop grows only on the frames it is held, from hidden to its authored size, lifting the bag;
// the bag's squeeze animation is scrubbed by the line's progress.
#include "game/garnish/CreamObject.h"

#include "engine/assets/Blueprint.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/garnish/CreamEmitter.h"
#include "tests/engine/math/MathTestHelpers.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempAssets.h"

#include <gtest/gtest.h>

namespace crepe::test {
namespace {

using engine::Vector3;

class CreamObjectTest : public engine::test::EngineFixture {
protected:
    // Each test writes its own templates here before loading them.
    engine::test::TempAssets assets;
};

TEST_F(CreamObjectTest, DollopGrowsOnHeldFramesOnlyAndReportsFullSize) {
    // The scale curve is a straight line from 0 to 1 over 0.5 s, so each held frame adds a
    // thirtieth of the growth. The cream's authored scale is 2 and it sits 0.1 above the root.
    assets.Write("Templates/Dollop.json", R"({"name": "Dollop", "components": [{"type": "CreamObject",
        "m_ScaleDuration": 0.5, "m_MaxEmitterHeight": 0.4, "m_ScaleCurve": {"keys": [[0, 0, 1, 1], [1, 1, 1, 1]]},
        "m_CreamTr": {"ref": "Cream"}, "m_CreamRenderer": {"ref": "Cream"}}],
        "children": [{"name": "Cream", "transform": {"position": [0, 0.1, 0], "scale": [2, 2, 2]},
                      "components": [{"type": "MeshFilter"}, {"type": "MeshRenderer"}]}]})");
    CreamObject* dollop = engine::Instantiate(engine::TemplateRef<CreamObject>::Load("Templates/Dollop"));
    ASSERT_NE(dollop, nullptr);
    engine::Transform* cream = dollop->GetCreamTransform();
    EXPECT_FALSE(cream->GetGameObject()->IsActiveSelf()) << "hidden until the first growth frame";
    // The position reported is that of the cream, 0.1 up, and it is available while the cream is
    // still hidden.
    EXPECT_TRUE(engine::test::VectorsNear(dollop->GetPosition(), Vector3(0, 0.1f, 0), 1e-6f));

    RunFrames(10); // not held: no growth
    // A value Scale would not give, so the check below fails if the height is not written.
    float height = -1.0f;
    RunFrames(1);
    EXPECT_FALSE(dollop->Scale(height));
    EXPECT_TRUE(cream->GetGameObject()->IsActiveSelf());
    EXPECT_NEAR(dollop->GetElapsedTime(), 1.0f / 60.0f, 1e-6f);
    // One frame is 1/30 of the growth, which starts at 1 % of the authored size: 2 * (0.01 + 0.99
    // / 30) = 0.086.
    EXPECT_NEAR(cream->GetLocalScale().x, 2.0f * (0.01f + 0.99f / 30.0f), 1e-4f);
    EXPECT_NEAR(height, 0.4f / 30.0f, 1e-5f);

    // Starts at 1 for the frame already held above. The limit of 100 ends the loop should full
    // size never be reported.
    int frames = 1;
    bool full = false;
    while (!full && frames < 100) {
        RunFrames(1);
        full = dollop->Scale(height);
        ++frames;
    }
    EXPECT_EQ(frames, 30) << "half a second of holding";
    EXPECT_TRUE(engine::test::VectorsNear(cream->GetLocalScale(), Vector3(2.0f), 1e-4f));
    EXPECT_NEAR(height, 0.4f, 1e-6f);

    // The first colour goes to the material's main colour, the second to its emission.
    dollop->SetColors(engine::Color::Red, engine::Color::Blue);
    const auto& material = cream->GetGameObject()->GetComponent<engine::MeshRenderer>()->GetDrawnMaterial();
    EXPECT_EQ(material->GetColor(), engine::Color::Red);
    EXPECT_EQ(material->GetColor("_EmissionColor"), engine::Color::Blue);
}

TEST_F(CreamObjectTest, BagScrubsItsSqueezeWithTheLineAndTakesItsColour) {
    // The height falls in a straight line from 1 to 0.5, so progress p shows as 1 - 0.5 * p.
    // Without looping, progress 1 stays on the last pose and does not wrap to the first.
    assets.Write("Animations/Bag/FillCream.json", R"({"m_Length": 1, "m_Loop": false, "m_Channels": [
        {"m_Path": "Body", "m_Property": "Scale", "m_Y": {"keys": [[0, 1, -0.5, -0.5], [1, 0.5, -0.5, -0.5]]}}]})");
    // FillCream is the default state, so the bag is in its squeeze from the start without a
    // trigger.
    assets.Write("Animations/Bag/Bag.json", R"({"m_Layers": [{"m_Name": "Base", "m_DefaultState": "FillCream",
        "m_States": [{"m_Name": "FillCream", "m_Clip": {"asset": "Animations/Bag/FillCream"}}]}]})");
    assets.Write("Templates/Bag.json", R"({"name": "Bag", "components": [
        {"type": "Animator", "m_Controller": {"asset": "Animations/Bag/Bag"}},
        {"type": "CreamEmitter", "m_Animator": {"ref": "."}, "m_Renderer": {"ref": "Body"}, "m_EmissiveFactor": 0.5}],
        "children": [{"name": "Body", "components": [{"type": "MeshFilter"}, {"type": "MeshRenderer"}]}]})");
    CreamEmitter* bag = engine::Instantiate(engine::TemplateRef<CreamEmitter>::Load("Templates/Bag"));
    ASSERT_NE(bag, nullptr);
    engine::Transform* body = bag->GetTransform()->Find("Body");

    // Played freely, half a second of the one second clip would already have brought the height to
    // 0.75.
    RunFrames(30);
    EXPECT_NEAR(body->GetLocalScale().y, 1.0f, 1e-5f) << "the squeeze never plays on its own";
    bag->SetPressPercent(0.5f);
    // The new progress reaches the pose when the next frame runs.
    RunFrames(1);
    EXPECT_NEAR(body->GetLocalScale().y, 0.75f, 1e-4f);
    RunFrames(10);
    EXPECT_NEAR(body->GetLocalScale().y, 0.75f, 1e-4f) << "it holds where the line is";
    bag->SetPressPercent(1.0f);
    RunFrames(1);
    EXPECT_NEAR(body->GetLocalScale().y, 0.5f, 1e-4f);

    bag->SetColor(engine::Color(0.4f, 0.2f, 0.1f, 1));
    const auto& material = body->GetGameObject()->GetComponent<engine::MeshRenderer>()->GetDrawnMaterial();
    EXPECT_EQ(material->GetColor(), engine::Color(0.4f, 0.2f, 0.1f, 1));
    // The emission is the colour times m_EmissiveFactor, alpha included: 0.4 becomes 0.2 and the
    // alpha of 1 becomes 0.5.
    EXPECT_EQ(material->GetColor("_EmissionColor"), engine::Color(0.2f, 0.1f, 0.05f, 0.5f));
}

} // namespace
} // namespace crepe::test
