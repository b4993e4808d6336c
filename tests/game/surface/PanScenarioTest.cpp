// The pan in the real game scene: a round crepe is registered, cooks with growing and darkening smoke,
// is tossed over with the jump and landing effects, and is handed to the plate. Set
// CREPE_SCREENSHOT_DIR to also write a picture of the crepe in mid-air (needs offscreen EGL).
#include "engine/assets/Assets.h"
#include "engine/assets/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Png.h"
#include "engine/render/Renderer.h"
#include "engine/render/backends/gles3/OffscreenRenderer.h"
#include "engine/ui/Screen.h"
#include "game/flow/FSMManager.h"
#include "game/garnish/ServiceContainer.h"
#include "game/surface/CookingContainer.h"
#include "game/surface/RoundMesh.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Screenshot.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace crepe {
namespace {

using test::WriteScreenshot;

class PanScenario : public engine::test::EngineFixture {
protected:
    // A closed round crepe made the way the fast pouring step makes one, with the scene's batter.
    static RoundMesh* MakeRoundCrepe(const std::shared_ptr<engine::Material>& _Material) {
        engine::GameObject* object = engine::GameObject::Create("RoundCrepe");
        object->GetTransform()->SetPosition({3.0f, 0.0f, 3.0f});
        (void)object->AddComponent<engine::MeshFilter>();
        object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(_Material);
        RoundMesh* round = object->AddComponent<RoundMesh>();
        round->Play(engine::Color(0.95f, 0.8f, 0.5f));
        round->SetAngle(360.0f);
        round->SetDone();
        return round;
    }
};

TEST_F(PanScenario, ARoundCrepeCooksFlipsAndLeavesForThePlate) {
    engine::Screen::SetSize(540, 960);
    ASSERT_EQ(engine::Content::LoadSettings().GetMessage(), "");
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Game"));
    RunFrames(5);
    CookingContainer* pan = CookingContainer::Instance();
    ASSERT_NE(pan, nullptr);
    RoundMesh* round = MakeRoundCrepe(engine::Assets::Load<engine::Material>("Materials/Batter"));
    engine::GameObject* crepe = round->GetGameObject();
    pan->RegisterCrepeMesh(round);
    EXPECT_EQ(crepe->GetTransform()->GetParent(), pan->GetSpreadContainer());

    engine::ParticleSystem* smoke = pan->GetSmokeEffect();
    ASSERT_NE(smoke, nullptr);
    pan->StartCooking();
    const float rawRate = smoke->GetEmissionRate();
    const engine::Color rawColor = smoke->GetStartColor();
    for (int frame = 0; frame <= 120; ++frame) {
        pan->SetCookingPercent(static_cast<float>(frame) / 120.0f);
        RunFrames(1);
    }
    EXPECT_GT(smoke->GetEmissionRate(), rawRate);
    EXPECT_LT(smoke->GetStartColor().r, rawColor.r) << "the smoke darkens";
    EXPECT_GT(smoke->GetParticleCount(), 0);
    pan->EndCooking();

    FSMManager::Instance()->ChangePhase(GamePhase::FLIP); // the flip view of the camera
    bool ended = false;
    pan->Flip(0.0f, 180.0f, true, [&ended] { ended = true; });
    RunFrames(27); // about half of the toss
    const float panY = pan->GetTransform()->GetPosition().y;
    EXPECT_GT(crepe->GetTransform()->GetPosition().y, panY + 1.5f) << "the crepe is in the air";
    WriteScreenshot("pan_midflip.png");
    for (int frame = 0; frame < 200 && !ended; ++frame) {
        RunFrames(1);
    }
    ASSERT_TRUE(ended);
    const glm::quat turned = engine::Rotation::Euler(180.0f, 0.0f, 0.0f);
    EXPECT_GT(std::abs(glm::dot(pan->GetSpreadContainer()->GetRotation(), turned)), 1.0f - 1e-4f);

    pan->SendToService([] {});
    RunFrames(1);
    EXPECT_EQ(crepe->GetTransform()->GetParent(), ServiceContainer::Instance()->GetContainer());
    EXPECT_EQ(crepe->GetComponent<RoundMesh>(), nullptr);
    EXPECT_NE(crepe->GetComponent<engine::MeshRenderer>(), nullptr) << "the crepe itself stays visible";
}

} // namespace
} // namespace crepe
