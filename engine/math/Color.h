// Linear RGBA colour with float components (nominally 0..1), plus hex text and HSV conversions.
#pragma once

#include "engine/math/Types.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float _R, float _G, float _B, float _A = 1.0f) : r(_R), g(_G), b(_B), a(_A) {}
    constexpr explicit Color(const Vector4& _Rgba) : r(_Rgba.x), g(_Rgba.y), b(_Rgba.z), a(_Rgba.w) {}

    [[nodiscard]] constexpr Vector4 ToVector4() const { return {r, g, b, a}; }

    static const Color White;
    static const Color Black;
    static const Color Clear; // transparent black
    static const Color Red;
    static const Color Green;
    static const Color Blue;
    static const Color Yellow; // pure (1, 1, 0)
    static const Color Gray;   // (0.5, 0.5, 0.5)

    // _T is clamped to 0..1.
    [[nodiscard]] static Color Lerp(const Color& _From, const Color& _To, float _T);
    [[nodiscard]] static Color LerpUnclamped(const Color& _From, const Color& _To, float _T);

    // Accepts "#RRGGBB" or "#RRGGBBAA" (the '#' may be left out, digits in either case); alpha defaults
    // to 1. Anything else gives nullopt.
    [[nodiscard]] static std::optional<Color> ParseHex(std::string_view _Text);
    // "#RRGGBBAA" (or "#RRGGBB" without alpha) in upper case; components are clamped to 0..1 and
    // rounded to the nearest of 256 steps, so ParseHex(ToHex()) gives the colour back to within 1/510.
    [[nodiscard]] std::string ToHex(bool _IncludeAlpha = true) const;

    // Hue, saturation and value all in 0..1 (hue 0 = red, 1/3 = green, 2/3 = blue); alpha is ignored.
    [[nodiscard]] static Vector3 RGBToHSV(const Color& _Rgb);
    // Hue wraps around (1.25 is the same as 0.25); the result has alpha 1.
    [[nodiscard]] static Color HSVToRGB(float _H, float _S, float _V);

    [[nodiscard]] constexpr bool operator==(const Color&) const = default;

    constexpr Color& operator+=(const Color& _Other) { return *this = *this + _Other; }
    constexpr Color& operator-=(const Color& _Other) { return *this = *this - _Other; }
    constexpr Color& operator*=(float _Scale) { return *this = *this * _Scale; }

    [[nodiscard]] friend constexpr Color operator+(const Color& _A, const Color& _B) {
        return {_A.r + _B.r, _A.g + _B.g, _A.b + _B.b, _A.a + _B.a};
    }
    [[nodiscard]] friend constexpr Color operator-(const Color& _A, const Color& _B) {
        return {_A.r - _B.r, _A.g - _B.g, _A.b - _B.b, _A.a - _B.a};
    }
    // Componentwise product, alpha included (tinting).
    [[nodiscard]] friend constexpr Color operator*(const Color& _A, const Color& _B) {
        return {_A.r * _B.r, _A.g * _B.g, _A.b * _B.b, _A.a * _B.a};
    }
    [[nodiscard]] friend constexpr Color operator*(const Color& _C, float _S) {
        return {_C.r * _S, _C.g * _S, _C.b * _S, _C.a * _S};
    }
    [[nodiscard]] friend constexpr Color operator*(float _S, const Color& _C) { return _C * _S; }
    [[nodiscard]] friend constexpr Color operator/(const Color& _C, float _S) {
        return {_C.r / _S, _C.g / _S, _C.b / _S, _C.a / _S};
    }
};

inline constexpr Color Color::White{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::Black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::Clear{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Color Color::Red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::Green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::Blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::Yellow{1.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::Gray{0.5f, 0.5f, 0.5f, 1.0f};

} // namespace engine
