// States that the searches clamp or extrapolate and that used to come back as valid: each now carries the
// code that says why, and keeps its values (callers that read values see no change).
#include <cmath>
#include <cstring>
#include <limits>

#include <gtest/gtest.h>

#include "Refrig.h"
#include "interpolation_mode.h"
#include "vuvO1233di.h"

namespace {

using namespace RefrigerantProperties;
using Engine = Refrigerant<R1233zd>;

constexpr double kInf = std::numeric_limits<double>::infinity();

class StatusExamples : public testing::TestWithParam<bool> {
  protected:
    Engine engine;
    RefrigerantInterface &r = engine;
    ModeScope mode{GetParam()};
};

TEST_P(StatusExamples, SaturationTemperatureAboveTheTables) {
    // 420 K is above the highest saturation temperature of the tables (about 405.7 K at 2 MPa).
    GenRefPropertiesAll g{};
    int status = 0;
    r.computeGenValues_Tsx(420.0, 1.2, &g, status);
    EXPECT_EQ(304, status);
    EXPECT_LT(g.Ts, 406.0); // the values are those of the top of the tables, as before
    status = 0;
    r.computeGenValues_TdTsh(420.0, 5.0, &g, status);
    EXPECT_EQ(304, status);
    EXPECT_GT(g.T - g.Ts, 14.0);
    SatRefProperties s{};
    status = 0;
    r.computeSatValues_TdTsh(420.0, 5.0, &s, status);
    EXPECT_EQ(304, status);
    pxProperties state{};
    status = 0;
    r.px_Tsh(420.0, 4.5e5, &state, status);
    EXPECT_EQ(304, status);
}

TEST_P(StatusExamples, SaturatedRecordAboveTheSaturationTable) {
    for (double p : {2.1e6, 2.9e6, 3e6, R1233zd::PSEUDO, 1e7}) {
        SCOPED_TRACE(p);
        SatRefProperties s{};
        int status = 0;
        r.computeSatValues_px(p, 0.0, &s, status);
        EXPECT_EQ(302, status);
    }
    // The surface tension extrapolated to 2.9 MPa is negative: exactly what the code warns of.
    SatRefProperties s{};
    int status = 0;
    r.computeSatValues_px(2.9e6, 0.0, &s, status);
    EXPECT_LT(s.sigma, 0.0);
    r.computeSatValues_px(R1233zd::PUSAT, 0.0, &s, status);
    EXPECT_EQ(0, status);
    EXPECT_GE(s.sigma, 0.0);
}

TEST_P(StatusExamples, SolverStatesOutsideTheTablesOrMissingTheInputs) {
    pxProperties state{};
    int status = 0;
    // A valid compressed liquid (278145 Pa, x -0.867): the crossing ends at a pressure that is no state.
    r.px_Tv(195.73135747867201, 0.00067209331432932094, &state, status);
    EXPECT_NE(0, status);
    EXPECT_TRUE(status == 302 || status == 407) << status;
    if (GetParam()) {
        EXPECT_LT(state.p, 0.0); // the value is kept
        EXPECT_EQ(302, status);
    }
    // Just below saturation at 5 kPa the Newton steps of the temperature search cycle; the bracket on the
    // liquid side finds the compressed liquid.
    status = 0;
    r.px_TTs(231.55753926934815, 231.56031799316406, &state, status);
    EXPECT_EQ(0, status);
    EXPECT_EQ(5000.0, state.p);
    EXPECT_NEAR(231.55753926934815, r.T_px(state.p, state.x), 1e-5 * 231.56);
    EXPECT_LT(state.x, 0.0);
    // Infinite inputs: an infinite tolerance must not accept the state.
    status = 0;
    r.px_hv(-kInf, kInf, &state, status);
    EXPECT_EQ(407, status);
    status = 0;
    r.px_Tsh(291.11648559570312, kInf, &state, status);
    EXPECT_EQ(407, status);
}

TEST_P(StatusExamples, QualityAtAGivenPressureOutsideTheValidRange) {
    // The quality searches extrapolate (x_ps has no bounds at all); the answer keeps its value and says why.
    struct Case {
        const char *name;
        double (RefrigerantInterface::*op)(double, double, int &) const;
        double p, y;
        int expected;
    };
    const Case cases[] = {
        {"x_ps far above the vapour", &RefrigerantInterface::x_ps, 1e5, 5000.0, 303},
        {"x_ps below the tables", &RefrigerantInterface::x_ps, 4000.0, 473.653, 302},
        {"x_pv above the tables", &RefrigerantInterface::x_pv, 2.5e6, 0.000993235, 302},
        {"x_pv superheated beyond x 2.12", &RefrigerantInterface::x_pv, 1e5, 0.375621, 303},
        {"x_pdTsh subcooled below the row's range", &RefrigerantInterface::x_pdTsh, 6000.0, -181.126, 303},
        {"x_pv infinite volume", &RefrigerantInterface::x_pv, 1e5, kInf, 407},
        {"x_ps valid vapour", &RefrigerantInterface::x_ps, 1e5, r.s_px(1e5, 1.5), 0},
        {"x_pv valid liquid", &RefrigerantInterface::x_pv, 1e5, r.v_px(1e5, -0.5), 0},
        {"x_pdTsh valid vapour", &RefrigerantInterface::x_pdTsh, 1e5, 10.0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int status = 0;
        const double x = (r.*c.op)(c.p, c.y, status);
        int searchStatus = 0;
        const double searched = c.op == &RefrigerantInterface::x_ps ? engine.qualitySearch_ps(c.p, c.y, searchStatus)
                                : c.op == &RefrigerantInterface::x_pv
                                    ? engine.qualitySearch_pv(c.p, c.y, searchStatus)
                                    : engine.qualitySearch_pdTsh(c.p, c.y, searchStatus);
        EXPECT_EQ(c.expected, status) << "x = " << x;
        EXPECT_EQ(0, std::memcmp(&x, &searched, sizeof x)) << "the value is the search's own";
    }
}

TEST_P(StatusExamples, RecordsInheritTheVerdict) {
    GenRefPropertiesAll g{};
    SatRefProperties s{};
    int status = 0;
    r.computeGenValues_Tv(195.73135747867201, 0.00067209331432932094, &g, status);
    EXPECT_TRUE(status == 302 || status == 407) << status;
    status = 0;
    r.computeSatValues_Tv(195.73135747867201, 0.00067209331432932094, &s, status);
    EXPECT_TRUE(status == 302 || status == 407) << status;
    status = 0;
    r.computeGenValues_hv(-kInf, kInf, &g, status);
    EXPECT_EQ(407, status);
    status = 0;
    r.computeGenValues_TTs(231.55753926934815, 231.56031799316406, &g, status);
    EXPECT_EQ(0, status);
    EXPECT_LT(g.x, 0.0);
}

TEST_P(StatusExamples, ValidStatesKeepTheirCodes) {
    // A subcooled liquid, a two-phase mixture and a superheated vapour at 100 kPa, found from (T, h).
    for (double x : {-0.4, 0.5, 1.4}) {
        SCOPED_TRACE(x);
        const double T = r.T_px(1e5, x), h = r.h_px(1e5, x);
        GenRefPropertiesAll g{};
        int status = -1;
        r.computeGenValues_ph(1e5, h, &g, status);
        EXPECT_EQ(x > 0.0 && x < 1.0 ? 501 : 0, status);
        if (x < 0.0 || x > 1.0) {
            pxProperties state{};
            status = -1;
            r.px_Th(T, h, &state, status);
            EXPECT_EQ(0, status);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothModes, StatusExamples, testing::Bool(),
                         [](const testing::TestParamInfo<bool> &mode) { return mode.param ? "bilinear" : "bicubic"; });

// The C exports report what the records report.
TEST(StatusExamplesExports, RecordExportsCarryTheNewCodes) {
    InitialDll();
    double Ts = 420.0, x = 1.2, p = 0.0, T, h, rho, s, Cp, mu, lambda, CpCv, n_is, c, dTglide;
    int status = 0;
    computeGenValues_Tsx(&p, &x, &T, &Ts, &h, &rho, &s, &Cp, &mu, &lambda, &CpCv, &n_is, &c, &dTglide, &status);
    EXPECT_EQ(304, status);
    double pSat = 3e6, xSat = 0.0, rhosl, rhosv, hsl, hsv, ssl, ssv, Cpsl, Cpsv, musl, musv, lambdasl, lambdasv, sigma,
           csl, csv;
    status = 0;
    computeSatValues_px(&pSat, &xSat, &rhosl, &rhosv, &hsl, &hsv, &ssl, &ssv, &Cpsl, &Cpsv, &musl, &musv, &lambdasl,
                        &lambdasv, &sigma, &csl, &csv, &status);
    EXPECT_EQ(302, status);
    ReleaseDll();
}

} // namespace
