// The generated tables as written to disk: known records of the original data set, and the invariants that
// the engine relies on, checked over every record of both data sets.
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "R1233zd.h"
#include "constants.h"
#include "solve_error.h"
#include "tables.h"
#include "tolerance.h"
#include "transport.h"

namespace {

using namespace vuvgen;

// Bound to the original data set's model for the TableRows tests, which have no parameter; the
// fixture below looks its model up by name instead.
const Model &kOriginal = original_model();

// FLT_EPSILON is 2^-23, about 1.19e-7. Rounding a normal value to float moves it by at most half
// of that, relatively, so kF * |a| leaves a stored a twice its own rounding error. The tolerances
// below add such terms for the stored values that enter a formula.
constexpr double kF = FLT_EPSILON;

// Where each data set's tables are written, and what its rows must show.
struct SetUnderTest {
    // Serves three purposes: the key for find_data_set, the choice of cache slot in SetUp, and the
    // suffix of the gtest test name, which must therefore stay alphanumeric.
    const char *name;
    // Appended straight to VUV_TABLE_DIR, so a non-empty value brings its own leading slash:
    // "/current" gives VUV_TABLE_DIR/current/GEN.bin.
    const char *subdirectory;
    double Ts_first_row, Ts_row_538; // K, saturation temperature at 5 kPa and 100 kPa (published)
    double Ts_tolerance;             // K, half a unit of the printed digits
};
// The order matters: OriginalTables takes kSets[0] and CurrentTables takes kSets[1] by index.
const SetUnderTest kSets[] = {{"original", "", 231.5603, 291.1165, 5e-5}, {"current", "/current", 230.7915, 290.9314, 5e-5}};

// gtest finds this by argument-dependent lookup and prints the set's name in failure messages;
// without it the parameter would appear as raw bytes.
void PrintTo(const SetUnderTest &set, std::ostream *os) { *os << set.name; }

std::string table_path(const SetUnderTest &set, const char *name) {
    return std::string(VUV_TABLE_DIR) + set.subdirectory + "/" + name;
}

std::vector<float> load(const SetUnderTest &set, const char *name, size_t floats) {
    const std::string path = table_path(set, name) + ".bin";
    std::ifstream in(path, std::ios::binary);
    // One float more than expected is asked for, so that a file that is too long shows up as well:
    // gcount then exceeds the expected byte count. After a short or missing file the rest stays
    // zero, and since the check is an EXPECT, the function still returns a vector of full length
    // that the accessors can index.
    std::vector<float> data(floats + 1);
    in.read(reinterpret_cast<char *>(data.data()), static_cast<std::streamsize>((floats + 1) * sizeof(float)));
    EXPECT_EQ(static_cast<std::streamsize>(floats * sizeof(float)), in.gcount()) << path << " has the wrong size";
    data.resize(floats);
    return data;
}

std::string set_name(const ::testing::TestParamInfo<SetUnderTest> &param) { return param.param.name; }

// The files' floats in their stored order: row by row, then column by column, then field by field.
struct LoadedSet {
    std::vector<float> gen, sat, con, err;
};

// The invariant tests run once per data set; the known-record tests on the original set only.
class Tables : public ::testing::TestWithParam<SetUnderTest> {
  protected:
    void SetUp() override {
        // The cache lives as long as the process and is shared by the derived fixtures, which
        // inherit this SetUp, so a set's files are read once and not per test. GEN alone is 1077
        // rows of 213 columns with 18 fields, about 4.1 million floats.
        static LoadedSet loaded[2];
        // Any name other than "original" lands in slot 1, so a third data set would need a slot of
        // its own here, or it would share the current set's data.
        const int i = std::strcmp(GetParam().name, "original") == 0 ? 0 : 1;
        LoadedSet &l = loaded[i];
        if (l.gen.empty()) {
            l.gen = load(GetParam(), "GEN", size_t(kRows) * kGenCols * kGenFields);
            l.sat = load(GetParam(), "SAT", size_t(kRows) * kSatCols * kSatFields);
            l.con = load(GetParam(), "CON", size_t(kRows) * kSatCols * kConFields);
            l.err = load(GetParam(), "ERR", size_t(kRows) * kErrFields);
        }
        set_ = &l;
        model_ = &model(*find_data_set(GetParam().name));
    }
    // A record starts at (r * columns + c) * fields: with 213 columns of 18 fields, gen(1, 0, k)
    // reads element 3834 + k. Widening float to double is exact, so equality tests on these
    // results compare the stored floats themselves. The indices are not checked.
    double gen(int r, int c, int k) const { return set_->gen[(size_t(r) * kGenCols + c) * kGenFields + k]; }
    double sat(int r, int c, int k) const { return set_->sat[(size_t(r) * kSatCols + c) * kSatFields + k]; }
    double con(int r, int c, int k) const { return set_->con[(size_t(r) * kSatCols + c) * kConFields + k]; }
    double err(int r, int k) const { return set_->err[size_t(r) * kErrFields + k]; }
    // Inverts x = (c - 106) / 50 for the lowest valid x in ERR: -0.62 gives 1.5 * 50 = column 75,
    // and -2.12 gives column 0. Rounding to the nearest integer absorbs the float error in the
    // stored x; truncation could land one column too low.
    int xlow_col(int r) const { return static_cast<int>(std::lround((err(r, 1) + 2.12) * 50.0)); }
    const Model &m() const { return *model_; }

