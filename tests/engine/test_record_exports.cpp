// Record exports at (p, x): argument positions, conversions, untouched positions and the state without
// an installed instance.
#include <cmath>

#include <gtest/gtest.h>

#include "engine_tables.h"
#include "vuvO1233di.h"

namespace {

using namespace enginetest;
using RefrigerantProperties::Concentration;
using RefrigerantProperties::GenRefProperties;
using RefrigerantProperties::GenThermalPro;
using RefrigerantProperties::GenTransportPro;
using RefrigerantProperties::SatRefProperties;
using RefrigerantProperties::SatThermalPro;
using RefrigerantProperties::SatTransportPro;

// Exactly representable in binary, so EXPECT_EQ can tell an untouched position from a written one
// without a tolerance.
constexpr double kUntouched = -123.25;
// Differs from the codes 0, 302, 303 and 501 that the allocation test accepts, so a status that
// was never written cannot pass for a real one.
constexpr int kUntouchedStatus = -4242;

// Argument block of the longest list (18 positions), every position preset to a marker.
struct Arguments {
    // Index 0 is unused so that an index equals its argument position. Positions 1 to 17 are
    // doubles and the 18th, the integer status, is a separate member.
    double a[18];
    int status = kUntouchedStatus;
    Arguments(double p, double x) {
        // The markers go in first; filling them after the two assignments below would wipe out p
        // and x.
        for (double &v : a)
            v = kUntouched;
        a[1] = p;
        a[2] = x;
    }
    // Valid for positions 1 to 17. The pointer refers into this object, so it must not outlive it.
    double *at(int position) { return &a[position]; } // positions counted from 1
};

// Runs each export on the instance installed by SetUp and compares it with a direct call on
// engine_, a separate object. The members are constructed before SetUp and destroyed after
// TearDown, so they span the whole life of the installed instance.
class RecordExports : public testing::Test {
  protected:
    void SetUp() override { InitialDll(); }
    void TearDown() override { ReleaseDll(); }
    Engine engine_;
    BilinearGuard bilinear_{true};
};

TEST_F(RecordExports, GeneralListScattersTheRecordWithDensityAtPositionSix) {
    using Export = void (*)(double *, double *, double *, double *, double *, double *, double *, double *, double *,
                            double *, double *, double *, double *, double *, int *);
    using Op = void (Engine::*)(double, double, GenRefProperties *, int &);
    // Pairs an export with the engine operation that supplies its expected values. The three
    // exports share one argument list, so a single loop can check them all.
    struct Case {
        Export exported;
        Op op;
        const char *name;
    };
    const Case cases[] = {{computeGenValues_px, &Engine::computeGenValues_px, "values"},
                          {computeGenDxValues_px, &Engine::computeGenDxValues_px, "x-derivatives"},
                          {computeGenDpValues_px, &Engine::computeGenDpValues_px, "p-derivatives"}};
    // Takes x below 0, between 0 and 1, and above 1, so the layout is checked on each side of both
    // limits.
    for (double x : {-0.7, 0.5, 1.5}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " x = " << x);
            Arguments args(123456.0, x);
            c.exported(args.at(1), args.at(2), args.at(3), args.at(4), args.at(5), args.at(6), args.at(7), args.at(8),
                       args.at(9), args.at(10), args.at(11), args.at(12), args.at(13), args.at(14), &args.status);
            // The reference record comes from the engine for the same state. Results are compared
            // with EXPECT_EQ, so the export has to pass on the identical double, not merely a
            // close one.
            GenRefProperties g{};
            int status = 0;
            (engine_.*c.op)(123456.0, x, &g, status);
            // The inputs travel through non-const pointers, so the test confirms that the export
            // left them as they were.
            EXPECT_EQ(args.a[1], 123456.0);
            EXPECT_EQ(args.a[2], x);
            // Listed in argument order. The record holds v while the list holds its reciprocal,
            // which is element 3 here and so position 3 + 3 = 6. The value and derivative exports
            // are all held to this layout.
            const double expected[] = {g.T,  g.Ts,     g.h,    1.0 / g.v, g.s, g.Cp,
                                       g.mu, g.lambda, g.CpCv, g.n_is,    g.c, g.dTglide};
            // Twelve values fill positions 3 to 14.
            for (int i = 0; i < 12; ++i)
                EXPECT_EQ(args.a[3 + i], expected[i]) << "position " << 3 + i;
            EXPECT_EQ(args.status, status);
            // Position 15 is the first one past this list and was not passed to the export, so its
            // marker shows that nothing ran over the end.
            EXPECT_EQ(args.a[15], kUntouched);
        }
    }
}

