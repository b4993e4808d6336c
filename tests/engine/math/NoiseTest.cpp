// Perlin noise: range, spread, smoothness, lattice values, period and fixed output.
#include "engine/math/Noise.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(NoiseTest, StaysInRangeAndUsesIt) {
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 200; ++i) {
        for (int j = 0; j < 200; ++j) {
            const float value = Mathf::PerlinNoise(-50.0f + i * 0.37f, -20.0f + j * 0.29f);
            ASSERT_GE(value, 0.0f);
            ASSERT_LE(value, 1.0f);
            lowest = std::min(lowest, value);
            highest = std::max(highest, value);
        }
    }
    EXPECT_LT(lowest, 0.25f);
    EXPECT_GT(highest, 0.75f);
}

TEST(NoiseTest, IsSmoothAndHalfOnTheLattice) {
    const float step = 1e-3f;
    for (int i = 0; i < 500; ++i) {
        const float x = -3.0f + i * 0.0137f;
        const float y = 1.5f + i * 0.0071f;
        // The gradient of this noise is bounded (well under 4 per unit), so tiny steps give tiny changes.
        EXPECT_LT(std::abs(Mathf::PerlinNoise(x + step, y) - Mathf::PerlinNoise(x, y)), 4.0f * step);
        EXPECT_LT(std::abs(Mathf::PerlinNoise(x, y + step) - Mathf::PerlinNoise(x, y)), 4.0f * step);
    }
    for (const float lattice : {0.0f, 1.0f, -7.0f, 123.0f}) {
        EXPECT_EQ(Mathf::PerlinNoise(lattice, 3.0f), 0.5f);
    }
    // Repeats every 256 units (up to the precision lost in the larger coordinates).
    EXPECT_NEAR(Mathf::PerlinNoise(0.3f, 0.7f), Mathf::PerlinNoise(256.3f, -255.3f), 1e-5f);
}

TEST(NoiseTest, OutputIsFixed) {
    // Changing these means every authored noise effect changes too.
    EXPECT_EQ(Mathf::PerlinNoise(0.3f, 0.7f), Mathf::PerlinNoise(0.3f, 0.7f));
    EXPECT_NEAR(Mathf::PerlinNoise(0.3f, 0.7f), 0.566603839f, 1e-6f);
    EXPECT_NEAR(Mathf::PerlinNoise(-12.25f, 40.5f), 0.155151367f, 1e-6f);
    EXPECT_NEAR(Mathf::PerlinNoise(1e6f + 0.5f, 0.5f), 0.4375f, 1e-6f);
    EXPECT_EQ(Mathf::PerlinNoise(std::nanf(""), 0.5f), 0.5f);
}

} // namespace
} // namespace engine
