// The 16-coefficient patch: its weight matrix, exact values on simple cells, and reproduction of planes.
#include <cmath>

#include <gtest/gtest.h>

#include "Refrig.h"
#include "tolerance.h"

namespace {

using Engine = RefrigerantProperties::Refrigerant<RefrigerantProperties::R1233zd>;

// Corner (t, u) in the patch's corner order: south-west, north-west, north-east, south-east.
constexpr double kCornerT[4] = {0, 1, 1, 0};
constexpr double kCornerU[4] = {0, 0, 1, 1};

// The 16 inputs as one vector: values, d/dp, d/dx, d2/dpdx, four corners each.
struct Inputs {
    double q[16] = {};
    const double* y() const { return q; }
    const double* y1() const { return q + 4; }
    const double* y2() const { return q + 8; }
    const double* y12() const { return q + 12; }
};

void coefficients(const Inputs& in, double dp, double dx, double* c) {
    Engine::bicubicCoefficient(in.y(), in.y1(), in.y2(), in.y12(), dp, dx, c);
}

// d2P/dt du of the unit-cell polynomial, summed from the coefficients.
double crossDerivative(const double* c, double t, double u) {
    double s = 0;
    for (int i = 1; i < 4; ++i)
        for (int j = 1; j < 4; ++j)
            s += i * j * c[4 * i + j] * std::pow(t, i - 1) * std::pow(u, j - 1);
    return s;
}

// On the unit cell each input vector e_k must come back exactly from the patch it defines: this is the
// defining property of the weight matrix, checked for all of its 16 columns.
TEST(BicubicWeights, EveryUnitInputIsReproducedAtTheCorners) {
    for (int k = 0; k < 16; ++k) {
        SCOPED_TRACE("input " + std::to_string(k));
        Inputs in;
        in.q[k] = 1.0;
        double c[16];
        coefficients(in, 1.0, 1.0, c);
        for (int n = 0; n < 4; ++n) {
            double t = kCornerT[n], u = kCornerU[n];
            EXPECT_EQ(in.q[n], Engine::bicubicResults(0, 0, 1, 1, c, t, u)) << "value, corner " << n;
            EXPECT_EQ(in.q[4 + n], Engine::bcubicDpResults(0, 0, 1, 1, c, t, u)) << "d/dp, corner " << n;
            EXPECT_EQ(in.q[8 + n], Engine::bcubicDxResults(0, 0, 1, 1, c, t, u)) << "d/dx, corner " << n;
            EXPECT_EQ(in.q[12 + n], crossDerivative(c, t, u)) << "cross, corner " << n;
        }
    }
}

// With a unit cell, coefficient i of input e_k is the weight in row i, column k.
TEST(BicubicWeights, TellingRows) {
    struct Row {
        int index;
        int weights[16];
    };
    constexpr Row rows[] = {
        {0, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {1, {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}},
        {2, {-3, 0, 0, 3, 0, 0, 0, 0, -2, 0, 0, -1, 0, 0, 0, 0}},
        {10, {9, -9, 9, -9, 6, 3, -3, -6, 6, -6, -3, 3, 4, 2, 1, 2}},
        {15, {4, -4, 4, -4, 2, 2, -2, -2, 2, -2, -2, 2, 1, 1, 1, 1}},
    };
    for (const Row& row : rows)
        for (int k = 0; k < 16; ++k) {
            Inputs in;
            in.q[k] = 1.0;
            double c[16];
            coefficients(in, 1.0, 1.0, c);
            EXPECT_EQ(row.weights[k], c[row.index]) << "row " << row.index << ", column " << k;
        }
}

TEST(BicubicWeights, DerivativesAreScaledByTheCellSize) {
    Inputs in;
    in.q[4] = 1.0;                      // d/dp at south-west
    in.q[8] = 1.0;                      // d/dx at south-west
    in.q[12] = 1.0;                     // cross derivative at south-west
    double c[16];
    coefficients(in, 2.0, 0.5, c);
    EXPECT_EQ(2.0, c[4]);       // t coefficient: dp * dP/dp
    EXPECT_EQ(0.5, c[1]);       // u coefficient: dx * dP/dx
    EXPECT_EQ(1.0, c[5]);       // tu coefficient: dp * dx * cross
}

struct PatchCase {
    const char* name;
    double y[4];
    int square, cube; // the only nonzero coefficients: 3 and -2
    double p, x;
    double value, dPdp, dPdx;
};

// Cell pl = 10, xl = 0, dp = 2, dx = 0.5; all corner derivatives zero.
constexpr PatchCase kPatchCases[] = {
    {"rising along p", {0, 1, 1, 0}, 8, 12, 10.5, 0.1, 0.15625, 0.5625, 0.0},
    {"rising along x", {0, 0, 1, 1}, 2, 3, 10.5, 0.125, 0.15625, 0.0, 2.25},
};

TEST(BicubicPatch, SmoothStepExamples) {
    for (const PatchCase& pc : kPatchCases) {
        SCOPED_TRACE(pc.name);
        Inputs in;
        for (int n = 0; n < 4; ++n)
            in.q[n] = pc.y[n];
        double c[16];
        coefficients(in, 2.0, 0.5, c);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(i == pc.square ? 3.0 : (i == pc.cube ? -2.0 : 0.0), c[i]) << "coefficient " << i;
        EXPECT_EQ(pc.value, Engine::bicubicResults(10, 0, 2, 0.5, c, pc.p, pc.x));
        EXPECT_EQ(pc.dPdp, Engine::bcubicDpResults(10, 0, 2, 0.5, c, pc.p, pc.x));
        EXPECT_EQ(pc.dPdx, Engine::bcubicDxResults(10, 0, 2, 0.5, c, pc.p, pc.x));
    }
}

double plane(double p, double x) { return 3.0 + 2.0 * (p - 10.0) + 5.0 * x; }

TEST(BicubicPatch, PlaneIsReproducedExactlyInsideAndOutsideTheCell) {
    const double pl = 10, xl = 0, dp = 2, dx = 0.5;
    Inputs in;
    for (int n = 0; n < 4; ++n) {
        in.q[n] = plane(pl + kCornerT[n] * dp, xl + kCornerU[n] * dx);
        in.q[4 + n] = 2.0;
        in.q[8 + n] = 5.0;
    }
    double c[16];
    coefficients(in, dp, dx, c);
    struct Point {
        double p, x, value;
    };
    constexpr Point points[] = {
        {11, 0.2, 6.0}, {14, 1.0, 16.0}, {10, 0, 3.0}, {12, 0.5, 9.5}, {7, -0.5, -5.5}, {10.5, 0.125, 4.625},
    };
    for (const Point& pt : points) {
        SCOPED_TRACE(::testing::Message() << "p " << pt.p << ", x " << pt.x);
        EXPECT_EQ(pt.value, Engine::bicubicResults(pl, xl, dp, dx, c, pt.p, pt.x));
        EXPECT_EQ(2.0, Engine::bcubicDpResults(pl, xl, dp, dx, c, pt.p, pt.x));
        EXPECT_EQ(5.0, Engine::bcubicDxResults(pl, xl, dp, dx, c, pt.p, pt.x));
    }
}

// Arbitrary corner data on a cell of physical size: the patch interpolates the data, derivatives included.
TEST(BicubicPatch, CornersReturnTheirData) {
    const double pl = 80929.28125, xl = -0.2, dp = 451.5, dx = 0.02;
    Inputs in;
    const double data[16] = {253.3, 254.1, 257.9, 256.2, 1e-3, 1.2e-3, 1.1e-3, 0.9e-3,
                             190.0, 170.0, 160.0, 185.0, -2e-4, 3e-4, 1e-4, -1e-4};
    for (int k = 0; k < 16; ++k)
        in.q[k] = data[k];
    double c[16];
    coefficients(in, dp, dx, c);
    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE("corner " + std::to_string(n));
        double p = pl + kCornerT[n] * dp, x = xl + kCornerU[n] * dx;
        EXPECT_REL(in.y()[n], Engine::bicubicResults(pl, xl, dp, dx, c, p, x), 1e-14);
        EXPECT_REL(in.y1()[n], Engine::bcubicDpResults(pl, xl, dp, dx, c, p, x), 1e-9);
        EXPECT_REL(in.y2()[n], Engine::bcubicDxResults(pl, xl, dp, dx, c, p, x), 1e-9);
    }
}

// A negative dp (the cell above the pseudo-critical limit) is taken as it comes.
TEST(BicubicPatch, NegativePressureStepMirrorsThePatch) {
    Inputs in;
    const double y[4] = {0, 1, 1, 0};
    for (int n = 0; n < 4; ++n)
        in.q[n] = y[n];
    double c[16];
    coefficients(in, -2.0, 0.5, c);
    EXPECT_EQ(0.15625, Engine::bicubicResults(10, 0, -2, 0.5, c, 9.5, 0.1));
    EXPECT_EQ(-0.5625, Engine::bcubicDpResults(10, 0, -2, 0.5, c, 9.5, 0.1));
}

} // namespace
