// Degenerate and boundary inputs of the two-property solvers: the state, marker and status each one gives.
#include <functional>

#include "state_grid.h"
#include "tolerance.h"

namespace solvertest {
namespace {

// Serves both as what a solver gave and as what a case wants. NaN means "not checked" only on the
// wanted side, and only for p and x; the status is compared for every case.
struct Outcome {
    double p, x; // NaN: not checked
    int status;
};

// Both callbacks receive the same engine, so a wanted state can be worked out from forward
// properties of the data in use instead of being stored as digits.
struct DegenerateCase {
    const char *what;
    std::function<Outcome(RefrigerantInterface &)> run;
    std::function<Outcome(RefrigerantInterface &)> expected;
    double tolerance; // relative, for p and x; 0: exact
};

// Runs one solver call and packs its outputs. The status goes in as -77, a code no case expects,
// so a solver that leaves it untouched fails the comparison. A case passes its own statusIn where
// the entry value matters.
template <class Solve> Outcome solveWith(Solve solve, int statusIn = -77) {
    pxProperties found{-1.0, -1.0};
    int status = statusIn;
    solve(&found, status);
    return {found.p, found.x, status};
}

// The cases treat the saturation temperature at this pressure as the highest one available, and
// step past it by adding 1 or 5 degrees.
constexpr double kPseudo = Fluid::PSEUDO;

// Tolerance 0.0 suits wanted values that are constants or come from the engine's own calls. The
// two cases with 1e-4 compare an iterated state with the p and x it was made from.
const DegenerateCase kCases[] = {
    // (T, Ts) and (T, dTsh)
    {"px_TTs at T = Ts: saturated, quality not fixed",
     [](RefrigerantInterface &r) {
         return solveWith([&](pxProperties *o, int &st) { r.px_TTs(300.0, 300.0, o, st); });
     },
     [](RefrigerantInterface &r) {
         return Outcome{r.p_Tx(300.0, 1.0), 1.0, 402};
     },
     0.0},
    {"px_TTs with T within 1e-6 relative of Ts",
     [](RefrigerantInterface &r) {
         // T is 300.00015, a superheat of 1.5e-4 and half the width of the 1e-6 band, so the
         // result must match the T = Ts case above.
         return solveWith([&](pxProperties *o, int &st) { r.px_TTs(300.0 * (1.0 + 5e-7), 300.0, o, st); });
     },
     [](RefrigerantInterface &r) {
         return Outcome{r.p_Tx(300.0, 1.0), 1.0, 402};
     },
     0.0},
    {"px_TTs with Ts above the highest saturation temperature",
     [](RefrigerantInterface &r) {
         // T is set 10 above Ts so that the pair is plainly superheated and only Ts is out of
         // range.
         const double Ts = r.T_px(kPseudo, 1.0) + 1.0;
         return solveWith([&](pxProperties *o, int &st) { r.px_TTs(Ts + 10.0, Ts, o, st); });
     },
     [](RefrigerantInterface &) {
         return Outcome{kPseudo, 1.0, 304}; // the given saturation temperature lies outside the tables
     },
     0.0},
    {"px_TTs subcooled by less than the saturation band of x_pT is saturated liquid, not a contradiction",
     [](RefrigerantInterface &r) {
         // T is 299.9985, five times further from Ts than the 1e-6 band reaches, so 402 no longer
         // applies. The answer moves to the liquid line, x = 0 with status 0, where the near-equal
         // cases above give x = 1.
         return solveWith([&](pxProperties *o, int &st) { r.px_TTs(300.0 * (1.0 - 5e-6), 300.0, o, st); });
     },
     [](RefrigerantInterface &r) {
         return Outcome{r.p_Tx(300.0, 0.0), 0.0, 0};
     },
     0.0},
    {"px_TTs with T not a number finds nothing",
     [](RefrigerantInterface &r) { return solveWith([&](pxProperties *o, int &st) { r.px_TTs(kNaN, 300.0, o, st); }); },
     [](RefrigerantInterface &) {
         // A NaN fails every ordered comparison, so range tests written with < or > alone do not
         // catch it; this pins that it ends in 407.
         return Outcome{kNoState, kNoState, 407};
     },
     0.0},
    {"px_TdTsh with dTsh = 0 is px_TTs at T = Ts",
     [](RefrigerantInterface &r) {
         return solveWith([&](pxProperties *o, int &st) { r.px_TdTsh(300.0, 0.0, o, st); });
     },
     [](RefrigerantInterface &r) {
         return Outcome{r.p_Tx(300.0, 1.0), 1.0, 402};
     },
     0.0},

    // (T, h)
    {"px_Th at the saturated-liquid h where the liquid h rises with p: the top-pressure test gives 404",
     [](RefrigerantInterface &r) {
         const double h = r.h_px(r.p_Tx(240.0, 0.0), 0.0);
         return solveWith([&](pxProperties *o, int &st) { r.px_Th(240.0, h, o, st); });
     },
     [](RefrigerantInterface &r) {
         // The state is the saturated liquid here and in the 360 case below; only the status, 404
         // or 401, tells which way the liquid enthalpy runs with pressure.
         return Outcome{r.p_Tx(240.0, 0.0), 0.0, 404};
     },
     0.0},
    {"px_Th at the saturated-liquid h where the liquid h falls with p: 401",
     [](RefrigerantInterface &r) {
         const double h = r.h_px(r.p_Tx(360.0, 0.0), 0.0);
         return solveWith([&](pxProperties *o, int &st) { r.px_Th(360.0, h, o, st); });
     },
     [](RefrigerantInterface &r) {
         return Outcome{r.p_Tx(360.0, 0.0), 0.0, 401};
     },
     0.0},
    {"px_Th at the h of the lowest table pressure: ideal-gas vapour, 403",
     [](RefrigerantInterface &r) {
         const double h = r.h_pT(Fluid::PLGEN, 320.0);
         return solveWith([&](pxProperties *o, int &st) { r.px_Th(320.0, h, o, st); });
     },
     [](RefrigerantInterface &r) {
         // The answer sits on the lower bound of the pressure range. Its quality is not a round
         // number, so it is taken from x_ph at the same enthalpy.
         return Outcome{Fluid::PLGEN, r.x_ph(Fluid::PLGEN, r.h_pT(Fluid::PLGEN, 320.0)), 403};
     },
     0.0},
    {"px_Th with an enthalpy no state at T has",
     [](RefrigerantInterface &r) { return solveWith([&](pxProperties *o, int &st) { r.px_Th(320.0, 1e7, o, st); }); },
     [](RefrigerantInterface &) {
         return Outcome{kNoState, kNoState, 407};
     },
     0.0},

    // (T, s)
    {"px_Ts of a subcooled liquid keeps the state found and says 405",
     [](RefrigerantInterface &r) {
         const GridState g = gridState(r, 1.5e6, -0.1);
         return solveWith([&](pxProperties *o, int &st) { r.px_Ts(g.T, g.s, o, st); });
     },
     [](RefrigerantInterface &) {
         // The state is usable although the status is not 0: p must lie within 150 of 1.5e6 and x
         // within 1e-5 of -0.1. A caller that accepts only status 0 would discard it.
         return Outcome{1.5e6, -0.1, 405};
     },
     1e-4},
    {"px_Ts in the dome: the isotherm's entropy skips the two-phase values",
     [](RefrigerantInterface &r) {
         // At quality 0.5 the entropy lies between the saturated liquid and vapour values. With T
         // fixed, s jumps across that gap at the saturation pressure, so no pressure yields it.
         const GridState g = gridState(r, 1e5, 0.5);
         return solveWith([&](pxProperties *o, int &st) { r.px_Ts(g.T, g.s, o, st); });
     },
     [](RefrigerantInterface &) {
         return Outcome{kNoState, kNoState, 405};
     },
     0.0},

    // (T, v)
    {"px_Tv at exactly the saturated-vapour volume answers (p1, 1) at once",
     [](RefrigerantInterface &r) {
         // The volume is made at the very pressure the wanted outcome recomputes, which is why p
         // can be compared exactly.
         const double v = r.v_px(r.p_Tx(300.0, 1.0), 1.0);
         return solveWith([&](pxProperties *o, int &st) { r.px_Tv(300.0, v, o, st); });
     },
     [](RefrigerantInterface &r) {
         return Outcome{r.p_Tx(300.0, 1.0), 1.0, 0};
     },
     0.0},
    {"px_Tv of a compressed liquid: the crossing settles on the saturation point and reports 407",
     [](RefrigerantInterface &r) {
         const GridState g = gridState(r, 1e5, -0.1);
         return solveWith([&](pxProperties *o, int &st) { r.px_Tv(g.T, g.v, o, st); });
     },
     [](RefrigerantInterface &) {
         // The pair hardly fixes the pressure of a compressed liquid, so where the search stops is
         // left unchecked and only the code is pinned.
         return Outcome{kNaN, kNaN, 407};
     },
     0.0},

    // Saturation temperature with h, v, s
    {"px_Tsh above the highest saturation temperature",
     [](RefrigerantInterface &r) {
         const double Ts = r.Ts_px(kPseudo, 1.0) + 5.0;
         return solveWith([&](pxProperties *o, int &st) { r.px_Tsh(Ts, 3e5, o, st); });
     },
     [](RefrigerantInterface &r) {
         // A state comes back with the failure code: the pressure is held at PSEUDO and the
         // quality belongs to that pressure and the given enthalpy, not to the requested Ts.
         return Outcome{kPseudo, r.x_ph(kPseudo, 3e5), 304};
     },
     0.0},
    {"px_Tsv above the highest saturation temperature keeps 304 although x_pv resets the status",
     [](RefrigerantInterface &r) {
         const double Ts = r.Ts_px(kPseudo, 1.0) + 5.0;
         // The status enters as 0 instead of -77, so the 304 must be set during the call and
         // survive the quality lookup.
         return solveWith([&](pxProperties *o, int &st) { r.px_Tsv(Ts, 0.01, o, st); }, 0);
     },
     [](RefrigerantInterface &r) {
         // Takes the code of x_pv, which is not part of the expectation; the wanted status is the
         // literal 304.
         int local = 0;
         return Outcome{kPseudo, r.x_pv(kPseudo, 0.01, local), 304};
     },
     0.0},
    {"px_Tss above the highest saturation temperature keeps 304 although x_ps resets the status",
     [](RefrigerantInterface &r) {
         const double Ts = r.Ts_px(kPseudo, 1.0) + 5.0;
         return solveWith([&](pxProperties *o, int &st) { r.px_Tss(Ts, 1000.0, o, st); }, 0);
     },
     [](RefrigerantInterface &r) {
         int local = 0;
         return Outcome{kPseudo, r.x_ps(kPseudo, 1000.0, local), 304};
     },
     0.0},
    {"px_Tsh at the saturation temperature of PSEUDO answers at PSEUDO, with the code of a saturation "
     "temperature above the tables",
     [](RefrigerantInterface &r) {
         // Ts equals the limit exactly, with nothing added, and still gets the 304 of the case 5
         // degrees higher: the end point counts as outside.
         const double Ts = r.Ts_px(kPseudo, 0.0);
         return solveWith([&](pxProperties *o, int &st) { r.px_Tsh(Ts, 3e5, o, st); });
     },
     [](RefrigerantInterface &r) {
         return Outcome{kPseudo, r.x_ph(kPseudo, 3e5), 304};
     },
     0.0},

    // (h, s)
    {"px_hs of a subcooled liquid keeps the state found and says 405",
     [](RefrigerantInterface &r) {
         const GridState g = gridState(r, 8e5, -0.1);
         return solveWith([&](pxProperties *o, int &st) { r.px_hs(g.h, g.s, o, st); });
     },
     [](RefrigerantInterface &) {
         return Outcome{8e5, -0.1, 405};
     },
     1e-4},
    {"px_hs that misses the entropy marks both fields",
     [](RefrigerantInterface &r) {
         // Same quality as the case above at a hundredth of its pressure. There the state is found
         // with 405; here none is returned and the code is 406.
         const GridState g = gridState(r, 8e3, -0.1);
         return solveWith([&](pxProperties *o, int &st) { r.px_hs(g.h, g.s, o, st); });
     },
     [](RefrigerantInterface &) {
         return Outcome{kNoState, kNoState, 406};
     },
     0.0},

    // The superheat family
    {"px_hdTsh with |dTsh| below 1e-6: any pressure fits",
     [](RefrigerantInterface &r) { return solveWith([&](pxProperties *o, int &st) { r.px_hdTsh(3e5, 5e-7, o, st); }); },
     [](RefrigerantInterface &) {
         // The pressure is a fixed placeholder, not a solution. px_vdTsh gives PSEUDO for the same
         // code, so p means nothing once the status is 402.
         return Outcome{Fluid::PLGEN, 1.0, 402};
     },
     0.0},
    {"px_sdTsh with |dTsh| below 1e-6: any pressure fits",
     [](RefrigerantInterface &r) {
         // The negative sign shows that the band is tested on the magnitude of dTsh.
         return solveWith([&](pxProperties *o, int &st) { r.px_sdTsh(1000.0, -5e-7, o, st); });
     },
     [](RefrigerantInterface &) {
         return Outcome{Fluid::PLGEN, 1.0, 402};
     },
     0.0},
    {"px_hdTsh with h outside the range of the superheat: no state, the range test turns 406 into 405",
     [](RefrigerantInterface &r) { return solveWith([&](pxProperties *o, int &st) { r.px_hdTsh(2e5, 20.0, o, st); }); },
     [](RefrigerantInterface &r) {
         // Only p carries the marker. x is whatever x_ph returns when handed that marker as a
         // pressure, so the absence of a state must be read from p or the status.
         return Outcome{kNoState, r.x_ph(kNoState, 2e5), 405};
     },
     0.0},
    {"px_sdTsh of a vapour: the superheat is met twice along the isentrope",
     [](RefrigerantInterface &r) {
         const GridState g = gridState(r, 5e5, 1.3);
         return solveWith([&](pxProperties *o, int &st) { r.px_sdTsh(g.s, g.dTsh, o, st); });
     },
     [](RefrigerantInterface &) {
         // Which of the two pressures the search ends on is not promised, so p and x stay
         // unchecked.
         return Outcome{kNaN, kNaN, 405};
     },
     0.0},

    // The crossing family
    {"px_vdTsh with dTsh = 0",
     [](RefrigerantInterface &r) { return solveWith([&](pxProperties *o, int &st) { r.px_vdTsh(0.05, 0.0, o, st); }); },
     [](RefrigerantInterface &) {
         return Outcome{kPseudo, 1.0, 402};
     },
     0.0},
    {"px_vdTsh superheated but denser than saturated vapour at PSEUDO",
     [](RefrigerantInterface &r) {
         // Half the saturated volume is twice the density, while a superheat of 10 asks for a
         // vapour lighter than saturated; the two inputs contradict each other.
         const double v = 0.5 * r.v_px(kPseudo, 1.0);
         return solveWith([&](pxProperties *o, int &st) { r.px_vdTsh(v, 10.0, o, st); });
     },
     [](RefrigerantInterface &) {
         return Outcome{kPseudo, 1.0, 407};
     },
     0.0},
    {"px_vdTsh subcooled but lighter than saturated liquid at PSEUDO",
     [](RefrigerantInterface &r) {
         return solveWith([&](pxProperties *o, int &st) { r.px_vdTsh(0.01, -5.0, o, st); });
     },
     [](RefrigerantInterface &) {
         // The sign of dTsh picks the line reported with 407: x = 0 for this subcooled request, x
         // = 1 for the superheated one above.
         return Outcome{kPseudo, 0.0, 407};
     },
     0.0},
    {"px_hv of a compressed liquid: neither crossing reproduces the inputs",
     [](RefrigerantInterface &r) {
         const GridState g = gridState(r, 1e5, -0.1);
         return solveWith([&](pxProperties *o, int &st) { r.px_hv(g.h, g.v, o, st); });
     },
     [](RefrigerantInterface &) {
         // The same state (1e5, -0.1) ends in 407 with px_Tv; px_hv and px_vs report 406 for it.
         return Outcome{kNaN, kNaN, 406};
     },
     0.0},
    {"px_vs of a compressed liquid: neither crossing reproduces the inputs",
     [](RefrigerantInterface &r) {
         const GridState g = gridState(r, 1e5, -0.1);
         return solveWith([&](pxProperties *o, int &st) { r.px_vs(g.v, g.s, o, st); });
     },
     [](RefrigerantInterface &) {
         return Outcome{kNaN, kNaN, 406};
     },
     0.0},
};

// Tests the wanted value for NaN, not the actual one, so a solver that returns NaN where an exact
// number is wanted still fails.
void expectField(double expected, double actual, double tolerance, const char *field) {
    if (std::isnan(expected))
        return;
    // A relative tolerance has no scale when the wanted value is 0, as for the x of saturated
    // liquid; those cases therefore use the exact comparison.
    if (tolerance == 0.0)
        EXPECT_EQ(expected, actual) << field;
    else
        EXPECT_REL(expected, actual, tolerance) << field;
}

TEST_F(SolverTest, TwoPropertySolversAnswerDegenerateInputsWithTheirCodes) {
    for (const DegenerateCase &c : kCases) {
        // Names the case in each failure. The checks are non-fatal, so one wrong case does not
        // hide the later ones.
        SCOPED_TRACE(c.what);
        const Outcome got = c.run(engine);
        const Outcome want = c.expected(engine);
        expectField(want.p, got.p, c.tolerance, "p");
        expectField(want.x, got.x, c.tolerance, "x");
        EXPECT_EQ(want.status, got.status);
    }
}

// px_TdTsh copies px_TTs at T - dTsh, status included.
TEST_F(SolverTest, SuperheatFormOfTheTemperaturePairIsTheSaturationTemperatureForm) {
    // The pairs give Ts = 315, 288, 300 and 442: superheated, subcooled, the degenerate T = Ts,
    // and a hot superheated state. These whole numbers subtract without rounding.
    const double pairs[][2] = {{330.0, 15.0}, {280.0, -8.0}, {300.0, 0.0}, {445.0, 3.0}};
    for (const auto &pair : pairs) {
        SCOPED_TRACE(::testing::Message() << "T " << pair[0] << ", dTsh " << pair[1]);
        pxProperties a{-1.0, -1.0}, b{-1.0, -1.0};
        int sa = -77, sb = -77;
        r.px_TdTsh(pair[0], pair[1], &a, sa);
        r.px_TTs(pair[0], pair[0] - pair[1], &b, sb);
        // Compared exactly, because both calls should run the same solve on identical inputs; any
        // difference means the two forms have diverged.
        EXPECT_EQ(b.p, a.p);
        EXPECT_EQ(b.x, a.x);
        EXPECT_EQ(sb, sa);
    }
}

} // namespace
} // namespace solvertest
