// Improved Perlin noise (quintic fade, hashed gradients) over a fixed permutation of 0..255, built at
// compile time by a seeded shuffle so the table is the same everywhere.
#include "engine/math/Noise.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace engine::Mathf {

namespace {

// Doubled so that lookups of index + 1 never need wrapping.
constexpr std::array<std::uint8_t, 512> BuildPermutation() {
    std::array<std::uint8_t, 256> table{};
    for (int i = 0; i < 256; ++i) {
        table[i] = static_cast<std::uint8_t>(i);
    }
    std::uint32_t state = 0x9E3779B9u; // any fixed non-zero seed; xorshift32 drives a Fisher–Yates shuffle
    for (int i = 255; i > 0; --i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const int j = static_cast<int>(state % static_cast<std::uint32_t>(i + 1));
        const std::uint8_t swapped = table[i];
        table[i] = table[j];
        table[j] = swapped;
    }
    std::array<std::uint8_t, 512> doubled{};
    for (int i = 0; i < 512; ++i) {
        doubled[i] = table[i & 255];
    }
    return doubled;
}

constexpr std::array<std::uint8_t, 512> c_Permutation = BuildPermutation();

float Fade(float _T) {
    return _T * _T * _T * (_T * (_T * 6.0f - 15.0f) + 10.0f);
}

// Dot product of the offset with one of eight gradients: the four diagonals and the four axes.
float Gradient(int _Hash, float _X, float _Y) {
    switch (_Hash & 7) {
    case 0:
        return _X + _Y;
    case 1:
        return -_X + _Y;
    case 2:
        return _X - _Y;
    case 3:
        return -_X - _Y;
    case 4:
        return _X;
    case 5:
        return -_X;
    case 6:
        return _Y;
    default:
        return -_Y;
    }
}

// Cell index modulo 256, computed in float so that huge coordinates cannot overflow an integer.
int WrapCell(float _Floor) {
    float cell = std::fmod(_Floor, 256.0f);
    if (cell < 0.0f) {
        cell += 256.0f;
    }
    return static_cast<int>(cell) & 255;
}

float Mix(float _A, float _B, float _T) {
    return _A + (_B - _A) * _T;
}

} // namespace

float PerlinNoise(float _X, float _Y) {
    const float floorX = std::floor(_X);
    const float floorY = std::floor(_Y);
    if (!std::isfinite(floorX) || !std::isfinite(floorY)) {
        return 0.5f;
    }
    const int cellX = WrapCell(floorX);
    const int cellY = WrapCell(floorY);
    const float x = _X - floorX;
    const float y = _Y - floorY;
    const float u = Fade(x);
    const float v = Fade(y);

    const int a = c_Permutation[cellX] + cellY;
    const int b = c_Permutation[cellX + 1] + cellY;
    const float bottom = Mix(Gradient(c_Permutation[a], x, y), Gradient(c_Permutation[b], x - 1.0f, y), u);
    const float top = Mix(Gradient(c_Permutation[a + 1], x, y - 1.0f),
                          Gradient(c_Permutation[b + 1], x - 1.0f, y - 1.0f), u);
    // The raw value lies in -1..1 for these gradients.
    return std::clamp(0.5f + 0.5f * Mix(bottom, top, v), 0.0f, 1.0f);
}

} // namespace engine::Mathf
