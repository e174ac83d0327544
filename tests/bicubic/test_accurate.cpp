// The accurate interpolation (Use_bilinear false, Use_accurate true): inside the dome every column is the blend
// by x of its saturated columns, the cells next to a line take their x slopes there from their own phase and
// meet the dome on the line, the derivatives are those of the interpolant, the quality of (p, h) inverts the
// dome's enthalpy, and next to the lines the properties follow the models the tables were generated from.
#include <cmath>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "Refrig.h"
#include "eos.h"
#include "interpolation_mode.h"
#include "tolerance.h"
#include "transport.h"
#include "vuvO1233di.h"

namespace {

using namespace RefrigerantProperties;

template <class F> struct DataSet;
template <> struct DataSet<R1233zd> {
    static constexpr const char *kName = "original";
};
template <> struct DataSet<R1233zdCurrent> {
    static constexpr const char *kName = "current";
};

template <class F> double table(int row, int col, int k) {
    return static_cast<double>(F::GEN[(static_cast<long>(row) * F::NXGEN + col) * F::NGENCOL + k]);
}
constexpr int kLiquid = 106, kVapour = 156; // table columns of x = 0 and x = 1

// Pressures off the grid: the first and last cell rows, and inside.
constexpr double kPressures[] = {5012.3, 7777.7, 77777.7, 612345.0, 1500001.0, 1999000.0};
// Columns of the general records (the derivative columns have their own test below).
constexpr int kColumns[] = {2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13};

template <class F> class Accurate : public ::testing::Test {
  protected:
    Accurate() : mode_(Interpolation::accurate) {}
    InterpolationScope mode_;
    Refrigerant<F> engine_;
};
using DataSets = ::testing::Types<R1233zd, R1233zdCurrent>;
TYPED_TEST_SUITE(Accurate, DataSets);

// On a table row the dome curves pass through the stored saturated values, so every column that blends is
// their blend by x, in the slivers next to the lines as in the middle; vx is the x slope of that blend. (The
// top row is left out: its cell reaches to the pseudo-critical limit, as the bicubic stencil's does.)
TYPED_TEST(Accurate, DomeIsTheBlendOfTheSaturatedColumns) {
    using F = TypeParam;
    for (int row : {0, 1, 538, 1000, 1075}) {
        const double p = table<F>(row, kLiquid, 0);
        for (double x : {0.0, 5e-5, 0.013, 0.5, 0.987, 0.99995}) {
            for (int k = 2; k <= 16; ++k) {
                const double l = table<F>(row, kLiquid, k), v = table<F>(row, kVapour, k);
                EXPECT_REL(l + x * (v - l), Refrigerant<F>::FGenPro_PX(k, p, x), 1e-13) << "row " << row << " x " << x << " k " << k;
                EXPECT_REL(v - l, Refrigerant<F>::DxFGenPro_PX(k, p, x), 1e-13) << "row " << row << " x " << x << " k " << k;
            }
            const double vl = table<F>(row, kLiquid, 4), vv = table<F>(row, kVapour, 4);
            EXPECT_REL(vv - vl, Refrigerant<F>::FGenPro_PX(17, p, x), 1e-13) << "row " << row << " x " << x;
            EXPECT_REL(vv - vl, this->engine_.vx_px(p, x), 1e-13) << "row " << row << " x " << x;
        }
    }
}

// Approached from either side, a line gives the same values and the same p slopes: the line cells' p slopes
// are the dome curves' own. x = 1 itself lies in the vapour cell, x = 0 in the dome. Each side is taken 1e-13
// from the line and carried onto it along its own x slope; the scales are the values' change over a cell.
TYPED_TEST(Accurate, LineCellsMeetTheDomeOnTheLines) {
    using F = TypeParam;
    using R = Refrigerant<F>;
    constexpr double d = 1e-13;
    for (double p : kPressures) {
        for (int k : kColumns) {
            for (double line : {0.0, 1.0}) {
                // [below, above]: the states just below and just above the line, or on it.
                const double below = line == 0.0 ? -d : 1.0 - d, above = line == 0.0 ? 0.0 : 1.0;
                const double fromBelow = R::FGenPro_PX(k, p, below) + (above - below) * R::DxFGenPro_PX(k, p, below);
                const double slopeScale = std::fabs(R::DxFGenPro_PX(k, p, below)) * 0.02;
                EXPECT_NEAR(fromBelow, R::FGenPro_PX(k, p, above), 1e-10 * (std::fabs(fromBelow) + slopeScale))
                    << "p " << p << " k " << k << " line " << line;
                const double dpBelow = R::DpFGenPro_PX(k, p, below), dpAbove = R::DpFGenPro_PX(k, p, above);
                const double dpJump = std::fabs(R::DpFGenPro_PX(k, p, 1.0 - d) - R::DpFGenPro_PX(k, p, d));
                EXPECT_NEAR(dpBelow, dpAbove, 1e-8 * std::fabs(dpAbove) + 2 * d * dpJump + 1e-300)
                    << "p " << p << " k " << k << " line " << line;
            }
        }
    }
}

// Ts is the same in every record of a row, and so at every x of a row in the accurate mode too: along p every
// cell takes the bicubic stencil's rows (the first and last rows and the pseudo-critical cut of the top ones
// included), the dome and the cells next to the lines as well as the others.
TYPED_TEST(Accurate, SaturationTemperatureIsTheSameAlongARow) {
    using R = Refrigerant<TypeParam>;
    for (double p : {kPressures[0], kPressures[1], kPressures[3], kPressures[5], 1999900.0}) {
        const double Ts = R::FGenPro_PX(3, p, 0.5);
        for (double x : {-1.5, -0.3, -0.01, -1e-6, 0.0, 0.3, 0.99, 1.0, 1.01, 1.8})
            EXPECT_REL(Ts, R::FGenPro_PX(3, p, x), 1e-13) << "p " << p << " x " << x;
    }
}

// Slope at a0 of the parabola through three table points: the one-sided second-order slope.
double parabolaSlope(double f0, double f1, double f2, double a0, double a1, double a2) {
    const double s01 = (f1 - f0) / (a1 - a0), s12 = (f2 - f1) / (a2 - a1);
    return s01 - (s12 - s01) * (a1 - a0) / (a2 - a0);
}

// At a line the x slope of the single-phase cell comes from that phase's own points, not across the kink.
TYPED_TEST(Accurate, LineCornersTakeTheSlopeOfTheirOwnPhase) {
    using F = TypeParam;
    for (int row : {0, 538, 1075}) {
        const double p = table<F>(row, kLiquid, 0);
        auto x = [row](int col) { return table<F>(row, col, 1); };
        for (int k : kColumns) {
            auto f = [row, k](int col) { return table<F>(row, col, k); };
            const double liquid = parabolaSlope(f(kLiquid), f(kLiquid - 1), f(kLiquid - 2), x(kLiquid), x(kLiquid - 1),
                                                x(kLiquid - 2));
            const double vapour = parabolaSlope(f(kVapour), f(kVapour + 1), f(kVapour + 2), x(kVapour), x(kVapour + 1),
                                                x(kVapour + 2));
            EXPECT_REL(liquid, Refrigerant<F>::DxFGenPro_PX(k, p, -1e-12), 1e-7) << "row " << row << " k " << k;
            EXPECT_REL(vapour, Refrigerant<F>::DxFGenPro_PX(k, p, 1.0), 1e-7) << "row " << row << " k " << k;
        }
    }
}

// The derivative operations and records differentiate the interpolant itself: central differences of the
// values agree with them in every kind of cell, up to the lines from each side.
TYPED_TEST(Accurate, DerivativesAreThoseOfTheInterpolant) {
    using F = TypeParam;
    using R = Refrigerant<F>;
    for (double p : kPressures) {
        for (double x : {-0.3, -0.0101, -1e-5, 1e-5, 0.0101, 0.5, 0.9899, 1.0 - 1e-5, 1.0 + 1e-5, 1.0101, 1.7}) {
            const double dx = 1e-7, dp = 1e-6 * p;
            GenRefProperties ddx, ddp;
            int status = 0;
            this->engine_.computeGenDxValues_px(p, x, &ddx, status);
            this->engine_.computeGenDpValues_px(p, x, &ddp, status);
            // The derivative operations bound the slopes of invalid states; the records do not.
            if (status != 0 && status != 501)
                continue;
            const double recordX[] = {ddx.T, ddx.Ts, ddx.v, ddx.h, ddx.s, ddx.Cp, ddx.mu, ddx.lambda, ddx.CpCv, ddx.n_is, ddx.c};
            const double recordP[] = {ddp.T, ddp.Ts, ddp.v, ddp.h, ddp.s, ddp.Cp, ddp.mu, ddp.lambda, ddp.CpCv, ddp.n_is, ddp.c};
            for (int i = 0; i < 11; ++i) {
                const int k = kColumns[i];
                const double alongX = (R::FGenPro_PX(k, p, x + dx) - R::FGenPro_PX(k, p, x - dx)) / (2 * dx);
                const double alongP = (R::FGenPro_PX(k, p + dp, x) - R::FGenPro_PX(k, p - dp, x)) / (2 * dp);
                const double scaleX = std::fabs(R::FGenPro_PX(k, p, x)) * 1e-6 + std::fabs(alongX);
                const double scaleP = std::fabs(R::FGenPro_PX(k, p, x)) / p * 1e-6 + std::fabs(alongP);
                EXPECT_NEAR(alongX, R::DxFGenPro_PX(k, p, x), 1e-4 * scaleX) << "p " << p << " x " << x << " k " << k;
                EXPECT_NEAR(alongP, R::DpFGenPro_PX(k, p, x), 1e-4 * scaleP) << "p " << p << " x " << x << " k " << k;
                EXPECT_REL(R::DxFGenPro_PX(k, p, x), recordX[i], 1e-13) << "p " << p << " x " << x << " k " << k;
                EXPECT_REL(R::DpFGenPro_PX(k, p, x), recordP[i], 1e-13) << "p " << p << " x " << x << " k " << k;
            }
        }
    }
}

// The quality of (p, h) comes from the dome's own saturated enthalpies, so it gives back the x of h_px.
TYPED_TEST(Accurate, QualityOfEnthalpyInvertsTheDome) {
    for (double p : kPressures)
        for (double x : {1e-6, 0.3, 0.999999}) {
            const double h = this->engine_.h_px(p, x);
            EXPECT_NEAR(x, this->engine_.x_ph(p, h), 1e-12) << "p " << p << " x " << x;
        }
}

// While Use_bilinear is true, Use_accurate changes nothing.
TYPED_TEST(Accurate, BilinearIgnoresTheAccurateSwitch) {
    using R = Refrigerant<TypeParam>;
    Use_bilinear = true;
    for (double p : kPressures)
        for (double x : {-1e-5, 5e-5, 0.5, 1.00001}) {
            Use_accurate = false;
            const double before = R::FGenPro_PX(4, p, x);
            Use_accurate = true;
            EXPECT_EQ(before, R::FGenPro_PX(4, p, x)) << "p " << p << " x " << x;
        }
}

// Next to the lines, in the four cells of every row, each property keeps within 1e-4 of its data set's
// models (the original set's liquid viscosity, whose model is itself kinked near 208 K, within 1e-3), through
// the forward record and through the (p, h) record with its quality; inside the dome the models' values are
// the blends of their saturated values, as the tables define them.
TYPED_TEST(Accurate, NearTheLinesFollowsTheModels) {
    using F = TypeParam;
    const vuvgen::Model &model = vuvgen::model(*vuvgen::find_data_set(DataSet<F>::kName));
    std::uint64_t seed = 0x9e3779b97f4a7c15ULL;
    auto uniform = [&seed]() {
        seed ^= seed << 13, seed ^= seed >> 7, seed ^= seed << 17;
        return static_cast<double>(seed >> 11) * 0x1.0p-53;
    };
    struct Values {
        double T, v, h, s, Cp, CpCv, c, mu, lambda;
    };
    auto phase = [&model](const vuvgen::Props &st) {
        const vuvgen::Transport tr = vuvgen::transport(model, st.T, st.rho);
        return Values{st.T, st.v, st.h, st.s, st.cp, st.cp / st.cv, st.w, tr.eta, tr.lambda};
    };
    const char *names[] = {"T", "v", "h", "s", "Cp", "CpCv", "c", "mu", "lambda"};
    for (int cell = 0; cell < 4; ++cell) {
        for (int i = 0; i < 1000; ++i) {
            const double p = F::PLGEN * std::pow(F::PUGEN / F::PLGEN, uniform());
            const double d = i % 2 ? 0.02 * uniform() : 0.02 * std::pow(10.0, -5.0 * uniform());
            const double x = cell == 0 ? -d : cell == 1 ? d : cell == 2 ? 1.0 - d : 1.0 + d;
            const vuvgen::Saturation sat = vuvgen::saturation_p(model, p);
            const double h = sat.liquid.h + x * (sat.vapour.h - sat.liquid.h);
            Values ref;
            if (cell == 1 || cell == 2) {
                const Values l = phase(sat.liquid), g = phase(sat.vapour);
                const double *a = &l.T, *b = &g.T;
                double *r = &ref.T;
                for (int k = 0; k < 9; ++k)
                    r[k] = (1.0 - x) * a[k] + x * b[k];
                ref.T = sat.T;
                ref.h = h;
            } else {
                ref = phase(vuvgen::flash_ph(model, p, h, cell == 0));
            }
            GenRefProperties px;
            GenRefPropertiesAll ph;
            int status = 0;
            this->engine_.computeGenValues_px(p, x, &px, status);
            this->engine_.computeGenValues_ph(p, h, &ph, status);
            const Values byPx{px.T, px.v, px.h, px.s, px.Cp, px.CpCv, px.c, px.mu, px.lambda};
            const Values byPh{ph.T, ph.v, ph.h, ph.s, ph.Cp, ph.CpCv, ph.c, ph.mu, ph.lambda};
            const double *r = &ref.T;
            for (int k = 0; k < 9; ++k) {
                // h and s have a conventional zero: relative to |h| + 1e5 J/kg and |s| + 1e3 J/(kg K).
                const double scale = k == 2 ? std::fabs(r[k]) + 1e5 : k == 3 ? std::fabs(r[k]) + 1e3 : std::fabs(r[k]);
                const bool kinkedModel = std::string(DataSet<F>::kName) == "original" && k == 7 && cell == 0;
                const double tolerance = kinkedModel ? 1e-3 : 1e-4;
                for (const Values *lib : {&byPx, &byPh})
                    EXPECT_LE(std::fabs((&lib->T)[k] - r[k]) / scale, tolerance)
                        << names[k] << " at p " << p << " x " << x << (lib == &byPx ? " (p, x)" : " (p, h)");
            }
        }
    }
}

} // namespace
