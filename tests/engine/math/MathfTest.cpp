// Scalar and vector helpers: rounding, clamped interpolation, angle conventions and the spring.
#include "engine/math/Mathf.h"

#include "engine/math/Rotation.h"
#include "tests/engine/math/MathTestHelpers.h"

#include <gtest/gtest.h>
#include <limits>

namespace engine {
namespace {

using test::VectorsNear;

// Checks the scalar and vector helpers of Mathf against worked values, mostly from small tables of
// inputs and expected results. Each test stands alone: nothing is shared between them, and the
// loops add a trace so that a failure names its row. Exact comparison is used where a helper must
// return a precise value, such as a whole number, a limit or the target itself; a tolerance is
// used where rounding error is expected. The angle and matrix tests also build rotations with
// Rotation, so they tie the sign convention of the two together.
TEST(MathfTest, RoundingIsHalfToEvenAndSaturates) {
    struct Case {
        float value;
        float round;
        int roundToInt, floorToInt, ceilToInt;
    };
    // Ties go to the even neighbour: 0.5 gives 0, 1.5 gives 2 and 2.5 gives 2 again. 0.49999997 is
    // the largest float below 0.5; adding 0.5 and flooring would turn it into 1, because the float
    // sum rounds up to 1.0. The same shortcut would push 8388609 to 8388610. The -0.5 row accepts
    // either zero from Round, since -0.0 compares equal to 0.0.
    const Case cases[] = {
        {0.5f, 0.0f, 0, 0, 1},
        {1.5f, 2.0f, 2, 1, 2},
        {2.5f, 2.0f, 2, 2, 3},
        {3.5f, 4.0f, 4, 3, 4},
        {-0.5f, 0.0f, 0, -1, 0},
        {-1.5f, -2.0f, -2, -2, -1},
        {-2.5f, -2.0f, -2, -3, -2},
        {0.49999997f, 0.0f, 0, 0, 1},
        {2.5000002f, 3.0f, 3, 2, 3},
        {-1.4f, -1.0f, -1, -2, -1},
        {-1.6f, -2.0f, -2, -2, -1},
        {7.0f, 7.0f, 7, 7, 7},
        {8388609.0f, 8388609.0f, 8388609, 8388609, 8388609}, // above 2^23 every float is whole
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Mathf::Round(c.value), c.round);
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.roundToInt);
        EXPECT_EQ(Mathf::FloorToInt(c.value), c.floorToInt);
        EXPECT_EQ(Mathf::CeilToInt(c.value), c.ceilToInt);
    }
    // Converting a float outside the int range, or NaN, is undefined in C++, so the helpers must
    // deal with these before the cast: too large gives the nearest limit, NaN gives 0.
    EXPECT_EQ(Mathf::RoundToInt(1e20f), std::numeric_limits<int>::max());
    EXPECT_EQ(Mathf::FloorToInt(-1e20f), std::numeric_limits<int>::min());
    EXPECT_EQ(Mathf::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);

    constexpr int c_Max = std::numeric_limits<int>::max();
    constexpr int c_Min = std::numeric_limits<int>::min();
    // Signed overflow is undefined too, so the limit has to be found without first computing the
    // wrapped sum.
    EXPECT_EQ(Mathf::SaturatingAdd(c_Max - 5, 100), c_Max);
    EXPECT_EQ(Mathf::SaturatingAdd(c_Min, -1), c_Min);
    EXPECT_EQ(Mathf::SaturatingAdd(-7, 3), -4);
    // 0 - c_Min is 2147483648, one more than c_Max. Subtraction therefore can't be done by
    // negating the second operand and adding.
    EXPECT_EQ(Mathf::SaturatingSubtract(0, c_Min), c_Max);
    EXPECT_EQ(Mathf::SaturatingSubtract(c_Min + 1, 2), c_Min);
    EXPECT_EQ(Mathf::SaturatingMultiply(c_Max, 12), c_Max);
    // The sign of the true product picks the limit: a positive factor times a negative one
    // saturates at c_Min.
    EXPECT_EQ(Mathf::SaturatingMultiply(c_Max, -3), c_Min);
    EXPECT_EQ(Mathf::SaturatingMultiply(-6, 7), -42);
}

