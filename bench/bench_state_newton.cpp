// The Newton step in cells of the state entry (engine/state_newton.h) alone, as rows Newton/<pair>/<mode>: at the
// random valid states of bench_states.h, each input pair from the state by the single-property operations of the
// mode, the start one to three cells off the state along each axis, the box four rows and five columns around
// it (as the state entry's search would hand it over). Counter converged: the fraction that closed.
#include <cmath>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_states.h"
#include "state_newton.h"

namespace {

namespace rp = RefrigerantProperties;
namespace ss = RefrigerantProperties::state_search;
using F = rp::R1233zd;

struct Question {
    double ya, yb, p, x;
    int rowLo, rowHi;
    double xLo, xHi;
};

constexpr int kQuantities[] = {rp::state_entry::qX, rp::state_entry::qT, rp::state_entry::qH,
                               rp::state_entry::qS, rp::state_entry::qV, rp::state_entry::qDTsh};
const char *const kNames[] = {"x", "T", "h", "s", "v", "dTsh"};
enum class Mode { bilinear, bicubic, accurate };
const char *nameOf(Mode m) { return m == Mode::bilinear ? "bilinear" : m == Mode::bicubic ? "bicubic" : "accurate"; }

class ModeSet {
  public:
    explicit ModeSet(Mode m) : bilinear_(Use_bilinear), accurate_(Use_accurate) {
        Use_bilinear = m == Mode::bilinear;
        Use_accurate = m == Mode::accurate;
    }
    ~ModeSet() {
        Use_bilinear = bilinear_;
        Use_accurate = accurate_;
    }
    ModeSet(const ModeSet &) = delete;
    ModeSet &operator=(const ModeSet &) = delete;

  private:
    bool bilinear_, accurate_;
};

std::vector<Question> questionsFor(int qa, int qb) {
    const rp::Refrigerant<F> r;
    std::vector<Question> out;
    vuvbench::SplitMix rng(0x4e77);
    for (const vuvbench::State &st : vuvbench::states(vuvbench::Access::random)) {
        if (out.size() == 8192)
            break;
        if (!ss::newton_detail::validState<F>(st.p, st.x))
            continue;
        const double ya = ss::newton_detail::quantityAt(r, qa, st.p, st.x);
        const double yb = ss::newton_detail::quantityAt(r, qb, st.p, st.x);
        // a zero superheat fixes no state: the entry answers it before any search
        const bool superheat = qa == rp::state_entry::qDTsh || qb == rp::state_entry::qDTsh;
        if (superheat && (st.x >= 0.0 && st.x <= 1.0))
            continue;
        auto cells = [&rng]() {
            const int n = 1 + static_cast<int>(3.0 * rng.uniform());
            return rng.uniform() < 0.5 ? -n : n;
        };
        const int row = static_cast<int>((std::log(st.p) - F::logPLGEN) * F::logP_RE);
        Question q{ya,
                   yb,
                   st.p * std::pow(F::PINCGEN, cells()),
                   st.x + cells() * F::XINCGEN,
                   std::max(0, row - 4),
                   std::min(F::NPGEN - 2, row + 4),
                   std::fmax(F::XLGEN, st.x - 0.1),
                   std::fmin(F::XUGEN, st.x + 0.1)};
        out.push_back(q);
    }
    return out;
}

bool registerAll() {
    for (int i = 0; i < 6; ++i)
        for (int j = i + 1; j < 6; ++j)
            for (Mode mode : {Mode::bilinear, Mode::bicubic, Mode::accurate}) {
                const int qa = kQuantities[i], qb = kQuantities[j];
                const std::string row = std::string("Newton/") + kNames[i] + kNames[j] + "/" + nameOf(mode);
                benchmark::RegisterBenchmark(row.c_str(), [=](benchmark::State &state) {
                    ModeSet scope(mode);
                    const std::vector<Question> in = questionsFor(qa, qb);
                    const rp::Refrigerant<F> r;
                    std::size_t k = 0, closed = 0, asked = 0;
                    for (auto _ : state) {
                        const Question &q = in[k];
                        double p = q.p, x = q.x;
                        const bool ok = ss::newtonInCells(r, qa, q.ya, qb, q.yb, q.rowLo, q.rowHi, q.xLo, q.xHi, p, x);
                        benchmark::DoNotOptimize(p);
                        benchmark::DoNotOptimize(x);
                        closed += ok;
                        ++asked;
                        if (++k == in.size())
                            k = 0;
                    }
                    state.counters["converged"] = asked ? static_cast<double>(closed) / asked : 0.0;
                    state.SetItemsProcessed(state.iterations());
                })->MinTime(vuvbench::kMinTime);
            }
    return true;
}

const bool registered = registerAll();

} // namespace
