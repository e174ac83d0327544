// Every operation of the operation table that answers a property question, as a host calls it (through
// the dispatch table of an instance from createRefrigerant), in both interpolation modes and at both
// access patterns of bench_states.h. Rows are named Lib/<operation>/<mode>/<access>; the label carries
// the family the report groups them by (forward, derivative, ph, solver, record, pipe, state).
// Each row also measures the floor (bench_floor.h) at its own states, as the counter floor_ns; bench/report.py
// sets every row against that floor and against the equation of state (bench_eos.cpp) of the same run.
#include <algorithm>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_floor.h"

namespace {

using namespace RefrigerantProperties;
using vuvbench::Access;
using vuvbench::Pair;

// Returns the text after the last underscore: "computeGenValues_px" gives "px". Without an
// underscore rfind returns npos, npos + 1 wraps to 0, and the whole name comes back.
std::string pairOf(const char* name) {
    const std::string s(name);
    return s.substr(s.rfind('_') + 1);
}

// Derivative accessors are d<stem>d<x|p|h>[2]_px; dTsh_px is a value.
bool isDerivative(const std::string& name) {
    // The length test comes first because the compare below it needs at least three characters,
    // and it leaves a stem of at least three for the calls to back().
    if (name.size() < 6 || name[0] != 'd' || name.compare(name.size() - 3, 3, "_px") != 0)
        return false;
    std::string stem = name.substr(0, name.size() - 3);
    if (stem.back() == '2')
        stem.pop_back();
    // "dhdx2_px" is reduced to "dhdx", whose last two letters are "dx", so it counts as a
    // derivative; "dTsh" ends in "sh" and does not. The size is checked again because removing the
    // 2 may have left only two characters.
    return stem.size() >= 3 && stem[stem.size() - 2] == 'd' &&
           (stem.back() == 'x' || stem.back() == 'p' || stem.back() == 'h');
}

// Chooses the report family from the input pair first; the name matters only for px and p, where
// derivatives are split from plain values. Any pair other than px, p and ph counts as a solver.
// The results are string literals, so the pointers stay valid when the benchmarks run later.
const char* familyOfValueOp(const std::string& name, const std::string& pair) {
    if (pair == "px" || pair == "p")
        return isDerivative(name) ? "derivative" : "forward";
    if (pair == "ph")
        return "ph";
    return "solver";
}

template <class Call>
void runOver(benchmark::State& state, Access access, const std::vector<Pair>& in, bool bilinear, Call call) {
    // The list is empty when the suffix does not split into two known stems or no state qualifies.
    // Reading in[0] would then be out of bounds, so the row is reported as an error instead.
    if (in.empty()) {
        state.SkipWithError("no input states for this pair");
        return;
    }
    // Measured before the mode is switched and before the timed loop, so the floor adds nothing to
    // the row's own time.
    state.counters["floor_ns"] = vuvbench::floorNow(access);
    // Must be a named object: it holds the mode until the function returns, while a temporary
    // would restore the old mode before the loop began.
    vuvbench::ModeScope mode(bilinear);
    std::size_t i = 0;
    const std::size_t n = in.size();
    for (auto _ : state) {
        call(in[i]);
        if (++i == n)
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}

// With --benchmark_repetitions the report takes the fastest repetition: interference from other work on
// the machine only ever adds time.
double fastest(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end()); }

// Registers one operation in the four combinations of mode and access.
template <class Call> void registerOp(const char* name, const std::string& pair, const char* family, Call call) {
    for (bool bilinear : {true, false})
        for (Access access : {Access::random, Access::march}) {
            // For T_px the first row is named "Lib/T_px/bilinear/random".
            const std::string row =
                std::string("Lib/") + name + (bilinear ? "/bilinear/" : "/bicubic/") + vuvbench::accessName(access);
            // The lambda runs long after registerOp has returned, so it captures by copy.
            // Capturing by reference would leave pair, access and bilinear dangling.
            benchmark::RegisterBenchmark(row.c_str(),
                                         [=](benchmark::State& state) {
                                             state.SetLabel(family);
                                             // Inputs are built when the row runs, not at
                                             // registration, so rows that are filtered out cost
                                             // nothing. The library may enter this function
                                             // several times while it settles the iteration count;
                                             // the list is then rebuilt, each time outside the
                                             // timed loop.
                                             const std::vector<Pair> in = vuvbench::inputsFor(pair, access);
                                             runOver(state, access, in, bilinear, call);
                                         })
                ->MinTime(vuvbench::kMinTime)
                ->ComputeStatistics("min", fastest);
        }
}

// The C host's road for a few of the busiest operations: the export reads its pointers and calls the
// global instance.
template <class Call> void registerExport(const char* name, const std::string& pair, const char* family, Call call) {
    // Only the access pattern varies here; the mode is fixed to bilinear in both the row name and
    // the call to runOver.
    for (Access access : {Access::random, Access::march}) {
        const std::string row = std::string("C/") + name + "/bilinear/" + vuvbench::accessName(access);
        benchmark::RegisterBenchmark(row.c_str(),
                                     [=](benchmark::State& state) {
                                         state.SetLabel(family);
                                         // The exports work on the global instance, so it is
                                         // checked before the timed loop. Once the pointer is set,
                                         // later rows skip the call.
                                         if (pgRefrigerant == nullptr)
                                             InitialDll();
                                         const std::vector<Pair> in = vuvbench::inputsFor(pair, access);
                                         runOver(state, access, in, true, call);
                                     })
            ->MinTime(vuvbench::kMinTime)
            ->ComputeStatistics("min", fastest);
    }
}

// Each VUV_SLOT macro turns an entry of slots.def into one registerOp call suited to that kind of
// signature. The macros must be defined before the include, which expands them in place.
bool registerAll() {
    using vuvbench::host;
// The row name and the method called both come from the same token, so they cannot drift apart.
// Each expansion has its own lambda type, so runOver calls it directly and not through a function
// pointer.
#define VUV_SLOT_A(name)                                                                                               \
    registerOp(#name, pairOf(#name), familyOfValueOp(#name, pairOf(#name)),                                            \
               [](const Pair& v) { benchmark::DoNotOptimize(host().name(v.a, v.b)); });
// For operations that take p alone. The pair is given as "px" because splitPair needs two stems
// and would reject "p", leaving the row without inputs; v.b is simply not used.
#define VUV_SLOT_B(name)                                                                                               \
    registerOp(#name, "px", "forward", [](const Pair& v) { benchmark::DoNotOptimize(host().name(v.a)); });
// These operations also report a status, which is reset for each call and kept alive together with
// the value.
#define VUV_SLOT_X(name)                                                                                               \
    registerOp(#name, pairOf(#name), "solver", [](const Pair& v) {                                                     \
        int status = 0;                                                                                                \
        benchmark::DoNotOptimize(host().name(v.a, v.b, status));                                                       \
        benchmark::DoNotOptimize(status);                                                                              \
    });
// These operations return (p, x) through a pointer, so the result is kept alive after the call
// instead of a return value.
#define VUV_SLOT_P(name)                                                                                               \
    registerOp(#name, pairOf(#name), "solver", [](const Pair& v) {                                                     \
        pxProperties result{0.0, 0.0};                                                                                 \
        int status = 0;                                                                                                \
        host().name(v.a, v.b, &result, status);                                                                        \
        benchmark::DoNotOptimize(result);                                                                              \
        benchmark::DoNotOptimize(status);                                                                              \
    });
// Shares the body of VUV_SLOT_P, so a change there also affects the PC and PN entries.
#define VUV_SLOT_PC(name) VUV_SLOT_P(name)
#define VUV_SLOT_PN(name) VUV_SLOT_P(name)
// The family is decided at registration: a pair other than px gives "state", a px name containing
// "Pipe" gives "pipe", and the rest give "record". Clearing the record before each call is part of
// the measured time.
#define VUV_SLOT_R(name, Record)                                                                                       \
    registerOp(#name, pairOf(#name),                                                                                   \
               pairOf(#name) != "px"                                  ? "state"                                        \
               : std::string(#name).find("Pipe") != std::string::npos ? "pipe"                                         \
                                                                      : "record",                                      \
               [](const Pair& v) {                                                                                     \
                   Record record{};                                                                                    \
                   int status = 0;                                                                                     \
                   host().name(v.a, v.b, &record, status);                                                             \
                   benchmark::DoNotOptimize(record);                                                                   \
                   benchmark::DoNotOptimize(status);                                                                   \
               });
#include "slots.def"
#undef VUV_SLOT_P
    // Registered by hand because this call has no status argument and so does not fit VUV_SLOT_R.
    registerOp("computeConcentration_px", "px", "record", [](const Pair& v) {
        Concentration record{};
        host().computeConcentration_px(v.a, v.b, &record);
        benchmark::DoNotOptimize(record);
    });

    // The exports take pointers, so the inputs are first copied into local variables; the leading
    // :: selects the global function.
    registerExport("T_px", "px", "forward", [](const Pair& v) {
        double p = v.a, x = v.b;
        benchmark::DoNotOptimize(::T_px(&p, &x));
    });
    registerExport("h_px", "px", "forward", [](const Pair& v) {
        double p = v.a, x = v.b;
        benchmark::DoNotOptimize(::h_px(&p, &x));
    });
    registerExport("T_ph", "ph", "ph", [](const Pair& v) {
        double p = v.a, h = v.b;
        benchmark::DoNotOptimize(::T_ph(&p, &h));
    });
    return true;
}

// Initializing this constant runs the registration before main, so the rows exist when the
// benchmarks are started. Registration only stores lambdas; the instance and the state tables are
// created later, when a row first needs them.
const bool registered = registerAll();

} // namespace
