// Single-property accessors and the property records at (p, x).
#include <cmath>

#include <gtest/gtest.h>

#include "engine_tables.h"
#include "tolerance.h"

namespace {

using namespace enginetest;
using RefrigerantProperties::Concentration;
using RefrigerantProperties::GenRefProperties;
using RefrigerantProperties::GenThermalPro;
using RefrigerantProperties::GenTransportPro;
using RefrigerantProperties::RefrigerantInterface;
using RefrigerantProperties::SatRefProperties;
using RefrigerantProperties::SatThermalPro;
using RefrigerantProperties::SatTransportPro;
using RefrigerantProperties::ErrorFlagNum::NoDefinition::twoPhaseNoDefinition;
using RefrigerantProperties::ErrorFlagNum::outRange::outUpper::pout;
using RefrigerantProperties::ErrorFlagNum::outRange::outUpper::xout;

// Operations are called through the interface, as hosts call them.
class Forward : public testing::Test {
  protected:
    // The concrete engine is kept beside the interface reference because some tests also call
    // engine helpers such as getGenSWCornerPXValue and computeGenFrac, which they reach through
    // this member.
    Engine engine_;
    // Bound to engine_, so both names act on one object. Members are initialised in declaration
    // order, so this has to stay below engine_.
    RefrigerantInterface &r_ = engine_;
    // Puts the engine in bilinear mode before the test body runs. The exact comparisons with table
    // entries and cell differences below depend on it, because the bicubic tests can hold grid
    // values only to a tolerance.
    BilinearGuard bilinear_{true};
};

// ---- accessors ----

TEST_F(Forward, GeneralValueAccessorsReadTheirColumns) {
    // Pairs an accessor with the general-table column it must read. The member pointer lets one
    // loop call every accessor on r_, and name identifies the failing row in the trace.
    struct Case {
        double (RefrigerantInterface::*op)(double, double) const;
        int column;
        const char *name;
    };
    // Columns 7, 15 and 17 are left out on purpose: the glide is checked through the records, and
    // hx and vx switch to a difference near the saturation lines, which has its own test.
    const Case cases[] = {
        {&RefrigerantInterface::T_px, 2, "T"},        {&RefrigerantInterface::Ts_px, 3, "Ts"},
        {&RefrigerantInterface::v_px, 4, "v"},        {&RefrigerantInterface::h_px, 5, "h"},
        {&RefrigerantInterface::s_px, 6, "s"},        {&RefrigerantInterface::Cp_px, 8, "Cp"},
        {&RefrigerantInterface::mu_px, 9, "mu"},      {&RefrigerantInterface::lambda_px, 10, "lambda"},
        {&RefrigerantInterface::CpCv_px, 11, "CpCv"}, {&RefrigerantInterface::n_is_px, 12, "n_is"},
        {&RefrigerantInterface::c_px, 13, "c"},       {&RefrigerantInterface::hp_px, 14, "hp"},
        {&RefrigerantInterface::vp_px, 16, "vp"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // 100000 Pa lies on row 538 and x = -0.5 on column (-0.5 + 2.12) / 0.02 = 81. Both
        // fractions are exactly 0, so the stored value must come back without rounding.
        EXPECT_EQ((r_.*c.op)(100000.0, -0.5), gen(538, 81, c.column));
        // Here neither coordinate is on the grid: 1.37 falls halfway between columns 174 and 175.
        // The reference is the single-column lookup, so this checks that the accessor adds nothing
        // of its own.
        EXPECT_EQ((r_.*c.op)(123456.0, 1.37), Engine::FGenPro_PX(c.column, 123456.0, 1.37));
    }
}

TEST_F(Forward, SaturatedAccessorsReadTheirColumns) {
    struct Case {
        double (RefrigerantInterface::*op)(double, double) const;
        int column;
        const char *name;
    };
    // Columns 2 and 3 hold the saturated volumes. They have no accessor in this list and are
    // checked below through the densities.
    const Case cases[] = {
        {&RefrigerantInterface::hsl_px, 4, "hsl"},
        {&RefrigerantInterface::hsv_px, 5, "hsv"},
        {&RefrigerantInterface::ssl_px, 6, "ssl"},
        {&RefrigerantInterface::ssv_px, 7, "ssv"},
        {&RefrigerantInterface::Cpsl_px, 8, "Cpsl"},
        {&RefrigerantInterface::Cpsv_px, 9, "Cpsv"},
        {&RefrigerantInterface::musl_px, 10, "musl"},
        {&RefrigerantInterface::musv_px, 11, "musv"},
        {&RefrigerantInterface::lambdasl_px, 12, "lambdasl"},
        {&RefrigerantInterface::lambdasv_px, 13, "lambdasv"},
        {&RefrigerantInterface::csl_px, 14, "csl"},
        {&RefrigerantInterface::csv_px, 15, "csv"},
        {&RefrigerantInterface::sigma_px, 16, "sigma"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The expected entry is taken at x column 0 although x is 0.5, because the bilinear
        // saturated lookup ignores x.
        EXPECT_EQ((r_.*c.op)(100000.0, 0.5), sat(538, 0, c.column));
    }
    // Saturated density is the reciprocal of a volume column, not a column itself. The division is
    // written the same way here so that exact equality can hold.
    EXPECT_EQ(r_.rhosl_px(100000.0, 0.3), 1.0 / sat(538, 0, 2));
    EXPECT_EQ(r_.rhosv_px(100000.0, 0.3), 1.0 / sat(538, 0, 3));
}

TEST_F(Forward, DerivativeAccessorsDifferentiateTheirColumns) {
    // An x slope and a p slope accessor that must differentiate the same column. The saturated
    // flag tells which table the column number refers to, since both tables use numbers such as 4
    // and 5 for different properties.
    struct Case {
        double (RefrigerantInterface::*dx)(double, double) const;
        double (RefrigerantInterface::*dp)(double, double) const;
        int column;
        bool saturated;
        const char *name;
    };
    using RI = RefrigerantInterface;
    // Unlike the value accessors, the derivatives of columns 7, 15 and 17 follow the plain rule,
    // so they belong in this list.
    const Case cases[] = {
        {&RI::dTdx_px, &RI::dTdp_px, 2, false, "T"},
        {&RI::dTsdx_px, &RI::dTsdp_px, 3, false, "Ts"},
        {&RI::dhdx_px, &RI::dhdp_px, 5, false, "h"},
        {&RI::dsdx_px, &RI::dsdp_px, 6, false, "s"},
        {&RI::ddTglidedx_px, &RI::ddTglidedp_px, 7, false, "dTglide"},
        {&RI::dCpdx_px, &RI::dCpdp_px, 8, false, "Cp"},
        {&RI::dmudx_px, &RI::dmudp_px, 9, false, "mu"},
        {&RI::dlambdadx_px, &RI::dlambdadp_px, 10, false, "lambda"},
        {&RI::dCpCvdx_px, &RI::dCpCvdp_px, 11, false, "CpCv"},
        {&RI::dn_isdx_px, &RI::dn_isdp_px, 12, false, "n_is"},
        {&RI::dcdx_px, &RI::dcdp_px, 13, false, "c"},
        {&RI::dhpdx_px, &RI::dhpdp_px, 14, false, "hp"},
        {&RI::dhxdx_px, &RI::dhxdp_px, 15, false, "hx"},
        {&RI::dvpdx_px, &RI::dvpdp_px, 16, false, "vp"},
        {&RI::dvxdx_px, &RI::dvxdp_px, 17, false, "vx"},
        {&RI::dhsldx_px, &RI::dhsldp_px, 4, true, "hsl"},
        {&RI::dhsvdx_px, &RI::dhsvdp_px, 5, true, "hsv"},
        {&RI::dssldx_px, &RI::dssldp_px, 6, true, "ssl"},
        {&RI::dssvdx_px, &RI::dssvdp_px, 7, true, "ssv"},
        {&RI::dCpsldx_px, &RI::dCpsldp_px, 8, true, "Cpsl"},
        {&RI::dCpsvdx_px, &RI::dCpsvdp_px, 9, true, "Cpsv"},
        {&RI::dmusldx_px, &RI::dmusldp_px, 10, true, "musl"},
        {&RI::dmusvdx_px, &RI::dmusvdp_px, 11, true, "musv"},
        {&RI::dlambdasldx_px, &RI::dlambdasldp_px, 12, true, "lambdasl"},
        {&RI::dlambdasvdx_px, &RI::dlambdasvdp_px, 13, true, "lambdasv"},
        {&RI::dcsldx_px, &RI::dcsldp_px, 14, true, "csl"},
        {&RI::dcsvdx_px, &RI::dcsvdp_px, 15, true, "csv"},
        {&RI::dsigmadx_px, &RI::dsigmadp_px, 16, true, "sigma"},
    };
    // At a grid point of row 538 the bilinear slopes are the differences to the next column and row.
    const double dpRow = genP(539) - genP(538);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.saturated) {
            // The bilinear saturated lookup does not vary with x, so the slope is exactly 0 at
            // this valid pressure. Below the table the same lookup reports 1e-6 instead.
            EXPECT_EQ((r_.*c.dx)(100000.0, 0.5), 0.0);
            EXPECT_EQ((r_.*c.dp)(100000.0, 0.5), (sat(539, 0, c.column) - sat(538, 0, c.column)) / dpRow);
        } else {
            // x = 1.5 is column 181, in the valid vapour region where no slope bound applies. The
            // factor 50 is 1 / 0.02, the inverse of the x step; dividing by 0.02 could round
            // differently and break the exact match.
            EXPECT_EQ((r_.*c.dx)(100000.0, 1.5), (gen(538, 182, c.column) - gen(538, 181, c.column)) * 50.0);
            EXPECT_EQ((r_.*c.dp)(100000.0, 1.5), (gen(539, 181, c.column) - gen(538, 181, c.column)) / dpRow);
        }
    }
}

TEST_F(Forward, DensityDerivativesOfTheSaturatedPhases) {
    const double vsl = sat(538, 0, 2), vsv = sat(538, 0, 3);
    // From d(1/v) = -dv / v^2 with a zero x slope of v. The result may be -0.0, which compares
    // equal to 0.0, so the sign of the zero is not tested.
    EXPECT_EQ(r_.drhosldx_px(100000.0, 0.5), -0.0 / vsl / vsl);
    // Dividing by the volume twice, instead of once by its square, fixes the order of rounding
    // that the exact comparison relies on.
    EXPECT_EQ(r_.drhosldp_px(100000.0, 0.5), -Engine::DpFSatPro_PX(2, 100000.0, 0.5) / vsl / vsl);
    EXPECT_EQ(r_.drhosvdp_px(100000.0, 0.5), -Engine::DpFSatPro_PX(3, 100000.0, 0.5) / vsv / vsv);
    EXPECT_GT(r_.drhosvdp_px(100000.0, 0.5), 0.0); // vapour density rises with p along the dew line
}

TEST_F(Forward, GeneralDensityDerivativesAlongXAndP) {
    // Grid point of row 538 and column 181, so v is the stored value and the expected derivatives
    // need no interpolated volume.
    const double v = gen(538, 181, 4);
    EXPECT_EQ(r_.drhodx2_px(100000.0, 1.5), -Engine::DxFGenPro_PX(4, 100000.0, 1.5) / v / v);
    EXPECT_EQ(r_.drhodp2_px(100000.0, 1.5), -Engine::DpFGenPro_PX(4, 100000.0, 1.5) / v / v);
    // The signs are checked apart from the formula: in the vapour v grows with x and shrinks with
    // p, so density does the opposite. A sign slip shared by both sides above would show here.
    EXPECT_LT(r_.drhodx2_px(100000.0, 1.5), 0.0);
    EXPECT_GT(r_.drhodp2_px(100000.0, 1.5), 0.0);
}

TEST_F(Forward, CompositeValues) {
    // One state in the liquid, one in the two-phase dome and one in the superheated vapour.
    for (double x : {-0.5, 0.25, 1.7}) {
        SCOPED_TRACE(x);
        const double p = 100000.0;
        // The product is formed before the division. Another grouping is equal in algebra but may
        // differ in the last bit, which EXPECT_EQ would reject.
        EXPECT_EQ(r_.Pr_px(p, x), (r_.Cp_px(p, x) * r_.mu_px(p, x)) / r_.lambda_px(p, x));
        EXPECT_EQ(r_.nu_px(p, x), r_.mu_px(p, x) * r_.v_px(p, x));
        EXPECT_EQ(r_.rho_px(p, x), 1.0 / r_.v_px(p, x));
    }
    // The pressures run from below the table, over its lower edge, an inner point and its upper
    // edge, to beyond the top, so the zero glide must also survive extrapolation.
    for (double p : {4000.0, 5000.0, 250000.0, 2000000.0, 3000000.0})
        EXPECT_EQ(r_.dTglide_p(p), 0.0) << p;
}

TEST_F(Forward, SuperheatIsZeroAcrossTheDomeAndNegativeInTheLiquid) {
    for (int row = 0; row < R1233zd::NPGEN; row += 13) {
        // Halfway between two rows, so T and Ts are both interpolated along p. The std::min keeps
        // the second row inside the table should the loop land on the last row, where p becomes
        // that row's own pressure.
        const double p = 0.5 * (genP(row) + genP(std::min(row + 1, R1233zd::NPGEN - 1)));
        // 0.013 and 0.77 lie between grid columns, so the zero must hold after interpolation in x
        // too. T and Ts have to match bit for bit, as no tolerance is allowed.
        for (double x : {0.0, 0.013, 0.5, 0.77, 1.0})
            ASSERT_EQ(r_.dTsh_px(p, x), 0.0) << p << " " << x;
        EXPECT_LT(r_.dTsh_px(p, -0.1), 0.0) << p;
        EXPECT_GT(r_.dTsh_px(p, 1.1), 0.0) << p;
    }
}

TEST_F(Forward, SlopeColumnsNearTheSaturationLinesUseTheInterpolatedValues) {
    // The flag says which rule is expected at x: true for the centred difference of the
    // interpolated property, false for the stored slope column.
    struct Case {
        double x;
        bool difference;
    };
    // Within one x step of a saturation line, bounds included, the slope comes from h or v itself.
    constexpr Case cases[] = {{-0.0201, false}, {-0.02, true}, {0.0, true},  {0.01, true}, {0.02, true},
                              {0.021, false},   {0.5, false},  {0.98, true}, {1.02, true}, {1.0201, false}};
    const double p = 100000.0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.x);
        // The difference spans 0.01 in x, hence the factor 100. At x = 0 it runs from -0.005 to
        // 0.005 and so blends the liquid and two-phase slopes, where the stored column holds a
        // single value.
        const double vxDifference = (r_.v_px(p, c.x + 0.005) - r_.v_px(p, c.x - 0.005)) * 100.0;
        const double hxDifference = (r_.h_px(p, c.x + 0.005) - r_.h_px(p, c.x - 0.005)) * 100.0;
        EXPECT_EQ(r_.vx_px(p, c.x), c.difference ? vxDifference : Engine::FGenPro_PX(17, p, c.x));
        EXPECT_EQ(r_.hx_px(p, c.x), c.difference ? hxDifference : Engine::FGenPro_PX(15, p, c.x));
    }
    // Just inside the dome the difference is the two-phase slope vsv - vsl of the table.
    EXPECT_REL(sat(538, 0, 3) - sat(538, 0, 2), r_.vx_px(p, 0.01), 1e-6);
}

