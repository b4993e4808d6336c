// Colour interpolation, hex text and HSV conversions.
#include "engine/math/Color.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Returns 0 to 15, or -1 for a character that is no hex digit, which ParseHex tests for.
int HexDigit(char _C) {
    if (_C >= '0' && _C <= '9') {
        return _C - '0';
    }
    if (_C >= 'a' && _C <= 'f') {
        return _C - 'a' + 10;
    }
    if (_C >= 'A' && _C <= 'F') {
        return _C - 'A' + 10;
    }
    return -1;
}

// The clamp keeps the result within 0 to 255, so ToHex gets two valid digit indices. 0.5 scales to
// 127.5 and rounds to 128.
int ToByte(float _Component) {
    return static_cast<int>(std::lround(std::clamp(_Component, 0.0f, 1.0f) * 255.0f));
}

} // namespace

Color Color::Lerp(const Color& _From, const Color& _To, float _T) {
    return LerpUnclamped(_From, _To, std::clamp(_T, 0.0f, 1.0f));
}

Color Color::LerpUnclamped(const Color& _From, const Color& _To, float _T) {
    // Alpha is blended like the other components, and _T outside 0..1 extrapolates past the end
    // colours.
    return _From + (_To - _From) * _T;
}

std::optional<Color> Color::ParseHex(std::string_view _Text) {
    if (!_Text.empty() && _Text.front() == '#') {
        _Text.remove_prefix(1);
    }
    if (_Text.size() != 6 && _Text.size() != 8) {
        return std::nullopt;
    }
    float components[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    // The length is 6 or 8 here, so reading a pair at a time stays in bounds. "80" gives 8 * 16 +
    // 0 = 128, or about 0.502.
    for (size_t i = 0; i < _Text.size(); i += 2) {
        const int high = HexDigit(_Text[i]);
        const int low = HexDigit(_Text[i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        components[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color(components[0], components[1], components[2], components[3]);
}

std::string Color::ToHex(bool _IncludeAlpha) const {
    static constexpr char c_Digits[] = "0123456789ABCDEF";
    std::string text = "#";
    const float components[4] = {r, g, b, a};
    for (int i = 0; i < (_IncludeAlpha ? 4 : 3); ++i) {
        const int byte = ToByte(components[i]);
        text += c_Digits[byte / 16];
        text += c_Digits[byte % 16];
    }
    return text;
}

Vector3 Color::RGBToHSV(const Color& _Rgb) {
    const float maxC = std::max({_Rgb.r, _Rgb.g, _Rgb.b});
    const float minC = std::min({_Rgb.r, _Rgb.g, _Rgb.b});
    const float delta = maxC - minC;
    float hue = 0.0f;
    // Greys have no spread between channels, so they skip the divisions and keep hue 0.
    if (delta > 0.0f) {
        if (maxC == _Rgb.r) {
            hue = (_Rgb.g - _Rgb.b) / delta;
        } else if (maxC == _Rgb.g) {
            hue = 2.0f + (_Rgb.b - _Rgb.r) / delta;
        } else {
            hue = 4.0f + (_Rgb.r - _Rgb.g) / delta;
        }
        hue /= 6.0f;
        // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.5 / 6, about -0.083, which
        // wraps to 0.917.
        if (hue < 0.0f) {
            hue += 1.0f;
        }
    }
    const float saturation = maxC > 0.0f ? delta / maxC : 0.0f;
    return {hue, saturation, maxC};
}

Color Color::HSVToRGB(float _H, float _S, float _V) {
    const float hue = (_H - std::floor(_H)) * 6.0f; // 0..6, one unit per sextant of the colour wheel
    // A tiny negative _H can round up to a full turn, making hue exactly 6; the limit keeps it in
    // the last sextant.
    const int sextant = std::min(static_cast<int>(hue), 5);
    const float fraction = hue - static_cast<float>(sextant);
    const float p = _V * (1.0f - _S);
    const float q = _V * (1.0f - _S * fraction);
    const float t = _V * (1.0f - _S * (1.0f - fraction));
    // p is the lowest channel, q falls and t rises across the sextant. Hue 0.25 at full saturation
    // and value gives sextant 1, fraction 0.5 and the colour (0.5, 1, 0).
    switch (sextant) {
    case 0:
        return {_V, t, p};
    case 1:
        return {q, _V, p};
    case 2:
        return {p, _V, t};
    case 3:
        return {p, q, _V};
    case 4:
        return {t, p, _V};
    default:
        return {_V, p, q};
    }
}

} // namespace engine