TEST(MathfTest, LerpClampsAndLerpUnclampedExtrapolates) {
    struct Case {
        float t, clamped, unclamped;
    };
    // The range is 10 to 20, so t = -0.5 gives 10 - 5 = 5 unclamped, while the clamped form stays
    // at the start, 10.
    const Case cases[] = {{-0.5f, 10.0f, 5.0f},
                          {0.0f, 10.0f, 10.0f},
                          {0.25f, 12.5f, 12.5f},
                          {1.0f, 20.0f, 20.0f},
                          {1.5f, 20.0f, 25.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_FLOAT_EQ(Mathf::Lerp(10.0f, 20.0f, c.t), c.clamped);
        EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(10.0f, 20.0f, c.t), c.unclamped);
        const Vector3 from(10.0f, 0.0f, -10.0f);
        const Vector3 to(20.0f, 1.0f, -20.0f);
        EXPECT_FLOAT_EQ(Mathf::Lerp(from, to, c.t).x, c.clamped);
        // The z components run from -10 to -20, the mirror image of the scalar case, hence the
        // negated expectation.
        EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(from, to, c.t).z, -c.unclamped);
        EXPECT_FLOAT_EQ(Mathf::Lerp(Vector2(10.0f), Vector2(20.0f), c.t).y, c.clamped);
        EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(Vector4(10.0f), Vector4(20.0f), c.t).w, c.unclamped);
    }
    // (12.5 - 10) / (20 - 10) = 0.25. An input of 30 would give 2 and is clamped to 1, and a
    // reversed range works as well: (12.5 - 20) / (10 - 20) = 0.75.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 12.5f), 0.25f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 30.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(20.0f, 10.0f, 12.5f), 0.75f);
    // A range of zero width would divide 0 by 0; the result must be 0, not NaN.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(5.0f, 5.0f, 5.0f), 0.0f);
}