TEST_F(Forward, DensityDerivativesHaveThePhysicalSign) {
    // Density falls with h at constant p everywhere, and rises with p at constant h wherever vapour is
    // present (in the liquid that derivative is a small difference of two table columns), inside and
    // outside the table.
    constexpr double ps[] = {4000.0, 5000.0, 100000.0, 777777.0, 2000000.0, 2500000.0};
    // The values sit in the liquid, on both saturation lines, close to them inside the dome, and
    // in the vapour. The pressure sign is checked for the six that are above 0.
    constexpr double xs[] = {-0.3, 0.0, 0.01, 0.5, 0.99, 1.0, 1.3, 2.0};
    for (double p : ps)
        for (double x : xs) {
            SCOPED_TRACE(testing::Message() << p << " " << x);
            EXPECT_LT(r_.drhodh_px(p, x), 0.0);
            if (x > 0.0) {
                EXPECT_GT(r_.drhodp_px(p, x), 0.0);
            }
        }
}

TEST_F(Forward, DensityDerivativesOutsideTheTableUseTheBoundedSlopes) {
    const double p = 4000.0, x = 1.5;
    const double rho = r_.rho_px(p, x);
    // Chain rule at constant p: the x slope of density, -rho^2 dv/dx, over the x slope of h. At
    // 4000 Pa both slopes come from the lookup that bounds them outside the table, which keeps the
    // divisor from vanishing. The grouping of the factors matters for the exact match.
    const double expected = ((-rho) * rho) * Engine::DxFGenPro_PX(4, p, x) / Engine::DxFGenPro_PX(5, p, x);
    EXPECT_EQ(r_.drhodh_px(p, x), expected);
}

