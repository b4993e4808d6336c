// The physics world's fixed steps: the frame-loop hook, writing dynamic bodies back to their transforms
// and turning contacts that have just begun into OnCollisionEnter calls.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <utility>

namespace engine {

using internal::PhysicsBody;

namespace {
// Accumulated frame times a hair short of a step (float deltas) still make that step.
constexpr double c_StepTolerance = 1e-6;

std::uint64_t PairKey(const Collider& _A, const Collider& _B) {
    auto a = static_cast<std::uint32_t>(_A.GetInstanceID());
    auto b = static_cast<std::uint32_t>(_B.GetInstanceID());
    if (a > b) {
        std::swap(a, b);
    }
    return (static_cast<std::uint64_t>(a) << 32) | b;
}
} // namespace

void PhysicsWorld::AttachToFrameLoop() {
    // Removing an id the loop no longer knows is harmless, and hook ids are never reused.
    Engine::RemoveHook(m_HookId);
    m_HookId =
        Engine::AddHook(FrameStage::Physics, [] { PhysicsWorld::Get().Simulate(Time::GetDeltaTime()); });
}

void PhysicsWorld::DetachFromFrameLoop() {
    Engine::RemoveHook(m_HookId);
    m_HookId = 0;
}

void PhysicsWorld::Reset() {
    DetachFromFrameLoop();
    SetGravity(c_DefaultGravity);
    m_Accumulator = 0.0;
    m_Contacts.clear();
    m_Touching.clear();
}

void PhysicsWorld::Simulate(double _DeltaTime) {
    if (m_RigidbodyCount == 0) {
        return; // static colliders never touch each other
    }
    m_Accumulator += _DeltaTime;
    for (int step = 0; m_Accumulator >= c_FixedStep - c_StepTolerance; ++step) {
        if (step == c_MaxStepsPerFrame) {
            m_Accumulator = 0.0;
            break;
        }
        Sync(~0u);
        m_Contacts.clear();
        m_Backend->Step(static_cast<float>(c_FixedStep), m_Contacts);
        m_Accumulator -= c_FixedStep;
        WriteBackDynamicBodies();
        DispatchContacts();
    }
}

void PhysicsWorld::WriteBackDynamicBodies() {
    for (const auto& entry : m_Bodies) {
        PhysicsBody& body = *entry;
        if (body.id == 0 || MotionOf(body.rigidbody) != BodyMotion::Dynamic) {
            continue;
        }
        const BodyPose pose = m_Backend->GetPose(body.id);
        body.object->GetTransform()->SetPositionAndRotation(pose.position, pose.rotation);
        // What the body put there is no move to report back to it.
        TakeChain(body);
    }
}

void PhysicsWorld::ForgetContacts(const Collider& _Collider) {
    const auto id = static_cast<std::uint32_t>(_Collider.GetInstanceID());
    std::erase_if(m_Touching, [id](std::uint64_t _Key) {
        return static_cast<std::uint32_t>(_Key >> 32) == id || static_cast<std::uint32_t>(_Key) == id;
    });
}

void PhysicsWorld::DispatchContacts() {
    // One entry per collider pair in contact: its deepest point, seen from a.
    struct Pair {
        Collider* a = nullptr;
        Collider* b = nullptr;
        Vector3 point{0.0f};
        Vector3 normal{0.0f}; // from b toward a
        float distance = 0.0f;
    };
    std::vector<Pair> pairs;
    std::unordered_map<std::uint64_t, std::size_t> byKey;
    for (const BodyContact& contact : m_Contacts) {
        Collider* a = FindCollider(contact.bodyA, contact.shapeA);
        Collider* b = FindCollider(contact.bodyB, contact.shapeB);
        if (a == nullptr || b == nullptr || a == b) {
            continue;
        }
        const std::uint64_t key = PairKey(*a, *b);
        auto [it, isNew] = byKey.emplace(key, pairs.size());
        if (isNew) {
            pairs.push_back({a, b, contact.point, contact.normal, contact.distance});
        } else if (Pair& pair = pairs[it->second]; contact.distance < pair.distance) {
            pair.point = contact.point;
            pair.normal = pair.a == a ? contact.normal : -contact.normal;
            pair.distance = contact.distance;
        }
    }

    // A contact begins when the shapes really touch, and lasts while the backend keeps any point for
    // the pair, so that a resting body hovering at zero distance does not begin again and again.
    std::unordered_set<std::uint64_t> touching;
    std::vector<const Pair*> begun;
    for (const Pair& pair : pairs) {
        const std::uint64_t key = PairKey(*pair.a, *pair.b);
        const bool wasTouching = m_Touching.contains(key);
        if (wasTouching || pair.distance <= 0.0f) {
            touching.insert(key);
            if (!wasTouching) {
                begun.push_back(&pair);
            }
        }
    }
    m_Touching = std::move(touching);

    const auto deliver = [](GameObject& _Object, const Collision& _Collision) {
        // Callbacks may add components: call the behaviours that were there when the contact began.
        for (Behaviour* behaviour : _Object.GetComponents<Behaviour>()) {
            if (behaviour->IsActiveAndEnabled()) {
                behaviour->OnCollisionEnter(_Collision);
            }
        }
    };
    for (const Pair* pair : begun) {
        // An earlier callback may have taken either collider out of the world.
        if (!pair->a->IsInWorld() || !pair->b->IsInWorld()) {
            continue;
        }
        GameObject& objectA = *pair->a->GetGameObject();
        GameObject& objectB = *pair->b->GetGameObject();
        Collision forA;
        forA.collider = pair->b;
        forA.gameObject = &objectB;
        forA.layer = objectB.GetLayer();
        forA.rigidbody = pair->b->GetAttachedRigidbody();
        forA.thisCollider = pair->a;
        forA.point = pair->point;
        forA.normal = pair->normal;
        Collision forB = forA;
        forB.collider = pair->a;
        forB.gameObject = &objectA;
        forB.layer = objectA.GetLayer();
        forB.rigidbody = pair->a->GetAttachedRigidbody();
        forB.thisCollider = pair->b;
        forB.normal = -pair->normal;
        deliver(objectA, forA);
        deliver(objectB, forB);
    }
}

} // namespace engine
