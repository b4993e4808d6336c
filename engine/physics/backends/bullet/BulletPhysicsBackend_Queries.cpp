// Bullet backend: ray casts, sphere casts and sphere overlaps, filtered by layer mask.
#include "engine/physics/backends/bullet/BulletConversions.h"
#include "engine/physics/backends/bullet/BulletPhysicsBackend.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

namespace engine::bullet {

namespace {

// Queries belong to every group and collide with the groups (layers) of their mask.
template <class Callback> void SetFilter(Callback& _Callback, std::uint32_t _Mask) {
    // Bullet checks the filter both ways: the object's group against the query's mask, and the
    // query's group against the object's mask. A group with all bits set passes the second check
    // for any object whose mask is not zero.
    _Callback.m_collisionFilterGroup = -1;
    _Callback.m_collisionFilterMask = static_cast<int>(_Mask);
}

// A zero vector comes back as zero, since normalising it would divide by its zero length.
btVector3 SafeNormalized(const btVector3& _Vector) {
    return _Vector.length2() > 0 ? _Vector.normalized() : btVector3(0, 0, 0);
}

// One hit copied out of a Bullet callback, to be turned into a BodyHit once the query has
// finished. Part and index stay at -1 when Bullet gives no shape information.
struct RawHit {
    const btCollisionObject* object = nullptr;
    int part = -1;
    int index = -1;
    btVector3 normal{0, 0, 0};
    btVector3 point{0, 0, 0};
    btScalar fraction = 1;
};

// Gathers either each hit Bullet reports, unsorted, or the nearest one alone.
class RayCollector final : public btCollisionWorld::RayResultCallback {
public:
    RayCollector(std::uint32_t _Mask, bool _All) : m_All(_All) {
        SetFilter(*this, _Mask);
        // Convex shapes are tested with Bullet's GJK cast instead of its default sub-simplex one.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& _Result, bool _NormalInWorldSpace) override {
        RawHit hit;
        hit.object = _Result.m_collisionObject;
        // Copy the numbers, not the pointer: the shape information is only valid during this call.
        if (_Result.m_localShapeInfo != nullptr) {
            hit.part = _Result.m_localShapeInfo->m_shapePart;
            hit.index = _Result.m_localShapeInfo->m_triangleIndex;
        }
        // A normal is a direction, so a local one takes the object's rotation but not its
        // translation.
        hit.normal = _NormalInWorldSpace
                         ? _Result.m_hitNormalLocal
                         : hit.object->getWorldTransform().getBasis() * _Result.m_hitNormalLocal;
        hit.fraction = _Result.m_hitFraction;
        m_collisionObject = hit.object;
        // The limit stays at 1, so the ray is not shortened and hits behind this one are still
        // reported. One body can appear several times, for instance once per mesh triangle
        // crossed.
        if (m_All) {
            m_Hits.push_back(hit);
            return m_closestHitFraction; // keep looking at everything
        }
        // Bullet reports hits nearer than the current limit, so the newest replaces the last:
        // after fractions 0.6 and then 0.25, one hit at 0.25 remains.
        m_Hits.assign(1, hit);
        m_closestHitFraction = hit.fraction;
        return hit.fraction;
    }

    std::vector<RawHit> m_Hits;

private:
    bool m_All = false;
};

// Keeps the nearest accepted hit of a sweep; m_Hit.object stays null when there was none.
class SweepCollector final : public btCollisionWorld::ConvexResultCallback {
public:
    explicit SweepCollector(std::uint32_t _Mask) { SetFilter(*this, _Mask); }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& _Result,
                             bool _NormalInWorldSpace) override {
        // A shape the sphere overlaps at its start reports fraction 0; a cast only finds what it meets.
        if (_Result.m_hitFraction <= 0 || _Result.m_hitFraction >= m_closestHitFraction) {
            // Returning the unchanged limit keeps a rejected hit from shortening the sweep. On
            // equal fractions the first one reported stays.
            return m_closestHitFraction;
        }
        RawHit hit;
        hit.object = _Result.m_hitCollisionObject;
        if (_Result.m_localShapeInfo != nullptr) {
            hit.part = _Result.m_localShapeInfo->m_shapePart;
            hit.index = _Result.m_localShapeInfo->m_triangleIndex;
        }
        hit.normal = _NormalInWorldSpace
                         ? _Result.m_hitNormalLocal
                         : hit.object->getWorldTransform().getBasis() * _Result.m_hitNormalLocal;
        hit.point = _Result.m_hitPointLocal; // world space for sweeps, whatever the name says
        hit.fraction = _Result.m_hitFraction;
        m_Hit = hit;
        m_closestHitFraction = hit.fraction;
        return hit.fraction;
    }

