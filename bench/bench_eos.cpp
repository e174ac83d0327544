// The same questions answered by the generator's equation of state and transport models directly, at the
// states of the library rows, so that the report can show what the tables save. Rows are EOS/<question>/
// <access>; each question is the cheapest honest EOS road to the answer of the library operations the
// report maps onto it (the phase is found from the saturation state, as the library finds it from x).
//   sat_state_p  saturation at p (both phases' T, rho, h, s, cp, w)
//   sat_p        sat_state_p plus both phases' viscosity and conductivity and the surface tension
//   state_px     the state at (p, x): saturation for hl, hv, then the flash at h (or the mixture)
//   all_px       state_px plus viscosity and conductivity
//   state_ph     the state at (p, h): saturation to tell the phase, then the flash (T from (p, h))
//   all_ph       state_ph plus viscosity and conductivity
//   state_pT     the state at (p, T): saturation to tell the phase, then the density root
//   all_pT       state_pT plus viscosity and conductivity (all properties from (p, T))
//   dstate_px, dall_px, dsat_state_p, dsat_p
//                the derivative of that answer by a forward difference: the answer at two states
//   sat_T        saturation at T (the pressure from a saturation temperature)
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_states.h"
#include "eos.h"
#include "transport.h"

namespace {

using vuvbench::Access;

struct Question {
    double p, x, h, T, Ts;
};

struct Answer {
    double T, rho, h, s, cp, cv, w, eta, lambda;
};

// The models the host's data set was generated from.
const vuvgen::Model& eosModel() {
    static const vuvgen::Model& m = vuvgen::model(*vuvgen::find_data_set(getInstanceDatasetName(&vuvbench::host())));
    return m;
}

Answer fromProps(const vuvgen::Props& pr) { return Answer{pr.T, pr.rho, pr.h, pr.s, pr.cp, pr.cv, pr.w, 0.0, 0.0}; }

// The two-phase answer: quality-weighted mixture of the saturated phases.
Answer mixture(const vuvgen::Saturation& sat, double q) {
    const vuvgen::Props& l = sat.liquid;
    const vuvgen::Props& v = sat.vapour;
    const double vol = (1.0 - q) / l.rho + q / v.rho;
    return Answer{sat.T, 1.0 / vol, l.h + q * (v.h - l.h), l.s + q * (v.s - l.s), 0.0, 0.0, 0.0, 0.0, 0.0};
}

void addTransport(Answer& a) {
    const vuvgen::Transport t = vuvgen::transport(eosModel(), a.T, a.rho);
    a.eta = t.eta;
    a.lambda = t.lambda;
}

Answer satState(const Question& q) { return fromProps(vuvgen::saturation_p(eosModel(), q.p).liquid); }

Answer satAll(const Question& q) {
    const vuvgen::Saturation sat = vuvgen::saturation_p(eosModel(), q.p);
    const vuvgen::Transport l = vuvgen::transport(eosModel(), sat.T, sat.liquid.rho);
    const vuvgen::Transport v = vuvgen::transport(eosModel(), sat.T, sat.vapour.rho);
    return Answer{sat.T, sat.liquid.rho, sat.vapour.h, sat.liquid.s, l.lambda, v.lambda, vuvgen::surface_tension(eosModel(), sat.T),
                  l.eta, v.eta};
}

Answer statePx(const Question& q) {
    const vuvgen::Saturation sat = vuvgen::saturation_p(eosModel(), q.p);
    if (q.x >= 0.0 && q.x <= 1.0)
        return mixture(sat, q.x);
    const double h = sat.liquid.h + q.x * (sat.vapour.h - sat.liquid.h);
    return fromProps(vuvgen::flash_ph(eosModel(), q.p, h, q.x < 0.0));
}

Answer allPx(const Question& q) {
    const vuvgen::Saturation sat = vuvgen::saturation_p(eosModel(), q.p);
    if (q.x >= 0.0 && q.x <= 1.0) {
        Answer a = mixture(sat, q.x);
        const vuvgen::Transport l = vuvgen::transport(eosModel(), sat.T, sat.liquid.rho);
        const vuvgen::Transport v = vuvgen::transport(eosModel(), sat.T, sat.vapour.rho);
        a.eta = (1.0 - q.x) * l.eta + q.x * v.eta;
        a.lambda = (1.0 - q.x) * l.lambda + q.x * v.lambda;
        return a;
    }
    const double h = sat.liquid.h + q.x * (sat.vapour.h - sat.liquid.h);
    Answer a = fromProps(vuvgen::flash_ph(eosModel(), q.p, h, q.x < 0.0));
    addTransport(a);
    return a;
}

Answer statePh(const Question& q) {
    const vuvgen::Saturation sat = vuvgen::saturation_p(eosModel(), q.p);
    if (q.h >= sat.liquid.h && q.h <= sat.vapour.h)
        return mixture(sat, (q.h - sat.liquid.h) / (sat.vapour.h - sat.liquid.h));
    return fromProps(vuvgen::flash_ph(eosModel(), q.p, q.h, q.h < sat.liquid.h));
}

Answer allPh(const Question& q) {
    Answer a = statePh(q);
    addTransport(a);
    return a;
}

Answer statePT(const Question& q) {
    const vuvgen::Saturation sat = vuvgen::saturation_p(eosModel(), q.p);
    return fromProps(vuvgen::props(eosModel(), q.T, vuvgen::density(eosModel(), q.p, q.T, q.T < sat.T)));
}

Answer allPT(const Question& q) {
    Answer a = statePT(q);
    addTransport(a);
    return a;
}

Answer satT(const Question& q) {
    const vuvgen::Saturation sat = vuvgen::saturation_T(eosModel(), q.Ts);
    Answer a = fromProps(sat.vapour);
    a.T = sat.p;
    return a;
}

// Forward differences: the answer at the state and at a neighbour, the cheapest EOS road to a slope.
template <Answer (*road)(const Question&)> Answer difference(const Question& q) {
    Question next = q;
    next.p *= 1.0 + 1e-6;
    const Answer a = road(q), b = road(next);
    return Answer{b.T - a.T,   b.rho - a.rho, b.h - a.h,     b.s - a.s,          b.cp - a.cp,
                  b.cv - a.cv, b.w - a.w,     b.eta - a.eta, b.lambda - a.lambda};
}

using Road = Answer (*)(const Question&);

// The library's states that the equation of state answers too (a flash may fail very near the edges of
// its range); the single-phase ones only where (p, T) is asked.
std::vector<Question> questions(Access access, Road road, bool singlePhase) {
    const auto& all = vuvbench::states(access);
    const std::size_t wanted = access == Access::random ? 512 : all.size();
    std::vector<Question> out;
    for (std::size_t i = 0; i < all.size() && out.size() < wanted; ++i) {
        const auto& st = all[i];
        if (singlePhase && st.twoPhase)
            continue;
        const Question q{st.p, st.x, st.h, st.T, st.Ts};
        try {
            benchmark::DoNotOptimize(road(q));
            out.push_back(q);
        } catch (const vuvgen::SolveError&) {
        }
    }
    return out;
}

void BM_EOS(benchmark::State& state, Access access, Road road, bool singlePhase) {
    state.SetLabel("eos");
    const std::vector<Question> in = questions(access, road, singlePhase);
    if (in.empty()) {
        state.SkipWithError("the equation of state answered none of the states");
        return;
    }
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(road(in[i]));
        if (++i == in.size())
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}

bool registerAll() {
    struct Entry {
        const char* name;
        Road road;
        bool singlePhase;
    };
    const Entry entries[] = {{"sat_state_p", satState, false},
                             {"sat_p", satAll, false},
                             {"state_px", statePx, false},
                             {"all_px", allPx, false},
                             {"state_ph", statePh, false},
                             {"all_ph", allPh, false},
                             {"state_pT", statePT, true},
                             {"all_pT", allPT, true},
                             {"dstate_px", difference<statePx>, false},
                             {"dall_px", difference<allPx>, false},
                             {"dsat_state_p", difference<satState>, false},
                             {"dsat_p", difference<satAll>, false},
                             {"sat_T", satT, false}};
    for (const Entry& e : entries)
        for (Access access : {Access::random, Access::march}) {
            const std::string row = std::string("EOS/") + e.name + "/" + vuvbench::accessName(access);
            benchmark::RegisterBenchmark(row.c_str(), BM_EOS, access, e.road, e.singlePhase)
                ->MinTime(vuvbench::kMinTime * 2)
                ->ComputeStatistics("min", [](const std::vector<double>& v) {
                    return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end());
                });
        }
    return true;
}

const bool registered = registerAll();

} // namespace