TEST(MathfTest, ScalarAnglesWrapTheShortWay) {
    struct Case {
        float current, target, delta;
    };
    // The difference is brought into the range above -180 up to and including 180: 10 - 350 = -340
    // becomes 20. An exact half turn is reported as +180 whichever way it was asked for.
    const Case cases[] = {{0.0f, 90.0f, 90.0f},   {350.0f, 10.0f, 20.0f},  {10.0f, 350.0f, -20.0f},
                          {0.0f, 180.0f, 180.0f}, {0.0f, -180.0f, 180.0f}, {-720.0f, 45.0f, 45.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " -> " << c.target);
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.delta, 1e-4f);
    }
    // The result isn't wrapped back below 360: 350 plus half of the 20 degree delta is 360. With t
    // = 2 clamped to 1 it ends at 370, not at 10.
    EXPECT_NEAR(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(350.0f, 10.0f, 2.0f), 370.0f, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f, 1e-4f);
    // When the step covers the remaining 20 degrees, the target comes back as it was passed in, 10
    // rather than 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
    // Negative input wraps upwards, so -1 becomes 2, where std::fmod would leave -1.
    EXPECT_NEAR(Mathf::Repeat(-1.0f, 3.0f), 2.0f, 1e-6f);
    EXPECT_NEAR(Mathf::Repeat(7.5f, 3.0f), 1.5f, 1e-6f);
    // PingPong with length 2 has a period of 4. 3 lies on the way back, so 4 - 3 = 1; 5.5 lies 1.5
    // into the next rise.
    EXPECT_NEAR(Mathf::PingPong(3.0f, 2.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(Mathf::PingPong(5.5f, 2.0f), 1.5f, 1e-6f);
}

TEST(MathfTest, SignedAngle2DIsCounterClockwisePositive) {
    struct Case {
        Vector2 from, to;
        float degrees;
    };
    // The extreme rows rule out plain float products of the components: 1e-30 squared underflows
    // to 0 and 3e38 squared overflows to infinity, yet both still need the right angle. From (1,
    // 1) at 45 degrees to (-1, 0) at 180 degrees is 135.
    const Case cases[] = {
        {{1, 0}, {0, 1}, 90.0f},
        {{0, 1}, {1, 0}, -90.0f},
        {{1, 0}, {-1, 0}, 180.0f},
        {{1, 0}, {-1, -0.001f}, -179.94271f}, // just past the half turn it wraps to negative
        {{1, 1}, {1, -1}, -90.0f},
        {{2, 0}, {0, 0.5f}, 90.0f},
        {{0, -1}, {-1, 0}, -90.0f},
        {{1, 0}, {0, 0}, 0.0f},
        {{-1, -0.0f}, {-0.0f, -0.0f}, 0.0f}, // signed zeros must not make a half turn
        {{1e-9f, 0}, {0, 1e-9f}, 90.0f},     // tiny vectors still have directions
        {{1e-30f, 1e-30f}, {-1e-30f, 0}, 135.0f},
        {{3e38f, 0}, {-3e38f, 3e38f}, 135.0f}, // huge ones must not overflow
        {{1e-9f, 0}, {1e9f, 1e9f}, 45.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y);
        EXPECT_NEAR(Mathf::SignedAngle(c.from, c.to), c.degrees, 1e-3f);
        // The unsigned angle must be the magnitude of the signed one for every row, the extreme
        // ones included.
        EXPECT_NEAR(Mathf::Angle(c.from, c.to), std::abs(c.degrees), 1e-3f);
    }
}

TEST(MathfTest, SignedAngle3DTakesItsSignFromTheAxis) {
    // Turning forward to right is a positive turn about up, matching the rotation convention.
    EXPECT_NEAR(Mathf::SignedAngle(c_Forward, c_Right, c_Up), 90.0f, 1e-4f);
    // Reversing the axis or swapping the two vectors each flips the sign, and the size stays the
    // same.
    EXPECT_NEAR(Mathf::SignedAngle(c_Forward, c_Right, c_Down), -90.0f, 1e-4f);
    EXPECT_NEAR(Mathf::SignedAngle(c_Right, c_Forward, c_Up), -90.0f, 1e-4f);
    // A turn made by AngleAxis must be read back with the same sign, otherwise the two helpers
    // disagree on the convention.
    const Vector3 turned = Rotation::AngleAxis(-30.0f, c_Up) * c_Forward;
    EXPECT_NEAR(Mathf::SignedAngle(c_Forward, turned, c_Up), -30.0f, 1e-3f);
    EXPECT_NEAR(Mathf::Angle(Vector3(1, 0, 0), Vector3(1, 1, 0)), 45.0f, 1e-4f);
    EXPECT_NEAR(Mathf::Angle(c_Up, c_Down), 180.0f, 1e-4f);
    // A zero vector has no direction, so the angle is defined as 0 instead of NaN.
    EXPECT_FLOAT_EQ(Mathf::Angle(Vector3(0.0f), c_Up), 0.0f);
    // Nearly parallel vectors keep their small angle (acos of the dot product would give 0 here).
    const Vector3 tilted = Rotation::AngleAxis(0.01f, c_Right) * c_Forward;
    // The cosine of 0.01 degrees is about 1 - 1.5e-8, which rounds to exactly 1 in a float. The
    // tolerance is a hundredth of the angle, so a result of 0 fails.
    EXPECT_NEAR(Mathf::Angle(c_Forward, tilted), 0.01f, 1e-4f);
}

TEST(MathfTest, SignAndApproximately) {
    // Zero counts as positive, whichever sign bit it has, so callers can multiply by the result
    // without losing the value.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 5e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.0001f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    // A fixed tolerance wide enough to accept the 5e-7 difference near 1 would also accept this
    // pair. The tolerance has to shrink with the size of the values.
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
    EXPECT_GT(Mathf::c_Epsilon, 0.0f);
    // Positive, yet half of it rounds to zero: that describes the smallest subnormal float, not
    // the much larger std::numeric_limits<float>::epsilon().
    EXPECT_EQ(Mathf::c_Epsilon / 2.0f, 0.0f);
}

TEST(MathfTest, MoveTowardsNeverOvershoots) {
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    // The distance is 5, so a step of 2.5 covers half of the way.
    EXPECT_TRUE(
        VectorsNear(Mathf::MoveTowards(Vector3(0.0f), Vector3(3, 4, 0), 2.5f), Vector3(1.5f, 2, 0), 1e-6f));
    // A step of 6 passes the distance of 5, and the target must then be returned exactly, without
    // rounding error.
    EXPECT_EQ(Mathf::MoveTowards(Vector3(0.0f), Vector3(3, 4, 0), 6.0f), Vector3(3, 4, 0));
    // With no distance left, the direction would be 0 divided by 0; the point must come back
    // unchanged.
    EXPECT_EQ(Mathf::MoveTowards(Vector2(1, 1), Vector2(1, 1), 0.0f), Vector2(1, 1));
}

TEST(MathfTest, SmoothDampSettlesOnTheTargetWithoutOvershoot) {
    float value = 0.0f;
    // SmoothDamp takes the velocity by reference and carries it from call to call, so each damped
    // value needs its own variable, kept between frames.
    float velocity = 0.0f;
    Vector3 point(0.0f);
    Vector3 pointVelocity(0.0f);
    const Vector3 goal(10.0f, -5.0f, 2.0f);
    // 120 frames at 1/60 are 2 seconds, more than six times the smoothing time of 0.3, which is
    // long enough to come within 0.01 of the target.
    for (int frame = 0; frame < 120; ++frame) {
        const float previous = value;
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, 1.0f / 60.0f);
        point = Mathf::SmoothDamp(point, goal, pointVelocity, 0.3f, 1.0f / 60.0f);
        ASSERT_GE(value, previous);
        ASSERT_LE(value, 10.0f);
    }
    EXPECT_NEAR(value, 10.0f, 0.01f);
    EXPECT_TRUE(VectorsNear(point, goal, 0.01f));

    // The speed cap bounds each step, and a zero-length frame changes nothing.
    velocity = 0.0f;
    // At most 5 units per second for 0.1 seconds allows a step of 0.5. The velocity is cleared
    // first because the loop above leaves its last value in it.
    EXPECT_LE(Mathf::SmoothDamp(0.0f, 100.0f, velocity, 0.1f, 0.1f, 5.0f), 0.5f + 1e-5f);
    // A velocity other than zero is needed here, so that a reset to 0 would show up as well as a
    // NaN from dividing by the frame time.
    velocity = 2.0f;
    EXPECT_EQ(Mathf::SmoothDamp(3.0f, 10.0f, velocity, 0.3f, 0.0f), 3.0f);
    EXPECT_EQ(velocity, 2.0f);
}

