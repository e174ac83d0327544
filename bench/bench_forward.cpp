// The forward engine against its own floor: T_px, h_px, hsl_px, dhdp_px and computeGenValues_px through
// the dispatch table of a host's instance, at
//   cold: random valid states over the whole table, a fresh cell on every call (the 16.5 MB table and
//         the 16 MB of states do not stay in L1/L2);
//   warm: 16 states in four neighbouring cells, repeated, so table and states stay in L1.
// The floor is one bilinear interpolation with one std::log for the row, written inline, on a private
// copy of a table of the size and layout of GEN, at the same states. Targets: T_px within 2x of the
// floor; computeGenValues_px (twelve columns) below twelve T_px.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "Refrig.h"
#include "vuvO1233di.h"
#include "bench_floor.h"

namespace {

using RefrigerantProperties::GenRefProperties;
using RefrigerantProperties::R1233zd;
using RefrigerantProperties::RefrigerantInterface;

struct PX {
    double p, x;
};

RefrigerantInterface &instance() {
    static RefrigerantInterface *r = createRefrigerant();
    return *r;
}

std::uint64_t splitmix(std::uint64_t &s) {
    std::uint64_t z = (s += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
double uniform(std::uint64_t &s) { return static_cast<double>(splitmix(s) >> 11) * 0x1.0p-53; }

// Valid single-phase and two-phase states: x within the validity range of both rows around p.
const std::vector<PX> &coldStates() {
    static const std::vector<PX> states = [] {
        std::vector<PX> out;
        std::uint64_t seed = 0x1233d;
        const double logLow = std::log(R1233zd::PLGEN), logHigh = std::log(R1233zd::PUGEN);
        while (out.size() < (1u << 20)) {
            const double p = std::exp(logLow + (logHigh - logLow) * uniform(seed));
            const int row =
                std::min(static_cast<int>((std::log(p) - R1233zd::logPLGEN) * R1233zd::logP_RE), R1233zd::NPGEN - 2);
            const double lo = std::fmax(R1233zd::ERR[row * 3 + 1], R1233zd::ERR[row * 3 + 4]);
            const double hi = std::fmin(R1233zd::ERR[row * 3 + 2], R1233zd::ERR[row * 3 + 5]);
            out.push_back({p, lo + (hi - lo) * uniform(seed)});
        }
        return out;
    }();
    return states;
}

const std::vector<PX> &warmStates() {
    static const std::vector<PX> states = [] {
        std::vector<PX> out;
        for (int i = 0; i < 16; ++i)
            out.push_back({100000.0 + 300.0 * (i % 4), 1.2 + 0.009 * (i / 4)});
        return out;
    }();
    return states;
}

const std::vector<PX> &statesFor(bool cold) { return cold ? coldStates() : warmStates(); }

const std::vector<float> &floorTable() {
    static const std::vector<float> table(R1233zd::GEN,
                                          R1233zd::GEN + R1233zd::NPGEN * R1233zd::NXGEN * R1233zd::NGENCOL);
    return table;
}

using vuvbench::floorLookup;

template <class Call> void overStates(benchmark::State &state, bool cold, Call call) {
    const std::vector<PX> &in = statesFor(cold);
    const bool saved = Use_bilinear;
    Use_bilinear = true;
    std::size_t i = 0;
    const std::size_t n = in.size();
    for (auto _ : state) {
        call(in[i]);
        if (++i == n)
            i = 0;
    }
    Use_bilinear = saved;
    state.SetItemsProcessed(state.iterations());
}

void BM_ForwardFloor(benchmark::State &state, bool cold) {
    const float *table = floorTable().data();
    overStates(state, cold, [table](const PX &s) { benchmark::DoNotOptimize(floorLookup(table, 2, s.p, s.x)); });
}

void BM_T_px(benchmark::State &state, bool cold) {
    RefrigerantInterface &r = instance();
    overStates(state, cold, [&r](const PX &s) { benchmark::DoNotOptimize(r.T_px(s.p, s.x)); });
}

void BM_h_px(benchmark::State &state, bool cold) {
    RefrigerantInterface &r = instance();
    overStates(state, cold, [&r](const PX &s) { benchmark::DoNotOptimize(r.h_px(s.p, s.x)); });
}

void BM_hsl_px(benchmark::State &state, bool cold) {
    RefrigerantInterface &r = instance();
    overStates(state, cold, [&r](const PX &s) { benchmark::DoNotOptimize(r.hsl_px(s.p, s.x)); });
}

void BM_dhdp_px(benchmark::State &state, bool cold) {
    RefrigerantInterface &r = instance();
    overStates(state, cold, [&r](const PX &s) { benchmark::DoNotOptimize(r.dhdp_px(s.p, s.x)); });
}

void BM_computeGenValues_px(benchmark::State &state, bool cold) {
    RefrigerantInterface &r = instance();
    overStates(state, cold, [&r](const PX &s) {
        GenRefProperties record;
        int status = 0;
        r.computeGenValues_px(s.p, s.x, &record, status);
        benchmark::DoNotOptimize(record);
        benchmark::DoNotOptimize(status);
    });
}

#define VUV_FORWARD_BENCH(fn, name)                                                                                    \
    BENCHMARK_CAPTURE(fn, cold, true)->Name("Forward/" name "/cold")->MinTime(0.3);                                    \
    BENCHMARK_CAPTURE(fn, warm, false)->Name("Forward/" name "/warm")->MinTime(0.3);

VUV_FORWARD_BENCH(BM_ForwardFloor, "floor_bilinear_log")
VUV_FORWARD_BENCH(BM_T_px, "T_px")
VUV_FORWARD_BENCH(BM_h_px, "h_px")
VUV_FORWARD_BENCH(BM_hsl_px, "hsl_px")
VUV_FORWARD_BENCH(BM_dhdp_px, "dhdp_px")
VUV_FORWARD_BENCH(BM_computeGenValues_px, "computeGenValues_px")

} // namespace
