// The saturated-phase patch on the edges of its cell (x the stored x of the west or the east column, as
// x = 0 and x = 1 are) against the full patch, bit for bit, on both data sets: every row at its pressure,
// the next row's, between them and next to both, below and above the table; the lookups and x_ph at inputs
// on, next to and off the edges, not finite, and -0; and the table layout the edge forms stand on.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "Refrig.h"
#include "bicubic_patch.h"
#include "interpolation_mode.h"
#include "lookup.h"

namespace {

using namespace RefrigerantProperties;

std::uint64_t bits(double v) {
    std::uint64_t u;
    std::memcpy(&u, &v, sizeof u);
    return u;
}

// Bit for bit, except that two results that are not a number count as equal.
::testing::AssertionResult sameValue(double got, double expected) {
    if (bits(got) == bits(expected) || (std::isnan(got) && std::isnan(expected)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::hexfloat << got << " instead of " << expected;
}

template <class F> const float *satPoint(int r, int c) {
    return F::SAT + (static_cast<long>(r) * F::NXSAT + c) * F::NSATCOL;
}
template <class F> double satAt(int r, int c, int k) { return static_cast<double>(satPoint<F>(r, c)[k]); }

// The full patch of the hot path (cell, stencil, corner derivatives, all coefficients, Horner).
template <class F> double fullPatch(int k, int row, int col, double p, double x) {
    const int ks[1] = {k};
    gen_patch::Patch<1> patch;
    sat_patch::buildPatch<F>(F::SAT, F::NSATCOL, F::SAT, F::NSATCOL, ks, row, col, patch);
    double out[1];
    gen_patch::evaluate<gen_patch::Eval::value>(patch, p, x, out);
    return out[0];
}

// The stencil operations on the same cell.
template <class F> double stencilPatch(int k, int row, int col, double p, double x) {
    using E = Refrigerant<F>;
    double P[16], X[16], V[16], y1[4], y2[4], y12[4], c[16];
    E::getSatCornerPXValueBicubic(p, x, row, col, P, X);
    E::ComputeSatCornerDerivativeBicubic(k, p, x, row, col, P, X, V, y1, y2, y12);
    const double dp = P[1] - P[0], dx = X[3] - X[0];
    E::bicubicCoefficient(V, y1, y2, y12, dp, dx, c);
    return E::bicubicResults(P[0], X[0], dp, dx, c, p, x);
}

// The single-column lookup through the stencil operations, p limited as the lookups limit it.
template <class F> double stencilLookup(int k, double p, double x) {
    using E = Refrigerant<F>;
    if (p > F::PSEUDO)
        p = F::PSEUDO;
    double V[16], P[16], X[16], y1[4], y2[4], y12[4], c[16];
    E::FSatIndexBicubic_PX(k, p, x, V, P, X, y1, y2, y12);
    const double dp = P[1] - P[0], dx = X[3] - X[0];
    E::bicubicCoefficient(V, y1, y2, y12, dp, dx, c);
    return E::bicubicResults(P[0], X[0], dp, dx, c, p, x < F::XLSAT ? 0.0 : (x > F::XUSAT ? 1.0 : x));
}

// Pressures that matter on cell row `row`: its own, the next row's, between, next to both; below the table
// on the first row and above it on the top row.
template <class F> std::vector<double> pressuresOf(int row) {
    const double south = satAt<F>(row, 0, 0), north = satAt<F>(row + 1, 0, 0);
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<double> out = {south,
                               north,
                               0.5 * (south + north),
                               std::nextafter(south, inf),
                               std::nextafter(north, -inf),
                               south + 0.3 * (north - south)};
    if (row == 0)
        out.insert(out.end(), {4000.0, 1.0, 0.0, -0.0, -1e5, 5e-324});
    if (row == F::NPSAT - 2)
        out.insert(out.end(), {F::PUSAT / F::PINCSAT, 2.5e6, F::PSEUDO, 1e7});
    return out;
}

// The two edge forms on their own.
template <class F>
bool westEdgeValue(const float *table, int width, int k, int row, int col, double p, double x, double &out) {
    return sat_patch::edgeValue<F, false>(table, width, k, row, col, p, x, out);
}
template <class F>
bool eastEdgeValue(const float *table, int width, int k, int row, int col, double p, double x, double &out) {
    return sat_patch::edgeValue<F, true>(table, width, k, row, col, p, x, out);
}

template <class F> class CellEdges : public ::testing::Test {
  private:
    ModeScope bicubic_{false};
};
using DataSets = ::testing::Types<R1233zd, R1233zdCurrent>;
TYPED_TEST_SUITE(CellEdges, DataSets);

// The edge forms read the west column only: every record of a row holds the row pressure, every row the same
// column x, 0 and 1 exactly at the ends, both axes increasing; and where the fluid is pure, every record of a
// row the same values.
TYPED_TEST(CellEdges, TableRowsHoldTheLayoutTheEdgeFormsReadAndPureFluidRowsAreFlat) {
    using F = TypeParam;
    int faults = 0;
    for (int r = 0; r < F::NPSAT; ++r)
        for (int c = 0; c < F::NXSAT; ++c) {
            faults += std::memcmp(satPoint<F>(r, c), satPoint<F>(r, 0), sizeof(float)) != 0;
            faults += std::memcmp(satPoint<F>(r, c) + 1, satPoint<F>(0, c) + 1, sizeof(float)) != 0;
            if (sat_patch::kFlatRows<F>)
                faults +=
                    std::memcmp(satPoint<F>(r, c) + 2, satPoint<F>(r, 0) + 2, (F::NSATCOL - 2) * sizeof(float)) != 0;
            faults += c > 0 && !(satAt<F>(r, c, 1) > satAt<F>(r, c - 1, 1));
            faults += r > 0 && !(satAt<F>(r, c, 0) > satAt<F>(r - 1, c, 0));
        }
    EXPECT_EQ(faults, 0);
    EXPECT_EQ(bits(satAt<F>(0, 0, 1)), bits(0.0));
    EXPECT_EQ(bits(satAt<F>(0, F::NXSAT - 1, 1)), bits(1.0));
}

// Every row; the columns at x = 0 and x = 1, their neighbours and the middle, and every column on the
// first, a middle and the top rows. Each state is on the edge, so each edge form has to answer it.
TYPED_TEST(CellEdges, EdgeFormsEqualTheFullPatchOnEveryRow) {
    using F = TypeParam;
    long compared = 0;
    auto check = [&](int row, int col) {
        const double west = satAt<F>(row, col, 1), east = satAt<F>(row, col + 1, 1);
        for (double p : pressuresOf<F>(row))
            for (int k = 2; k < F::NSATCOL; ++k) {
                SCOPED_TRACE(::testing::Message() << "row " << row << " col " << col << " k " << k << " p " << p);
                double got = 0.0;
                ASSERT_TRUE(westEdgeValue<F>(F::SAT, F::NSATCOL, k, row, col, p, west, got));
                EXPECT_EQ(bits(got), bits(fullPatch<F>(k, row, col, p, west))) << "west edge";
                EXPECT_TRUE(sameValue(got, stencilPatch<F>(k, row, col, p, west))) << "west edge";
                ASSERT_EQ(eastEdgeValue<F>(F::SAT, F::NSATCOL, k, row, col, p, east, got), sat_patch::kFlatRows<F>);
                if (sat_patch::kFlatRows<F>) {
                    EXPECT_EQ(bits(got), bits(fullPatch<F>(k, row, col, p, east))) << "east edge";
                    EXPECT_TRUE(sameValue(got, stencilPatch<F>(k, row, col, p, east))) << "east edge";
                }
                compared += 2;
            }
    };
    // The liquid at x = 0 and the vapour at x = 1 of x_ph from one set of records.
    auto checkPair = [&](int row) {
        for (double p : pressuresOf<F>(row))
            for (int kl = 2; kl < F::NSATCOL; ++kl) {
                const int kv = kl == F::NSATCOL - 1 ? 2 : kl + 1;
                SCOPED_TRACE(::testing::Message() << "row " << row << " kl " << kl << " kv " << kv << " p " << p);
                double liquid = 0.0, vapour = 0.0;
                ASSERT_EQ(sat_patch::liquidVapourValues<F>(F::SAT, F::NSATCOL, kl, kv, row, p, liquid, vapour),
                          sat_patch::kFlatRows<F>);
                if (!sat_patch::kFlatRows<F>)
                    continue;
                EXPECT_EQ(bits(liquid), bits(fullPatch<F>(kl, row, 0, p, 0.0)));
                EXPECT_EQ(bits(vapour), bits(fullPatch<F>(kv, row, F::NXSAT - 2, p, 1.0)));
                compared += 2;
            }
    };
    for (int row = 0; row <= F::NPSAT - 2; ++row) {
        for (int col : {0, 1, 25, F::NXSAT - 3, F::NXSAT - 2})
            check(row, col);
        checkPair(row);
    }
    for (int row : {0, 1, 538, F::NPSAT - 3, F::NPSAT - 2})
        for (int col = 0; col <= F::NXSAT - 2; ++col)
            check(row, col);
    EXPECT_GT(compared, 1000000);
}

// Off the edges, and with a pressure that is not finite, the edge forms leave the state to the full patch.
TYPED_TEST(CellEdges, EdgeFormsAnswerOnlyOnTheEdgeAtAFinitePressure) {
    using F = TypeParam;
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    for (int row : {0, 538, F::NPSAT - 2})
        for (int col : {0, 24, F::NXSAT - 2}) {
            const double west = satAt<F>(row, col, 1), east = satAt<F>(row, col + 1, 1);
            const double p = satAt<F>(row, col, 0);
            double got = 0.0;
            for (double x : {std::nextafter(west, inf), std::nextafter(west, -inf), 0.5 * (west + east),
                             std::nextafter(east, -inf), nan}) {
                EXPECT_FALSE(westEdgeValue<F>(F::SAT, F::NSATCOL, 4, row, col, p, x, got)) << x;
                EXPECT_FALSE(eastEdgeValue<F>(F::SAT, F::NSATCOL, 4, row, col, p, x, got)) << x;
            }
            for (double pBad : {nan, inf, -inf}) {
                EXPECT_FALSE(westEdgeValue<F>(F::SAT, F::NSATCOL, 5, row, col, pBad, west, got)) << pBad;
                EXPECT_FALSE(eastEdgeValue<F>(F::SAT, F::NSATCOL, 5, row, col, pBad, east, got)) << pBad;
                EXPECT_FALSE(sat_patch::liquidVapourValues<F>(F::SAT, F::NSATCOL, 4, 5, row, pBad, got, got)) << pBad;
            }
        }
}

// The lookups and x_ph through the stencil operations, at qualities on, next to and beyond the edges.
TYPED_TEST(CellEdges, LookupsAndQualityFromEnthalpyEqualTheStencilOperations) {
    using F = TypeParam;
    using E = Refrigerant<F>;
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    const double pressures[] = {nan,
                                -inf,
                                -0.0,
                                0.0,
                                4000.0,
                                F::PLSAT,
                                5050.0,
                                73456.7,
                                100000.0,
                                1988894.375,
                                F::PUSAT / F::PINCSAT,
                                F::PUSAT,
                                2.5e6,
                                F::PSEUDO,
                                1e300,
                                inf};
    const double gridX = static_cast<double>(static_cast<float>(0.02));
    const double qualities[] = {-inf,
                                -0.5,
                                -5e-324,
                                -0.0,
                                0.0,
                                5e-324,
                                1e-9,
                                0.02,
                                gridX,
                                std::nextafter(gridX, 1.0),
                                0.5,
                                0.97,
                                std::nextafter(1.0, 0.0),
                                1.0,
                                std::nextafter(1.0, 2.0),
                                1.5,
                                inf,
                                nan};
    for (double p : pressures) {
        for (double x : qualities)
            for (int k = 2; k < F::NSATCOL; ++k)
                EXPECT_TRUE(sameValue(E::FSatPro_PX(k, p, x), stencilLookup<F>(k, p, x)))
                    << "k " << k << " p " << p << " x " << x;
        E e;
        for (double h : {-1e4, 2e5, 3e5, 1e6}) {
            const double hl = stencilLookup<F>(4, p, 0.0), hv = stencilLookup<F>(5, p, 1.0);
            EXPECT_TRUE(sameValue(e.x_ph(p, h), (h - hl) / (hv - hl))) << "p " << p << " h " << h;
        }
    }
}

} // namespace
