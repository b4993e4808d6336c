// Camera matrices and the conversions between world, screen and viewport points.
#include "engine/render/Camera.h"

#include "engine/assets/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Screen.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

// Builds view and projection matrices from the object's transform and the lens fields, and
// converts points between spaces. Viewport space is the hub: screen points pass through it on the
// way to or from the world. The way out uses the matrices while the way back uses the field of
// view directly, so a change to one must be matched in the other. Nothing is cached; each call
// reads the transform and the screen size afresh.
void Camera::Reflect(FieldTable<Camera>& _Table) {
    _Table.Field("m_FieldOfView", &Camera::m_FieldOfView)
        .Field("m_NearClipPlane", &Camera::m_NearClipPlane)
        .Field("m_FarClipPlane", &Camera::m_FarClipPlane)
        .Field("m_BackgroundColor", &Camera::m_BackgroundColor);
}

ENGINE_COMPONENT(Camera);

namespace {

// Keeps a point in the camera's own plane from dividing by zero.
constexpr float c_MinimumDepth = 1e-6f;

} // namespace

Camera* Camera::GetMain() {
    for (Camera* camera : FindObjectsOfType<Camera>()) {
        if (camera->IsActiveAndEnabled()) {
            return camera;
        }
    }
    return nullptr;
}

float Camera::GetAspect() const {
    if (m_AspectOverride > 0.0f) {
        return m_AspectOverride;
    }
    // Dividing as integers would turn 1920 by 1080 into 1 instead of 1.78.
    return static_cast<float>(GetPixelWidth()) / static_cast<float>(GetPixelHeight());
}

int Camera::GetPixelWidth() const {
    return Screen::GetWidth();
}
int Camera::GetPixelHeight() const {
    return Screen::GetHeight();
}

Matrix4 Camera::GetWorldToCameraMatrix() const {
    const Transform& transform = *GetTransform();
    // Only position and rotation enter, so a scaled object does not scale the view. For an
    // unrotated camera at the origin, the point (0, 0, 5) ends up at z = -5.
    const Matrix4 cameraToWorld =
        glm::translate(Matrix4(1.0f), transform.GetPosition()) * glm::mat4_cast(transform.GetRotation());
    // Our forward is +z; OpenGL's camera space looks down -z.
    return glm::scale(Matrix4(1.0f), Vector3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
}

Matrix4 Camera::GetProjectionMatrix() const {
    return glm::perspective(glm::radians(m_FieldOfView), GetAspect(), m_NearClipPlane, m_FarClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& _Position) const {
    const Vector4 view = GetWorldToCameraMatrix() * Vector4(_Position, 1.0f);
    const Vector4 clip = GetProjectionMatrix() * view;
    // A w below zero belongs to a point behind the camera and is kept, which mirrors x and y;
    // callers can tell such points by their negative z.
    const float w = std::abs(clip.w) > c_MinimumDepth ? clip.w : c_MinimumDepth;
    const Vector2 ndc = Vector2(clip) / w;
    return Vector3(ndc * 0.5f + 0.5f, -view.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& _Position) const {
    return ViewportToScreenPoint(WorldToViewportPoint(_Position));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& _ViewportPoint) const {
    const float depth = _ViewportPoint.z;
    // Half the visible height at distance 1. With 60 degrees it is 0.577, so at depth 10 the top
    // edge lies 5.77 above the view axis.
    const float halfHeight = std::tan(glm::radians(m_FieldOfView) * 0.5f);
    const Vector2 ndc = Vector2(_ViewportPoint) * 2.0f - 1.0f;
    // Camera space in our convention (+z forward), then to world.
    const Vector3 local(ndc.x * halfHeight * GetAspect() * depth, ndc.y * halfHeight * depth, depth);
    const Transform& transform = *GetTransform();
    return transform.GetPosition() + transform.GetRotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& _ScreenPoint) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(_ScreenPoint));
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& _ScreenPoint) const {
    return Vector3(_ScreenPoint.x / static_cast<float>(GetPixelWidth()),
                   _ScreenPoint.y / static_cast<float>(GetPixelHeight()), _ScreenPoint.z);
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& _ViewportPoint) const {
    return Vector3(_ViewportPoint.x * static_cast<float>(GetPixelWidth()),
                   _ViewportPoint.y * static_cast<float>(GetPixelHeight()), _ViewportPoint.z);
}

Ray Camera::ViewportPointToRay(const Vector3& _ViewportPoint) const {
    const Vector3 nearPoint = ViewportToWorldPoint(Vector3(Vector2(_ViewportPoint), m_NearClipPlane));
    // One unit deeper on the same line of sight, so the difference is never zero, whatever the
    // near plane is.
    const Vector3 farPoint = ViewportToWorldPoint(Vector3(Vector2(_ViewportPoint), 1.0f + m_NearClipPlane));
    return Ray{nearPoint, glm::normalize(farPoint - nearPoint)};
}

Ray Camera::ScreenPointToRay(const Vector3& _ScreenPoint) const {
    return ViewportPointToRay(ScreenToViewportPoint(_ScreenPoint));
}

} // namespace engine