    const LoadedSet *set_ = nullptr;
    const Model *model_ = nullptr;
};
INSTANTIATE_TEST_SUITE_P(DataSets, Tables, ::testing::ValuesIn(kSets),
                         set_name);

// Adds nothing to the fixture; a separate type lets its tests be instantiated with a single data
// set, while Tables tests run on both.
class OriginalTables : public Tables {};
INSTANTIATE_TEST_SUITE_P(DataSets, OriginalTables, ::testing::Values(kSets[0]),
                         set_name);
class CurrentTables : public Tables {};
INSTANTIATE_TEST_SUITE_P(DataSets, CurrentTables, ::testing::Values(kSets[1]),
                         set_name);

// ---- known records of the original tables (7 significant digits) --------------------------------------

struct GenRecord {
    int row, col;
    // Indexed by the GenField enumerators, so the values must stay in the order of the fields in a
    // GEN record.
    double v[kGenFields]; // p x T Ts v h s dTglide Cp mu lambda CpCv n_is c hp hx vp vx
};
// Columns follow x = (c - 106) / 50: 0 is the coldest liquid at -2.12, 96 is x = -0.2, 106
// saturated liquid, 131 the middle of the dome, 156 saturated vapour and 212 the hottest vapour at
// 2.12.
constexpr GenRecord kGenRecords[] = {
    {0,
     106,
     {5000, 0, 231.5603, 231.5603, 0.0007081245, -1942.444, -8.358153, 0, 1221.952, 0.001614246, 0.09533482, 1.378327,
      249071.4, 939.0782, 3.66717, 226076.1, 3.196894e-09, 1.468355}},
    {0,
     156,
     {5000, 1, 231.5603, 231.5603, 2.937222, 224133.7, 967.9581, 0, 719.2677, 8.619715e-06, 0.005644494, 1.099682,
      1.09462, 126.79, 2.110793, 226076.1, -0.0005484152, 3.48206}},
    {500,
     96,
     {80929.28, -0.2, 253.2813, 285.6705, 0.0007322936, 24600.08, 100.9803, 0, 1220.202, 0.0009596713, 0.08838389,
      1.389103, 8558.531, 855.8843, 0.4162911, 198394.7, 3.98217e-10, 0.000190482}},
    {500,
     106,
     {80929.28, 0, 285.6705, 285.6705, 0.0007737142, 64279.02, 248.3874, 0, 1233.11, 0.000557409, 0.0785476, 1.408801,
      8558.531, 732.0533, 0.3837533, 198394.7, 4.349321e-10, 0.1080718}},
    {500,
     131,
     {80929.28, 0.5, 285.6705, 285.6705, 0.1087336, 163476.4, 595.6313, 0, 1020.178, 0.0002840106, 0.04405428, 1.256745,
      4279.797, 434.2915, 0.3024087, 198394.7, -1.256994e-06, 0.2159198}},
    {500,
     156,
     {80929.28, 1, 285.6705, 285.6705, 0.2166936, 262673.7, 942.8752, 0, 807.2462, 1.06121e-05, 0.009560967, 1.104689,
      1.062923, 136.5296, 0.221064, 198394.7, -2.514422e-06, 0.2134234}},
    {500,
     212,
     {80929.28, 2.12, 521.5592, 285.6705, 0.408892, 484875.8, 1501.553, 0, 1079.537, 1.951788e-05, 0.02670698, 1.064414,
      1.059942, 187.283, 0.03885208, 198394.7, -5.04007e-06, 0.1467943}},
    {1076,
     0,
     {2000000, -2.12, 228.6137, 405.6743, 0.0007035098, -4615.798, -26.09693, 0, 1221.014, 0.00185348, 0.09691992,
      1.373516, 30.75361, 958.7865, 0.1176809, 108659.4, 9.854797e-11, 9.255336e-05}},
    {1076,
     156,
     {2000000, 1, 405.6743, 405.6743, 0.008316235, 334401.6, 980.0024, 0, 1434.973, 1.684851e-05, 0.02302884, 1.491977,
      0.7699856, 113.167, 0.007754797, 108659.4, -5.470224e-09, 0.007243261}},
};

// Seven printed digits are good to 5e-7 relative at worst, when the leading digits are 1.000000,
// and float storage adds about 6e-8, so this bound leaves some room above both.
constexpr double kThermoTolerance = 2e-6;
constexpr double kInteriorVapourVpTolerance = 2e-5; // the original's own numerical derivative is not known closer
constexpr double kTransportTolerance = 2.5e-3;      // fitted models against the unpublished originals

TEST_P(OriginalTables, GenMatchesKnownRecords) {
    for (const GenRecord &rec : kGenRecords) {
        for (int k = 0; k < kGenFields; ++k) {
            SCOPED_TRACE(testing::Message() << "row " << rec.row << " col " << rec.col << " " << kGenFieldNames[k]);
            const double actual = gen(rec.row, rec.col, k);
            // The strict bound is the default, and the wider ones are limited to the fields that
            // need them. Vp gets its own bound only at x > 0 in interior rows; the first and last
            // rows hold one-sided quotients between table rows and keep the strict bound, as does
            // the liquid side.
            double tol = kThermoTolerance;
            if (k == Mu || k == Lambda)
                tol = kTransportTolerance;
            else if (k == Vp && rec.row > 0 && rec.row < kRows - 1 && rec.v[X] > 0)
                tol = kInteriorVapourVpTolerance;
            // A relative comparison has no scale at zero, so fields recorded as zero, such as x on
            // the saturated liquid or dTglide, must be stored as exactly zero.
            if (rec.v[k] == 0.0)
                EXPECT_EQ(0.0, actual);
            else
                EXPECT_REL(rec.v[k], actual, tol);
        }
    }
}

struct SatRow {
    int row;
    // One value fewer than a SAT record, because x is left out: it varies along the row while the
    // others do not.
    double v[kSatFields - 1]; // p vsl vsv hsl hsv ssl ssv Cpsl Cpsv musl musv lambdasl lambdasv csl csv sigma
};
constexpr SatRow kSatRows[] = {
    {0,
     {5000, 0.0007081245, 2.937222, -1942.444, 224133.7, -8.358153, 967.9581, 1221.952, 719.2677, 0.001614246,
      8.619715e-06, 0.09533482, 0.005644494, 939.0782, 126.79, 0.02413356}},
    {538,
     {100000, 0.0007814648, 0.1776072, 71012.28, 266539.2, 271.684, 943.329, 1237.167, 817.9385, 0.0005161361,
      1.080902e-05, 0.07700343, 0.009966929, 711.35, 137.057, 0.0136477}},
    {1076,
     {2000000, 0.001094118, 0.008316235, 225742.2, 334401.6, 712.1534, 980.0024, 1661.311, 1434.973, 0.000125069,
      1.684851e-05, 0.0504331, 0.02302884, 259.415, 113.167, 0.001102311}},
};

TEST_P(OriginalTables, SatMatchesKnownRows) {
    for (const SatRow &rec : kSatRows) {
        // Saturation values do not depend on x, so the same record is expected at x = 0, 0.5 and
        // 1.
        for (int c : {0, 25, kSatCols - 1}) {
            for (int j = 0; j < kSatFields - 1; ++j) {
                // Steps over the missing x: j = 0 is the pressure, j = 1 becomes field 2 (vsl),
                // and j = 15 becomes field 16 (sigma).
                const int k = j == 0 ? SP : j + 1;
                SCOPED_TRACE(testing::Message() << "row " << rec.row << " col " << c << " " << kSatFieldNames[k]);
                const double actual = sat(rec.row, c, k);
                // The allowance is half a unit of the seventh significant digit. For 0.02413356
                // the floor of log10 is -2, so it is 0.5 * 10^-8 = 5e-9.
                if (k == Sigma) // the original law itself: equal to the printed digits
                    EXPECT_NEAR(rec.v[j], actual, 0.5 * std::pow(10.0, std::floor(std::log10(rec.v[j])) - 6));
                else if (k == Musl || k == Musv || k == Lambdasl || k == Lambdasv)
                    EXPECT_REL(rec.v[j], actual, kTransportTolerance);
                else
                    EXPECT_REL(rec.v[j], actual, kThermoTolerance);
            }
        }
    }
}

struct ErrRow {
    int row;
    // Kept as float on purpose of the exact comparison: -0.2f widened to double equals the stored
    // value, whereas the double -0.2 would not.
    float p, xlow, xhigh;
};
constexpr ErrRow kErrRows[] = {{0, 5000.0f, -0.2f, 2.12f},       {1, 5027.919f, -0.2f, 2.12f},
                               {538, 100000.0f, -0.62f, 2.12f},  {1000, 1309910.0f, -1.8f, 2.12f},
                               {1040, 1636712.0f, -2.1f, 2.12f}, {1041, 1645851.0f, -2.12f, 2.12f},
                               {1076, 2000000.0f, -2.12f, 2.12f}};

TEST_P(OriginalTables, ErrMatchesKnownRowsExactly) {
    for (const ErrRow &rec : kErrRows) {
        SCOPED_TRACE(testing::Message() << "row " << rec.row);
        EXPECT_EQ(double(rec.p), err(rec.row, 0));
        EXPECT_EQ(double(rec.xlow), err(rec.row, 1));
        EXPECT_EQ(double(rec.xhigh), err(rec.row, 2));
    }
    // From row 1041 up the valid range reaches the first column. The temperature check starts one
    // row later, because at row 1041 the first column is the limit itself and need not lie above
    // TLOW.
    for (int r = 1041; r < kRows; ++r)
        ASSERT_EQ(0, xlow_col(r)) << r;
    for (int r = 1042; r < kRows; ++r)
        ASSERT_GT(gen(r, 0, T), RefrigerantProperties::R1233zd::TLOW) << r;
}

TEST_P(OriginalTables, SaturationEndsAndSurfaceTensionMatchTheOriginal) {
    EXPECT_REL(405.6743, gen(kRows - 1, 0, Ts), kThermoTolerance);
    EXPECT_REL(226076.1, gen(0, 0, Hx), kThermoTolerance);
    EXPECT_REL(108659.4, gen(kRows - 1, 0, Hx), kThermoTolerance);
    EXPECT_REL(0.02413356, sat(0, 0, Sigma), 1e-6);
    EXPECT_REL(0.001102311, sat(kRows - 1, 0, Sigma), 1e-6);
}

// The constants of the original fluid class are those of the library it replaces, to the last digit; the
// generator's own computation of them from the same models agrees to far better than the tables' floats.
TEST_P(OriginalTables, RecordedConstantsAgreeWithTheGeneratorsComputation) {
    using Fluid = RefrigerantProperties::R1233zd;
    // The qualification is needed: inside these tests the plain name Tables means the fixture
    // class.
    const vuvgen::Tables t{set_->gen, set_->sat, set_->con, set_->err};
    const FluidConstants c = compute_constants(m(), t);
    EXPECT_EQ(Fluid::M, c.M);
    EXPECT_EQ(Fluid::TC, c.TC);
    EXPECT_EQ(Fluid::PC, c.PC);
    EXPECT_EQ(Fluid::MAXLIQFRAC, c.MAXLIQFRAC);
    EXPECT_REL(Fluid::PSEUDO, c.PSEUDO, 1e-8);
    EXPECT_REL(Fluid::HLPSEUDO, c.HLPSEUDO, 1e-8);
    EXPECT_REL(Fluid::HVPSEUDO, c.HVPSEUDO, 1e-8);
    EXPECT_REL(Fluid::PC_NEAR, c.PC_NEAR, 1e-15);
    EXPECT_REL(Fluid::logPSEUDO, c.logPSEUDO, 1e-9);
    EXPECT_REL(Fluid::logPs, c.logPs, 1e-8);
}

// The constants of a generated fluid class are the generator's computation from its own tables, verbatim.
TEST_P(CurrentTables, GeneratedConstantsAreTheComputationFromTheseTables) {
    const vuvgen::Tables t{set_->gen, set_->sat, set_->con, set_->err};
    const FluidConstants c = compute_constants(m(), t);
    std::ifstream in(table_path(GetParam(), "R1233zdCurrent_model.inc"));
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The whole text is compared, so new tables without a rewritten header, or a change in the
    // header's number format, fail here. A missing file reads as an empty string and fails too.
    EXPECT_EQ(constants_header(m(), c), written);
    // The rule of the pseudo-critical pressure: a quarter of the latent heat at the lowest table pressure.
    const Saturation low = saturation_p(m(), 5000.0), pseudo = saturation_p(m(), c.PSEUDO);
    EXPECT_REL(0.25, (pseudo.vapour.h - pseudo.liquid.h) / (low.vapour.h - low.liquid.h), 1e-8);
    // Exact equality requires the constant to be the very result of the saturation solve at
    // c.PSEUDO, not a value rounded or interpolated on the way.
    EXPECT_EQ(c.HLPSEUDO, pseudo.liquid.h);
    EXPECT_REL(1.14 * c.PC, c.PC_NEAR, 1e-15);
    EXPECT_EQ(1.0, c.MAXLIQFRAC);
}

// ---- axes ----------------------------------------------------------------------------------------------------

bool is_float_of_decimal(double stored, int digits) {
    // Prints the value with the given number of significant digits and reads it back as a float;
    // only a float that is nearest to such a decimal survives. 1309909.75 passes with 8 digits, as
    // 1309909.8 reads back to it, but fails with 7, which give 1309910. The precision is digits -
    // 1 because %e puts one digit before the point.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, stored);
    return double(std::strtof(buf, nullptr)) == stored;
}

TEST_P(Tables, PressureAxisIsTheRoundedGeometricSeries) {
    EXPECT_EQ(5000.0, gen(0, 0, P));
    EXPECT_EQ(2000000.0, gen(kRows - 1, 0, P));
    EXPECT_EQ(5256.95751953125, gen(9, 0, P)); // 5256.957266 rounded to 5256.9573 first
    // The same pressure is held in two roundings: GEN keeps 8 significant digits and ERR keeps 7,
    // so the two files may differ in a row.
    EXPECT_EQ(1309909.75, gen(1000, 0, P));
    EXPECT_EQ(1309910.0, err(1000, 0));
    for (int r = 0; r < kRows; ++r) {
        SCOPED_TRACE(r);
        // 400 is the ratio of the end pressures, so r = 0 gives 5000 and r = 1076 gives 2000000.
        // Neighbouring rows differ by a factor of about 1.0056.
        const double exact = 5000.0 * std::pow(400.0, r / 1076.0);
        const double p = gen(r, 0, P);
        // Two roundings add up: to 8 significant digits, at most 5e-8 relative, and then to float,
        // at most half of kF. The ERR check below has 5e-7 for its 7 digits.
        ASSERT_LE(std::fabs(p - exact), 5e-8 * exact + 0.5 * kF * exact);
        ASSERT_TRUE(is_float_of_decimal(p, 8));
        ASSERT_TRUE(is_float_of_decimal(err(r, 0), 7));
        ASSERT_LE(std::fabs(err(r, 0) - exact), 5e-7 * exact + 0.5 * kF * exact);
        ASSERT_GE(p, 5000.0);
        ASSERT_LE(p, 2000000.0);
        for (int c = 0; c < kGenCols; ++c)
            ASSERT_EQ(p, gen(r, c, P));
        for (int c = 0; c < kSatCols; ++c) {
            ASSERT_EQ(p, sat(r, c, SP));
            ASSERT_EQ(p, con(r, c, 0));
        }
    }
}

TEST_P(Tables, XAxisHoldsTheFloatsNearestTheTwoDecimalValues) {
    EXPECT_EQ(-2.119999885559082, gen(0, 0, X));
    EXPECT_EQ(2.119999885559082, gen(0, 212, X));
    EXPECT_EQ(0.0, gen(0, kColLiquid, X));
    EXPECT_EQ(1.0, gen(0, kColVapour, X));
    EXPECT_EQ(0.5799999833106995, gen(0, 135, X));
    EXPECT_EQ(0.0, sat(0, 0, SX));
    EXPECT_EQ(1.0, sat(0, kSatCols - 1, SX));
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kGenCols; ++c) {
            // Computed from the column number and not by adding steps of 0.02, whose error would
            // build up along the row. Column 135 gives 29 / 50 = 0.58, stored as 0.57999998.
            const double x = (c - 106) / 50.0;
            ASSERT_EQ(double(float(x)), gen(r, c, X)) << r << " " << c; // x is exact to 1e-16: no double rounding
        }
        for (int c = 0; c < kSatCols; ++c) {
            ASSERT_EQ(double(float(c / 50.0)), sat(r, c, SX));
            ASSERT_EQ(sat(r, c, SX), con(r, c, 1));
        }
    }
}