TEST_F(RecordExports, SaturatedListScattersTheRecordWithDensities) {
    using Export = void (*)(double *, double *, double *, double *, double *, double *, double *, double *, double *,
                            double *, double *, double *, double *, double *, double *, double *, double *, int *);
    using Op = void (Engine::*)(double, double, SatRefProperties *, int &);
    struct Case {
        Export exported;
        Op op;
        const char *name;
    };
    // Each row must pair an export with the operation of the same kind; a mismatch would compare
    // values with derivatives.
    const Case cases[] = {{computeSatValues_px, &Engine::computeSatValues_px, "values"},
                          {computeSatDxValues_px, &Engine::computeSatDxValues_px, "x-derivatives"},
                          {computeSatDpValues_px, &Engine::computeSatDpValues_px, "p-derivatives"}};
    // 4000.0 is below a pressure that is rejected with 302 elsewhere in these tests. The export
    // must copy the record and the status unchanged for such a state too.
    for (double p : {4000.0, 123456.0}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " p = " << p);
            Arguments args(p, 0.3);
            c.exported(args.at(1), args.at(2), args.at(3), args.at(4), args.at(5), args.at(6), args.at(7), args.at(8),
                       args.at(9), args.at(10), args.at(11), args.at(12), args.at(13), args.at(14), args.at(15),
                       args.at(16), args.at(17), &args.status);
            SatRefProperties s{};
            int status = 0;
            (engine_.*c.op)(p, 0.3, &s, status);
            // Positions 3 and 4 are reciprocals of the two volumes; the other thirteen are plain
            // copies. The speeds csl and csv come last, after sigma, at positions 16 and 17.
            const double expected[] = {1.0 / s.vsl, 1.0 / s.vsv, s.hsl,      s.hsv,      s.ssl,   s.ssv, s.Cpsl, s.Cpsv,
                                       s.musl,      s.musv,      s.lambdasl, s.lambdasv, s.sigma, s.csl, s.csv};
            // Fifteen values fill positions 3 to 17, the whole of the array, so no spare position
            // is left to hold a marker.
            for (int i = 0; i < 15; ++i)
                EXPECT_EQ(args.a[3 + i], expected[i]) << "position " << 3 + i;
            EXPECT_EQ(args.status, status);
            EXPECT_EQ(args.a[1], p);
            EXPECT_EQ(args.a[2], 0.3);
        }
    }
}

