// Quaternion construction, decomposition and interpolation.
#include "engine/math/Rotation.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace engine::Rotation {

namespace {

// Below this length a direction counts as zero, and a cross product as parallel vectors.
constexpr float c_TinyLength = 1e-6f;

float WrapDegrees(float _Radians) {
    const float degrees = Mathf::Repeat(_Radians * Mathf::c_Rad2Deg, 360.0f);
    // Repeat of a tiny negative angle rounds up to exactly 360.
    return degrees >= 360.0f ? degrees - 360.0f : degrees;
}

} // namespace

Quaternion Euler(float _X, float _Y, float _Z) {
    const Quaternion qx = glm::angleAxis(_X * Mathf::c_Deg2Rad, c_Right);
    const Quaternion qy = glm::angleAxis(_Y * Mathf::c_Deg2Rad, c_Up);
    const Quaternion qz = glm::angleAxis(_Z * Mathf::c_Deg2Rad, c_Forward);
    return qy * qx * qz;
}

Quaternion Euler(const Vector3& _Degrees) {
    return Euler(_Degrees.x, _Degrees.y, _Degrees.z);
}

// With M = Ry(y)·Rx(x)·Rz(z) (rows r, columns c): M(1,2) = -sin x, M(0,2) = sin y cos x,
// M(2,2) = cos y cos x, M(1,0) = cos x sin z, M(1,1) = cos x cos z. glm indexes m[column][row].
Vector3 EulerAngles(const Quaternion& _Rotation) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(_Rotation));
    const float cosX = std::sqrt(m[0][1] * m[0][1] + m[1][1] * m[1][1]);
    const float x = std::atan2(-m[2][1], cosX);
    float y = 0.0f;
    float z = 0.0f;
    if (cosX > c_TinyLength) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: with z = 0, M(0,0) = cos y and M(2,0) = -sin y.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {WrapDegrees(x), WrapDegrees(y), WrapDegrees(z)};
}

Quaternion AngleAxis(float _Degrees, const Vector3& _Axis) {
    const float length = glm::length(_Axis);
    if (length < c_TinyLength) {
        return glm::identity<Quaternion>();
    }
    return glm::angleAxis(_Degrees * Mathf::c_Deg2Rad, _Axis / length);
}

Quaternion LookRotation(const Vector3& _Forward, const Vector3& _Up) {
    const float forwardLength = glm::length(_Forward);
    if (forwardLength < c_TinyLength) {
        return glm::identity<Quaternion>();
    }
    const Vector3 forward = _Forward / forwardLength;
    const Vector3 right = glm::cross(_Up, forward);
    const float rightLength = glm::length(right);
    if (rightLength < c_TinyLength * std::max(glm::length(_Up), 1.0f)) {
        return FromToRotation(c_Forward, forward);
    }
    glm::mat3 basis;
    basis[0] = right / rightLength;
    basis[1] = glm::cross(forward, basis[0]);
    basis[2] = forward;
    return glm::normalize(glm::quat_cast(basis));
}

Quaternion FromToRotation(const Vector3& _From, const Vector3& _To) {
    const float fromLength = glm::length(_From);
    const float toLength = glm::length(_To);
    if (fromLength < c_TinyLength || toLength < c_TinyLength) {
        return glm::identity<Quaternion>();
    }
    const Vector3 from = _From / fromLength;
    const Vector3 to = _To / toLength;
    const float cosAngle = glm::dot(from, to);
    if (cosAngle < -1.0f + c_TinyLength) {
        Vector3 axis = Mathf::ProjectOnPlane(c_Up, from);
        if (glm::length(axis) < 1e-3f) {
            axis = Mathf::ProjectOnPlane(c_Right, from);
        }
        return glm::angleAxis(Mathf::c_PI, glm::normalize(axis));
    }
    // Half-angle form: (1 + cos θ, sin θ · axis) normalised is the rotation by θ about the axis.
    const Vector3 axis = glm::cross(from, to);
    return glm::normalize(Quaternion(1.0f + cosAngle, axis.x, axis.y, axis.z));
}

Quaternion Slerp(const Quaternion& _From, const Quaternion& _To, float _T) {
    return SlerpUnclamped(_From, _To, Mathf::Clamp01(_T));
}

Quaternion SlerpUnclamped(const Quaternion& _From, const Quaternion& _To, float _T) {
    // glm::slerp takes the shorter arc and falls back to a linear blend for nearly equal inputs.
    return glm::normalize(glm::slerp(_From, _To, _T));
}

Quaternion Lerp(const Quaternion& _From, const Quaternion& _To, float _T) {
    const float t = Mathf::Clamp01(_T);
    const Quaternion to = glm::dot(_From, _To) < 0.0f ? -_To : _To;
    const Quaternion blended = _From * (1.0f - t) + to * t;
    return glm::normalize(blended);
}

Quaternion RotateTowards(const Quaternion& _From, const Quaternion& _To, float _MaxDegrees) {
    const float angle = Angle(_From, _To);
    if (angle == 0.0f) {
        return _To;
    }
    return SlerpUnclamped(_From, _To, std::min(1.0f, _MaxDegrees / angle));
}

// For unit quaternions a half-angle φ apart, |a − b| = 2 sin(φ/2) and |a + b| = 2 cos(φ/2); the
// rotation angle is 2φ. This stays accurate near zero, where acos of the dot product does not.
float Angle(const Quaternion& _A, const Quaternion& _B) {
    const glm::vec4 a = glm::normalize(glm::vec4(_A.x, _A.y, _A.z, _A.w));
    glm::vec4 b = glm::normalize(glm::vec4(_B.x, _B.y, _B.z, _B.w));
    if (glm::dot(a, b) < 0.0f) {
        b = -b;
    }
    return 4.0f * std::atan2(glm::length(a - b), glm::length(a + b)) * Mathf::c_Rad2Deg;
}

Quaternion Inverse(const Quaternion& _Rotation) {
    return glm::inverse(_Rotation);
}

} // namespace engine::Rotation
