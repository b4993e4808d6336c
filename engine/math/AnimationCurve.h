// A value authored over time: keys joined by cubic Hermite segments, held constant before the first key
// and after the last.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// Tangents are slopes (value per unit of time). An infinite tangent on either side of a segment makes
// that segment a step that holds the left key's value.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float _Time, float _Value) : time(_Time), value(_Value) {}
    constexpr Keyframe(float _Time, float _Value, float _InTangent, float _OutTangent)
        : time(_Time), value(_Value), inTangent(_InTangent), outTangent(_OutTangent) {}

    [[nodiscard]] constexpr bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted by time; keys sharing a time are kept in the given order (a jump).
    explicit AnimationCurve(std::vector<Keyframe> _Keys);

    // No key → 0, one key → its value, otherwise the value of the segment holding _Time, or of the
    // first / last key outside the keys' range.
    [[nodiscard]] float Evaluate(float _Time) const;

    // Inserts in time order and returns the new key's index, or -1 (and changes nothing) when a key
    // already sits at that time.
    int AddKey(const Keyframe& _Key);
    int AddKey(float _Time, float _Value) { return AddKey(Keyframe(_Time, _Value)); }

    [[nodiscard]] const std::vector<Keyframe>& GetKeys() const { return m_Keys; }
    // Number of keys (not the time span).
    [[nodiscard]] std::size_t Length() const { return m_Keys.size(); }

    // A straight line (both tangents the slope). Equal times give a single key at the start value.
    [[nodiscard]] static AnimationCurve Linear(float _TimeStart, float _ValueStart, float _TimeEnd,
                                               float _ValueEnd);
    // An S-shaped ease (zero tangents at both ends). Equal times give a single key at the start value.
    [[nodiscard]] static AnimationCurve EaseInOut(float _TimeStart, float _ValueStart, float _TimeEnd,
                                                  float _ValueEnd);
    [[nodiscard]] static AnimationCurve Constant(float _TimeStart, float _TimeEnd, float _Value);

    [[nodiscard]] bool operator==(const AnimationCurve&) const = default;

private:
    std::vector<Keyframe> m_Keys;
};

} // namespace engine
