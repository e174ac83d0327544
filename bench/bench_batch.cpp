// The batch exports against one call per state through the dispatch table, on the same states in the
// same run: Batch/<operation>/<mode>/<access>/<batch|scalar>. Each iteration evaluates the whole state
// array of the access pattern into output arrays; the counter per_state is the time of one state.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_states.h"

namespace {

using namespace RefrigerantProperties;
using vuvbench::Access;
using vuvbench::Pair;

// The batch export takes each input as a pointer plus a byte stride, so the pairs are split into
// two contiguous arrays; a[i] and b[i] belong to the same state.
struct Columns {
    std::vector<double> a, b;
};

Columns columnsOf(const std::vector<Pair>& in) {
    Columns c;
    for (const Pair& v : in) {
        c.a.push_back(v.a);
        c.b.push_back(v.b);
    }
    return c;
}

// n is the number of states in one iteration. The rate flag multiplies it by the iterations and
// divides by the time, and kInvert turns states per second into seconds per state: 1000 states in
// 2 us give 2 ns.
void perState(benchmark::State& state, std::size_t n) {
    state.counters["per_state"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}

void runBatch(benchmark::State& state, const char* name, const std::string& pair, Access access, bool bilinear) {
    const Columns in = columnsOf(vuvbench::inputsFor(pair, access));
    const std::size_t n = in.a.size();
    const int op = vuvBatchFind(name);
    const int outputs = vuvBatchOutputs(op);
    // Every output column gets its full length n here, before its address is taken below; resizing
    // one later would leave a dangling pointer in the list.
    std::vector<std::vector<double>> out(outputs, std::vector<double>(n));
    std::vector<double*> pointers;
    for (auto& column : out)
        pointers.push_back(column.data());
    // Strides count bytes, not elements, so sizeof(double) describes a densely packed column.
    const std::vector<std::ptrdiff_t> strides(outputs, sizeof(double));
    std::vector<int> status(n);
    // The mode is set after the inputs are built and stays in force for the whole timed loop.
    vuvbench::ModeScope mode(bilinear);
    for (auto _ : state) {
        const int rc = vuvBatchEval(&vuvbench::host(), op, n, in.a.data(), sizeof(double), in.b.data(),
                                    sizeof(double), pointers.data(), strides.data(), status.data(), sizeof(int));
        benchmark::DoNotOptimize(rc);
        benchmark::ClobberMemory();
    }
    perState(state, n);
}

// Takes the same inputs as runBatch, but makes one call per state. The callable's type is a
// template parameter, so the wrapper itself can be inlined and adds no indirect call of its own.
template <class Call>
void runScalar(benchmark::State& state, const std::string& pair, Access access, bool bilinear, Call call) {
    const Columns in = columnsOf(vuvbench::inputsFor(pair, access));
    const std::size_t n = in.a.size();
    std::vector<double> out(n);
    vuvbench::ModeScope mode(bilinear);
    for (auto _ : state) {
        for (std::size_t i = 0; i < n; ++i)
            out[i] = call(in.a[i], in.b[i]);
        benchmark::ClobberMemory();
    }
    perState(state, n);
}

// Registers eight rows: two modes, two access patterns, batch and scalar. The name is both the row
// label and the key given to vuvBatchFind, so it must match the operation that the callable
// evaluates.
template <class Call> void registerPair(const char* name, const char* pair, Call call) {
    for (bool bilinear : {true, false})
        for (Access access : {Access::random, Access::march}) {
            const std::string row = std::string("Batch/") + name + (bilinear ? "/bilinear/" : "/bicubic/") +
                                    vuvbench::accessName(access);
            // The lambdas run long after this function has returned, hence the capture by value.
            // name and pair are captured as bare pointers, so callers must pass strings that live
            // on, such as literals.
            benchmark::RegisterBenchmark((row + "/batch").c_str(), [=](benchmark::State& state) {
                runBatch(state, name, pair, access, bilinear);
            })->MinTime(0.2);
            benchmark::RegisterBenchmark((row + "/scalar").c_str(), [=](benchmark::State& state) {
                runScalar(state, pair, access, bilinear, call);
            })->MinTime(0.2);
        }
}

bool registerAll() {
    using vuvbench::host;
    registerPair("T_px", "px", [](double p, double x) { return host().T_px(p, x); });
    registerPair("h_px", "px", [](double p, double x) { return host().h_px(p, x); });
    registerPair("x_ph", "ph", [](double p, double h) { return host().x_ph(p, h); });
    registerPair("T_ph", "ph", [](double p, double h) { return host().T_ph(p, h); });
    // A record call has no single result, so T plus status serves as the value to store, while
    // DoNotOptimize keeps the rest of the record from being dropped.
    registerPair("computeGenValues_px", "px", [](double p, double x) {
        GenRefProperties record{};
        int status = 0;
        host().computeGenValues_px(p, x, &record, status);
        benchmark::DoNotOptimize(record);
        return record.T + status;
    });
    registerPair("computeGenValues_ph", "ph", [](double p, double h) {
        GenRefPropertiesAll record{};
        int status = 0;
        host().computeGenValues_ph(p, h, &record, status);
        benchmark::DoNotOptimize(record);
        return record.T + status;
    });
    return true;
}

// Initialising this constant is what runs the registration; the value itself carries no
// information.
const bool registered = registerAll();

} // namespace
