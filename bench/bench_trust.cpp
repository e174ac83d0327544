// What the trust check costs the state records: each record against the same code with the check left out
// (the search, the lookup at the state found and the copy into the record, with no give-back or range
// test), in one run, over the same states. The records judge the inputs on the fields they hold, so
// the difference is a few comparisons.
#include <cmath>
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "Refrig.h"

namespace {

using namespace RefrigerantProperties;
using Engine = Refrigerant<R1233zd>;

struct State {
    double p, x, h, T, v;
};

// Valid states, random over the table (seeded), or along one isobar in small steps of x (a march).
std::vector<State> makeStates(bool march) {
    std::vector<State> out;
    std::uint64_t seed = 0x2545f4914f6cdd1dULL;
    auto uniform = [&seed] {
        seed ^= seed << 13, seed ^= seed >> 7, seed ^= seed << 17;
        return static_cast<double>(seed >> 11) * 0x1.0p-53;
    };
    Engine engine;
    RefrigerantInterface &r = engine;
    while (out.size() < 1024) {
        const double p = march ? 3e5 : 1e4 * std::pow(1.9e6 / 1e4, uniform());
        const double x = march ? -0.9 + 2.8 * static_cast<double>(out.size()) / 1024.0 : -0.9 + 2.8 * uniform();
        GenRefProperties g{};
        int status = 0;
        r.computeGenValues_px(p, x, &g, status);
        if (status == 0 || status == 501)
            out.push_back({p, x, g.h, g.T, g.v});
    }
    return out;
}

template <class Call> void overStates(benchmark::State &state, bool march, Call call) {
    Engine engine;
    const std::vector<State> states = makeStates(march);
    std::size_t i = 0;
    for (auto _ : state) {
        GenRefPropertiesAll record;
        int status = 0;
        call(engine, states[i], record, status);
        benchmark::DoNotOptimize(record);
        benchmark::DoNotOptimize(status);
        i = (i + 1) % states.size();
    }
    state.SetItemsProcessed(state.iterations());
}

// The record at (p, x) as the state records fill it, without a verdict on the state.
void fillUnchecked(Engine &e, double p, double x, GenRefPropertiesAll &record, int &status) {
    GenRefProperties g{};
    e.computeGenValues_px(p, x, &g, status);
    record = {p, x, g.T, g.Ts, g.v, g.h, g.s, g.Cp, g.mu, g.lambda, g.CpCv, g.n_is, g.c, g.dTglide};
}

void BM_TrustPhRecord(benchmark::State &state) {
    overStates(state, state.range(0) != 0, [](Engine &e, const State &s, GenRefPropertiesAll &r, int &status) {
        e.computeGenValues_ph(s.p, s.h, &r, status);
    });
}
void BM_TrustPhRecordUnchecked(benchmark::State &state) {
    overStates(state, state.range(0) != 0, [](Engine &e, const State &s, GenRefPropertiesAll &r, int &status) {
        fillUnchecked(e, s.p, e.x_ph(s.p, s.h), r, status);
    });
}
void BM_TrustPTRecord(benchmark::State &state) {
    overStates(state, state.range(0) != 0, [](Engine &e, const State &s, GenRefPropertiesAll &r, int &status) {
        e.computeGenValues_pT(s.p, s.T, &r, status);
    });
}
void BM_TrustPTRecordUnchecked(benchmark::State &state) {
    overStates(state, state.range(0) != 0, [](Engine &e, const State &s, GenRefPropertiesAll &r, int &status) {
        fillUnchecked(e, s.p, e.x_pT(s.p, s.T), r, status);
    });
}
void BM_TrustPvRecord(benchmark::State &state) {
    overStates(state, state.range(0) != 0, [](Engine &e, const State &s, GenRefPropertiesAll &r, int &status) {
        e.computeGenValues_pv(s.p, s.v, &r, status);
    });
}
void BM_TrustPvRecordUnchecked(benchmark::State &state) {
    overStates(state, state.range(0) != 0, [](Engine &e, const State &s, GenRefPropertiesAll &r, int &status) {
        fillUnchecked(e, s.p, e.qualitySearch_pv(s.p, s.v, status), r, status);
        r.v = s.v;
    });
}

// 1: a march along an isobar, 0: random states.
BENCHMARK(BM_TrustPhRecord)->Arg(1)->Arg(0);
BENCHMARK(BM_TrustPhRecordUnchecked)->Arg(1)->Arg(0);
BENCHMARK(BM_TrustPTRecord)->Arg(1)->Arg(0);
BENCHMARK(BM_TrustPTRecordUnchecked)->Arg(1)->Arg(0);
BENCHMARK(BM_TrustPvRecord)->Arg(1)->Arg(0);
BENCHMARK(BM_TrustPvRecordUnchecked)->Arg(1)->Arg(0);

} // namespace
