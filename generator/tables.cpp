// Table construction. Per row: saturation at the stored pressure, then single-phase flashes at
// h = hl + x (hv - hl), marching outwards from the saturated states so that each flash starts from
// its neighbour. Inside the dome the properties mix linearly. Rows are independent of each other
// (fixed start values), so splitting them over threads cannot change a single bit.
#include "tables.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <string>
#include <thread>

#include "R1233zd.h"
#include "eos_detail.h"
#include "transport.h"

namespace vuvgen {

// Every data set shares the grid of the original tables.
using Fluid = RefrigerantProperties::R1233zd;
static_assert(Fluid::NPGEN == kRows && Fluid::NPSAT == kRows, "row count");
static_assert(Fluid::NXGEN == kGenCols && Fluid::NXSAT == kSatCols, "column count");
static_assert(Fluid::NGENCOL == kGenFields && Fluid::NSATCOL == kSatFields && Fluid::NCONCOL == kConFields &&
                  Fluid::NERRCOL == kErrFields,
              "record sizes");

const char *const kGenFieldNames[kGenFields] = {"p",  "x",      "T",    "Ts",   "v", "h",  "s",  "dTglide", "Cp",
                                                "mu", "lambda", "CpCv", "n_is", "c", "hp", "hx", "vp",      "vx"};
const char *const kSatFieldNames[kSatFields] = {"p",        "x",        "vsl",  "vsv",  "hsl",  "hsv",
                                                "ssl",      "ssv",      "Cpsl", "Cpsv", "musl", "musv",
                                                "lambdasl", "lambdasv", "csl",  "csv",  "sigma"};
const char *const kConFieldNames[kConFields] = {"p", "x", "xliq1", "xvap1"};
const char *const kErrFieldNames[kErrFields] = {"p", "xlow", "xhigh"};

namespace {

// The lowest valid x of a row is the first grid x below 0 whose liquid leaves the range of the table or of
// the equation: denser than the equation's upper density limit, or at or below the table's lowest
// temperature or the equation's triple point. The density limit alone reproduces the original rows but, in
// a dozen rows, lands two grid steps below the triple point; an equation that reaches further down (to
// 165.75 K) leaves the table's lowest temperature to decide.
bool outside_liquid_range(const Model &m, const Props &st) {
    const double T_lowest = std::max(m.set().table_T_low, m.eos().T_triple);
    return st.rho >= m.eos().rho_max_liquid || st.T <= T_lowest;
}

// The x of a column as a double: the states are computed at the two-decimal value, not at its float.
double grid_x(int c) { return (c - kColLiquid) / 50.0; }

std::string row_text(int r, double p) {
    char buf[80];
    std::snprintf(buf, sizeof buf, "row %d (p = %.10g Pa)", r, p);
    return buf;
}

struct Stage1 {
    RowValues values;
    double hl, hv; // J/kg
};

void set_single_phase(std::array<double, kGenFields> &g, const Props &st, double p, double h, const Transport &tr) {
    const double v = specific_volume(st);
    g[T] = st.T;
    g[V] = v;
    g[H] = h;
    g[S] = st.s;
    g[Cp] = st.cp;
    g[Mu] = tr.eta;
    g[Lambda] = tr.lambda;
    g[CpCv] = st.cp / st.cv;
    g[C] = st.w;
    g[NIs] = st.w * st.w / (p * v);
}

// Saturation, dome and single-phase grid points of row r, with the analytic pressure derivatives.
Stage1 compute_row(const Model &m, int r) {
    Stage1 out;
    RowValues &row = out.values;
    const double p = stored_pressure(r);
    Saturation sat;
    try {
        sat = saturation_p(m, p);
    } catch (const SolveError &e) {
        throw SolveError(row_text(r, p) + ": " + e.what());
    }
    const SaturationSlopes slope = saturation_slopes(m, sat);
    const double hl = sat.liquid.h, hv = sat.vapour.h, hx = hv - hl;
    out.hl = hl;
    out.hv = hv;
    const double hp0 = slope.dhl_dp, hp1 = slope.dhv_dp;
    row.sigma = surface_tension(m, sat.T);

    for (int c = 0; c < kGenCols; ++c) {
        auto &g = row.gen[c];
        g.fill(std::nan(""));
        g[P] = p;
        g[X] = stored_x_gen(c);
        g[Ts] = sat.T;
        g[DTglide] = 0.0;
        g[Hx] = hx;
        g[H] = hl + grid_x(c) * hx;
        g[Hp] = hp0 + grid_x(c) * (hp1 - hp0);
        row.rho[c] = std::nan("");
    }

    std::array<double, kGenFields> &gl = row.gen[kColLiquid], &gv = row.gen[kColVapour];
    set_single_phase(gl, sat.liquid, p, hl, transport(m, sat.T, sat.liquid.rho));
    set_single_phase(gv, sat.vapour, p, hv, transport(m, sat.T, sat.vapour.rho));
    gl[Vp] = slope.dvl_dp;
    gv[Vp] = slope.dvv_dp;
    row.rho[kColLiquid] = sat.liquid.rho;
    row.rho[kColVapour] = sat.vapour.rho;
    gl[H] = hl; // exactly, whatever x * hx rounds to
    gv[H] = hv;

    for (int c = kColLiquid + 1; c < kColVapour; ++c) {
        auto &g = row.gen[c];
        const double x = grid_x(c);
        for (GenField f : {V, S, Cp, Mu, Lambda, CpCv, NIs, C, Vp})
            g[f] = (1.0 - x) * gl[f] + x * gv[f];
        g[T] = sat.T;
    }

    auto flash_column = [&](int c, const Props &start, bool liquid) {
        auto &g = row.gen[c];
        Props st;
        try {
            st = detail::flash_ph(m, p, g[H], liquid, start.T, start.rho);
        } catch (const SolveError &e) {
            throw SolveError(row_text(r, p) + ", column " + std::to_string(c) + ": " + e.what());
        }
        if (liquid ? !(st.T < sat.T) : !(st.T > sat.T))
            throw SolveError(row_text(r, p) + ", column " + std::to_string(c) + ": flash landed on the wrong side");
        set_single_phase(g, st, p, g[H], transport(m, st.T, st.rho));
        const Partials d = partials(m, st);
        g[Vp] = d.dv_dp_h + d.dv_dh_p * g[Hp];
        row.rho[c] = st.rho;
        return st;
    };

    Props prev = sat.vapour;
    for (int c = kColVapour + 1; c < kGenCols; ++c)
        prev = flash_column(c, prev, false);

    // Liquid side down to the first grid point outside the equation's range; below it the row is continued.
    prev = sat.liquid;
    row.xlow_col = 0;
    for (int c = kColLiquid - 1; c >= 0; --c) {
        prev = flash_column(c, prev, true);
        if (outside_liquid_range(m, prev)) {
            row.xlow_col = c;
            break;
        }
    }
    for (int c = 0; c < kColLiquid; ++c)
        row.gen[c][NIs] = gl[NIs]; // the liquid holds its saturated isentropic exponent
    return out;
}

// The first and last rows hold one-sided quotients over their neighbour row instead of the analytic
// pressure derivatives.
void apply_end_row_quotients(Stage1 &row, const Stage1 &neighbour) {
    auto &g = row.values.gen;
    const auto &n = neighbour.values.gen;
    const double dp = n[0][P] - g[0][P];
    const double hp0 = (neighbour.hl - row.hl) / dp, hp1 = (neighbour.hv - row.hv) / dp;
    for (int c = 0; c < kGenCols; ++c)
        g[c][Hp] = hp0 + grid_x(c) * (hp1 - hp0);
    for (int c = row.values.xlow_col; c < kGenCols; ++c)
        if (c <= kColLiquid || c >= kColVapour)
            g[c][Vp] = (n[c][V] - g[c][V]) / dp;
    const auto &gl = g[kColLiquid], &gv = g[kColVapour];
    for (int c = kColLiquid + 1; c < kColVapour; ++c)
        g[c][Vp] = (1.0 - grid_x(c)) * gl[Vp] + grid_x(c) * gv[Vp];
}

// Below the first valid cell (xlow, xlow + 0.02) the row continues that cell linearly in x; the density,
// not v, is continued, and v and its x quotient follow from it.
void continue_below_xlow(const Model &m, RowValues &row) {
    const int c0 = row.xlow_col;
    if (c0 == 0)
        return;
    const auto &a = row.gen[c0], &b = row.gen[c0 + 1];
    const double dx = grid_x(c0 + 1) - grid_x(c0);
    const double drho = (row.rho[c0 + 1] - row.rho[c0]) / dx;
    for (int c = 0; c < c0; ++c) {
        auto &g = row.gen[c];
        const double t = grid_x(c) - grid_x(c0);
        for (GenField f : {T, S, Cp, Mu, Lambda, CpCv, C, Vp})
            g[f] = a[f] + t * (b[f] - a[f]) / dx;
        row.rho[c] = row.rho[c0] + t * drho;
        g[V] = 1.0 / (row.rho[c] * m.eos().M);
    }
}

void difference_quotients_along_x(RowValues &row) {
    constexpr double dx = Fluid::XINCGEN;
    auto &g = row.gen;
    g[0][Vx] = (g[1][V] - g[0][V]) / dx;
    for (int c = 1; c + 1 < kGenCols; ++c)
        g[c][Vx] = (g[c + 1][V] - g[c - 1][V]) / (2.0 * dx);
    g[kGenCols - 1][Vx] = (g[kGenCols - 1][V] - g[kGenCols - 2][V]) / dx;
}

void check_finite(const RowValues &row, int r) {
    for (int c = 0; c < kGenCols; ++c)
        for (int f = 0; f < kGenFields; ++f)
            if (!std::isfinite(row.gen[c][f]))
                throw SolveError(row_text(r, row.gen[c][P]) + ", column " + std::to_string(c) + ": " +
                                 kGenFieldNames[f] + " is not finite");
    if (!std::isfinite(row.sigma))
        throw SolveError(row_text(r, row.gen[0][P]) + ": surface tension is not finite");
}

} // namespace

double round_significant(double value, int digits) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, value);
    return std::strtod(buf, nullptr);
}

