// Quality from (p, v) against an independent transcription of the plain Newton search: forward
// differences of 0.001 throughout. The library differences backward only on liquid-side steps whose
// forward point would pass x = 0; wherever no step of the plain search does that, the two must agree
// to the last bit, in both interpolation modes.
#include <cmath>

#include "interpolation_mode.h"
#include "solver_fixture.h"

namespace solvertest {
namespace {

struct PlainResult {
    double x;
    int status;
    bool crossedTheLine; // some liquid-side forward difference reached past x = 0
};

PlainResult plainVolumeQuality(double p, double v) {
    auto g = [p](double x) { return Engine::FGenPro_PX(4, p, x); };
    PlainResult out{0.0, 0, false};
    double vl, vv;
    double lo, hi;
    if (p > Fluid::PSEUDO) {
        vl = Engine::FGenPro_PX(4, Fluid::PSEUDO, 0.0);
        vv = Engine::FGenPro_PX(4, Fluid::PSEUDO, 1.0);
        lo = -10.0;
        hi = 10.0;
    } else {
        vl = g(0.0);
        vv = g(1.0);
    }
    double x = (v - vl) / (vv - vl);
    bool liquid = false;
    if (p <= Fluid::PSEUDO) {
        if (std::fabs(x - 1.0) < 1e-8) {
            out.x = 1.0;
            return out;
        }
        if (std::fabs(x) < 1e-8) {
            out.x = 0.0;
            return out;
        }
        if (v >= vv) {
            lo = 1.0;
            hi = 10.0;
        } else if (v <= vl) {
            lo = -10.0;
            hi = 0.0;
            liquid = true;
        } else {
            lo = 0.0;
            hi = 1.0;
        }
        x = x < lo ? lo : (x > hi ? hi : x);
    }
    double xn = x + 0.001;
    int count = 0;
    while (std::fabs(xn - x) > 1e-8) {
        if (++count > 29) {
            out.status = 406;
            out.x = xn;
            return out;
        }
        if (count > 1)
            x = xn;
        if (liquid && x + 0.001 > 0.0)
            out.crossedTheLine = true;
        const double g1 = g(x);
        const double slope = (g(x + 0.001) - g1) * 1000.0;
        if (slope == 0.0) {
            out.x = xn;
            return out;
        }
        xn = x - (g1 - v) / slope;
        xn = lo > xn ? lo : (xn > hi ? hi : xn);
    }
    out.x = xn;
    return out;
}

using VolumeQualityReference = SolverTest;

// Lowest valid quality of the row holding p (the bound of the row above never lies higher).
double validLiquidBound(double p) {
    int row, col;
    double xre;
    Engine::computeGenIndex(p, 0.0, row, col, xre);
    return Fluid::ERR[row * 3 + 1];
}

TEST_F(VolumeQualityReference, BitIdenticalWhereNoForwardStepCrossesTheLine) {
    for (bool bilinear : {true, false}) {
        ModeScope mode(bilinear);
        int compared = 0, identicalLiquid = 0, nearLine = 0;
        for (int i = 0; i <= 60; ++i) {
            const double p = Fluid::PLGEN * std::pow(Fluid::PUGEN / Fluid::PLGEN, i / 60.0);
            const double xlow = validLiquidBound(p);
            for (int j = 0; j <= 50; ++j) {
                // Liquid from the valid bound up to the line, then two-phase and vapour states.
                const double x = j < 30 ? xlow + (-0.001 - xlow) * j / 29.0 : 0.05 + (2.0 - 0.05) * (j - 30) / 20.0;
                const double v = Engine::FGenPro_PX(4, p, x);
                SCOPED_TRACE(::testing::Message() << (bilinear ? "bilinear" : "bicubic") << " p " << p << " x " << x);
                const PlainResult plain = plainVolumeQuality(p, v);
                int status = -77;
                const double found = r.x_pv(p, v, status);
                if (plain.crossedTheLine) {
                    // The plain search creeps here with the two-phase slope; the library must still solve.
                    ++nearLine;
                    EXPECT_EQ(0, status);
                    EXPECT_LE(std::fabs(Engine::FGenPro_PX(4, p, found) - v), 1e-9 * v);
                    continue;
                }
                ++compared;
                if (x < 0.0)
                    ++identicalLiquid;
                EXPECT_EQ(plain.status, status);
                EXPECT_EQ(plain.x, found);
            }
        }
        // Both kinds must occur in numbers, or the comparison proves nothing.
        EXPECT_GT(identicalLiquid, 400) << (bilinear ? "bilinear" : "bicubic");
        EXPECT_GT(nearLine, 400) << (bilinear ? "bilinear" : "bicubic");
        EXPECT_GT(compared, identicalLiquid);
    }
}

} // namespace
} // namespace solvertest
