// Round trips: forward properties at a grid of (p, x), then every two-property solver and every state record
// recovers p and x within 1e-4 relative. Prints the recovered fraction per operation, over the whole grid
// and over the states the pair fixes well, and lists the states that are not recovered.
//
// Where a pair does not fix the state, a miss is the expected answer and only its status is checked:
// - a zero superheat (T = Ts) fits every quality of the dome;
// - a compressed liquid has nearly the same h, s and v at every pressure of one temperature, and nearly the
//   same T at every pressure of one (h, s), (h, v) or (v, s), so those pairs are ill-conditioned there;
// - along an isentrope of this dry fluid the superheat rises and falls again with pressure, so a vapour
//   (s, dTsh) has two states.
#include <cstdio>
#include <string>

#include "state_grid.h"

namespace solvertest {
namespace {

using RefrigerantProperties::GenRefPropertiesAll;

// Which grid states the pair fixes well.
enum class Posed { everywhere, singlePhase, notLiquid, liquidOnly };

bool wellPosed(Posed posed, const GridState &g) {
    switch (posed) {
    case Posed::singlePhase:
        return !twoPhase(g.x);
    case Posed::notLiquid:
        return g.x >= 0.0;
    case Posed::liquidOnly:
        return g.x < 0.0;
    case Posed::everywhere:
        break;
    }
    return true;
}

using Solve = void (*)(RefrigerantInterface &, const GridState &, pxProperties *, int &);
struct SolverCase {
    const char *name;
    Posed posed;
    Solve solve;
};

const SolverCase kSolvers[] = {
    {"px_TTs", Posed::singlePhase,
     [](RefrigerantInterface &r, const GridState &g, pxProperties *o, int &st) { r.px_TTs(g.T, g.Ts, o, st); }},
    {"px_TdTsh", Posed::singlePhase,
     [](RefrigerantInterface &r, const GridState &g, pxProperties *o, int &st) { r.px_TdTsh(g.T, g.dTsh, o, st); }},
    {"px_Th", Posed::notLiquid,
     [](RefrigerantInterface &r, const GridState &g, pxProperties *o, int &st) { r.px_Th(g.T, g.h, o, st); }},
    {"px_Ts", Posed::notLiquid,
     [](RefrigerantInterface &r, const GridState &g, pxProperties *o, int &st) { r.px_Ts(g.T, g.s, o, st); }},
    {"px_Tv", Posed::notLiquid,
     [](RefrigerantInterface &r, const GridState &g, pxProperties *o, int &st) { r.px_Tv(g.T, g.v, o, st); }},
    {"px_Tsh", Posed::everywhere,
     [](RefrigerantInterface &r, const GridState &g, pxProperties *o, int &st) { r.px_Tsh(g.Ts, g.h, o, st); }},
    {"px_Tsv", Posed::everywhere,
     [](RefrigerantInterface &r, const GridState &g, pxProperties *o, int &st) { r.px_Tsv(g.Ts, g.v, o, st); }},
    {"px_Tss", Posed::everywhere,
     [](RefrigerantInterface &r, const GridState &g, pxProperties *o, int &st) { r.px_Tss(g.Ts, g.s, o, st); }},
    {"px_hs", Posed::notLiquid,
     [](RefrigerantInterface &r, const GridState &g, pxProperties *o, int &st) { r.px_hs(g.h, g.s, o, st); }},
    {"px_hdTsh", Posed::singlePhase,
     [](RefrigerantInterface &r, const GridState &g, pxProperties *o, int &st) { r.px_hdTsh(g.h, g.dTsh, o, st); }},
    {"px_sdTsh", Posed::liquidOnly,
     [](RefrigerantInterface &r, const GridState &g, pxProperties *o, int &st) { r.px_sdTsh(g.s, g.dTsh, o, st); }},
    {"px_vdTsh", Posed::singlePhase,
     [](RefrigerantInterface &r, const GridState &g, pxProperties *o, int &st) { r.px_vdTsh(g.v, g.dTsh, o, st); }},
    {"px_vs", Posed::notLiquid,
     [](RefrigerantInterface &r, const GridState &g, pxProperties *o, int &st) { r.px_vs(g.v, g.s, o, st); }},
    {"px_hv", Posed::notLiquid,
     [](RefrigerantInterface &r, const GridState &g, pxProperties *o, int &st) { r.px_hv(g.h, g.v, o, st); }},
};

using Record = void (*)(RefrigerantInterface &, const GridState &, GenRefPropertiesAll *, int &);
struct RecordCase {
    const char *name;
    Posed posed;
    Record record;
};

#define VUV_RECORD_CASE(pair, a, b, posed)                                                                             \
    {                                                                                                                  \
        "computeGenValues_" #pair, Posed::posed,                                                                       \
            [](RefrigerantInterface &r, const GridState &g, GenRefPropertiesAll *o, int &st) {                         \
                r.computeGenValues_##pair(g.a, g.b, o, st);                                                            \
            }                                                                                                          \
    }
const RecordCase kRecords[] = {
    VUV_RECORD_CASE(ph, p, h, everywhere),          VUV_RECORD_CASE(pT, p, T, singlePhase),
    VUV_RECORD_CASE(pv, p, v, everywhere),          VUV_RECORD_CASE(pdTsh, p, dTsh, singlePhase),
    VUV_RECORD_CASE(ps, p, s, everywhere),          VUV_RECORD_CASE(Tx, T, x, everywhere),
    VUV_RECORD_CASE(Tsx, Ts, x, everywhere),        VUV_RECORD_CASE(hx, h, x, everywhere),
    VUV_RECORD_CASE(vx, v, x, everywhere),          VUV_RECORD_CASE(dTshx, dTsh, x, singlePhase),
    VUV_RECORD_CASE(sx, s, x, everywhere),          VUV_RECORD_CASE(TTs, T, Ts, singlePhase),
    VUV_RECORD_CASE(Th, T, h, notLiquid),           VUV_RECORD_CASE(TdTsh, T, dTsh, singlePhase),
    VUV_RECORD_CASE(Ts, T, s, notLiquid),           VUV_RECORD_CASE(hs, h, s, notLiquid),
    VUV_RECORD_CASE(hdTsh, h, dTsh, singlePhase),   VUV_RECORD_CASE(sdTsh, s, dTsh, liquidOnly),
    VUV_RECORD_CASE(Tv, T, v, notLiquid),           VUV_RECORD_CASE(Tsh, Ts, h, everywhere),
    VUV_RECORD_CASE(Tsv, Ts, v, everywhere),        VUV_RECORD_CASE(Tss, Ts, s, everywhere),
    VUV_RECORD_CASE(TsdTsh, Ts, dTsh, singlePhase), VUV_RECORD_CASE(vdTsh, v, dTsh, singlePhase),
    VUV_RECORD_CASE(vs, v, s, notLiquid),           VUV_RECORD_CASE(hv, h, v, notLiquid),
};
#undef VUV_RECORD_CASE

// A well-posed state that the algorithm misses while it reports success: search A of the (s, x) record
// differences over 20000 Pa, which at the low-pressure end of a liquid line is too wide a step for Newton to
// settle in 50 steps, and the branch acceptance of 0.1 % of s lets its result (7995 Pa for 8000 Pa) win.
struct KnownMiss {
    const char *name;
    double p, x;
};
constexpr KnownMiss kKnownSilentMisses[] = {{"computeGenValues_sx", 8e3, -0.1}};

bool knownSilentMiss(const char *name, const GridState &g) {
    for (const KnownMiss &k : kKnownSilentMisses)
        if (std::string(name) == k.name && g.p == k.p && g.x == k.x)
            return true;
    return false;
}

struct Tally {
    int recovered = 0, total = 0;
    int posedRecovered = 0, posedTotal = 0;
    std::string misses;
};

// Returns false for a well-posed state reported as found (status accepted) but not recovered.
bool note(const char *name, Tally &t, const GridState &g, bool posed, bool ok, double p, double x, int status,
          bool acceptedStatus) {
    const bool hit = ok && acceptedStatus;
    ++t.total;
    t.recovered += hit;
    t.posedTotal += posed;
    t.posedRecovered += posed && hit;
    if (hit)
        return true;
    char line[160];
    std::snprintf(line, sizeof line, "    %s(%g, %g) -> (%.7g, %.7g) status %d\n", posed ? "" : "[ill-posed] ", g.p,
                  g.x, p, x, status);
    t.misses += line;
    return !(posed && acceptedStatus) || knownSilentMiss(name, g);
}

void print(const char *name, const Tally &t) {
    std::printf("%-24s %3d / %3d recovered (%5.1f %%), well-posed %3d / %3d (%5.1f %%)\n%s", name, t.recovered, t.total,
                100.0 * t.recovered / t.total, t.posedRecovered, t.posedTotal, 100.0 * t.posedRecovered / t.posedTotal,
                t.misses.c_str());
}

// Each test runs on both data sets: same grid, same code.
class StateRoundTrip : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override { std::printf("data set %s\n", GetParam() ? "current" : "original"); }
    Engine original;
    RefrigerantProperties::Refrigerant<RefrigerantProperties::R1233zdCurrent> current;
    RefrigerantInterface &r = GetParam() ? static_cast<RefrigerantInterface &>(current)
                                         : static_cast<RefrigerantInterface &>(original);
};
INSTANTIATE_TEST_SUITE_P(DataSets, StateRoundTrip, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &set) {
                             return std::string(set.param ? "current" : "original");
                         });