TEST_F(RecordExports, ThermalAndTransportSubsets) {
    const double p = 123456.0, x = 1.3;
    GenThermalPro gt{};
    GenTransportPro gtr{};
    SatThermalPro st{};
    SatTransportPro str{};
    // Each status is shared by two engine calls, so the second call decides what it holds. Both
    // exports of a pair are compared with that value, which requires the thermal and transport
    // operations to agree on the status for one state.
    int status = 0, satStatus = 0;
    engine_.computeGenThermalValues_px(p, x, &gt, status);
    engine_.computeGenTransportValues_px(p, x, &gtr, status);
    engine_.computeSatThermalValues_px(p, x, &st, satStatus);
    engine_.computeSatTransportValues_px(p, x, &str, satStatus);

    Arguments thermal(p, x);
    computeGenThermalValues_px(thermal.at(1), thermal.at(2), thermal.at(3), thermal.at(4), thermal.at(5), thermal.at(6),
                               thermal.at(7), thermal.at(8), &thermal.status);
    // Unlike the full record, the thermal record already holds rho, so no reciprocal is taken. The
    // list ends with dTsh at position 8.
    const double thermalExpected[] = {gt.T, gt.Ts, gt.h, gt.rho, gt.s, gt.dTsh};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(thermal.a[3 + i], thermalExpected[i]) << "thermal position " << 3 + i;
    EXPECT_EQ(thermal.status, status);

    Arguments transport(p, x);
    computeGenTransportValues_px(transport.at(1), transport.at(2), transport.at(3), transport.at(4), transport.at(5),
                                 transport.at(6), transport.at(7), transport.at(8), transport.at(9), &transport.status);
    // Seven values at positions 3 to 9, starting directly after the inputs: this list is compact
    // and does not keep the positions of the full general list.
    const double transportExpected[] = {gtr.Cp, gtr.mu, gtr.lambda, gtr.CpCv, gtr.n_is, gtr.c, gtr.dTglide};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(transport.a[3 + i], transportExpected[i]) << "transport position " << 3 + i;
    EXPECT_EQ(transport.status, status);

    Arguments satThermal(p, x);
    computeSatThermalValues_px(satThermal.at(1), satThermal.at(2), satThermal.at(3), satThermal.at(4), satThermal.at(5),
                               satThermal.at(6), satThermal.at(7), satThermal.at(8), &satThermal.status);
    // The same order as positions 3 to 8 of the full saturated list, but with the densities read
    // directly from the record.
    const double satThermalExpected[] = {st.rhosl, st.rhosv, st.hsl, st.hsv, st.ssl, st.ssv};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(satThermal.a[3 + i], satThermalExpected[i]) << "saturated thermal position " << 3 + i;
    EXPECT_EQ(satThermal.status, satStatus);

    // The saturated transport export uses the 18-position list and leaves the thermal positions alone.
    Arguments satTransport(p, x);
    computeSatTransportValues_px(satTransport.at(1), satTransport.at(2), satTransport.at(3), satTransport.at(4),
                                 satTransport.at(5), satTransport.at(6), satTransport.at(7), satTransport.at(8),
                                 satTransport.at(9), satTransport.at(10), satTransport.at(11), satTransport.at(12),
                                 satTransport.at(13), satTransport.at(14), satTransport.at(15), satTransport.at(16),
                                 satTransport.at(17), &satTransport.status);
    // Positions 3 to 8 are where the full saturated list has densities, enthalpies and entropies,
    // which the transport record does not supply.
    for (int position = 3; position <= 8; ++position)
        EXPECT_EQ(satTransport.a[position], kUntouched) << "position " << position;
    // Expected from position 9 on, so each quantity sits where the full saturated list puts it:
    // Cpsl at 9, sigma at 15 and csv at 17.
    const double satTransportExpected[] = {str.Cpsl,     str.Cpsv,  str.musl, str.musv, str.lambdasl,
                                           str.lambdasv, str.sigma, str.csl,  str.csv};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(satTransport.a[9 + i], satTransportExpected[i]) << "position " << 9 + i;
    EXPECT_EQ(satTransport.status, satStatus);
}

TEST_F(RecordExports, ShortGeneralRecordWritesVolumeAndSuperheatAndNoStatus) {
    for (double x : {-0.3, 0.5, 1.3}) {
        SCOPED_TRACE(x);
        // The inputs are copied into p and xx because the export takes their addresses; comparing
        // them with the originals at the end shows that they were not changed.
        double p = 123456.0, xx = x, T = kUntouched, Ts = kUntouched, h = kUntouched, v = kUntouched, dTsh = kUntouched,
               s = kUntouched;
        computeGenValues2_px(&p, &xx, &T, &Ts, &h, &v, &dTsh, &s);
        GenRefProperties g{};
        int status = 0;
        engine_.computeGenValues2_px(123456.0, x, &g, status);
        EXPECT_EQ(T, g.T);
        EXPECT_EQ(Ts, g.Ts);
        EXPECT_EQ(h, g.h);
        EXPECT_EQ(v, g.v); // specific volume, not density
        // Superheat is checked against the exported temperatures themselves, so the three outputs
        // must agree exactly with one another.
        EXPECT_EQ(dTsh, T - Ts);
        EXPECT_EQ(s, g.s);
        EXPECT_EQ(p, 123456.0);
        EXPECT_EQ(xx, x);
    }
}

TEST_F(RecordExports, ConcentrationCopiesBothPhases) {
    // Each buffer is one element longer than needed. The marker in the second element reveals a
    // copy loop that runs past the single component.
    double p = 100000.0, x = 0.5, cliq[2] = {kUntouched, kUntouched}, cvap[2] = {kUntouched, kUntouched};
    computeConcentration_px(&p, &x, cliq, cvap);
    // With a single component, its share is the whole of either phase, hence 1.0 for liquid and
    // vapour alike.
    EXPECT_EQ(cliq[0], 1.0);
    EXPECT_EQ(cvap[0], 1.0);
    EXPECT_EQ(cliq[1], kUntouched); // only NC = 1 components
    EXPECT_EQ(cvap[1], kUntouched);
}

