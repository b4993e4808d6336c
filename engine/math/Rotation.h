// Quaternion helpers in the engine's conventions: degrees at the API, a positive angle about up turns
// forward (+z) toward right (+x), Euler angles apply about z, then x, then y (q = qy · qx · qz).
#pragma once

#include "engine/math/Types.h"

namespace engine::Rotation {

// Degrees about x, y and z applied in the order z, x, y.
[[nodiscard]] Quaternion Euler(float _X, float _Y, float _Z);
[[nodiscard]] Quaternion Euler(const Vector3& _Degrees);
// Inverse of Euler: each angle in [0, 360). At x = ±90 (gimbal lock) z is reported as 0 and y carries
// the whole turn about the vertical.
[[nodiscard]] Vector3 EulerAngles(const Quaternion& _Rotation);

// _Degrees about _Axis (need not be unit length); a zero axis gives identity.
[[nodiscard]] Quaternion AngleAxis(float _Degrees, const Vector3& _Axis);
// Turns +z onto _Forward with +y as close to _Up as possible. A zero _Forward gives identity; when
// _Forward is parallel to _Up the shortest turn from +z to _Forward is used.
[[nodiscard]] Quaternion LookRotation(const Vector3& _Forward, const Vector3& _Up = c_Up);
// Shortest rotation taking the direction _From onto _To. Opposite vectors turn 180° about the axis
// perpendicular to _From that is closest to up (x when _From is vertical); a zero vector gives identity.
[[nodiscard]] Quaternion FromToRotation(const Vector3& _From, const Vector3& _To);

// Spherical interpolation along the shorter arc; _T clamped to 0..1.
[[nodiscard]] Quaternion Slerp(const Quaternion& _From, const Quaternion& _To, float _T);
[[nodiscard]] Quaternion SlerpUnclamped(const Quaternion& _From, const Quaternion& _To, float _T);
// Normalised linear interpolation along the shorter arc; cheaper than Slerp, _T clamped to 0..1.
[[nodiscard]] Quaternion Lerp(const Quaternion& _From, const Quaternion& _To, float _T);
// Turns _From toward _To by at most _MaxDegrees without overshooting.
[[nodiscard]] Quaternion RotateTowards(const Quaternion& _From, const Quaternion& _To, float _MaxDegrees);

// Angle in degrees (0..180) of the rotation taking _A to _B.
[[nodiscard]] float Angle(const Quaternion& _A, const Quaternion& _B);
[[nodiscard]] Quaternion Inverse(const Quaternion& _Rotation);

} // namespace engine::Rotation
