// Comparison helpers for the math tests: vectors and quaternions within a tolerance, with readable
// failure messages.
#pragma once

#include "engine/math/Rotation.h"
#include "engine/math/Types.h"

#include <cmath>
#include <gtest/gtest.h>
#include <sstream>

namespace engine::test {

// Compares vectors by component and rotations by angle, returning an assertion result that
// EXPECT_TRUE can print, with tolerances that are inclusive so that 0 asks for equal values.
template <int N>
::testing::AssertionResult VectorsNear(const glm::vec<N, float>& _Actual, const glm::vec<N, float>& _Expected,
                                       float _Tolerance) {
    for (int i = 0; i < N; ++i) {
        // Written as a negated "<=" because comparisons with NaN are false: a NaN component fails
        // here, while a plain ">" would let it pass.
        if (!(std::abs(_Actual[i] - _Expected[i]) <= _Tolerance)) {
            std::ostringstream text;
            text << "component " << i << ": actual (";
            for (int j = 0; j < N; ++j) {
                text << (j ? ", " : "") << _Actual[j];
            }
            text << ") expected (";
            for (int j = 0; j < N; ++j) {
                text << (j ? ", " : "") << _Expected[j];
            }
            return ::testing::AssertionFailure() << text.str() << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

// Same orientation (q and -q are equal), within _ToleranceDegrees.
inline ::testing::AssertionResult RotationsNear(const Quaternion& _Actual, const Quaternion& _Expected,
                                                float _ToleranceDegrees) {
    const float angle = Rotation::Angle(_Actual, _Expected);
    // A NaN angle also fails this comparison and falls through to the failure, so keep success as
    // the tested branch.
    if (angle <= _ToleranceDegrees) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "rotations differ by " << angle << " degrees";
}

} // namespace engine::test