TEST(MathfTest, VectorHelpers) {
    EXPECT_TRUE(VectorsNear(Mathf::ClampMagnitude(Vector3(3, 4, 0), 2.5f), Vector3(1.5f, 2, 0), 1e-6f));
    EXPECT_EQ(Mathf::ClampMagnitude(Vector2(0.3f, 0.4f), 1.0f), Vector2(0.3f, 0.4f));
    // The normal needn't have unit length: the dot product 10 over the squared length 25, times 5,
    // takes exactly 2 off y.
    EXPECT_TRUE(
        VectorsNear(Mathf::ProjectOnPlane(Vector3(1, 2, 3), Vector3(0, 5, 0)), Vector3(1, 0, 3), 1e-6f));
    // A zero normal defines no plane, so nothing is removed and nothing is divided by its length.
    EXPECT_EQ(Mathf::ProjectOnPlane(Vector3(1, 2, 3), Vector3(0.0f)), Vector3(1, 2, 3));
    EXPECT_TRUE(VectorsNear(Mathf::Reflect(Vector3(1, -1, 0), c_Up), Vector3(1, 1, 0), 1e-6f));
    EXPECT_TRUE(VectorsNear(Mathf::Reflect(Vector2(1, -2), Vector2(0, 1)), Vector2(1, 2), 1e-6f));
    EXPECT_FLOAT_EQ(Mathf::Distance(Vector3(1, 1, 1), Vector3(4, 5, 1)), 5.0f);
    // With t = 0.25 the curve t * t * (3 - 2t) gives 0.15625, so 1.5625 of 10; a straight line
    // would give 2.5.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 2.0f), 10.0f);
}

TEST(MathfTest, TrsScalesThenRotatesThenTranslates) {
    const Matrix4 m = Mathf::TRS(Vector3(1, 2, 3), Rotation::AngleAxis(90.0f, c_Up), Vector3(2, 3, 4));
    // (0, 0, 1) is scaled to (0, 0, 4), turned to (4, 0, 0) and moved to (5, 2, 3). Turning before
    // scaling would apply the x scale of 2 instead and end at x = 3.
    EXPECT_TRUE(VectorsNear(Vector3(m * Vector4(0, 0, 1, 1)), Vector3(5, 2, 3), 1e-5f));
    EXPECT_TRUE(VectorsNear(Vector3(m * Vector4(0, 1, 0, 1)), Vector3(1, 5, 3), 1e-5f));
    // With w = 0 the vector is a direction, so the translation drops out and only scale and turn
    // remain.
    EXPECT_TRUE(VectorsNear(Vector3(m * Vector4(0, 0, 1, 0)), Vector3(4, 0, 0), 1e-5f));
}

} // namespace
} // namespace engine
