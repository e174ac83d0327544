// Quality and properties from (p, h), enthalpy from (p, s), pressure from (h, x).
#include "solver_fixture.h"
#include "tolerance.h"

namespace solvertest {
namespace {

using PhSolvers = SolverTest;

// Pascals, spanning three orders of magnitude, so the same tolerances have to hold at both low and
// high pressure.
constexpr double kPressures[] = {5000.0, 12000.0, 150000.0, 900000.0, 2000000.0};

// Quality is (h - hl) / (hv - hl) and is not clamped to the dome: one dome width below hl gives
// -1, and hl plus 2.5 widths gives 2.5.
TEST_F(PhSolvers, QualityIsTheNormalisedEnthalpy) {
    for (double p : kPressures) {
        SCOPED_TRACE(p);
        const double hl = r.hsl_px(p, 0.0);
        const double hv = r.hsv_px(p, 1.0);
        // Exact equality holds only if x_ph subtracts bit for bit the same hl that hsl_px returns;
        // the other points allow for rounding in the division.
        EXPECT_EQ(0.0, r.x_ph(p, hl));
        EXPECT_NEAR(1.0, r.x_ph(p, hv), 1e-15);
        EXPECT_NEAR(-1.0, r.x_ph(p, hl - (hv - hl)), 1e-15);
        EXPECT_NEAR(2.5, r.x_ph(p, hl + 2.5 * (hv - hl)), 1e-14);
        // The interface call and the engine's tagged overload must agree to the last bit, so no
        // tolerance is given.
        EXPECT_EQ(r.x_ph(p, hl + 1234.5), engine.x_ph(p, hl + 1234.5, Engine::Int2Type<1>()));
    }
}

TEST_F(PhSolvers, TemperatureInsideTheDomeIsTheSaturationTemperature) {
    for (double p : {9000.0, 250000.0, 1700000.0}) {
        const double hl = r.hsl_px(p, 0.0);
        const double hv = r.hsv_px(p, 1.0);
        // Taken on the liquid line only, yet compared at every fraction f: temperature must not
        // vary with quality across the dome.
        const double Tsat = r.T_px(p, 0.0);
        for (double f : {0.01, 0.3, 0.77, 0.99}) {
            SCOPED_TRACE(::testing::Message() << "p " << p << " f " << f);
            EXPECT_REL(Tsat, r.T_ph(p, hl + f * (hv - hl)), 1e-9);
        }
    }
}

using PhOperation = double (RefrigerantInterface::*)(double, double) const;
// Both members share one pointer type, so the compiler accepts a row with the two swapped or with
// mismatched properties.
struct PropertyPair {
    const char *name;
    PhOperation at_ph;
    PhOperation at_px;
};
// The test below walks this table, so a new property is covered by adding a row.
const PropertyPair kPropertyPairs[] = {
    {"T", &RefrigerantInterface::T_ph, &RefrigerantInterface::T_px},
    {"Ts", &RefrigerantInterface::Ts_ph, &RefrigerantInterface::Ts_px},
    {"dTsh", &RefrigerantInterface::dTsh_ph, &RefrigerantInterface::dTsh_px},
    {"rho", &RefrigerantInterface::rho_ph, &RefrigerantInterface::rho_px},
    {"s", &RefrigerantInterface::s_ph, &RefrigerantInterface::s_px},
    {"Cp", &RefrigerantInterface::Cp_ph, &RefrigerantInterface::Cp_px},
    {"lambda", &RefrigerantInterface::lambda_ph, &RefrigerantInterface::lambda_px},
    {"mu", &RefrigerantInterface::mu_ph, &RefrigerantInterface::mu_px},
    {"nu", &RefrigerantInterface::nu_ph, &RefrigerantInterface::nu_px},
    {"Pr", &RefrigerantInterface::Pr_ph, &RefrigerantInterface::Pr_px},
    {"CpCv", &RefrigerantInterface::CpCv_ph, &RefrigerantInterface::CpCv_px},
    {"n_is", &RefrigerantInterface::n_is_ph, &RefrigerantInterface::n_is_px},
    {"c", &RefrigerantInterface::c_ph, &RefrigerantInterface::c_px},
    {"drhodp", &RefrigerantInterface::drhodp_ph, &RefrigerantInterface::drhodp_px},
    {"drhodh", &RefrigerantInterface::drhodh_ph, &RefrigerantInterface::drhodh_px},
};

TEST_F(PhSolvers, EachPropertyAtPhIsItsForwardPropertyAtTheQuality) {
    for (const PropertyPair &pair : kPropertyPairs) {
        for (double p : {7000.0, 400000.0, 1600000.0}) {
            for (double x : {-1.3, -0.4, 0.0, 0.5, 1.0, 1.4, 2.05}) {
                SCOPED_TRACE(::testing::Message() << pair.name << " p " << p << " x " << x);
                const double h = r.h_px(p, x);
                // The quality is recomputed from h instead of reusing x. Going from x to h and
                // back can change the last bits, which would break the exact comparison and, at 0
                // or 1, could cross a saturation line.
                const double expected = (r.*pair.at_px)(p, r.x_ph(p, h));
                const double actual = (r.*pair.at_ph)(p, h);
                // NaN never equals itself, so two NaN results are accepted explicitly as
                // agreement.
                EXPECT_TRUE(expected == actual || (std::isnan(expected) && std::isnan(actual)))
                    << expected << " vs " << actual;
            }
        }
    }
}

TEST_F(PhSolvers, EnthalpyFromEntropyExtendsTheTableLinearly) {
    for (double p : {5000.0, 300000.0, 2000000.0}) {
        SCOPED_TRACE(p);
        const double su = r.s_px(p, Fluid::XUGEN_EXTEND);
        const double sl = r.s_px(p, Fluid::XLGEN_EXTEND);
        // The end points themselves take the solver path and land on the table's end qualities.
        EXPECT_REL(r.h_px(p, Fluid::XUGEN_EXTEND), r.h_ps(p, su), 1e-6);
        EXPECT_REL(r.h_px(p, Fluid::XLGEN_EXTEND), r.h_ps(p, sl), 1e-6);
        // Beyond them: continuous at the end and linear, with the slope dh/ds of the last interval.
        const double du = 0.02 * std::fabs(su);
        // A relative nudge of 1e-12 moves just past the end point while su is positive, so a jump
        // between the table and its extension would show up here.
        const double hu0 = r.h_ps(p, su * (1.0 + 1e-12));
        const double hu1 = r.h_ps(p, su + du);
        const double hu2 = r.h_ps(p, su + 2.0 * du);
        EXPECT_REL(r.h_px(p, Fluid::XUGEN_EXTEND), hu0, 1e-6);
        // Equal entropy steps on a straight line give equal enthalpy steps, so no slope is needed
        // for this check.
        EXPECT_REL(hu1 - hu0, hu2 - hu1, 1e-6);
        const double x2u = Fluid::XUGEN_EXTEND - Fluid::XINCGEN_EXTENDSUP;
        // The expected slope is the chord between the last quality and the one a single increment
        // inside it.
        EXPECT_REL((r.h_px(p, x2u) - r.h_px(p, Fluid::XUGEN_EXTEND)) / (r.s_px(p, x2u) - su), (hu2 - hu1) / du, 1e-6);
        // The added 1.0 keeps the step away from zero when sl is close to zero.
        const double dl = 0.02 * std::fabs(sl) + 1.0;
        const double hl1 = r.h_ps(p, sl - dl);
        const double hl2 = r.h_ps(p, sl - 2.0 * dl);
        // The first difference starts at the table's own end enthalpy, so this one check covers
        // both continuity and linearity on the liquid side.
        EXPECT_REL(hl1 - r.h_px(p, Fluid::XLGEN_EXTEND), hl2 - hl1, 1e-6);
        EXPECT_LT(hl2, hl1);
    }
}

// Within the tested band p_hx must return the constant itself, not a converged root near it. With
// hps = 400000, for example, 400360 still has to give exactly PSEUDO.
TEST_F(PhSolvers, PressureFromEnthalpyIsPseudoCriticalNearItsEnthalpy) {
    for (double x : {-0.5, 0.0, 0.6, 1.0, 1.8}) {
        const double hps = r.h_px(Fluid::PSEUDO, x);
        for (double rel : {0.0, 9e-4, -9e-4}) {
            SCOPED_TRACE(::testing::Message() << "x " << x << " rel " << rel);
            EXPECT_EQ(Fluid::PSEUDO, r.p_hx(hps * (1.0 + rel), x));
        }
    }
}

TEST_F(PhSolvers, PressureFromEnthalpyMarksUnreachableTargets) {
    // Enthalpies no extrapolation of the quality line reaches within 30 Newton steps.
    for (double h : {kNaN, -kInf, kInf}) {
        for (double x : {-1.0, 0.5, 1.5}) {
            SCOPED_TRACE(::testing::Message() << "h " << h << " x " << x);
            // Matching by equality requires the marker to be an ordinary number; a NaN marker
            // could never pass.
            EXPECT_EQ(kNoState, r.p_hx(h, x));
        }
    }
}

TEST_F(PhSolvers, PressureFromEnthalpyPrefersTheSearchFromPLGEN) {
    // Near the top of the table h falls with p along these vapour lines, after a maximum: the enthalpy
    // of the 1.9 MPa state is met again at a lower pressure, and that one is returned.
    for (double x : {1.5, 1.8}) {
        SCOPED_TRACE(x);
        const double h = r.h_px(1.9e6, x);
        const double p = r.p_hx(h, x);
        // The 1 MPa bound separates the lower root from the 1.9 MPa state that supplied h.
        EXPECT_LT(p, 1.0e6);
        // Shows that the lower pressure is a real solution on the same quality line and not a
        // search that stopped early.
        EXPECT_NEAR(h, r.h_px(p, x), 1e-6 * h);
    }
}

} // namespace
} // namespace solvertest
