// The query front: argument checks, syncing what the query can see, and backend hits to colliders.
#include "engine/physics/Physics.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace engine {

namespace {
// Unit direction and usable length, or nothing when the query cannot hit anything.
bool Prepare(const Vector3& _Direction, float _MaxDistance, Vector3& _Unit, float& _Distance) {
    const float length = glm::length(_Direction);
    // The comparisons are negated so that NaN fails them too: a NaN or zero length, or a NaN, zero
    // or negative distance, returns false and leaves both outputs untouched.
    if (!(length > 1e-12f) || !std::isfinite(length) || !(_MaxDistance > 0.0f)) {
        return false;
    }
    _Unit = _Direction / length;
    // An infinite distance is also cut here, to 1000.
    _Distance = std::min(_MaxDistance, Physics::c_MaxDistance);
    return true;
}

std::optional<RaycastHit> ToHit(const BodyHit& _Hit) {
    Collider* collider = PhysicsWorld::Get().FindCollider(_Hit.body, _Hit.shape);
    // The backend knows bodies and shape indexes only; a hit whose body no longer maps to a
    // collider is dropped.
    if (collider == nullptr) {
        return std::nullopt;
    }
    return RaycastHit{_Hit.point, _Hit.normal, _Hit.distance, collider, collider->GetGameObject()};
}
} // namespace

Transform* RaycastHit::GetTransform() const {
    return gameObject != nullptr ? gameObject->GetTransform() : nullptr;
}

Rigidbody* RaycastHit::GetRigidbody() const {
    return collider != nullptr ? collider->GetAttachedRigidbody() : nullptr;
}

int RaycastHit::GetLayer() const {
    // Layer 0 is also a real layer number, so a hit without an object can't be told apart by this
    // value alone.
    return gameObject != nullptr ? gameObject->GetLayer() : 0;
}

std::optional<RaycastHit> Physics::Raycast(const Vector3& _Origin, const Vector3& _Direction,
                                           float _MaxDistance, std::uint32_t _LayerMask) {
    Vector3 direction{0.0f};
    float distance = 0.0f;
    if (!Prepare(_Direction, _MaxDistance, direction, distance)) {
        return std::nullopt;
    }
    PhysicsWorld& world = PhysicsWorld::Get();
    // Sync has to come before the backend call, or the ray would be tested against bodies where
    // they stood at an earlier sync. Only bodies the mask can see are brought up to date.
    world.Sync(_LayerMask);
    std::vector<BodyHit> hits;
    world.GetBackend().Raycast(_Origin, direction, distance, _LayerMask, false, hits);
    // The backend was asked for the closest hit only, so the first entry is the answer.
    return hits.empty() ? std::nullopt : ToHit(hits.front());
}

std::optional<RaycastHit> Physics::Raycast(const Ray& _Ray, float _MaxDistance, std::uint32_t _LayerMask) {
    return Raycast(_Ray.origin, _Ray.direction, _MaxDistance, _LayerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& _Origin, const Vector3& _Direction,
                                            float _MaxDistance, std::uint32_t _LayerMask) {
    std::vector<RaycastHit> result;
    Vector3 direction{0.0f};
    float distance = 0.0f;
    if (!Prepare(_Direction, _MaxDistance, direction, distance)) {
        return result;
    }
    PhysicsWorld& world = PhysicsWorld::Get();
    world.Sync(_LayerMask);
    std::vector<BodyHit> hits;
    world.GetBackend().Raycast(_Origin, direction, distance, _LayerMask, true, hits);
    // A mesh is crossed once per triangle; keep each collider's nearest crossing.
    std::unordered_map<const Collider*, std::size_t> byCollider;
    for (const BodyHit& backendHit : hits) {
        std::optional<RaycastHit> hit = ToHit(backendHit);
        if (!hit) {
            continue;
        }
        // The map holds each collider's index in result, not a pointer, because push_back may move
        // the elements. Crossings of one mesh at 5 and then 2 make one entry at index 0, whose
        // distance goes from 5 to 2.
        auto [it, isNew] = byCollider.emplace(hit->collider, result.size());
        if (isNew) {
            result.push_back(*hit);
        } else if (hit->distance < result[it->second].distance) {
            // The whole hit is replaced, so point and normal belong to the same crossing as the
            // distance.
            result[it->second] = *hit;
        }
    }
    // Backend hits come unsorted. Sorting waits until here because it would invalidate the indexes
    // in byCollider; equal distances keep the order in which their colliders were first met.
    std::stable_sort(result.begin(), result.end(),
                     [](const RaycastHit& _A, const RaycastHit& _B) { return _A.distance < _B.distance; });
    return result;
}

std::optional<RaycastHit> Physics::SphereCast(const Vector3& _Origin, float _Radius,
                                              const Vector3& _Direction, float _MaxDistance,
                                              std::uint32_t _LayerMask) {
    // A zero, negative or NaN radius falls back to a plain ray, so the backend sees only positive
    // radii.
    if (!(_Radius > 0.0f)) {
        return Raycast(_Origin, _Direction, _MaxDistance, _LayerMask);
    }
    Vector3 direction{0.0f};
    float distance = 0.0f;
    if (!Prepare(_Direction, _MaxDistance, direction, distance)) {
        return std::nullopt;
    }
    PhysicsWorld& world = PhysicsWorld::Get();
    world.Sync(_LayerMask);
    std::vector<BodyHit> hits;
    world.GetBackend().SphereCast(_Origin, _Radius, direction, distance, _LayerMask, hits);
    return hits.empty() ? std::nullopt : ToHit(hits.front());
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& _Center, float _Radius,
                                              std::uint32_t _LayerMask) {
    std::vector<Collider*> result;
    // Unlike in SphereCast, radius 0 is accepted and tests a single point; negative and NaN radii
    // give an empty result.
    if (!(_Radius >= 0.0f)) {
        return result;
    }
    PhysicsWorld& world = PhysicsWorld::Get();
    world.Sync(_LayerMask);
    std::vector<BodyHit> hits;
    world.GetBackend().OverlapSphere(_Center, _Radius, _LayerMask, hits);
    for (const BodyHit& hit : hits) {
        Collider* collider = world.FindCollider(hit.body, hit.shape);
        // Entries are per shape, so the search keeps a collider from being listed twice. It is
        // linear in the colliders found so far and keeps the backend's order.
        if (collider != nullptr && std::find(result.begin(), result.end(), collider) == result.end()) {
            result.push_back(collider);
        }
    }
    return result;
}

Vector3 Physics::GetGravity() {
    return PhysicsWorld::Get().GetGravity();
}

void Physics::SetGravity(const Vector3& _Gravity) {
    PhysicsWorld::Get().SetGravity(_Gravity);
}

int Physics::GetBodyCount() {
    return PhysicsWorld::Get().GetBackend().GetBodyCount();
}

} // namespace engine
