// Curve evaluation: find the segment by binary search, then a cubic Hermite whose tangents are scaled
// by the segment's length so that authored slopes are per unit of time.
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool EarlierKey(const Keyframe& _A, const Keyframe& _B) {
    return _A.time < _B.time;
}

} // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> _Keys) : m_Keys(std::move(_Keys)) {
    std::stable_sort(m_Keys.begin(), m_Keys.end(), EarlierKey);
}

float AnimationCurve::Evaluate(float _Time) const {
    if (m_Keys.empty()) {
        return 0.0f;
    }
    // First key strictly after _Time: the segment is [next - 1, next]. Zero-length segments are never
    // chosen, so duplicated times act as a jump.
    const auto next = std::upper_bound(m_Keys.begin(), m_Keys.end(), _Time,
                                       [](float _T, const Keyframe& _Key) { return _T < _Key.time; });
    if (next == m_Keys.begin()) {
        return m_Keys.front().value;
    }
    if (next == m_Keys.end()) {
        return m_Keys.back().value;
    }
    const Keyframe& left = *(next - 1);
    const Keyframe& right = *next;
    if (std::isinf(left.outTangent) || std::isinf(right.inTangent)) {
        return left.value;
    }
    const float span = right.time - left.time;
    const float s = (_Time - left.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * left.value + h10 * left.outTangent * span + h01 * right.value + h11 * right.inTangent * span;
}

int AnimationCurve::AddKey(const Keyframe& _Key) {
    const auto position = std::lower_bound(m_Keys.begin(), m_Keys.end(), _Key, EarlierKey);
    if (position != m_Keys.end() && position->time == _Key.time) {
        return -1;
    }
    const auto index = position - m_Keys.begin(); // taken before the insert can reallocate
    m_Keys.insert(position, _Key);
    return static_cast<int>(index);
}

AnimationCurve AnimationCurve::Linear(float _TimeStart, float _ValueStart, float _TimeEnd, float _ValueEnd) {
    if (_TimeStart == _TimeEnd) {
        return AnimationCurve({Keyframe(_TimeStart, _ValueStart)});
    }
    const float slope = (_ValueEnd - _ValueStart) / (_TimeEnd - _TimeStart);
    return AnimationCurve(
        {Keyframe(_TimeStart, _ValueStart, slope, slope), Keyframe(_TimeEnd, _ValueEnd, slope, slope)});
}

AnimationCurve AnimationCurve::EaseInOut(float _TimeStart, float _ValueStart, float _TimeEnd,
                                         float _ValueEnd) {
    if (_TimeStart == _TimeEnd) {
        return AnimationCurve({Keyframe(_TimeStart, _ValueStart)});
    }
    return AnimationCurve({Keyframe(_TimeStart, _ValueStart), Keyframe(_TimeEnd, _ValueEnd)});
}

AnimationCurve AnimationCurve::Constant(float _TimeStart, float _TimeEnd, float _Value) {
    return AnimationCurve({Keyframe(_TimeStart, _Value), Keyframe(_TimeEnd, _Value)});
}

} // namespace engine
