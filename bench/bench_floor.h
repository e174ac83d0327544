// The calibrated floor: the least a table lookup can cost on this machine. One bilinear interpolation
// with one std::log for the row, written inline: the lookup of the Forward/floor_bilinear_log rows of
// bench_forward.cpp. The suite measures it next to each of its rows, at that row's states, so that a
// multiple of the floor compares like with like and does not drift with the load of the machine during
// a long run. Next to a row it reads GEN itself, not a copy: a copy would be evicted from L3 by the
// row's own calls and make the floor look dearer than the library at random states.
#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_states.h"

namespace vuvbench {

inline double floorLookup(const float* table, int k, double p, double x) {
    using F = R1233zd;
    const int row = std::clamp(static_cast<int>((std::log(p) - F::logPLGEN) * F::logP_RE), 0, F::NPGEN - 2);
    const int col = std::clamp(static_cast<int>((x - F::XLGEN) * F::XINCGEN_RE), 0, F::NXGEN - 2);
    const float* sw = table + (row * F::NXGEN + col) * F::NGENCOL;
    const float* nw = sw + F::NXGEN * F::NGENCOL;
    const double p0 = sw[0];
    const double fp = (p - p0) / (nw[0] - p0);
    const double fx = (x - sw[1]) * F::XINCGEN_RE;
    return sw[k] * ((1.0 - fp) * (1.0 - fx)) + ((1.0 - fp) * fx) * sw[k + F::NGENCOL] + ((1.0 - fx) * fp) * nw[k] +
           (fx * fp) * nw[k + F::NGENCOL];
}

// The floor's inputs at the states of an access pattern.
inline const std::vector<Pair>& floorInputs(Access access) {
    auto make = [](Access a) {
        std::vector<Pair> in;
        for (const State& s : states(a))
            in.push_back({s.p, s.x});
        return in;
    };
    static const std::vector<Pair> randomInputs = make(Access::random);
    static const std::vector<Pair> marchInputs = make(Access::march);
    return access == Access::random ? randomInputs : marchInputs;
}

// The floor measured now: the best of three passes of 16384 calls (a millisecond or so each), ns per
// call. Rotating through the states keeps a random pass on cells the previous pass did not warm.
inline double floorNow(Access access) {
    const float* table = R1233zd::GEN;
    const std::vector<Pair>& in = floorInputs(access);
    static std::size_t start = 0;
    constexpr int kCalls = 16384;
    double best = 1e300;
    for (int pass = 0; pass < 3; ++pass) {
        std::size_t i = start % in.size();
        const auto t0 = std::chrono::steady_clock::now();
        for (int n = 0; n < kCalls; ++n) {
            benchmark::DoNotOptimize(floorLookup(table, 2, in[i].a, in[i].b));
            if (++i == in.size())
                i = 0;
        }
        const auto t1 = std::chrono::steady_clock::now();
        start = i;
        best = std::min(best, std::chrono::duration<double, std::nano>(t1 - t0).count() / kCalls);
    }
    return best;
}

} // namespace vuvbench
