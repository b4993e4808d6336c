// Camera: a perspective view along its object's forward (+z), its up (+y) at the top of the screen,
// with the aspect of the drawable size (Screen) unless set, and conversions between world, screen
// (pixels from the bottom-left, z = distance ahead) and viewport (0..1) points and rays.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Ray.h"
#include "engine/math/Types.h"

namespace engine {

class Camera final : public Behaviour {
public:
    static void Reflect(FieldTable<Camera>& _Table);

    // The camera the scene is drawn with: the first active and enabled camera in load order, or null.
    [[nodiscard]] static Camera* GetMain();

    // Vertical field of view in degrees.
    [[nodiscard]] float GetFieldOfView() const { return m_FieldOfView; }
    void SetFieldOfView(float _Degrees) { m_FieldOfView = _Degrees; }
    [[nodiscard]] float GetNearClipPlane() const { return m_NearClipPlane; }
    void SetNearClipPlane(float _Distance) { m_NearClipPlane = _Distance; }
    [[nodiscard]] float GetFarClipPlane() const { return m_FarClipPlane; }
    void SetFarClipPlane(float _Distance) { m_FarClipPlane = _Distance; }
    [[nodiscard]] const Color& GetBackgroundColor() const { return m_BackgroundColor; }
    void SetBackgroundColor(const Color& _Color) { m_BackgroundColor = _Color; }

    // Width over height: the one set with SetAspect, else the screen's.
    [[nodiscard]] float GetAspect() const;
    void SetAspect(float _Aspect) { m_AspectOverride = _Aspect; }
    // Back to following the screen.
    void ResetAspect() { m_AspectOverride = 0.0f; }
    [[nodiscard]] int GetPixelWidth() const;
    [[nodiscard]] int GetPixelHeight() const;

    // World to camera space (OpenGL convention: the camera looks down its -z), no scale.
    [[nodiscard]] Matrix4 GetWorldToCameraMatrix() const;
    // Camera space to clip space, depth -1..1.
    [[nodiscard]] Matrix4 GetProjectionMatrix() const;

    [[nodiscard]] Vector3 WorldToScreenPoint(const Vector3& _Position) const;
    [[nodiscard]] Vector3 WorldToViewportPoint(const Vector3& _Position) const;
    [[nodiscard]] Vector3 ScreenToWorldPoint(const Vector3& _ScreenPoint) const;
    [[nodiscard]] Vector3 ViewportToWorldPoint(const Vector3& _ViewportPoint) const;
    [[nodiscard]] Vector3 ScreenToViewportPoint(const Vector3& _ScreenPoint) const;
    [[nodiscard]] Vector3 ViewportToScreenPoint(const Vector3& _ViewportPoint) const;
    // From the near plane through the screen point (z is ignored), direction of unit length.
    [[nodiscard]] Ray ScreenPointToRay(const Vector3& _ScreenPoint) const;
    [[nodiscard]] Ray ViewportPointToRay(const Vector3& _ViewportPoint) const;

private:
    float m_FieldOfView = 60.0f;
    float m_NearClipPlane = 0.3f;
    float m_FarClipPlane = 1000.0f;
    Color m_BackgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    float m_AspectOverride = 0.0f; // 0: the screen's
};

} // namespace engine
