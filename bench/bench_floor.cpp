// The calibrated floor as rows of its own (Floor/bilinear_log/<access>), at the states of the suite; see
// bench_floor.h. The report uses each row's own floor measurement where it has one, these otherwise.
#include <benchmark/benchmark.h>

#include "bench_floor.h"

namespace {

using vuvbench::Access;

void BM_Floor(benchmark::State& state, Access access) {
    state.SetLabel("floor");
    const float* table = vuvbench::floorTable().data();
    const std::vector<vuvbench::Pair>& in = vuvbench::floorInputs(access);
    std::size_t i = 0;
    const std::size_t n = in.size();
    for (auto _ : state) {
        benchmark::DoNotOptimize(vuvbench::floorLookup(table, 2, in[i].a, in[i].b));
        if (++i == n)
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK_CAPTURE(BM_Floor, random, Access::random)->Name("Floor/bilinear_log/random")->MinTime(vuvbench::kMinTime * 4);
BENCHMARK_CAPTURE(BM_Floor, march, Access::march)->Name("Floor/bilinear_log/march")->MinTime(vuvbench::kMinTime * 4);

} // namespace