TEST_F(Forward, SaturatedValuesAbovePseudoCriticalAndGeneralExtrapolation) {
    // Saturated lookups hold the pressure to PSEUDO, so any higher pressure gives the identical
    // value.
    EXPECT_EQ(r_.hsl_px(5000000.0, 0.5), r_.hsl_px(R1233zd::PSEUDO, 0.5));
    // The general table has no such limit: p keeps extrapolating from the top cell. With rows at
    // 1988894.375 and 2000000 Pa the fraction is about 271.1, so T is carried some 270 cells past
    // the table.
    const double fp = (5000000.0 - genP(1075)) / (genP(1076) - genP(1075));
    EXPECT_REL(gen(1075, 131, 2) + fp * (gen(1076, 131, 2) - gen(1075, 131, 2)), r_.T_px(5000000.0, 0.5), 1e-12);
}

TEST_F(Forward, LiquidConcentrationIsOneForThePureFluid) {
    // The value must be exactly 1 in bilinear mode, even for pressures and qualities outside the
    // table.
    for (double p : {4000.0, 5000.0, 100000.0, 2000000.0, 5000000.0})
        for (double x : {-1.0, 0.0, 0.5, 1.0, 2.0})
            EXPECT_EQ(r_.cliq_px(p, x), 1.0) << p << " " << x;
}