// ---- GEN invariants ----------------------------------------------------------------------------------------

TEST_P(Tables, SaturationTemperatureLatentHeatAndEnthalpyDefinitionOfX) {
    // float rounding of the stored value on top of the printed digits
    EXPECT_NEAR(GetParam().Ts_first_row, gen(0, 0, Ts), GetParam().Ts_tolerance + kF * 300.0);
    EXPECT_NEAR(GetParam().Ts_row_538, gen(538, 0, Ts), GetParam().Ts_tolerance + kF * 300.0);
    for (int r = 0; r < kRows; ++r) {
        SCOPED_TRACE(r);
        // Strictly rising saturation temperature is also what lets the search in the reference
        // state test stop at the right pair of rows.
        if (r > 0) {
            ASSERT_GT(gen(r, 0, Ts), gen(r - 1, 0, Ts));
        }
        const double h0 = gen(r, kColLiquid, H), hx = gen(r, 0, Hx), Tsat = gen(r, 0, Ts);
        ASSERT_LE(std::fabs(gen(r, kColVapour, H) - h0 - hx), kF * (std::fabs(hx) + std::fabs(h0)) + kF * hx);
        for (int c = 0; c < kGenCols; ++c) {
            SCOPED_TRACE(c);
            const double x = gen(r, c, X), h = gen(r, c, H), temperature = gen(r, c, T);
            ASSERT_EQ(Tsat, gen(r, c, Ts));
            ASSERT_EQ(hx, gen(r, c, Hx));
            ASSERT_EQ(0.0, gen(r, c, DTglide));
            // Enthalpy is linear in x over the whole row, outside the dome too. Row 500 of the
            // original set at x = -0.2: 64279.02 - 0.2 * 198394.7 = 24600.08, the recorded value.
            ASSERT_LE(std::fabs(h - (h0 + x * hx)), kF * (std::fabs(h) + std::fabs(h0) + std::fabs(x * hx)));
            // Between the saturated columns, both included, the temperature must equal Tsat bit
            // for bit; outside them it must differ strictly, even one column away.
            if (c < kColLiquid)
                ASSERT_LT(temperature, Tsat);
            else if (c > kColVapour)
                ASSERT_GT(temperature, Tsat);
            else
                ASSERT_EQ(Tsat, temperature);
        }
    }
}

