// The polygon target's input: a byte with the number of holes (0-3), then per ring a byte with its
// point count less 3 (3-258 points) and that many (x, y) pairs of little-endian 32-bit floats. Input that
// runs out ends the last ring early; shared by the target and the program that writes its seeds.
#pragma once

#include "engine/math/Types.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace crepe::fuzz {

struct PolygonInput {
    std::vector<engine::Vector2> outline;
    std::vector<std::vector<engine::Vector2>> holes;
};

constexpr int c_MaxHoles = 3;
constexpr int c_MinRingPoints = 3;
constexpr int c_MaxRingPoints = c_MinRingPoints + 255;

inline PolygonInput DecodePolygon(const std::uint8_t* _Data, std::size_t _Size) {
    PolygonInput input;
    std::size_t at = 0;
    const auto byte = [&]() -> int { return at < _Size ? _Data[at++] : 0; };
    const auto number = [&]() {
        float value = 0.0f;
        if (at + sizeof(float) <= _Size) {
            std::memcpy(&value, _Data + at, sizeof(float));
            at += sizeof(float);
        }
        return value;
    };
    const int holes = byte() % (c_MaxHoles + 1);
    for (int ring = 0; ring <= holes && at < _Size; ++ring) {
        const int count = c_MinRingPoints + byte();
        std::vector<engine::Vector2> points;
        for (int k = 0; k < count && at + 2 * sizeof(float) <= _Size; ++k) {
            const float x = number();
            points.emplace_back(x, number());
        }
        if (ring == 0) {
            input.outline = std::move(points);
        } else {
            input.holes.push_back(std::move(points));
        }
    }
    return input;
}

// Rings longer than the format allows are cut at c_MaxRingPoints; more holes than c_MaxHoles are left out.
inline std::string EncodePolygon(const PolygonInput& _Input) {
    std::string bytes;
    const auto ring = [&bytes](const std::vector<engine::Vector2>& _Ring) {
        const std::size_t count = std::min<std::size_t>(_Ring.size(), c_MaxRingPoints);
        bytes += static_cast<char>(count < c_MinRingPoints ? 0 : count - c_MinRingPoints);
        for (std::size_t k = 0; k < count; ++k) {
            char raw[2 * sizeof(float)];
            std::memcpy(raw, &_Ring[k].x, sizeof(float));
            std::memcpy(raw + sizeof(float), &_Ring[k].y, sizeof(float));
            bytes.append(raw, sizeof(raw));
        }
    };
    const std::size_t holes = std::min<std::size_t>(_Input.holes.size(), c_MaxHoles);
    bytes += static_cast<char>(holes);
    ring(_Input.outline);
    for (std::size_t h = 0; h < holes; ++h) {
        ring(_Input.holes[h]);
    }
    return bytes;
}

} // namespace crepe::fuzz