// ---- records ----

TEST_F(Forward, GeneralRecordStatus) {
    struct Case {
        double p, x;
        int status;
    };
    // Pressure is judged first: 4999 Pa at x = 0.5 lies in the dome but gives pout. The dome is
    // open at both ends, so x = 0 and x = 1 are valid states. At 100000 Pa the lower bound on x is
    // -0.62, which rejects -0.7 and admits -0.5. A pressure that is not a number counts as out of
    // range.
    constexpr Case cases[] = {
        {100000.0, 0.5, twoPhaseNoDefinition},
        {100000.0, 0.0, 0},
        {100000.0, 1.0, 0},
        {4999.0, 0.5, pout},
        {100000.0, -0.7, xout},
        {100000.0, -0.5, 0},
        {2000000.0, 2.12, 0},
        {kNaN, 0.5, pout},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.p << " " << c.x);
        GenRefProperties g{};
        GenThermalPro thermal{};
        GenTransportPro transport{};
        // The odd starting value makes a call that never writes its status stand out, instead of
        // passing on a leftover 0.
        int status = -12345, thermalStatus = -12345, transportStatus = -12345, status2 = -12345;
        r_.computeGenValues_px(c.p, c.x, &g, status);
        r_.computeGenThermalValues_px(c.p, c.x, &thermal, thermalStatus);
        r_.computeGenTransportValues_px(c.p, c.x, &transport, transportStatus);
        r_.computeGenValues2_px(c.p, c.x, &g, status2);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(thermalStatus, c.status);
        EXPECT_EQ(transportStatus, c.status);
        EXPECT_EQ(status2, c.status);
    }
    GenRefProperties g{};
    int status = 0;
    r_.computeGenValues_px(100000.0, 0.5, &g, status);
    // The two-phase status does not stop the record from being filled: T and Ts are still written
    // and coincide inside the dome.
    EXPECT_EQ(g.T, g.Ts);
}