TEST_P(Tables, DomeMixesTheSaturatedValuesLinearly) {
    // Sound speed and isentropic exponent are mixed like the rest; this is the table's convention.
    // In row 500 at x = 0.5 the exponent is (8558.531 + 1.062923) / 2 = 4279.797. Vx is absent
    // because it is constant inside the dome and is checked with its quotient.
    const GenField mixed[] = {V, S, Cp, Mu, Lambda, CpCv, NIs, C, Vp, Hp};
    for (int r = 0; r < kRows; ++r) {
        for (int c = kColLiquid + 1; c < kColVapour; ++c) {
            const double x = gen(r, c, X);
            for (GenField f : mixed) {
                SCOPED_TRACE(testing::Message() << "row " << r << " col " << c << " " << kGenFieldNames[f]);
                const double a = gen(r, kColLiquid, f), b = gen(r, kColVapour, f), v = gen(r, c, f);
                ASSERT_LE(std::fabs(v - ((1 - x) * a + x * b)), kF * (std::fabs(v) + std::fabs(a) + std::fabs(b)));
            }
        }
    }
}

TEST_P(Tables, HpIsLinearInXAndIsentropicExponentFollowsItsRule) {
    for (int r = 0; r < kRows; ++r) {
        const double hp0 = gen(r, kColLiquid, Hp), hp1 = gen(r, kColVapour, Hp), nl = gen(r, kColLiquid, NIs);
        for (int c = 0; c < kGenCols; ++c) {
            SCOPED_TRACE(testing::Message() << "row " << r << " col " << c);
            const double x = gen(r, c, X), hp = gen(r, c, Hp);
            // With h = h0(p) + x * hx(p), the pressure derivative at constant x is linear in x as
            // well, so the two saturated values fix the row. Row 500 at x = -0.2: 0.3837533 + 0.2
            // * 0.1626893 = 0.416291.
            ASSERT_LE(std::fabs(hp - (hp0 + x * (hp1 - hp0))), kF * (std::fabs(hp) + std::fabs(hp0) + std::fabs(hp1)));
            // On the liquid side the column value is the saturated liquid's, repeated unchanged
            // and not recomputed from the local sound speed and volume.
            if (c <= kColLiquid) {
                ASSERT_EQ(nl, gen(r, c, NIs));
            } else if (c >= kColVapour) {
                const double w = gen(r, c, C), n = w * w / (gen(r, c, P) * gen(r, c, V));
                // Rounding of w counts twice and that of p and v once each, half of kF at a time;
                // with the stored exponent's own rounding this makes 2.5 kF, within the 4 allowed.
                ASSERT_LE(std::fabs(gen(r, c, NIs) - n), 4 * kF * n);
            }
        }
        // The liquid's exponent is -(v/p)(dp/dv)_s = c^2 / (p v) too.
        const double wl = gen(r, kColLiquid, C);
        ASSERT_LE(std::fabs(nl - wl * wl / (gen(r, 0, P) * gen(r, kColLiquid, V))), 4 * kF * nl) << r;
    }
}

