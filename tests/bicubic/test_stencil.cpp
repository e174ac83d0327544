// Corner values and derivatives of the general, saturated and concentration tables: stencil cuts at the
// saturation lines and the pseudo-critical limit, table edges, the two paths, and the bicubic validity flag.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "Refrig.h"
#include "tolerance.h"

namespace {

using RefrigerantProperties::R1233zd;
using Engine = RefrigerantProperties::Refrigerant<R1233zd>;

constexpr int kT = 2, kV = 4, kH = 5, kCp = 8, kC = 13;
constexpr double kPseudoLimit = R1233zd::PSEUDO - 100.0;

double gen(int row, int col, int k) { return R1233zd::GEN[(row * R1233zd::NXGEN + col) * R1233zd::NGENCOL + k]; }
double genP(int row) { return gen(row, 0, 0); }
double genX(int col) { return gen(0, col, 1); }
double sat(int row, int col, int k) { return R1233zd::SAT[(row * R1233zd::NXSAT + col) * R1233zd::NSATCOL + k]; }

struct Corners {
    double V[16], P[16], X[16], y1[4], y2[4], y12[4];
    double dp() const { return P[1] - P[0]; }
    double dx() const { return X[3] - X[0]; }
    double coefficient[16];
    void build() { Engine::bicubicCoefficient(V, y1, y2, y12, dp(), dx(), coefficient); }
    double value(double p, double x) const { return Engine::bicubicResults(P[0], X[0], dp(), dx(), coefficient, p, x); }
    double dPdx(double p, double x) const { return Engine::bcubicDxResults(P[0], X[0], dp(), dx(), coefficient, p, x); }
};

enum Corner { SW = 0, NW = 1, NE = 2, SE = 3 };

Corners singleColumn(int k, double p, double x) {
    Corners c;
    Engine::FGenIndexBicubic_PX(k, p, x, c.V, c.P, c.X, c.y1, c.y2, c.y12);
    c.build();
    return c;
}

Corners recordPath(int k, double p, double x) {
    Corners c;
    int row, col;
    double xre;
    Engine::computeGenIndex(p, x, row, col, xre);
    Engine::getGenCornerPXValueBicubic(k, p, x, row, col, c.P, c.X);
    Engine::ComputeGenCornerDerivativeBicubic(k, p, x, row, col, c.P, c.X, c.V, c.y1, c.y2, c.y12);
    c.build();
    return c;
}

double secantP(int k, int col, int rowA, int rowB) {
    return (gen(rowA, col, k) - gen(rowB, col, k)) / (genP(rowA) - genP(rowB));
}
double secantX(int k, int row, int colA, int colB) {
    return (gen(row, colA, k) - gen(row, colB, k)) / (genX(colA) - genX(colB));
}

TEST(GenCorners, GridPointInsideTheTable) {
    // 100000 Pa is row 538 exactly; x = 0.5 is column 131.
    Corners c = singleColumn(kH, 100000.0, 0.5);
    EXPECT_EQ(gen(538, 131, kH), c.V[SW]);
    EXPECT_EQ(gen(539, 131, kH), c.V[NW]);
    EXPECT_EQ(gen(539, 132, kH), c.V[NE]);
    EXPECT_EQ(gen(538, 132, kH), c.V[SE]);
    EXPECT_EQ(genP(538), c.P[0]);
    EXPECT_EQ(genP(539), c.P[1]);
    EXPECT_EQ(genX(131), c.X[0]);
    EXPECT_EQ(genX(132), c.X[3]);
    EXPECT_EQ(secantP(kH, 131, 539, 537), c.y1[SW]);
    EXPECT_EQ(secantP(kH, 132, 540, 538), c.y1[NE]);
    EXPECT_EQ(secantX(kH, 538, 132, 130), c.y2[SW]);
    EXPECT_EQ(secantX(kH, 539, 133, 131), c.y2[NE]);
    double cross = (secantX(kH, 539, 132, 130) - secantX(kH, 537, 132, 130)) / (genP(539) - genP(537));
    EXPECT_EQ(cross, c.y12[SW]);
    EXPECT_REL(gen(538, 131, kH), c.value(100000.0, 0.5), 1e-15);
    // The stencil is reported in its documented numbering: position 7 is (row - 1, col - 1), 12 is (row + 2, col + 2).
    EXPECT_EQ(gen(537, 130, kH), c.V[7]);
    EXPECT_EQ(gen(540, 133, kH), c.V[12]);
    EXPECT_EQ(genP(537), c.P[15]);
    EXPECT_EQ(genX(133), c.X[13]);
}

// Temperature at 100000 Pa: the cells next to x = 0 and x = 1 are cut just inside the single-phase side.
TEST(GenCorners, TemperatureCellsCutAtTheSaturationLines) {
    struct Case {
        double x;
        double west, east; // corner x of the patch
    };
    const Case cases[] = {
        {-0.01, genX(105), -1e-4}, {-0.00005, -1e-4, 0.0}, {1.00005, 1.0, 1.0001}, {1.01, 1.0001, genX(157)},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(::testing::Message() << "x " << cs.x);
        Corners c = singleColumn(kT, 100000.0, cs.x);
        EXPECT_EQ(cs.west, c.X[0]);
        EXPECT_EQ(cs.east, c.X[3]);
    }
    EXPECT_EQ(-0.019999999552965164, genX(105));

    // The moved corner lies on the straight line through its two table neighbours.
    Corners liquid = singleColumn(kT, 100000.0, -0.01);
    double line = ((gen(538, 105, kT) - gen(538, 106, kT)) * (-1e-4 - genX(105))) / (genX(105) - genX(106)) +
                  gen(538, 105, kT);
    EXPECT_EQ(line, liquid.V[SE]);

    // At the line the slivers and the two-phase cells take their x slopes from inside the dome, where T is
    // constant: exactly zero, where a difference across the line would not be.
    struct LineSlope {
        double x;
        Corner a, b;
    };
    constexpr LineSlope lineSlopes[] = {
        {-0.00005, SE, NE}, {0.01, SW, NW}, {0.99, SE, NE}, {1.00005, SW, NW},
    };
    for (const LineSlope& ls : lineSlopes) {
        SCOPED_TRACE(::testing::Message() << "x " << ls.x);
        Corners c = singleColumn(kT, 100000.0, ls.x);
        EXPECT_EQ(0.0, c.y2[ls.a]);
        EXPECT_EQ(0.0, c.y2[ls.b]);
        EXPECT_EQ(0.0, c.y12[ls.a]);
    }

    const double twoPhaseT = gen(538, 106, kT);
    ASSERT_EQ(twoPhaseT, gen(538, 156, kT));
    EXPECT_EQ(twoPhaseT, singleColumn(kT, 100000.0, 0.01).value(100000.0, 0.01));

    const double xs[] = {-0.01, -0.00005, 0.01, 1.00005, 1.01};
    double previous = -1.0;
    for (double x : xs) {
        double T = singleColumn(kT, 100000.0, x).value(100000.0, x);
        SCOPED_TRACE(::testing::Message() << "x " << x << ", T " << T);
        EXPECT_GT(T, previous);
        previous = T;
    }
}

// Specific volume: the two-phase cell at x = 0 is cut just inside the dome instead.
TEST(GenCorners, VolumeCellCutInsideTheDome) {
    Corners sliver = singleColumn(kV, 100000.0, 0.00005);
    EXPECT_EQ(0.0, sliver.X[0]);
    EXPECT_EQ(1e-4, sliver.X[3]);
    double v = sliver.value(100000.0, 0.00005);
    EXPECT_GT(v, gen(538, 106, kV));
    EXPECT_LT(v, gen(538, 106, kV) + 1e-4 * (gen(538, 107, kV) - gen(538, 106, kV)) / 0.02);

    // The sliver's slope at x = 0 comes from the liquid side, as does the liquid cell's.
    EXPECT_EQ(secantX(kV, 538, 106, 105), sliver.y2[SW]);
    EXPECT_EQ(secantX(kV, 538, 106, 105), singleColumn(kV, 100000.0, -0.01).y2[SE]);

    Corners wide = singleColumn(kV, 100000.0, 0.01);
    EXPECT_EQ(1e-4, wide.X[0]);
    EXPECT_EQ(genX(107), wide.X[3]);
    // Inside the dome v is linear in x, so the wide part reproduces the mix.
    double mix = gen(538, 106, kV) + (0.01 - 0.0) * (gen(538, 107, kV) - gen(538, 106, kV)) / genX(107);
    EXPECT_REL(mix, wide.value(100000.0, 0.01), 1e-6);
}

// The cut cells of T and v are the same on the two paths; transport columns differ where the paths'
// line rules differ, and columns without a rule agree bit for bit.
TEST(GenCorners, SingleColumnAndRecordPaths) {
    struct Case {
        int k;
        double x;
        double minRelDiff, maxRelDiff;
    };
    constexpr Case cases[] = {
        {kT, -0.01, 0, 0},       {kT, 1.01, 0, 0},      {kV, 0.00005, 0, 0}, {kH, 0.5, 0, 0},
        {kCp, -0.01, 1e-12, 1e-6}, {kC, 1.01, 5e-3, 1.0}, {kH, -0.01, 0, 0},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(::testing::Message() << "column " << cs.k << ", x " << cs.x);
        double single = singleColumn(cs.k, 100000.0, cs.x).value(100000.0, cs.x);
        double record = recordPath(cs.k, 100000.0, cs.x).value(100000.0, cs.x);
        double rel = std::fabs(single - record) / std::fabs(record);
        EXPECT_GE(rel, cs.minRelDiff) << single << " vs " << record;
        EXPECT_LE(rel, cs.maxRelDiff) << single << " vs " << record;
    }
    // The single-column path keeps the stencil at x = 0 for Cp, taking the east x slopes inside the cell.
    Corners single = singleColumn(kCp, 100000.0, -0.01);
    EXPECT_EQ(genX(106), single.X[3]);
    EXPECT_EQ(secantX(kCp, 538, 106, 105), single.y2[SE]);
    Corners record = recordPath(kCp, 100000.0, -0.01);
    EXPECT_EQ(-1e-4, record.X[3]);
}

// Top cell: its north corners move to the pseudo-critical limit (or, above it, its south corners do).
TEST(GenCorners, TopCellReachesThePseudoCriticalLimit) {
    const double p = 1995000.0, x = 0.5;
    Corners c = singleColumn(kH, p, x);
    EXPECT_EQ(1988894.375, c.P[0]);
    EXPECT_EQ(kPseudoLimit, c.P[1]);
    for (int col : {131, 132}) {
        double extrapolated = ((gen(1075, col, kH) - gen(1076, col, kH)) * (kPseudoLimit - genP(1075))) /
                                  (genP(1075) - genP(1076)) +
                              gen(1075, col, kH);
        EXPECT_EQ(extrapolated, c.V[col == 131 ? NW : NE]);
    }
    // North corners: one-sided slope between the row and the moved row, which is the line's own slope.
    EXPECT_REL(secantP(kH, 131, 1076, 1075), c.y1[NW], 1e-9);
    double fp = (p - genP(1075)) / (genP(1076) - genP(1075));
    double fx = (x - genX(131)) * 50.0;
    double bilinear = gen(1075, 131, kH) * ((1 - fp) * (1 - fx)) + ((1 - fp) * fx) * gen(1075, 132, kH) +
                      ((1 - fx) * fp) * gen(1076, 131, kH) + (fx * fp) * gen(1076, 132, kH);
    EXPECT_REL(bilinear, c.value(p, x), 1e-6);

    Corners above = singleColumn(kH, 3300000.0, x);
    EXPECT_EQ(kPseudoLimit, above.P[0]);
    EXPECT_EQ(genP(1076), above.P[1]);
    EXPECT_LT(above.dp(), 0.0);
    EXPECT_TRUE(std::isfinite(above.value(3300000.0, x)));

    // Row 1074: the row above the cell moves to the limit, which shows in the north slopes only.
    Corners below = singleColumn(kH, 1985000.0, x);
    EXPECT_EQ(genP(1074), below.P[0]);
    EXPECT_EQ(genP(1075), below.P[1]);
    double moved = ((gen(1075, 131, kH) - gen(1076, 131, kH)) * (kPseudoLimit - genP(1075))) /
                       (genP(1075) - genP(1076)) +
                   gen(1075, 131, kH);
    EXPECT_EQ((moved - gen(1074, 131, kH)) / (kPseudoLimit - genP(1074)), below.y1[NW]);
    EXPECT_EQ(secantP(kH, 131, 1075, 1073), below.y1[SW]);
}

// At the table edges the slopes that would reach outside come from the one-sided pair inside the cell.
TEST(GenCorners, TableEdgesUseOneSidedPairs) {
    struct Case {
        const char* name;
        double p, x;
        int row, col; // the cell
    };
    const Case cases[] = {
        {"south-west of table", 5000.0, -2.12, 0, 0},
        {"south-east of table", 5000.0, 2.12, 0, 211},
        {"north-west of table", 2000000.0, -2.12, 1075, 0},
        {"north-east of table", 2000000.0, 2.12, 1075, 211},
        {"south edge", 5000.0, 0.5, 0, 131},
        {"west edge", 100000.0, -2.12, 538, 0},
    };
    for (const Case& cs : cases) {
        for (int k : {kT, kV, kH, kCp, kC}) {
            SCOPED_TRACE(::testing::Message() << cs.name << ", column " << k);
            Corners single = singleColumn(k, cs.p, cs.x);
            Corners record = recordPath(k, cs.p, cs.x);
            for (const Corners* c : {&single, &record}) {
                for (int n = 0; n < 4; ++n) {
                    EXPECT_TRUE(std::isfinite(c->y1[n]) && std::isfinite(c->y2[n]) && std::isfinite(c->y12[n]))
                        << "corner " << n;
                }
                EXPECT_TRUE(std::isfinite(c->value(cs.p, cs.x)));
            }
            // One-sided pairs inside the cell, from the stencil as returned (the top cell's north corners
            // lie at the pseudo-critical limit).
            const double* V = single.V;
            const double* P = single.P;
            const double* X = single.X;
            if (cs.row == 0) {
                EXPECT_EQ(secantP(k, cs.col, 1, 0), single.y1[SW]);
                EXPECT_EQ(secantP(k, cs.col + 1, 1, 0), single.y1[SE]);
            }
            if (cs.row == 1075) {
                EXPECT_EQ((V[1] - V[0]) / (P[1] - P[0]), single.y1[NW]);
                EXPECT_EQ((V[2] - V[3]) / (P[2] - P[3]), single.y1[NE]);
            }
            if (cs.col == 0 || cs.col == 211) {
                EXPECT_EQ((V[3] - V[0]) / (X[3] - X[0]), single.y2[cs.col == 0 ? SW : SE]);
                EXPECT_EQ((V[2] - V[1]) / (X[2] - X[1]), single.y2[cs.col == 0 ? NW : NE]);
            }
            if (cs.col == 0) {
                EXPECT_EQ(secantX(k, cs.row, 1, 0), single.y2[SW]);
            }
            if (cs.col == 211) {
                EXPECT_EQ(secantX(k, cs.row, 212, 211), single.y2[SE]);
            }
            if (cs.row == 0 && cs.col == 0) {
                double cross = (secantX(k, 1, 1, 0) - secantX(k, 0, 1, 0)) / (genP(1) - genP(0));
                EXPECT_EQ(cross, single.y12[SW]);
            }
        }
    }
}

struct FlagCase {
    double p, x;
    int bilinear, bicubic;
};

TEST(GenErrorFlagBicubic, StencilReachesBelowTheValidRangeEarlier) {
    constexpr FlagCase cases[] = {
        {5000, -0.21, 303, 303}, {5000, -0.2, 0, 303},      {5000, -0.19, 0, 303},     {5000, -0.18, 0, 0},
        {5000, -0.17, 0, 0},     {5000, 0.5, 501, 501},     {5000, 0.0, 0, 0},         {5000, 1.0, 0, 0},
        {4999, 0.5, 302, 302},   {2000001, 0.5, 302, 302},  {2000000, -2.12, 0, 0},    {2000000, 2.12, 0, 0},
        {5000, 2.12, 0, 0},      {100000, -0.7, 303, 303},  {100000, -0.62, 0, 303},
        // Beyond the table the cell's corners are valid but the state is extrapolated.
        {100000, 2.5, 303, 303}, {2000000, -2.5, 303, 303}, {100000, NAN, 303, 303},  {NAN, 0.5, 302, 302},
    };
    for (const FlagCase& fc : cases) {
        SCOPED_TRACE(::testing::Message() << "p " << fc.p << ", x " << fc.x);
        int row, col;
        double xre;
        Engine::computeGenIndex(fc.p, fc.x, row, col, xre);
        EXPECT_EQ(fc.bilinear, Engine::computeGenErrorFlag(fc.p, fc.x, row, col));
        EXPECT_EQ(fc.bicubic, Engine::computeGenErrorFlagBicubic(fc.p, fc.x, row, col));
    }
}

// Saturated phases: centred slopes along p, one-sided at the first and the last row, none along x.
TEST(SatCorners, SlopesAlongPressure) {
    struct Case {
        double p, x;
        int row, col;
        bool southOneSided, northOneSided;
    };
    constexpr Case cases[] = {
        {100000.0, 0.5, 538, 25, false, false},
        {5000.0, 0.0, 0, 0, true, false},
        {1995000.0, 1.0, 1075, 49, false, true},
        {100000.0, 1.5, 538, 49, false, false},
        {100000.0, -0.5, 538, 0, false, false},
    };
    constexpr int kHsl = 4;
    for (const Case& cs : cases) {
        SCOPED_TRACE(::testing::Message() << "p " << cs.p << ", x " << cs.x);
        Corners c;
        Engine::FSatIndexBicubic_PX(kHsl, cs.p, cs.x, c.V, c.P, c.X, c.y1, c.y2, c.y12);
        EXPECT_EQ(sat(cs.row, cs.col, kHsl), c.V[SW]);
        EXPECT_EQ(sat(cs.row + 1, cs.col, kHsl), c.V[NW]);
        EXPECT_EQ(sat(cs.row, cs.col, 0), c.P[0]);
        EXPECT_EQ(sat(0, cs.col + 1, 1), c.X[3]);
        auto slope = [&](int a, int b) {
            return (sat(a, cs.col, kHsl) - sat(b, cs.col, kHsl)) / (sat(a, cs.col, 0) - sat(b, cs.col, 0));
        };
        EXPECT_EQ(cs.southOneSided ? slope(cs.row + 1, cs.row) : slope(cs.row + 1, cs.row - 1), c.y1[SW]);
        EXPECT_EQ(cs.northOneSided ? slope(cs.row + 1, cs.row) : slope(cs.row + 2, cs.row), c.y1[NW]);
        for (int n = 0; n < 4; ++n) {
            EXPECT_EQ(0.0, c.y2[n]);
            EXPECT_EQ(0.0, c.y12[n]);
        }

        // The record path on the cell of computeSatIndex gives the same corner data here.
        int row, col;
        Engine::computeSatIndex(cs.p, cs.x, row, col);
        ASSERT_EQ(cs.row, row);
        ASSERT_EQ(cs.col, col);
        Corners r;
        Engine::getSatCornerPXValueBicubic(cs.p, cs.x, row, col, r.P, r.X);
        Engine::ComputeSatCornerDerivativeBicubic(kHsl, cs.p, cs.x, row, col, r.P, r.X, r.V, r.y1, r.y2, r.y12);
        for (int n = 0; n < 4; ++n) {
            EXPECT_EQ(c.V[n], r.V[n]);
            EXPECT_EQ(c.y1[n], r.y1[n]);
            EXPECT_EQ(c.P[n], r.P[n]);
            EXPECT_EQ(c.X[n], r.X[n]);
        }
    }
}

// On a grid line the single-column rule (quotients) and computeSatIndex (reciprocals) choose different rows.
TEST(SatCorners, SingleColumnCellRuleDiffersOnAGridLine) {
    const double p = 1988894.3970208915;
    int row, col;
    Engine::computeSatIndex(p, 0.5, row, col);
    EXPECT_EQ(1074, row);
    Corners c;
    Engine::FSatIndexBicubic_PX(4, p, 0.5, c.V, c.P, c.X, c.y1, c.y2, c.y12);
    EXPECT_EQ(sat(1075, 0, 0), c.P[0]);
}

TEST(ConCorners, PureFluidHasFlatConcentrations) {
    Corners c;
    Engine::FConIndexBicubic_PX(2, 100000.0, 0.5, c.V, c.P, c.X, c.y1, c.y2, c.y12);
    int row, col;
    Engine::computeSatIndex(100000.0, 0.5, row, col);
    Corners r;
    Engine::getSatCornerPXValueBicubic(100000.0, 0.5, row, col, r.P, r.X);
    Engine::ComputeConCornerDerivativeBicubic(3, 100000.0, 0.5, row, col, r.P, r.X, r.V, r.y1, r.y2, r.y12);
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(1.0, c.V[n]);
        EXPECT_EQ(0.0, c.y1[n]);
        EXPECT_EQ(1.0, r.V[n]);
        EXPECT_EQ(0.0, r.y1[n]);
    }
    EXPECT_EQ(c.P[1], r.P[1]);
}

} // namespace