TEST_F(Forward, GeneralRecordFieldsHoldTheirColumns) {
    // At x = 0.5 and 1.5 the float grid x is exact, so the record path and the accessors agree bit for bit.
    for (double x : {0.5, 1.5}) {
        SCOPED_TRACE(x);
        const double p = 123456.7;
        GenRefProperties g{};
        GenThermalPro thermal{};
        GenTransportPro transport{};
        int status = 0;
        r_.computeGenValues_px(p, x, &g, status);
        // Listed in the field order of the record, not in column order: the glide, column 7, comes
        // last. It is read through the lookup directly.
        const double expected[12] = {r_.T_px(p, x),    r_.Ts_px(p, x),   r_.v_px(p, x),  r_.h_px(p, x),
                                     r_.s_px(p, x),    r_.Cp_px(p, x),   r_.mu_px(p, x), r_.lambda_px(p, x),
                                     r_.CpCv_px(p, x), r_.n_is_px(p, x), r_.c_px(p, x),  Engine::FGenPro_PX(7, p, x)};
        // Walks the record as twelve consecutive doubles starting at T. Adding, removing or
        // reordering fields of GenRefProperties changes what this loop compares.
        const double *field = &g.T;
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(field[i], expected[i]) << "field " << i;
        r_.computeGenThermalValues_px(p, x, &thermal, status);
        EXPECT_EQ(thermal.h, g.h);
        EXPECT_EQ(thermal.s, g.s);
        EXPECT_EQ(thermal.T, g.T);
        EXPECT_EQ(thermal.Ts, g.Ts);
        // The thermal record stores density where the general record stores volume, and superheat
        // as the plain difference of its own two temperatures.
        EXPECT_EQ(thermal.rho, 1.0 / g.v);
        EXPECT_EQ(thermal.dTsh, thermal.T - thermal.Ts);
        r_.computeGenTransportValues_px(p, x, &transport, status);
        EXPECT_EQ(transport.Cp, g.Cp);
        EXPECT_EQ(transport.mu, g.mu);
        EXPECT_EQ(transport.lambda, g.lambda);
        EXPECT_EQ(transport.CpCv, g.CpCv);
        EXPECT_EQ(transport.n_is, g.n_is);
        EXPECT_EQ(transport.c, g.c);
        EXPECT_EQ(transport.dTglide, g.dTglide);
    }
}