TEST_P(Tables, VxIsTheDifferenceQuotientOfVAlongTheRow) {
    constexpr double dx = 0.02;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kGenCols; ++c) {
            SCOPED_TRACE(testing::Message() << "row " << r << " col " << c);
            // Centred over two steps inside the row and one-sided over one step at either end, so
            // hi - lo is 2 or 1.
            const int lo = c == 0 ? 0 : c - 1, hi = c == kGenCols - 1 ? c : c + 1;
            const double q = (gen(r, hi, V) - gen(r, lo, V)) / ((hi - lo) * dx);
            const double vx = gen(r, c, Vx);
            // The volumes nearly cancel in the difference, and dividing by dx magnifies their
            // rounding error, so the bound scales with V / dx and not with vx alone.
            ASSERT_LE(std::fabs(vx - q),
                      kF * (std::fabs(vx) + (std::fabs(gen(r, hi, V)) + std::fabs(gen(r, lo, V))) / dx));
        }
        // Here both neighbours lie on the linear mixture, so the slope is the vapour volume minus
        // the liquid volume: 0.2159198 in row 500. The saturated columns are left out, as one
        // neighbour lies outside the dome; column 106 of that row has 0.1080718.
        for (int c = kColLiquid + 1; c < kColVapour; ++c)
            ASSERT_REL(gen(r, kColVapour, V) - gen(r, kColLiquid, V), gen(r, c, Vx), 1e-6) << r << " " << c;
    }
}

