// Floors of the arithmetic the lookups and solvers are bound to, measured on this machine. They say how
// fast a bicubic value or a (p, T) solve could be with the library's results kept bit for bit, before any
// cell location, cut or range test is paid:
//   Floor/bilinear_cell/<independent|chained>: one bilinear value from four corners already in L1.
//   Floor/bicubic_cell/<independent|chained>: one bicubic value of one column on a regular cell from its
//       stencil already in L1: the sixteen centred differences, the scaled corner data, the coefficient
//       rows in their order with zero weights left out, the Horner scheme. Nothing of it may be reordered
//       or fused without changing the last bits.
//   Floor/bicubic_cell_flat_x/independent: the same for a table whose rows do not vary with x (the
//       saturated-phase tables): four divisions, the rows over the value and p-slope terms only.
//   Floor/bicubic_cell_kernel/<independent|chained>: the library's own kernel on the same cells (its
//       stencil read, derivatives, coefficients and evaluation; no cell location, no cut tests).
//   Floor/newton_step_bilinear/chained: one Newton step on x at a fixed pressure row whose two table rows
//       are already in L1: x -> cell -> bilinear T and slope -> the quotient (T - Tc) / g -> next x. Fewer
//       operations than the library's forms; each step waits for the one before.
//   Floor/x_pT_steps: the Newton steps x_pT takes per solve at the suite's states (counter steps), counted
//       by a copy of its loop on the host's own operations that must return x_pT's bits (counter
//       mismatches, expected 0).
// independent: every call starts from its own inputs, so the processor may overlap calls, as it does in
// the suite's rows. chained: each call's input depends on the previous result (a latency).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_states.h"
#include "bicubic_patch.h"
#include "bicubic_weights.h"

