// The current data set's models against their published check values: the Akasaka-Lemmon (2022) equation of
// state (the paper's Table IX and saturation states), the NISTIR 8209 viscosity and Perkins-Huber (2017)
// conductivity at single-phase and saturated states, and the Kondou (2015) surface tension. Each value is
// reproduced to 1e-6 relative, or to half a unit in its last printed digit where it is printed with fewer
// digits than that. The same transport models on the 2013 equation show that the models are parameters.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "eos_detail.h"
#include "transport.h"

namespace {

using namespace vuvgen;

const Model &kCurrent = current_model();

// A printed check value: its number and the half unit of its last printed digit.
struct Printed {
    double value, half_unit;
};
Printed printed(const char *text) {
    Printed p{std::strtod(text, nullptr), 0.0};
    const char *dot = std::strchr(text, '.');
    const char *exp = std::strpbrk(text, "eE");
    int decimals = 0;
    if (dot != nullptr)
        decimals = static_cast<int>((exp != nullptr ? exp : text + std::strlen(text)) - dot - 1);
    const int exponent = exp != nullptr ? std::atoi(exp + 1) : 0;
    p.half_unit = 0.5 * std::pow(10.0, exponent - decimals);
    return p;
}

::testing::AssertionResult reproduces(const char *expected, double actual) {
    const Printed p = printed(expected);
    // A printed zero (no critical enhancement) is exact.
    const double tolerance = p.value == 0.0 ? 0.0 : std::fmax(1e-6 * std::fabs(p.value), p.half_unit);
    if (std::fabs(actual - p.value) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected " << expected << ", actual " << actual << " (difference "
                                         << actual - p.value << ", allowed " << tolerance << ")";
}
#define EXPECT_REPRODUCES(expected, actual) EXPECT_TRUE(reproduces((expected), (actual)))

constexpr double kMolL = 1000.0; // mol/m^3 per mol/L

// Akasaka and Lemmon (2022), Table IX: molar cv, cp in J/(mol K), p in MPa.
struct EosCheck {
    double T, rho_molL;
    const char *p_MPa, *cv, *cp, *w;
};
constexpr EosCheck kEosChecks[] = {
    {300.0, 10.0, "18.20558", "107.988", "150.070", "797.711"},
    {400.0, 8.0, "10.79073", "122.693", "176.124", "441.123"},
    {400.0, 0.8, "1.791900", "121.820", "171.027", "116.943"},
};

TEST(CurrentModels, EquationOfStateReproducesThePublishedTable) {
    const double M = kCurrent.eos().M;
    for (const EosCheck &c : kEosChecks) {
        SCOPED_TRACE(testing::Message() << "T = " << c.T << " K, rho = " << c.rho_molL << " mol/L");
        const Props st = props(kCurrent, c.T, c.rho_molL * kMolL);
        EXPECT_REPRODUCES(c.p_MPa, st.p * 1e-6);
        EXPECT_REPRODUCES(c.cv, st.cv * M);
        EXPECT_REPRODUCES(c.cp, st.cp * M);
        EXPECT_REPRODUCES(c.w, st.w);
    }
    // The ideal-gas limit at 300 K.
    const Props dilute = props(kCurrent, 300.0, 1e-9);
    EXPECT_REPRODUCES("93.7166", dilute.cv * M);
    EXPECT_REPRODUCES("102.031", dilute.cp * M);
    EXPECT_REPRODUCES("144.257", dilute.w);
}

struct SaturationCheck {
    double T;
    const char *p, *rho_liquid_molL, *rho_vapour_molL;
};
constexpr SaturationCheck kSaturationChecks[] = {
    {219.35877009915, "2252.9561755", "11.014800876", "1.2381278506e-3"},
    {306.79666744281, "175656.09696", "9.5156747991", "0.073372739569"},
    {394.85460260061, "1632132.6347", "7.3974327428", "0.71549118650"},
};

TEST(CurrentModels, SaturationReproducesThePublishedStates) {
    for (const SaturationCheck &c : kSaturationChecks) {
        SCOPED_TRACE(testing::Message() << "T = " << c.T << " K");
        const Saturation s = saturation_T(kCurrent, c.T);
        EXPECT_REPRODUCES(c.p, s.p);
        EXPECT_REPRODUCES(c.rho_liquid_molL, s.liquid.rho / kMolL);
        EXPECT_REPRODUCES(c.rho_vapour_molL, s.vapour.rho / kMolL);
        // and back from the pressure
        EXPECT_NEAR(c.T, saturation_p(kCurrent, s.p).T, 1e-8 * c.T);
    }
}

// Single-phase states (rho in mol/L, eta in uPa s, lambda in W/(m K)); T0, rho0 the conformal R134a state.
struct TransportCheck {
    double T, rho_molL;
    const char *p, *T0, *rho0, *eta0, *eta, *lambda0, *lambda_r, *lambda_c, *lambda;
};
constexpr TransportCheck kTransportChecks[] = {
    {200, 11.45, "1.47859e7", "172.781439", "15.7160026", "6.8451816", "1261.5349", "0.00269259", "0.11566137", "0",
     "0.11835396"},
    {250, 11.0, "4.24127e7", "215.580963", "15.1142715", "8.5965804", "685.78791", "0.00670755", "0.10515061", "0",
     "0.11185816"},
    {300, 9.8, "7.29838e6", "258.292092", "13.3961792", "10.3754849", "303.92643", "0.01065890", "0.07505635",
     "8.344005e-05", "0.08579870"},
    {350, 8.8, "4.89833e6", "300.942138", "12.0022456", "12.1485794", "187.81110", "0.01454665", "0.05608420",
     "2.632110e-04", "0.07089406"},
    {400, 7.4, "3.14543e6", "343.244005", "10.0389615", "13.8911915", "105.96898", "0.01837079", "0.03755769",
     "9.297387e-04", "0.05685822"},
    {300, 0.05, "119204", "268.787840", "0.0678502", "10.3754849", "10.381830", "0.01065890", "0.00012148",
     "7.207647e-06", "0.01078759"},
    {400, 0.8, "1.79190e6", "341.829179", "1.0519227", "13.8911915", "13.892204", "0.01837079", "0.00140544",
     "1.398161e-03", "0.02117439"},
    {445, 3.6, "3.94900e6", "379.352781", "4.7821382", "15.4204500", "25.254254", "0.02175814", "0.01136204",
     "2.338191e-02", "0.05650210"},
    {500, 0.5, "1.82858e6", "444.942102", "0.7672241", "17.2303470", "17.279689", "0.02582827", "0.00097936",
     "1.257627e-04", "0.02693339"},
    {550, 0.001, "4572.03", "485.374036", "0.0015195", "18.8165403", "18.816389", "0.02946159", "0.00000265",
     "2.418559e-10", "0.02946425"},
};

TEST(CurrentModels, ViscosityAndConductivityReproduceTheCheckTable) {
    for (const TransportCheck &c : kTransportChecks) {
        SCOPED_TRACE(testing::Message() << "T = " << c.T << " K, rho = " << c.rho_molL << " mol/L");
        const double rho = c.rho_molL * kMolL;
        EXPECT_REPRODUCES(c.p, pressure(kCurrent, c.T, rho));
        const auto cs = transport_detail::conformal_state(kCurrent, c.T, rho);
        EXPECT_REPRODUCES(c.T0, cs.T0);
        EXPECT_REPRODUCES(c.rho0, cs.rho0 / kMolL);
        EXPECT_REPRODUCES(c.eta0, transport_detail::dilute_viscosity(kCurrent, c.T) * 1e6);
        const double eta = viscosity(kCurrent, c.T, rho);
        EXPECT_REPRODUCES(c.eta, eta * 1e6);
        EXPECT_REPRODUCES(c.lambda0, transport_detail::dilute_conductivity(kCurrent, c.T));
        EXPECT_REPRODUCES(c.lambda_r, transport_detail::residual_conductivity(kCurrent, c.T, rho));
        EXPECT_REPRODUCES(c.lambda_c, transport_detail::critical_conductivity(kCurrent, c.T, rho, eta));
        EXPECT_REPRODUCES(c.lambda, conductivity(kCurrent, c.T, rho));
    }
}

// Saturated phases on the 2022 equation (eta in uPa s).
struct SaturatedTransportCheck {
    double T;
    const char *p, *rho_liquid, *rho_vapour, *eta_liquid, *eta_vapour, *lambda_liquid, *lambda_vapour;
};
constexpr SaturatedTransportCheck kSaturatedChecks[] = {
    {240, "8897.178322", "10.68224400", "0.00448897", "558.27806", "8.24414", "0.1008893", "0.0059209"},
    {280, "64931.042681", "10.00553575", "0.02875177", "344.70187", "9.66768", "0.0882823", "0.0091595"},
    {320, "267384.492522", "9.25848419", "0.10958742", "231.47631", "11.09473", "0.0763331", "0.0125091"},
    {360, "775818.907814", "8.38082427", "0.31487247", "156.82122", "12.49623", "0.0652350", "0.0161842"},
    {400, "1802160.227031", "7.21978317", "0.80812666", "98.45666", "13.89287", "0.0553024", "0.0212291"},
    {430, "3084710.241956", "5.69879540", "1.84308932", "54.85188", "15.89732", "0.0498024", "0.0346147"},
};

TEST(CurrentModels, SaturatedTransportReproducesTheCheckTable) {
    for (const SaturatedTransportCheck &c : kSaturatedChecks) {
        SCOPED_TRACE(testing::Message() << "T = " << c.T << " K");
        const Saturation s = saturation_T(kCurrent, c.T);
        EXPECT_REPRODUCES(c.p, s.p);
        EXPECT_REPRODUCES(c.rho_liquid, s.liquid.rho / kMolL);
        EXPECT_REPRODUCES(c.rho_vapour, s.vapour.rho / kMolL);
        const Transport l = transport(kCurrent, c.T, s.liquid.rho), v = transport(kCurrent, c.T, s.vapour.rho);
        EXPECT_REPRODUCES(c.eta_liquid, l.eta * 1e6);
        EXPECT_REPRODUCES(c.eta_vapour, v.eta * 1e6);
        EXPECT_REPRODUCES(c.lambda_liquid, l.lambda);
        EXPECT_REPRODUCES(c.lambda_vapour, v.lambda);
    }
}

TEST(CurrentModels, SurfaceTensionReproducesKondou) {
    struct Case {
        double T;
        const char *sigma;
    };
    constexpr Case cases[] = {{195.15, "0.02922247"}, {231.5603, "0.02376469"}, {273.15, "0.01785131"},
                              {300, "0.01424169"},    {350, "0.00804898"},      {400, "0.00279353"},
                              {430, "0.00041771"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "T = " << c.T << " K");
        EXPECT_REPRODUCES(c.sigma, surface_tension(kCurrent, c.T));
    }
    // The correlation's own Tc lies 0.11 K below the equation's: zero from there on.
    EXPECT_GT(surface_tension(kCurrent, 438.7), 0.0);
    EXPECT_EQ(0.0, surface_tension(kCurrent, 438.75));
    EXPECT_EQ(0.0, surface_tension(kCurrent, 438.8));
}

// The transport models are parameters of the data set: the current ones on the 2013 equation of the
// original set give the published transport-only values.
TEST(CurrentModels, CurrentTransportOnTheOriginalEquation) {
    DataSet swapped = original_data_set();
    swapped.name = "original equation, current transport";
    swapped.viscosity = current_data_set().viscosity;
    swapped.conductivity = current_data_set().conductivity;
    swapped.conductivity.residual_rho_reducing = 480.219 / swapped.eos.M;
    const Model m(swapped);
    struct Case {
        double T, rho_molL;
        const char *eta, *lambda;
    };
    constexpr Case cases[] = {{300, 9.8, "303.54892", "0.08578953"}, {400, 7.4, "106.35288", "0.05684156"},
                              {400, 0.8, "13.897382", "0.02120895"}, {445, 3.6, "25.298255", "0.05704583"},
                              {200, 11.45, "1285.5965", "0.11835393"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "T = " << c.T << " K, rho = " << c.rho_molL << " mol/L");
        EXPECT_REPRODUCES(c.eta, viscosity(m, c.T, c.rho_molL * kMolL) * 1e6);
        EXPECT_REPRODUCES(c.lambda, conductivity(m, c.T, c.rho_molL * kMolL));
    }
    // ... and the original viscosity at the state quoted beside them.
    EXPECT_REPRODUCES("443.6536419", viscosity(original_model(), 300.0, 9.6 * kMolL) * 1e6);
}

TEST(CurrentModels, DataSetsAreFoundByTheirExactNames) {
    EXPECT_EQ(&original_data_set(), find_data_set("original"));
    EXPECT_EQ(&current_data_set(), find_data_set("current"));
    for (const char *bad : {"Current", "", "current ", static_cast<const char *>(nullptr)})
        EXPECT_EQ(nullptr, find_data_set(bad));
}

} // namespace