    RawHit m_Hit;
};

// Records what the probe touches, one entry per accepted contact point, so the same shape may
// repeat.
class OverlapCollector final : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCollector(const btCollisionObject& _Probe, std::uint32_t _Mask) : m_Probe(&_Probe) {
        SetFilter(*this, _Mask);
    }

    btScalar addSingleResult(btManifoldPoint& _Point, const btCollisionObjectWrapper* _A, int _PartA,
                             int _IndexA, const btCollisionObjectWrapper* _B, int _PartB,
                             int _IndexB) override {
        // A positive distance is a gap between the shapes; touching at exactly 0 counts as
        // overlap.
        if (_Point.getDistance() > 0) {
            return 0;
        }
        // Bullet may pass the probe on either side, so object, part and index must all come from
        // the opposite one.
        const bool probeIsA = _A->getCollisionObject() == m_Probe;
        RawHit hit;
        hit.object = probeIsA ? _B->getCollisionObject() : _A->getCollisionObject();
        hit.part = probeIsA ? _PartB : _PartA;
        hit.index = probeIsA ? _IndexB : _IndexA;
        m_Hits.push_back(hit);
        return 0;
    }

    std::vector<RawHit> m_Hits;

private:
    const btCollisionObject* m_Probe = nullptr;
};

} // namespace

// Hits are appended to _Hits, which is not cleared first. The reported distance is the fraction
// times _Distance, so it is a world length only if _Direction has unit length: with _Distance 20,
// a fraction of 0.25 gives 5.
void BulletPhysicsBackend::Raycast(const Vector3& _Origin, const Vector3& _Direction, float _Distance,
                                   std::uint32_t _Mask, bool _All, std::vector<BodyHit>& _Hits) const {
    const btVector3 from = ToBullet(_Origin);
    const btVector3 to = ToBullet(_Origin + _Direction * _Distance);
    RayCollector collector(_Mask, _All);
    m_World->rayTest(from, to, collector);
    for (const RawHit& raw : collector.m_Hits) {
        // The object's user index is read as its body id; a hit that Find cannot resolve is
        // dropped.
        if (const Body* body = Find(static_cast<BodyId>(raw.object->getUserIndex()))) {
            _Hits.push_back({body->id, ShapeOf(*body, raw.part, raw.index),
                             FromBullet(from.lerp(to, raw.fraction)), FromBullet(SafeNormalized(raw.normal)),
                             raw.fraction * _Distance});
        }
    }
}

// Appends at most one hit, the nearest, and leaves _Hits untouched when the sweep meets nothing.
void BulletPhysicsBackend::SphereCast(const Vector3& _Origin, float _Radius, const Vector3& _Direction,
                                      float _Distance, std::uint32_t _Mask,
                                      std::vector<BodyHit>& _Hits) const {
    const btSphereShape sphere(_Radius);
    const btTransform from(btQuaternion::getIdentity(), ToBullet(_Origin));
    const btTransform to(btQuaternion::getIdentity(), ToBullet(_Origin + _Direction * _Distance));
    SweepCollector collector(_Mask);
    m_World->convexSweepTest(&sphere, from, to, collector);
    if (collector.m_Hit.object == nullptr) {
        return;
    }
    const RawHit& raw = collector.m_Hit;
    if (const Body* body = Find(static_cast<BodyId>(raw.object->getUserIndex()))) {
        // The distance is how far the sphere's centre travels, not how far away the contact point
        // is: a sphere of radius 1 cast at a wall 10 units ahead stops at about 9.
        _Hits.push_back({body->id, ShapeOf(*body, raw.part, raw.index), FromBullet(raw.point),
                         FromBullet(SafeNormalized(raw.normal)), raw.fraction * _Distance});
    }
}

void BulletPhysicsBackend::OverlapSphere(const Vector3& _Center, float _Radius, std::uint32_t _Mask,
                                         std::vector<BodyHit>& _Hits) const {
    btSphereShape sphere(_Radius);
    // The probe is never added to the world. It holds a plain pointer to the sphere, which must
    // outlive it.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(_Center)));
    OverlapCollector collector(probe, _Mask);
    m_World->contactTest(&probe, collector);
    for (const RawHit& raw : collector.m_Hits) {
        if (const Body* body = Find(static_cast<BodyId>(raw.object->getUserIndex()))) {
            // Only body and shape are filled in; the other fields keep their defaults. Repeated
            // contacts with one body are not merged.
            BodyHit hit;
            hit.body = body->id;
            hit.shape = ShapeOf(*body, raw.part, raw.index);
            _Hits.push_back(hit);
        }
    }
}

} // namespace engine::bullet
