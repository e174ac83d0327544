// The shared solver pieces on analytic curves, where the exact answer is known without any table.
#include <cmath>
#include <cstring>
#include <utility>

#include <gtest/gtest.h>

#include "solve_common.h"
#include "tolerance.h"

namespace {

using RefrigerantProperties::pxProperties;
using Engine = RefrigerantProperties::Refrigerant<RefrigerantProperties::R1233zd>;

TEST(CrossingPoint, CrossesTheTwoSecants) {
    // Line 1 through a, c: p = 1000 x + 100; line 2 through b, d: p = -500 x + 400; they meet at x = 0.2.
    const pxProperties a{100.0, 0.0}, c{1100.0, 1.0}, b{400.0, 0.0}, d{-100.0, 1.0};
    pxProperties out{-1.0, -1.0};
    Engine::px_4px(&out, a, b, c, d);
    EXPECT_NEAR(0.2, out.x, 1e-12);
    EXPECT_NEAR(300.0, out.p, 1e-9);
}

TEST(CrossingPoint, ParallelSecantsKeepTheFirstPoint) {
    const pxProperties a{100.0, 0.3}, c{1100.0, 1.3}, b{400.0, 0.0}, d{1400.0, 1.0};
    pxProperties out{-1.0, -1.0};
    Engine::px_4px(&out, a, b, c, d);
    EXPECT_EQ(a.p, out.p);
    EXPECT_EQ(a.x, out.x);
}

TEST(CrossingPoint, FarCrossingIsNotClamped) {
    // Nearly parallel secants meet far outside the quality range of the table.
    const pxProperties a{0.0, 0.0}, c{1.0, 1.0}, b{-10.0, 0.0}, d{-8.0, 1.0};
    pxProperties out{};
    Engine::px_4px(&out, a, b, c, d);
    EXPECT_NEAR(10.0, out.x, 1e-12);
    EXPECT_NEAR(10.0, out.p, 1e-12);
}

TEST(CrossingPoint, ResultMayOverwriteTheRecordOfTheFirstPoint) {
    pxProperties P1{100.0, 0.0};
    const pxProperties b{400.0, 0.0}, c{1100.0, 1.0}, d{-100.0, 1.0};
    Engine::px_4px(&P1, P1, b, c, d);
    EXPECT_NEAR(0.2, P1.x, 1e-12);
    EXPECT_NEAR(300.0, P1.p, 1e-9);
}

TEST(NewtonPressure, LinearTargetConvergesInTwoSteps) {
    int calls = 0;
    auto f = [&calls](double p) {
        ++calls;
        return 3.0 * p - 2.0e5;
    };
    const double p = Engine::newtonPressure(f, 1.0e5, 5000.0, 1000.0, 30, true);
    EXPECT_REL(1.0e5, p, 1e-12);
    // Step 1 lands on the root, step 2 confirms it; each step evaluates f twice.
    EXPECT_EQ(4, calls);
}

TEST(NewtonPressure, FlatFunctionReturnsTheUnsetNewValue) {
    // A slope of exactly 0 in the first step ends the search before any iterate exists.
    auto flat = [](double) { return 7.0; };
    EXPECT_EQ(0.0, Engine::newtonPressure(flat, 1.0, 5000.0, 1000.0, 20, true));
}

TEST(NewtonPressure, StepLimitBoundsTheWork) {
    // Newton on the cube root oscillates with growing amplitude, so only the step limit stops it.
    int calls = 0;
    auto f = [&calls](double p) {
        ++calls;
        return std::cbrt(p - 1.0e5);
    };
    for (int limit : {1, 10, 30}) {
        calls = 0;
        const double p = Engine::newtonPressure(f, 0.0, 1.2e5, 1.0, limit, true);
        EXPECT_EQ(2 * limit, calls) << "limit " << limit;
        EXPECT_FALSE(std::fabs(p - 1.0e5) < 1.0) << "limit " << limit;
    }
}

TEST(NewtonPressure, NotANumberEndsTheSearch) {
    int calls = 0;
    auto f = [&calls](double) {
        ++calls;
        return std::nan("");
    };
    EXPECT_TRUE(std::isnan(Engine::newtonPressure(f, 1.0, 5000.0, 1000.0, 30, false)));
    EXPECT_EQ(2, calls);
}

TEST(CurveCrossing, StraightCurvesMeetAfterOneSecantStep) {
    // Curve A: x = (p - 1e5) / 1e5; curve B: p = 2e5 - 5e4 x. Crossing at x = 2/3, p = 166666.67.
    auto curveA = [](double p) { return (p - 1.0e5) / 1.0e5; };
    auto curveB = [](double x) { return 2.0e5 - 5.0e4 * x; };
    bool acceptCalled = false;
    auto accept = [&acceptCalled](double, double) { return acceptCalled = true; };
    Engine::CrossingPoints pts;
    pts.P1.p = 5000.0;
    pts.P2.p = 1.0;
    bool failed = true;
    const int steps = Engine::crossCurves(pts, 30, curveA, curveB, accept, failed);
    EXPECT_FALSE(failed);
    EXPECT_FALSE(acceptCalled);
    EXPECT_LE(steps, 3);
    EXPECT_REL(2.0e5 / 1.2, pts.P1.p, 1e-9);
    EXPECT_NEAR(2.0 / 3.0, pts.P1.x, 1e-9);
    // The loop test compares the last curve-B point with the crossing.
    EXPECT_NEAR(pts.P2.p, pts.P1.p, 1e-6 * pts.P1.p);
}

TEST(CurveCrossing, StagnationAsksForAcceptanceAtTheCurveBPoint) {
    // Curve A does not depend on p, so P3.x == P1.x in the first step.
    auto curveA = [](double) { return 0.25; };
    auto curveB = [](double x) { return 1.0e5 * (1.0 + x); };
    struct Case {
        bool accepted;
        double expectedP1p;
    };
    for (const Case &c : {Case{true, 1.25e5}, Case{false, 5000.0}}) {
        SCOPED_TRACE(c.accepted);
        double askedP = 0.0, askedX = 0.0;
        auto accept = [&](double p, double x) {
            askedP = p;
            askedX = x;
            return c.accepted;
        };
        Engine::CrossingPoints pts;
        pts.P1.p = 5000.0;
        pts.P2.p = 1.0;
        bool failed = false;
        EXPECT_EQ(1, Engine::crossCurves(pts, 30, curveA, curveB, accept, failed));
        EXPECT_EQ(!c.accepted, failed);
        EXPECT_EQ(1.25e5, askedP);
        EXPECT_EQ(0.25, askedX);
        EXPECT_EQ(c.expectedP1p, pts.P1.p);
        EXPECT_EQ(0.25, pts.P1.x);
    }
}

TEST(CurveCrossing, StepLimitAndStartTestAreHonoured) {
    int evaluations = 0;
    // Curves whose secant crossings never settle: A is a sawtooth in p.
    auto curveA = [&evaluations](double p) {
        ++evaluations;
        return std::fmod(std::fabs(p), 1000.0) / 1000.0 + 1e-3 * evaluations;
    };
    auto curveB = [](double x) { return 1.0e5 + 7.3e4 * std::sin(40.0 * x); };
    auto accept = [](double, double) { return false; };
    Engine::CrossingPoints pts;
    pts.P1.p = 5000.0;
    pts.P2.p = 1.0;
    bool failed = false;
    const int steps = Engine::crossCurves(pts, 7, curveA, curveB, accept, failed);
    EXPECT_LE(steps, 7);
    EXPECT_EQ(2 * steps, evaluations);

    // Start points already within the tolerance make no step at all.
    Engine::CrossingPoints settled;
    settled.P1 = {1.0e5, 0.5};
    settled.P2 = {1.0e5, 0.5};
    EXPECT_EQ(0, Engine::crossCurves(settled, 30, curveA, curveB, accept, failed));
    EXPECT_EQ(0.5, settled.P1.x);
}

TEST(CurveCrossing, NotANumberEndsTheIteration) {
    auto curveA = [](double) { return std::nan(""); };
    auto curveB = [](double x) { return x; };
    auto accept = [](double, double) { return true; };
    Engine::CrossingPoints pts;
    pts.P1.p = 5000.0;
    pts.P2.p = 1.0;
    bool failed = false;
    EXPECT_EQ(1, Engine::crossCurves(pts, 200, curveA, curveB, accept, failed));
}

TEST(CurveCrossing, AStepThatReturnsItsStartEndsWithTheStepLimit) {
    // Curve A is not a number beyond 1e5 Pa, so the secant through P1 and P3 has no slope and the crossing
    // hands P1 back unchanged: every further step would repeat the first one.
    int evaluations = 0;
    auto curveA = [&evaluations](double p) {
        ++evaluations;
        return p < 1.0e5 ? -10.0 : std::nan("");
    };
    auto curveB = [](double x) { return x < 0.0 ? 777777777.0 : 5000.0; };
    auto accept = [](double, double) { return false; };
    Engine::CrossingPoints oneStep;
    oneStep.P1.p = 5000.0;
    oneStep.P2.p = 1.0;
    Engine::CrossingPoints pts = oneStep;
    bool failed = true;
    EXPECT_EQ(1, Engine::crossCurves(oneStep, 1, curveA, curveB, accept, failed));
    evaluations = 0;
    EXPECT_EQ(200, Engine::crossCurves(pts, 200, curveA, curveB, accept, failed));
    EXPECT_FALSE(failed);
    EXPECT_EQ(2, evaluations) << "the repeated steps are not evaluated";
    for (const auto &[got, want] : {std::pair{pts.P1, oneStep.P1}, std::pair{pts.P2, oneStep.P2},
                                    std::pair{pts.P3, oneStep.P3}, std::pair{pts.P4, oneStep.P4}}) {
        EXPECT_EQ(0, std::memcmp(&got, &want, sizeof got));
    }
    EXPECT_EQ(5000.0, pts.P1.p);
    EXPECT_EQ(-10.0, pts.P1.x);
}

TEST(SolverClamp, HoldsToRangeAndPassesNotANumber) {
    using RefrigerantProperties::limit;
    EXPECT_EQ(1.0, limit(1.5, 0.0, 1.0));
    EXPECT_EQ(0.0, limit(-0.2, 0.0, 1.0));
    EXPECT_EQ(0.4, limit(0.4, 0.0, 1.0));
    EXPECT_TRUE(std::isnan(limit(std::nan(""), 0.0, 1.0)));
}

} // namespace