TEST_F(Forward, RecordPathMeasuresXFromTheStoredFloat) {
    // At 0.73 the record's fraction starts at the float 0.72f, the accessor's at the decimal 0.72.
    int row = 0, col = 0;
    double xre = 0.0, buf[7], fx = 0.0, fp = 0.0;
    // The three calls depend on each other: the index gives row, column and inverse step, the
    // corner call fills buf for that cell, and the fraction call needs both buf and xre.
    Engine::computeGenIndex(250000.0, 0.73, row, col, xre);
    engine_.getGenSWCornerPXValue(row, col, buf);
    engine_.computeGenFrac(buf, 250000.0, 0.73, xre, fx, fp);
    EXPECT_EQ(buf[5], static_cast<double>(0.72f));
    // 0.72f is about 0.7200000286, so the fraction is about 0.4999986 where the decimal grid gives
    // 0.5. That shift of roughly 1.4e-6 of a cell is the whole gap between the two paths.
    EXPECT_EQ(fx, (0.73 - static_cast<double>(0.72f)) * 50.0);
    GenRefProperties g{};
    int status = 0;
    r_.computeGenValues_px(250000.0, 0.73, &g, status);
    const double c = r_.c_px(250000.0, 0.73);
    // Guards the premise of the test: if both paths measured x alike, the tolerances below would
    // pass without proving anything.
    EXPECT_NE(g.c, c);
    EXPECT_REL(c, g.c, 1e-6);
    // The tolerance is tighter than for c because T is flat across the dome, so a small shift in x
    // hardly moves it.
    EXPECT_REL(r_.T_px(250000.0, 0.73), g.T, 1e-7);
}

TEST_F(Forward, ShortRecordLeavesTheTransportFieldsAlone) {
    GenRefProperties g{};
    double *field = &g.T;
    // Each field gets its own marker, from -1000 to -1011, so a field that is overwritten or
    // swapped with another is noticed.
    for (int i = 0; i < 12; ++i)
        field[i] = -1000.0 - i;
    int status = 0;
    r_.computeGenValues2_px(100000.0, 1.5, &g, status);
    EXPECT_EQ(g.T, r_.T_px(100000.0, 1.5));
    EXPECT_EQ(g.Ts, r_.Ts_px(100000.0, 1.5));
    EXPECT_EQ(g.v, r_.v_px(100000.0, 1.5));
    EXPECT_EQ(g.h, r_.h_px(100000.0, 1.5));
    EXPECT_EQ(g.s, r_.s_px(100000.0, 1.5));
    // Index 5 is Cp, the first field after T, Ts, v, h and s. From there on the markers must be
    // intact.
    for (int i = 5; i < 12; ++i)
        EXPECT_EQ(field[i], -1000.0 - i) << "field " << i;
}

TEST_F(Forward, ShortRecordIsBilinearInBothModes) {
    GenRefProperties bilinear{}, other{};
    int status = 0;
    r_.computeGenValues2_px(123456.0, -0.37, &bilinear, status);
    // Only the mode changes between the two calls. Exact equality at this off-grid state shows
    // that the short record does not consult the switch.
    Use_bilinear = false;
    r_.computeGenValues2_px(123456.0, -0.37, &other, status);
    EXPECT_EQ(other.T, bilinear.T);
    EXPECT_EQ(other.h, bilinear.h);
}

TEST_F(Forward, SaturatedRecords) {
    SatRefProperties high{}, atPseudo{}, low{};
    int highStatus = -1, pseudoStatus = -1, lowStatus = -1;
    r_.computeSatValues_px(5000000.0, 0.5, &high, highStatus);
    r_.computeSatValues_px(R1233zd::PSEUDO, 0.5, &atPseudo, pseudoStatus);
    r_.computeSatValues_px(4999.0, 0.5, &low, lowStatus);
    // The saturation table ends at PUSAT: beyond it the values are extrapolated, whatever p is limited to.
    EXPECT_EQ(highStatus, pout);
    // The record status is judged by PUSAT. Engine::computeSatErrorFlag draws its line higher and
    // still returns 0 at 3000000 Pa, so the two statuses are not interchangeable.
    EXPECT_EQ(pseudoStatus, pout);
    EXPECT_EQ(lowStatus, pout);
    SatRefProperties top{};
    int topStatus = -1;
    // PUSAT itself still counts as inside the table: the upper bound is inclusive.
    r_.computeSatValues_px(R1233zd::PUSAT, 0.5, &top, topStatus);
    EXPECT_EQ(topStatus, 0);
    const double *a = &high.vsl;
    const double *b = &atPseudo.vsl;
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(a[i], b[i]) << "field " << i;
    // Above the table the values extrapolate along p from the top cell.
    const double fp = (R1233zd::PSEUDO - genP(1075)) / (genP(1076) - genP(1075));
    // The fraction is about 109.94 and comes from PSEUDO, although the record was requested at
    // 5000000 Pa, which shows that the pressure was limited before extrapolating.
    EXPECT_REL(sat(1075, 0, 4) + fp * (sat(1076, 0, 4) - sat(1075, 0, 4)), high.hsl, 1e-12);
}

