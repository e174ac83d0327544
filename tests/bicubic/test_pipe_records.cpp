// Pipe records in both interpolation modes: branch choice of the density derivatives, agreement with the
// full records, pressure limiting, and the status rules of the derivative records.
#include <cmath>

#include <gtest/gtest.h>

#include "Refrig.h"
#include "tolerance.h"

namespace {

using namespace RefrigerantProperties;
using Engine = Refrigerant<R1233zd>;

// Column numbers of specific volume and enthalpy in the general table;
// GridPointGivesTheStoredColumns confirms them, reading column 4 as 1/rho and column 5 as h.
constexpr int kV = 4, kH = 5;

// Use_bilinear is a global switch that outlives a test, so TearDown puts it back to true;
// otherwise a bicubic run would leave its mode to whatever test follows in the same process.
class PipeRecords : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override { Use_bilinear = GetParam(); }
    void TearDown() override { Use_bilinear = true; }
    Engine engine;
};

// Each TEST_P below runs once per mode, and the lambda supplies a readable suffix for the test
// name instead of an index.
INSTANTIATE_TEST_SUITE_P(BothModes, PipeRecords, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& mode) { return mode.param ? "bilinear" : "bicubic"; });

// The table is one flat array: NGENCOL values per point, NXGEN points per pressure row. gen(538,
// 131, 2) is element (538 * NXGEN + 131) * NGENCOL + 2.
double gen(int row, int col, int k) { return R1233zd::GEN[(row * R1233zd::NXGEN + col) * R1233zd::NGENCOL + k]; }

// Slopes of v and h along x at constant p, and along p at constant x.
struct Slopes {
    double vx, hx, vp, hp;
};
// The two ways the density derivatives take their slopes.
Slopes centralDifferences(Engine& engine, double p, double x) {
    // Only the x slopes are differenced here; the p slopes are taken from the record's own vp and
    // hp. The status plays no part in the comparison.
    GenRefPropertiesPipepx px;
    int status;
    engine.computeGenValuesPipePX_px(p, x, &px, status);
    // The two samples lie 0.01 apart, so multiplying by 100 gives the slope. Dividing by 0.01
    // could round differently, and the caller compares for exact equality.
    return {(Engine::FGenPro_PX(kV, p, 0.005 + x) - Engine::FGenPro_PX(kV, p, x - 0.005)) * 100.0,
            (Engine::FGenPro_PX(kH, p, 0.005 + x) - Engine::FGenPro_PX(kH, p, x - 0.005)) * 100.0, px.vp, px.hp};
}
Slopes interpolantDerivatives(double p, double x) {
    return {Engine::DxFGenPro_PX(kV, p, x), Engine::DxFGenPro_PX(kH, p, x), Engine::DpFGenPro_PX(kV, p, x),
            Engine::DpFGenPro_PX(kH, p, x)};
}

TEST_P(PipeRecords, DensityDerivativesSwitchToTheInterpolantNearTheSaturationLines) {
    struct Case {
        double x;
        bool nearLine;
    };
    // The band around each line includes its edges: 0.02 from x = 0 or x = 1 still counts as near,
    // on both the inner and outer side, while 0.0200001 does not.
    constexpr Case cases[] = {
        {0.5, false},  {0.01, true},       {0.02, true},     {0.0200001, false}, {0.98, true},
        {0.9799999, false}, {-0.02, true}, {-0.0200001, false}, {1.02, true},   {1.0200001, false},
        {-0.5, false}, {1.5, false},
    };
    const double p = 100000.0;
    for (const Case& cs : cases) {
        SCOPED_TRACE(::testing::Message() << "x " << cs.x);
        GenRefPropertiesPipeph rec;
        int status = -1;
        engine.computeGenValuesPipePH_px(p, cs.x, &rec, status);
        const Slopes s = cs.nearLine ? interpolantDerivatives(p, cs.x) : centralDifferences(engine, p, cs.x);
        const double rho = rec.rho;
        // With rho = 1/v, d(rho) = -rho^2 dv, and at constant p dv/dh = vx/hx. For rho = 50, vx =
        // 0.2 and hx = 200000 this gives -2500 * 0.2 / 200000 = -0.0025.
        EXPECT_EQ(((-rho) * rho * s.vx) / s.hx, rec.drhodh);
        // Holding h fixed while p changes forces dx/dp = -hp/hx, so v changes by vp - (vx/hx) *
        // hp. Keep the grouping of the factors, since regrouping can alter the last bit and break
        // the equality.
        EXPECT_EQ((s.vp - (s.vx / s.hx) * s.hp) * (rho * (-rho)), rec.drhodp);
        EXPECT_LT(rec.drhodh, 0.0);
        // The other branch gives a different number, so the equality above pins the branch.
        const Slopes other = cs.nearLine ? centralDifferences(engine, p, cs.x) : interpolantDerivatives(p, cs.x);
        // One differing derivative is enough to tell the branches apart, so the two comparisons
        // are joined with "or".
        const bool differs = ((-rho) * rho * other.vx) / other.hx != rec.drhodh ||
                             (other.vp - (other.vx / other.hx) * other.hp) * (rho * (-rho)) != rec.drhodp;
        EXPECT_TRUE(differs);
    }
}

