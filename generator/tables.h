// The four property tables of one data set, computed from its equation of state and transport models.
// Everything is computed in double; each value is rounded to float once, when the table is filled.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "eos.h"

namespace vuvgen {

constexpr int kRows = 1077;   // pressure rows of every table
constexpr int kGenCols = 213; // x columns of GEN
constexpr int kSatCols = 51;  // x columns of SAT and CON
constexpr int kGenFields = 18;
constexpr int kSatFields = 17;
constexpr int kConFields = 4;
constexpr int kErrFields = 3;
constexpr int kColLiquid = 106; // GEN column of x = 0
constexpr int kColVapour = 156; // GEN column of x = 1

enum GenField { P, X, T, Ts, V, H, S, DTglide, Cp, Mu, Lambda, CpCv, NIs, C, Hp, Hx, Vp, Vx };
enum SatField { SP, SX, Vsl, Vsv, Hsl, Hsv, Ssl, Ssv, Cpsl, Cpsv, Musl, Musv, Lambdasl, Lambdasv, Csl, Csv, Sigma };

extern const char *const kGenFieldNames[kGenFields];
extern const char *const kSatFieldNames[kSatFields];
extern const char *const kConFieldNames[kConFields];
extern const char *const kErrFieldNames[kErrFields];

// Grid axes as stored.
double row_pressure_exact(int row);                 // PLGEN * PINCGEN^row
float stored_pressure(int row);                     // rounded to 8 significant digits, then to float
float stored_pressure_err(int row);                 // rounded to 7 significant digits, then to float
float stored_x_gen(int col);                        // float nearest to -2.12 + 0.02 col
float stored_x_sat(int col);                        // float nearest to 0.02 col
double round_significant(double value, int digits); // decimal rounding

// One GEN row and the values the other tables take from it, all in double.
struct RowValues {
    std::array<std::array<double, kGenFields>, kGenCols> gen;
    std::array<double, kGenCols> rho; // mol/m^3 of the single-phase grid points
    int xlow_col;                     // first valid column
    double sigma;                     // N/m at Ts
};

// Rows in [first, last], computed on `threads` threads; the result does not depend on the thread count.
// The first and last table rows need their neighbour for their pressure derivatives: include it.
// Throws SolveError naming the state when a solve fails.
std::vector<RowValues> compute_rows(const Model &m, int first, int last, unsigned threads);

struct Tables {
    std::vector<float> gen, sat, con, err;
};
void fill_row(const RowValues &row, int r, Tables &tables); // writes row r of all four tables
Tables build_tables(const Model &m, unsigned threads);      // every row; checks xlow never increases

} // namespace vuvgen
