// State solvers at valid states, with a single forward lookup as the yardstick: the ratio of a solver's
// time to BM_Lookup_T_px estimates the forward lookups it makes per solve.
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "Refrig.h"

namespace {

using RefrigerantProperties::RefrigerantInterface;
using Engine = RefrigerantProperties::Refrigerant<RefrigerantProperties::R1233zd>;

struct State {
    double p, x;
};

// Log-spaced pressures over the table with qualities in the liquid, the dome and the vapour.
std::vector<State> validStates(bool dome) {
    std::vector<State> out;
    const double qualities[] = {-1.2, -0.3, 0.2, 0.6, 0.9, 1.1, 1.5, 2.0};
    for (int i = 0; i < 16; ++i) {
        // Dividing by 15.0 puts both ends on the grid: i = 0 gives 6000 and i = 15 gives 1.9e6,
        // with p growing about 1.47 times per step. With an integer 15 the exponent would be zero
        // until the last step.
        const double p = 6000.0 * std::pow(1.9e6 / 6000.0, i / 15.0);
        // With the dome each pressure takes all eight qualities, 128 states in total; without it
        // only the five outside 0 to 1, 80 states.
        for (double x : qualities)
            if (dome || x < 0.0 || x > 1.0)
                out.push_back({p, x});
    }
    return out;
}

// Arguments of one call, in the order the operation takes them: (p, x) for T_px, but (h, x) for
// p_hx.
struct Inputs {
    double a, b;
};

// Builds the inputs ahead of the timed loop, so the forward calls inside make do not count as
// solver time. Each pair is derived from a known state, which the solver then has to find again.
template <class Make> std::vector<Inputs> precompute(bool dome, Make make) {
    std::vector<Inputs> in;
    for (const State &st : validStates(dome))
        in.push_back(make(st));
    return in;
}

// Cycles through the inputs for as many iterations as the library asks. The list must not be
// empty, because in[0] is read before the index is checked. DoNotOptimize keeps the compiler from
// dropping a call whose result is otherwise unused.
template <class Call> void runOver(benchmark::State &state, const std::vector<Inputs> &in, Call call) {
    size_t i = 0;
    for (auto _ : state) {
        const Inputs &v = in[i];
        benchmark::DoNotOptimize(call(v));
        if (++i == in.size())
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}

const Engine &engine() {
    static const Engine e{};
    return e;
}
const RefrigerantInterface &host() { return engine(); }

void BM_Lookup_T_px(benchmark::State &state) {
    const auto in = precompute(true, [](const State &st) { return Inputs{st.p, st.x}; });
    runOver(state, in, [](const Inputs &v) { return host().T_px(v.a, v.b); });
}
BENCHMARK(BM_Lookup_T_px);

void BM_Solve_x_ph(benchmark::State &state) {
    const auto in = precompute(true, [](const State &st) { return Inputs{st.p, host().h_px(st.p, st.x)}; });
    runOver(state, in, [](const Inputs &v) { return host().x_ph(v.a, v.b); });
}
BENCHMARK(BM_Solve_x_ph);

// Uses the same inputs as BM_Solve_x_ph, so the two times compare directly.
void BM_Solve_T_ph(benchmark::State &state) {
    const auto in = precompute(true, [](const State &st) { return Inputs{st.p, host().h_px(st.p, st.x)}; });
    runOver(state, in, [](const Inputs &v) { return host().T_ph(v.a, v.b); });
}
BENCHMARK(BM_Solve_T_ph);

void BM_Solve_p_Tx(benchmark::State &state) {
    const auto in = precompute(true, [](const State &st) { return Inputs{host().T_px(st.p, st.x), st.x}; });
    runOver(state, in, [](const Inputs &v) { return host().p_Tx(v.a, v.b); });
}
BENCHMARK(BM_Solve_p_Tx);

// Leaves out the dome, where T does not change with x at a given p and so cannot determine it. The
// time is therefore a mean over 80 states instead of 128.
void BM_Solve_x_pT(benchmark::State &state) {
    const auto in = precompute(false, [](const State &st) { return Inputs{st.p, host().T_px(st.p, st.x)}; });
    runOver(state, in, [](const Inputs &v) { return host().x_pT(v.a, v.b); });
}
BENCHMARK(BM_Solve_x_pT);

void BM_Solve_p_hx(benchmark::State &state) {
    const auto in = precompute(true, [](const State &st) { return Inputs{host().h_px(st.p, st.x), st.x}; });
    runOver(state, in, [](const Inputs &v) { return host().p_hx(v.a, v.b); });
}
BENCHMARK(BM_Solve_p_hx);

void BM_Solve_x_ps(benchmark::State &state) {
    const auto in = precompute(true, [](const State &st) { return Inputs{st.p, host().s_px(st.p, st.x)}; });
    runOver(state, in, [](const Inputs &v) {
        int status = 0;
        return host().x_ps(v.a, v.b, status);
    });
}
BENCHMARK(BM_Solve_x_ps);

void BM_Solve_p_vx(benchmark::State &state) {
    const auto in = precompute(true, [](const State &st) { return Inputs{Engine::FGenPro_PX(4, st.p, st.x), st.x}; });
    runOver(state, in, [](const Inputs &v) { return host().p_vx(v.a, v.b); });
}
BENCHMARK(BM_Solve_p_vx);

void BM_Solve_x_pv(benchmark::State &state) {
    const auto in = precompute(true, [](const State &st) { return Inputs{st.p, Engine::FGenPro_PX(4, st.p, st.x)}; });
    runOver(state, in, [](const Inputs &v) {
        int status = 0;
        return host().x_pv(v.a, v.b, status);
    });
}
BENCHMARK(BM_Solve_x_pv);

void BM_Record_computeGenValues_ph(benchmark::State &state) {
    const auto in = precompute(true, [](const State &st) { return Inputs{st.p, host().h_px(st.p, st.x)}; });
    // host() is const, so the records are filled through a separate, mutable engine; being static,
    // it is built once even if the library enters this function repeatedly.
    static Engine recordEngine;
    RefrigerantInterface &target = recordEngine;
    RefrigerantProperties::GenRefPropertiesAll record;
    runOver(state, in, [&](const Inputs &v) {
        int status = 0;
        target.computeGenValues_ph(v.a, v.b, &record, status);
        // The sum depends on both outputs, so neither T nor status can be optimized away.
        return record.T + status;
    });
}
BENCHMARK(BM_Record_computeGenValues_ph);

} // namespace
