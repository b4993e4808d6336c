// Curve evaluation: Hermite segments with tangents scaled by the segment length, clamping outside the
// keys, steps from infinite tangents, and key management.
#include "engine/math/AnimationCurve.h"

#include <gtest/gtest.h>
#include <limits>

namespace engine {
namespace {

constexpr float c_Step = std::numeric_limits<float>::infinity();

TEST(AnimationCurveTest, EvaluatesHermiteSegments) {
    struct Case {
        AnimationCurve curve;
        float time, value;
    };
    const Case cases[] = {
        // Left slope 2 over a unit span: h00·0 + h10·2 + h01·1 at s = 0.5 is 0.25 + 0.5.
        {AnimationCurve({{0, 0, 0, 2}, {1, 1, 0, 0}}), 0.5f, 0.75f},
        // The same shape stretched over two seconds: the slope 1 scales by the span 2.
        {AnimationCurve({{0, 0, 0, 1}, {2, 1, 0, 0}}), 1.0f, 0.75f},
        // An arriving slope of 2 pulls the middle down: h01·1 + h11·2 is 0.5 − 0.25.
        {AnimationCurve({{0, 0, 0, 0}, {1, 1, 2, 0}}), 0.5f, 0.25f},
        {AnimationCurve::Linear(0, 0, 2, 4), 0.5f, 1.0f},
        {AnimationCurve::Linear(1, 5, 3, 1), 2.5f, 2.0f},
        {AnimationCurve::EaseInOut(0, 0, 1, 10), 0.5f, 5.0f},
        {AnimationCurve::EaseInOut(0, 0, 1, 10), 0.25f, 1.5625f},
        {AnimationCurve::Constant(0, 1, 3), 0.4f, 3.0f},
        // Three keys: the second segment is used past the middle key.
        {AnimationCurve({{0, 0}, {1, 1}, {3, -1}}), 2.0f, 0.0f},
        {AnimationCurve({{0, 0}, {1, 1}, {3, -1}}), 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.value, 1e-5f);
    }
}

TEST(AnimationCurveTest, ClampsOutsideItsRangeAndHandlesFewKeys) {
    const AnimationCurve curve({{1, 2, 5, 5}, {3, 8, 5, 5}});
    EXPECT_EQ(curve.Evaluate(-10.0f), 2.0f);
    EXPECT_EQ(curve.Evaluate(1.0f), 2.0f);
    EXPECT_EQ(curve.Evaluate(3.0f), 8.0f);
    EXPECT_EQ(curve.Evaluate(100.0f), 8.0f);

    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
    const AnimationCurve single({{2, 7, 1, 1}});
    EXPECT_EQ(single.Evaluate(-1.0f), 7.0f);
    EXPECT_EQ(single.Evaluate(2.0f), 7.0f);
    EXPECT_EQ(single.Evaluate(9.0f), 7.0f);
    EXPECT_EQ(AnimationCurve::Linear(1, 4, 1, 9).Length(), 1u);
}

TEST(AnimationCurveTest, InfiniteTangentMakesAStep) {
    const AnimationCurve outStep({{0, 1, 0, c_Step}, {1, 5, 0, 0}, {2, 3, 0, 0}});
    const AnimationCurve inStep({{0, 1, 0, 0}, {1, 5, c_Step, 0}});
    for (const AnimationCurve* curve : {&outStep, &inStep}) {
        EXPECT_EQ(curve->Evaluate(0.0f), 1.0f);
        EXPECT_EQ(curve->Evaluate(0.5f), 1.0f);
        EXPECT_EQ(curve->Evaluate(0.999f), 1.0f);
        EXPECT_EQ(curve->Evaluate(1.0f), 5.0f);
    }
    // The step applies to its own segment only.
    EXPECT_NEAR(outStep.Evaluate(1.5f), 4.0f, 1e-5f);
    // Keys sharing a time make a jump.
    const AnimationCurve jump({{0, 0, 0, 0}, {1, 0, 0, 0}, {1, 10, 0, 0}, {2, 10, 0, 0}});
    EXPECT_EQ(jump.Evaluate(0.99f), 0.0f);
    EXPECT_EQ(jump.Evaluate(1.0f), 10.0f);
}

TEST(AnimationCurveTest, KeysStaySortedByTime) {
    AnimationCurve curve({{2, 20}, {0, 0}, {1, 10}});
    EXPECT_EQ(curve.GetKeys()[0].time, 0.0f);
    EXPECT_EQ(curve.GetKeys()[2].time, 2.0f);
    EXPECT_EQ(curve.AddKey(1.5f, 15.0f), 2);
    EXPECT_EQ(curve.AddKey(-1.0f, -10.0f), 0);
    EXPECT_EQ(curve.AddKey(Keyframe(3, 30)), 5);
    EXPECT_EQ(curve.AddKey(1.0f, 99.0f), -1);
    ASSERT_EQ(curve.Length(), 6u);
    for (std::size_t i = 1; i < curve.Length(); ++i) {
        EXPECT_LT(curve.GetKeys()[i - 1].time, curve.GetKeys()[i].time);
    }
    EXPECT_EQ(curve.Evaluate(1.0f), 10.0f);
}

} // namespace
} // namespace engine
