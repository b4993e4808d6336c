// The seam between the engine's colliders and rigid bodies and a physics library: plain engine types
// only, no library type crosses this line.
#pragma once

#include "engine/math/Types.h"
#include "engine/physics/ColliderShape.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// Names one body of a backend; never reused within a process, 0 means "no body".
using BodyId = std::uint32_t;

enum class BodyMotion : std::uint8_t { Static, Kinematic, Dynamic };

struct BodyPose {
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct BodyVelocity {
    Vector3 linear{0.0f};  // units per second
    Vector3 angular{0.0f}; // radians per second, about the axis it points along
};

struct BodyDynamics {
    float mass = 1.0f;
    bool useGravity = true;
};

struct BodyShape {
    ColliderShape shape;
    bool isTrigger = false;
};

struct BodyDesc {
    BodyMotion motion = BodyMotion::Static;
    BodyPose pose;
    Vector3 scale{1.0f}; // the object's scale, applied to every shape
    int layer = 0;
    std::vector<BodyShape> shapes; // hits and contacts name a shape by its index here
    BodyDynamics dynamics;
    BodyVelocity velocity;
};

// One query hit, or one contact point seen from body A.
struct BodyHit {
    BodyId body = 0;
    int shape = 0;
    Vector3 point{0.0f};
    Vector3 normal{0.0f}; // unit, facing the query
    float distance = 0.0f;
};

struct BodyContact {
    BodyId bodyA = 0;
    BodyId bodyB = 0;
    int shapeA = 0;
    int shapeB = 0;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};  // unit, from B toward A
    float distance = 0.0f; // negative while the shapes interpenetrate
};

// A backend holds bodies (one static collider, or one rigidbody with the colliders of its object),
// answers queries against them and steps the simulation. The one implementation is Bullet
// (backends/bullet); it runs headless, so tests use it too.
class PhysicsBackend {
public:
    PhysicsBackend() = default;
    virtual ~PhysicsBackend() = default;
    PhysicsBackend(const PhysicsBackend&) = delete;
    PhysicsBackend& operator=(const PhysicsBackend&) = delete;

    // The backend this build uses (defined next to its implementation).
    [[nodiscard]] static std::unique_ptr<PhysicsBackend> CreateDefault();

    // 0 when a static body has nothing to collide with (every shape is None). Changes of shape, scale
    // or motion type are made by building the body again.
    [[nodiscard]] virtual BodyId CreateBody(const BodyDesc& _Desc) = 0;
    virtual void DestroyBody(BodyId _Body) = 0;
    // A kinematic body moves there during the next step (pushing what is in the way); the others
    // are placed there at once.
    virtual void SetPose(BodyId _Body, const BodyPose& _Pose) = 0;
    [[nodiscard]] virtual BodyPose GetPose(BodyId _Body) const = 0;
    virtual void SetLayer(BodyId _Body, int _Layer) = 0;
    [[nodiscard]] virtual BodyVelocity GetVelocity(BodyId _Body) const = 0;
    virtual void SetVelocity(BodyId _Body, const BodyVelocity& _Velocity) = 0;
    // A force acts during the next step only; an impulse changes the velocity at once.
    virtual void AddForce(BodyId _Body, const Vector3& _Force, bool _IsImpulse) = 0;
    virtual void SetGravity(const Vector3& _Gravity) = 0;

    // One step of _Seconds; afterwards _Contacts holds every contact point between bodies.
    virtual void Step(float _Seconds, std::vector<BodyContact>& _Contacts) = 0;

    // _Direction is unit length and _Distance positive. Bodies whose layer bit is not in _Mask are
    // ignored. Closest hit only, or every surface crossing (unsorted) when _All.
    virtual void Raycast(const Vector3& _Origin, const Vector3& _Direction, float _Distance,
                         std::uint32_t _Mask, bool _All, std::vector<BodyHit>& _Hits) const = 0;
    // Closest hit of a sphere swept from _Origin; shapes it already overlaps at the start are ignored.
    virtual void SphereCast(const Vector3& _Origin, float _Radius, const Vector3& _Direction, float _Distance,
                            std::uint32_t _Mask, std::vector<BodyHit>& _Hits) const = 0;
    // One entry per overlapping shape (point and normal are left zero).
    virtual void OverlapSphere(const Vector3& _Center, float _Radius, std::uint32_t _Mask,
                               std::vector<BodyHit>& _Hits) const = 0;

    [[nodiscard]] virtual int GetBodyCount() const = 0;
};

} // namespace engine
