// The coin burst: coins fly out within the authored radius with whole turns, pause, then shrink into
// the top-right corner of the screen, and the end is reported once they are gone.
#include "game/pouring/CurrencyBlaster.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempAssets.h"

#include <cmath>
#include <gtest/gtest.h>

namespace crepe::test {
namespace {

class CurrencyBlasterTest : public engine::test::EngineFixture {
protected:
    engine::test::TempAssets assets;
    CurrencyBlaster* blaster = nullptr;
    engine::Camera* camera = nullptr;

    // Linear motions of 30, 6 and 30 frames, so positions along the way are easy to check.
    void SetUp() override {
        EngineFixture::SetUp();
        assets.Write("Templates/TestCoin.json", R"({"name": "Coin", "transform": {"scale": [2, 2, 2]}})");
        assets.Write("Scenes/Blast.json", R"({"objects": [
            {"name": "Camera", "transform": {"position": [0, 10, -6], "rotation": [60, 0, 0]},
             "components": [{"type": "Camera", "m_FieldOfView": 90}],
             "children": [{"name": "Burst", "transform": {"position": [0, 0, 6]}, "components": [
                {"type": "CurrencyBlaster", "m_BlastRadiusRange": [1, 2], "m_FlipCountRange": [2, 4],
                 "m_CurrencyPrefab": {"template": "Templates/TestCoin"},
                 "m_MovementDuration": 0.5, "m_MovementCurve": {"keys": [[0, 0, 1, 1], [1, 1, 1, 1]]},
                 "m_PauseDuration": 0.1, "m_CornerMovementDuration": 0.5,
                 "m_CornerMovementCurve": {"keys": [[0, 0, 1, 1], [1, 1, 1, 1]]}}]}]}]})");
        engine::SceneManager::SetBuildList({"Blast"});
        engine::SceneLoader::Install();
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Blast"));
        blaster = engine::FindObjectOfType<CurrencyBlaster>();
        camera = engine::FindObjectOfType<engine::Camera>();
    }
};

TEST_F(CurrencyBlasterTest, CoinsBurstPauseAndVanishInTheTopRightCorner) {
    int ended = 0;
    blaster->Blast(40, [&] { ++ended; });
    ASSERT_EQ(blaster->GetCoins().size(), 40u);
    EXPECT_EQ(blaster->GetTransform()->GetChildren().size(), 40u);

    RunFrames(31); // the burst has ended; the last pose stays
    for (const CurrencyBlaster::RuntimeCurrency& coin : blaster->GetCoins()) {
        const float distance = glm::length(coin.m_Instance->GetTransform()->GetLocalPosition());
        EXPECT_GT(distance, 0.9f);
        EXPECT_LE(distance, 2.0f + 1e-4f);
        const float turns = coin.m_ToAngle / 360.0f;
        EXPECT_TRUE(turns == 2.0f || turns == 3.0f) << turns;
    }

    RunFrames(6 + 26); // paused, then on the way to the corner
    ASSERT_EQ(ended, 0);
    for (const CurrencyBlaster::RuntimeCurrency& coin : blaster->GetCoins()) {
        const glm::vec3 target = blaster->GetTransform()->TransformPoint(coin.m_LocalToPos);
        const glm::vec3 viewport = camera->WorldToViewportPoint(target);
        EXPECT_NEAR(viewport.x, 1.0f, 1e-3f);
        EXPECT_NEAR(viewport.y, 1.0f, 1e-3f);
        const glm::vec3 now = camera->WorldToViewportPoint(coin.m_Instance->GetTransform()->GetPosition());
        EXPECT_GT(now.x, 0.8f) << "most of the way there";
        EXPECT_GT(now.y, 0.8f);
        EXPECT_LT(coin.m_Instance->GetTransform()->GetLocalScale().x, 0.4f) << "shrinking to 1 %";
    }

    RunFrames(5);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(blaster->IsBlasting());
    EXPECT_TRUE(blaster->GetTransform()->GetChildren().empty());
}

} // namespace
} // namespace crepe::test
