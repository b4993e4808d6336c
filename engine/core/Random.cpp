// Range mappings written out by hand so that every platform draws the same numbers. Shapes are sampled
// by rejection, which needs only exactly rounded arithmetic (no sin/cos whose last bits vary by libm).
#include "engine/core/Random.h"

#include <cmath>

namespace engine {

namespace {

// Rejecting near-zero samples keeps the normalisation of directions well conditioned.
constexpr float c_MinDirectionLengthSq = 1e-6f;

} // namespace

RandomGenerator::RandomGenerator(std::uint32_t _Seed) : m_Engine(_Seed) {}

void RandomGenerator::InitState(std::uint32_t _Seed) {
    m_Engine.seed(_Seed);
}

std::uint32_t RandomGenerator::NextUInt32() {
    return static_cast<std::uint32_t>(m_Engine());
}

// Lemire's multiply-and-reject: the high word of draw · span is uniform in [0, span) once the few low
// words that would bias it are thrown away.
int RandomGenerator::Range(int _Min, int _MaxExclusive) {
    if (_MaxExclusive <= _Min) {
        return _Min;
    }
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(_MaxExclusive) - _Min);
    std::uint64_t product = static_cast<std::uint64_t>(NextUInt32()) * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(NextUInt32()) * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(_Min + static_cast<std::int64_t>(product >> 32));
}

float RandomGenerator::Range(float _Min, float _MaxInclusive) {
    const float t = Value();
    // This form returns the bounds exactly at t = 0 and t = 1.
    return _Min * (1.0f - t) + _MaxInclusive * t;
}

float RandomGenerator::Value() {
    return UnitFromBits(NextUInt32());
}

float RandomGenerator::UnitFromBits(std::uint32_t _Bits) {
    constexpr float c_Steps = 16777215.0f; // 2^24 - 1: every value of the top 24 bits is exact in a float
    return static_cast<float>(_Bits >> 8) / c_Steps;
}

Vector2 RandomGenerator::InsideUnitCircle() {
    while (true) {
        const float x = Range(-1.0f, 1.0f);
        const float y = Range(-1.0f, 1.0f);
        if (x * x + y * y <= 1.0f) {
            return {x, y};
        }
    }
}

Vector3 RandomGenerator::InsideUnitSphere() {
    while (true) {
        const Vector3 point(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(point, point) <= 1.0f) {
            return point;
        }
    }
}

Vector3 RandomGenerator::OnUnitSphere() {
    while (true) {
        const Vector3 point = InsideUnitSphere();
        const float lengthSq = glm::dot(point, point);
        if (lengthSq >= c_MinDirectionLengthSq) {
            return point / std::sqrt(lengthSq);
        }
    }
}

// A point uniform in the 4D ball, pushed onto its surface, is uniform on the unit quaternions, and so
// over orientations.
Quaternion RandomGenerator::RotationUniform() {
    while (true) {
        const Vector4 point(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        const float lengthSq = glm::dot(point, point);
        if (lengthSq <= 1.0f && lengthSq >= c_MinDirectionLengthSq) {
            const Vector4 unit = point / std::sqrt(lengthSq);
            return Quaternion(unit.w, unit.x, unit.y, unit.z);
        }
    }
}

Color RandomGenerator::ColorHSV(float _HueMin, float _HueMax, float _SaturationMin, float _SaturationMax,
                                float _ValueMin, float _ValueMax, float _AlphaMin, float _AlphaMax) {
    const float hue = Range(_HueMin, _HueMax);
    const float saturation = Range(_SaturationMin, _SaturationMax);
    const float value = Range(_ValueMin, _ValueMax);
    Color color = Color::HSVToRGB(hue, saturation, value);
    color.a = Range(_AlphaMin, _AlphaMax);
    return color;
}

RandomGenerator& Random::Global() {
    static RandomGenerator s_Global;
    return s_Global;
}

} // namespace engine
