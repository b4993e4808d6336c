// Scalar and vector helpers on glm in the engine's conventions: angles in degrees, Lerp clamps its
// parameter (LerpUnclamped does not), rounding is half-to-even. Quaternion helpers live in Rotation.h.
#pragma once

#include "engine/math/Noise.h"
#include "engine/math/Types.h"

#include <limits>

namespace engine::Mathf {

// The smallest positive float (a denormal), not a tolerance: use Approximately for comparisons.
inline constexpr float c_Epsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float c_PI = 3.14159265358979323846f;
inline constexpr float c_Deg2Rad = c_PI / 180.0f;
inline constexpr float c_Rad2Deg = 180.0f / c_PI;
inline constexpr float c_Infinity = std::numeric_limits<float>::infinity();

// ---- Scalars ----

[[nodiscard]] float Clamp(float _Value, float _Min, float _Max);
[[nodiscard]] int Clamp(int _Value, int _Min, int _Max);
[[nodiscard]] float Clamp01(float _Value);

[[nodiscard]] float Lerp(float _From, float _To, float _T);
[[nodiscard]] float LerpUnclamped(float _From, float _To, float _T);
// Where _Value lies between _From and _To as 0..1 (clamped); 0 when _From == _To.
[[nodiscard]] float InverseLerp(float _From, float _To, float _Value);
// Lerp between two angles in degrees along the shorter way round.
[[nodiscard]] float LerpAngle(float _From, float _To, float _T);
// Steps _Current toward _Target by at most _MaxDelta without overshooting.
[[nodiscard]] float MoveTowards(float _Current, float _Target, float _MaxDelta);
// Steps an angle (degrees) toward another along the shorter way by at most _MaxDelta degrees.
[[nodiscard]] float MoveTowardsAngle(float _Current, float _Target, float _MaxDelta);

// Wraps _T into 0.._Length (like fmod but never negative).
[[nodiscard]] float Repeat(float _T, float _Length);
// Goes 0 → _Length → 0 as _T runs over 0..2·_Length, repeating.
[[nodiscard]] float PingPong(float _T, float _Length);

// True when the two differ by less than a millionth of the larger magnitude (or a few denormals).
[[nodiscard]] bool Approximately(float _A, float _B);
// 1 for zero and positive values, -1 for negative ones.
[[nodiscard]] float Sign(float _Value);
// Interpolates _From → _To with a smooth start and end (Hermite 3t² − 2t³); _T clamped to 0..1.
[[nodiscard]] float SmoothStep(float _From, float _To, float _T);

// Critically damped spring toward _Target reaching it in about _SmoothTime seconds; call once per frame
// with the frame's duration. _Velocity is the caller's state, carried between calls. A non-positive
// _DeltaTime leaves everything as it is.
[[nodiscard]] float SmoothDamp(float _Current, float _Target, float& _Velocity, float _SmoothTime,
                               float _DeltaTime, float _MaxSpeed = c_Infinity);
[[nodiscard]] Vector3 SmoothDamp(const Vector3& _Current, const Vector3& _Target, Vector3& _Velocity,
                                 float _SmoothTime, float _DeltaTime, float _MaxSpeed = c_Infinity);

// Half-to-even: 0.5 → 0, 1.5 → 2, 2.5 → 2, -0.5 → 0, -1.5 → -2.
[[nodiscard]] float Round(float _Value);
// The ...ToInt forms saturate at the int range and give 0 for NaN.
[[nodiscard]] int RoundToInt(float _Value);
[[nodiscard]] int FloorToInt(float _Value);
[[nodiscard]] int CeilToInt(float _Value);

// Integer sums and products that stop at the int range instead of wrapping (coins, rewards, prices).
[[nodiscard]] int SaturatingAdd(int _A, int _B);
[[nodiscard]] int SaturatingSubtract(int _A, int _B);
[[nodiscard]] int SaturatingMultiply(int _A, int _B);

// Shortest difference _Target − _Current between two angles in degrees, in (-180, 180].
[[nodiscard]] float DeltaAngle(float _Current, float _Target);

// ---- Vectors ----

[[nodiscard]] Vector2 Lerp(const Vector2& _From, const Vector2& _To, float _T);
[[nodiscard]] Vector3 Lerp(const Vector3& _From, const Vector3& _To, float _T);
[[nodiscard]] Vector4 Lerp(const Vector4& _From, const Vector4& _To, float _T);
[[nodiscard]] Vector2 LerpUnclamped(const Vector2& _From, const Vector2& _To, float _T);
[[nodiscard]] Vector3 LerpUnclamped(const Vector3& _From, const Vector3& _To, float _T);
[[nodiscard]] Vector4 LerpUnclamped(const Vector4& _From, const Vector4& _To, float _T);

// Unsigned angle in degrees, 0..180; 0 if either vector is zero.
[[nodiscard]] float Angle(const Vector2& _From, const Vector2& _To);
[[nodiscard]] float Angle(const Vector3& _From, const Vector3& _To);
// Degrees from _From to _To, counter-clockwise positive, in (-180, 180]; 0 if either vector is zero. The
// lengths do not matter: vectors a billionth or a billion units long keep their angle.
[[nodiscard]] float SignedAngle(const Vector2& _From, const Vector2& _To);
// Angle(_From, _To) carrying the sign of dot(_Axis, cross(_From, _To)) (positive when that is zero).
[[nodiscard]] float SignedAngle(const Vector3& _From, const Vector3& _To, const Vector3& _Axis);

// Shortens _Vector to _MaxLength if it is longer.
[[nodiscard]] Vector2 ClampMagnitude(const Vector2& _Vector, float _MaxLength);
[[nodiscard]] Vector3 ClampMagnitude(const Vector3& _Vector, float _MaxLength);
// Removes the component of _Vector along _Normal (need not be unit length); a zero normal returns _Vector.
[[nodiscard]] Vector3 ProjectOnPlane(const Vector3& _Vector, const Vector3& _Normal);
// Mirrors _Direction off a surface with the unit normal _Normal.
[[nodiscard]] Vector2 Reflect(const Vector2& _Direction, const Vector2& _Normal);
[[nodiscard]] Vector3 Reflect(const Vector3& _Direction, const Vector3& _Normal);
// Moves _Current toward _Target by at most _MaxDistance without overshooting.
[[nodiscard]] Vector2 MoveTowards(const Vector2& _Current, const Vector2& _Target, float _MaxDistance);
[[nodiscard]] Vector3 MoveTowards(const Vector3& _Current, const Vector3& _Target, float _MaxDistance);
[[nodiscard]] float Distance(const Vector2& _A, const Vector2& _B);
[[nodiscard]] float Distance(const Vector3& _A, const Vector3& _B);

// Translation · rotation · scale, the usual local-to-parent matrix.
[[nodiscard]] Matrix4 TRS(const Vector3& _Position, const Quaternion& _Rotation, const Vector3& _Scale);

} // namespace engine::Mathf
