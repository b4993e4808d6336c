// The pour test scene with the game's own batter template and test stencil: a held pour spreads,
// stops on the walls, wraps the pillar into a hole and ends with its lock collider lowered.
#include "engine/assets/Content.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/physics/MeshCollider.h"
#include "game/surface/SpreadOutMeshDemo.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace crepe::test {
namespace {

class SpreadOutMeshPourTest : public engine::test::EngineFixture {};

TEST_F(SpreadOutMeshPourTest, TheTestPourFillsTheStencilAroundThePillar) {
    ASSERT_EQ(engine::Content::LoadSettings().GetMessage(), "");
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("PourTest"));
    RunFrames(1);
    auto* demo = engine::FindObjectOfType<SpreadOutMeshDemo>();
    ASSERT_NE(demo, nullptr);
    SpreadOutMesh* batter = demo->GetSpread();
    ASSERT_NE(batter, nullptr);
    EXPECT_TRUE(batter->IsPlaying());

    int frames = 0;
    while (!demo->IsEnded() && frames < 1200) {
        RunFrames(1);
        ++frames;
    }
    ASSERT_TRUE(demo->IsEnded());
    EXPECT_LT(frames, 600) << "a pour takes seconds, not minutes";
    EXPECT_GE(batter->GetPoints().size(), 100u);
    for (const auto* point : batter->GetPoints()) {
        EXPECT_EQ(point->m_PointState, SpreadOutMesh::PointState::ON_OBSTACLE)
            << "the square's walls hold it all";
        EXPECT_LE(std::max(std::abs(point->m_Position.x), std::abs(point->m_Position.z)), 1.0f + 1e-3f);
    }
    ASSERT_EQ(batter->GetHoles().size(), 1u) << "the pillar";
    for (const auto* point : batter->GetHoles().front()) {
        EXPECT_LE(glm::distance(point->m_Position, engine::Vector3(0.45f, 0.0f, 0.35f)), 0.15f + 1e-3f);
    }
    engine::Transform* lock = batter->GetColliderTransform();
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->GetLocalPosition(), engine::Vector3(0.0f));
    EXPECT_NE(lock->GetGameObject()->GetComponent<engine::MeshCollider>(), nullptr);
}

} // namespace
} // namespace crepe::test
