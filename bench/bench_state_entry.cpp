// The state entry (vuvState) for every pair of its quantities, in both modes and at both access patterns
// of bench_states.h, as rows Lib/state_<pair>/<mode>/<access> (family state_entry); the report sets each
// beside the written record of the same pair (computeGenValues_<pair>) of the same run. The rows
// Worst/state_<pair>/<mode> time 10 000 random states call by call (each the fastest of three calls) and
// report the median and the slowest as counters (median_ns, max_ns, max_over_median). The rows
// Lib/stateValue_<field>_<pair>/<mode>/<access> time the lean entry vuvStateValue. Every row asks its mode's
// own states: the bicubic rows take their inputs from the bicubic interpolant at the same (p, x).
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_floor.h"

namespace {

using vuvbench::Access;
using vuvbench::Pair;

// The position in this array matters: registerAll pairs entries by index with i below j, and its
// skip test relies on p standing at 0 and Ts at 3. The entries point to string literals, so
// benchmark bodies can keep the bare pointers for as long as the program runs.
constexpr const char* kNames[] = {"p", "x", "T", "Ts", "h", "s", "v", "dTsh"};

// Both values go in by address, each behind its name, so v.a must belong to n1 and v.b to n2. The
// names are passed as strings on every call, and whatever the library does with them is part of
// the measured time.
void solve(const char* n1, const char* n2, const Pair& v) {
    double o[14];
    int status = 0;
    vuvStateWith(&vuvbench::host(), n1, &v.a, n2, &v.b, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7],
                 &o[8], &o[9], &o[10], &o[11], &o[12], &o[13], &status);
    // Handing the outputs to DoNotOptimize keeps the compiler from dropping them as unused. The
    // status is consumed but not tested, so a call that reports a failure is timed like any other.
    benchmark::DoNotOptimize(o);
    benchmark::DoNotOptimize(status);
}

// Counterpart of solve for a single field: wanted names the quantity to return, and one double
// comes back instead of fourteen.
void value(const char* n1, const char* n2, const char* wanted, const Pair& v) {
    double result = 0.0;
    int status = 0;
    vuvStateValue(&vuvbench::host(), n1, &v.a, n2, &v.b, wanted, &result, &status);
    benchmark::DoNotOptimize(result);
    benchmark::DoNotOptimize(status);
}

// Reduces the repetitions of a row to their minimum, reported under the name "min". The library
// computes such statistics only when a row is repeated. The empty check is needed because
// min_element would return end(), which must not be dereferenced.
double fastest(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end()); }

