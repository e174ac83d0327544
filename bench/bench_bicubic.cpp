// Bicubic and accurate against bilinear interpolation on the same states: a single lookup, a full record, the
// pipe records and the (p, h) operations built on the quality solver. Argument 0 is bilinear, 1 bicubic,
// 2 accurate. The NearLine rows take states in the four cells next to the saturation lines only.
#include <cmath>
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "Refrig.h"
#include "vuvO1233di.h"

namespace {

using namespace RefrigerantProperties;
using Engine = Refrigerant<R1233zd>;

// One input for a timed call. p and x are drawn; h, T and s are evaluated from them once, so the
// same stored numbers serve all three modes.
struct Query {
    double p, x, h, T, s;
};

// Deterministic states over the valid table: log-uniform p, x from the row's valid range up to 2.1 (or, near
// the lines, within 0.02 of x = 0 or x = 1); h is the bilinear enthalpy there, the input of the (p, h)
// operations, with T and s there the inputs of the solvers.
std::vector<Query> drawQueries(bool nearLines) {
    std::vector<Query> out;
    // The generator is a xorshift, so the seed must not be zero: a zero state would stay zero for
    // good.
    std::uint64_t s = 0x2545f4914f6cdd1dULL;
    auto uniform = [&s] {
        s ^= s << 13, s ^= s >> 7, s ^= s << 17;
        // The top 53 bits scaled by 2^-53 fill a double exactly and give a value in [0, 1), never
        // 1.
        return static_cast<double>(s >> 11) * 0x1.0p-53;
    };
    Engine engine;
    // The flag is global and the sets are drawn lazily inside run, after Mode has set it. Without
    // the restore below, the first row to need a set would be timed in bilinear mode whatever its
    // argument.
    const bool saved = Use_bilinear;
    Use_bilinear = true;
    // The count must stay a power of two, because run wraps its index with a mask.
    for (int i = 0; i < 4096; ++i) {
        // A draw of 0.5 gives the geometric mean of the limits, about 1.09e5, so low pressures get
        // as many states as high ones.
        const double p = 6000.0 * std::pow(1.99e6 / 6000.0, uniform());
        const int row = static_cast<int>((std::log(p) - R1233zd::logPLGEN) * R1233zd::logP_RE);
        // The bound is read two rows above the state's own row and moved up by 0.04. The row is
        // not clamped, so the pressure limits must keep row + 2 inside ERR.
        const double xlow = R1233zd::ERR[(row + 2) * R1233zd::NERRCOL + 1] + 0.04;
        double x = xlow + (2.1 - xlow) * uniform();
        if (nearLines) {
            const double d = 0.02 * uniform(), which = uniform();
            // Each side of each line gets a quarter of the draws. For example d = 0.01 with which
            // = 0.6 gives x = 0.99, just inside the line at x = 1.
            x = which < 0.25 ? -d : which < 0.5 ? d : which < 0.75 ? 1.0 - d : 1.0 + d;
        }
        out.push_back({p, x, engine.h_px(p, x), engine.T_px(p, x), engine.s_px(p, x)});
    }
    Use_bilinear = saved;
    return out;
}
// Built on the first call and then reused, so rows that share the set see identical states in
// identical order.
const std::vector<Query>& queries() {
    static const std::vector<Query> q = drawQueries(false);
    return q;
}
const std::vector<Query>& nearLineQueries() {
    static const std::vector<Query> q = drawQueries(true);
    return q;
}

// One instance serves each row and lives until the process ends, so its construction is paid once,
// before a timing loop starts.
RefrigerantInterface& host() {
    static RefrigerantInterface* instance = createRefrigerant();
    return *instance;
}

// Sets the two global flags for one row and puts the former values back at scope exit, so a row
// does not depend on which rows ran before it.
class Mode {
  public:
    explicit Mode(const benchmark::State& state) : bilinear_(Use_bilinear), accurate_(Use_accurate) {
        // Bicubic has no flag of its own: argument 1 leaves both flags false. The old values are
        // already saved by the initialiser list at this point.
        Use_bilinear = state.range(0) == 0;
        Use_accurate = state.range(0) == 2;
    }
    ~Mode() {
        Use_bilinear = bilinear_;
        Use_accurate = accurate_;
    }
    // A copy would restore the flags a second time, possibly after another row had set them.
    Mode(const Mode&) = delete;
    Mode& operator=(const Mode&) = delete;

