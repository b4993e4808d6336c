// Physics queries and settings for game code: ray casts, sphere casts and sphere overlaps filtered by
// layer mask, and gravity.
#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Types.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// Hits name colliders and objects by plain pointers, valid until the end of the frame (destruction is
// deferred); keep a Ref for longer.
struct RaycastHit {
    Vector3 point{0.0f};   // where the ray meets the surface; for a sphere cast, where the sphere touches it
    Vector3 normal{0.0f};  // unit surface normal, facing the query's origin
    float distance = 0.0f; // from the origin along the direction (a sphere cast: how far its centre went)
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;

    [[nodiscard]] Transform* GetTransform() const;
    [[nodiscard]] Rigidbody* GetRigidbody() const;
    [[nodiscard]] int GetLayer() const;
};

// Every query sees the colliders where their transforms are now: moving an object (or a parent) and
// querying again in the same frame sees the move. Layer masks have one bit per layer
// (Layers::GetMask({"PouringObstacle"})); c_AllLayers sees everything. Lengths are world units;
// directions need not be unit length.
class Physics {
public:
    Physics() = delete;

    static constexpr std::uint32_t c_AllLayers = 0xFFFFFFFFu;
    // Longer queries are cut to this length, which keeps hit points accurate to about 1e-4.
    static constexpr float c_MaxDistance = 1000.0f;

    // The closest surface along the ray within _MaxDistance. A ray starting inside a box, sphere or
    // capsule does not hit it; mesh colliders are hit from either side.
    [[nodiscard]] static std::optional<RaycastHit> Raycast(const Vector3& _Origin, const Vector3& _Direction,
                                                           float _MaxDistance = c_MaxDistance,
                                                           std::uint32_t _LayerMask = c_AllLayers);
    [[nodiscard]] static std::optional<RaycastHit>
    Raycast(const Ray& _Ray, float _MaxDistance = c_MaxDistance, std::uint32_t _LayerMask = c_AllLayers);
    // Every collider along the ray, nearest first, each once (at its nearest crossing).
    [[nodiscard]] static std::vector<RaycastHit> RaycastAll(const Vector3& _Origin, const Vector3& _Direction,
                                                            float _MaxDistance = c_MaxDistance,
                                                            std::uint32_t _LayerMask = c_AllLayers);
    // The first collider a sphere of _Radius meets when swept from _Origin. Colliders it already
    // overlaps at the start are not reported (OverlapSphere finds those).
    [[nodiscard]] static std::optional<RaycastHit> SphereCast(const Vector3& _Origin, float _Radius,
                                                              const Vector3& _Direction,
                                                              float _MaxDistance = c_MaxDistance,
                                                              std::uint32_t _LayerMask = c_AllLayers);
    // Every collider touching or inside the sphere, each once.
    [[nodiscard]] static std::vector<Collider*> OverlapSphere(const Vector3& _Center, float _Radius,
                                                              std::uint32_t _LayerMask = c_AllLayers);

    // Units per second squared; (0, -9.81, 0) until changed.
    [[nodiscard]] static Vector3 GetGravity();
    static void SetGravity(const Vector3& _Gravity);

    // Bodies held by the physics backend. A new or changed collider gets its body at the next query or
    // physics step; a destroyed one loses it at the end of the frame.
    [[nodiscard]] static int GetBodyCount();
};

} // namespace engine
