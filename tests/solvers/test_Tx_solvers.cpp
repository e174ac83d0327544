// Pressure from (T, x) and (Ts, x), quality and enthalpy from (p, T): the selection rules and degenerate inputs.
#include <cmath>

#include "solver_fixture.h"
#include "tolerance.h"

namespace solvertest {
namespace {

using TxSolvers = SolverTest;

TEST_F(TxSolvers, PressureIsPseudoCriticalWhenTheQualityMatchesThere) {
    // At the saturation temperature of PSEUDO, x_pT there reports saturated vapour (1.0).
    const double T = r.T_px(Fluid::PSEUDO, 1.0);
    ASSERT_EQ(1.0, r.x_pT(Fluid::PSEUDO, T));
    for (double x : {1.0, 1.0009, 0.9991}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(Fluid::PSEUDO, r.p_Tx(T, x));
    }
}

TEST_F(TxSolvers, UnreachableTemperatureGivesTheClampedLowerSearch) {
    // No pressure of the table reaches these temperatures on their quality line: no marker, just the
    // clamped result of the search from PLGEN.
    struct Case {
        double T, x;
    };
    for (const Case &c : {Case{400.0, -1.5}, Case{-100.0, -1.5}, Case{300.0, 1.5}, Case{600.0, 1.5}}) {
        SCOPED_TRACE(::testing::Message() << "T " << c.T << " x " << c.x);
        if (std::fabs(c.x - r.x_pT(Fluid::PSEUDO, c.T)) < 0.001)
            continue; // the PSEUDO rule would apply
        double Tlast = 0.0;
        const double lower = engine.p_TxLowerSearch(c.T, c.x, Tlast);
        const double p = r.p_Tx(c.T, c.x);
        EXPECT_EQ(lower, p);
        EXPECT_GE(p, Fluid::PLGEN);
        EXPECT_LE(p, Fluid::PUGEN);
        EXPECT_GT(std::fabs(r.T_px(p, c.x) - c.T), 0.001);
    }
}

TEST_F(TxSolvers, SaturationPressureIgnoresTheQualityOutsideTheDome) {
    for (double p : {8000.0, 60000.0, 400000.0, 1500000.0}) {
        SCOPED_TRACE(p);
        const double Ts = r.T_px(p, 0.5);
        EXPECT_EQ(r.p_Tsx(Ts, 0.0), r.p_Tsx(Ts, -0.5));
        EXPECT_EQ(r.p_Tsx(Ts, 1.0), r.p_Tsx(Ts, 1.7));
        EXPECT_REL(p, r.p_Tsx(Ts, -0.5), 1e-4);
        EXPECT_REL(p, r.p_Tsx(Ts, 1.7), 1e-4);
    }
}

TEST_F(TxSolvers, SaturationTemperatureIsTakenAsSaturatedVapour) {
    for (double p : {6000.0, 100000.0, 1900000.0}) {
        const double T0 = r.T_px(p, 0.0);
        for (double rel : {0.0, 9e-6, -9e-6}) {
            SCOPED_TRACE(::testing::Message() << "p " << p << " rel " << rel);
            EXPECT_EQ(1.0, r.x_pT(p, T0 * (1.0 + rel)));
        }
    }
}

TEST_F(TxSolvers, QualityFromTemperatureStaysOnItsSideOfTheDome) {
    // Just outside the 1e-5 saturation band the search starts off the dome and restarts there.
    for (double p : {10000.0, 300000.0, 1800000.0}) {
        SCOPED_TRACE(p);
        const double T0 = r.T_px(p, 0.0);
        const double below = r.x_pT(p, T0 * (1.0 - 3e-5));
        const double above = r.x_pT(p, T0 * (1.0 + 3e-5));
        EXPECT_LT(below, 0.0);
        EXPECT_GT(below, -0.2);
        EXPECT_GT(above, 1.0);
        EXPECT_LT(above, 1.2);
    }
}

TEST_F(TxSolvers, EnthalpyFromPressureAndTemperatureFollowsTheQuality) {
    for (double p : {20000.0, 700000.0}) {
        for (double x : {-1.0, -0.2, 1.3, 2.0}) {
            SCOPED_TRACE(::testing::Message() << "p " << p << " x " << x);
            const double T = r.T_px(p, x);
            EXPECT_REL(r.h_px(p, x), r.h_pT(p, T), 1e-6);
        }
    }
}

TEST_F(TxSolvers, LowerPressureWinsWhereTheTemperatureIsMetTwice) {
    // Far out on the vapour side T first rises and then falls with p along constant x near the top
    // of the table, so the state at 1.9 MPa shares its temperature with a lower-pressure one.
    for (double x : {1.8, 2.05}) {
        SCOPED_TRACE(x);
        const double T = r.T_px(1.9e6, x);
        double TB = 0.0;
        const double upper = engine.p_TxUpperSearch(T, x, TB);
        ASSERT_NEAR(T, TB, 0.001);
        ASSERT_NEAR(1.9e6, upper, 1.9e6 * 1e-4);
        const double p = r.p_Tx(T, x);
        EXPECT_LT(p, 0.5 * 1.9e6);
        EXPECT_NEAR(T, r.T_px(p, x), 0.001);
    }
}

TEST_F(TxSolvers, StepLimitMarkerOfTheQualityGivesNoEnthalpy) {
    // Above the table the extrapolated temperature line defeats the search for 40 steps: no state, no h.
    const double p = 5e6, T = 487.0;
    ASSERT_EQ(-10.0, r.x_pT(p, T));
    EXPECT_TRUE(std::isnan(r.h_pT(p, T)));
}

} // namespace
} // namespace solvertest