TEST_F(Forward, SaturatedRecordFieldsHoldTheirColumns) {
    // At x = 0 the record's x fraction is 0 and it agrees with the single-column lookup bit for bit.
    const double p = 123456.7;
    SatRefProperties s{};
    SatThermalPro thermal{};
    SatTransportPro transport{};
    int status = -1;
    r_.computeSatValues_px(p, 0.0, &s, status);
    EXPECT_EQ(status, 0);
    // Table column for each record field in declaration order. The order departs from the table
    // near the end: column 16, sigma, comes before columns 14 and 15, the two sound speeds.
    constexpr int columns[15] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 16, 14, 15};
    const double *field = &s.vsl;
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(field[i], Engine::FSatPro_PX(columns[i], p, 0.0)) << "field " << i;
    r_.computeSatThermalValues_px(p, 0.0, &thermal, status);
    EXPECT_EQ(thermal.rhosl, 1.0 / s.vsl);
    EXPECT_EQ(thermal.rhosv, 1.0 / s.vsv);
    EXPECT_EQ(thermal.hsl, s.hsl);
    EXPECT_EQ(thermal.hsv, s.hsv);
    EXPECT_EQ(thermal.ssl, s.ssl);
    EXPECT_EQ(thermal.ssv, s.ssv);
    r_.computeSatTransportValues_px(p, 0.0, &transport, status);
    // The nine transport fields repeat fields 6 to 14 of the full record in the same order, so an
    // offset of 6 lines them up. This too depends on the layout of both structs.
    const double *t = &transport.Cpsl;
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(t[i], field[6 + i]) << "field " << i;
}

TEST_F(Forward, DerivativeRecords) {
    struct Case {
        double p, x;
        int status;
    };
    constexpr Case cases[] = {
        {100000.0, 1.5, 0}, {100000.0, 0.5, twoPhaseNoDefinition}, {4000.0, 1.5, pout}, {100000.0, -1.0, xout}};
    // The same field order as in the value record, with the glide last, because the derivative
    // calls fill the same struct type with slopes.
    constexpr int genColumns[12] = {2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 7};
    constexpr int satColumns[15] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 16, 14, 15};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.p << " " << c.x);
        GenRefProperties dx{}, dp{};
        SatRefProperties sdx{}, sdp{};
        int sx = -1, sp = -1, ssx = -1, ssp = -1;
        r_.computeGenDxValues_px(c.p, c.x, &dx, sx);
        r_.computeGenDpValues_px(c.p, c.x, &dp, sp);
        r_.computeSatDxValues_px(c.p, c.x, &sdx, ssx);
        r_.computeSatDpValues_px(c.p, c.x, &sdp, ssp);
        EXPECT_EQ(sx, c.status);
        EXPECT_EQ(sp, c.status);
        // The saturated status ignores x: the state at x = -1 is out of range for the general
        // records but valid here. Of these cases only 4000 Pa fails.
        EXPECT_EQ(ssx, c.p < R1233zd::PLSAT ? pout : 0);
        EXPECT_EQ(ssp, ssx);
        // The comparison also runs for the invalid states, so the records must apply the same
        // slope bounds outside the valid region as the single-column derivatives.
        for (int i = 0; i < 12; ++i) {
            EXPECT_EQ((&dx.T)[i], Engine::DxFGenPro_PX(genColumns[i], c.p, c.x)) << "field " << i;
            EXPECT_EQ((&dp.T)[i], Engine::DpFGenPro_PX(genColumns[i], c.p, c.x)) << "field " << i;
        }
        for (int i = 0; i < 15; ++i) {
            EXPECT_EQ((&sdx.vsl)[i], Engine::DxFSatPro_PX(satColumns[i], c.p, c.x)) << "field " << i;
            EXPECT_EQ((&sdp.vsl)[i], Engine::DpFSatPro_PX(satColumns[i], c.p, c.x)) << "field " << i;
        }
    }
}

