// C exports of the state records: where each reads its inputs, what it writes to every position (state
// found, properties, density or volume), which positions it never writes, and that it touches nothing
// while no instance is installed.
#include <algorithm>
#include <iterator>

#include "state_grid.h"
#include "tolerance.h"
#include "vuvO1233di.h"

namespace solvertest {
namespace {

using RefrigerantProperties::GenRefPropertiesAll;
using RefrigerantProperties::SatRefProperties;

// Exactly representable in binary, so a preset position can be compared with EXPECT_EQ and no
// tolerance.
constexpr double kUntouched = -123.25;
constexpr int kUntouchedStatus = -4242;

// Tags that let a table row name its two inputs; valueOf turns a tag into the number held by a
// GridState.
enum Quantity { P, X, T, TS, H, V, S, DTSH };

// DTSH leaves the switch and reaches the final return, so there is a return value on every path.
double valueOf(Quantity q, const GridState &g) {
    switch (q) {
    case P:
        return g.p;
    case X:
        return g.x;
    case T:
        return g.T;
    case TS:
        return g.Ts;
    case H:
        return g.h;
    case V:
        return g.v;
    case S:
        return g.s;
    case DTSH:
        break;
    }
    return g.dTsh;
}

// Positions 1..18 of an export's argument list (index 0 unused), each preset to kUntouched.
struct Arguments {
    // Nineteen elements let the tests index by the 1-based position. The longest list, that of the
    // saturated exports, ends at 17, so 18 stays free to reveal a write past the end.
    double at[19];
    int status = kUntouchedStatus;
    Arguments() {
        for (double &v : at)
            v = kUntouched;
    }
};

// The three argument layouts. The general list writes positions 1..14. The superheat list writes
// the same 14 and takes the superheat input at 15. The short list has one temperature instead of
// two, so it writes 1..13 and takes the superheat input at 14.
enum class List { general, superheat, shortList };

// One row ties a C export to the member function that supplies its reference values. qa and qb are
// in the parameter order of op, while posA and posB say where the export reads those same two
// quantities, so the test can feed both sides from one GridState.
struct GeneralExport {
    const char *name;
    // Filled with a captureless lambda, which converts to a plain function pointer and hides the
    // differing argument counts of the exports.
    void (*call)(Arguments &);
    void (RefrigerantInterface::*op)(double, double, GenRefPropertiesAll *, int &);
    List list;
    Quantity qa, qb;
    int posA, posB;
    bool volumeAtSix;       // position 6 (5 in the short list) holds v instead of the density
    bool saturationAtThree; // short list: position 3 holds Ts instead of T
};

// Expands to a bare, comma-separated run of addresses for positions 1..14, so it can be followed
// by further arguments inside a call.
#define VUV_ARGS14(a)                                                                                                  \
    &a.at[1], &a.at[2], &a.at[3], &a.at[4], &a.at[5], &a.at[6], &a.at[7], &a.at[8], &a.at[9], &a.at[10], &a.at[11],    \
        &a.at[12], &a.at[13], &a.at[14]
// The pair is pasted into the displayed name, the export and the member function alike, so a row
// cannot compare an export with the member of another pair.
#define VUV_GENERAL(pair, qa, pa, qb, pb, vol)                                                                         \
    {                                                                                                                  \
        "computeGenValues_" #pair, [](Arguments &a) { computeGenValues_##pair(VUV_ARGS14(a), &a.status); },            \
            &RefrigerantInterface::computeGenValues_##pair, List::general, qa, qb, pa, pb, vol, false                  \
    }
// Passes position 15 between the common 14 addresses and the status.
#define VUV_SUPERHEAT(pair, qa, pa, qb, pb, vol)                                                                       \
    {                                                                                                                  \
        "computeGenValues_" #pair, [](Arguments &a) { computeGenValues_##pair(VUV_ARGS14(a), &a.at[15], &a.status); }, \
            &RefrigerantInterface::computeGenValues_##pair, List::superheat, qa, qb, pa, pb, vol, false                \
    }
// The suffix 2 is pasted onto the export only; the reference is the same member function that the
// superheat row of this pair uses.
#define VUV_SHORT(pair, qa, pa, qb, pb, vol, ts)                                                                       \
    {                                                                                                                  \
        "computeGenValues_" #pair "2", [](Arguments &a) { computeGenValues_##pair##2(VUV_ARGS14(a), &a.status); },     \
            &RefrigerantInterface::computeGenValues_##pair, List::shortList, qa, qb, pa, pb, vol, ts                   \
    }

// Positions follow the list layout, not the order of the pair: hx reads h at 5 and x at 2. In the
// short list everything after the single temperature moves down by one, so h is read at 4 instead
// of 5, v at 5 instead of 6 and s at 6 instead of 7. TsdTsh is the one short row whose position 3
// is Ts, for input and output alike.
const GeneralExport kGeneralExports[] = {
    VUV_GENERAL(pT, P, 1, T, 3, false),
    VUV_GENERAL(ph, P, 1, H, 5, false),
    VUV_GENERAL(pv, P, 1, V, 6, true),
    VUV_GENERAL(ps, P, 1, S, 7, false),
    VUV_GENERAL(Tx, T, 3, X, 2, false),
    VUV_GENERAL(Tsx, TS, 4, X, 2, false),
    VUV_GENERAL(hx, H, 5, X, 2, false),
    VUV_GENERAL(vx, V, 6, X, 2, true),
    VUV_GENERAL(sx, S, 7, X, 2, false),
    VUV_GENERAL(TTs, T, 3, TS, 4, false),
    VUV_GENERAL(Th, T, 3, H, 5, false),
    VUV_GENERAL(Ts, T, 3, S, 7, false),
    VUV_GENERAL(Tsh, TS, 4, H, 5, false),
    VUV_GENERAL(Tsv, TS, 4, V, 6, true),
    VUV_GENERAL(Tv, T, 3, V, 6, true),
    VUV_GENERAL(Tss, TS, 4, S, 7, false),
    VUV_GENERAL(hv, H, 5, V, 6, true),
    VUV_GENERAL(hs, H, 5, S, 7, false),
    VUV_GENERAL(vs, V, 6, S, 7, true),

    VUV_SUPERHEAT(pdTsh, P, 1, DTSH, 15, false),
    VUV_SUPERHEAT(dTshx, DTSH, 15, X, 2, false),
    VUV_SUPERHEAT(TdTsh, T, 3, DTSH, 15, false),
    VUV_SUPERHEAT(TsdTsh, TS, 4, DTSH, 15, false),
    VUV_SUPERHEAT(hdTsh, H, 5, DTSH, 15, false),
    VUV_SUPERHEAT(vdTsh, V, 6, DTSH, 15, true),
    VUV_SUPERHEAT(sdTsh, S, 7, DTSH, 15, false),

    VUV_SHORT(pdTsh, P, 1, DTSH, 14, false, false),
    VUV_SHORT(dTshx, DTSH, 14, X, 2, false, false),
    VUV_SHORT(TdTsh, T, 3, DTSH, 14, false, false),
    VUV_SHORT(TsdTsh, TS, 3, DTSH, 14, false, true),
    VUV_SHORT(hdTsh, H, 4, DTSH, 14, false, false),
    VUV_SHORT(vdTsh, V, 5, DTSH, 14, true, false),
    VUV_SHORT(sdTsh, S, 6, DTSH, 14, false, false),
};
#undef VUV_GENERAL
#undef VUV_SUPERHEAT
#undef VUV_SHORT

// What positions 1..14 must hold after the call (index 0 unused).
void expectedPositions(const GeneralExport &e, const GenRefPropertiesAll &r, double out[15]) {
    // With v = 0.05 this is 0.05 for a volume export and 20 for a density export. The result is
    // compared exactly, so the reciprocal has to be formed from the record's own v.
    const double sixth = e.volumeAtSix ? r.v : 1.0 / r.v;
    if (e.list != List::shortList) {
        // The leading 0.0 only fills index 0, so that the other entries line up with the 1-based
        // positions.
        const double general[] = {0.0,  r.p,  r.x,      r.T,    r.Ts,   r.h, sixth,    r.s,
                                  r.Cp, r.mu, r.lambda, r.CpCv, r.n_is, r.c, r.dTglide};
        std::copy(std::begin(general), std::end(general), out);
        return;
    }
    // The last entry pads the array to 15. Position 14 is the superheat input here, and the caller
    // stops comparing at 13.
    const double shortList[] = {0.0,  r.p,       r.x,       e.saturationAtThree ? r.Ts : r.T,
                                r.h,  sixth,     r.s,       r.Cp,
                                r.mu, r.lambda,  r.CpCv,    r.n_is,
                                r.c,  r.dTglide, kUntouched};
    std::copy(std::begin(shortList), std::end(shortList), out);
}

// The exports work on the instance that InitialDll installs, while the reference values come from
// the fixture's own engine, so exact agreement also requires the two to compute alike.
class StateExports : public ::testing::Test {
  protected:
    void SetUp() override { InitialDll(); }
    // Also runs after the test that has already released the instance itself, so ReleaseDll must
    // accept being called twice in a row.
    void TearDown() override { ReleaseDll(); }
    Engine engine;
};

// A superheated and a subcooled state, so that every pair has a solution and each position a distinct value.
constexpr double kExportStates[][2] = {{3e5, 1.5}, {8e5, -0.1}};

TEST_F(StateExports, GeneralStateExportsScatterTheStateFoundAndItsProperties) {
    for (const auto &state : kExportStates) {
        // One consistent state expressed in all quantities, from which every row takes its two
        // inputs.
        const GridState g = gridState(engine, state[0], state[1]);
        for (const GeneralExport &e : kGeneralExports) {
            SCOPED_TRACE(::testing::Message() << e.name << " at (" << g.p << ", " << g.x << ")");
            // A fresh set for each row, so nothing written by the previous export can pass for a
            // result of this one.
            Arguments args;
            // Only the two input positions are overwritten; the other positions still hold the
            // preset value, and an export that skips one of its outputs fails the comparison
            // below.
            args.at[e.posA] = valueOf(e.qa, g);
            args.at[e.posB] = valueOf(e.qb, g);
            args.status = 0;
            // Saved before the call, because the array is the only other place that holds it. For
            // the general list the value is not used afterwards.
            const double dTshIn = args.at[e.list == List::superheat ? 15 : 14];
            e.call(args);

            // The reference call gets the same two doubles as the export, which is why the
            // positions are compared for equality rather than within a tolerance.
            GenRefPropertiesAll record;
            int status = 0;
            (engine.*e.op)(valueOf(e.qa, g), valueOf(e.qb, g), &record, status);
            double want[15];
            expectedPositions(e, record, want);
            // The superheat input, where there is one, sits directly after this position: 14 for
            // the short list, 15 for the superheat list.
            const int lastWritten = e.list == List::shortList ? 13 : 14;
            for (int pos = 1; pos <= lastWritten; ++pos)
                EXPECT_EQ(want[pos], args.at[pos]) << "position " << pos;
            if (e.list != List::general) {
                EXPECT_EQ(dTshIn, args.at[lastWritten + 1]) << "the superheat input is never written";
            }
            // The first position after the whole list: 16 when the superheat input occupies 15,
            // otherwise 15.
            EXPECT_EQ(kUntouched, args.at[e.list == List::superheat ? 16 : 15]) << "beyond the list";
            // Both sides started from status 0, so the code left by the export must match the one
            // from the member function.
            EXPECT_EQ(status, args.status);
        }
    }
}

// The cases the hosts lean on, spelled out.
TEST_F(StateExports, PositionsOfThePressureTemperatureAndVolumeExports) {
    const GridState g = gridState(engine, 3e5, 1.5);
    // Index 0 is unused, so the subscripts read as the positions of the argument list.
    double a[15];
    int status = 0;
    std::fill(std::begin(a), std::end(a), kUntouched);
    // Pressure and temperature are the only inputs; all other positions start from the preset
    // value.
    a[1] = g.p;
    a[3] = g.T;
    computeGenValues_pT(&a[1], &a[2], &a[3], &a[4], &a[5], &a[6], &a[7], &a[8], &a[9], &a[10], &a[11], &a[12], &a[13],
                        &a[14], &status);
    EXPECT_EQ(0, status);
    // Pressure is an input and comes back bit for bit, whereas x is solved for and matches only
    // within the relative tolerance.
    EXPECT_EQ(g.p, a[1]);
    EXPECT_REL(g.x, a[2], 1e-6);
    // T evaluated at the state found, and the density, not the volume.
    RefrigerantProperties::GenRefProperties atState;
    int lookupStatus = 0;
    // Evaluates the record at the p and x the export returned. Position 3 must equal this T
    // exactly, although it was also the input, which it needs to match only to 1e-6.
    engine.computeGenValues_px(a[1], a[2], &atState, lookupStatus);
    EXPECT_EQ(atState.T, a[3]);
    EXPECT_EQ(1.0 / atState.v, a[6]);
    EXPECT_REL(g.T, a[3], 1e-6);

    // Clears the results of the first call, so that x at position 2 can only come from the second
    // one.
    std::fill(std::begin(a), std::end(a), kUntouched);
    a[1] = g.p;
    a[6] = g.v;
    computeGenValues_pv(&a[1], &a[2], &a[3], &a[4], &a[5], &a[6], &a[7], &a[8], &a[9], &a[10], &a[11], &a[12], &a[13],
                        &a[14], &status);
    EXPECT_EQ(g.v, a[6]); // read as v and written back as v
    EXPECT_REL(g.x, a[2], 1e-6);
}

// No positions are stored, because each of these exports takes its inputs at 1 and 2, whatever the
// pair.
struct SaturatedExport {
    const char *name;
    void (*call)(Arguments &);
    void (RefrigerantInterface::*op)(double, double, SatRefProperties *, int &);
    Quantity qa, qb;
};
// Passes 17 addresses and then the status; position 18 is left out of the call on purpose, as the
// guard.
#define VUV_SATURATED(pair, qa, qb)                                                                                    \
    {                                                                                                                  \
        "computeSatValues_" #pair,                                                                                     \
            [](Arguments &a) {                                                                                         \
                computeSatValues_##pair(&a.at[1], &a.at[2], &a.at[3], &a.at[4], &a.at[5], &a.at[6], &a.at[7],          \
                                        &a.at[8], &a.at[9], &a.at[10], &a.at[11], &a.at[12], &a.at[13], &a.at[14],     \
                                        &a.at[15], &a.at[16], &a.at[17], &a.status);                                   \
            },                                                                                                         \
            &RefrigerantInterface::computeSatValues_##pair, qa, qb                                                     \
    }
// Covers the same 26 pairs as the general and superheat rows above. No volume flag is needed: a
// volume given as input stays a volume at position 1 or 2, while the saturated values at 3 and 4
// are densities for every pair.
const SaturatedExport kSaturatedExports[] = {
    VUV_SATURATED(pT, P, T),         VUV_SATURATED(ph, P, H),       VUV_SATURATED(pv, P, V),
    VUV_SATURATED(pdTsh, P, DTSH),   VUV_SATURATED(ps, P, S),       VUV_SATURATED(Tx, T, X),
    VUV_SATURATED(Tsx, TS, X),       VUV_SATURATED(hx, H, X),       VUV_SATURATED(vx, V, X),
    VUV_SATURATED(dTshx, DTSH, X),   VUV_SATURATED(sx, S, X),       VUV_SATURATED(TTs, T, TS),
    VUV_SATURATED(Th, T, H),         VUV_SATURATED(TdTsh, T, DTSH), VUV_SATURATED(Ts, T, S),
    VUV_SATURATED(Tsh, TS, H),       VUV_SATURATED(Tsv, TS, V),     VUV_SATURATED(Tv, T, V),
    VUV_SATURATED(TsdTsh, TS, DTSH), VUV_SATURATED(Tss, TS, S),     VUV_SATURATED(hv, H, V),
    VUV_SATURATED(hdTsh, H, DTSH),   VUV_SATURATED(hs, H, S),       VUV_SATURATED(vdTsh, V, DTSH),
    VUV_SATURATED(vs, V, S),         VUV_SATURATED(sdTsh, S, DTSH),
};
#undef VUV_SATURATED

// Runs each saturated export on one superheated state and compares it with the matching member
// function called on the same inputs.
TEST_F(StateExports, SaturatedStateExportsReadTheirInputsAndWriteDensities) {
    const GridState g = gridState(engine, 3e5, 1.5);
    for (const SaturatedExport &e : kSaturatedExports) {
        SCOPED_TRACE(e.name);
        Arguments args;
        args.at[1] = valueOf(e.qa, g);
        args.at[2] = valueOf(e.qb, g);
        args.status = 0;
        e.call(args);

        SatRefProperties r;
        int status = 0;
        (engine.*e.op)(valueOf(e.qa, g), valueOf(e.qb, g), &r, status);
        // The first two entries are the inputs themselves, so the comparison also shows that the
        // export leaves them alone. The two saturated volumes are inverted to densities; the rest
        // is passed through unchanged.
        const double want[] = {
            valueOf(e.qa, g), valueOf(e.qb, g), 1.0 / r.vsl, 1.0 / r.vsv, r.hsl,      r.hsv,   r.ssl, r.ssv, r.Cpsl,
            r.Cpsv,           r.musl,           r.musv,      r.lambdasl,  r.lambdasv, r.sigma, r.csl, r.csv};
        // The expected array has no filler at index 0, hence pos - 1.
        for (int pos = 1; pos <= 17; ++pos)
            EXPECT_EQ(want[pos - 1], args.at[pos]) << "position " << pos;
        EXPECT_EQ(kUntouched, args.at[18]);
        EXPECT_EQ(status, args.status);
    }
}

// Without an instance nothing is read or written: every position, the status included, keeps its value.
TEST_F(StateExports, WithoutAnInstanceNothingIsTouched) {
    // Undoes SetUp before the first call, so that both loops below run with nothing installed.
    ReleaseDll();
    for (const GeneralExport &e : kGeneralExports) {
        SCOPED_TRACE(e.name);
        // No inputs are filled in and the status is not zeroed, so any write, even of a 0 status,
        // shows as a change from the preset.
        Arguments args;
        e.call(args);
        for (int pos = 1; pos <= 18; ++pos)
            EXPECT_EQ(kUntouched, args.at[pos]) << "position " << pos;
        EXPECT_EQ(kUntouchedStatus, args.status);
    }
    for (const SaturatedExport &e : kSaturatedExports) {
        SCOPED_TRACE(e.name);
        Arguments args;
        e.call(args);
        for (int pos = 1; pos <= 18; ++pos)
            EXPECT_EQ(kUntouched, args.at[pos]) << "position " << pos;
        EXPECT_EQ(kUntouchedStatus, args.status);
    }
}

} // namespace
} // namespace solvertest