  private:
    bool bilinear_, accurate_;
};

// The body shared by the rows. Flags, states and instance are prepared before the loop, so their
// cost is not timed, and mode must outlive the loop.
template <class Call> void run(benchmark::State& state, Call call, bool nearLines = false) {
    Mode mode(state);
    const std::vector<Query>& q = nearLines ? nearLineQueries() : queries();
    RefrigerantInterface& r = host();
    size_t i = 0;
    for (auto _ : state) {
        call(r, q[i]);
        // With 4096 states the mask is 4095, so index 4095 is followed by 0 without a division or
        // a branch in the timed loop.
        i = (i + 1) & (q.size() - 1);
    }
    state.SetItemsProcessed(state.iterations());
    // Keep arguments to 0, 1 and 2: a 3 would leave both flags off, as 1 does, yet be labelled
    // accurate.
    state.SetLabel(state.range(0) == 0 ? "bilinear" : state.range(0) == 1 ? "bicubic" : "accurate");
}

void BM_Interp_T_px(benchmark::State& state) {
    run(state, [](RefrigerantInterface& r, const Query& q) { benchmark::DoNotOptimize(r.T_px(q.p, q.x)); });
}

void BM_Interp_computeGenValues_px(benchmark::State& state) {
    run(state, [](RefrigerantInterface& r, const Query& q) {
        GenRefProperties rec;
        int status;
        r.computeGenValues_px(q.p, q.x, &rec, status);
        // Marking the whole record as used stops the compiler from dropping stores to fields
        // nobody reads.
        benchmark::DoNotOptimize(rec);
    });
}

void BM_Interp_computeGenValuesPipePH_px(benchmark::State& state) {
    run(state, [](RefrigerantInterface& r, const Query& q) {
        GenRefPropertiesPipeph rec;
        int status;
        r.computeGenValuesPipePH_px(q.p, q.x, &rec, status);
        benchmark::DoNotOptimize(rec);
    });
}

void BM_Interp_computeSatValuesPipe_px(benchmark::State& state) {
    run(state, [](RefrigerantInterface& r, const Query& q) {
        SatRefPropertiesPipe rec;
        int status;
        r.computeSatValuesPipe_px(q.p, q.x, &rec, status);
        benchmark::DoNotOptimize(rec);
    });
}

// q.h stays the same in each mode, so outside bilinear mode the quality found need not equal q.x.
void BM_Interp_x_ph(benchmark::State& state) {
    run(state, [](RefrigerantInterface& r, const Query& q) { benchmark::DoNotOptimize(r.x_ph(q.p, q.h)); });
}

void BM_Interp_T_ph(benchmark::State& state) {
    run(state, [](RefrigerantInterface& r, const Query& q) { benchmark::DoNotOptimize(r.T_ph(q.p, q.h)); });
}

void BM_Interp_computeGenValues_ph(benchmark::State& state) {
    run(state, [](RefrigerantInterface& r, const Query& q) {
        GenRefPropertiesAll rec;
        int status;
        r.computeGenValues_ph(q.p, q.h, &rec, status);
        benchmark::DoNotOptimize(rec);
    });
}

void BM_Interp_p_Tx(benchmark::State& state) {
    run(state, [](RefrigerantInterface& r, const Query& q) { benchmark::DoNotOptimize(r.p_Tx(q.T, q.x)); });
}

void BM_Interp_px_Th(benchmark::State& state) {
    run(state, [](RefrigerantInterface& r, const Query& q) {
        pxProperties px;
        int status;
        r.px_Th(q.T, q.h, &px, status);
        benchmark::DoNotOptimize(px);
    });
}

// h and s come from one state, so the pair belongs together; values drawn independently might have
// no solution.
void BM_Interp_px_hs(benchmark::State& state) {
    run(state, [](RefrigerantInterface& r, const Query& q) {
        pxProperties px;
        int status;
        r.px_hs(q.h, q.s, &px, status);
        benchmark::DoNotOptimize(px);
    });
}

// Differs from BM_Interp_T_px only in the final true, which selects the near-line states, so the
// two rows can be compared directly.
void BM_Interp_NearLine_T_px(benchmark::State& state) {
    run(
        state, [](RefrigerantInterface& r, const Query& q) { benchmark::DoNotOptimize(r.T_px(q.p, q.x)); }, true);
}

void BM_Interp_NearLine_computeGenValues_px(benchmark::State& state) {
    run(
        state,
        [](RefrigerantInterface& r, const Query& q) {
            GenRefProperties rec;
            int status;
            r.computeGenValues_px(q.p, q.x, &rec, status);
            benchmark::DoNotOptimize(rec);
        },
        true);
}

void BM_Interp_NearLine_computeGenValues_ph(benchmark::State& state) {
    run(
        state,
        [](RefrigerantInterface& r, const Query& q) {
            GenRefPropertiesAll rec;
            int status;
            r.computeGenValues_ph(q.p, q.h, &rec, status);
            benchmark::DoNotOptimize(rec);
        },
        true);
}

// Each Arg becomes state.range(0), which Mode and the label both read, and yields a row of its
// own.
BENCHMARK(BM_Interp_T_px)->Arg(0)->Arg(1)->Arg(2);
BENCHMARK(BM_Interp_computeGenValues_px)->Arg(0)->Arg(1)->Arg(2);
BENCHMARK(BM_Interp_computeGenValuesPipePH_px)->Arg(0)->Arg(1)->Arg(2);
BENCHMARK(BM_Interp_computeSatValuesPipe_px)->Arg(0)->Arg(1)->Arg(2);
BENCHMARK(BM_Interp_x_ph)->Arg(0)->Arg(1)->Arg(2);
BENCHMARK(BM_Interp_T_ph)->Arg(0)->Arg(1)->Arg(2);
BENCHMARK(BM_Interp_computeGenValues_ph)->Arg(0)->Arg(1)->Arg(2);
BENCHMARK(BM_Interp_p_Tx)->Arg(0)->Arg(1)->Arg(2);
BENCHMARK(BM_Interp_px_Th)->Arg(0)->Arg(1)->Arg(2);
BENCHMARK(BM_Interp_px_hs)->Arg(0)->Arg(1)->Arg(2);
BENCHMARK(BM_Interp_NearLine_T_px)->Arg(0)->Arg(1)->Arg(2);
BENCHMARK(BM_Interp_NearLine_computeGenValues_px)->Arg(0)->Arg(1)->Arg(2);
BENCHMARK(BM_Interp_NearLine_computeGenValues_ph)->Arg(0)->Arg(1)->Arg(2);

} // namespace
