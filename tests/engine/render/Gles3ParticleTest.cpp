// Particle billboards through the OpenGL ES 3 backend: a cloud in front of the camera shows its start
// colour, tinted by the vertex colours, and leaves the background around it alone.
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "tests/engine/render/OffscreenFixture.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class Gles3ParticleTest : public test::OffscreenFixture {};

TEST_F(Gles3ParticleTest, BillboardsShowTheirStartColourFacingTheCamera) {
    Random::InitState(5);
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->GetTransform()->SetPosition(Vector3(0.0f, 0.0f, -5.0f));
    Camera* camera = cameraObject->AddComponent<Camera>();
    camera->SetBackgroundColor(Color::Black);

    GameObject* object = GameObject::Create("Cloud");
    auto* cloud = object->AddComponent<ParticleSystem>();
    cloud->Stop();
    cloud->Clear();
    cloud->SetStartSpeed(0.0f);
    cloud->SetStartSize(1.5f);
    cloud->SetStartLifetime(10.0f);
    cloud->SetStartColor(Color(1.0f, 0.0f, 0.0f, 1.0f));
    cloud->SetEmissionRate(50.0f);
    cloud->Play();
    RunFrames(4, 0.05);
    ASSERT_GT(cloud->GetParticleCount(), 0);

    const Texture image = Capture();
    const Color centre = PixelAt(image, c_Width / 2.0f, c_Height / 2.0f);
    EXPECT_GT(centre.r, 0.5f) << "the red cloud covers the middle";
    EXPECT_LT(centre.g, 0.05f);
    EXPECT_LT(centre.b, 0.05f);
    const Color corner = PixelAt(image, 1.0f, 1.0f);
    ExpectColorNear(corner, Color::Black, 3.0f / 255.0f, "the background outside the cloud");
}

} // namespace
} // namespace engine