double row_pressure_exact(int row) { return Fluid::PLGEN * std::pow(Fluid::PINCGEN, row); }
float stored_pressure(int row) { return static_cast<float>(round_significant(row_pressure_exact(row), 8)); }
float stored_pressure_err(int row) { return static_cast<float>(round_significant(row_pressure_exact(row), 7)); }

static float float_of_decimal(double value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", value);
    return std::strtof(buf, nullptr);
}
float stored_x_gen(int col) { return float_of_decimal((col - kColLiquid) / 50.0); }
float stored_x_sat(int col) { return float_of_decimal(col / 50.0); }

std::vector<RowValues> compute_rows(const Model &m, int first, int last, unsigned threads) {
    if (first < 0 || last >= kRows || first > last)
        throw SolveError("row range " + std::to_string(first) + ".." + std::to_string(last) + " outside the table");
    // The end rows take quotients over their neighbour, so compute that one as well.
    const int begin = std::min(first, last == kRows - 1 ? kRows - 2 : first);
    const int end = std::max(last, first == 0 ? 1 : last);
    const int count = end - begin + 1;
    std::vector<Stage1> stage(count);

    std::atomic<int> next{0};
    std::atomic<bool> failed{false};
    std::mutex error_mutex;
    int error_row = kRows;
    std::string error_text;
    auto worker = [&] {
        for (int i = next++; i < count && !failed; i = next++) {
            try {
                stage[i] = compute_row(m, begin + i);
            } catch (const std::exception &e) {
                std::lock_guard<std::mutex> lock(error_mutex);
                if (begin + i < error_row) { // the lowest failing row, whatever the thread timing
                    error_row = begin + i;
                    error_text = e.what();
                }
                failed = true;
            }
        }
    };
    threads = std::max(1u, std::min<unsigned>(threads, static_cast<unsigned>(count)));
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t)
        pool.emplace_back(worker);
    worker();
    for (auto &t : pool)
        t.join();
    if (failed)
        throw SolveError(error_text);

    if (begin == 0)
        apply_end_row_quotients(stage[0], stage[1]);
    if (end == kRows - 1)
        apply_end_row_quotients(stage[count - 1], stage[count - 2]);

    std::vector<RowValues> rows;
    rows.reserve(last - first + 1);
    for (int r = first; r <= last; ++r) {
        RowValues row = stage[r - begin].values;
        continue_below_xlow(m, row);
        difference_quotients_along_x(row);
        check_finite(row, r);
        rows.push_back(row);
    }
    return rows;
}