TEST_P(PipeRecords, ValueRecordsAgreeWithTheFullRecords) {
    struct Case {
        double p, x;
        int status;
    };
    // The statuses cover a two-phase state (501), x outside the valid range (303), a valid vapour
    // state (0) and a pressure just under the 5000 Pa limit (302). x = 0.73 falls between grid
    // columns, so real interpolation is compared too.
    constexpr Case cases[] = {{100000.0, 0.5, 501}, {100000.0, -0.7, 303}, {100000.0, 1.3, 0},
                              {4999.0, 1.3, 302},   {250000.0, 0.73, 501}};
    for (const Case& cs : cases) {
        SCOPED_TRACE(::testing::Message() << "p " << cs.p << ", x " << cs.x);
        GenRefProperties full;
        // Starting every status at -1, which no case expects, exposes a call that fails to write
        // it.
        int fullStatus = -1;
        engine.computeGenValues_px(cs.p, cs.x, &full, fullStatus);
        GenRefPropertiesPipeph ph;
        GenRefPropertiesPipepx px;
        GenRefPropertiesPipev2 v2;
        int phStatus = -1, pxStatus = -1, v2Status = -1;
        engine.computeGenValuesPipePH_px(cs.p, cs.x, &ph, phStatus);
        engine.computeGenValuesPipePX_px(cs.p, cs.x, &px, pxStatus);
        engine.computeGenValuesPipev2_px(cs.p, cs.x, &v2, v2Status);
        EXPECT_EQ(cs.status, fullStatus);
        EXPECT_EQ(cs.status, phStatus);
        EXPECT_EQ(cs.status, pxStatus);
        EXPECT_EQ(cs.status, v2Status);
        // The full record carries v while the pipe records carry density, so the reciprocal is
        // formed here before comparing bit for bit.
        const double rho = 1.0 / full.v;
        const double expected[6] = {full.T, full.Ts, rho, full.Cp, full.mu, full.lambda};
        const double phFields[6] = {ph.T, ph.Ts, ph.rho, ph.Cp, ph.mu, ph.lambda};
        const double pxFields[6] = {px.T, px.Ts, px.rho, px.Cp, px.mu, px.lambda};
        const double v2Fields[6] = {v2.T, v2.Ts, v2.rho, v2.Cp, v2.mu, v2.lambda};
        for (int n = 0; n < 6; ++n) {
            EXPECT_EQ(expected[n], phFields[n]) << "field " << n;
            EXPECT_EQ(expected[n], pxFields[n]) << "field " << n;
            EXPECT_EQ(expected[n], v2Fields[n]) << "field " << n;
        }
        EXPECT_EQ(full.h, px.h);
    }
}

// On a grid point the interpolation must collapse to a single corner, so both modes have to return
// the table entries without rounding error.
TEST_P(PipeRecords, GridPointGivesTheStoredColumns) {
    // 100000 Pa is row 538, x = 0.5 column 131.
    GenRefPropertiesPipepx px;
    int status = -1;
    engine.computeGenValuesPipePX_px(100000.0, 0.5, &px, status);
    EXPECT_EQ(501, status);
    EXPECT_EQ(gen(538, 131, 2), px.T);
    EXPECT_EQ(gen(538, 131, 3), px.Ts);
    EXPECT_EQ(1.0 / gen(538, 131, 4), px.rho);
    EXPECT_EQ(gen(538, 131, 5), px.h);
    EXPECT_EQ(gen(538, 131, 8), px.Cp);
    EXPECT_EQ(gen(538, 131, 9), px.mu);
    EXPECT_EQ(gen(538, 131, 10), px.lambda);
    // The slopes also equal table columns here, in both modes; they are not obtained by
    // differentiating the interpolated h and v.
    EXPECT_EQ(gen(538, 131, 14), px.hp);
    EXPECT_EQ(gen(538, 131, 15), px.hx);
    EXPECT_EQ(gen(538, 131, 16), px.vp);
    EXPECT_EQ(gen(538, 131, 17), px.vx);
}

