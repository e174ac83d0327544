// Pressure from (v, x), (dTsh, x), (s, x) and quality from (p, v), (p, dTsh), (p, s): markers, status
// codes, snapping and bounds.
#include <string>

#include "solver_fixture.h"
#include "tolerance.h"

namespace solvertest {
namespace {

using QualitySolvers = SolverTest;

TEST_F(QualitySolvers, SuperheatPressureMarksDegenerateInputs) {
    struct Case {
        double dTsh, x, expected;
    };
    constexpr Case kCases[] = {
        {0.0, 0.5, kManyStates},
        {0.0, 0.0, kManyStates},
        {0.0, 1.0, kManyStates},
        {1e-6, 0.0, kManyStates},
        {-1e-6, 1.0, kManyStates},
        {5.0, -0.2, kContradiction},
        {-5.0, 1.2, kContradiction},
        {-5.0, 0.5, kContradiction},
        {0.0, 1.5, kContradiction},
        {0.0, -0.5, kContradiction},
        {5.0, 0.0, kContradiction},
        {2e-6, 0.0, kContradiction},
        {kNaN, 1.5, kContradiction},
        {0.0, kNaN, kContradiction},
        {5.0, kNaN, kContradiction},
        // On the dome line the superheat is zero at every pressure: a small positive one is still zero
        // within the tolerance, a large one contradicts the quality (no search runs there).
        {1e-7, 0.5, kManyStates},
        {1e-7, 1.0, kManyStates},
        {5.0, 0.5, kContradiction},
        {5.0, 1.0, kContradiction},
        {5.0, 0.999, kContradiction},
        // Superheats that only the linear extrapolation reaches, at zero or negative pressure.
        {500.0, 1.1, kNoState},
        {5000.0, 2.0, kNoState},
        {-5000.0, -0.1, kNoState},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(::testing::Message() << "dTsh " << c.dTsh << " x " << c.x);
        EXPECT_EQ(c.expected, r.p_dTshx(c.dTsh, c.x));
    }
}

TEST_F(QualitySolvers, SuperheatQualityStatusCodes) {
    struct Case {
        double p, dTsh;
        int status;
        bool one;
    };
    constexpr Case kCases[] = {
        {100000.0, 0.0, 402, true}, {2500000.0, 0.0, 402, true},  {100000.0, 5.0, 0, false},
        {100000.0, -5.0, 0, false}, {3300000.0, 3.0, 302, false}, {3300000.0, -3.0, 302, false},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(::testing::Message() << "p " << c.p << " dTsh " << c.dTsh);
        int status = -77; // reset on entry
        const double x = r.x_pdTsh(c.p, c.dTsh, status);
        EXPECT_EQ(c.status, status);
        if (c.one)
            EXPECT_EQ(1.0, x);
        else if (c.dTsh > 0)
            EXPECT_GE(x, 1.0);
        else
            EXPECT_LE(x, 0.0);
    }
}

TEST_F(QualitySolvers, VolumeQualitySnapsToTheSaturationLines) {
    for (double p : {5000.0, 40000.0, 800000.0, 2000000.0}) {
        SCOPED_TRACE(p);
        int status = -77;
        EXPECT_EQ(1.0, r.x_pv(p, Engine::FGenPro_PX(4, p, 1.0), status));
        EXPECT_EQ(0, status);
        status = -77;
        EXPECT_EQ(0.0, r.x_pv(p, Engine::FGenPro_PX(4, p, 0.0), status));
        EXPECT_EQ(0, status);
    }
}

TEST_F(QualitySolvers, VolumeQualityStaysOnTheSideOfTheVolume) {
    for (double p : {6000.0, 90000.0, 1200000.0}) {
        const double vl = Engine::FGenPro_PX(4, p, 0.0);
        const double vv = Engine::FGenPro_PX(4, p, 1.0);
        for (double f : {1.0000001, 1.001, 1.3, 2.5, 1e3}) {
            SCOPED_TRACE(::testing::Message() << "p " << p << " f " << f);
            int status = 0;
            EXPECT_GE(r.x_pv(p, vv * f, status), 1.0);
            EXPECT_LE(r.x_pv(p, vl / f, status), 0.0);
            const double inside = r.x_pv(p, vl + (vv - vl) / (1.0 + f), status);
            EXPECT_GE(inside, 0.0);
            EXPECT_LE(inside, 1.0);
        }
    }
}

TEST_F(QualitySolvers, VolumeQualityIsBoundedToTenAboveTheTable) {
    int status = 0;
    const double vv = Engine::FGenPro_PX(4, 50000.0, 1.0);
    EXPECT_LE(r.x_pv(50000.0, 1e6 * vv, status), 10.0);
    EXPECT_GE(r.x_pv(50000.0, 1e-6 * vv, status), -10.0);
}

TEST_F(QualitySolvers, EntropyQualitySnapsAndIsUnbounded) {
    for (double p : {5000.0, 500000.0, 2000000.0}) {
        SCOPED_TRACE(p);
        int status = -77;
        EXPECT_EQ(1.0, r.x_ps(p, r.s_px(p, 1.0), status));
        EXPECT_EQ(0, status);
        EXPECT_EQ(0.0, r.x_ps(p, r.s_px(p, 0.0), status));
        // Far beyond the last quality of the table the search follows the extrapolated entropy.
        const double su = r.s_px(p, Fluid::XUGEN_EXTEND);
        const double ds = r.s_px(p, Fluid::XUGEN_EXTEND) - r.s_px(p, 2.1);
        const double x = r.x_ps(p, su + 20.0 * ds, status);
        EXPECT_GT(x, Fluid::XUGEN_EXTEND);
    }
}

TEST_F(QualitySolvers, VolumePressureIsPseudoCriticalAtItsVolume) {
    for (double x : {-0.5, 0.3, 1.0, 1.7}) {
        SCOPED_TRACE(x);
        const double vps = 1.0 / r.rho_px(Fluid::PSEUDO, x);
        EXPECT_EQ(Fluid::PSEUDO, r.p_vx(vps, x));
        EXPECT_EQ(Fluid::PSEUDO, r.p_vx(vps * (1.0 + 9e-7), x));
    }
}

TEST_F(QualitySolvers, VolumePressureMarksUnreachableVolumes) {
    for (double v : {kNaN, kInf, -kInf}) {
        for (double x : {-1.0, 0.5, 1.5}) {
            SCOPED_TRACE(::testing::Message() << "v " << v << " x " << x);
            EXPECT_EQ(kNoState, r.p_vx(v, x));
        }
    }
}

TEST_F(QualitySolvers, EntropyPressureMarksUnreachableEntropies) {
    for (double s : {kNaN, kInf, -kInf}) {
        for (double x : {-1.0, 0.5, 1.5}) {
            SCOPED_TRACE(::testing::Message() << "s " << s << " x " << x);
            EXPECT_EQ(kNoState, r.p_sx(s, x));
        }
    }
}

TEST_F(QualitySolvers, EntropyPressureMarksAnEntropyMetTwice) {
    // Along x = 0.95 the entropy has a minimum at a few ten kPa: the entropy at 5.5 kPa recurs near
    // 0.2 MPa, and the searches find both.
    const double x = 0.95;
    const double s = r.s_px(5500.0, x);
    ASSERT_LT(r.s_px(40000.0, x), s);
    ASSERT_GT(r.s_px(1e6, x), s);
    EXPECT_EQ(kManyStates, r.p_sx(s, x));
    // A unique entropy higher up the line is found.
    const double sUnique = r.s_px(1.5e6, x);
    EXPECT_NEAR(1.5e6, r.p_sx(sUnique, x), 1.5e6 * 1e-4);
}

TEST_F(QualitySolvers, QualitySearchReportsTheStepLimit) {
    // Far above the table the extrapolated volume line keeps the search from settling.
    int status = 0;
    const double x = r.x_pv(1e7, 0.00241584, status);
    EXPECT_EQ(406, status);
    EXPECT_GE(x, -10.0);
    EXPECT_LE(x, 10.0);
}

TEST_F(QualitySolvers, VolumeQualityOfLiquidJustBelowTheKink) {
    // At low pressure vl is tiny against vv, so the closed-form start lies a hair below x = 0 and a
    // difference reaching across the kink would see the two-phase slope.
    struct Case {
        double p, x;
    };
    constexpr Case kCases[] = {{5500.0, -0.07}, {5500.0, -0.2}, {13517.0, -0.07}, {21190.0, -0.07}, {8000.0, -0.01}};
    for (const Case &c : kCases) {
        SCOPED_TRACE(::testing::Message() << "p " << c.p << " x " << c.x);
        int status = -77;
        const double x = r.x_pv(c.p, Engine::FGenPro_PX(4, c.p, c.x), status);
        EXPECT_EQ(0, status);
        EXPECT_NEAR(c.x, x, 1e-6);
    }
}

TEST_F(QualitySolvers, PressureSearchesNeverReturnANonPositivePressure) {
    // The table extrapolates linearly below PLGEN, where Newton "meets" impossible targets at zero or
    // negative pressure; those are no state.
    struct Case {
        const char *solver;
        double target, x;
    };
    constexpr Case kCases[] = {
        {"p_vx", 0.0, -1.0},        {"p_vx", -1.0, 0.5},     {"p_vx", 1e-9, 1.5},      {"p_hx", -1e7, -1.0},
        {"p_hx", -1e7, 0.5},        {"p_hx", 1e8, 1.5},      {"p_sx", 1e9, 1.5},       {"p_sx", -1e9, -1.0},
        {"p_sx", 1e9, 0.5},         {"p_dTshx", 500.0, 1.1}, {"p_dTshx", 5000.0, 2.0}, {"p_dTshx", -400.0, -0.1},
        {"p_dTshx", -5000.0, -1.0},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(::testing::Message() << c.solver << "(" << c.target << ", " << c.x << ")");
        const std::string name = c.solver;
        const double p = name == "p_vx"   ? r.p_vx(c.target, c.x)
                         : name == "p_hx" ? r.p_hx(c.target, c.x)
                         : name == "p_sx" ? r.p_sx(c.target, c.x)
                                          : r.p_dTshx(c.target, c.x);
        EXPECT_TRUE(p > 0.0 || p == kNoState) << p;
    }
}

} // namespace
} // namespace solvertest
