// Hostile inputs to the two-property solvers and the state records: NaN, infinities, zero, negative, tiny
// and huge values, each combined with a sound partner. Every call returns, writes every field of its result
// and leaves a status of the code set. (Allocation at these inputs is covered by the host's allocation test,
// which owns the replaced allocator; the bounded loops make a hang impossible, and the ctest timeout would
// catch one.)
#include <chrono>
#include <cstdio>
#include <cstring>

#include "state_grid.h"

namespace solvertest {
namespace {

using RefrigerantProperties::GenRefPropertiesAll;
using RefrigerantProperties::SatRefProperties;

// Besides the non-finite values, the extremes provoke trouble inside the arithmetic: 1e300 squared
// overflows to infinity and 1e-300 squared underflows to zero, while 1e12 is merely far out of
// range and stays finite when squared.
constexpr double kHostile[] = {kNaN, kInf, -kInf, 0.0, -1.0, -3.0e5, 1e-300, 1e300, -1e300, 1e12};
// The complete set of statuses the test accepts, 0 included. A new code returned by a solver or
// record has to be added here.
constexpr int kCodes[] = {0, 302, 303, 304, 401, 402, 403, 404, 405, 406, 407, 501};

bool isCode(int status) {
    for (int code : kCodes)
        if (status == code)
            return true;
    return false;
}

// A bit pattern no computation produces, to tell a field that was never written.
double unwritten() {
    // The exponent bits are all ones and the top fraction bit is clear, which makes it signalling.
    // Arithmetic yields quiet NaNs, so a computed NaN does not have this pattern.
    const unsigned long long bits = 0x7ff4dead0000beefULL; // a signalling NaN payload
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}
// Compares bytes because == is false for any NaN, this one included. An ordinary NaN result
// therefore counts as written.
bool isUnwritten(double d) {
    const double u = unwritten();
    return std::memcmp(&d, &u, sizeof d) == 0;
}

using Solver = void (RefrigerantInterface::*)(double, double, pxProperties *, int &);
using SolverConst = void (RefrigerantInterface::*)(double, double, pxProperties *, int &) const;
using GeneralRecord = void (RefrigerantInterface::*)(double, double, GenRefPropertiesAll *, int &);
using SaturatedRecord = void (RefrigerantInterface::*)(double, double, SatRefProperties *, int &);

// At most one of the two solver pointers is set; both are null for pairs that are tested through
// the records only.
struct Pair {
    const char *name;
    double a, b; // sound partners: the state (3e5 Pa, x = 1.3) in the pair's quantities
    // Pointers to const and non-const member functions are different types, so each kind needs its
    // own field.
    SolverConst solverConst;
    Solver solver;
    GeneralRecord general;
    SaturatedRecord saturated;
};

// For pairs whose px solver is a const member; the non-const slot stays null.
#define VUV_PC(pair, a, b)                                                                                             \
    {                                                                                                                  \
#pair, a, b, &RefrigerantInterface::px_##pair, nullptr, &RefrigerantInterface::computeGenValues_##pair,        \
            &RefrigerantInterface::computeSatValues_##pair                                                             \
    }
// The counterpart for non-const px solvers.
#define VUV_PN(pair, a, b)                                                                                             \
    {                                                                                                                  \
#pair, a, b, nullptr, &RefrigerantInterface::px_##pair, &RefrigerantInterface::computeGenValues_##pair,        \
            &RefrigerantInterface::computeSatValues_##pair                                                             \
    }
// Leaves both solver slots null, which makes the test skip the solver step and check just the two
// records.
#define VUV_REC(pair, a, b)                                                                                            \
    {                                                                                                                  \
#pair, a, b, nullptr, nullptr, &RefrigerantInterface::computeGenValues_##pair,                                 \
            &RefrigerantInterface::computeSatValues_##pair                                                             \
    }

// Built at run time because the sound partners come from the computed state g. Each argument order
// must match the pair's name, since a and b are passed on in that order.
std::vector<Pair> pairs(const GridState &g) {
    return {
        VUV_PC(TTs, g.T, g.Ts),  VUV_PC(Th, g.T, g.h),          VUV_PC(TdTsh, g.T, g.dTsh), VUV_PC(Ts, g.T, g.s),
        VUV_PC(hs, g.h, g.s),    VUV_PC(hdTsh, g.h, g.dTsh),    VUV_PC(sdTsh, g.s, g.dTsh), VUV_PN(Tv, g.T, g.v),
        VUV_PN(Tsh, g.Ts, g.h),  VUV_PN(Tsv, g.Ts, g.v),        VUV_PN(Tss, g.Ts, g.s),     VUV_PN(vdTsh, g.v, g.dTsh),
        VUV_PN(vs, g.v, g.s),    VUV_PN(hv, g.h, g.v),          VUV_REC(ph, g.p, g.h),      VUV_REC(pT, g.p, g.T),
        VUV_REC(pv, g.p, g.v),   VUV_REC(pdTsh, g.p, g.dTsh),   VUV_REC(ps, g.p, g.s),      VUV_REC(Tx, g.T, g.x),
        VUV_REC(Tsx, g.Ts, g.x), VUV_REC(hx, g.h, g.x),         VUV_REC(vx, g.v, g.x),      VUV_REC(dTshx, g.dTsh, g.x),
        VUV_REC(sx, g.s, g.x),   VUV_REC(TsdTsh, g.Ts, g.dTsh),
    };
}
#undef VUV_PC
#undef VUV_PN
#undef VUV_REC

// Puts each hostile value in each of the two positions while the other keeps its sound partner: 26
// pairs, 2 positions and 10 values give 520 combinations.
TEST_F(SolverTest, HostileInputsToStateSolversAndRecordsGiveAStateAndACode) {
    const GridState g = gridState(engine, 3e5, 1.3);
    RefrigerantInterface &host = engine;
    double slowest = 0.0;
    const char *slowestName = "";
    for (const Pair &pair : pairs(g)) {
        for (int position = 0; position < 2; ++position) {
            for (double bad : kHostile) {
                const double a = position == 0 ? bad : pair.a;
                const double b = position == 1 ? bad : pair.b;
                SCOPED_TRACE(::testing::Message() << pair.name << "(" << a << ", " << b << ")");
                const auto start = std::chrono::steady_clock::now();

                if (pair.solverConst || pair.solver) {
                    // Preset so that a solver returning early without storing p or x is caught.
                    pxProperties state{unwritten(), unwritten()};
                    int status = 0;
                    if (pair.solverConst)
                        (host.*pair.solverConst)(a, b, &state, status);
                    else
                        (host.*pair.solver)(a, b, &state, status);
                    EXPECT_FALSE(isUnwritten(state.p) || isUnwritten(state.x));
                    EXPECT_TRUE(isCode(status)) << status;
                    // A state that is not a number is never reported as found.
                    if (std::isnan(state.p) || std::isnan(state.x)) {
                        // Callers that look only at the status would otherwise go on computing
                        // with NaN.
                        EXPECT_NE(0, status);
                    }
                }

                GenRefPropertiesAll record;
                // Treats the record as a flat array of doubles, so a newly added double is checked
                // without a change here. This relies on the record holding nothing but doubles; a
                // member of another type would break the check.
                double *field = reinterpret_cast<double *>(&record);
                for (unsigned i = 0; i < sizeof record / sizeof(double); ++i)
                    field[i] = unwritten();
                int status = 0;
                (host.*pair.general)(a, b, &record, status);
                // A field may well hold NaN or infinity at such inputs; it only has to have been
                // assigned.
                for (unsigned i = 0; i < sizeof record / sizeof(double); ++i)
                    EXPECT_FALSE(isUnwritten(field[i])) << "field " << i;
                EXPECT_TRUE(isCode(status)) << status;
                if (std::isnan(record.p) || std::isnan(record.x)) {
                    EXPECT_NE(0, status) << "general record at a state that is not a number";
                }

                SatRefProperties sat;
                // The variable is shared with the general record, so its code must be cleared
                // before the next call.
                status = 0;
                (host.*pair.saturated)(a, b, &sat, status);
                EXPECT_TRUE(isCode(status)) << status;

                // The span covers the solver, both records and the checks made between them.
                const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                if (seconds > slowest) {
                    slowest = seconds;
                    slowestName = pair.name;
                }
            }
        }
    }
    // Reported for information, with no limit asserted; 0.0025 s prints as 2.500 ms.
    std::printf("slowest hostile pair: %s, %.3f ms for solver and both records\n", slowestName, 1e3 * slowest);
}

} // namespace
} // namespace solvertest