TEST_P(PipeRecords, SaturatedRecordLimitsPressure) {
    struct Case {
        double p, pEvaluated;
        int status;
    };
    // Above PUSAT the values are extrapolated from the last rows: out of range.
    const Case cases[] = {{4000000.0, R1233zd::PSEUDO, 302}, {4000.0, 4000.0, 302}, {100000.0, 100000.0, 0},
                          {2500000.0, 2500000.0, 302}, {R1233zd::PUSAT, R1233zd::PUSAT, 0}};
    for (const Case& cs : cases) {
        // Liquid, two-phase and vapour x must all give the same status, because only pressure
        // decides it for saturated values.
        for (double x : {-0.5, 0.3, 1.5}) {
            SCOPED_TRACE(::testing::Message() << "p " << cs.p << ", x " << x);
            SatRefPropertiesPipe pipe;
            int status = -1;
            engine.computeSatValuesPipe_px(cs.p, x, &pipe, status);
            EXPECT_EQ(cs.status, status);
            SatRefProperties full;
            int fullStatus = -1;
            // The reference is evaluated at the limited pressure, and its own status is not
            // compared.
            engine.computeSatValues_px(cs.pEvaluated, x, &full, fullStatus);
            EXPECT_EQ(1.0 / full.vsl, pipe.rhosl);
            EXPECT_EQ(1.0 / full.vsv, pipe.rhosv);
            EXPECT_EQ(full.hsl, pipe.hsl);
            EXPECT_EQ(full.hsv, pipe.hsv);
            EXPECT_EQ(full.Cpsl, pipe.Cpsl);
            EXPECT_EQ(full.Cpsv, pipe.Cpsv);
            EXPECT_EQ(full.musl, pipe.musl);
            EXPECT_EQ(full.musv, pipe.musv);
            EXPECT_EQ(full.lambdasl, pipe.lambdasl);
            EXPECT_EQ(full.lambdasv, pipe.lambdasv);
            EXPECT_EQ(full.sigma, pipe.sigma);
        }
    }
}

TEST_P(PipeRecords, GeneralDerivativeRecordsAlwaysReportOne) {
    struct Case {
        double p, x;
    };
    // These states include ones that the value records flag with 501, 303 or 302; the derivative
    // records must answer 1 for all of them.
    constexpr Case cases[] = {{100000.0, 0.5}, {100000.0, -0.7}, {4000.0, 0.5}, {3000000.0, 1.5}, {100000.0, 0.01}};
    for (const Case& cs : cases) {
        SCOPED_TRACE(::testing::Message() << "p " << cs.p << ", x " << cs.x);
        for (bool alongP : {true, false}) {
            GenRefPropertiesPipev2 rec;
            int status = -7;
            if (alongP)
                engine.computeDpGenValuesPipev2_px(cs.p, cs.x, &rec, status);
            else
                engine.computeDxGenValuesPipev2_px(cs.p, cs.x, &rec, status);
            EXPECT_EQ(1, status);
            auto d = [&](int k) {
                return alongP ? Engine::DpFGenPro_PX(k, cs.p, cs.x) : Engine::DxFGenPro_PX(k, cs.p, cs.x);
            };
            const double v = Engine::FGenPro_PX(kV, cs.p, cs.x);
            EXPECT_EQ(d(2), rec.T);
            EXPECT_EQ(d(3), rec.Ts);
            // Density is differentiated through v: d(1/v) = -dv / v^2. With v = 0.5 and dv = 0.1
            // that is -0.4.
            EXPECT_EQ((-d(kV)) / (v * v), rec.rho);
            EXPECT_EQ(d(8), rec.Cp);
            EXPECT_EQ(d(9), rec.mu);
            EXPECT_EQ(d(10), rec.lambda);
        }
    }
}

TEST_P(PipeRecords, SaturatedDerivativeRecordsLeaveTheStatus) {
    for (double p : {100000.0, 4000.0, 4000000.0}) {
        SCOPED_TRACE(::testing::Message() << "p " << p);
        for (bool alongP : {true, false}) {
            SatRefPropertiesPipe rec;
            // An arbitrary marker: finding it unchanged after the call shows that the status was
            // not written, whether p is inside, below or above the table.
            int status = 12345;
            if (alongP)
                engine.computeDpSatValuesPipe_px(p, 0.5, &rec, status);
            else
                engine.computeDxSatValuesPipe_px(p, 0.5, &rec, status);
            EXPECT_EQ(12345, status);
            auto d = [&](int k) {
                return alongP ? Engine::DpFSatPro_PX(k, p, 0.5) : Engine::DxFSatPro_PX(k, p, 0.5);
            };
            // Both the values and the slopes are taken at p as given, even for 4000000, unlike the
            // value record, which is compared at PSEUDO.
            const double vsl = Engine::FSatPro_PX(2, p, 0.5), vsv = Engine::FSatPro_PX(3, p, 0.5);
            EXPECT_EQ((-d(2)) / (vsl * vsl), rec.rhosl);
            EXPECT_EQ((-d(3)) / (vsv * vsv), rec.rhosv);
            EXPECT_EQ(d(4), rec.hsl);
            EXPECT_EQ(d(5), rec.hsv);
            EXPECT_EQ(d(8), rec.Cpsl);
            EXPECT_EQ(d(9), rec.Cpsv);
            EXPECT_EQ(d(10), rec.musl);
            EXPECT_EQ(d(11), rec.musv);
            EXPECT_EQ(d(12), rec.lambdasl);
            EXPECT_EQ(d(13), rec.lambdasv);
            EXPECT_EQ(d(16), rec.sigma);
        }
    }
}