TEST_F(Forward, ConcentrationRecordWritesOnlyTheComponentsOfTheFluid) {
    Concentration record{};
    // Fills all twenty slots of both arrays with a marker, so that a write past the fluid's own
    // components can be detected.
    for (int i = 0; i < 20; ++i)
        record.cliq[i] = record.cvap[i] = -7.0;
    r_.computeConcentration_px(100000.0, 0.5, &record);
    EXPECT_EQ(record.cliq[0], 1.0);
    EXPECT_EQ(record.cvap[0], 1.0);
    for (int i = R1233zd::NC; i < 20; ++i) {
        EXPECT_EQ(record.cliq[i], -7.0) << i;
        EXPECT_EQ(record.cvap[i], -7.0) << i;
    }
}

// ---- bicubic branches of the accessors and records ----

class ForwardBicubic : public Forward {
  protected:
    void SetUp() override {
        // Runs before the mode is switched. A fatal failure in SetUp keeps the test body from
        // running, so an unusable patch is reported once here, not as a series of numeric
        // mismatches.
        ASSERT_TRUE(bicubicPatchAvailable()) << "the bicubic patch returns NaN or a negative cell flag";
        // The base fixture's members are built before SetUp, so this overrides the bilinear mode
        // chosen there.
        Use_bilinear = false;
    }
};

TEST_F(ForwardBicubic, RecordsAndAccessorsAgreeWhereTheStencilsAgree) {
    // Enthalpy has no saturation-line rule, so the record path and the single-column path build the same
    // patch; so do the saturated columns.
    for (double x : {-0.37, 0.25, 1.5}) {
        SCOPED_TRACE(x);
        const double p = 123456.0;
        GenRefProperties g{}, gdx{}, gdp{};
        SatRefProperties s{};
        int status = 0;
        r_.computeGenValues_px(p, x, &g, status);
        r_.computeGenDxValues_px(p, x, &gdx, status);
        r_.computeGenDpValues_px(p, x, &gdp, status);
        r_.computeSatValues_px(p, x, &s, status);
        // A tight tolerance replaces exact equality: the two paths build equivalent patches but
        // may round differently on the way.
        EXPECT_REL(r_.h_px(p, x), g.h, 1e-12);
        EXPECT_REL(r_.s_px(p, x), g.s, 1e-12);
        EXPECT_REL(r_.dhdx_px(p, x), gdx.h, 1e-12);
        EXPECT_REL(r_.dhdp_px(p, x), gdp.h, 1e-12);
        EXPECT_REL(r_.hsl_px(p, x), s.hsl, 1e-12);
        EXPECT_REL(r_.hsv_px(p, x), s.hsv, 1e-12);
    }
}

TEST_F(ForwardBicubic, RecordPathAppliesNoSaturationLineRuleToTheSpeedOfSound) {
    // The single-column stencil of c is one-sided at x = 1, the record's is centred across the kink.
    GenRefProperties g{};
    int status = 0;
    r_.computeGenValues_px(100000.0, 1.01, &g, status);
    const double single = r_.c_px(100000.0, 1.01);
    // Demands a gap of more than 0.5 %, so the test fails if the record path ever adopts the
    // one-sided stencil. x = 1.01 lies in the cell whose west edge is the saturation line, where
    // the stencils differ.
    EXPECT_GT(std::fabs(g.c - single), 0.005 * std::fabs(single));
    // Cp has a rule on both paths, differently placed: the two agree closely but not exactly.
    r_.computeGenValues_px(100000.0, -0.01, &g, status);
    EXPECT_REL(r_.Cp_px(100000.0, -0.01), g.Cp, 1e-5);
}

TEST_F(ForwardBicubic, SlopeColumnsDifferentiateTheInterpolant) {
    // In bicubic mode hx and vp are taken from the patches of h and v, whereas in bilinear mode vp
    // comes straight from column 16 and hx, this far from the saturation lines, from column 15.
    EXPECT_EQ(r_.hx_px(123456.0, 1.5), Engine::DxFGenPro_PX(5, 123456.0, 1.5));
    EXPECT_EQ(r_.vp_px(123456.0, 1.5), Engine::DpFGenPro_PX(4, 123456.0, 1.5));
    // Bilinear mode must give exactly 1 here; the bicubic result is held to it only within
    // rounding.
    EXPECT_REL(1.0, r_.cliq_px(123456.0, 0.5), 1e-12);
}

} // namespace
