// Cell location, fractions, single-column lookups, validity flags and partial derivatives.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine_tables.h"
#include "tolerance.h"

namespace {

using namespace enginetest;
using RefrigerantProperties::ErrorFlagNum::NoDefinition::twoPhaseNoDefinition;
using RefrigerantProperties::ErrorFlagNum::outRange::outUpper::pout;
using RefrigerantProperties::ErrorFlagNum::outRange::outUpper::xout;

// Cell of computeGenIndex and the fractions of the single-column lookup, read back from its cell buffer.
struct SingleColumnCell {
    int row, col;
    double fp, fx;
};
SingleColumnCell singleColumnCell(double p, double x) {
    int row = 0, col = 0;
    double xre = 0.0;
    Engine::computeGenIndex(p, x, row, col, xre);
    double buf[7];
    Engine::FGenIndex_PX(5, p, x, buf, xre);
    EXPECT_EQ(buf[4], genP(row));
    EXPECT_EQ(buf[6], genP(row + 1));
    return {row, col, (p - buf[4]) / (buf[6] - buf[4]), ((100.0 * x - buf[5]) * xre) * 0.01};
}

// Decimal x of grid column col, as a host writes it.
double gridX(int col) { return std::round((-2.12 + 0.02 * col) * 100.0) / 100.0; }

// Pressure cases at x = 0.5 (column 131, fx = 0). tol 0 means exact.
struct PressureCase {
    double p;
    int row;
    double fp, tol;
};
constexpr PressureCase kPressureCases[] = {
    {5000.0, 0, 0.0, 0.0},                 // PLGEN: the scaled logarithm is -3.2e-13, truncated to row 0
    {100000.0, 538, 0.0, 0.0},             // PLGEN * 20 lies on row 538
    {80929.28125, 499, 1.0, 0.0},          // the stored pressure of row 500 closes the cell below it
    {2000000.0, 1075, 1.0, 0.0},           // PUGEN takes the last cell
    {1999999.9999999998, 1075, 1.0, 1e-9}, // scaled logarithm rounds up to 1076.000000000007
    {2500000.0, 1075, 46.02, 1e-4},        // extrapolation along p
    {4000.0, 0, -35.82, 1e-3},
};

TEST(CellLocation, PressureRowsAndFractions) {
    for (const auto &c : kPressureCases) {
        SCOPED_TRACE(testing::Message() << "p = " << c.p);
        int row = -1, col = -1;
        double xre = 0.0;
        Engine::computeGenIndex(c.p, 0.5, row, col, xre);
        EXPECT_EQ(row, c.row);
        EXPECT_EQ(col, 131);
        const SingleColumnCell cell = singleColumnCell(c.p, 0.5);
        EXPECT_EQ(cell.row, c.row);
        if (c.tol == 0.0)
            EXPECT_EQ(cell.fp, c.fp);
        else
            EXPECT_REL(c.fp, cell.fp, c.tol);
        EXPECT_EQ(cell.fx, 0.0);
    }
}

// x cases at 100000 Pa (row 538); the single-column lookup measures fx from the decimal grid x.
struct QualityCase {
    double x;
    int col;
    double fx, tol;
};
constexpr QualityCase kQualityCases[] = {
    {-2.12, 0, 0.0, 0.0},
    {-2.5, 0, -19.0, 1e-12},
    {2.12, 211, 1.0, 1e-12},
    {2.5, 211, 20.0, 1e-12},
    {0.73, 142, 0.5, 1e-12},
    {2.1, 211, 0.0, 1e-12},
    {-1.12, 49, 1.0, 1e-12},               // scales to 49.99999999999999: the cell below, at its east edge
    {-1.1, 50, 1.0, 1e-12},                // scales to 50.99999999999999
    {2.1199999999999997, 211, 1.0, 1e-12}, // one ulp below 2.12 scales to exactly 212, still column 211
    {0.5, 131, 0.0, 0.0},
    {0.0, 106, 0.0, 0.0},
    {1.0, 156, 0.0, 0.0},
};

TEST(CellLocation, QualityColumnsAndFractions) {
    for (const auto &c : kQualityCases) {
        SCOPED_TRACE(testing::Message() << "x = " << c.x);
        int row = -1, col = -1;
        double xre = 0.0;
        Engine::computeGenIndex(100000.0, c.x, row, col, xre);
        EXPECT_EQ(col, c.col);
        EXPECT_EQ(xre, 50.0);
        double buf[7];
        Engine::FGenIndex_PX(5, 100000.0, c.x, buf, xre);
        EXPECT_EQ(buf[0], gen(538, c.col, 5));
        EXPECT_EQ(buf[1], gen(538, c.col + 1, 5));
        EXPECT_EQ(buf[2], gen(539, c.col, 5));
        EXPECT_EQ(buf[3], gen(539, c.col + 1, 5));
        // The south-west x in whole hundredths, not its float image.
        EXPECT_EQ(buf[5], -212.0 + 2.0 * c.col);
        const double fx = ((100.0 * c.x - buf[5]) * xre) * 0.01;
        if (c.tol == 0.0)
            EXPECT_EQ(fx, c.fx);
        else
            EXPECT_NEAR(fx, c.fx, c.tol * std::fmax(1.0, std::fabs(c.fx)));
    }
}

TEST(CellLocation, NotANumberSelectsTheFirstCellAndGivesNotANumber) {
    int row = -1, col = -1;
    double xre = 0.0;
    Engine::computeGenIndex(kNaN, 0.5, row, col, xre);
    EXPECT_EQ(row, 0);
    Engine::computeGenIndex(100000.0, kNaN, row, col, xre);
    EXPECT_EQ(col, 0);
    EXPECT_TRUE(std::isnan(Engine::FGenPro_PX(5, kNaN, 0.5)));
    EXPECT_TRUE(std::isnan(Engine::FGenPro_PX(5, 100000.0, kNaN)));
}

TEST(CellLocation, InfiniteInputsSelectTheEdgeCells) {
    int row = -1, col = -1;
    double xre = 0.0;
    Engine::computeGenIndex(kInf, kInf, row, col, xre);
    EXPECT_EQ(row, R1233zd::NPGEN - 2);
    EXPECT_EQ(col, R1233zd::NXGEN - 2);
    Engine::computeGenIndex(-kInf, -kInf, row, col, xre);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(col, 0);
}

TEST(SingleColumnLookup, ReturnsEveryGridPointExactly) {
    // Where 100 x is an integer the x fraction is exactly 0 (or 1 in the cell below) and the stored value
    // comes back bit for bit; elsewhere (0.58, -1.12, ...) the fraction is off by a few 1e-15.
    for (int row = 0; row < R1233zd::NPGEN; row += 41) {
        const double p = genP(row);
        for (int col = 0; col < R1233zd::NXGEN; ++col) {
            const double x = gridX(col);
            const bool exactFraction = 100.0 * x == std::round(100.0 * x);
            for (int k = 2; k < R1233zd::NGENCOL; ++k) {
                const double stored = gen(row, col, k);
                const double value = Engine::FGenPro_PX(k, p, x);
                if (exactFraction) {
                    ASSERT_EQ(value, stored) << "row " << row << " col " << col << " k " << k;
                } else {
                    double scale = std::fabs(stored);
                    for (int c = std::max(col - 1, 0); c <= std::min(col + 1, R1233zd::NXGEN - 1); ++c)
                        scale = std::fmax(scale, std::fabs(gen(row, c, k)));
                    ASSERT_NEAR(value, stored, 1e-13 * scale) << "row " << row << " col " << col << " k " << k;
                }
            }
        }
    }
    EXPECT_EQ(Engine::FGenPro_PX(5, 80929.28125, 0.5), gen(500, 131, 5));
    EXPECT_EQ(Engine::FGenPro_PX(2, 2000000.0, -2.12), gen(1076, 0, 2));
    EXPECT_EQ(Engine::FGenPro_PX(5, 5000.0, 1.0), gen(0, 156, 5));
}

TEST(SingleColumnLookup, JustBelowTheTopRowReadsNoRowBeyondTheTable) {
    const double p = 1999999.9999999998;
    EXPECT_REL(gen(1076, 131, 5), Engine::FGenPro_PX(5, p, 0.5), 1e-12);
    EXPECT_REL(gen(1076, 0, 2), Engine::FGenPro_PX(2, p, -2.12), 1e-12);
}

TEST(SingleColumnLookup, ExtrapolatesLinearlyOutsideTheGrid) {
    const double p1075 = genP(1075), p1076 = genP(1076);
    const double fp = (2500000.0 - p1075) / (p1076 - p1075);
    const double expected = gen(1075, 131, 2) + fp * (gen(1076, 131, 2) - gen(1075, 131, 2));
    EXPECT_REL(expected, Engine::FGenPro_PX(2, 2500000.0, 0.5), 1e-12);
    // x = 2.5 at a row pressure: 20 cells beyond column 211 along its slope.
    const double slope = gen(538, 212, 5) - gen(538, 211, 5);
    EXPECT_REL(gen(538, 211, 5) + 20.0 * slope, Engine::FGenPro_PX(5, 100000.0, 2.5), 1e-12);
}

TEST(SingleColumnLookup, DensityIsTheReciprocalOfTheInterpolatedVolume) {
    constexpr int rows[] = {0, 500, 538, 1076};
    constexpr int cols[] = {0, 96, 106, 131, 156, 200};
    for (int row : rows)
        for (int col : cols) {
            const double x = gridX(col);
            EXPECT_EQ(Engine::rho_px2(genP(row), x), 1.0 / gen(row, col, 4)) << row << " " << col;
        }
    // Between grid points it is 1/v of the interpolated v, not an interpolated density.
    const double v = Engine::FGenPro_PX(4, 123456.0, 0.37);
    EXPECT_EQ(Engine::rho_px2(123456.0, 0.37), 1.0 / v);
}

// ---- saturation table ----

struct SatPressureCase {
    double p;
    int row;
    double fp, tol;
};
constexpr SatPressureCase kSatPressureCases[] = {
    {2000000.0, 1075, 1.0, 0.0},
    {1988894.375, 1074, 1.0, 0.0}, // the stored pressure of row 1075 closes the cell
                                   // below
    {2500000.0, 1075, 46.02, 1e-4},
    {4000.0, 0, -35.82, 1e-3},
    {5000.0, 0, 0.0, 0.0},
};

TEST(SaturationLookup, RowsAndPressureFractions) {
    for (const auto &c : kSatPressureCases) {
        SCOPED_TRACE(testing::Message() << "p = " << c.p);
        int row = -1, col = -1;
        Engine::computeSatIndex(c.p, 0.5, row, col);
        EXPECT_EQ(row, c.row);
        EXPECT_EQ(col, 25);
        double buf[7];
        Engine::FSatIndex_PX(4, c.p, 0.5, buf);
        EXPECT_EQ(buf[0], sat(c.row, 0, 4));
        EXPECT_EQ(buf[2], sat(c.row + 1, 0, 4));
        EXPECT_EQ(buf[1], 0.0);
        EXPECT_EQ(buf[3], 0.0);
        EXPECT_EQ(buf[5], 0.0);
        const double fp = (c.p - buf[4]) / (buf[6] - buf[4]);
        if (c.tol == 0.0)
            EXPECT_EQ(fp, c.fp);
        else
            EXPECT_REL(c.fp, fp, c.tol);
    }
}

TEST(SaturationLookup, PressuresAbovePseudoCriticalAreEvaluatedThere) {
    const double atPseudo = Engine::FSatPro_PX(4, R1233zd::PSEUDO, 0.5);
    EXPECT_EQ(Engine::FSatPro_PX(4, 5000000.0, 0.5), atPseudo);
    EXPECT_EQ(Engine::FSatPro_PX(4, 1e300, 0.5), atPseudo);
    double buf[7];
    Engine::FSatIndex_PX(4, R1233zd::PSEUDO, 0.5, buf);
    EXPECT_REL(109.94, (R1233zd::PSEUDO - buf[4]) / (buf[6] - buf[4]), 1e-4);
}

TEST(SaturationLookup, BilinearSingleColumnIgnoresX) {
    constexpr double xs[] = {-3.0, -0.5, 0.0, 0.37, 1.0, 1.5, 7.0};
    for (double p : {4000.0, 100000.0, 777777.0, 2000000.0}) {
        const double reference = Engine::FSatPro_PX(5, p, 0.0);
        for (double x : xs)
            EXPECT_EQ(Engine::FSatPro_PX(5, p, x), reference) << p << " " << x;
    }
    EXPECT_EQ(Engine::FSatPro_PX(4, 100000.0, 0.5), sat(538, 0, 4));
}

// Record-path fractions at 100000 Pa: x is held to the x = 0 and x = 1 edges of the cell.
struct SatQualityCase {
    double x;
    int col;
    double fx, tol;
};
constexpr SatQualityCase kSatQualityCases[] = {
    {0.98, 49, 0.0, 0.0},      // (0.98 - 0.98f) * 50 is slightly negative and limited to 0
    {1.0, 49, 0.999999, 1e-6}, // the stored x of column 49 is 0.9800000190734863
    {1.5, 49, 1.0, 0.0},       {-0.5, 0, 0.0, 0.0}, {0.97, 48, 0.5, 1e-5},
};

TEST(SaturationLookup, RecordPathColumnsAndLimitedFractions) {
    for (const auto &c : kSatQualityCases) {
        SCOPED_TRACE(testing::Message() << "x = " << c.x);
        int row = -1, col = -1;
        Engine::computeSatIndex(100000.0, c.x, row, col);
        EXPECT_EQ(row, 538);
        EXPECT_EQ(col, c.col);
        double buf[7], fx = -7.0, fp = -7.0;
        Engine engine;
        engine.getSatSWCornerPXValue(row, col, buf);
        EXPECT_EQ(buf[5], sat(538, c.col, 1));
        engine.computeSatFrac(buf, 100000.0, c.x, fx, fp);
        EXPECT_EQ(fp, 0.0);
        if (c.tol == 0.0)
            EXPECT_EQ(fx, c.fx);
        else
            EXPECT_NEAR(fx, c.fx, c.tol);
    }
}

TEST(SaturationLookup, RecordPathFractionLimitsPressureToPseudoCritical) {
    double buf[7], fx = 0.0, fp = 0.0, fpPseudo = 0.0;
    Engine engine;
    engine.getSatSWCornerPXValue(1075, 0, buf);
    engine.computeSatFrac(buf, 5000000.0, 0.0, fx, fp);
    engine.computeSatFrac(buf, R1233zd::PSEUDO, 0.0, fx, fpPseudo);
    EXPECT_EQ(fp, fpPseudo);
    engine.computeSatFrac(buf, 0.0, kNaN, fx, fp);
    EXPECT_TRUE(std::isnan(fx)); // not a number passes the limit unchanged
}

// ---- validity flags ----

struct FlagCase {
    double p, x;
    int status;
};
constexpr FlagCase kFlagCases[] = {
    {4999.0, 0.5, pout},
    {2000001.0, 0.5, pout},
    {5000.0, -0.21, xout}, // in the cell from -0.22, whose west edge is below the row's xlow of -0.2
    {5000.0, -0.2, 0},
    {5000.0, -0.19, 0},
    {5000.0, 0.5, twoPhaseNoDefinition},
    {5000.0, 0.0, 0},
    {5000.0, 1.0, 0},
    {2000000.0, 1.0, 0},
    {100000.0, -0.7, xout}, // below the row's xlow of -0.62
    {100000.0, 2.12, 0},
    {2000000.0, -2.12, 0},
    // Beyond the edge columns the lookup extrapolates; that is not a valid state.
    {100000.0, 2.5, xout},
    {2000000.0, -2.5, xout},
    {100000.0, kInf, xout},
    // Input that is not a number is never a valid state.
    {kNaN, 0.5, pout},
    {kNaN, 1.5, pout},
    {2000000.0, kNaN, xout},
};

TEST(ValidityFlags, GeneralCellCodes) {
    for (const auto &c : kFlagCases) {
        SCOPED_TRACE(testing::Message() << "p = " << c.p << ", x = " << c.x);
        int row = 0, col = 0;
        double xre = 0.0;
        Engine::computeGenIndex(c.p, c.x, row, col, xre);
        EXPECT_EQ(Engine::computeGenErrorFlag(c.p, c.x, row, col), c.status);
    }
}

struct UpdateCase {
    double p, x;
    int status;
    double movedP, movedX;
};
const UpdateCase kUpdateCases[] = {
    {4999.0, 0.5, pout, 5000.0, 0.5},
    {2000001.0, -5.0, pout, 2000000.0, -5.0}, // only p is moved
    {5000.0, -0.5, xout, 5000.0, static_cast<double>(-0.2f)},
    {5000.0, 2.12, xout, 5000.0, static_cast<double>(2.12f)}, // xhigh is the float below 2.12
    {5000.0, 0.5, twoPhaseNoDefinition, 5000.0, 0.5},
    {100000.0, 1.5, 0, 100000.0, 1.5},
    {100000.0, 0.0, 0, 100000.0, 0.0},
};

TEST(ValidityFlags, UpdateMovesTheStateOntoTheValidRegion) {
    for (const auto &c : kUpdateCases) {
        SCOPED_TRACE(testing::Message() << "p = " << c.p << ", x = " << c.x);
        int row = 0, col = 0;
        double xre = 0.0;
        Engine::computeGenIndex(c.p, c.x, row, col, xre);
        double p = c.p, x = c.x;
        EXPECT_EQ(Engine::computeGenErrorFlagUpdate(p, x, row, col), c.status);
        EXPECT_EQ(p, c.movedP);
        EXPECT_EQ(x, c.movedX);
    }
}

TEST(ValidityFlags, UpdateOfAMovedQualityIsValid) {
    double p = 5000.0, x = -0.5;
    int row = 0, col = 0;
    double xre = 0.0;
    Engine::computeGenIndex(p, x, row, col, xre);
    ASSERT_EQ(Engine::computeGenErrorFlagUpdate(p, x, row, col), xout);
    Engine::computeGenIndex(p, x, row, col, xre);
    EXPECT_EQ(Engine::computeGenErrorFlagUpdate(p, x, row, col), 0);
    EXPECT_EQ(x, -0.20000000298023224);
}

TEST(ValidityFlags, UpdateInterpolatesTheBoundInPressure) {
    // Between two rows with different xlow the bound moves linearly in p.
    int r = 0;
    while (r < R1233zd::NPGEN - 2 && xlow(r) == xlow(r + 1))
        ++r;
    ASSERT_LT(r, R1233zd::NPGEN - 2) << "xlow never changes between rows";
    const double pMid = 0.5 * (genP(r) + genP(r + 1));
    double p = pMid, x = -2.12;
    EXPECT_EQ(Engine::computeGenErrorFlagUpdate(p, x, r, 0), xout);
    EXPECT_NEAR(x, 0.5 * (xlow(r) + xlow(r + 1)), 1e-9);
}

TEST(ValidityFlags, SaturatedCodesDependOnPressureOnly) {
    EXPECT_EQ(Engine::computeSatErrorFlag(4999.0, 0.5), pout);
    EXPECT_EQ(Engine::computeSatErrorFlag(5000.0, -9.0), 0);
    EXPECT_EQ(Engine::computeSatErrorFlag(3000000.0, 0.5), 0); // above PUSAT, below PSEUDO
    EXPECT_EQ(Engine::computeSatErrorFlag(4000000.0, 0.5), pout);
    EXPECT_EQ(Engine::computeSatErrorFlag(kNaN, 0.5), pout);
}

// ---- partial derivatives ----

TEST(PartialDerivatives, BilinearSlopesAtAGridPointAreTheCellSlopes) {
    BilinearGuard bilinear(true);
    EXPECT_EQ(Engine::DxFGenPro_PX(5, 100000.0, 0.5), (gen(538, 132, 5) - gen(538, 131, 5)) * 50.0);
    EXPECT_EQ(Engine::DpFGenPro_PX(5, 100000.0, 0.5), (gen(539, 131, 5) - gen(538, 131, 5)) / (genP(539) - genP(538)));
}

TEST(PartialDerivatives, EdgeCellSlopeAlongPressureIsKeptBelowTheTable) {
    BilinearGuard bilinear(true);
    const double edgeSlope = (gen(1, 131, 5) - gen(0, 131, 5)) / (genP(1) - genP(0));
    ASSERT_GT(edgeSlope, 0.0);
    EXPECT_EQ(Engine::DpFGenPro_PX(5, 4000.0, 0.5), edgeSlope);
}

TEST(PartialDerivatives, EnthalpySlopeBelowTheValidQualityIsUnchanged) {
    BilinearGuard bilinear(true);
    // h is linear in x along a row, so the slope at the moved point equals the extrapolated one.
    int row = 0, col = 0;
    double xre = 0.0;
    Engine::computeGenIndex(100000.0, -1.0, row, col, xre);
    EXPECT_EQ(Engine::DxFGenPro_PX(5, 100000.0, -1.0), (gen(538, col + 1, 5) - gen(538, col, 5)) * 50.0);
}

TEST(PartialDerivatives, VanishingSlopeAtTheValidStateGivesTheSmallPositiveSlope) {
    BilinearGuard bilinear(true);
    // The glide is 0 everywhere: 0 in range, 1e-6 outside.
    EXPECT_EQ(Engine::DxFGenPro_PX(7, 100000.0, 0.5), 0.0);
    EXPECT_EQ(Engine::DpFGenPro_PX(7, 100000.0, 0.5), 0.0);
    EXPECT_EQ(Engine::DxFGenPro_PX(7, 4000.0, 0.5), 1e-6);
    EXPECT_EQ(Engine::DpFGenPro_PX(7, 4000.0, 0.5), 1e-6);
    // The bilinear saturated lookup has no x slope.
    EXPECT_EQ(Engine::DxFSatPro_PX(4, 100000.0, 0.5), 0.0);
    EXPECT_EQ(Engine::DxFSatPro_PX(4, 4000.0, 0.5), 1e-6);
}

TEST(PartialDerivatives, ExtrapolatedSlopeIsBoundedByTheSlopeAtTheNearestValidState) {
    BilinearGuard bilinear(true);
    // Outside [PLGEN, PUGEN] the x slope is extrapolated along p from the edge cell's two rows; the
    // safeguard compares it with the slope g of the edge row, where the state is moved. Scan every column
    // and cell below and above the table and check each outcome against the table: the extrapolation
    // where it keeps the sign of g and 0.1 % of its size, exactly 0.001 g where it does not, exactly 1e-6
    // where g vanishes.
    int kept = 0, bounded = 0, vanishing = 0;
    struct Side {
        double p;
        int southRow, edgeRow;
    };
    constexpr Side sides[] = {{4000.0, 0, 0}, {2500000.0, 1075, 1076}};
    for (const auto &side : sides) {
        const int r0 = side.southRow;
        const double fp = (side.p - genP(r0)) / (genP(r0 + 1) - genP(r0));
        for (int k = 2; k < R1233zd::NGENCOL; ++k) {
            for (int col = 0; col < R1233zd::NXGEN - 1; ++col) {
                SCOPED_TRACE(testing::Message() << "p " << side.p << " k " << k << " col " << col);
                const double x = gridX(col) + 0.01;
                const double result = Engine::DxFGenPro_PX(k, side.p, x);
                const double south = (gen(r0, col + 1, k) - gen(r0, col, k)) * 50.0;
                const double north = (gen(r0 + 1, col + 1, k) - gen(r0 + 1, col, k)) * 50.0;
                const double g = side.edgeRow == r0 ? south : north;
                if (g == 0.0) {
                    EXPECT_EQ(result, 1e-6);
                    ++vanishing;
                    continue;
                }
                const double extrapolated = south + fp * (north - south);
                double scale = 0.0;
                for (int r = r0; r <= r0 + 1; ++r)
                    for (int c = col; c <= col + 1; ++c)
                        scale = std::fmax(scale, std::fabs(gen(r, c, k)));
                const double tol = 1e-13 * 50.0 * scale * (1.0 + std::fabs(fp)); // cancellation in the extrapolation
                const double bound = 0.001 * g;
                if (std::fabs(extrapolated - bound) <= tol)
                    continue; // too close to the bound to tell the two outcomes apart
                const bool keeps = g > 0.0 ? extrapolated > bound : extrapolated < bound;
                if (keeps) {
                    EXPECT_NEAR(result, extrapolated, tol);
                    ++kept;
                } else {
                    EXPECT_EQ(result, bound);
                    ++bounded;
                }
            }
        }
    }
    EXPECT_GT(kept, 0);
    EXPECT_GT(bounded, 0) << "no state of the scan needed the bound";
    EXPECT_GT(vanishing, 0) << "the glide column should have vanishing slopes";
}

TEST(PartialDerivatives, NoSafeguardInsideTheDome) {
    BilinearGuard bilinear(true);
    // 501 is not an out-of-range code: the raw slope comes back even where it vanishes.
    EXPECT_EQ(Engine::DxFGenPro_PX(2, 100000.0, 0.5), 0.0); // T is flat across the dome
}

TEST(PartialDerivatives, SaturatedPressureSlopes) {
    BilinearGuard bilinear(true);
    const double secant = (sat(539, 0, 4) - sat(538, 0, 4)) / (genP(539) - genP(538));
    for (double x : {-0.5, 0.0, 0.3, 1.0, 1.5})
        EXPECT_EQ(Engine::DpFSatPro_PX(4, 100000.0, x), secant) << x;
    const double topSlope = (sat(1076, 0, 4) - sat(1075, 0, 4)) / (genP(1076) - genP(1075));
    ASSERT_NE(topSlope, 0.0);
    EXPECT_EQ(Engine::DpFSatPro_PX(4, 4000000.0, 0.5), topSlope);
}

TEST(PartialDerivatives, NotANumberGivesNotANumber) {
    BilinearGuard bilinear(true);
    EXPECT_TRUE(std::isnan(Engine::DxFGenPro_PX(5, kNaN, 0.5)));
    EXPECT_TRUE(std::isnan(Engine::DpFGenPro_PX(5, 100000.0, kNaN)));
    // The p slope of a cell does not depend on p, nor the x slope on x: still not a number.
    EXPECT_TRUE(std::isnan(Engine::DpFGenPro_PX(5, kNaN, 0.5)));
    EXPECT_TRUE(std::isnan(Engine::DxFGenPro_PX(5, 100000.0, kNaN)));
    EXPECT_TRUE(std::isnan(Engine::DpFSatPro_PX(4, kNaN, 0.5)));
    EXPECT_TRUE(std::isnan(Engine::DxFSatPro_PX(4, 100000.0, kNaN)));
}

// ---- bicubic branches of the lookups ----

class BicubicLookup : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(bicubicPatchAvailable()) << "the bicubic patch returns NaN or a negative cell flag";
    }
    BilinearGuard bicubic_{false};
};