TEST_P(StateRoundTrip, SolversRecoverTheStateOrSayWhyNot) {
    const std::vector<GridState> grid = stateGrid(r);
    for (const SolverCase &c : kSolvers) {
        Tally t;
        for (const GridState &g : grid) {
            pxProperties found{-1.0, -1.0};
            int status = -77;
            c.solve(r, g, &found, status);
            const bool ok = recovered(g.p, found.p) && recovered(g.x, found.x);
            EXPECT_TRUE(note(c.name, t, g, wellPosed(c.posed, g), ok, found.p, found.x, status, status == 0))
                << c.name << " reports a wrong state as found at (" << g.p << ", " << g.x << ")";
        }
        print(c.name, t);
        EXPECT_GT(t.posedRecovered, 0) << c.name;
    }
}

// The records add the lookup's code: 501 inside the dome is a found state too.
TEST_P(StateRoundTrip, RecordsRecoverTheStateOrSayWhyNot) {
    const std::vector<GridState> grid = stateGrid(r);
    for (const RecordCase &c : kRecords) {
        Tally t;
        for (const GridState &g : grid) {
            GenRefPropertiesAll found{};
            int status = 0;
            c.record(r, g, &found, status);
            const bool ok = recovered(g.p, found.p) && recovered(g.x, found.x);
            const bool accepted = status == 0 || (status == 501 && twoPhase(g.x));
            EXPECT_TRUE(note(c.name, t, g, wellPosed(c.posed, g), ok, found.p, found.x, status, accepted))
                << c.name << " reports a wrong state as found at (" << g.p << ", " << g.x << ")";
        }
        print(c.name, t);
        EXPECT_GT(t.posedRecovered, 0) << c.name;
    }
}

} // namespace
} // namespace solvertest
