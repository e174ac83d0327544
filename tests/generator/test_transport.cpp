#include "transport.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "tolerance.h"

namespace {

const vuvgen::Model &kOriginal = vuvgen::original_model();
using vuvgen::transport_detail::conformal_state;
using vuvgen::transport_detail::critical_conductivity;
using vuvgen::transport_detail::dilute_viscosity;

constexpr double kCheckTolerance = 1e-6;

// Known answers of the transport models at (T, rho); rho and rho0 in mol/L, viscosities in uPa s.
// Independent double-precision evaluation of the same equations (conformal state, dilute gas, ECS viscosity,
// critical enhancement, total conductivity).
struct TransportCase {
    double T, rho_molL;
    double T0, rho0_molL, eta0_uPas, eta_uPas, lambda_c, lambda;
};
constexpr TransportCase kTransportCases[] = {
    {300.0, 9.6, 258.067211157, 13.0976743065, 11.2487490199, 443.6536419136, 9.577289109e-05, 0.0739019661},
    {400.0, 0.05, 352.876724295, 0.0717589226, 15.0761785509, 15.0821711846, 3.862720467e-06, 0.0178207472},
    {231.5603, 10.821627, 199.109960814, 14.8275758884, 8.6124905464, 1613.1983364997, 0.0, 0.0953690009},
    {405.6743, 0.921458, 347.567498497, 1.2244879752, 15.2907412676, 16.8181291393, 2.393486350e-03, 0.0230290424},
    {198.0, 11.36357, 169.896165519, 15.5941197597, 7.3530447820, 8510.1886127500, 0.0, 0.1080045109}, // guard on
    {600.0, 0.001, 534.773519119, 0.0014373109, 22.1595985391, 22.1622502225, 2.286235004e-10, 0.0325673461},
};

TEST(Transport, KnownAnswersAtSixStates) {
    for (const TransportCase &c : kTransportCases) {
        SCOPED_TRACE(testing::Message() << "T = " << c.T << " K, rho = " << c.rho_molL << " mol/L");
        const double rho = c.rho_molL * 1000.0;
        const auto cs = conformal_state(kOriginal, c.T, rho);
        EXPECT_REL(c.T0, cs.T0, kCheckTolerance);
        EXPECT_REL(c.rho0_molL, cs.rho0 / 1000.0, kCheckTolerance);
        EXPECT_LT(cs.steps, 20) << "the conformal Newton should converge quadratically";
        EXPECT_REL(c.eta0_uPas, dilute_viscosity(kOriginal, c.T) * 1e6, kCheckTolerance);
        const double eta = vuvgen::viscosity(kOriginal, c.T, rho);
        EXPECT_REL(c.eta_uPas, eta * 1e6, kCheckTolerance);
        if (c.lambda_c == 0.0)
            EXPECT_EQ(0.0, critical_conductivity(kOriginal, c.T, rho, eta));
        else
            EXPECT_REL(c.lambda_c, critical_conductivity(kOriginal, c.T, rho, eta), kCheckTolerance);
        EXPECT_REL(c.lambda, vuvgen::conductivity(kOriginal, c.T, rho), kCheckTolerance);
        const vuvgen::Transport both = vuvgen::transport(kOriginal, c.T, rho);
        EXPECT_EQ(eta, both.eta);
        EXPECT_EQ(vuvgen::conductivity(kOriginal, c.T, rho), both.lambda);
    }
}

TEST(Transport, SurfaceTensionKnownAnswersAndCriticalCutoff) {
    struct Case {
        double T, sigma;
    };
    // one-term power law 0.085251 (1 - T/438.75)^1.682 N/m
    constexpr Case kCases[] = {
        {231.5603, 0.024133567086358644}, {300.0, 0.012294932886323762}, {405.6743, 0.001102311866170707}};
    for (const Case &c : kCases) {
        SCOPED_TRACE(testing::Message() << "T = " << c.T << " K");
        EXPECT_REL(c.sigma, vuvgen::surface_tension(kOriginal, c.T), kCheckTolerance);
    }
    EXPECT_GT(vuvgen::surface_tension(kOriginal, 438.7), 0.0);
    EXPECT_EQ(0.0, vuvgen::surface_tension(kOriginal, 438.75));
    EXPECT_EQ(0.0, vuvgen::surface_tension(kOriginal, 500.0));
}

// At the coldest liquid states of the tables the mapped R134a density passes its close-packed density;
// the tangent continuation must keep eta finite, positive and rising towards the triple point.
TEST(Transport, ViscosityStaysFiniteAndRisingAtColdestLiquid) {
    struct State {
        double T, rho_molL;
    };
    // saturated liquid from 200 K down to the triple point, then compressed a little beyond
    constexpr State kColdLiquid[] = {{200.0, 11.330677}, {199.0, 11.346753},  {198.0, 11.362831},
                                     {197.0, 11.378914}, {196.5, 11.386957},  {196.0, 11.395001},
                                     {195.5, 11.403047}, {195.15, 11.408680}, {195.15, 11.45}};
    double previous = 0.0;
    for (const State &s : kColdLiquid) {
        SCOPED_TRACE(testing::Message() << "T = " << s.T << " K, rho = " << s.rho_molL << " mol/L");
        const double eta = vuvgen::viscosity(kOriginal, s.T, s.rho_molL * 1000.0);
        ASSERT_TRUE(std::isfinite(eta));
        EXPECT_GT(eta, previous);
        EXPECT_LT(eta, 0.02) << "a few mPa s, not a pole";
        previous = eta;
    }
    // about 9.6 mPa s on the saturated liquid at the triple point
    EXPECT_NEAR(9.55e-3, vuvgen::viscosity(kOriginal, 195.15, 11408.680), 0.05e-3);
}

// Crossing the switch to the tangent must not jump: compare one-sided slopes along the saturated liquid.
TEST(Transport, CloseGuardSwitchIsSmooth) {
    // Saturated liquid at 210 K and about 206 K: mapped density 98.3 % and 98.8 % of close packing.
    constexpr double kT1 = 210.0, kRho1 = 11.169969; // guard off
    constexpr double kT2 = 206.0, kRho2 = 11.234260; // guard on
    double previous_slope = 0.0;
    constexpr int kSteps = 60;
    for (int i = 0; i <= kSteps; ++i) {
        const double w0 = double(i) / kSteps, w1 = double(i + 1) / kSteps;
        const double T0 = kT1 + w0 * (kT2 - kT1), rho0 = kRho1 + w0 * (kRho2 - kRho1);
        const double T1 = kT1 + w1 * (kT2 - kT1), rho1 = kRho1 + w1 * (kRho2 - kRho1);
        const double slope = vuvgen::viscosity(kOriginal, T1, rho1 * 1000.0) - vuvgen::viscosity(kOriginal, T0, rho0 * 1000.0);
        if (i > 0) {
            SCOPED_TRACE(testing::Message() << "step " << i);
            EXPECT_REL(previous_slope, slope, 0.05);
        }
        previous_slope = slope;
    }
}

TEST(Transport, ZeroDensityIsTheDiluteGas) {
    for (double T : {195.15, 300.0, 438.75, 550.0}) {
        SCOPED_TRACE(testing::Message() << "T = " << T << " K");
        EXPECT_EQ(dilute_viscosity(kOriginal, T), vuvgen::viscosity(kOriginal, T, 0.0));
        EXPECT_EQ(0.0, critical_conductivity(kOriginal, T, 0.0, dilute_viscosity(kOriginal, T)));
        // the limit is approached continuously: the density term is of the order of rho
        const double eta_tiny = vuvgen::viscosity(kOriginal, T, 1e-6);
        EXPECT_REL(dilute_viscosity(kOriginal, T), eta_tiny, 1e-9);
        const double lambda0 = vuvgen::conductivity(kOriginal, T, 0.0);
        EXPECT_REL(lambda0, vuvgen::conductivity(kOriginal, T, 1e-6), 1e-9);
        // densities that underflow inside the conformal solve still give the dilute limit
        for (double rho : {1e-300, 5e-324}) {
            EXPECT_EQ(vuvgen::viscosity(kOriginal, T, 0.0), vuvgen::viscosity(kOriginal, T, rho));
            EXPECT_EQ(lambda0, vuvgen::conductivity(kOriginal, T, rho));
        }
    }
}

TEST(Transport, BadInputGivesNaN) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    struct State {
        double T, rho;
    };
    constexpr State kBad[] = {{kNaN, 1000.0}, {300.0, kNaN},  {-300.0, 1000.0}, {0.0, 1000.0},
                              {300.0, -1.0},  {kInf, 1000.0}, {300.0, kInf}};
    for (const State &s : kBad) {
        SCOPED_TRACE(testing::Message() << "T = " << s.T << ", rho = " << s.rho);
        EXPECT_TRUE(std::isnan(vuvgen::viscosity(kOriginal, s.T, s.rho)));
        EXPECT_TRUE(std::isnan(vuvgen::conductivity(kOriginal, s.T, s.rho)));
    }
    EXPECT_TRUE(std::isnan(vuvgen::surface_tension(kOriginal, kNaN)));
    EXPECT_EQ(0.0, vuvgen::surface_tension(kOriginal, kInf));
}

// Absurd but representable states run through the bounded solvers: NaN or a finite positive value, never a
// hang, an infinity or a negative viscosity.
TEST(Transport, ExtremeStatesStayBounded) {
    struct State {
        double T, rho;
    };
    constexpr State kExtreme[] = {{1e-300, 1000.0}, {300.0, 1e300}, {1e5, 1e5}, {1.0, 1e4}, {1e4, 1e-3}};
    for (const State &s : kExtreme) {
        SCOPED_TRACE(testing::Message() << "T = " << s.T << ", rho = " << s.rho);
        const vuvgen::Transport t = vuvgen::transport(kOriginal, s.T, s.rho);
        EXPECT_TRUE(std::isnan(t.eta) || (std::isfinite(t.eta) && t.eta > 0.0)) << t.eta;
        EXPECT_TRUE(std::isnan(t.lambda) || std::isfinite(t.lambda)) << t.lambda;
    }
}

} // namespace
