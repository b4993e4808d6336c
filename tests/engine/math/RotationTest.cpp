// Quaternion helpers: the turn convention, Euler order and round trip, look and from-to rotations,
// interpolation.
#include "engine/math/Rotation.h"

#include "engine/math/Mathf.h"
#include "tests/engine/math/MathTestHelpers.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using test::RotationsNear;
using test::VectorsNear;

// Pins down what the Rotation helpers mean by a turn: which way positive angles go, the order in
// which Euler angles apply, and how rotations are read back, aimed and blended. Most checks either
// rotate the engine's axis vectors and look where they land, or compare with a rotation built by
// AngleAxis, whose own convention the first test fixes. Where several quaternions or angle triples
// describe one orientation, the orientation is what gets compared. Zero vectors, opposite vectors
// and gimbal lock have rows of their own, since the usual formulas break down there.
TEST(RotationTest, PositiveTurnsFollowTheConvention) {
    EXPECT_TRUE(VectorsNear(Rotation::AngleAxis(90.0f, c_Up) * c_Forward, c_Right, 1e-6f));
    // The axis has length 5 and must be normalised inside, or the result would not be a unit
    // quaternion.
    EXPECT_TRUE(VectorsNear(Rotation::AngleAxis(90.0f, Vector3(0, 5, 0)) * c_Forward, c_Right, 1e-6f));
    EXPECT_TRUE(VectorsNear(Rotation::Euler(0, 90, 0) * c_Forward, c_Right, 1e-6f));
    // A positive turn about x tips forward downwards, so looking up takes a negative x angle.
    EXPECT_TRUE(VectorsNear(Rotation::Euler(90, 0, 0) * c_Forward, c_Down, 1e-6f));
    EXPECT_TRUE(VectorsNear(Rotation::Euler(0, 0, 90) * c_Right, c_Up, 1e-6f));
    // A zero axis can't be normalised. The result is the identity whatever the angle, compared
    // here with no tolerance.
    EXPECT_TRUE(RotationsNear(Rotation::AngleAxis(30.0f, Vector3(0.0f)), glm::identity<Quaternion>(), 0.0f));
}

TEST(RotationTest, EulerAppliesZThenXThenY) {
    // In a quaternion product the rightmost factor acts on a vector first, so this reads as 60
    // about z, then 30 about x, then 45 about y.
    const Quaternion expected =
        Rotation::AngleAxis(45, c_Up) * Rotation::AngleAxis(30, c_Right) * Rotation::AngleAxis(60, c_Forward);
    EXPECT_TRUE(RotationsNear(Rotation::Euler(30, 45, 60), expected, 1e-4f));
    EXPECT_TRUE(RotationsNear(Rotation::Euler(Vector3(30, 45, 60)), expected, 1e-4f));
}

TEST(RotationTest, EulerAnglesInvertsEuler) {
    struct Case {
        Vector3 in, out;
    };
    // Angles come back in the range from 0 up to but not including 360: -30 becomes 330, and 725
    // becomes 725 - 720 = 5. Every x here lies strictly between -90 and 90, where the triple is
    // unique apart from whole turns, so the angles themselves can be compared.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},        {{30, 45, 60}, {30, 45, 60}},     {{-30, -45, -60}, {330, 315, 300}},
        {{10, 370, 725}, {10, 10, 5}}, {{89, 200, 300}, {89, 200, 300}}, {{-89.5f, 1, 359}, {270.5f, 1, 359}},
        {{0, 180, 0}, {0, 180, 0}},    {{45, 0, 180}, {45, 0, 180}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
        const Vector3 angles = Rotation::EulerAngles(Rotation::Euler(c.in));
        EXPECT_TRUE(VectorsNear(angles, c.out, 2e-3f));
        // The range needs its own check: a result of -0.0001 would pass as near to 0 but isn't a
        // valid angle.
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(angles[i], 0.0f);
            EXPECT_LT(angles[i], 360.0f);
        }
    }
    // Gimbal lock: the angles differ but must describe the same rotation.
    for (const Vector3 locked : {Vector3(90, 30, 20), Vector3(-90, 10, 50)}) {
        // With x at 90, the y and z turns share one axis and only their difference counts: (90,
        // 30, 20) is the same rotation as (90, 10, 0). At -90 it is their sum. Hence the
        // comparison of rebuilt rotations instead of angles.
        const Quaternion q = Rotation::Euler(locked);
        EXPECT_TRUE(RotationsNear(Rotation::Euler(Rotation::EulerAngles(q)), q, 0.05f));
    }
}

