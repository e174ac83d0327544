// The two data sets side by side: the same operations on an instance of each set, at the same states (p, x)
// and in the same run, so that the report can show that the second set costs nothing (same grid, same code).
// The states are those of bench_states.h that are valid in both sets; each set's inputs are its own forward
// values there (a (T, h) of one set is another state in the other). Rows are
// Dataset/<operation>/<original|current>/<mode>/<access>.
#include <algorithm>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_floor.h"

namespace {

using namespace RefrigerantProperties;
using vuvbench::Access;
using vuvbench::Pair;

RefrigerantInterface& instanceOf(const char* dataset) {
    static RefrigerantInterface* original = createRefrigerantDataset("original");
    static RefrigerantInterface* current = createRefrigerantDataset("current");
    return std::string(dataset) == "current" ? *current : *original;
}

// The inputs of an operation with the given pair at the states valid in both sets, from the set's own values.
std::vector<Pair> inputsOf(const char* dataset, const std::string& pair, Access access) {
    std::string first, second;
    std::vector<Pair> out;
    if (!vuvbench::splitPair(pair, first, second))
        return out;
    const bool singlePhase = vuvbench::needsSinglePhase(first, second);
    vuvbench::ModeScope bilinear(true);
    for (const vuvbench::State& common : vuvbench::states(access)) {
        vuvbench::State st[2];
        bool valid = true;
        for (int k = 0; k < 2; ++k) {
            GenRefProperties rec{};
            int status = 0;
            instanceOf(k == 0 ? "original" : "current").computeGenValues_px(common.p, common.x, &rec, status);
            valid = valid && (status == 0 || status == 501);
            st[k] = vuvbench::State{common.p, common.x, rec.T, rec.Ts, rec.h, rec.s, rec.v, rec.T - rec.Ts, status == 501};
        }
        if (!valid || (singlePhase && (common.twoPhase || common.x == 0.0 || common.x == 1.0)))
            continue;
        const vuvbench::State& mine = st[std::string(dataset) == "current" ? 1 : 0];
        Pair in{};
        vuvbench::quantity(mine, first, in.a);
        vuvbench::quantity(mine, second, in.b);
        out.push_back(in);
    }
    return out;
}

double fastestOf(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end()); }

using Call = void (*)(RefrigerantInterface&, const Pair&);

struct Operation {
    const char* name;
    const char* pair;
    Call call;
};

const Operation kOperations[] = {
    {"T_px", "px", [](RefrigerantInterface& r, const Pair& v) { benchmark::DoNotOptimize(r.T_px(v.a, v.b)); }},
    {"mu_px", "px", [](RefrigerantInterface& r, const Pair& v) { benchmark::DoNotOptimize(r.mu_px(v.a, v.b)); }},
    {"computeGenValues_px", "px",
     [](RefrigerantInterface& r, const Pair& v) {
         GenRefProperties record{};
         int status = 0;
         r.computeGenValues_px(v.a, v.b, &record, status);
         benchmark::DoNotOptimize(record);
     }},
    {"T_ph", "ph", [](RefrigerantInterface& r, const Pair& v) { benchmark::DoNotOptimize(r.T_ph(v.a, v.b)); }},
    {"computeGenValues_ph", "ph",
     [](RefrigerantInterface& r, const Pair& v) {
         GenRefPropertiesAll record{};
         int status = 0;
         r.computeGenValues_ph(v.a, v.b, &record, status);
         benchmark::DoNotOptimize(record);
     }},
    {"p_Tx", "Tx", [](RefrigerantInterface& r, const Pair& v) { benchmark::DoNotOptimize(r.p_Tx(v.a, v.b)); }},
    {"px_Th", "Th",
     [](RefrigerantInterface& r, const Pair& v) {
         pxProperties result{0.0, 0.0};
         int status = 0;
         r.px_Th(v.a, v.b, &result, status);
         benchmark::DoNotOptimize(result);
     }},
};

bool registerAll() {
    for (const Operation& op : kOperations)
        for (const char* dataset : {"original", "current"})
            for (bool bilinear : {true, false})
                for (Access access : {Access::random, Access::march}) {
                    const std::string row = std::string("Dataset/") + op.name + "/" + dataset +
                                            (bilinear ? "/bilinear/" : "/bicubic/") + vuvbench::accessName(access);
                    benchmark::RegisterBenchmark(row.c_str(),
                                                 [=](benchmark::State& state) {
                                                     RefrigerantInterface& r = instanceOf(dataset);
                                                     const std::vector<Pair> in = inputsOf(dataset, op.pair, access);
                                                     vuvbench::ModeScope mode(bilinear);
                                                     std::size_t i = 0;
                                                     for (auto _ : state) {
                                                         op.call(r, in[i]);
                                                         if (++i == in.size())
                                                             i = 0;
                                                     }
                                                     state.SetItemsProcessed(state.iterations());
                                                 })
                        ->MinTime(vuvbench::kMinTime)
                        ->ComputeStatistics("min", fastestOf);
                }
    return true;
}

const bool registered = registerAll();

} // namespace
