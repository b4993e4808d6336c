// Camera projection and the conversions between world, screen and viewport points.
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/math/Rotation.h"
#include "engine/ui/Screen.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Checks the camera against positions worked out by hand from its height, its field of view and
// the screen size. Tests set the screen size first and then place a camera that looks down on the
// ground, where world x and z line up with screen x and y. Points are converted in both
// directions, so a mistake in one conversion shows even if its inverse shares it. The main-camera
// test needs no projection and only switches cameras off.
class CameraTest : public test::EngineFixture {
protected:
    // A camera at (1, 5, -2) looking straight down (+z of the world is the top of the screen).
    Camera& MakeTopDownCamera() {
        GameObject* object = GameObject::Create("Camera");
        object->GetTransform()->SetPosition(Vector3(1.0f, 5.0f, -2.0f));
        object->GetTransform()->SetRotation(Rotation::Euler(90.0f, 0.0f, 0.0f));
        Camera& camera = *object->AddComponent<Camera>();
        camera.SetFieldOfView(60.0f);
        return camera;
    }
};

// Compares each axis on its own and goes on after a mismatch; the label tells which case of a
// table failed.
void ExpectNear(const Vector3& _Actual, const Vector3& _Expected, float _Tolerance, const char* _What) {
    EXPECT_NEAR(_Actual.x, _Expected.x, _Tolerance) << _What;
    EXPECT_NEAR(_Actual.y, _Expected.y, _Tolerance) << _What;
    EXPECT_NEAR(_Actual.z, _Expected.z, _Tolerance) << _What;
}

TEST_F(CameraTest, AspectFollowsTheScreenUnlessSet) {
    Screen::SetSize(540, 960);
    Camera& camera = MakeTopDownCamera();
    EXPECT_FLOAT_EQ(camera.GetAspect(), 540.0f / 960.0f);
    EXPECT_EQ(camera.GetPixelWidth(), 540);
    Screen::SetSize(960, 540);
    EXPECT_FLOAT_EQ(camera.GetAspect(), 960.0f / 540.0f) << "a resized window changes the aspect at once";
    // A set aspect wins over the screen's until ResetAspect, which goes back to the current screen
    // size and not to the first one.
    camera.SetAspect(2.0f);
    EXPECT_FLOAT_EQ(camera.GetAspect(), 2.0f);
    camera.ResetAspect();
    EXPECT_FLOAT_EQ(camera.GetAspect(), 960.0f / 540.0f);
}

TEST_F(CameraTest, WorldPointsLandWhereTheFieldOfViewPutsThem) {
    Screen::SetSize(400, 800);
    Camera& camera = MakeTopDownCamera();
    // The field of view is the full vertical angle, so half of it is 30°. From 5 units up, half
    // the picture's height is 5 × tan 30° ≈ 2.887 units on the ground.
    const float halfHeight = 5.0f * std::tan(glm::radians(30.0f)); // world units at ground level
    // The screen is 400 by 800, an aspect of 0.5, so half the width is about 1.443 units.
    const float halfWidth = halfHeight * 0.5f;
    struct Case {
        const char* what;
        Vector3 world;
        Vector3 screen;
    };
    // The z of a screen point is the distance in front of the camera in world units: 5 on the
    // ground, but 2 for the point at height 3. The way back to the world needs it, as both points
    // share the pixel (200, 400).
    const Case cases[] = {
        {"below the camera: the centre", Vector3(1.0f, 0.0f, -2.0f), Vector3(200.0f, 400.0f, 5.0f)},
        {"+z is up on screen", Vector3(1.0f, 0.0f, -2.0f + halfHeight), Vector3(200.0f, 800.0f, 5.0f)},
        {"+x is right on screen", Vector3(1.0f + halfWidth, 0.0f, -2.0f), Vector3(400.0f, 400.0f, 5.0f)},
        {"bottom-left corner", Vector3(1.0f - halfWidth, 0.0f, -2.0f - halfHeight),
         Vector3(0.0f, 0.0f, 5.0f)},
        {"nearer point, same pixel", Vector3(1.0f, 3.0f, -2.0f), Vector3(200.0f, 400.0f, 2.0f)},
    };
    for (const Case& c : cases) {
        ExpectNear(camera.WorldToScreenPoint(c.world), c.screen, 1e-3f, c.what);
        ExpectNear(camera.ScreenToWorldPoint(c.screen), c.world, 1e-4f, c.what);
        const Vector3 viewport = camera.WorldToViewportPoint(c.world);
        // Viewport points are screen points divided by the screen size, with the same depth: the
        // corner (400, 800) would be (1, 1).
        ExpectNear(viewport, Vector3(c.screen.x / 400.0f, c.screen.y / 800.0f, c.screen.z), 1e-5f, c.what);
        ExpectNear(camera.ViewportToWorldPoint(viewport), c.world, 1e-4f, c.what);
    }
}

TEST_F(CameraTest, RaysStartOnTheNearPlaneAndPassThroughTheScreenPoint) {
    Screen::SetSize(300, 600);
    Camera& camera = MakeTopDownCamera();
    camera.SetNearClipPlane(0.5f);
    // A tilted and turned camera, so that no view axis lies along a world axis and a mixed-up axis
    // cannot go unnoticed.
    camera.GetTransform()->SetRotation(Rotation::Euler(60.0f, 20.0f, 0.0f));
    for (const Vector3 screen :
         {Vector3(150.0f, 300.0f, 0.0f), Vector3(10.0f, 590.0f, 0.0f), Vector3(280.0f, 35.0f, 0.0f)}) {
        const Ray ray = camera.ScreenPointToRay(screen);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // The input's z of 0 plays no part: the ray starts on the near plane, so its origin has a
        // depth of 0.5.
        ExpectNear(camera.WorldToScreenPoint(ray.origin), Vector3(screen.x, screen.y, 0.5f), 1e-2f, "origin");
        // Any point along the ray must fall on the same pixel. Its depth is not compared, because
        // it differs from pixel to pixel.
        const Vector3 far = ray.GetPoint(7.0f);
        const Vector3 projected = camera.WorldToScreenPoint(far);
        EXPECT_NEAR(projected.x, screen.x, 1e-2f);
        EXPECT_NEAR(projected.y, screen.y, 1e-2f);
    }
    const Ray centre = camera.ScreenPointToRay(Vector3(150.0f, 300.0f, 0.0f));
    ExpectNear(centre.direction, camera.GetTransform()->GetForward(), 1e-5f, "the centre ray looks forward");
}

TEST_F(CameraTest, MainCameraIsTheFirstActiveEnabledOne) {
    EXPECT_EQ(Camera::GetMain(), nullptr);
    Camera& first = MakeTopDownCamera();
    Camera& second = MakeTopDownCamera();
    EXPECT_EQ(Camera::GetMain(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(Camera::GetMain(), &second);
    // The first camera is enabled again before its object is switched off, so the inactive object
    // alone is the reason it is passed over.
    first.SetEnabled(true);
    first.GetGameObject()->SetActive(false);
    EXPECT_EQ(Camera::GetMain(), &second);
}

} // namespace
} // namespace engine
