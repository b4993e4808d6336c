// Bullet backend: collision shapes from collider descriptions, at the object's scale.
#include "engine/physics/backends/bullet/BulletConversions.h"
#include "engine/physics/backends/bullet/BulletPhysicsBackend.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <algorithm>
#include <cmath>

namespace engine::bullet {

namespace {
// Bullet rounds convex shapes by a margin (0.04 by default); small boxes get a smaller one so that
// their corners stay where they are.
constexpr btScalar c_DefaultMargin = 0.04f;
// Zero-thickness boxes (a floor drawn as a plane) still need some depth for the solvers.
constexpr btScalar c_MinHalfExtent = 1e-4f;

float MaxOf(float _A, float _B) {
    return std::max(std::abs(_A), std::abs(_B));
}
} // namespace

btCollisionShape* BulletPhysicsBackend::MakeShape(const BodyShape& _Shape, const Vector3& _Scale, Body& _Body,
                                                  btTransform& _Offset) {
    const ColliderShape& shape = _Shape.shape;
    _Offset = btTransform(btQuaternion::getIdentity(), ToBullet(shape.center * _Scale));
    std::unique_ptr<btCollisionShape> made;
    switch (shape.kind) {
    case ColliderShape::Kind::None:
        return nullptr;
    case ColliderShape::Kind::Box: {
        btVector3 half = ToBullet(glm::abs(shape.size * _Scale) * 0.5f);
        half.setMax(btVector3(c_MinHalfExtent, c_MinHalfExtent, c_MinHalfExtent));
        auto box = std::make_unique<btBoxShape>(half);
        box->setMargin(std::min(c_DefaultMargin, half[half.minAxis()] * 0.5f));
        made = std::move(box);
        break;
    }
    case ColliderShape::Kind::Sphere: {
        const float scale = MaxOf(MaxOf(_Scale.x, _Scale.y), _Scale.z);
        made = std::make_unique<btSphereShape>(std::max(shape.radius * scale, c_MinHalfExtent));
        break;
    }
    case ColliderShape::Kind::Capsule: {
        const int axis = std::clamp(shape.direction, 0, 2);
        const float along = std::abs(_Scale[axis]);
        const float across = MaxOf(_Scale[(axis + 1) % 3], _Scale[(axis + 2) % 3]);
        const float radius = std::max(shape.radius * across, c_MinHalfExtent);
        // Bullet's height is the cylinder between the caps.
        const float cylinder = std::max(shape.height * along - 2.0f * radius, 0.0f);
        if (axis == 0) {
            made = std::make_unique<btCapsuleShapeX>(radius, cylinder);
        } else if (axis == 2) {
            made = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        } else {
            made = std::make_unique<btCapsuleShape>(radius, cylinder);
        }
        break;
    }
    case ColliderShape::Kind::Mesh: {
        // The mesh's vertices are already in the object's space: no centre.
        _Offset.setIdentity();
        if (!shape.mesh || shape.mesh->GetTriangleCount() == 0) {
            return nullptr;
        }
        _Body.meshes.push_back(m_Meshes.Get(shape.mesh));
        btBvhTriangleMeshShape* tree = _Body.meshes.back()->shape.get();
        // Unscaled meshes use the shared tree itself: Bullet's fast ray path knows that shape only.
        if (_Scale == Vector3(1.0f)) {
            return tree;
        }
        made = std::make_unique<btScaledBvhTriangleMeshShape>(tree, ToBullet(_Scale));
        break;
    }
    }
    _Body.shapes.push_back(std::move(made));
    return _Body.shapes.back().get();
}

} // namespace engine::bullet
