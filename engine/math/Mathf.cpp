// Scalar and vector helpers; formulas chosen to stay exact at the ends of their ranges.
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace engine::Mathf {

namespace {

// Expects a value that is already whole, since the cast would truncate a fraction. The range tests
// come first because casting a float outside the int range is undefined behaviour, and NaN, which
// fails both comparisons, needs its own test.
int SaturateToInt(float _Whole) {
    if (std::isnan(_Whole)) {
        return 0;
    }
    // 2^31 is exactly representable; anything at or beyond it does not fit.
    constexpr float c_Limit = 2147483648.0f;
    if (_Whole >= c_Limit) {
        return std::numeric_limits<int>::max();
    }
    // Strict, unlike the upper test: -2^31 is itself a valid int and may reach the cast, while
    // +2^31 is one more than the largest int.
    if (_Whole < -c_Limit) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(_Whole);
}

// Moves along the normalised delta. From (0,0) to (3,4), distanceSq is 25: a step of 5 returns
// _Target itself, a step of 2.5 gives (1.5,2).
template <class V> V MoveTowardsVector(const V& _Current, const V& _Target, float _MaxDistance) {
    const V delta = _Target - _Current;
    const float distanceSq = glm::dot(delta, delta);
    // The zero test prevents a division by zero below. Squaring loses the sign of _MaxDistance, so
    // it is checked separately; a negative step therefore moves away from the target instead of
    // counting as an arrival.
    if (distanceSq == 0.0f || (_MaxDistance >= 0.0f && distanceSq <= _MaxDistance * _MaxDistance)) {
        return _Target;
    }
    return _Current + delta / std::sqrt(distanceSq) * _MaxDistance;
}

template <class V> V ClampMagnitudeVector(const V& _Vector, float _MaxLength) {
    const float lengthSq = glm::dot(_Vector, _Vector);
    // Comparing squares avoids a root for short vectors. A zero vector leaves here before the
    // division, and so does a finite one under an infinite limit, which SmoothDamp passes by
    // default.
    if (lengthSq <= _MaxLength * _MaxLength) {
        return _Vector;
    }
    return _Vector / std::sqrt(lengthSq) * _MaxLength;
}

} // namespace

// The lower bound is tested first, so it wins for a value below both bounds. NaN fails both
// comparisons and is returned unchanged.
float Clamp(float _Value, float _Min, float _Max) {
    return _Value < _Min ? _Min : (_Value > _Max ? _Max : _Value);
}

int Clamp(int _Value, int _Min, int _Max) {
    return _Value < _Min ? _Min : (_Value > _Max ? _Max : _Value);
}

float Clamp01(float _Value) {
    return Clamp(_Value, 0.0f, 1.0f);
}

float Lerp(float _From, float _To, float _T) {
    return LerpUnclamped(_From, _To, Clamp01(_T));
}

float LerpUnclamped(float _From, float _To, float _T) {
    return _From + (_To - _From) * _T;
}

float InverseLerp(float _From, float _To, float _Value) {
    // Equal ends would divide by zero. Reversed ends work, as the signs cancel: from 10 to 0, the
    // value 2.5 gives -7.5 / -10 = 0.75.
    if (_From == _To) {
        return 0.0f;
    }
    return Clamp01((_Value - _From) / (_To - _From));
}

// The result is not wrapped: halfway from 350 to 10 is 350 + 20 * 0.5 = 360.
float LerpAngle(float _From, float _To, float _T) {
    return _From + DeltaAngle(_From, _To) * Clamp01(_T);
}

float MoveTowards(float _Current, float _Target, float _MaxDelta) {
    if (std::abs(_Target - _Current) <= _MaxDelta) {
        return _Target;
    }
    return _Current + Sign(_Target - _Current) * _MaxDelta;
}

float MoveTowardsAngle(float _Current, float _Target, float _MaxDelta) {
    const float delta = DeltaAngle(_Current, _Target);
    // Returns _Target as given, not _Current + delta, so arriving may jump by a full turn in
    // number: 350 toward 10 with a step of 30 gives 10, while a step of 5 gives 355.
    if (-_MaxDelta < delta && delta < _MaxDelta) {
        return _Target;
    }
    return MoveTowards(_Current, _Current + delta, _MaxDelta);
}

// Floor rounds toward negative infinity, which keeps negatives in range: -30 with length 360 gives
// -30 + 360 = 330. The clamp catches rounding errors at the ends; _Length itself can still be
// returned, for instance for a tiny negative _T. _Length must not be zero.
float Repeat(float _T, float _Length) {
    return Clamp(_T - std::floor(_T / _Length) * _Length, 0.0f, _Length);
}

// Folds a sawtooth of twice the length around its middle: with _Length 3, _T = 4 gives 3 - |4 - 3|
// = 2.
float PingPong(float _T, float _Length) {
    const float t = Repeat(_T, _Length * 2.0f);
    return _Length - std::abs(t - _Length);
}

bool Approximately(float _A, float _B) {
    // The comparison is strict, so the absolute floor of eight denormals is what lets two zeros
    // compare equal.
    return std::abs(_B - _A) < std::max(1e-6f * std::max(std::abs(_A), std::abs(_B)), c_Epsilon * 8.0f);
}

// Never returns 0, so a product with it keeps its magnitude. NaN gives -1.
float Sign(float _Value) {
    return _Value >= 0.0f ? 1.0f : -1.0f;
}

float SmoothStep(float _From, float _To, float _T) {
    const float t = Clamp01(_T);
    const float s = t * t * (3.0f - 2.0f * t);
    // The weighted form returns finite ends exactly, at s = 0 and s = 1. At t = 0.25, s is 0.0625
    // * 2.5 = 0.15625.
    return _To * s + _From * (1.0f - s);
}

// The spring follows Game Programming Gems 4, ch. 1.10: an exact critically damped step approximated by
// a Padé-like polynomial of the decay exp(-omega·dt), stable for any frame length.
float SmoothDamp(float _Current, float _Target, float& _Velocity, float _SmoothTime, float _DeltaTime,
                 float _MaxSpeed) {
    if (_DeltaTime <= 0.0f) {
        return _Current;
    }
    // The lower bound keeps omega finite, and keeps maxChange from becoming infinity times zero,
    // which is NaN, when _MaxSpeed is infinite.
    const float smoothTime = std::max(0.0001f, _SmoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * _DeltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = _MaxSpeed * smoothTime;
    const float change = Clamp(_Current - _Target, -maxChange, maxChange);
    const float target = _Current - change; // the target as limited by the speed cap
    // Must be computed from the old velocity, before the next line overwrites it. From 0 to 10 at
    // rest, with _SmoothTime 1 and _DeltaTime 0.5: omega 2, x 1, decay 1 / 2.715, change -10, temp
    // -10, so the velocity becomes about 7.37 and the output about 2.63.
    const float temp = (_Velocity + omega * change) * _DeltaTime;
    _Velocity = (_Velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot the real target.
    if ((_Target - _Current > 0.0f) == (output > _Target)) {
        output = _Target;
        // Dropping the velocity makes the next call start from rest instead of carrying the value
        // past the target.
        _Velocity = 0.0f;
    }
    return output;
}

Vector3 SmoothDamp(const Vector3& _Current, const Vector3& _Target, Vector3& _Velocity, float _SmoothTime,
                   float _DeltaTime, float _MaxSpeed) {
    if (_DeltaTime <= 0.0f) {
        return _Current;
    }
    const float smoothTime = std::max(0.0001f, _SmoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * _DeltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // Limits the length of the whole offset rather than each component, so the speed cap does not
    // bend the direction of travel.
    const Vector3 change = ClampMagnitude(_Current - _Target, _MaxSpeed * smoothTime);
    const Vector3 target = _Current - change;
    const Vector3 temp = (_Velocity + omega * change) * _DeltaTime;
    _Velocity = (_Velocity - omega * temp) * decay;
    Vector3 output = target + (change + temp) * decay;
    // A positive dot means the output lies beyond the plane through _Target perpendicular to the
    // path, the vector form of the scalar overshoot test.
    if (glm::dot(_Target - _Current, output - _Target) > 0.0f) {
        output = _Target;
        _Velocity = Vector3(0.0f);
    }
    return output;
}

float Round(float _Value) {
    const float whole = std::floor(_Value);
    // Exact: a float and its floor share their leading bits.
    const float fraction = _Value - whole;
    if (fraction < 0.5f) {
        return whole;
    }
    if (fraction > 0.5f) {
        return whole + 1.0f;
    }
    // Only exact ties get here, apart from NaN and infinities, which pass through unchanged. The
    // even neighbour wins: 2.5 has floor 2 and stays 2, -0.5 has floor -1 and goes up to 0.
    return std::fmod(whole, 2.0f) == 0.0f ? whole : whole + 1.0f;
}

int RoundToInt(float _Value) {
    return SaturateToInt(Round(_Value));
}

int FloorToInt(float _Value) {
    return SaturateToInt(std::floor(_Value));
}

int CeilToInt(float _Value) {
    return SaturateToInt(std::ceil(_Value));
}

// The sum is formed in long long, where two ints cannot overflow, and clamped before narrowing.
// The other two saturating functions work the same way; even the largest product, 2^62, fits.
int SaturatingAdd(int _A, int _B) {
    const long long sum = static_cast<long long>(_A) + _B;
    return static_cast<int>(
        std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int SaturatingSubtract(int _A, int _B) {
    const long long difference = static_cast<long long>(_A) - _B;
    return static_cast<int>(
        std::clamp<long long>(difference, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int SaturatingMultiply(int _A, int _B) {
    const long long product = static_cast<long long>(_A) * _B;
    return static_cast<int>(
        std::clamp<long long>(product, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

float DeltaAngle(float _Current, float _Target) {
    float delta = Repeat(_Target - _Current, 360.0f);
    // Strict, so a half turn stays +180. From 10 to 350, Repeat gives 340, which becomes -20. A
    // 360 from Repeat's rounding becomes 0.
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

Vector2 Lerp(const Vector2& _From, const Vector2& _To, float _T) {
    return LerpUnclamped(_From, _To, Clamp01(_T));
}
Vector3 Lerp(const Vector3& _From, const Vector3& _To, float _T) {
    return LerpUnclamped(_From, _To, Clamp01(_T));
}
Vector4 Lerp(const Vector4& _From, const Vector4& _To, float _T) {
    return LerpUnclamped(_From, _To, Clamp01(_T));
}
Vector2 LerpUnclamped(const Vector2& _From, const Vector2& _To, float _T) {
    return _From + (_To - _From) * _T;
}
Vector3 LerpUnclamped(const Vector3& _From, const Vector3& _To, float _T) {
    return _From + (_To - _From) * _T;
}
Vector4 LerpUnclamped(const Vector4& _From, const Vector4& _To, float _T) {
    return _From + (_To - _From) * _T;
}

float Angle(const Vector2& _From, const Vector2& _To) {
    return std::abs(SignedAngle(_From, _To));
}

// atan2 of |cross| and dot stays accurate for nearly parallel vectors, where acos of the dot does not.
float Angle(const Vector3& _From, const Vector3& _To) {
    // A zero vector has no direction: the angle is 0, not whatever the signs of zero make of atan2.
    if (glm::dot(_From, _From) * glm::dot(_To, _To) < 1e-15f) {
        return 0.0f;
    }
    return std::atan2(glm::length(glm::cross(_From, _To)), glm::dot(_From, _To)) * c_Rad2Deg;
}

float SignedAngle(const Vector2& _From, const Vector2& _To) {
    // The angle does not depend on the lengths: each vector is scaled to a largest component of 1 first,
    // so that the products neither underflow for tiny vectors nor overflow for huge ones, and only a
    // zero vector (whose signed zeros could make atan2 report a half turn) has no angle.
    const float fromScale = std::max(std::abs(_From.x), std::abs(_From.y));
    const float toScale = std::max(std::abs(_To.x), std::abs(_To.y));
    if (fromScale == 0.0f || toScale == 0.0f) {
        return 0.0f;
    }
    const Vector2 from = _From / fromScale;
    const Vector2 to = _To / toScale;
    // Positive when _To lies counter-clockwise of _From: (1,0) to (0,2) scales to (0,1), giving
    // cross 1, dot 0 and 90 degrees.
    const float cross = from.x * to.y - from.y * to.x;
    return std::atan2(cross, glm::dot(from, to)) * c_Rad2Deg;
}

float SignedAngle(const Vector3& _From, const Vector3& _To, const Vector3& _Axis) {
    return Angle(_From, _To) * Sign(glm::dot(_Axis, glm::cross(_From, _To)));
}

Vector2 ClampMagnitude(const Vector2& _Vector, float _MaxLength) {
    return ClampMagnitudeVector(_Vector, _MaxLength);
}
Vector3 ClampMagnitude(const Vector3& _Vector, float _MaxLength) {
    return ClampMagnitudeVector(_Vector, _MaxLength);
}

Vector3 ProjectOnPlane(const Vector3& _Vector, const Vector3& _Normal) {
    const float normalSq = glm::dot(_Normal, _Normal);
    if (normalSq < std::numeric_limits<float>::min()) {
        return _Vector;
    }
    // Dividing by normalSq cancels the normal's length: (1,2,3) with normal (0,2,0) loses (0,2,0)
    // * 4 / 4 and becomes (1,0,3).
    return _Vector - _Normal * (glm::dot(_Vector, _Normal) / normalSq);
}

// The normal's length is not divided out, so it must be 1: (1,-1) off (0,1) has dot -1 and becomes
// (1,1).
Vector2 Reflect(const Vector2& _Direction, const Vector2& _Normal) {
    return _Direction - 2.0f * glm::dot(_Normal, _Direction) * _Normal;
}

Vector3 Reflect(const Vector3& _Direction, const Vector3& _Normal) {
    return _Direction - 2.0f * glm::dot(_Normal, _Direction) * _Normal;
}

Vector2 MoveTowards(const Vector2& _Current, const Vector2& _Target, float _MaxDistance) {
    return MoveTowardsVector(_Current, _Target, _MaxDistance);
}

Vector3 MoveTowards(const Vector3& _Current, const Vector3& _Target, float _MaxDistance) {
    return MoveTowardsVector(_Current, _Target, _MaxDistance);
}

float Distance(const Vector2& _A, const Vector2& _B) {
    return glm::length(_B - _A);
}
float Distance(const Vector3& _A, const Vector3& _B) {
    return glm::length(_B - _A);
}

Matrix4 TRS(const Vector3& _Position, const Quaternion& _Rotation, const Vector3& _Scale) {
    Matrix4 matrix = glm::mat4_cast(_Rotation);
    // Scaling the columns equals multiplying by the scale on the right, so points are scaled along
    // local axes before being rotated. Column 3 then holds the translation, which is neither
    // scaled nor rotated.
    matrix[0] *= _Scale.x;
    matrix[1] *= _Scale.y;
    matrix[2] *= _Scale.z;
    matrix[3] = Vector4(_Position, 1.0f);
    return matrix;
}

} // namespace engine::Mathf
