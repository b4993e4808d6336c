// The jug on the real game scene: a spot inside one of the first level's shapes is accepted and an
// outside one refused; the jug drops over the spot and pours a stream that runs down to the pan.
#include "engine/assets/Content.h"
#include "engine/core/SceneManager.h"
#include "game/flow/GameManager.h"
#include "game/pouring/PouringDrop.h"
#include "game/pouring/PouringEmitter.h"
#include "game/surface/CookingContainer.h"
#include "tests/support/EngineFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>

namespace crepe::test {
namespace {

class PouringScenario : public engine::test::EngineFixture {};

TEST_F(PouringScenario, TheJugDropsOnAValidSpotAndItsStreamReachesThePan) {
    ASSERT_EQ(engine::Content::LoadSettings().GetMessage(), "");
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Game"));
    RunFrames(2);
    const auto& levels = GameManager::Instance()->GetLevels();
    ASSERT_FALSE(levels.empty());
    LevelPouringData& shapes = *levels.front()->m_Variants.at(0).m_PouringData;
    shapes.Init();

    // The inner heart of the first level's picture; far off the pan nothing can be poured.
    int index = -1;
    const glm::vec2 spot(0.0f, 0.1f);
    ASSERT_TRUE(shapes.IsValidPosition(spot, index));
    EXPECT_EQ(index, 1);
    int outside = -1;
    EXPECT_FALSE(shapes.IsValidPosition(glm::vec2(5.0f, 5.0f), outside));

    PouringEmitter& jug = *PouringEmitter::Instance();
    engine::Transform* container = CookingContainer::Instance()->GetSpreadContainer();
    ASSERT_NE(container, nullptr);
    const glm::vec3 target = container->TransformPoint(glm::vec3(spot.x, 0.0f, spot.y));
    glm::vec3 above = jug.GetTransform()->GetPosition();
    jug.GetTransform()->SetPosition(glm::vec3(target.x, above.y, target.z));

    bool appeared = false;
    jug.Appear([&] { appeared = true; });
    RunFrames(120);
    ASSERT_TRUE(appeared);
    bool poured = false;
    jug.PlayPouring([&] { poured = true; });
    RunFrames(120);
    EXPECT_TRUE(poured);

    PouringDrop& drop = *jug.GetPouringDrop();
    ASSERT_TRUE(drop.GetMesh());
    float lowest = std::numeric_limits<float>::max();
    float highest = std::numeric_limits<float>::lowest();
    for (const glm::vec3& vertex : drop.GetMesh()->GetVertices()) {
        const float y = drop.GetTransform()->TransformPoint(vertex).y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
    }
    const float pan = container->GetPosition().y;
    EXPECT_LT(std::abs(lowest - pan), 0.25f) << "the stream ends on the pan";
    EXPECT_GT(highest - lowest, 0.5f) << "and it runs down from the jug";
    const glm::vec3 spreadAt = jug.GetSpreadPosition();
    EXPECT_NEAR(spreadAt.x, target.x, 1e-3f);
    EXPECT_NEAR(spreadAt.z, target.z, 1e-3f);
}

} // namespace
} // namespace crepe::test
