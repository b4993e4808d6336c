// Seedable random draws that give the same sequence on every platform, so a run can be replayed from
// its seed. RandomGenerator is one stream; Random is the process-wide stream behind static calls.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Types.h"

#include <cstdint>
#include <random>

namespace engine {

// Mersenne Twister (its output is fixed by the C++ standard) with our own mapping to ranges, because
// the standard distributions differ between library implementations. Copying forks the stream.
class RandomGenerator {
public:
    static constexpr std::uint32_t c_DefaultSeed = 5489u;

    explicit RandomGenerator(std::uint32_t _Seed = c_DefaultSeed);

    // Restarts the stream: the same seed always gives the same draws.
    void InitState(std::uint32_t _Seed);

    // The raw 32-bit output.
    [[nodiscard]] std::uint32_t NextUInt32();
    // Uniform in [_Min, _MaxExclusive); _Min when _MaxExclusive <= _Min. Unbiased for any span.
    [[nodiscard]] int Range(int _Min, int _MaxExclusive);
    // Uniform in [_Min, _MaxInclusive]: both ends can come out (each with chance 2^-24). Swapped bounds
    // give a value between them as well.
    [[nodiscard]] float Range(float _Min, float _MaxInclusive);
    // Uniform over 2^24 evenly spaced values from 0 to 1, both included; Value() is
    // UnitFromBits(NextUInt32()).
    [[nodiscard]] float Value();
    // Maps 32 random bits onto 0..1 inclusive (top 24 bits: 0 → 0, all ones → 1). Also useful to turn a
    // hash into a stable per-object value.
    [[nodiscard]] static float UnitFromBits(std::uint32_t _Bits);
    // Uniform in the disc of radius 1 (length <= 1).
    [[nodiscard]] Vector2 InsideUnitCircle();
    // Uniform in the ball of radius 1 (length <= 1).
    [[nodiscard]] Vector3 InsideUnitSphere();
    // Uniform direction (unit length).
    [[nodiscard]] Vector3 OnUnitSphere();
    // Uniform over all orientations (unit quaternion).
    [[nodiscard]] Quaternion RotationUniform();
    // Hue, saturation, value and alpha each drawn uniformly from its range (all 0..1; see
    // Color::HSVToRGB for hue), in that order.
    [[nodiscard]] Color ColorHSV(float _HueMin = 0.0f, float _HueMax = 1.0f, float _SaturationMin = 0.0f,
                                 float _SaturationMax = 1.0f, float _ValueMin = 0.0f, float _ValueMax = 1.0f,
                                 float _AlphaMin = 1.0f, float _AlphaMax = 1.0f);

private:
    std::mt19937 m_Engine;
};

// The process-wide stream. It starts from RandomGenerator::c_DefaultSeed until someone calls InitState
// (the app does, from --seed or the clock). Not thread-safe: draw from the main thread only.
class Random {
public:
    Random() = delete;

    static void InitState(std::uint32_t _Seed) { Global().InitState(_Seed); }
    [[nodiscard]] static RandomGenerator& Global();

    [[nodiscard]] static int Range(int _Min, int _MaxExclusive) {
        return Global().Range(_Min, _MaxExclusive);
    }
    [[nodiscard]] static float Range(float _Min, float _MaxInclusive) {
        return Global().Range(_Min, _MaxInclusive);
    }
    [[nodiscard]] static float Value() { return Global().Value(); }
    [[nodiscard]] static Vector2 InsideUnitCircle() { return Global().InsideUnitCircle(); }
    [[nodiscard]] static Vector3 InsideUnitSphere() { return Global().InsideUnitSphere(); }
    [[nodiscard]] static Vector3 OnUnitSphere() { return Global().OnUnitSphere(); }
    [[nodiscard]] static Quaternion RotationUniform() { return Global().RotationUniform(); }
    [[nodiscard]] static Color ColorHSV(float _HueMin = 0.0f, float _HueMax = 1.0f,
                                        float _SaturationMin = 0.0f, float _SaturationMax = 1.0f,
                                        float _ValueMin = 0.0f, float _ValueMax = 1.0f,
                                        float _AlphaMin = 1.0f, float _AlphaMax = 1.0f) {
        return Global().ColorHSV(_HueMin, _HueMax, _SaturationMin, _SaturationMax, _ValueMin, _ValueMax,
                                 _AlphaMin, _AlphaMax);
    }
};

} // namespace engine