TEST_F(RecordExports, StatusComesFromTheOperation) {
    // 4999.0 is rejected as a pressure while x = 0.5 is ordinary. Because args.status starts at
    // kUntouchedStatus, finding 302 proves that the export wrote it.
    Arguments args(4999.0, 0.5);
    computeGenValues_px(args.at(1), args.at(2), args.at(3), args.at(4), args.at(5), args.at(6), args.at(7), args.at(8),
                        args.at(9), args.at(10), args.at(11), args.at(12), args.at(13), args.at(14), &args.status);
    EXPECT_EQ(args.status, 302);
}

// Without an instance nothing is read or written: null pointers must be harmless.
TEST(RecordExportsWithoutInstance, TouchNothing) {
    // This test has no fixture, so it removes any instance left installed by earlier code.
    ReleaseDll();
    // ASSERT rather than EXPECT: with an instance still installed, the calls below would go on to
    // use the null pointers, so the body must stop here.
    ASSERT_EQ(pgRefrigerant, nullptr);
    double *n = nullptr;
    // Inputs, outputs and status are all null, so an export that reads p or x before checking for
    // an instance would fail here. Every record export gets the same treatment.
    computeGenValues_px(n, n, n, n, n, n, n, n, n, n, n, n, n, n, nullptr);
    computeGenDxValues_px(n, n, n, n, n, n, n, n, n, n, n, n, n, n, nullptr);
    computeGenDpValues_px(n, n, n, n, n, n, n, n, n, n, n, n, n, n, nullptr);
    computeSatValues_px(n, n, n, n, n, n, n, n, n, n, n, n, n, n, n, n, n, nullptr);
    computeSatDxValues_px(n, n, n, n, n, n, n, n, n, n, n, n, n, n, n, n, n, nullptr);
    computeSatDpValues_px(n, n, n, n, n, n, n, n, n, n, n, n, n, n, n, n, n, nullptr);
    computeGenThermalValues_px(n, n, n, n, n, n, n, n, nullptr);
    computeGenTransportValues_px(n, n, n, n, n, n, n, n, n, nullptr);
    computeSatThermalValues_px(n, n, n, n, n, n, n, n, nullptr);
    computeSatTransportValues_px(n, n, n, n, n, n, n, n, n, n, n, n, n, n, n, n, n, nullptr);
    computeGenValues2_px(n, n, n, n, n, n, n, n);
    computeConcentration_px(n, n, n, n);

    // And with valid storage every position, the status included, keeps the host's value.
    Arguments args(100000.0, 0.5);
    // One block can serve exports with different layouts, because none of them may write to it.
    // The calls cover the general, saturated transport, short and concentration lists.
    computeGenValues_px(args.at(1), args.at(2), args.at(3), args.at(4), args.at(5), args.at(6), args.at(7), args.at(8),
                        args.at(9), args.at(10), args.at(11), args.at(12), args.at(13), args.at(14), &args.status);
    computeSatTransportValues_px(args.at(1), args.at(2), args.at(3), args.at(4), args.at(5), args.at(6), args.at(7),
                                 args.at(8), args.at(9), args.at(10), args.at(11), args.at(12), args.at(13),
                                 args.at(14), args.at(15), args.at(16), args.at(17), &args.status);
    computeGenValues2_px(args.at(1), args.at(2), args.at(3), args.at(4), args.at(5), args.at(6), args.at(7),
                         args.at(8));
    computeConcentration_px(args.at(1), args.at(2), args.at(3), args.at(4));
    EXPECT_EQ(args.a[1], 100000.0);
    EXPECT_EQ(args.a[2], 0.5);
    // Covers every output position of the longest list, 3 to 17; the two inputs are checked
    // separately above because they hold real values rather than markers.
    for (int position = 3; position < 18; ++position)
        EXPECT_EQ(args.a[position], kUntouched) << "position " << position;
    // A host cannot learn from the status that no instance was installed: the variable simply
    // keeps what it held before the call.
    EXPECT_EQ(args.status, kUntouchedStatus);
}

} // namespace