// Row-to-row quotients in the valid region: the analytic derivatives and the table agree.
TEST_P(Tables, HpAndVpAgreeWithQuotientsBetweenRows) {
    for (int r = 1; r + 1 < kRows; ++r) {
        // The quotient needs the same column to be valid in all three rows, so the highest of
        // their limits is the start. Cells below a row's limit are extrapolated and need not
        // follow the equation.
        const int first = std::max(xlow_col(r - 1), std::max(xlow_col(r), xlow_col(r + 1)));
        const double dp = gen(r + 1, 0, P) - gen(r - 1, 0, P);
        for (int c = first; c < kGenCols; ++c) {
            SCOPED_TRACE(testing::Message() << "row " << r << " col " << c);
            const double qh = (gen(r + 1, c, H) - gen(r - 1, c, H)) / dp;
            const double qv = (gen(r + 1, c, V) - gen(r - 1, c, V)) / dp;
            const double hp = gen(r, c, Hp), vp = gen(r, c, Vp);
            // Rows are about 0.56 % apart in pressure, so the quotient has a truncation error of
            // its own; the 1e-3 covers that, and the kF term the rounding of the two stored
            // values.
            ASSERT_LE(std::fabs(hp - qh),
                      1e-3 * std::fabs(hp) + kF * (std::fabs(gen(r + 1, c, H)) + std::fabs(gen(r - 1, c, H))) / dp);
            ASSERT_LE(std::fabs(vp - qv), 1e-3 * std::fabs(vp) + kF * (gen(r + 1, c, V) + gen(r - 1, c, V)) / dp);
        }
    }
    // The end rows hold one-sided quotients of the same quantities.
    for (int r : {0, kRows - 1}) {
        const int n = r == 0 ? 1 : kRows - 2;
        // Negative for the top row, whose neighbour lies below it. The quotient is unaffected,
        // since its numerator is reversed too, but the tolerance needs the absolute value.
        const double dp = gen(n, 0, P) - gen(r, 0, P);
        for (int c = std::max(xlow_col(r), xlow_col(n)); c < kGenCols; ++c) {
            SCOPED_TRACE(testing::Message() << "row " << r << " col " << c);
            const double qv = (gen(n, c, V) - gen(r, c, V)) / dp;
            ASSERT_LE(std::fabs(gen(r, c, Vp) - qv),
                      1e-6 * std::fabs(qv) + kF * (gen(n, c, V) + gen(r, c, V)) / std::fabs(dp));
        }
    }
}

