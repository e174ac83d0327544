// What the state entry's search (engine/state_search.h) takes from the tables without a lookup: a bicubic
// scan sample well inside the dome whose two superheat columns (T and Ts) agree at its cell's corners is
// taken as the lookup's own residual, so the bicubic superheat there must be zero to the bit, at the row's
// pressure and at every x a row solve could land on near the sample. Both data sets.
#include <cmath>
#include <cstdio>
#include <random>

#include <gtest/gtest.h>

#include "interpolation_mode.h"
#include "state_newton.h"

namespace {

namespace rp = RefrigerantProperties;

template <class F> void checkDataSet(const char *dataSet) {
    rp::Refrigerant<F> r;
    InterpolationScope scope(Interpolation::bicubic);
    std::mt19937_64 rng(0x1233);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int checked = 0, nonzero = 0;
    for (int i = 0; i < 40000; ++i) {
        const int row = static_cast<int>(unit(rng) * (F::NPGEN - 1));
        const float *south = &F::GEN[row * F::NXGEN * F::NGENCOL];
        const double p = south[0];
        const double xSample = 0.1 + 0.8 * unit(rng);
        const int c = static_cast<int>((xSample - F::XLGEN) * F::XINCGEN_RE);
        const float *a = south + c * F::NGENCOL, *b = a + F::NGENCOL;
        if (a[2] != a[3] || b[2] != b[3])
            continue; // the search takes such a sample through the lookup
        // the row solve's x lies within a few per cent of a cell of the line's (the dome is linear in x)
        for (double dx : {-0.01, 0.0, 0.01}) {
            const double x = xSample + dx;
            int status = 0;
            rp::GenRefProperties record{};
            r.computeGenValues_px(p, x, &record, status);
            if (status != 501)
                continue;
            ++checked;
            const double superheat = r.dTsh_px(p, x);
            if (superheat != 0.0 && ++nonzero <= 5)
                ADD_FAILURE() << dataSet << ": dTsh(" << p << ", " << x << ") = " << superheat;
        }
    }
    EXPECT_GT(checked, 10000) << dataSet;
    EXPECT_EQ(nonzero, 0) << dataSet;
}

TEST(StateSearchDome, BicubicSuperheatIsZeroWhereTheSearchTakesTheTable) {
    checkDataSet<rp::R1233zd>("original");
    checkDataSet<rp::R1233zdCurrent>("current");
}

} // namespace