TEST(RotationTest, LookRotationPointsForwardWithUpAsCloseAsPossible) {
    struct Case {
        Vector3 forward, up;
    };
    // Neither vector needs unit length, and up needn't be perpendicular to forward. No row has the
    // two parallel, since the expected up vector below could not be computed then.
    const Case cases[] = {
        {{0, 0, 1}, {0, 1, 0}},        {{1, 0, 0}, {0, 1, 0}},     {{0, 0, -3}, {0, 1, 0}},
        {{1, 2, 3}, {0, 1, 0}},        {{0, -1, 0.2f}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, 2}},
        {{0.3f, 0.1f, -1}, {1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.forward.x << "," << c.forward.y << "," << c.forward.z);
        const Quaternion q = Rotation::LookRotation(c.forward, c.up);
        const Vector3 forward = glm::normalize(c.forward);
        const Vector3 up = q * c_Up;
        EXPECT_TRUE(VectorsNear(q * c_Forward, forward, 1e-5f));
        // Forward is met exactly; up only as far as it can be, by dropping the part of it that
        // lies along forward.
        EXPECT_TRUE(VectorsNear(up, glm::normalize(Mathf::ProjectOnPlane(c.up, forward)), 1e-5f));
        // Right-handed in the engine's sense: right = up × forward.
        EXPECT_TRUE(VectorsNear(q * c_Right, glm::cross(up, forward), 1e-5f));
    }
    // Without a direction there is nothing to look at, so a zero forward gives the identity.
    EXPECT_TRUE(RotationsNear(Rotation::LookRotation(Vector3(0.0f)), glm::identity<Quaternion>(), 0.0f));
    EXPECT_TRUE(RotationsNear(Rotation::LookRotation(c_Forward), glm::identity<Quaternion>(), 1e-4f));
    // Looking straight along up still gives a valid rotation that points forward there.
    for (const Vector3 vertical : {c_Up, c_Down}) {
        // Here the up vector has no part perpendicular to forward, so a different one has to be
        // chosen. Only the forward direction is checked, as the roll about it is left open.
        const Quaternion q = Rotation::LookRotation(vertical * 2.0f);
        // This also catches a NaN quaternion, because a comparison with NaN fails.
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-6f);
        EXPECT_TRUE(VectorsNear(q * c_Forward, vertical, 1e-5f));
    }
}

TEST(RotationTest, FromToRotationIncludingOppositeVectors) {
    struct Case {
        Vector3 from, to;
    };
    // For opposite vectors the cross product is zero and gives no axis, so any perpendicular one
    // has to be picked. The last row is almost opposite, with a cross product of only 1e-7, where
    // normalising a badly rounded axis would show.
    const Case cases[] = {
        {{0, 0, 1}, {1, 0, 0}},    {{1, 2, 3}, {-2, 0.5f, 1}},  {{0, 0, 1}, {0, 0, 5}},
        {{0, 0, 1}, {0, 0, -1}},   {{0, 1, 0}, {0, -1, 0}},     {{1, 0, 0}, {-2, 0, 0}},
        {{1, 2, 3}, {-1, -2, -3}}, {{0, 1, 0}, {0, -1, 1e-7f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.x << "," << c.from.y << "," << c.from.z << " -> " << c.to.x
                                        << "," << c.to.y << "," << c.to.z);
        const Quaternion q = Rotation::FromToRotation(c.from, c.to);
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-6f);
        // Only directions are matched. The rotation doesn't scale, so both sides are normalised
        // first.
        EXPECT_TRUE(VectorsNear(q * glm::normalize(c.from), glm::normalize(c.to), 1e-5f));
    }
    // Turning forward to back is a half turn about up, so up stays up.
    EXPECT_TRUE(VectorsNear(Rotation::FromToRotation(c_Forward, c_Back) * c_Up, c_Up, 1e-6f));
    // A zero vector has no direction to turn from, which gives the identity.
    EXPECT_TRUE(
        RotationsNear(Rotation::FromToRotation(Vector3(0.0f), c_Up), glm::identity<Quaternion>(), 0.0f));
}