TEST_P(Tables, ReferenceStateIsSaturatedLiquidAt233K) {
    int r = 0;
    // Finds the two rows whose saturation temperatures enclose 233.15 K. Both sets start below it,
    // at 231.56 K and 230.79 K, so the search can begin at row 0; the values at 233.15 K are then
    // interpolated linearly in temperature.
    while (gen(r + 1, 0, Ts) < 233.15)
        ++r;
    ASSERT_LE(gen(r, 0, Ts), 233.15);
    const double t = (233.15 - gen(r, 0, Ts)) / (gen(r + 1, 0, Ts) - gen(r, 0, Ts));
    auto at = [&](int f) { return (1 - t) * gen(r, kColLiquid, f) + t * gen(r + 1, kColLiquid, f); };
    EXPECT_NEAR(0.0, at(H), 0.01);
    EXPECT_NEAR(0.0, at(S), 1e-4);
}

// ---- validity range and the continuation below it ---------------------------------------------------------

TEST_P(Tables, LowestValidXIsWhereTheLiquidLeavesTheRangeOfTheEquation) {
    // The higher of the two temperatures is the binding limit; it can differ between data sets,
    // hence the model is asked and no constant is used.
    const double kTlow = std::max(m().set().table_T_low, m().eos().T_triple);
    for (int r = 0; r < kRows; ++r) {
        SCOPED_TRACE(r);
        const int cl = xlow_col(r);
        ASSERT_GE(cl, 0);
        ASSERT_LT(cl, kColLiquid);
        ASSERT_EQ(gen(r, cl, X), err(r, 1)); // on the grid, as the same float
        ASSERT_EQ(gen(r, kGenCols - 1, X), err(r, 2));
        // Going up in pressure the limit may stay or move to lower x, as in the original set: -0.2
        // in row 0, -0.62 in row 538, -2.12 from row 1041.
        if (r > 0) {
            ASSERT_LE(err(r, 1), err(r - 1, 1));
        }
        // The first grid point below x = 0 outside the table's or the equation's range: too dense or too cold.
        auto outside = [&](int c) {
            // V is per mass, so 1 / (V * M) turns it into the molar density that rho_max_liquid is
            // compared with.
            return 1.0 / (gen(r, c, V) * m().eos().M) >= m().eos().rho_max_liquid || gen(r, c, T) <= kTlow;
        };
        // The recorded limit is itself the first point outside, and its right-hand neighbour is
        // still inside. At column 0 the grid may end before the range does, so nothing is demanded
        // there.
        ASSERT_FALSE(outside(cl + 1));
        if (cl > 0) {
            ASSERT_TRUE(outside(cl));
        }
        // Within one grid step of where the row's temperature falls to the triple point.
        if (gen(r, 0, T) > kTlow) {
            ASSERT_EQ(0, cl);
        } else {
            int crossing = 0; // T(crossing) <= TLOW < T(crossing + 1)
            while (gen(r, crossing + 1, T) <= kTlow)
                ++crossing;
            // If temperature ends the range, the limit is the crossing column; if the density
            // bound is met first, it is one column higher.
            ASSERT_TRUE(cl == crossing || cl == crossing + 1) << "xlow col " << cl << " crossing " << crossing;
        }
    }
    EXPECT_EQ(0, xlow_col(kRows - 1)) << "the top row is valid down to the first column";
}

TEST_P(Tables, BelowTheValidRangeTheFirstValidCellContinuesLinearly) {
    int continued_rows = 0;
    for (int r = 0; r < kRows; ++r) {
        const int c0 = xlow_col(r);
        if (c0 == 0)
            continue;
        ++continued_rows;
        const double dx = 0.02;
        for (int c = 0; c < c0; ++c) {
            const double t = (c - c0) * dx;
            // V is missing from the list because its reciprocal, the density, is what continues
            // linearly; it is checked separately below.
            for (GenField f : {T, H, S, Cp, Mu, Lambda, CpCv, C, Hp, Vp}) {
                SCOPED_TRACE(testing::Message() << "row " << r << " col " << c << " " << kGenFieldNames[f]);
                const double a = gen(r, c0, f), b = gen(r, c0 + 1, f);
                // Two columns below the limit t = -0.04, so the expected value is a - 2 * (b - a).
                // The rounding error of b - a is multiplied by the same number of steps, hence the
                // slack that grows with |t| / dx.
                const double expected = a + t * (b - a) / dx;
                const double slack = 2 * kF * (std::fabs(a) + std::fabs(b)) * (1 + std::fabs(t) / dx);
                ASSERT_LE(std::fabs(gen(r, c, f) - expected), slack + 2 * kF * std::fabs(gen(r, c, f)));
            }
            const double ra = 1 / gen(r, c0, V), rb = 1 / gen(r, c0 + 1, V);
            const double rho = ra + t * (rb - ra) / dx;
            ASSERT_LE(std::fabs(1 / gen(r, c, V) - rho), 2 * kF * (ra + rb) * (1 + std::fabs(t) / dx)) << r << " " << c;
            ASSERT_EQ(gen(r, kColLiquid, NIs), gen(r, c, NIs));
        }
    }
    // Keeps the test from passing on nothing: rows valid down to column 0 are skipped above. In
    // the original set rows 0 to 1040 remain.
    EXPECT_GT(continued_rows, 1000);
}

