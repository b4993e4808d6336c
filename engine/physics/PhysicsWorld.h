// PhysicsWorld: the engine side of physics, between the components and the backend. Components and the
// Physics queries use it; game code uses Physics (engine/physics/Physics.h).
#pragma once

#include "engine/physics/PhysicsBackend.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class Collider;
class GameObject;
class Mesh;
class Rigidbody;
class Transform;

namespace internal {

// One placement in an object's chain of transforms, as it was when the body last saw it.
struct TransformLink {
    const Transform* transform = nullptr; // compared, never followed
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 scale{1.0f};
};

struct PhysicsBody {
    BodyId id = 0; // 0 until built, and for a static collider with nothing to collide with
    GameObject* object = nullptr;
    Rigidbody* rigidbody = nullptr;   // null: the body of one static collider
    std::vector<Collider*> colliders; // shape i of the backend body is colliders[i]
    std::vector<TransformLink> chain; // the object's transform up to its root
    std::vector<std::pair<std::shared_ptr<const Mesh>, std::uint64_t>> meshes; // versions built from
    Vector3 scale{1.0f};
    std::size_t index = 0; // in PhysicsWorld::m_Bodies and m_Scan
    bool isDirty = true;   // shapes or membership changed: rebuild before the next use
};

} // namespace internal

// Keeps one body per static collider and one per rigidbody, pushes changed transforms, layers and shapes
// to the backend before each query and step, runs the fixed steps and turns new contacts into
// OnCollisionEnter calls. Sources: PhysicsWorld.cpp (bodies, sync), PhysicsWorld_Step.cpp (steps).
class PhysicsWorld {
public:
    static constexpr double c_FixedStep = 1.0 / 60.0;
    // A long frame runs at most this many steps; the rest of its time is dropped rather than owed.
    static constexpr int c_MaxStepsPerFrame = 4;
    static constexpr Vector3 c_DefaultGravity{0.0f, -9.81f, 0.0f};

    static PhysicsWorld& Get();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    [[nodiscard]] PhysicsBackend& GetBackend() const { return *m_Backend; }

    // Component registration (enable / disable).
    void AddCollider(Collider& _Collider);
    void RemoveCollider(Collider& _Collider);
    void OnShapeChanged(Collider& _Collider);
    void AddRigidbody(Rigidbody& _Rigidbody);
    void RemoveRigidbody(Rigidbody& _Rigidbody);
    void OnMotionChanged(Rigidbody& _Rigidbody);

    [[nodiscard]] BodyVelocity GetVelocity(const Rigidbody& _Rigidbody);
    void SetVelocity(Rigidbody& _Rigidbody, const BodyVelocity& _Velocity);
    void AddForce(Rigidbody& _Rigidbody, const Vector3& _Force, bool _IsImpulse);

    // Brings every body whose layer is in _Mask up to date with its components and transforms.
    void Sync(std::uint32_t _Mask);
    // The collider behind a backend hit; null for a body that is gone.
    [[nodiscard]] Collider* FindCollider(BodyId _Body, int _Shape) const;

    // Advances by _DeltaTime seconds of game time in fixed steps (frame loop, physics stage).
    void Simulate(double _DeltaTime);

    [[nodiscard]] const Vector3& GetGravity() const { return m_Gravity; }
    void SetGravity(const Vector3& _Gravity);
    [[nodiscard]] std::size_t GetBodyCount() const { return m_Bodies.size(); }

    // Back to a fresh world once every collider and rigidbody is gone (Engine::ResetAll): default
    // gravity, no step time carried over, no remembered contacts, off the frame loop.
    void Reset();

private:
    PhysicsWorld();

    internal::PhysicsBody& CreateBody(GameObject& _Object, Rigidbody* _Rigidbody);
    void DestroyBody(internal::PhysicsBody& _Body);
    void SyncBody(internal::PhysicsBody& _Body);
    void Rebuild(internal::PhysicsBody& _Body);
    [[nodiscard]] BodyId EnsureBuilt(internal::PhysicsBody& _Body);
    [[nodiscard]] bool MeshesChanged(const internal::PhysicsBody& _Body) const;
    [[nodiscard]] static bool ChainMatches(const internal::PhysicsBody& _Body);
    static void TakeChain(internal::PhysicsBody& _Body);
    [[nodiscard]] static BodyMotion MotionOf(const Rigidbody* _Rigidbody);
    [[nodiscard]] static BodyDynamics DynamicsOf(const Rigidbody& _Rigidbody);
    void WriteBackDynamicBodies();
    void DispatchContacts();
    void ForgetContacts(const Collider& _Collider);
    void AttachToFrameLoop();
    void DetachFromFrameLoop();

    std::unique_ptr<PhysicsBackend> m_Backend;
    // What every query reads of every body, side by side in memory: the scan is the cost that grows
    // with the number of colliders.
    struct ScanEntry {
        const GameObject* object = nullptr;
        internal::PhysicsBody* body = nullptr;
        int layer = -1; // as the backend knows it
    };

    std::vector<std::unique_ptr<internal::PhysicsBody>> m_Bodies;
    std::vector<ScanEntry> m_Scan;
    std::unordered_map<BodyId, internal::PhysicsBody*> m_ById;
    std::size_t m_RigidbodyCount = 0;
    std::vector<BodyContact> m_Contacts;          // scratch of one step
    std::unordered_set<std::uint64_t> m_Touching; // collider pairs in contact after the last step
    Vector3 m_Gravity = c_DefaultGravity;
    double m_Accumulator = 0.0;
    int m_HookId = 0;
};

} // namespace engine
