// Conversions between engine (glm) values and Bullet's, for the Bullet backend's sources only.
#pragma once

#include "engine/math/Types.h"

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

namespace engine::bullet {

// Copies vectors, quaternions and placements between the engine's types and Bullet's, component by
// component; nothing is scaled and no axis is flipped.
[[nodiscard]] inline btVector3 ToBullet(const Vector3& _Value) {
    return {_Value.x, _Value.y, _Value.z};
}
[[nodiscard]] inline btQuaternion ToBullet(const Quaternion& _Value) {
    return {_Value.x, _Value.y, _Value.z, _Value.w};
}
[[nodiscard]] inline Vector3 FromBullet(const btVector3& _Value) {
    return {_Value.x(), _Value.y(), _Value.z()};
}
[[nodiscard]] inline Quaternion FromBullet(const btQuaternion& _Value) {
    // Bullet's constructor takes w last, the engine's takes it first: Bullet's identity (0, 0, 0,
    // 1) comes back as (1, 0, 0, 0).
    return {_Value.w(), _Value.x(), _Value.y(), _Value.z()};
}
[[nodiscard]] inline btTransform ToBullet(const Vector3& _Position, const Quaternion& _Rotation) {
    return btTransform(ToBullet(_Rotation), ToBullet(_Position));
}

} // namespace engine::bullet