namespace {

using namespace vuvbench;
using F = R1233zd;

constexpr int kCells = 64; // stencils cycled through; 64 x 16 floats stay in L1
constexpr int kColumnH = 5;

const float *genPoint(int row, int col) { return F::GEN + (static_cast<long>(row) * F::NXGEN + col) * F::NGENCOL; }

struct Stencil {
    float V[4][4]; // [row + 1][column + 1]
    double P[4], X[4];
    double p, x; // a state inside the cell
    int row, col;
};

// Regular interior cells of the single-phase and two-phase regions, away from the saturation lines.
const std::vector<Stencil> &stencils() {
    static const std::vector<Stencil> all = [] {
        std::vector<Stencil> out;
        SplitMix rng(0xF100Bu);
        while (static_cast<int>(out.size()) < kCells) {
            const int row = 2 + static_cast<int>(rng.uniform() * (F::NPGEN - 6));
            const int col = 2 + static_cast<int>(rng.uniform() * (F::NXGEN - 6));
            Stencil s;
            for (int i = 0; i < 4; ++i) {
                s.P[i] = genPoint(row - 1 + i, col)[0];
                s.X[i] = genPoint(row, col - 1 + i)[1];
                for (int j = 0; j < 4; ++j)
                    s.V[i][j] = genPoint(row - 1 + i, col - 1 + j)[kColumnH];
            }
            s.p = s.P[1] + rng.uniform() * (s.P[2] - s.P[1]);
            s.x = s.X[1] + rng.uniform() * (s.X[2] - s.X[1]);
            s.row = row;
            s.col = col;
            out.push_back(s);
        }
        return out;
    }();
    return all;
}

double bilinearCell(const Stencil &s, double p, double x) {
    const double fp = (p - s.P[1]) / (s.P[2] - s.P[1]);
    const double fx = (x - s.X[1]) * F::XINCGEN_RE;
    return s.V[1][1] * ((1.0 - fp) * (1.0 - fx)) + ((1.0 - fp) * fx) * s.V[1][2] + ((1.0 - fx) * fp) * s.V[2][1] +
           (fx * fp) * s.V[2][2];
}

template <int I, int K> inline void term(double &s, const double (&q)[16]) {
    constexpr int w = RefrigerantProperties::bicubic_weights::kWeights[I][K];
    if constexpr (w != 0)
        s = static_cast<double>(w) * q[K] + s;
}
template <int I, int... K> inline double row(const double (&q)[16], std::integer_sequence<int, K...>) {
    double s = 0.0;
    (term<I, K>(s, q), ...);
    return s;
}
template <int I, int... K> inline double flatRow(const double (&q)[16], std::integer_sequence<int, K...>) {
    double s = 0.0;
    ((K < 8 ? term<I, K>(s, q) : void()), ...);
    return s;
}
template <int... I> inline void flatRows(const double (&q)[16], double (&c)[16], std::integer_sequence<int, I...>) {
    ((c[I] = flatRow<I>(q, std::make_integer_sequence<int, 16>{})), ...);
}
template <int... I> inline void rows(const double (&q)[16], double (&c)[16], std::integer_sequence<int, I...>) {
    ((c[I] = row<I>(q, std::make_integer_sequence<int, 16>{})), ...);
}

// FlatX: the saturated-phase form, whose rows do not vary with x: every x difference is an exact 0, so
// only the four p slopes are divided and the terms of the zero corner data drop out of the rows.
template <bool FlatX> double bicubicPlain(const Stencil &s, double p, double x) {
    const float(&V)[4][4] = s.V;
    auto qp = [&](int j, int a, int b) {
        return (static_cast<double>(V[a + 1][j + 1]) - V[b + 1][j + 1]) / (s.P[a + 1] - s.P[b + 1]);
    };
    auto qx = [&](int i, int a, int b) {
        return (static_cast<double>(V[i + 1][a + 1]) - V[i + 1][b + 1]) / (s.X[a + 1] - s.X[b + 1]);
    };
    // Corners SW, NW, NE, SE at (i, j) = (0,0), (1,0), (1,1), (0,1).
    const double y[4] = {V[1][1], V[2][1], V[2][2], V[1][2]};
    const double y1[4] = {qp(0, 1, -1), qp(0, 2, 0), qp(1, 2, 0), qp(1, 1, -1)};
    const double dp = s.P[2] - s.P[1], dx = s.X[2] - s.X[1], d = dp * dx;
    double q[16] = {}, c[16];
    for (int n = 0; n < 4; ++n) {
        q[n] = y[n];
        q[4 + n] = y1[n] * dp;
    }
    if constexpr (FlatX) {
        flatRows(q, c, std::make_integer_sequence<int, 16>{});
    } else {
        const double y2[4] = {qx(0, 1, -1), qx(1, 1, -1), qx(1, 2, 0), qx(0, 2, 0)};
        const double y12[4] = {
            (qx(1, 1, -1) - qx(-1, 1, -1)) / (s.P[2] - s.P[0]), (qx(2, 1, -1) - qx(0, 1, -1)) / (s.P[3] - s.P[1]),
            (qx(2, 2, 0) - qx(0, 2, 0)) / (s.P[3] - s.P[1]), (qx(1, 2, 0) - qx(-1, 2, 0)) / (s.P[2] - s.P[0])};
        for (int n = 0; n < 4; ++n) {
            q[8 + n] = y2[n] * dx;
            q[12 + n] = y12[n] * d;
        }
        rows(q, c, std::make_integer_sequence<int, 16>{});
    }
    const double t = (p - s.P[1]) / dp, u = (x - s.X[1]) / dx;
    double a = 0.0;
    for (int i = 3; i >= 0; --i)
        a = ((c[4 * i + 3] * u + c[4 * i + 2]) * u + c[4 * i + 1]) * u + t * a + c[4 * i];
    return a;
}
double bicubicCell(const Stencil &s, double p, double x) { return bicubicPlain<false>(s, p, x); }
double bicubicFlatX(const Stencil &s, double p, double x) { return bicubicPlain<true>(s, p, x); }

// The library's own kernel on the same cells: its stencil read from the table, its derivatives, its
// coefficient rows and its evaluation, without the cell location and the cut tests.
double kernelCell(const Stencil &s, double p, double x) {
    const int column[1] = {kColumnH};
    double out[1];
    RefrigerantProperties::gen_patch::regularColumns<F, RefrigerantProperties::gen_patch::Eval::value, 1>(
        column, p, x, s.row, s.col, out);
    return out[0];
}

// The plain form with its stencil read from the table, as the kernel reads it.
double plainFromTable(const Stencil &cell, double p, double x) {
    Stencil s;
    for (int i = 0; i < 4; ++i) {
        s.P[i] = genPoint(cell.row - 1 + i, cell.col)[0];
        s.X[i] = genPoint(cell.row, cell.col - 1 + i)[1];
        for (int j = 0; j < 4; ++j)
            s.V[i][j] = genPoint(cell.row - 1 + i, cell.col - 1 + j)[kColumnH];
    }
    return bicubicCell(s, p, x);
}

// The plain form stands for the kernel only if it gives the kernel's bits.
int differingCells() {
    int differing = 0;
    for (const Stencil &s : stencils()) {
        const double plain = bicubicCell(s, s.p, s.x), kernel = kernelCell(s, s.p, s.x);
        differing += std::memcmp(&plain, &kernel, sizeof plain) != 0;
    }
    return differing;
}

template <double (*Value)(const Stencil &, double, double)> void BM_Cell(benchmark::State &st, bool chained) {
    const std::vector<Stencil> &cells = stencils();
    st.counters["differing_from_kernel"] = differingCells();
    double carry = 0.0;
    int i = 0;
    for (auto _ : st) {
        // 0 * carry is not folded (it is NaN for an infinite carry), so a chained call waits for the last
        // one through both its cell and its state.
        const int next = chained ? (i + static_cast<int>(0.0 * carry)) & (kCells - 1) : i;
        const Stencil &s = cells[next];
        const double p = chained ? s.p + 0.0 * carry : s.p;
        carry = Value(s, p, s.x);
        benchmark::DoNotOptimize(carry);
        i = (i + 1) & (kCells - 1);
    }
}

// x_pT's step at a fixed row: T and its slope along x from the row's two table rows, then the quotient.
struct FixedRow {
    std::vector<double> south, north, xs; // T of the two rows and the column x, as doubles
    double fp, target;
};
const FixedRow &fixedRow() {
    static const FixedRow r = [] {
        FixedRow out;
        const int row = 600;
        for (int col = 0; col < F::NXGEN; ++col) {
            out.south.push_back(genPoint(row, col)[2]);
            out.north.push_back(genPoint(row + 1, col)[2]);
            out.xs.push_back(genPoint(row, col)[1]);
        }
        out.fp = 0.37;
        out.target = out.south[F::NXGEN - 20]; // a superheated temperature on the row
        return out;
    }();
    return r;
}

void BM_NewtonStep(benchmark::State &st) {
    const FixedRow &r = fixedRow();
    double x = 1.01;
    for (auto _ : st) {
        const int col = std::clamp(static_cast<int>((x - F::XLGEN) * F::XINCGEN_RE), 0, F::NXGEN - 2);
        const double fx = (x - r.xs[col]) * F::XINCGEN_RE;
        const double south = r.south[col] + fx * (r.south[col + 1] - r.south[col]);
        const double north = r.north[col] + fx * (r.north[col + 1] - r.north[col]);
        const double Tc = south + r.fp * (north - south);
        const double g = -((r.south[col + 1] - r.south[col]) +
                           r.fp * ((r.north[col + 1] - r.north[col]) - (r.south[col + 1] - r.south[col]))) *
                         F::XINCGEN_RE;
        x = x - (r.target - Tc) / g;
        benchmark::DoNotOptimize(x);
    }
}

// x_pT's loop on the host's own T_px and dTdx_px, counting its steps; its result must be x_pT's.
double countedQuality(RefrigerantInterface &r, double p, double T, int &steps) {
    steps = 0;
    const double T0 = r.T_px(p, 0.0), T1 = r.T_px(p, 1.0);
    if (std::fabs(T - T0) < 1e-5 * T0)
        return 1.0;
    double xo, xn;
    if (p < F::PSEUDO) {
        xo = T < T0 ? -2 * F::XINCGEN : 1.01;
        xn = xo + 1.0;
    } else if (T < T0 || T > T1) {
        xo = T < T0 ? -2 * F::XINCGEN : 1.01;
        xn = xo + 1.0;
    } else {
        xo = 0.5;
        xn = 0.7;
    }
    int n = 0;
    double g = 1.0;
    while (std::fabs(xn - xo) > 1e-8 && steps < 40) {
        if (xn > 0 && xn < 1 && p < F::PSEUDO) {
            if (T < T0)
                xn = -n * 2 * F::XINCGEN;
            else if (T > T1)
                xn = 1 + n * F::XINCGEN;
            ++n;
        }
        if (steps > 0)
            xo = xn;
        const double Tc = r.T_px(p, xo);
        g = -r.dTdx_px(p, xo);
        ++steps;
        if (std::fabs(g) < 1e-7) {
            if (steps == 1)
                xn = xo;
            break;
        }
        xn = xo - (T - Tc) / g;
    }
    if (steps == 40)
        return -10.0;
    if (std::fabs(r.T_px(p, xn) - T) < std::fabs(1e-5 * T))
        return xn;
    return std::fabs(g) < 1e-7 ? std::nan("") : xn; // the bisection and the 10 marker are not counted here
}

void BM_XpTSteps(benchmark::State &st, Access access) {
    RefrigerantInterface &r = host();
    ModeScope mode(true);
    const std::vector<State> &in = states(access);
    long steps = 0, solves = 0, mismatches = 0;
    std::size_t i = 0;
    for (auto _ : st) {
        const State &s = in[i];
        int n = 0;
        const double mine = countedQuality(r, s.p, s.T, n);
        const double theirs = r.x_pT(s.p, s.T);
        if (!std::isnan(mine)) {
            mismatches += std::memcmp(&mine, &theirs, sizeof mine) != 0;
            steps += n;
            ++solves;
        }
        if (++i == in.size())
            i = 0;
    }
    st.counters["steps"] = solves ? static_cast<double>(steps) / solves : 0.0;
    st.counters["mismatches"] = static_cast<double>(mismatches);
}

void BM_BilinearCell(benchmark::State &st, bool chained) { BM_Cell<bilinearCell>(st, chained); }
void BM_BicubicCell(benchmark::State &st, bool chained) { BM_Cell<bicubicCell>(st, chained); }
void BM_FlatXCell(benchmark::State &st, bool chained) { BM_Cell<bicubicFlatX>(st, chained); }
void BM_KernelCell(benchmark::State &st, bool chained) { BM_Cell<kernelCell>(st, chained); }
void BM_PlainTableCell(benchmark::State &st, bool chained) { BM_Cell<plainFromTable>(st, chained); }
BENCHMARK_CAPTURE(BM_BilinearCell, independent, false)->Name("Floor/bilinear_cell/independent");
BENCHMARK_CAPTURE(BM_BilinearCell, chained, true)->Name("Floor/bilinear_cell/chained");
BENCHMARK_CAPTURE(BM_BicubicCell, independent, false)->Name("Floor/bicubic_cell/independent");
BENCHMARK_CAPTURE(BM_BicubicCell, chained, true)->Name("Floor/bicubic_cell/chained");
BENCHMARK_CAPTURE(BM_FlatXCell, independent, false)->Name("Floor/bicubic_cell_flat_x/independent");
BENCHMARK_CAPTURE(BM_KernelCell, independent, false)->Name("Floor/bicubic_cell_kernel/independent");
BENCHMARK_CAPTURE(BM_KernelCell, chained, true)->Name("Floor/bicubic_cell_kernel/chained");
BENCHMARK_CAPTURE(BM_PlainTableCell, independent, false)->Name("Floor/bicubic_cell_table/independent");
BENCHMARK(BM_NewtonStep)->Name("Floor/newton_step_bilinear/chained");
BENCHMARK_CAPTURE(BM_XpTSteps, random, Access::random)->Name("Floor/x_pT_steps/random");
BENCHMARK_CAPTURE(BM_XpTSteps, march, Access::march)->Name("Floor/x_pT_steps/march");

} // namespace
