// Quality from (p, v): at a state made from a known quality, the search gives that quality back, with its
// status 0 and the volume it was given, in both interpolation modes; the liquid from the row's lowest valid
// x up to the bubble line (where v hardly changes with x, so any slip in the search shows as a wrong x), the
// dome and the vapour. The specific volume rises with x along every row, so the answer is unique.
#include <cmath>

#include "interpolation_mode.h"
#include "solver_fixture.h"

namespace solvertest {
namespace {

using VolumeQualityReference = SolverTest;

// Lowest valid quality of the row holding p (the bound of the row above never lies higher).
double validLiquidBound(double p) {
    int row, col;
    double xre;
    Engine::computeGenIndex(p, 0.0, row, col, xre);
    return Fluid::ERR[row * 3 + 1];
}

TEST_F(VolumeQualityReference, TheQualityOfAKnownStateComesBack) {
    for (bool bilinear : {true, false}) {
        ModeScope mode(bilinear);
        int liquid = 0, other = 0;
        for (int i = 0; i <= 60; ++i) {
            const double p = Fluid::PLGEN * std::pow(Fluid::PUGEN / Fluid::PLGEN, i / 60.0);
            const double xlow = validLiquidBound(p);
            for (int j = 0; j <= 50; ++j) {
                // Liquid from the valid bound up to the line, then two-phase and vapour states.
                const double x = j < 30 ? xlow + (-0.001 - xlow) * j / 29.0 : 0.05 + (2.0 - 0.05) * (j - 30) / 20.0;
                const double v = Engine::FGenPro_PX(4, p, x);
                SCOPED_TRACE(::testing::Message() << (bilinear ? "bilinear" : "bicubic") << " p " << p << " x " << x);
                int status = -77;
                const double found = r.x_pv(p, v, status);
                EXPECT_EQ(0, status);
                // the search converges to 1e-8 in x; the liquid's small slope allows no more than that
                EXPECT_NEAR(x, found, 1e-6);
                EXPECT_LE(std::fabs(Engine::FGenPro_PX(4, p, found) - v), 1e-9 * v);
                ++(x < 0.0 ? liquid : other);
            }
        }
        EXPECT_GT(liquid, 1500);
        EXPECT_GT(other, 1000);
    }
}

} // namespace
} // namespace solvertest
