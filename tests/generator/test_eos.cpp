// Equation of state, saturation and flash of the table generator: published check values, consistency
// of every analytic derivative with finite differences, round trips, and the failure path.
#include <cmath>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "cli.h"
#include "eos_detail.h"
#include "tolerance.h"

namespace {

using namespace vuvgen;

// Bound once before the tests run. Each solver call in these tests takes this model, so the
// expected numbers hold for the original data set only; the command-line test goes through
// cli_main instead.
const Model &kOriginal = original_model();

// A failing row prints these enumerators as integers, so the order is needed to read a trace:
// input 3 with quantity 4 is a liquid flash checked on cp.
enum class Input { SatPLiquid, SatPVapour, SatTLiquid, FlashLiquid, FlashVapour };
enum class Quantity { T, p, h, s, cp, cpcv, w };

// One row is one solve and one compared number. Only the flash inputs read b; the saturation rows
// set it to 0.
struct EosCase {
    Input input;
    double a, b; // p [Pa] or T [K]; h [J/kg] for the flashes
    Quantity q;
    double expected;
};

// Check values of the Mondejar-McLinden-Lemmon formulation in the library's reference state.
constexpr EosCase kEosCases[] = {
    {Input::SatPLiquid, 5000.0, 0, Quantity::T, 231.5603},
    {Input::SatPLiquid, 5000.0, 0, Quantity::h, -1942.444},
    {Input::SatPLiquid, 5000.0, 0, Quantity::s, -8.358153},
    {Input::SatPLiquid, 5000.0, 0, Quantity::cp, 1221.952},
    {Input::SatPLiquid, 5000.0, 0, Quantity::w, 939.0782},
    {Input::SatPLiquid, 5000.0, 0, Quantity::cpcv, 1.378327},
    {Input::SatPVapour, 5000.0, 0, Quantity::h, 224133.7},
    {Input::SatPVapour, 5000.0, 0, Quantity::s, 967.9581},
    {Input::SatPVapour, 5000.0, 0, Quantity::cp, 719.2677},
    {Input::SatPVapour, 5000.0, 0, Quantity::w, 126.79},
    {Input::SatPVapour, 5000.0, 0, Quantity::cpcv, 1.099682},
    {Input::SatPLiquid, 100000.0, 0, Quantity::T, 291.1165},
    {Input::SatPLiquid, 100000.0, 0, Quantity::h, 71012.28},
    {Input::SatPLiquid, 100000.0, 0, Quantity::s, 271.684},
    {Input::SatPLiquid, 100000.0, 0, Quantity::cp, 1237.167},
    {Input::SatPLiquid, 100000.0, 0, Quantity::w, 711.35},
    {Input::SatPVapour, 100000.0, 0, Quantity::h, 266539.2},
    {Input::SatPVapour, 100000.0, 0, Quantity::s, 943.329},
    {Input::SatPVapour, 100000.0, 0, Quantity::cp, 817.9384},
    {Input::SatPVapour, 100000.0, 0, Quantity::w, 137.057},
    {Input::SatPLiquid, 80929.28125, 0, Quantity::T, 285.6705},
    {Input::SatPLiquid, 80929.28125, 0, Quantity::h, 64279.02},
    {Input::SatPVapour, 80929.28125, 0, Quantity::h, 262673.7},
    {Input::FlashLiquid, 80929.28125, 24600.08, Quantity::T, 253.2813},
    {Input::FlashLiquid, 80929.28125, 24600.08, Quantity::s, 100.9803},
    {Input::FlashLiquid, 80929.28125, 24600.08, Quantity::cp, 1220.202},
    {Input::FlashLiquid, 80929.28125, 24600.08, Quantity::cpcv, 1.389103},
    {Input::FlashLiquid, 80929.28125, 24600.08, Quantity::w, 855.8843},
    {Input::FlashVapour, 80929.28125, 484875.8, Quantity::T, 521.5592},
    {Input::FlashVapour, 80929.28125, 484875.8, Quantity::s, 1501.553},
    {Input::FlashVapour, 80929.28125, 484875.8, Quantity::cp, 1079.537},
    {Input::FlashVapour, 80929.28125, 484875.8, Quantity::cpcv, 1.064414},
    {Input::FlashVapour, 80929.28125, 484875.8, Quantity::w, 187.283},
    {Input::SatTLiquid, 233.15, 0, Quantity::p, 5552.528},
    {Input::SatTLiquid, 233.15, 0, Quantity::h, 0.0},
    {Input::SatTLiquid, 233.15, 0, Quantity::s, 0.0},
};

// Solves afresh for each row, so rows that share a state do not depend on each other. The
// saturation solvers return both phases and the case picks one, while flash_ph is told the phase
// by its last argument, true for liquid.
Props evaluate(const EosCase &c) {
    switch (c.input) {
    case Input::SatPLiquid:
        return saturation_p(kOriginal, c.a).liquid;
    case Input::SatPVapour:
        return saturation_p(kOriginal, c.a).vapour;
    case Input::SatTLiquid:
        return saturation_T(kOriginal, c.a).liquid;
    case Input::FlashLiquid:
        return flash_ph(kOriginal, c.a, c.b, true);
    case Input::FlashVapour:
        return flash_ph(kOriginal, c.a, c.b, false);
    }
    // Reached only for a value outside the enumerators, since each case above returns.
    return Props{};
}

// Reads the compared number out of a solved state. Only cpcv is computed here, as the ratio cp /
// cv; the others are stored fields.
double pick(const Props &st, Quantity q) {
    switch (q) {
    case Quantity::T:
        return st.T;
    case Quantity::p:
        return st.p;
    case Quantity::h:
        return st.h;
    case Quantity::s:
        return st.s;
    case Quantity::cp:
        return st.cp;
    case Quantity::cpcv:
        return st.cp / st.cv;
    case Quantity::w:
        return st.w;
    }
    return 0.0;
}

TEST(Eos, CheckValuesToPrintedDigits) {
    for (const EosCase &c : kEosCases) {
        SCOPED_TRACE(testing::Message() << "input " << static_cast<int>(c.input) << " (" << c.a << ", " << c.b
                                        << ") quantity " << static_cast<int>(c.q));
        const double actual = pick(evaluate(c), c.q);
        // A relative bound around zero has no width, so the two rows expecting 0 (h and s of the
        // liquid at 233.15 K) need an absolute one. Elsewhere 2e-6 relative allows, for example,
        // about 0.0005 K on 231.5603 K.
        if (c.expected == 0.0)
            EXPECT_NEAR(actual, 0.0, 1e-9); // the reference state itself
        else
            EXPECT_REL(c.expected, actual, 2e-6);
    }
}

// Central differences of the Helmholtz energy, in gas, liquid, near-critical and compressed states.
struct TauDelta {
    double tau, delta;
};
// The points lie on both sides of tau = 1, with 0.8 the only one below it, and run from delta
// 0.002 to 3.1, so terms that matter only in dilute or only in dense states are both exercised.
constexpr TauDelta kHelmholtzStates[] = {{1.9, 0.002}, {1.3, 0.05}, {1.85, 3.0}, {1.08, 2.2},
                                         {1.01, 1.0},  {0.8, 0.4},  {2.2, 3.1}};

TEST(Eos, AnalyticPartialsMatchFiniteDifferences) {
    // The step is relative to each variable. With central differences the truncation error scales
    // with e squared, about 1e-10, and rounding with 1e-16 / e, about 1e-11, so both stay below
    // the tolerances used here.
    const double e = 1e-5;
    for (const TauDelta &s : kHelmholtzStates) {
        SCOPED_TRACE(testing::Message() << "tau " << s.tau << " delta " << s.delta);
        const double t = s.tau, d = s.delta, dd = e * d, dt = e * t;
        const Residual r = residual(kOriginal, t, d);
        const Residual rdp = residual(kOriginal, t, d + dd), rdm = residual(kOriginal, t, d - dd);
        const Residual rtp = residual(kOriginal, t + dt, d), rtm = residual(kOriginal, t - dt, d);
        // The 1e-3 keeps the bound from collapsing where the residual energy is close to zero.
        // Dividing by d or t below gives the bound the magnitude of a derivative in that variable.
        const double scale = std::fabs(r.ar) + 1e-3;
        EXPECT_NEAR(r.ar_d, (rdp.ar - rdm.ar) / (2 * dd), 1e-7 * scale / d);
        EXPECT_NEAR(r.ar_t, (rtp.ar - rtm.ar) / (2 * dt), 1e-7 * scale / t);
        // Second derivatives are checked by differencing the analytic first ones. Differencing ar
        // twice would divide by the step squared and lose most digits, so these checks lean on the
        // two first-derivative checks above.
        EXPECT_NEAR(r.ar_dd, (rdp.ar_d - rdm.ar_d) / (2 * dd), 1e-6 * (std::fabs(r.ar_d) + 1e-3) / d);
        EXPECT_NEAR(r.ar_tt, (rtp.ar_t - rtm.ar_t) / (2 * dt), 1e-6 * (std::fabs(r.ar_t) + 1e-3) / t);
        // The mixed partial is ar_d differenced along tau, hence a bound built from ar_d but
        // divided by t.
        EXPECT_NEAR(r.ar_dt, (rtp.ar_d - rtm.ar_d) / (2 * dt), 1e-6 * (std::fabs(r.ar_d) + 1e-3) / t);
        const Ideal i = ideal(kOriginal, t, d), ip = ideal(kOriginal, t + dt, d), im = ideal(kOriginal, t - dt, d);
        EXPECT_NEAR(i.a0_t, (ip.a0 - im.a0) / (2 * dt), 1e-7 * std::fabs(i.a0_t));
        EXPECT_NEAR(i.a0_tt, (ip.a0_t - im.a0_t) / (2 * dt), 1e-6 * std::fabs(i.a0_tt));
    }
}

// Thermodynamic identities of the derived properties: cp = (dh/dT)_p, w^2 = (dp/drho)_s, the mass-specific
// partials and the slopes along the saturation line, all against finite differences of the solvers.
TEST(Eos, DerivedPropertiesMatchFiniteDifferences) {
    // The liquid flag selects which density solution is followed. Steps must stay on that side of
    // saturation: the liquid at 5000 Pa and 231.0 K is stepped by 0.0231 K, still below the
    // 231.5603 K where it would boil.
    struct PT {
        double p, T;
        bool liquid;
    };
    constexpr PT states[] = {{80929.28125, 253.2813, true}, {80929.28125, 521.5592, false}, {2e6, 300.0, true},
                             {2e6, 420.0, false},           {5000.0, 231.0, true},          {5000.0, 300.0, false}};
    for (const PT &c : states) {
        SCOPED_TRACE(testing::Message() << "p " << c.p << " T " << c.T);
        const Props st = props(kOriginal, c.T, density(kOriginal, c.p, c.T, c.liquid));
        // Putting the solved density back into the equation must return the requested pressure;
        // the differences below rely on this.
        EXPECT_REL(c.p, st.p, 1e-10);
        const double dT = 1e-4 * c.T, dp = 1e-4 * c.p;
        // Four neighbours of the state: Tp and Tm move T at fixed p, pp and pm move p at fixed T.
        // Each pair therefore yields partials with the other variable held constant.
        const Props Tp = props(kOriginal, c.T + dT, density(kOriginal, c.p, c.T + dT, c.liquid));
        const Props Tm = props(kOriginal, c.T - dT, density(kOriginal, c.p, c.T - dT, c.liquid));
        const Props pp = props(kOriginal, c.T, density(kOriginal, c.p + dp, c.T, c.liquid));
        const Props pm = props(kOriginal, c.T, density(kOriginal, c.p - dp, c.T, c.liquid));
        EXPECT_REL((Tp.h - Tm.h) / (2 * dT), st.cp, 1e-6);
        const Partials d = partials(kOriginal, st);
        EXPECT_REL((specific_volume(pp) - specific_volume(pm)) / (2 * dp), d.dv_dp_T, 1e-6);
        EXPECT_REL((specific_volume(Tp) - specific_volume(Tm)) / (2 * dT), d.dv_dT_p, 1e-6);
        EXPECT_REL((pp.h - pm.h) / (2 * dp), d.dh_dp_T, 1e-6);
        // Along an isentrope: T moves by (dT/dp)_s = T (dv/dT)_p / cp.
        const double dTs = c.T * d.dv_dT_p / st.cp * dp;
        // Pressure and temperature move together along the isentrope's tangent. The curvature it
        // ignores is the same on both sides and cancels in the central difference.
        const Props sp = props(kOriginal, c.T + dTs, density(kOriginal, c.p + dp, c.T + dTs, c.liquid));
        const Props sm = props(kOriginal, c.T - dTs, density(kOriginal, c.p - dp, c.T - dTs, c.liquid));
        // rho is molar, so M turns the difference into kg/m^3, which dp/drho needs to come out as
        // a speed squared.
        const double drho_mass = (sp.rho - sm.rho) * kOriginal.eos().M;
        EXPECT_REL(2 * dp / drho_mass, st.w * st.w, 1e-5);
        // At constant h: the flash route.
        const Props hp = flash_ph(kOriginal, c.p + dp, st.h, c.liquid), hm = flash_ph(kOriginal, c.p - dp, st.h, c.liquid);
        EXPECT_REL((specific_volume(hp) - specific_volume(hm)) / (2 * dp), d.dv_dp_h, 1e-6);
    }
    for (double p : {5000.0, 100000.0, 1e6, 2e6}) {
        SCOPED_TRACE(testing::Message() << "saturation at p " << p);
        const double dp = 1e-4 * p;
        // Both p and T change between these solves, so the slopes are total derivatives along the
        // saturation line, not partials at constant T.
        const Saturation s = saturation_p(kOriginal, p), sp = saturation_p(kOriginal, p + dp), sm = saturation_p(kOriginal, p - dp);
        const SaturationSlopes k = saturation_slopes(kOriginal, s);
        EXPECT_REL((sp.T - sm.T) / (2 * dp), k.dT_dp, 1e-6);
        EXPECT_REL((sp.liquid.h - sm.liquid.h) / (2 * dp), k.dhl_dp, 1e-6);
        EXPECT_REL((sp.vapour.h - sm.vapour.h) / (2 * dp), k.dhv_dp, 1e-6);
        // Liquid volume barely changes over 2 dp, so the subtraction cancels more digits than for
        // the vapour; the bound is ten times wider.
        EXPECT_REL((specific_volume(sp.liquid) - specific_volume(sm.liquid)) / (2 * dp), k.dvl_dp, 1e-5);
        EXPECT_REL((specific_volume(sp.vapour) - specific_volume(sm.vapour)) / (2 * dp), k.dvv_dp, 1e-6);
    }
}

// Seeded sweep over the table's pressure range: saturation at p and at its Ts give back each other, both
// phases sit at p with equal Gibbs energy, and flashes return the temperature their enthalpy came from.
TEST(Eos, SaturationAndFlashRoundTrips) {
    for (int i = 0; i <= 40; ++i) {
        // Geometric spacing from 5000 Pa towards 2 MPa, with the i % 3 term making the steps
        // uneven but still rising. The last point, i = 40, has exponent 40.37 / 41 and lands near
        // 1.82 MPa.
        const double p = 5000.0 * std::pow(400.0, (i + 0.37 * (i % 3)) / 41.0);
        SCOPED_TRACE(testing::Message() << "p " << p);
        const Saturation s = saturation_p(kOriginal, p);
        EXPECT_REL(p, s.liquid.p, 1e-10);
        EXPECT_REL(p, s.vapour.p, 1e-10);
        const double latent = s.vapour.h - s.liquid.h;
        // Equal Gibbs energy, h - T s, is the phase equilibrium condition. The difference is
        // scaled by the latent heat because h and s have an arbitrary zero, so the Gibbs energy
        // itself may be near zero.
        EXPECT_LT(std::fabs((s.liquid.h - s.T * s.liquid.s) - (s.vapour.h - s.T * s.vapour.s)), 1e-10 * latent);
        const Saturation back = saturation_T(kOriginal, s.T);
        EXPECT_REL(p, back.p, 1e-10);
        EXPECT_REL(s.liquid.rho, back.liquid.rho, 1e-10);
        EXPECT_REL(s.vapour.rho, back.vapour.rho, 1e-10);
        // Liquid is subcooled by dT and vapour superheated by four times as much, so 35 tests 35 K
        // below and 140 K above saturation.
        for (double dT : {0.5, 20.0, 35.0}) {
            const double Tl = s.T - dT, Tv = s.T + 4 * dT;
            const Props liq = props(kOriginal, Tl, density(kOriginal, p, Tl, true)), vap = props(kOriginal, Tv, density(kOriginal, p, Tv, false));
            EXPECT_REL(Tl, flash_ph(kOriginal, p, liq.h, true).T, 1e-10);
            EXPECT_REL(Tv, flash_ph(kOriginal, p, vap.h, false).T, 1e-10);
            EXPECT_REL(liq.rho, flash_ph(kOriginal, p, liq.h, true).rho, 1e-10);
        }
    }
}

// At 80929.28125 Pa the saturated enthalpies are 64279.02 and 262673.7 J/kg, so 100000 lies
// between them and must fail for either phase. The message must carry the offending input so that
// a failed table run can be traced to its state.
TEST(Eos, FailedSolvesThrowNamingTheState) {
    struct Bad {
        double p, h;
        bool liquid;
        const char *named;
    };
    // Beyond the liquid's saturation line, below the vapour's, above the critical pressure, and not numbers.
    constexpr Bad bad[] = {{80929.28125, 100000.0, true, "80929.28125 Pa"},
                           {80929.28125, 100000.0, false, "80929.28125 Pa"},
                           {5e6, 300000.0, false, "5000000 Pa"},
                           {NAN, 1000.0, true, "nan"},
                           {80929.28125, INFINITY, false, "inf"}};
    for (const Bad &b : bad) {
        SCOPED_TRACE(b.named);
        try {
            flash_ph(kOriginal, b.p, b.h, b.liquid);
            // Reached only when flash_ph returns normally. ADD_FAILURE records the failure without
            // throwing, so the loop goes on to the remaining states.
            ADD_FAILURE() << "no error";
        } catch (const SolveError &e) {
            EXPECT_NE(std::string(e.what()).find(b.named), std::string::npos) << e.what();
        }
    }
    // Beyond the critical point there is no saturation state to return, so both entry points must
    // throw there; NaN must be rejected too, not passed on as a result.
    EXPECT_THROW(saturation_p(kOriginal, 4e6), SolveError);
    EXPECT_THROW(saturation_T(kOriginal, 450.0), SolveError);
    EXPECT_THROW(saturation_T(kOriginal, NAN), SolveError);
    EXPECT_THROW(density(kOriginal, NAN, 300.0, true), SolveError);
}

TEST(Eos, ToolExitsNonZeroNamingTheFailedState) {
    const char *argv[] = {"vuvgen", "--flash", "80929.28125", "100000", "liquid"};
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    // The count of 5 includes the program name. Both captures are collected before the first
    // check, so a failing check cannot leave a stream redirected.
    const int status = cli_main(5, argv);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(1, status);
    EXPECT_NE(err.find("(p, h) = (80929.28125 Pa, 100000 J/kg)"), std::string::npos) << err;
    // A failed flash must leave standard output empty, so whoever reads the results never takes a
    // partial line for a state.
    EXPECT_TRUE(out.empty()) << out;

    const char *good[] = {"vuvgen", "--flash", "80929.28125", "24600.08", "liquid"};
    testing::internal::CaptureStdout();
    EXPECT_EQ(0, cli_main(5, good));
    const std::string printed = testing::internal::GetCapturedStdout();
    double T = 0.0;
    // ASSERT stops here if the output does not begin with "T=" and a number; otherwise the
    // comparison would run on the initial 0.0. The expected 253.2813 K is the liquid flash row of
    // the check table.
    ASSERT_EQ(1, std::sscanf(printed.c_str(), "T=%lf", &T)) << printed;
    EXPECT_REL(253.2813, T, 2e-6);
}

} // namespace