// Along x the saturated values do not change; below the table the safeguard's small slope shows instead.
TEST_P(PipeRecords, SaturatedXDerivatives) {
    SatRefPropertiesPipe inRange, below;
    int status = 0;
    engine.computeDxSatValuesPipe_px(100000.0, 0.5, &inRange, status);
    engine.computeDxSatValuesPipe_px(4000.0, 0.5, &below, status);
    // Walks the record as eleven consecutive doubles from rhosl to sigma, so this test depends on
    // the field order and on no other member lying between them.
    const double* field = &inRange.rhosl;
    for (int n = 0; n < 11; ++n)
        EXPECT_EQ(0.0, field[n]) << "field " << n;
    const double vsl = Engine::FSatPro_PX(2, 4000.0, 0.5), vsv = Engine::FSatPro_PX(3, 4000.0, 0.5);
    // The slope of 1e-6 applies to the table's v, so the densities show it converted by -dv / v^2,
    // while the remaining fields show it directly.
    EXPECT_EQ(-1e-6 / (vsl * vsl), below.rhosl);
    EXPECT_EQ(-1e-6 / (vsv * vsv), below.rhosv);
    // Starts at the third field, past the two densities, hence nine steps and the offset of 2 in
    // the message.
    const double* belowField = &below.hsl;
    for (int n = 0; n < 9; ++n)
        EXPECT_EQ(1e-6, belowField[n]) << "field " << n + 2;
}

} // namespace

namespace {

// Inputs no table covers: every bicubic path finishes, and the general records call the state out of range.
TEST(PipeRecordsBadInput, BicubicRecordsFlagStatesOutsideTheTable) {
    struct Case {
        double p, x;
        int status;
    };
    const double inf = HUGE_VAL;
    // Pressure is judged before x: when both are out of range, as with 1e300 or -5 for each, the
    // result is 302. A NaN counts as out of range for whichever input holds it.
    const Case cases[] = {
        {NAN, 0.5, 302},       {100000.0, NAN, 303},  {inf, 0.5, 302},      {-inf, 0.5, 302},
        {1e300, 1e300, 302},   {100000.0, 1e300, 303}, {100000.0, -inf, 303}, {0.0, 0.5, 302},
        {-5.0, -5.0, 302},     {1e-300, 2.0, 302},    {100000.0, inf, 303},  {3.3e6, 0.5, 302},
    };
    Engine engine;
    // This test has no fixture, so it switches the mode itself and restores it at the end. The
    // EXPECT macros do not leave the function on failure, so the restoring line is still reached.
    Use_bilinear = false;
    for (const Case& cs : cases) {
        SCOPED_TRACE(::testing::Message() << "p " << cs.p << ", x " << cs.x);
        GenRefPropertiesPipeph ph;
        GenRefPropertiesPipepx px;
        GenRefPropertiesPipev2 v2;
        SatRefPropertiesPipe sat;
        int status = -1;
        engine.computeGenValuesPipePH_px(cs.p, cs.x, &ph, status);
        EXPECT_EQ(cs.status, status);
        // Reset before each call so that a status left over from the previous one cannot satisfy
        // the check.
        status = -1;
        engine.computeGenValuesPipePX_px(cs.p, cs.x, &px, status);
        EXPECT_EQ(cs.status, status);
        status = -1;
        engine.computeGenValuesPipev2_px(cs.p, cs.x, &v2, status);
        EXPECT_EQ(cs.status, status);
        // For the saturated records it is enough that the calls return. The final derivative call
        // then has to set 1 even for these inputs.
        engine.computeSatValuesPipe_px(cs.p, cs.x, &sat, status);
        engine.computeDxSatValuesPipe_px(cs.p, cs.x, &sat, status);
        engine.computeDpGenValuesPipev2_px(cs.p, cs.x, &v2, status);
        EXPECT_EQ(1, status);
    }
    Use_bilinear = true;
}

} // namespace
