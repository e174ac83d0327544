/*
 * Measures an error as a share of the expected magnitude and turns it into a gtest verdict; the
 * macros differ in whether a failure ends the calling function.
 */
#pragma once
// One relative-tolerance check for the whole suite: prints expected, actual and the relative error.
#include <cmath>

#include <gtest/gtest.h>

namespace vuvtest {

inline double relativeError(double expected, double actual) {
    // Two equal infinities end here; their difference would be NaN.
    if (expected == actual)
        return 0.0;
    double scale = std::fabs(expected);
    return std::fabs(actual - expected) / (scale > 0.0 ? scale : 1.0);
}

inline ::testing::AssertionResult nearRelative(double expected, double actual, double tolerance) {
    double err = relativeError(expected, actual);
    // A NaN error compares false, so it is reported as a failure.
    if (err <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected " << expected << ", actual " << actual << ", relative error "
                                         << err << " > " << tolerance;
}

} // namespace vuvtest

#define EXPECT_REL(expected, actual, tol) EXPECT_TRUE(::vuvtest::nearRelative((expected), (actual), (tol)))
#define ASSERT_REL(expected, actual, tol) ASSERT_TRUE(::vuvtest::nearRelative((expected), (actual), (tol)))
