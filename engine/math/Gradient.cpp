// Gradient evaluation; the same search serves colour and alpha keys.
#include "engine/math/Gradient.h"

#include <algorithm>

namespace engine {

namespace {

// The sort must be stable because the order of keys sharing a time decides which colour holds on
// each side of the jump.
template <class Key> void SortByTime(std::vector<Key>& _Keys) {
    std::stable_sort(_Keys.begin(), _Keys.end(),
                     [](const Key& _A, const Key& _B) { return _A.time < _B.time; });
}

// _Value(key) is the key's payload; _Mix blends two payloads. Keys must be sorted and non-empty.
template <class Key, class ValueOf, class Mix>
auto EvaluateKeys(const std::vector<Key>& _Keys, float _Time, GradientMode _Mode, ValueOf _Value, Mix _Mix) {
    // First key at or after _Time.
    const auto next = std::lower_bound(_Keys.begin(), _Keys.end(), _Time,
                                       [](const Key& _Key, float _T) { return _Key.time < _T; });
    if (next == _Keys.end()) {
        return _Value(_Keys.back());
    }
    // A time exactly on a key takes the first key with that time. Fixed mode also takes the key
    // ahead, not the one behind.
    if (next == _Keys.begin() || _Mode == GradientMode::Fixed || next->time == _Time) {
        return _Value(*next);
    }
    const Key& left = *(next - 1);
    // left.time is strictly below _Time and next->time strictly above it, so the divisor is
    // positive. Between keys at 0.2 and 0.6, time 0.3 gives t = 0.25.
    const float t = (_Time - left.time) / (next->time - left.time);
    return _Mix(_Value(left), _Value(*next), t);
}

} // namespace

Gradient::Gradient(std::vector<GradientColorKey> _ColorKeys, std::vector<GradientAlphaKey> _AlphaKeys,
                   GradientMode _Mode)
    : m_Mode(_Mode) {
    // Goes through SetKeys so that the keys are sorted before Evaluate searches them.
    SetKeys(std::move(_ColorKeys), std::move(_AlphaKeys));
}

void Gradient::SetKeys(std::vector<GradientColorKey> _ColorKeys, std::vector<GradientAlphaKey> _AlphaKeys) {
    m_ColorKeys = std::move(_ColorKeys);
    m_AlphaKeys = std::move(_AlphaKeys);
    SortByTime(m_ColorKeys);
    SortByTime(m_AlphaKeys);
}

Color Gradient::Evaluate(float _Time) const {
    Color result = Color::White;
    if (!m_ColorKeys.empty()) {
        result = EvaluateKeys(
            m_ColorKeys, _Time, m_Mode, [](const GradientColorKey& _Key) { return _Key.color; },
            [](const Color& _A, const Color& _B, float _T) { return Color::LerpUnclamped(_A, _B, _T); });
    }
    // Drops whatever alpha the colour keys carried, so it cannot leak into the result when there
    // are no alpha keys.
    result.a = 1.0f;
    if (!m_AlphaKeys.empty()) {
        result.a = EvaluateKeys(
            m_AlphaKeys, _Time, m_Mode, [](const GradientAlphaKey& _Key) { return _Key.alpha; },
            [](float _A, float _B, float _T) { return _A + (_B - _A) * _T; });
    }
    return result;
}

} // namespace engine
