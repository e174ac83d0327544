// Every state record and status-reporting solver, in both interpolation modes, on inputs from valid
// states and on a coarse grid over the whole input space: no answer with status 0 or 501 may break the
// promise (inside the tables, inputs given back, fields finite and physical).
#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

#include "Refrig.h"
#include "status_sweep.h"

namespace {

// VUV_SWEEP_SIZE scales the valid-state grid (default 10 x 10 states per operation and mode).
int gridSize() {
    const char *size = std::getenv("VUV_SWEEP_SIZE");
    const int n = size != nullptr ? std::atoi(size) : 0;
    return n > 0 ? n : 10;
}

template <class Fluid> void sweepDataSet() {
    RefrigerantProperties::Refrigerant<Fluid> engine;
    RefrigerantProperties::RefrigerantInterface &r = engine;
    const vuvsweep::Judge judge(r, Fluid::ERR, Fluid::NPGEN);
    const bool saved = Use_bilinear;
    vuvsweep::SweepResult result;
    for (bool bilinear : {true, false}) {
        Use_bilinear = bilinear;
        vuvsweep::sweepMode(r, judge, bilinear, gridSize(), gridSize(), result);
    }
    Use_bilinear = saved;
    vuvsweep::printCounts(result, stdout);
    long trusted = 0;
    for (const auto &entry : result.counts) {
        EXPECT_EQ(0, entry.second.wrong) << entry.first;
        trusted += entry.second.trusted;
    }
    for (const vuvsweep::Violation &v : result.violations)
        ADD_FAILURE() << v.op << (v.bilinear ? " bilinear" : " bicubic") << " (" << v.a << ", " << v.b << ") status "
                      << v.status << ": " << v.why;
    // Most valid-state inputs must still be answered, or the sweep proves nothing.
    EXPECT_GT(trusted, 10000);
    EXPECT_EQ(71u, result.counts.size()); // 26 + 26 state records, 2 records at (p, x), 14 + 3 solvers
}

TEST(StatusSweep, EveryTrustedAnswerKeepsThePromise) { sweepDataSet<RefrigerantProperties::R1233zd>(); }

TEST(StatusSweep, EveryTrustedAnswerKeepsThePromiseWithTheCurrentDataSet) {
    sweepDataSet<RefrigerantProperties::R1233zdCurrent>();
}

} // namespace
