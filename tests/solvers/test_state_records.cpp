// State records: the state step, the evaluation at the state found, the status merge and reset rules, the
// fields that keep the inputs, and the special searches of the (p, T), (Ts, dTsh) and quality-line records.
#include <cstring>

#include "state_grid.h"
#include "tolerance.h"

namespace solvertest {
namespace {

using RefrigerantProperties::GenRefProperties;
using RefrigerantProperties::GenRefPropertiesAll;
using RefrigerantProperties::SatRefProperties;

// r is bound to engine and typed as the interface, so the tests exercise the same entry points a
// host calls. GoogleTest builds a new fixture for each test, so no engine state carries over from
// one test to the next.
class StateRecordTest : public ::testing::Test {
  protected:
    Engine engine;
    RefrigerantInterface &r = engine;

    // The general record the table gives at (p, x), as the state records must fill it.
    GenRefPropertiesAll tableAt(double p, double x, int &status) {
        GenRefProperties g;
        // Cleared before the lookup, because callers reuse one status variable for several lookups
        // and an old code must not be taken for this one's.
        status = 0;
        r.computeGenValues_px(p, x, &g, status);
        // Positional initialisation: p and x go in exactly as passed, then twelve table values in
        // the declaration order of GenRefPropertiesAll. The fields share one type, so a swapped
        // pair would still compile and only show up as failing comparisons.
        return {p, x, g.T, g.Ts, g.v, g.h, g.s, g.Cp, g.mu, g.lambda, g.CpCv, g.n_is, g.c, g.dTglide};
    }
    SatRefProperties satTableAt(double p, double x, int &status) {
        SatRefProperties s;
        // Cleared for the same reason as in tableAt.
        status = 0;
        r.computeSatValues_px(p, x, &s, status);
        return s;
    }
};

// Compares object bytes, which is stricter than == on doubles: 0.0 and -0.0 differ, while a NaN
// matches a NaN of the same bits. Record has to be trivially copyable and free of padding, since
// memcmp would read padding bytes too.
template <class Record> bool sameBits(const Record &a, const Record &b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The solver is run alone first, and the record is then compared with the table at the state that
// solver returned, not at the grid state. The solver's own error therefore drops out and the
// comparison can be bit for bit.
TEST_F(StateRecordTest, SolverRecordsEvaluateTheTableAtTheSolversState) {
    const GridState g = gridState(r, 3e5, 1.5);
    pxProperties state{0.0, 0.0};
    int solverStatus = -77;
    // The record call below has to arrive at these same p and x to the last bit, as both are
    // fields of the compared record.
    r.px_Th(g.T, g.h, &state, solverStatus);
    ASSERT_EQ(0, solverStatus);
    int lookupStatus = 0;
    const GenRefPropertiesAll expected = tableAt(state.p, state.x, lookupStatus);

    GenRefPropertiesAll record;
    int status = -77;
    r.computeGenValues_Th(g.T, g.h, &record, status);
    EXPECT_TRUE(sameBits(expected, record));
    EXPECT_EQ(lookupStatus, status);

    SatRefProperties sat;
    status = -77;
    r.computeSatValues_Th(g.T, g.h, &sat, status);
    // This overwrites lookupStatus, so the general record's status has to be compared before this
    // point.
    const SatRefProperties satExpected = satTableAt(state.p, state.x, lookupStatus);
    EXPECT_TRUE(sameBits(satExpected, sat));
}

// The record keeps the requested values of these inputs, not the table's values at the state found. Inputs
// are nudged off the grid state so that the table's value there differs from them.
TEST_F(StateRecordTest, RecordsStoreTheirRequestedInputs) {
    const GridState g = gridState(r, 3e5, 1.5);
    // A relative shift of 3e-9 moves a temperature of 300 by about 9e-7. That is far above double
    // rounding, so a stored input and a table value can be told apart, and far below the 1e-4
    // allowed on the pressure found. g.p and g.dTsh stay as they are because no case checks them
    // as stored fields.
    const double T = g.T * (1 + 3e-9), Ts = g.Ts * (1 + 3e-9), h = g.h * (1 + 3e-9), s = g.s * (1 + 3e-9),
                 v = g.v * (1 + 3e-9);
    // One row per input pair: the member function to call, its two arguments in the order the
    // function takes them, and the record field in which each argument must reappear.
    struct Stored {
        const char *pair;
        void (RefrigerantInterface::*op)(double, double, GenRefPropertiesAll *, int &);
        double a, b;
        double GenRefPropertiesAll::*fieldA; // null: the first input is not stored
        double GenRefPropertiesAll::*fieldB;
    };
    // In the last three rows one field pointer is null, so only the other input is compared: for
    // "vdTsh" that is v, for "pv" again v, and for "ps" it is s.
    const Stored cases[] = {
        {"Tv", &RefrigerantInterface::computeGenValues_Tv, T, v, &GenRefPropertiesAll::T, &GenRefPropertiesAll::v},
        {"Tsh", &RefrigerantInterface::computeGenValues_Tsh, Ts, h, &GenRefPropertiesAll::Ts, &GenRefPropertiesAll::h},
        {"Tsv", &RefrigerantInterface::computeGenValues_Tsv, Ts, v, &GenRefPropertiesAll::Ts, &GenRefPropertiesAll::v},
        {"Tss", &RefrigerantInterface::computeGenValues_Tss, Ts, s, &GenRefPropertiesAll::Ts, &GenRefPropertiesAll::s},
        {"vs", &RefrigerantInterface::computeGenValues_vs, v, s, &GenRefPropertiesAll::v, &GenRefPropertiesAll::s},
        {"hv", &RefrigerantInterface::computeGenValues_hv, h, v, &GenRefPropertiesAll::h, &GenRefPropertiesAll::v},
        {"vdTsh", &RefrigerantInterface::computeGenValues_vdTsh, v, g.dTsh, &GenRefPropertiesAll::v, nullptr},
        {"pv", &RefrigerantInterface::computeGenValues_pv, g.p, v, nullptr, &GenRefPropertiesAll::v},
        {"ps", &RefrigerantInterface::computeGenValues_ps, g.p, s, nullptr, &GenRefPropertiesAll::s},
    };
    for (const Stored &c : cases) {
        SCOPED_TRACE(c.pair);
        GenRefPropertiesAll record;
        int status = 0;
        (r.*c.op)(c.a, c.b, &record, status);
        int lookupStatus = 0;
        // The table is read at the record's own p and x, so a small solver error in the state does
        // not disturb the exact comparisons of Cp and c below.
        const GenRefPropertiesAll table = tableAt(record.p, record.x, lookupStatus);
        if (c.fieldA) {
            // Exact equality is intended: a value recomputed from the table at the state found
            // would miss the nudged input in its last digits.
            EXPECT_EQ(c.a, record.*c.fieldA);
        }
        if (c.fieldB) {
            EXPECT_EQ(c.b, record.*c.fieldB);
        }
        // Every other property is the table's.
        EXPECT_EQ(table.Cp, record.Cp);
        EXPECT_EQ(table.c, record.c);
        // Ties the result to the grid state, so that a different state fitting the same pair would
        // not pass. At 3e5 the tolerance of 1e-4 allows a deviation of 30.
        EXPECT_REL(g.p, record.p, 1e-4);
    }
    // A pair not in the list keeps the table's value.
    GenRefPropertiesAll record;
    int status = 0;
    r.computeGenValues_Th(T, h, &record, status);
    int lookupStatus = 0;
    EXPECT_EQ(tableAt(record.p, record.x, lookupStatus).h, record.h);
    // Shows that the nudge really separates the requested h from the table's h. Without it, the
    // check above could pass even if the record stored its input.
    EXPECT_NE(h, record.h);
}

// A code from the state step outranks the lookup's code; the lookup's code shows only after a clean step.
TEST_F(StateRecordTest, StateStepCodesOutrankLookupCodes) {
    GenRefPropertiesAll record;
    int status = -77;
    const GridState dome = gridState(r, 1e5, 0.5);
    r.computeGenValues_Th(dome.T, dome.h, &record, status);
    EXPECT_EQ(501, status); // solver 0, then the lookup's two-phase code

    // The pressure is solved at T = 360 on the x = 0 line first and h is read there, so the pair
    // passed next describes one saturated liquid state.
    const double hl = r.h_px(r.p_Tx(360.0, 0.0), 0.0);
    // status still holds 501 from the call before, so the 401 expected here also has to replace an
    // older code.
    r.computeGenValues_Th(360.0, hl, &record, status);
    EXPECT_EQ(401, status); // the solver's code at x = 0, where the lookup says 0
}

// The calls are lambdas without captures, which convert to plain function pointers. Each one
// therefore derives its inputs from the interface it is handed.
struct ResetCase {
    const char *what;
    void (*call)(RefrigerantInterface &, int &);
    int expectedFromStale; // status after a call with 123 passed in
};
// The inputs are chosen so that the call itself has no code to report. What comes out is then
// either the caller's 123, when the record leaves status alone, or 0, when it writes it. Callers
// of the records that do not reset must clear status themselves.
const ResetCase kResetCases[] = {
    {"computeGenValues_pT does not reset",
     [](RefrigerantInterface &r, int &st) {
         GenRefPropertiesAll rec;
         r.computeGenValues_pT(1e5, 350.0, &rec, st);
     },
     123},
    {"computeGenValues_dTshx does not reset",
     [](RefrigerantInterface &r, int &st) {
         GenRefPropertiesAll rec;
         r.computeGenValues_dTshx(20.0, 1.3, &rec, st);
     },
     123},
    {"computeSatValues_sx does not reset",
     [](RefrigerantInterface &r, int &st) {
         SatRefProperties rec;
         // The entropy is taken from the same quality line at 1e5, so a matching pressure is known
         // to exist and the search has nothing to report.
         r.computeSatValues_sx(r.s_px(1e5, 1.3), 1.3, &rec, st);
     },
     123},
    {"computeGenValues_sx resets",
     [](RefrigerantInterface &r, int &st) {
         GenRefPropertiesAll rec;
         r.computeGenValues_sx(r.s_px(1e5, 1.3), 1.3, &rec, st);
     },
     0},
    {"computeGenValues_Tx resets",
     [](RefrigerantInterface &r, int &st) {
         GenRefPropertiesAll rec;
         r.computeGenValues_Tx(r.T_px(1e5, 1.3), 1.3, &rec, st);
     },
     0},
    {"computeGenValues_TsdTsh resets",
     [](RefrigerantInterface &r, int &st) {
         GenRefPropertiesAll rec;
         r.computeGenValues_TsdTsh(300.0, 10.0, &rec, st);
     },
     0},
    {"computeGenValues_ph takes the lookup's code directly",
     [](RefrigerantInterface &r, int &st) {
         GenRefPropertiesAll rec;
         r.computeGenValues_ph(1e5, r.h_px(1e5, 1.3), &rec, st);
     },
     0},
    {"computeSatValues_ph takes the lookup's code directly",
     [](RefrigerantInterface &r, int &st) {
         SatRefProperties rec;
         r.computeSatValues_ph(1e5, 3e5, &rec, st);
     },
     0},
};

TEST_F(StateRecordTest, StatusResetOnEntryOrNot) {
    for (const ResetCase &c : kResetCases) {
        SCOPED_TRACE(c.what);
        // Set anew for each case, so that a result left by one call cannot decide the next.
        int status = 123;
        c.call(r, status);
        EXPECT_EQ(c.expectedFromStale, status);
    }
}

TEST_F(StateRecordTest, SaturatedPTRecordSearchesItsOwnQuality) {
    const double p = 3e5;
    const double Tsat = r.T_px(p, 0.0);
    SatRefProperties record;
    int status = -77;
    // The temperature lies above saturation by 5e-7 of its value, about 1.5e-4 at 300. Expecting
    // 402 here means that saturation is recognised within a band and not only on exact equality.
    r.computeSatValues_pT(p, Tsat * (1 + 5e-7), &record, status);
    EXPECT_EQ(402, status); // a saturated state has no unique quality: evaluated at x = 1
    int lookupStatus = 0;
    EXPECT_TRUE(sameBits(satTableAt(p, 1.0, lookupStatus), record));

    // One quality on the liquid side and two on the vapour side, where T does fix x. Going in with
    // -77 and coming out with 0 also shows that this record writes status on a clean result,
    // unlike computeGenValues_pT in kResetCases.
    for (double x : {-0.1, 1.3, 2.0}) {
        SCOPED_TRACE(x);
        status = -77;
        r.computeSatValues_pT(p, r.T_px(p, x), &record, status);
        EXPECT_EQ(0, status);
    }
    // Above PSEUDO the search and the record run at PSEUDO.
    SatRefProperties atPseudo;
    int s1 = 0, s2 = 0;
    // The same temperature is given at 5e6 and at PSEUDO. Both the records and their codes must
    // agree, so the lowering of the pressure is not reported by a code of its own.
    r.computeSatValues_pT(5e6, 470.0, &record, s1);
    r.computeSatValues_pT(Fluid::PSEUDO, 470.0, &atPseudo, s2);
    EXPECT_TRUE(sameBits(atPseudo, record));
    EXPECT_EQ(s2, s1);
}

TEST_F(StateRecordTest, SaturatedRecordsAbovePseudoGiveThePseudoValues) {
    SatRefProperties record;
    int status = -77;
    r.computeSatValues_ph(5e6, 3e5, &record, status);
    int lookupStatus = 0;
    // The quality is solved at PSEUDO too, not at the requested 5e6. Limiting the pressure only
    // for the final lookup would give a different x and so a different record.
    EXPECT_TRUE(sameBits(satTableAt(Fluid::PSEUDO, r.x_ph(Fluid::PSEUDO, 3e5), lookupStatus), record));
    EXPECT_EQ(lookupStatus, status);

    status = -77;
    r.computeSatValues_pv(5e6, 0.05, &record, status);
    EXPECT_EQ(302, status); // evaluated at PSEUDO, far above the tables
}

TEST_F(StateRecordTest, SaturationTemperatureSuperheatRecordsAboveTheRange) {
    // The saturation temperature at PSEUDO on the vapour line, which serves as the upper limit for
    // Ts below.
    const double TsTop = r.Ts_px(Fluid::PSEUDO, 1.0);
    GenRefPropertiesAll record, expected;
    int status = -77, expectedStatus = -77;
    r.computeGenValues_TsdTsh(TsTop + 10.0, 15.0, &record, status);
    // Ts is limited to TsTop while the superheat of 15 is kept, so T becomes TsTop + 15 and not
    // the TsTop + 25 that the request adds up to. The 304 reports the limiting, so expectedStatus
    // is not compared here.
    r.computeGenValues_TTs(TsTop + 15.0, TsTop, &expected, expectedStatus);
    EXPECT_EQ(304, status);
    EXPECT_TRUE(sameBits(expected, record));

    SatRefProperties sat, satExpected;
    status = -77;
    r.computeSatValues_TsdTsh(TsTop + 10.0, 15.0, &sat, status);
    r.computeSatValues_TTs(TsTop + 15.0, TsTop, &satExpected, expectedStatus);
    EXPECT_EQ(304, status);
    EXPECT_TRUE(sameBits(satExpected, sat));

    // In range it is the (T, Ts) record at (Ts + dTsh, Ts).
    r.computeGenValues_TsdTsh(300.0, 15.0, &record, status);
    // 300 + 15 is exact in doubles, so both routes start from identical inputs and the records can
    // be compared bit for bit. With no limiting involved, the codes must agree as well.
    r.computeGenValues_TTs(315.0, 300.0, &expected, expectedStatus);
    EXPECT_TRUE(sameBits(expected, record));
    EXPECT_EQ(expectedStatus, status);
}

// ---- records along a line of constant quality ----

struct LineCase {
    const char *what;
    void (*run)(RefrigerantInterface &, GenRefPropertiesAll *, int &);
    double p;    // NaN: not checked
    double pTol; // relative; 0: exact
    int status;
    bool outsideTable = false; // p lies outside [PLGEN, PUGEN]
};

// Where a pressure is expected within a tolerance, the target is computed forward at that
// pressure, so the answer is known beforehand. Rows with markers use targets that no single
// pressure on the line satisfies.
const LineCase kLineCases[] = {
    {"Tx at x = 1.5 on a temperature met on two branches: the lower branch, 403",
     [](RefrigerantInterface &r, GenRefPropertiesAll *o, int &st) {
         r.computeGenValues_Tx(r.T_px(3e5, 1.9), 1.9, o, st);
     },
     3e5, 1e-4, 403},
    {"Tx in the dome: the saturation pressure, no multiple-solution code",
     [](RefrigerantInterface &r, GenRefPropertiesAll *o, int &st) {
         r.computeGenValues_Tx(r.T_px(3e5, 0.5), 0.5, o, st);
     },
     3e5, 1e-4, 501},
    {"Tx on the dome at a temperature above every saturation temperature",
     [](RefrigerantInterface &r, GenRefPropertiesAll *o, int &st) { r.computeGenValues_Tx(1000.0, 0.5, o, st); },
     kNoState, 0.0, 304},
    {"Tx on the pseudo-critical line",
     [](RefrigerantInterface &r, GenRefPropertiesAll *o, int &st) {
         // x is solved at PSEUDO and 460 first, so the quality line is known to meet that
         // temperature at PSEUDO itself.
         r.computeGenValues_Tx(460.0, r.x_pT(Fluid::PSEUDO, 460.0), o, st);
     },
     Fluid::PSEUDO, 0.0, 404},
    {"hx at the enthalpy of PSEUDO on its quality line",
     [](RefrigerantInterface &r, GenRefPropertiesAll *o, int &st) {
         r.computeGenValues_hx(r.h_px(Fluid::PSEUDO, 1.2), 1.2, o, st);
     },
     Fluid::PSEUDO, 0.0, 404},
    // The searches have no range: a target met only where the lookups extrapolate beyond the table is
    // accepted there, and the lookup's 302 says so.
    {"hx with an enthalpy met only above the table",
     [](RefrigerantInterface &r, GenRefPropertiesAll *o, int &st) { r.computeGenValues_hx(1e7, 1.2, o, st); }, kNaN,
     0.0, 302, true},
    {"vx near the liquid side of the dome always says 402",
     [](RefrigerantInterface &r, GenRefPropertiesAll *o, int &st) {
         r.computeGenValues_vx(r.v_px(3e5, 0.1), 0.1, o, st);
     },
     3e5, 1e-4, 402},
    {"vx at the volume of PSEUDO on its line: PSEUDO without a code",
     [](RefrigerantInterface &r, GenRefPropertiesAll *o, int &st) {
         // Contrast with the hx row at PSEUDO, which expects 404: here the selection adds no code,
         // so the lookup's 302 for a pressure above the table comes through.
         r.computeGenValues_vx(1.0 / r.rho_px(Fluid::PSEUDO, 1.2), 1.2, o, st);
     },
     Fluid::PSEUDO, 0.0, 302},
    {"dTshx with zero superheat in the dome: every saturation pressure fits",
     [](RefrigerantInterface &r, GenRefPropertiesAll *o, int &st) { r.computeGenValues_dTshx(0.0, 0.5, o, st); },
     kManyStates, 0.0, 405},
    {"dTshx with a superheat that contradicts a liquid quality",
     [](RefrigerantInterface &r, GenRefPropertiesAll *o, int &st) { r.computeGenValues_dTshx(5.0, -0.2, o, st); },
     kContradiction, 0.0, 407},
    {"dTshx with a superheat met only outside the table",
     [](RefrigerantInterface &r, GenRefPropertiesAll *o, int &st) { r.computeGenValues_dTshx(5000.0, 1.3, o, st); },
     kNaN, 0.0, 302, true},
    {"sx with an entropy met only outside the table",
     [](RefrigerantInterface &r, GenRefPropertiesAll *o, int &st) { r.computeGenValues_sx(1e5, 1.2, o, st); }, kNaN,
     0.0, 302, true},
};

TEST_F(StateRecordTest, QualityLineRecordsReportTheirSelections) {
    for (const LineCase &c : kLineCases) {
        SCOPED_TRACE(c.what);
        GenRefPropertiesAll record;
        // Cleared for each row, since computeGenValues_dTshx leaves a caller's old value in place.
        int status = 0;
        c.run(r, &record, status);
        EXPECT_EQ(c.status, status);
        // The NaN test comes first because a NaN expectation compares unequal to everything, so
        // EXPECT_EQ could not succeed with it.
        if (!std::isnan(c.p) && c.pTol == 0.0) {
            EXPECT_EQ(c.p, record.p);
        } else if (!std::isnan(c.p)) {
            EXPECT_REL(c.p, record.p, c.pTol);
        }
        if (c.outsideTable) {
            EXPECT_FALSE(Fluid::PLGEN <= record.p && record.p <= Fluid::PUGEN) << record.p;
        }
        // The record is evaluated at the pressure chosen, markers included, and keeps the input x.
        int lookupStatus = 0;
        const GenRefPropertiesAll table = tableAt(record.p, record.x, lookupStatus);
        // Comparing bits keeps this valid for marker pressures too, where a NaN in the
        // extrapolated values would defeat a comparison with ==.
        EXPECT_TRUE(sameBits(table, record));
    }
}

// The pressure is searched at the quality limited to 0, the saturated liquid line, but the
// properties are evaluated at the requested -0.3. Mixing up the two qualities would change either
// the pressure or the record.
TEST_F(StateRecordTest, SaturationTemperatureQualityRecordKeepsTheUnclippedQuality) {
    const double Ts = r.T_px(3e5, 0.0);
    GenRefPropertiesAll record, onLine;
    int status = -77, lineStatus = -77;
    r.computeGenValues_Tsx(Ts, -0.3, &record, status);
    r.computeGenValues_Tx(Ts, 0.0, &onLine, lineStatus);
    EXPECT_EQ(-0.3, record.x);
    EXPECT_EQ(onLine.p, record.p);
    int lookupStatus = 0;
    // The pressure comes from the x = 0 search and the quality from the request, which is the
    // combination the record must hold.
    EXPECT_TRUE(sameBits(tableAt(onLine.p, -0.3, lookupStatus), record));
    EXPECT_EQ(lineStatus, status); // the (T, x) record's code, merged first
}

TEST_F(StateRecordTest, SaturatedQualityLineRecordsUseTheSameSelection) {
    SatRefProperties sat;
    // Cleared before each call in this test, because a saturated record along a quality line may
    // leave status untouched, as computeSatValues_sx does.
    int status = 0;
    r.computeSatValues_dTshx(0.0, 0.5, &sat, status);
    EXPECT_EQ(405, status);
    int lookupStatus = 0;
    // The marker is used as the lookup pressure, so the record has to match a table evaluation at
    // kManyStates and not at some pressure picked from those that fit.
    EXPECT_TRUE(sameBits(satTableAt(kManyStates, 0.5, lookupStatus), sat));

    status = 0;
    r.computeSatValues_Tx(1000.0, 0.5, &sat, status);
    EXPECT_EQ(304, status); // a dome temperature above every saturation temperature
    EXPECT_TRUE(sameBits(satTableAt(kNoState, 0.5, lookupStatus), sat));

    status = 0;
    // The volume is read at 3e5 and x = 0.1, close to the liquid side, the same target as in the
    // general record's row, and it must give the same 402.
    r.computeSatValues_vx(r.v_px(3e5, 0.1), 0.1, &sat, status);
    EXPECT_EQ(402, status);
}

} // namespace
} // namespace solvertest