// ---- SAT, CON ----------------------------------------------------------------------------------------------

TEST_P(Tables, SaturationTableRepeatsTheSaturatedGenRecords) {
    // The three lists are matched by position. Despite its name, liquid_of selects the GEN field
    // for both phases; the phase comes from the column, kColLiquid or kColVapour.
    const GenField liquid_of[] = {V, H, S, Cp, Mu, Lambda, C};
    const SatField liquid[] = {Vsl, Hsl, Ssl, Cpsl, Musl, Lambdasl, Csl};
    const SatField vapour[] = {Vsv, Hsv, Ssv, Cpsv, Musv, Lambdasv, Csv};
    for (int r = 0; r < kRows; ++r) {
        SCOPED_TRACE(r);
        // sigma at the row's saturation temperature (stored as a float, hence not bit for bit)
        ASSERT_REL(surface_tension(m(), gen(r, 0, Ts)), sat(r, 0, Sigma), 1e-6);
        for (int i = 0; i < 7; ++i) {
            ASSERT_EQ(gen(r, kColLiquid, liquid_of[i]), sat(r, 0, liquid[i])); // bit for bit
            ASSERT_EQ(gen(r, kColVapour, liquid_of[i]), sat(r, 0, vapour[i]));
        }
        for (int c = 1; c < kSatCols; ++c)
            for (int k = Vsl; k < kSatFields; ++k)
                ASSERT_EQ(sat(r, 0, k), sat(r, c, k)) << c << " " << k;
        const double hx = gen(r, 0, Hx);
        ASSERT_LE(std::fabs(sat(r, 0, Hsv) - sat(r, 0, Hsl) - hx), kF * (2 * hx + std::fabs(sat(r, 0, Hsl))));
        if (r > 0) {
            ASSERT_LT(sat(r, 0, Sigma), sat(r - 1, 0, Sigma));
        }
        for (int c = 0; c < kSatCols; ++c) {
            // Fields 0 and 1 of CON are p and x, covered by the axis tests; fields 2 and 3 are one
            // throughout.
            ASSERT_EQ(1.0, con(r, c, 2));
            ASSERT_EQ(1.0, con(r, c, 3));
        }
    }
}

// ---- the written bytes are exactly what a single-threaded computation of the rows gives ---------------------

TEST_P(Tables, RowsRecomputedOnOneThreadMatchTheFilesBitForBit) {
    // Sized like the full tables because fill_row is given the absolute row number; just the slice
    // of the row in question is compared afterwards.
    vuvgen::Tables fresh{std::vector<float>(set_->gen.size()), std::vector<float>(set_->sat.size()),
                         std::vector<float>(set_->con.size()), std::vector<float>(set_->err.size())};
    // Both ends, whose Vp is one-sided, interior rows, and row 1041, where the original set's
    // valid range first reaches column 0.
    for (int r : {0, 1, 538, 1041, kRows - 1}) {
        SCOPED_TRACE(r);
        fill_row(compute_rows(m(), r, r, 1).front(), r, fresh);
        const size_t g = size_t(r) * kGenCols * kGenFields, s = size_t(r) * kSatCols * kSatFields;
        // memcmp is stricter than comparing floats: 0.0 and -0.0 would count as different.
        EXPECT_EQ(0, std::memcmp(&fresh.gen[g], &set_->gen[g], kGenCols * kGenFields * sizeof(float)));
        EXPECT_EQ(0, std::memcmp(&fresh.sat[s], &set_->sat[s], kSatCols * kSatFields * sizeof(float)));
        EXPECT_EQ(0, std::memcmp(&fresh.err[r * 3], &set_->err[r * 3], 3 * sizeof(float)));
    }
}

TEST(TableRows, ThreadCountDoesNotChangeABit) {
    // The last row is inclusive, so this covers the 17 rows 1060 to 1076, shared out among four
    // threads in the second call.
    const std::vector<RowValues> one = compute_rows(kOriginal, 1060, kRows - 1, 1), four = compute_rows(kOriginal, 1060, kRows - 1, 4);
    ASSERT_EQ(one.size(), four.size());
    for (size_t i = 0; i < one.size(); ++i) {
        SCOPED_TRACE(1060 + i);
        // sizeof gives the size of the data only as long as gen is a fixed-size array; for a
        // vector it would measure the handle.
        EXPECT_EQ(0, std::memcmp(one[i].gen.data(), four[i].gen.data(), sizeof one[i].gen));
        EXPECT_EQ(one[i].xlow_col, four[i].xlow_col);
        EXPECT_EQ(one[i].sigma, four[i].sigma);
    }
}

// The three refused ranges are a negative first row, a last row equal to kRows, which is one too
// many as the end is inclusive, and an end before the start.
TEST(TableRows, RowsOutsideTheTableAreRefused) {
    EXPECT_THROW(compute_rows(kOriginal, -1, 3, 1), SolveError);
    EXPECT_THROW(compute_rows(kOriginal, 5, kRows, 1), SolveError);
    EXPECT_THROW(compute_rows(kOriginal, 7, 6, 1), SolveError);
}

} // namespace