TEST_F(BicubicLookup, GridPointValueComesBack) {
    EXPECT_REL(gen(538, 131, 5), Engine::FGenPro_PX(5, 100000.0, 0.5), 1e-12);
    EXPECT_REL(sat(538, 0, 4), Engine::FSatPro_PX(4, 100000.0, 0.5), 1e-12);
}

TEST_F(BicubicLookup, SlopesAgreeWithTheBilinearCellSlopes) {
    const double dx = Engine::DxFGenPro_PX(5, 100000.0, 0.5);
    const double dp = Engine::DpFGenPro_PX(5, 100000.0, 0.5);
    Use_bilinear = true;
    EXPECT_REL(Engine::DxFGenPro_PX(5, 100000.0, 0.5), dx, 2.5e-3);
    EXPECT_REL(Engine::DpFGenPro_PX(5, 100000.0, 0.5), dp, 2.5e-3);
}

TEST_F(BicubicLookup, ExtrapolatedCubicBelowTheTableIsBoundedExactly) {
    // Below PLGEN the cubic's p slope of h falls below 0.1 % of the slope at 5000 Pa, where the state is
    // moved; 5000 Pa and x = 0.5 is a two-phase state, so its own slope is not bounded.
    const double atTableEdge = Engine::DpFGenPro_PX(5, 5000.0, 0.5);
    ASSERT_GT(atTableEdge, 0.0);
    EXPECT_EQ(Engine::DpFGenPro_PX(5, 4000.0, 0.5), 0.001 * atTableEdge);
}

TEST_F(BicubicLookup, TopCellReachesToThePseudoCriticalLimit) {
    const double bicubic = Engine::FGenPro_PX(5, 1995000.0, 0.5);
    Use_bilinear = true;
    EXPECT_REL(Engine::FGenPro_PX(5, 1995000.0, 0.5), bicubic, 1e-6);
}

TEST_F(BicubicLookup, SaturatedXSlopeOutsideTheTableIsTheSmallPositiveSlope) {
    EXPECT_EQ(Engine::DxFSatPro_PX(4, 4000.0, 0.5), 1e-6);
}

TEST_F(BicubicLookup, SwitchingBackRestoresBilinearValuesExactly) {
    const double bicubic = Engine::FGenPro_PX(2, 123456.0, -0.37);
    Use_bilinear = true;
    const double bilinear = Engine::FGenPro_PX(2, 123456.0, -0.37);
    Use_bilinear = false;
    EXPECT_EQ(Engine::FGenPro_PX(2, 123456.0, -0.37), bicubic);
    Use_bilinear = true;
    EXPECT_EQ(Engine::FGenPro_PX(2, 123456.0, -0.37), bilinear);
}

} // namespace