TEST(RotationTest, InterpolationClampsAndTakesTheShortArc) {
    const Quaternion from = glm::identity<Quaternion>();
    const Quaternion to = Rotation::AngleAxis(90.0f, c_Up);
    EXPECT_TRUE(RotationsNear(Rotation::Slerp(from, to, 0.5f), Rotation::AngleAxis(45.0f, c_Up), 1e-3f));
    EXPECT_TRUE(RotationsNear(Rotation::Slerp(from, to, 2.0f), to, 1e-3f));
    // 1.5 times the 90 degree arc is 135, so the unclamped form carries on past the end.
    EXPECT_TRUE(
        RotationsNear(Rotation::SlerpUnclamped(from, to, 1.5f), Rotation::AngleAxis(135.0f, c_Up), 1e-2f));
    // t = -1 is clamped to 0 and must give the start, not a turn the other way.
    EXPECT_TRUE(RotationsNear(Rotation::Lerp(from, to, -1.0f), from, 1e-3f));
    // -to is the same orientation; the blend must not go the long way round.
    EXPECT_TRUE(RotationsNear(Rotation::Lerp(from, -to, 0.5f), Rotation::AngleAxis(45.0f, c_Up), 1e-3f));
    // The dot product with -to is negative. Without flipping one side, the halfway point would lie
    // on the 270 degree arc, at -135 degrees about up.
    EXPECT_TRUE(RotationsNear(Rotation::Slerp(from, -to, 0.5f), Rotation::AngleAxis(45.0f, c_Up), 1e-3f));

    // The last argument is a limit in degrees, not a fraction: 30 of the 90 are covered, and a
    // limit of 500 stops at the target.
    EXPECT_TRUE(
        RotationsNear(Rotation::RotateTowards(from, to, 30.0f), Rotation::AngleAxis(30.0f, c_Up), 1e-3f));
    EXPECT_TRUE(RotationsNear(Rotation::RotateTowards(from, to, 500.0f), to, 1e-3f));
}

TEST(RotationTest, AngleBetweenRotationsAndInverse) {
    const Quaternion a = Rotation::Euler(10, 20, 30);
    // Multiplying on the right by a 70 degree turn leaves exactly that turn as the difference,
    // whatever a is.
    EXPECT_NEAR(Rotation::Angle(a, a * Rotation::AngleAxis(70.0f, Vector3(1, 1, 0))), 70.0f, 1e-3f);
    // a and -a are the same orientation. Using the signed dot product of -1 would report 360
    // degrees instead of 0.
    EXPECT_NEAR(Rotation::Angle(a, -a), 0.0f, 1e-4f);
    // The cosine of the half angle, 0.005 degrees, rounds to 1 in a float, so an angle taken from
    // it by acos would be 0.
    EXPECT_NEAR(Rotation::Angle(glm::identity<Quaternion>(), Rotation::AngleAxis(0.01f, c_Up)), 0.01f, 1e-4f);
    EXPECT_NEAR(Rotation::Angle(glm::identity<Quaternion>(), Rotation::AngleAxis(180.0f, c_Up)), 180.0f,
                1e-3f);
    EXPECT_TRUE(RotationsNear(Rotation::Inverse(a) * a, glm::identity<Quaternion>(), 1e-3f));
}

} // namespace
} // namespace engine