// Pairing eight names gives 28 combinations, 27 after the skip. Each gets four Lib rows and two
// Worst rows, 162 in all, and the lean entry adds 5 * 2 * 2 = 20.
bool registerAll() {
    for (int i = 0; i < 8; ++i)
        for (int j = i + 1; j < 8; ++j) {
            if (i == 0 && j == 3)
                continue; // p with Ts fixes no state
            const char *n1 = kNames[i], *n2 = kNames[j];
            // This string is both part of the row name and the key that inputsFor splits back into
            // two stems. T with s gives "Ts": the stem Ts leaves an empty rest that matches
            // nothing, so the split falls through to T and s, in the order solve expects.
            const std::string pair = std::string(n1) + n2;
            for (bool bilinear : {true, false}) {
                const char* mode = bilinear ? "bilinear" : "bicubic";
                for (Access access : {Access::random, Access::march}) {
                    const std::string row = "Lib/state_" + pair + "/" + mode + "/" + vuvbench::accessName(access);
                    // The body runs long after this loop has ended, so it captures by value;
                    // references to pair, access or bilinear would dangle.
                    benchmark::RegisterBenchmark(row.c_str(),
                                                 [=](benchmark::State& state) {
                                                     state.SetLabel("state_entry");
                                                     // Built before the timed loop, so generating the
                                                     // states, which happens on first use and is then
                                                     // cached, stays out of the measurement.
                                                     const std::vector<Pair> in = vuvbench::inputsFor(pair, access, bilinear);
                                                     // With no inputs in[0] would be out of range, and k
                                                     // could not meet the wrap test at size 0.
                                                     if (in.empty()) {
                                                         state.SkipWithError("no input states for this pair");
                                                         return;
                                                     }
                                                     state.counters["floor_ns"] = vuvbench::floorNow(access);
                                                     // The mode is a global switch; the scope holds it
                                                     // for the whole loop and restores it on return, so
                                                     // the next row does not inherit it.
                                                     vuvbench::ModeScope scope(bilinear);
                                                     std::size_t k = 0;
                                                     for (auto _ : state) {
                                                         solve(n1, n2, in[k]);
                                                         // Wrapping by comparison keeps an integer division
                                                         // out of the timed loop.
                                                         if (++k == in.size())
                                                             k = 0;
                                                     }
                                                     state.SetItemsProcessed(state.iterations());
                                                 })
                        ->MinTime(vuvbench::kMinTime)
                        ->ComputeStatistics("min", fastest);
                }
                const std::string worst = "Worst/state_" + pair + "/" + mode;
                benchmark::RegisterBenchmark(worst.c_str(),
                                             [=](benchmark::State& state) {
                                                 std::vector<Pair> in = vuvbench::inputsFor(pair, Access::random, bilinear);
                                                 // The inputs stand in the order they were drawn, so
                                                 // the first 10000 are still a random sample.
                                                 if (in.size() > 10000)
                                                     in.resize(10000);
                                                 vuvbench::ModeScope scope(bilinear);
                                                 std::vector<double> ns(in.size());
                                                 // each state's fastest of three calls: the machine's other work
                                                 // (interrupts, other processes) only ever adds time
                                                 for (auto _ : state)
                                                     for (std::size_t k = 0; k < in.size(); ++k) {
                                                         // The 0.0 is never a candidate, since the first
                                                         // repetition overwrites it: times of 120, 95 and 101
                                                         // ns give 95. Repeats ask the same state back to
                                                         // back, so the minimum tends to leave out the cost
                                                         // of first loading its table cells.
                                                         double best = 0.0;
                                                         for (int rep = 0; rep < 3; ++rep) {
                                                             // A steady clock cannot step backwards, so no
                                                             // difference is negative. Each interval also
                                                             // contains the overhead of reading the clock.
                                                             const auto t0 = std::chrono::steady_clock::now();
                                                             solve(n1, n2, in[k]);
                                                             const auto t1 = std::chrono::steady_clock::now();
                                                             const double t =
                                                                 std::chrono::duration<double, std::nano>(t1 - t0).count();
                                                             best = rep == 0 ? t : std::min(best, t);
                                                         }
                                                         ns[k] = best;
                                                     }
                                                 // After sorting, the median is read by index and the
                                                 // slowest is last. For 10000 values index 5000 is
                                                 // the upper of the two middle ones, not their
                                                 // average.
                                                 std::sort(ns.begin(), ns.end());
                                                 const double median = ns[ns.size() / 2], top = ns.back();
                                                 state.counters["median_ns"] = median;
                                                 state.counters["max_ns"] = top;
                                                 state.counters["max_over_median"] = top / median;
                                             })
                    ->Iterations(1);
            }
        }
    // The lean entry (vuvStateValue): one field at the state of a pair with p, beside T_ph and the
    // fixed-pressure rows above, as Lib/stateValue_<field>_<pair>/<mode>/<access>.
    const char* const lean[][3] = {{"h", "p", "T"}, {"h", "p", "s"}, {"h", "p", "v"}, {"T", "p", "h"}, {"s", "p", "T"}};
    for (const auto& l : lean) {
        // Each entry lists the wanted field first, then the input pair: {"h", "p", "T"} becomes
        // stateValue_h_pT.
        const char *wanted = l[0], *n1 = l[1], *n2 = l[2];
        const std::string pair = std::string(n1) + n2;
        for (bool bilinear : {true, false})
            for (Access access : {Access::random, Access::march}) {
                const std::string row = std::string("Lib/stateValue_") + wanted + "_" + pair + "/" +
                                        (bilinear ? "bilinear" : "bicubic") + "/" + vuvbench::accessName(access);
                benchmark::RegisterBenchmark(row.c_str(),
                                             [=](benchmark::State& state) {
                                                 state.SetLabel("state_entry");
                                                 const std::vector<Pair> in = vuvbench::inputsFor(pair, access, bilinear);
                                                 if (in.empty()) {
                                                     state.SkipWithError("no input states for this pair");
                                                     return;
                                                 }
                                                 state.counters["floor_ns"] = vuvbench::floorNow(access);
                                                 vuvbench::ModeScope scope(bilinear);
                                                 std::size_t k = 0;
                                                 for (auto _ : state) {
                                                     value(n1, n2, wanted, in[k]);
                                                     if (++k == in.size())
                                                         k = 0;
                                                 }
                                                 state.SetItemsProcessed(state.iterations());
                                             })
                    ->MinTime(vuvbench::kMinTime)
                    ->ComputeStatistics("min", fastest);
            }
    }
    return true;
}

// Initialising this constant runs the registration before main, so the rows exist when the
// benchmark runner looks for them.
const bool registered = registerAll();

} // namespace
