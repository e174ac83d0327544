// The calibrated floor: the least a table lookup can cost on this machine. One bilinear interpolation
// with one std::log for the row, written inline, in a private copy of a table of the size and layout of
// GEN, at the same states as the library rows. Every forward row of the report is a multiple of it.
#include <algorithm>
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_states.h"

namespace {

using vuvbench::Access;
using vuvbench::R1233zd;

// A copy, so that the floor shares neither code nor cache lines with the library; same values, so the
// arithmetic meets the same numbers.
const std::vector<float> &floorTable() {
    static const std::vector<float> table(R1233zd::GEN,
                                          R1233zd::GEN + R1233zd::NPGEN * R1233zd::NXGEN * R1233zd::NGENCOL);
    return table;
}

inline double floorLookup(const float *table, int k, double p, double x) {
    using F = R1233zd;
    const int row = std::clamp(static_cast<int>((std::log(p) - F::logPLGEN) * F::logP_RE), 0, F::NPGEN - 2);
    const int col = std::clamp(static_cast<int>((x - F::XLGEN) * F::XINCGEN_RE), 0, F::NXGEN - 2);
    const float *sw = table + (row * F::NXGEN + col) * F::NGENCOL;
    const float *nw = sw + F::NXGEN * F::NGENCOL;
    const double p0 = sw[0];
    const double fp = (p - p0) / (nw[0] - p0);
    const double fx = (x - sw[1]) * F::XINCGEN_RE;
    return sw[k] * ((1.0 - fp) * (1.0 - fx)) + ((1.0 - fp) * fx) * sw[k + F::NGENCOL] + ((1.0 - fx) * fp) * nw[k] +
           (fx * fp) * nw[k + F::NGENCOL];
}

void BM_Floor(benchmark::State &state, Access access) {
    state.SetLabel("floor");
    const float *table = floorTable().data();
    const auto &st = vuvbench::states(access);
    std::vector<vuvbench::Pair> in;
    for (const auto &s : st)
        in.push_back({s.p, s.x});
    std::size_t i = 0;
    const std::size_t n = in.size();
    for (auto _ : state) {
        benchmark::DoNotOptimize(floorLookup(table, 2, in[i].a, in[i].b));
        if (++i == n)
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK_CAPTURE(BM_Floor, random, Access::random)->Name("Floor/bilinear_log/random")->MinTime(vuvbench::kMinTime * 4);
BENCHMARK_CAPTURE(BM_Floor, march, Access::march)->Name("Floor/bilinear_log/march")->MinTime(vuvbench::kMinTime * 4);

} // namespace
