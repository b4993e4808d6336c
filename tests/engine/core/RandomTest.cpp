// Seeded random draws: replayable sequences, fixed output for a seed, range bounds and shapes.
#include "engine/core/Random.h"

#include <climits>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace engine {
namespace {

// Checks that random draws depend on the seed and the order of calls alone, and that ranges and
// shapes keep their bounds. DrawMixed takes 20 rounds of eight floats from one generator, mixing
// int, float, circle, rotation, sphere and colour draws, so two sequences match only if the
// generators stay in step through all of these calls. Later tests pin exact numbers for a seed,
// probe the ends of the ranges and measure shapes over many draws. The seeds are constants, so
// results repeat from run to run.
std::vector<float> DrawMixed(RandomGenerator& _Generator) {
    std::vector<float> draws;
    for (int i = 0; i < 20; ++i) {
        draws.push_back(static_cast<float>(_Generator.Range(-1000, 1000)));
        draws.push_back(_Generator.Range(-5.0f, 5.0f));
        const Vector2 circle = _Generator.InsideUnitCircle();
        const Quaternion rotation = _Generator.RotationUniform();
        draws.insert(draws.end(), {circle.x, circle.y, rotation.w, rotation.x});
        draws.push_back(_Generator.OnUnitSphere().z);
        draws.push_back(_Generator.ColorHSV().g);
    }
    return draws;
}

TEST(RandomTest, SameSeedReplaysTheSameDraws) {
    RandomGenerator first(1234);
    RandomGenerator second(1234);
    RandomGenerator other(1235);
    const std::vector<float> draws = DrawMixed(first);
    EXPECT_EQ(draws, DrawMixed(second));
    EXPECT_NE(draws, DrawMixed(other));

    // first has already been drawn from here; reseeding must rewind it fully, with nothing left
    // over from the earlier draws.
    first.InitState(1234);
    EXPECT_EQ(draws, DrawMixed(first));

    // The static calls share one global stream.
    Random::InitState(1234);
    const int a = Random::Range(0, 1000000);
    const float b = Random::Value();
    Random::InitState(1234);
    EXPECT_EQ(Random::Range(0, 1000000), a);
    EXPECT_EQ(Random::Value(), b);
    RandomGenerator local(1234);
    EXPECT_EQ(local.Range(0, 1000000), a);
}

TEST(RandomTest, OutputForASeedIsFixed) {
    // The generator's raw output is fixed by the C++ standard; the mappings are ours. A change here
    // breaks replays recorded with earlier builds.
    RandomGenerator generator(RandomGenerator::c_DefaultSeed);
    for (int i = 0; i < 9999; ++i) {
        (void)generator.NextUInt32();
    }
    EXPECT_EQ(generator.NextUInt32(), 4123659995u);

    generator.InitState(42);
    std::vector<int> ints;
    for (int i = 0; i < 8; ++i) {
        ints.push_back(generator.Range(0, 100));
    }
    EXPECT_EQ(ints, (std::vector<int>{37, 79, 95, 18, 73, 77, 59, 59}));
    // This is the ninth draw after seeding, so the value also depends on how much of the stream
    // the eight ints used up.
    EXPECT_FLOAT_EQ(generator.Range(-2.0f, 3.0f), -1.21990681f);
}

TEST(RandomTest, IntRangeExcludesItsUpperBound) {
    struct Case {
        int min, maxExclusive;
    };
    const Case cases[] = {{0, 1}, {-3, 3}, {10, 13}, {INT_MIN, INT_MAX}, {INT_MIN, INT_MIN + 2}, {-5, 0}};
    RandomGenerator generator(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.maxExclusive);
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int value = generator.Range(c.min, c.maxExclusive);
            ASSERT_GE(value, c.min);
            ASSERT_LT(value, c.maxExclusive);
            seen.insert(value);
        }
        // Widened before subtracting: INT_MAX - INT_MIN is 4294967295, which overflows an int.
        // Only spans up to 10 are checked for full coverage, since 2000 draws cannot fill the
        // widest one.
        const long long span = static_cast<long long>(c.maxExclusive) - c.min;
        if (span <= 10) {
            EXPECT_EQ(static_cast<long long>(seen.size()), span); // every value turns up
        }
    }
    // An empty or reversed range gives back min: 5 for (5, 5), and 5 rather than 3 for (5, 3).
    EXPECT_EQ(generator.Range(5, 5), 5);
    EXPECT_EQ(generator.Range(5, 3), 5);
}

TEST(RandomTest, FloatRangeIncludesBothBounds) {
    // Value() maps the top 24 bits evenly onto 0..1 with both ends reachable.
    EXPECT_EQ(RandomGenerator::UnitFromBits(0u), 0.0f);
    EXPECT_EQ(RandomGenerator::UnitFromBits(0xFFu), 0.0f);
    EXPECT_EQ(RandomGenerator::UnitFromBits(0xFFFFFFFFu), 1.0f);
    // Without its low eight bits this is 0xFFFFFE, one step below the top value 0xFFFFFF, so it
    // must stay under 1.
    EXPECT_LT(RandomGenerator::UnitFromBits(0xFFFFFEFFu), 1.0f);
    RandomGenerator generator(99);
    // The copy has its own state at the same position, so it yields the raw bits that Value() is
    // about to use.
    RandomGenerator fork = generator;
    EXPECT_EQ(generator.Value(), RandomGenerator::UnitFromBits(fork.NextUInt32()));

    for (int i = 0; i < 5000; ++i) {
        const float value = generator.Range(0.25f, 0.75f);
        ASSERT_GE(value, 0.25f);
        ASSERT_LE(value, 0.75f);
        const float swapped = generator.Range(3.0f, -3.0f);
        ASSERT_GE(swapped, -3.0f);
        ASSERT_LE(swapped, 3.0f);
    }
    EXPECT_EQ(generator.Range(2.0f, 2.0f), 2.0f);
}

TEST(RandomTest, ShapesStayInsideAndFillTheirDomain) {
    RandomGenerator generator(2024);
    constexpr int c_Draws = 20000;
    int insideHalfRadius = 0;
    Vector3 directionSum(0.0f);
    Vector3 rotatedSum(0.0f);
    for (int i = 0; i < c_Draws; ++i) {
        const Vector2 point = generator.InsideUnitCircle();
        ASSERT_LE(glm::length(point), 1.0f + 1e-6f);
        // Half the radius encloses 0.5 * 0.5 = 0.25 of the area, so about 5000 of the 20000 points
        // should count; drawing the radius evenly would give about 10000.
        insideHalfRadius += glm::length(point) <= 0.5f ? 1 : 0;
        ASSERT_LE(glm::length(generator.InsideUnitSphere()), 1.0f + 1e-6f);
        const Vector3 direction = generator.OnUnitSphere();
        ASSERT_NEAR(glm::length(direction), 1.0f, 1e-5f);
        directionSum += direction;
        const Quaternion rotation = generator.RotationUniform();
        ASSERT_NEAR(glm::length(rotation), 1.0f, 1e-5f);
        rotatedSum += rotation * c_Forward;
    }
    // Uniform in area: a quarter of the points lie within half the radius.
    EXPECT_NEAR(insideHalfRadius / static_cast<float>(c_Draws), 0.25f, 0.015f);
    // No preferred direction.
    EXPECT_LT(glm::length(directionSum) / c_Draws, 0.03f);
    EXPECT_LT(glm::length(rotatedSum) / c_Draws, 0.03f);
}

} // namespace
} // namespace engine
