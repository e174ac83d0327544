// The hot-path patch kernels against the stencil operations they replace, bit for bit: the single-column
// lookup and its slopes against FGenIndexBicubic_PX / FSatIndexBicubic_PX with bicubicCoefficient and the
// patch evaluations, the records against the per-column record path, the four-lane and eight-lane forms
// against the two-lane one, and the lines of constant p and of constant x of the solvers against the
// single-column lookup and its x derivative. States on and next to the saturation lines, the
// pseudo-critical cut of the top cells, the table edges and beyond.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "Refrig.h"
#include "bicubic_patch.h"
#include "interpolation_mode.h"
#include "lookup.h"

namespace {

using namespace RefrigerantProperties;
using Engine = Refrigerant<R1233zd>;
using F = R1233zd;

std::uint64_t bits(double v) {
    std::uint64_t u;
    std::memcpy(&u, &v, sizeof u);
    return u;
}

class Bicubic : public ::testing::Test {
  private:
    ModeScope bicubic_{false};
};

// Rows 0, 1, inner, 1074 and 1075 (both sides of the pseudo-critical cut is beyond the table), and beyond.
constexpr double kPressures[] = {4000.0, 5000.0, 5050.0, 73456.7, 100000.0, 1975000.0, 1995000.0, 2000000.0, 2.5e6};
// Both sides of every cut, the line cells, the table edges and beyond.
constexpr double kQualities[] = {-2.5,  -2.12, -2.11, -1.0, -0.03, -0.01,   -0.00005, 0.0,  0.00005, 0.01,
                                 0.015, 0.5,   0.97,  0.99, 1.0,   1.00005, 1.01,     1.03, 2.105,   2.1199999999999997,
                                 2.12,  2.5};

// The reference: one column through the stencil operations of the single-column path.
double referenceSingle(int k, double p, double x, int which) {
    double V[16], P[16], X[16], y1[4], y2[4], y12[4], c[16];
    Engine::FGenIndexBicubic_PX(k, p, x, V, P, X, y1, y2, y12);
    const double dp = P[1] - P[0], dx = X[3] - X[0];
    Engine::bicubicCoefficient(V, y1, y2, y12, dp, dx, c);
    if (which == 0)
        return Engine::bicubicResults(P[0], X[0], dp, dx, c, p, x);
    if (which == 1)
        return Engine::bcubicDxResults(P[0], X[0], dp, dx, c, p, x);
    return Engine::bcubicDpResults(P[0], X[0], dp, dx, c, p, x);
}

// The reference of the record path: every column on its own, coordinates rebuilt per column.
double referenceRecord(int k, double p, double x) {
    int row, col;
    double xre;
    Engine::computeGenIndex(p, x, row, col, xre);
    double V[16], P[16], X[16], y1[4], y2[4], y12[4], c[16];
    Engine::getGenCornerPXValueBicubic(k, p, x, row, col, P, X);
    Engine::ComputeGenCornerDerivativeBicubic(k, p, x, row, col, P, X, V, y1, y2, y12);
    const double dp = P[1] - P[0], dx = X[3] - X[0];
    Engine::bicubicCoefficient(V, y1, y2, y12, dp, dx, c);
    return Engine::bicubicResults(P[0], X[0], dp, dx, c, p, x);
}

TEST_F(Bicubic, SingleColumnLookupAndSlopesEqualTheStencilOperations) {
    int compared = 0;
    for (double p : kPressures)
        for (double x : kQualities)
            for (int k = 2; k < F::NGENCOL; ++k) {
                SCOPED_TRACE(::testing::Message() << "k " << k << " p " << p << " x " << x);
                EXPECT_EQ(bits(Engine::FGenPro_PX(k, p, x)), bits(referenceSingle(k, p, x, 0)));
                int row, col;
                double xre;
                Engine::computeGenIndex(p, x, row, col, xre);
                const int ks[1] = {k};
                double dx[1], dp[1];
                gen_patch::columnsOnCell<F, gen_patch::Eval::slopeX>(ks, false, p, x, row, col, dx);
                gen_patch::columnsOnCell<F, gen_patch::Eval::slopeP>(ks, false, p, x, row, col, dp);
                EXPECT_EQ(bits(dx[0]), bits(referenceSingle(k, p, x, 1)));
                EXPECT_EQ(bits(dp[0]), bits(referenceSingle(k, p, x, 2)));
                compared += 3;
            }
    EXPECT_GT(compared, 3000);
}

TEST_F(Bicubic, RecordsEqualThePerColumnRecordPath) {
    for (double p : kPressures)
        for (double x : kQualities) {
            SCOPED_TRACE(::testing::Message() << "p " << p << " x " << x);
            GenRefProperties r{};
            int status = 0;
            Engine e;
            e.computeGenValues_px(p, x, &r, status);
            const double got[12] = {r.T, r.Ts, r.v, r.h, r.s, r.dTglide, r.Cp, r.mu, r.lambda, r.CpCv, r.n_is, r.c};
            for (int k = 2; k <= 13; ++k)
                EXPECT_EQ(bits(got[k - 2]), bits(referenceRecord(k, p, x))) << "column " << k;
        }
}

// The four- or eight-lane form of columns ks against the two-lane form, at every state of the grid above.
template <int Lanes, gen_patch::Eval E, int N> void expectLanesEqualTwoLanes(const int (&ks)[N]) {
    for (double p : kPressures)
        for (double x : kQualities) {
            int row, col;
            double xre;
            Engine::computeGenIndex(p, x, row, col, xre);
            double narrow[N], wide[N];
            gen_patch::regularColumns<F, E>(ks, p, x, row, col, narrow);
            if constexpr (Lanes == 8)
                gen_patch::regularColumnsEight<F, E>(ks, p, x, row, col, wide);
            else
                gen_patch::regularColumnsWide<F, E>(ks, p, x, row, col, wide);
            for (int n = 0; n < N; ++n)
                EXPECT_EQ(bits(narrow[n]), bits(wide[n])) << "p " << p << " x " << x << " column " << ks[n] << " of "
                                                          << N << ", form " << int(E) << ", " << Lanes << " lanes";
        }
}
// Next to the saturation lines: the columns grouped by rule against one pass per column, both rule sets.
template <gen_patch::Eval E, int N> void expectRuleGroupsEqualOneByOne(const int (&ks)[N]) {
    int lineCells = 0;
    for (bool recordPath : {true, false})
        for (double p : kPressures)
            for (double x : kQualities) {
                int row, col;
                double xre;
                Engine::computeGenIndex(p, x, row, col, xre);
                lineCells += !gen_patch::Cuts<F>::regular(col);
                double oneByOne[N], grouped[N];
                gen_patch::columnsOneByOne<F, E>(ks, recordPath, p, x, row, col, oneByOne);
                gen_patch::columnsByRuleEight<F, E>(ks, recordPath, p, x, row, col, grouped);
                for (int n = 0; n < N; ++n)
                    EXPECT_EQ(bits(oneByOne[n]), bits(grouped[n]))
                        << "p " << p << " x " << x << " column " << ks[n] << (recordPath ? " record" : " single");
            }
    EXPECT_GT(lineCells, 50);
}
template <gen_patch::Eval E, int N> void expectSatFourLanesEqualTwoLanes(const int (&ks)[N]) {
    for (double p : kPressures)
        for (double x : kQualities) {
            int row, col;
            Engine::computeSatIndex(std::fmin(p, F::PSEUDO), x, row, col);
            double narrow[N], wide[N];
            sat_patch::columnsOnCell<F, E>(F::SAT, F::NSATCOL, F::SAT, F::NSATCOL, ks, row, col, p, x, narrow);
            sat_patch::columnsOnCellWide<F, E>(F::SAT, F::NSATCOL, F::SAT, F::NSATCOL, ks, row, col, p, x, wide);
            for (int n = 0; n < N; ++n)
                EXPECT_EQ(bits(narrow[n]), bits(wide[n]))
                    << "p " << p << " x " << x << " SAT column " << ks[n] << " of " << N << ", form " << int(E);
        }
}

// Groups of four columns overlapping, one group read column by column, three and four groups.
constexpr int kRecord[12] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
constexpr int kPipe[8] = {2, 3, 4, 8, 9, 10, 14, 16};
constexpr int kAll[17] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
constexpr int kThermal[5] = {2, 3, 4, 5, 6}, kTransport[7] = {7, 8, 9, 10, 11, 12, 13};

TEST_F(Bicubic, FourLanesEqualTwoLanes) {
    if (!gen_patch::wideLanes())
        GTEST_SKIP() << "this processor has no four-lane arithmetic";
    using gen_patch::Eval;
    expectLanesEqualTwoLanes<4, Eval::value>(kRecord);
    expectLanesEqualTwoLanes<4, Eval::slopeX>(kPipe);
    expectLanesEqualTwoLanes<4, Eval::slopeP>(kAll);
    expectLanesEqualTwoLanes<4, Eval::value>(kThermal);
    expectLanesEqualTwoLanes<4, Eval::value>(kTransport);
    constexpr int sat[15] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    constexpr int satPipe[11] = {2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 16};
    constexpr int satThermal[6] = {2, 3, 4, 5, 6, 7};
    expectSatFourLanesEqualTwoLanes<Eval::value>(sat);
    expectSatFourLanesEqualTwoLanes<Eval::slopeX>(sat);
    expectSatFourLanesEqualTwoLanes<Eval::slopeP>(satPipe);
    expectSatFourLanesEqualTwoLanes<Eval::value>(satThermal);
}

TEST_F(Bicubic, EightLanesEqualTwoLanes) {
    if (!gen_patch::eightLanes())
        GTEST_SKIP() << "this processor has no eight-lane (AVX-512) arithmetic";
    using gen_patch::Eval;
    // Two groups, the second overlapping the first; one group read column by column; three groups (and next to
    // the lines more than eight columns of one rule); fewer than eight columns in one group.
    expectLanesEqualTwoLanes<8, Eval::value>(kRecord);
    expectLanesEqualTwoLanes<8, Eval::slopeX>(kRecord);
    expectLanesEqualTwoLanes<8, Eval::slopeP>(kRecord);
    expectLanesEqualTwoLanes<8, Eval::value>(kPipe);
    expectLanesEqualTwoLanes<8, Eval::slopeX>(kAll);
    expectLanesEqualTwoLanes<8, Eval::value>(kThermal);
    expectLanesEqualTwoLanes<8, Eval::slopeP>(kTransport);
    expectRuleGroupsEqualOneByOne<Eval::value>(kRecord);
    expectRuleGroupsEqualOneByOne<Eval::slopeP>(kRecord);
    expectRuleGroupsEqualOneByOne<Eval::slopeX>(kPipe);
    expectRuleGroupsEqualOneByOne<Eval::value>(kAll);
    expectRuleGroupsEqualOneByOne<Eval::value>(kTransport);
}

TEST_F(Bicubic, SaturatedLookupAndRecordEqualTheStencilOperations) {
    Engine e;
    for (double p : kPressures)
        for (double x : kQualities) {
            SCOPED_TRACE(::testing::Message() << "p " << p << " x " << x);
            const double pLimited = std::fmin(p, F::PSEUDO);
            const double xOnGrid = x < F::XLSAT ? 0.0 : (x > F::XUSAT ? 1.0 : x);
            for (int k = 2; k < F::NSATCOL; ++k) {
                double V[16], P[16], X[16], y1[4], y2[4], y12[4], c[16];
                Engine::FSatIndexBicubic_PX(k, pLimited, x, V, P, X, y1, y2, y12);
                const double dp = P[1] - P[0], dx = X[3] - X[0];
                Engine::bicubicCoefficient(V, y1, y2, y12, dp, dx, c);
                EXPECT_EQ(bits(Engine::FSatPro_PX(k, p, x)),
                          bits(Engine::bicubicResults(P[0], X[0], dp, dx, c, pLimited, xOnGrid)))
                    << "column " << k;
            }
            SatRefProperties r{};
            int status = 0;
            e.computeSatValues_px(p, x, &r, status);
            int row, col;
            Engine::computeSatIndex(pLimited, x, row, col);
            double P[16], X[16];
            Engine::getSatCornerPXValueBicubic(pLimited, x, row, col, P, X);
            const double dp = P[1] - P[0], dx = X[3] - X[0];
            auto reference = [&](int k) {
                double V[16], y1[4], y2[4], y12[4], c[16];
                Engine::ComputeSatCornerDerivativeBicubic(k, pLimited, x, row, col, P, X, V, y1, y2, y12);
                Engine::bicubicCoefficient(V, y1, y2, y12, dp, dx, c);
                return Engine::bicubicResults(P[0], X[0], dp, dx, c, pLimited, xOnGrid);
            };
            EXPECT_EQ(bits(r.vsl), bits(reference(2)));
            EXPECT_EQ(bits(r.hsv), bits(reference(5)));
            EXPECT_EQ(bits(r.lambdasv), bits(reference(13)));
            EXPECT_EQ(bits(r.sigma), bits(reference(16)));
        }
}

// The saturated-phase patches skip the x differences wherever the stencil is flat in x. Both data sets hold
// flat rows, so that is the path every lookup takes; at every row, at and between the row pressures and
// below and above the table, in both sets, single lookups and records keep the stencil operations' bits.
template <class Fluid> void expectSaturatedPatchesOnEveryRow() {
    using E = Refrigerant<Fluid>;
    for (int row = 0; row < Fluid::NPSAT; ++row)
        for (int col = 1; col < Fluid::NXSAT; ++col)
            for (int k = 2; k < Fluid::NSATCOL; ++k)
                ASSERT_EQ(Fluid::SAT[(static_cast<long>(row) * Fluid::NXSAT + col) * Fluid::NSATCOL + k],
                          Fluid::SAT[static_cast<long>(row) * Fluid::NXSAT * Fluid::NSATCOL + k])
                    << "row " << row << " column " << col << " field " << k << " varies with x";
    const double qualities[] = {-0.5, 0.0, 0.013, 0.5, 0.99, 1.0, 1.7};
    E e;
    long compared = 0;
    for (int row = 0; row < Fluid::NPSAT; ++row) {
        const double pRow = Fluid::SAT[static_cast<long>(row) * Fluid::NXSAT * Fluid::NSATCOL];
        const double pNext = row + 1 < Fluid::NPSAT
                                 ? Fluid::SAT[static_cast<long>(row + 1) * Fluid::NXSAT * Fluid::NSATCOL]
                                 : 1.5 * pRow;
        const double pressures[] = {pRow, 0.5 * (pRow + pNext), row == 0 ? 0.5 * pRow : pRow};
        for (double p : pressures)
            for (double x : qualities) {
                const double xOnGrid = x < Fluid::XLSAT ? 0.0 : (x > Fluid::XUSAT ? 1.0 : x);
                for (int k = 2; k < Fluid::NSATCOL; ++k) {
                    double V[16], P[16], X[16], y1[4], y2[4], y12[4], c[16];
                    E::FSatIndexBicubic_PX(k, p, x, V, P, X, y1, y2, y12);
                    const double dp = P[1] - P[0], dx = X[3] - X[0];
                    E::bicubicCoefficient(V, y1, y2, y12, dp, dx, c);
                    ASSERT_EQ(bits(E::FSatPro_PX(k, p, x)), bits(E::bicubicResults(P[0], X[0], dp, dx, c, p, xOnGrid)))
                        << "p " << p << " x " << x << " column " << k;
                    ++compared;
                }
                SatRefProperties r{};
                int status = 0;
                e.computeSatValues_px(p, x, &r, status);
                int srow, scol;
                E::computeSatIndex(p, x, srow, scol);
                double P[16], X[16];
                E::getSatCornerPXValueBicubic(p, x, srow, scol, P, X);
                const double dp = P[1] - P[0], dx = X[3] - X[0];
                double V[16], y1[4], y2[4], y12[4], c[16];
                E::ComputeSatCornerDerivativeBicubic(5, p, x, srow, scol, P, X, V, y1, y2, y12);
                E::bicubicCoefficient(V, y1, y2, y12, dp, dx, c);
                ASSERT_EQ(bits(r.hsv), bits(E::bicubicResults(P[0], X[0], dp, dx, c, p, xOnGrid)))
                    << "p " << p << " x " << x;
            }
    }
    EXPECT_GT(compared, 100000);
}

TEST_F(Bicubic, SaturatedPatchesFlatInXKeepTheStencilOperationsBitsOnEveryRow) {
    expectSaturatedPatchesOnEveryRow<R1233zd>();
    expectSaturatedPatchesOnEveryRow<R1233zdCurrent>();
}

// A walk along a line with the steps a solver takes: within a cell, across cells, back, and across the cuts.
std::vector<double> walk(double from, double to) {
    std::vector<double> out;
    for (int i = 0; i <= 60; ++i) {
        const double t = from + (to - from) * i / 60.0;
        out.push_back(t);
        out.push_back(t + 0.001);
        out.push_back(t);
    }
    return out;
}

TEST(SolverLines, LineOfConstantPressureEqualsTheLookupAndItsSlope) {
    const bool saved = Use_bilinear;
    for (bool bilinear : {true, false}) {
        Use_bilinear = bilinear;
        for (double p : kPressures)
            for (int k : {2, 4, 5, 6, 8, 13}) {
                GenLine<Engine, F> line(k, p);
                for (double x : walk(-2.3, 2.3)) {
                    SCOPED_TRACE(::testing::Message()
                                 << (bilinear ? "bilinear" : "bicubic") << " k " << k << " p " << p << " x " << x);
                    EXPECT_EQ(bits(line.value(x)), bits(Engine::FGenPro_PX(k, p, x)));
                    EXPECT_EQ(bits(line.slopeX(x)), bits(Engine::DxFGenPro_PX(k, p, x)));
                    EXPECT_EQ(bits(line.valueOf(5, x)), bits(Engine::FGenPro_PX(5, p, x)));
                }
            }
    }
    Use_bilinear = saved;
}

TEST(SolverLines, LineOfConstantQualityEqualsTheLookup) {
    const bool saved = Use_bilinear;
    for (bool bilinear : {true, false}) {
        Use_bilinear = bilinear;
        for (double x : kQualities)
            for (int k : {2, 3, 4, 5, 6}) {
                GenQualityLine<F> line(k, x);
                for (double p : walk(3000.0, 3.3e6)) {
                    SCOPED_TRACE(::testing::Message()
                                 << (bilinear ? "bilinear" : "bicubic") << " k " << k << " p " << p << " x " << x);
                    EXPECT_EQ(bits(line.value(p)), bits(Engine::FGenPro_PX(k, p, x)));
                }
            }
    }
    Use_bilinear = saved;
}

} // namespace
