// The looping metaball motion: position and radius follow their curves over the loop, the visual is
// scaled with the radius, and the loop starts again after its duration.
#include "game/surface/MetaballMotion.h"

#include "engine/assets/Blueprint.h"
#include "engine/core/GameObject.h"
#include "game/surface/Metaball.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempAssets.h"

#include <gtest/gtest.h>

namespace crepe {
namespace {

class MetaballMotionTest : public engine::test::EngineFixture {
protected:
    engine::test::TempAssets m_Assets;
};

TEST_F(MetaballMotionTest, FollowsItsCurvesAndLoops) {
    m_Assets.Write("Templates/Drop.json", R"({
      "name": "Drop",
      "transform": {"position": [1, 2, 0]},
      "components": [
        {"type": "Metaball", "m_Radius": 0.2},
        {"type": "MetaballMotion", "m_Visual": {"ref": "Visual"}, "m_Offset": [0, -1, 0], "m_Duration": 1,
         "m_PositionCurve": {"keys": [[0, 0, 1, 1], [1, 1, 1, 1]]},
         "m_RadiusCurve": {"keys": [[0, 1, -1, -1], [1, 0, -1, -1]]}}
      ],
      "children": [{"name": "Visual", "transform": {"scale": [2, 2, 2]}}]
    })");
    auto* motion = engine::Instantiate(engine::TemplateRef<MetaballMotion>::Load("Templates/Drop"));
    ASSERT_NE(motion, nullptr);
    auto* ball = motion->GetComponent<Metaball>();
    engine::Transform* visual = motion->GetTransform()->Find("Visual");

    RunFrames(15); // a quarter of the one-second loop
    EXPECT_NEAR(motion->GetT(), 0.25f, 1e-4f);
    EXPECT_NEAR(motion->GetTransform()->GetLocalPosition().y, 1.75f, 1e-4f);
    EXPECT_NEAR(ball->GetRadius(), 0.2f * 0.75f, 1e-5f);
    EXPECT_NEAR(visual->GetLocalScale().x, 2.0f * 0.75f, 1e-5f);

    RunFrames(60); // one whole loop later: the same quarter
    EXPECT_NEAR(motion->GetT(), 0.25f, 1e-3f);
    EXPECT_NEAR(motion->GetTransform()->GetLocalPosition().y, 1.75f, 1e-3f);
    EXPECT_NEAR(motion->GetTransform()->GetLocalPosition().x, 1.0f, 1e-6f);
}

} // namespace
} // namespace crepe