void fill_row(const RowValues &row, int r, Tables &tables) {
    const float p = stored_pressure(r);
    float *gen = &tables.gen[static_cast<size_t>(r) * kGenCols * kGenFields];
    for (int c = 0; c < kGenCols; ++c)
        for (int f = 0; f < kGenFields; ++f)
            gen[c * kGenFields + f] = static_cast<float>(row.gen[c][f]);
    const auto &l = row.gen[kColLiquid], &v = row.gen[kColVapour];
    const double sat_values[kSatFields] = {0,     0,     l[V],  v[V],      l[H],      v[H], l[S], v[S],     l[Cp],
                                           v[Cp], l[Mu], v[Mu], l[Lambda], v[Lambda], l[C], v[C], row.sigma};
    float *sat = &tables.sat[static_cast<size_t>(r) * kSatCols * kSatFields];
    float *con = &tables.con[static_cast<size_t>(r) * kSatCols * kConFields];
    for (int c = 0; c < kSatCols; ++c) {
        sat[c * kSatFields + SP] = p;
        sat[c * kSatFields + SX] = stored_x_sat(c);
        for (int f = Vsl; f < kSatFields; ++f)
            sat[c * kSatFields + f] = static_cast<float>(sat_values[f]);
        con[c * kConFields + 0] = p;
        con[c * kConFields + 1] = stored_x_sat(c);
        con[c * kConFields + 2] = 1.0f; // pure fluid: the single component is the whole of each phase
        con[c * kConFields + 3] = 1.0f;
    }
    float *err = &tables.err[static_cast<size_t>(r) * kErrFields];
    err[0] = stored_pressure_err(r);
    err[1] = stored_x_gen(row.xlow_col);
    err[2] = stored_x_gen(kGenCols - 1); // the vapour side is valid up to the last column
}

Tables build_tables(const Model &m, unsigned threads) {
    const std::vector<RowValues> rows = compute_rows(m, 0, kRows - 1, threads);
    for (int r = 1; r < kRows; ++r)
        if (rows[r].xlow_col > rows[r - 1].xlow_col)
            throw SolveError(row_text(r, rows[r].gen[0][P]) + ": lowest valid x rises above that of the row below");
    Tables t;
    t.gen.assign(static_cast<size_t>(kRows) * kGenCols * kGenFields, 0.0f);
    t.sat.assign(static_cast<size_t>(kRows) * kSatCols * kSatFields, 0.0f);
    t.con.assign(static_cast<size_t>(kRows) * kSatCols * kConFields, 0.0f);
    t.err.assign(static_cast<size_t>(kRows) * kErrFields, 0.0f);
    for (int r = 0; r < kRows; ++r)
        fill_row(rows[r], r, t);
    return t;
}

} // namespace vuvgen
