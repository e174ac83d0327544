// Two-property state solvers and state records at valid states: (T, h), (h, s), (T, v), (h, v) and the
// (p, h) and (T, h) general records. States are vapour and two-phase (the liquid is ill-conditioned for
// these pairs), precomputed outside the timed loop; each iteration solves the next one.
#include <cmath>
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "Refrig.h"

namespace {

using namespace RefrigerantProperties;
using Engine = Refrigerant<R1233zd>;

// One state with all its quantities, so each benchmark can pick its input pair from the same
// record.
struct StateInputs {
    double p, x, T, h, s, v;
};

// Built once, on the first call, from a fixed seed, so every benchmark here solves the same 1024
// states in the same order.
const std::vector<StateInputs> &stateInputs() {
    static const std::vector<StateInputs> states = [] {
        std::vector<StateInputs> out;
        std::uint64_t seed = 0x9e3779b97f4a7c15ULL;
        auto uniform = [&seed] {
            // A xorshift step: the three updates must run in this order, and the seed must not be
            // zero, since zero would map to itself forever.
            seed ^= seed << 13, seed ^= seed >> 7, seed ^= seed << 17;
            // Keeps the top 53 bits, as many as a double holds exactly, and scales them by 2^-53,
            // giving a value from 0 up to but not including 1.
            return static_cast<double>(seed >> 11) * 0x1.0p-53;
        };
        Engine engine;
        const RefrigerantInterface &r = engine;
        for (int i = 0; i < 1024; ++i) {
            // Uniform in log p: a draw of 0.5 gives about 1.38e5, the geometric mean of the two
            // limits, so low pressures are as well covered as high ones.
            const double p = 1e4 * std::pow(1.9e6 / 1e4, uniform());
            // x runs from 0.05 to just under 2; a draw of 0.5 gives 1.025, so a little under half
            // of the states lie in the dome.
            const double x = 0.05 + 1.95 * uniform();
            out.push_back({p, x, r.T_px(p, x), r.h_px(p, x), r.s_px(p, x), r.v_px(p, x)});
        }
        return out;
    }();
    return states;
}

// Shared timed loop of this file. The engine and the states are ready before timing starts. The
// result of call is not looked at here, so call itself must pass its outputs to DoNotOptimize.
template <class Call> void runOverStates(benchmark::State &state, Call call) {
    Engine engine;
    RefrigerantInterface &r = engine;
    const std::vector<StateInputs> &inputs = stateInputs();
    std::size_t i = 0;
    for (auto _ : state) {
        call(r, inputs[i]);
        i = (i + 1) % inputs.size();
    }
    state.SetItemsProcessed(state.iterations());
}

// Adapts a solver that writes (p, x) through a pointer. The result and status are set to zero in
// each iteration, so nothing carries over from the previous solve through them.
template <class Call> void runSolver(benchmark::State &state, Call call) {
    runOverStates(state, [call](RefrigerantInterface &r, const StateInputs &in) {
        pxProperties found{0.0, 0.0};
        int status = 0;
        call(r, in, &found, status);
        benchmark::DoNotOptimize(found);
        benchmark::DoNotOptimize(status);
    });
}

// Counterpart of runSolver for full records. Passing the whole record to DoNotOptimize keeps the
// work of filling all its fields in the measured time.
template <class Call> void runRecord(benchmark::State &state, Call call) {
    runOverStates(state, [call](RefrigerantInterface &r, const StateInputs &in) {
        GenRefPropertiesAll record;
        int status = 0;
        call(r, in, &record, status);
        benchmark::DoNotOptimize(record);
        benchmark::DoNotOptimize(status);
    });
}

void BM_px_Th(benchmark::State &state) {
    runSolver(state, [](RefrigerantInterface &r, const StateInputs &in, pxProperties *o, int &st) {
        r.px_Th(in.T, in.h, o, st);
    });
}
void BM_px_hs(benchmark::State &state) {
    runSolver(state, [](RefrigerantInterface &r, const StateInputs &in, pxProperties *o, int &st) {
        r.px_hs(in.h, in.s, o, st);
    });
}
void BM_px_Tv(benchmark::State &state) {
    runSolver(state, [](RefrigerantInterface &r, const StateInputs &in, pxProperties *o, int &st) {
        r.px_Tv(in.T, in.v, o, st);
    });
}
void BM_px_hv(benchmark::State &state) {
    runSolver(state, [](RefrigerantInterface &r, const StateInputs &in, pxProperties *o, int &st) {
        r.px_hv(in.h, in.v, o, st);
    });
}
void BM_computeGenValues_ph(benchmark::State &state) {
    runRecord(state, [](RefrigerantInterface &r, const StateInputs &in, GenRefPropertiesAll *o, int &st) {
        r.computeGenValues_ph(in.p, in.h, o, st);
    });
}
// Fills the same record type at the same states as BM_computeGenValues_ph, but p is not among the
// inputs here, so the difference in time reflects the harder input pair.
void BM_computeGenValues_Th(benchmark::State &state) {
    runRecord(state, [](RefrigerantInterface &r, const StateInputs &in, GenRefPropertiesAll *o, int &st) {
        r.computeGenValues_Th(in.T, in.h, o, st);
    });
}

BENCHMARK(BM_px_Th);
BENCHMARK(BM_px_hs);
BENCHMARK(BM_px_Tv);
BENCHMARK(BM_px_hv);
BENCHMARK(BM_computeGenValues_ph);
BENCHMARK(BM_computeGenValues_Th);

} // namespace
