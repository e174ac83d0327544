// Every entry of the dispatch table, called by slot number, is the operation of that name: checked
// against the scalar C export of the same name, against finite differences of the property it
// differentiates, against the records that hold the same quantity, or by a round trip through the
// solver. A shifted or swapped entry fails here even if header and library agree with each other.
#include <algorithm>
#include <bitset>
#include <cstdio>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "library.h"
#include "slot_list.h"
#include "states.h"
#include "tolerance.h"

namespace {

using namespace hosttest;

// Rows are spaced geometrically: 1076 steps of this ratio lead from 5000 Pa to 2000000 Pa, a
// factor of 400.
constexpr double kPRatio = 1.0055838072628; // pressure ratio of neighbouring table rows
constexpr double kPLow = 5000.0;

// The pressure in the middle (in ln p) of table row r, so a small finite difference stays in one cell.
double cellCentrePressure(int row) { return kPLow * std::exp((row + 0.5) * std::log(kPRatio)); }

// p is in Pa. x below 0 is subcooled liquid, 0 to 1 two-phase and above 1 superheated vapour;
// where is the label shown in failure messages.
struct Point {
    double p, x;
    const char* where;
};

// Works on the library's global instance, which InitialDll and ReleaseDll manage, so the fixture
// must not destroy object_ itself. GoogleTest builds a new fixture for each test, so checked_
// cannot collect across tests; that is why the coverage check and all the marking live in one test
// body.
class SlotTest : public ::testing::Test {
  protected:
    void SetUp() override {
        lib_.need<VoidFn>("InitialDll")();
        // Read after InitialDll, which sets the pointer up; the assertion below keeps the test
        // body from running on a null instance.
        object_ = *lib_.data<void*>("pgRefrigerant");
        ASSERT_NE(nullptr, object_);
    }
    void TearDown() override { lib_.need<VoidFn>("ReleaseDll")(); }

    // Slot n called at (a, b); `checked_` records that the test examined it.
    SlotResult call(int n, double a, double b, double preset = 0.0, int presetStatus = 0) {
        SlotResult r;
        // The two presets are what the result holds before the slot runs, so a test can tell a
        // field the slot wrote from one it left alone.
        callSlot(object_, n, a, b, r, preset, presetStatus);
        return r;
    }
    // Used for reference values. It looks the name up with slotOf and leaves checked_ untouched,
    // so serving as a reference does not count as being tested.
    double value(const char* name, double a, double b) { return call(slotOf(name), a, b).values[0]; }
    // Resolves a name and marks its slot as checked. Use it where the result is asserted, and
    // slotOf for a repeated or supporting call.
    int slot(const char* name) {
        int n = slotOf(name);
        EXPECT_GE(n, 0) << name;
        // A negative number for an unknown name turns into a huge index here, for which
        // bitset::set throws, so the test stops before it calls through a bad slot number.
        checked_.set(static_cast<std::size_t>(n));
        return n;
    }

    // The points used lie mid-cell in x, 0.01 from either edge, so a step of 1e-4 stays well
    // inside the cell.
    double centralX(const char* base, double p, double x, double step = 1e-4) {
        return (value(base, p, x + step) - value(base, p, x - step)) / (2 * step);
    }
    double centralP(const char* base, double p, double x) {
        // The step scales with p: at 300 kPa it is 3 Pa, while the neighbouring rows there are
        // about 1.7 kPa apart.
        const double step = 1e-5 * p;
        return (value(base, p + step, x) - value(base, p - step, x)) / (2 * step);
    }

    // Fields of a record are compared with the named slots; "" skips a field.
    void expectRecord(const char* recordName, const Point& at, const std::vector<const char*>& fieldSlots,
                      double tolerance) {
        // Marks the record as checked, however many of its fields are listed.
        int n = slot(recordName);
        SlotResult r = call(n, at.p, at.x);
        // The position in fieldSlots is the field's index in the record. Fields beyond the end of
        // the list are not compared, so a short list checks just the leading part of a record.
        for (std::size_t i = 0; i < fieldSlots.size(); ++i) {
            if (*fieldSlots[i] == '\0')
                continue;
            SCOPED_TRACE(std::string(recordName) + " field " + std::to_string(i) + " vs " + fieldSlots[i] + " at " +
                         at.where);
            EXPECT_REL(value(fieldSlots[i], at.p, at.x), r.values[i], tolerance);
        }
    }

    // Destroyed with the fixture, after TearDown has run, so the library object still exists when
    // ReleaseDll is called.
    Library lib_;
    void* object_ = nullptr;
    std::bitset<kSlotCount> checked_;
};

const Point kVapour{cellCentrePressure(735), 1.21, "superheated vapour"};
const Point kLiquid{cellCentrePressure(960), -0.09, "subcooled liquid"};
const Point kTwoPhase{cellCentrePressure(600), 0.51, "two-phase"};
const Point kPoints[] = {kVapour, kLiquid, kTwoPhase};

// The one test that walks the whole table; each block marks the slots it checked, and the end
// asserts that none was left out.
TEST_F(SlotTest, EverySlotIsTheNamedOperation) {
    // -- scalar C exports: the export runs the operation of its own name on pgRefrigerant
    for (const Slot& s : kSlots) {
        if (s.shape != Shape::A && s.shape != Shape::B)
            continue;
        auto exported = lib_.function<ScalarFn>(s.name);
        if (exported == nullptr)
            continue; // reachable through the object interface only
        for (const Point& at : kPoints) {
            ReferenceState state = referenceState(object_, at.p, at.x);
            // The arguments depend on the slot: saneArguments takes from the state the two
            // quantities this slot expects, so slots that do not take (p, x) are covered too.
            Arguments args = saneArguments(state, s.index);
            // The export takes pointers, so it gets copies; the slot is then called with the
            // original values whatever the export does to its arguments.
            double a = args.a, b = args.b;
            double viaExport = exported(&a, &b);
            double viaSlot = call(slot(s.name), args.a, args.b).values[0];
            // Compared bit by bit, with no tolerance: equal NaNs pass and +0 differs from -0. A
            // NaN from both sides is therefore not caught here but by NoOperationIsStillPending.
            EXPECT_EQ(0, std::memcmp(&viaExport, &viaSlot, sizeof(double)))
                << "slot " << s.index << " " << s.name << " gives " << viaSlot << ", the export " << viaExport
                << " (" << at.where << ")";
        }
    }

    for (const Point& at : kPoints) {
        SCOPED_TRACE(at.where);
        const double p = at.p, x = at.x;
        // -- values at (p, x): their relations and magnitudes tell them apart
        const double T = value("T_px", p, x), Ts = value("Ts_px", p, x), v = value("v_px", p, x);
        EXPECT_GT(T, 200.0);
        EXPECT_LT(T, 550.0);
        // These four slots are simple combinations of other slots: T - Ts, 1/v, mu * v and Cp * mu
        // / lambda. Recomputing them from the parts should agree to rounding, hence 1e-12.
        EXPECT_REL(T - Ts, call(slot("dTsh_px"), p, x).values[0], 1e-12);
        EXPECT_REL(1.0 / v, call(slot("rho_px"), p, x).values[0], 1e-12);
        EXPECT_REL(value("mu_px", p, x) * v, call(slot("nu_px"), p, x).values[0], 1e-12);
        EXPECT_REL(value("Cp_px", p, x) * value("mu_px", p, x) / value("lambda_px", p, x),
                   call(slot("Pr_px"), p, x).values[0], 1e-12);
        struct Range {
            const char* name;
            double low, high;
        };
        // Several liquid and vapour ranges are disjoint, so a swap of the two shows: musl starts
        // at 5e-5 where musv ends at 3e-5, and rhosl starts at 600 where rhosv ends at 200.
        // Overlapping pairs such as T and Ts need the comparisons further down.
        const Range ranges[] = {{"T_px", 200, 550},       {"Ts_px", 200, 440},        {"h_px", -1e5, 7e5},
                                {"s_px", -500, 2500},      {"Cp_px", 500, 3000},       {"lambda_px", 3e-3, 0.2},
                                {"mu_px", 5e-6, 2e-3},    {"CpCv_px", 1.0, 3.0},
                                {"c_px", 50, 1500},       {"v_px", 5e-4, 5.0},        {"hsl_px", -1e5, 4e5},
                                {"hsv_px", 1.5e5, 6e5},   {"ssl_px", -500, 1800},     {"ssv_px", 500, 2500},
                                {"rhosl_px", 600, 1500},  {"rhosv_px", 0.1, 200},     {"Cpsl_px", 800, 2500},
                                {"Cpsv_px", 500, 2000},   {"musl_px", 5e-5, 2e-3},    {"musv_px", 5e-6, 3e-5},
                                {"csl_px", 200, 1500},    {"csv_px", 80, 200},        {"lambdasl_px", 0.03, 0.2},
                                {"lambdasv_px", 3e-3, 0.03}, {"sigma_px", 1e-4, 0.05}};
        for (const Range& r : ranges) {
            double got = call(slot(r.name), p, x).values[0];
            // Written as two positive comparisons so that a NaN, for which both are false, fails.
            EXPECT_TRUE(got >= r.low && got <= r.high) << r.name << " = " << got;
        }
        // Of the three points only kVapour satisfies this, so n_is_px has its magnitude checked
        // there alone.
        if (x > 1) { // a liquid's rho c^2 / p runs into the hundreds
            const double n = call(slot("n_is_px"), p, x).values[0];
            EXPECT_TRUE(n > 0.3 && n < 3.0) << "n_is_px = " << n;
        }
        EXPECT_EQ(0.0, call(slot("dTglide_p"), p, 0.0).values[0]) << "a pure fluid has no glide";
        EXPECT_EQ(1.0, call(slot("cliq_px"), p, x).values[0]) << "a pure fluid is all one component";
        // Separates T_px from Ts_px, whose ranges overlap. Between 0 and 1 no order is demanded.
        if (x > 1.0) {
            EXPECT_GT(T, Ts);
        } else if (x < 0.0) {
            EXPECT_LT(T, Ts);
        }
        // the saturated record lists every saturated quantity in a documented order
        expectRecord("computeSatValues_px", at,
                     {"", "", "hsl_px", "hsv_px", "ssl_px", "ssv_px", "Cpsl_px", "Cpsv_px", "musl_px", "musv_px",
                      "lambdasl_px", "lambdasv_px", "sigma_px", "csl_px", "csv_px"},
                     1e-6);
        // Fields 0 and 1, left out of the comparison above, hold specific volumes, so their
        // reciprocals are compared with the density slots.
        SlotResult sat = call(slotOf("computeSatValues_px"), p, x);
        EXPECT_REL(1.0 / sat.values[0], value("rhosl_px", p, x), 1e-6);
        EXPECT_REL(1.0 / sat.values[1], value("rhosv_px", p, x), 1e-6);
    }

    // -- partial derivatives: a central difference inside one table cell
    struct Derivative {
        // One slot that differentiates, the slot it differentiates, and the axis: x when alongX is
        // true, otherwise p.
        const char* name;
        const char* base;
        bool alongX;
    };
    // drhodx2_px and drhodp2_px are the slopes of the density along x and along p at fixed x;
    // drhodp_px, checked later, is taken at fixed enthalpy. The last eight entries differentiate
    // the slope slots vp, vx, hp and hx once more.
    const Derivative derivatives[] = {
        {"dTdx_px", "T_px", true},          {"dTdp_px", "T_px", false},          {"dTsdx_px", "Ts_px", true},
        {"dTsdp_px", "Ts_px", false},       {"dCpdx_px", "Cp_px", true},         {"dCpdp_px", "Cp_px", false},
        {"drhodx2_px", "rho_px", true},     {"drhodp2_px", "rho_px", false},     {"dhdx_px", "h_px", true},
        {"dhdp_px", "h_px", false},         {"dsdx_px", "s_px", true},           {"dsdp_px", "s_px", false},
        {"dmudx_px", "mu_px", true},        {"dmudp_px", "mu_px", false},        {"dlambdadx_px", "lambda_px", true},
        {"dlambdadp_px", "lambda_px", false}, {"dCpCvdx_px", "CpCv_px", true},   {"dCpCvdp_px", "CpCv_px", false},
        {"dcdx_px", "c_px", true},          {"dcdp_px", "c_px", false},          {"dn_isdx_px", "n_is_px", true},
        {"dn_isdp_px", "n_is_px", false},   {"dsigmadx_px", "sigma_px", true},   {"dsigmadp_px", "sigma_px", false},
        {"drhosldx_px", "rhosl_px", true},  {"drhosldp_px", "rhosl_px", false},  {"drhosvdx_px", "rhosv_px", true},
        {"drhosvdp_px", "rhosv_px", false}, {"dhsldx_px", "hsl_px", true},       {"dhsldp_px", "hsl_px", false},
        {"dhsvdx_px", "hsv_px", true},      {"dhsvdp_px", "hsv_px", false},      {"dssldx_px", "ssl_px", true},
        {"dssldp_px", "ssl_px", false},     {"dssvdx_px", "ssv_px", true},       {"dssvdp_px", "ssv_px", false},
        {"dCpsldx_px", "Cpsl_px", true},    {"dCpsldp_px", "Cpsl_px", false},    {"dCpsvdx_px", "Cpsv_px", true},
        {"dCpsvdp_px", "Cpsv_px", false},   {"dmusldx_px", "musl_px", true},     {"dmusldp_px", "musl_px", false},
        {"dmusvdx_px", "musv_px", true},    {"dmusvdp_px", "musv_px", false},    {"dlambdasldx_px", "lambdasl_px", true},
        {"dlambdasldp_px", "lambdasl_px", false}, {"dlambdasvdx_px", "lambdasv_px", true},
        {"dlambdasvdp_px", "lambdasv_px", false}, {"dcsldx_px", "csl_px", true}, {"dcsldp_px", "csl_px", false},
        {"dcsvdp_px", "csv_px", false},     {"dcsvdx_px", "csv_px", true},       {"dvpdx_px", "vp_px", true},
        {"dvpdp_px", "vp_px", false},       {"dvxdx_px", "vx_px", true},         {"dvxdp_px", "vx_px", false},
        {"dhpdx_px", "hp_px", true},        {"dhpdp_px", "hp_px", false},        {"dhxdx_px", "hx_px", true},
        {"dhxdp_px", "hx_px", false},
    };
    for (const Point& at : kPoints) {
        for (const Derivative& d : derivatives) {
            // The slot is evaluated once at the point itself, while the expected value comes from
            // two evaluations of the base slot on either side of it.
            const double got = call(slot(d.name), at.p, at.x).values[0];
            const double expected = d.alongX ? centralX(d.base, at.p, at.x) : centralP(d.base, at.p, at.x);
            // a bilinear property is linear along each axis inside a cell; curvature only enters
            // through 1/v in the densities
            const double scale = std::fabs(value(d.base, at.p, at.x)) * (d.alongX ? 1.0 : 1.0 / at.p);
            EXPECT_NEAR(expected, got, 1e-5 * std::fabs(expected) + 1e-9 * scale)
                << d.name << " vs d" << d.base << (d.alongX ? "/dx" : "/dp") << " at " << at.where;
        }
        // the glide column is zero everywhere for a pure fluid, so are its derivatives
        EXPECT_EQ(0.0, call(slot("ddTglidedx_px"), at.p, at.x).values[0]);
        EXPECT_EQ(0.0, call(slot("ddTglidedp_px"), at.p, at.x).values[0]);
    }

    // -- tabulated partial derivatives and density derivatives, away from the saturation lines
    for (const Point& at : {kVapour, kLiquid}) {
        SCOPED_TRACE(at.where);
        const double p = at.p, x = at.x;
        // The slope slots are compared with the slope of the interpolated surface. A tabulated
        // slope need not equal that of the straight piece between grid points, so the tolerances
        // are far wider than for the derivatives above.
        EXPECT_REL(centralX("h_px", p, x), call(slot("hx_px"), p, x).values[0], 2e-3);
        EXPECT_REL(centralP("h_px", p, x), call(slot("hp_px"), p, x).values[0], 5e-2);
        EXPECT_REL(centralX("v_px", p, x), call(slot("vx_px"), p, x).values[0], 5e-2);
        EXPECT_REL(centralP("v_px", p, x), call(slot("vp_px"), p, x).values[0], 5e-2);
        const double drhodx = centralX("rho_px", p, x), drhodp = centralP("rho_px", p, x);
        const double dhdx = centralX("h_px", p, x), dhdp = centralP("h_px", p, x);
        // At constant pressure both rho and h vary with x alone, so the slope of rho over h is the
        // quotient of the two x slopes.
        EXPECT_REL(drhodx / dhdx, call(slot("drhodh_px"), p, x).values[0], 5e-2);
        // At constant enthalpy a rise in p has to be balanced by moving x by -(dh/dp)/(dh/dx), and
        // that shift changes the density too. The second term carries this part, which the slope
        // at fixed x leaves out.
        EXPECT_REL(drhodp - drhodx * dhdp / dhdx, call(slot("drhodp_px"), p, x).values[0], 5e-2);
    }

    // -- properties at (p, h) are those at the (p, x) that has that h
    for (const Point& at : {kVapour, kLiquid}) {
        SCOPED_TRACE(at.where);
        // The enthalpy is computed from (p, x) first, so feeding it back with the same p has to
        // recover x; the (p, h) slots below use the same h.
        const double p = at.p, x = at.x, h = value("h_px", p, x);
        EXPECT_NEAR(x, call(slot("x_ph"), p, h).values[0], 1e-5);
        // Each pair names the (p, h) slot first and its (p, x) counterpart second. The 1e-4
        // tolerance leaves room for the small error in the x recovered from h.
        const char* const pairs[][2] = {{"T_ph", "T_px"},       {"Ts_ph", "Ts_px"},       {"dTsh_ph", "dTsh_px"},
                                        {"rho_ph", "rho_px"},   {"s_ph", "s_px"},         {"Cp_ph", "Cp_px"},
                                        {"lambda_ph", "lambda_px"}, {"mu_ph", "mu_px"},   {"nu_ph", "nu_px"},
                                        {"Pr_ph", "Pr_px"},     {"CpCv_ph", "CpCv_px"},   {"n_is_ph", "n_is_px"},
                                        {"c_ph", "c_px"},       {"drhodp_ph", "drhodp_px"}, {"drhodh_ph", "drhodh_px"}};
        for (const auto& pair : pairs) {
            SCOPED_TRACE(pair[0]);
            EXPECT_REL(value(pair[1], p, x), call(slot(pair[0]), p, h).values[0], 1e-4);
        }
    }

    // -- constants and texts
    struct Constant {
        const char* name;
        double value;
    };
    // Compared with ==, so the library has to return exactly these doubles; a value that was
    // rounded or passed through single precision would fail unless it is exactly representable.
    const Constant constants[] = {
        {"pc", 3572600.0},   {"pcPseudo", 3209792.50473176}, {"pchlPseudo", 275318.806667949},
        {"pchvPseudo", 331837.83329164}, {"Tc", 438.75}, {"xilMax", 1.0}, {"MolarMass", 0.1304961896},
        {"qbegin", -2.12},   {"qend", 2.12},     {"pbegin", 5000.0}, {"pend", 2000000.0}, {"qinc", 0.02},
        {"deltap", 1000.0},  {"Tlow", 195.15},   {"Thigh", 550.0},   {"Tbeg", 228.0},     {"Tend", 510.0},
        {"Tinc", 0.3},
    };
    for (const Constant& c : constants) {
        EXPECT_EQ(c.value, call(slot(c.name), 0, 0).values[0]) << c.name;
        // Not every constant has to be exported; where an export exists it must return the same
        // double as the slot.
        auto exported = lib_.function<ConstantFn>(c.name);
        if (exported != nullptr) {
            EXPECT_EQ(c.value, exported()) << c.name << " export";
        }
    }
    {
        const double ratio = call(slot("FPercentPseudo"), 0, 0).values[0];
        // the latent heat at the pseudo-critical pressure (HVPSEUDO - HLPSEUDO) over the one at 5 kPa
        const double latentPseudo = 331837.83329164 - 275318.806667949;
        // The numerator is about 56519 J/kg. The denominator is taken from the table at the lowest
        // pressure, with saturated vapour at x = 1 and saturated liquid at x = 0.
        const double expected = latentPseudo / (value("hsv_px", kPLow, 1.0) - value("hsl_px", kPLow, 0.0));
        EXPECT_REL(expected, ratio, 1e-12);
        EXPECT_GT(ratio, 0.0);
        EXPECT_LT(ratio, 1.0) << "a fraction, not a percentage";
    }
    struct Text {
        const char* name;
        const char* text;
    };
    for (const Text& t : {Text{"getName", "R1233zd"}, Text{"getVersionInfo", "2.1.12.835"}, Text{"getUnitInfo", "SI"},
                          Text{"getFldFileInfo", "Tesk_20210102"}, Text{"getRefComposition", "R1233zd"}}) {
        const char* got = call(slot(t.name), 0, 0).text;
        // A null text ends the whole test here, since ASSERT returns from the test body and the
        // sections below are then not run.
        ASSERT_NE(nullptr, got) << t.name;
        EXPECT_STREQ(t.text, got) << t.name;
    }
    EXPECT_EQ(1, call(slot("getRefComNum"), 0, 0).number);
    {
        // getVersion fills eight text fields of 200 characters and leaves the two reserved ones alone
        char record[kVersionBytes];
        // The filler makes untouched bytes recognizable: reserved fields 2 and 3, bytes 400 to
        // 799, must still be all Z afterwards.
        std::memset(record, 'Z', sizeof(record));
        // Called through the raw table entry, not through call(), so that the slot writes into
        // this prefilled buffer.
        entryAs<void (*)(void*, char*)>(object_, slot("getVersion"))(object_, record);
        const char* const fields[] = {"Refprop.9.1", "Tesk_20210102", nullptr, nullptr, "VS2010", "release", "SI",
                                      "P(kPa): 5-2000; T(K): 228-510", "2.1.12.835", "SinglePrecision"};
        for (int i = 0; i < 10; ++i) {
            const char* field = record + 200 * i;
            if (fields[i] == nullptr) {
                EXPECT_EQ(std::string(200, 'Z'), std::string(field, 200)) << "reserved field " << i;
            } else {
                // strnlen stops at 200, so a field that fills its whole width is not read on into
                // the next one.
                EXPECT_EQ(std::string(fields[i]), std::string(field, strnlen(field, 200))) << "field " << i;
            }
        }
    }

    // -- records at (p, x)
    for (const Point& at : kPoints) {
        expectRecord("computeGenValues_px", at,
                     {"T_px", "Ts_px", "v_px", "h_px", "s_px", "Cp_px", "mu_px", "lambda_px", "CpCv_px", "n_is_px",
                      "c_px"},
                     1e-6);
        // Field 11, the last one, is not in the list above; for a pure fluid it is zero.
        EXPECT_EQ(0.0, call(slotOf("computeGenValues_px"), at.p, at.x).values[11]) << "glide field";
        // The status starts at -1, so both outcomes show that it was written: kTwoPhase with x =
        // 0.51 has to give 501, and the other two points 0.
        EXPECT_EQ(at.x > 0 && at.x < 1 ? 501 : 0, call(slotOf("computeGenValues_px"), at.p, at.x, 0, -1).status)
            << at.where;
        {
            // the short record writes five fields and leaves the rest of the caller's record alone
            SlotResult r = call(slot("computeGenValues2_px"), at.p, at.x, -7.0);
            const char* const names[] = {"T_px", "Ts_px", "v_px", "h_px", "s_px"};
            for (int i = 0; i < 5; ++i)
                EXPECT_REL(value(names[i], at.p, at.x), r.values[i], 1e-6) << names[i];
            // The record was preset to -7, so fields from index 5 upwards must still hold that
            // value.
            for (int i = 5; i < kGenRefProperties; ++i)
                EXPECT_EQ(-7.0, r.values[i]) << "field " << i;
        }
        // Field 2, the slope of v, is left out here and in the dp record; both are compared with
        // finite differences of v_px in the block that follows.
        expectRecord("computeGenDxValues_px", at,
                     {"dTdx_px", "dTsdx_px", "", "dhdx_px", "dsdx_px", "dCpdx_px", "dmudx_px", "dlambdadx_px",
                      "dCpCvdx_px", "dn_isdx_px", "dcdx_px", "ddTglidedx_px"},
                     1e-9);
        expectRecord("computeGenDpValues_px", at,
                     {"dTdp_px", "dTsdp_px", "", "dhdp_px", "dsdp_px", "dCpdp_px", "dmudp_px", "dlambdadp_px",
                      "dCpCvdp_px", "dn_isdp_px", "dcdp_px", "ddTglidedp_px"},
                     1e-9);
        {
            SlotResult dx = call(slotOf("computeGenDxValues_px"), at.p, at.x);
            SlotResult dp = call(slotOf("computeGenDpValues_px"), at.p, at.x);
            EXPECT_REL(centralX("v_px", at.p, at.x), dx.values[2], 1e-5) << "dv/dx field";
            EXPECT_REL(centralP("v_px", at.p, at.x), dp.values[2], 1e-5) << "dv/dp field";
        }
        // Fields 0 and 1 are slopes of specific volumes, for which the list has no matching slot;
        // the one for the liquid along p is derived from the density slope further down.
        expectRecord("computeSatDxValues_px", at,
                     {"", "", "dhsldx_px", "dhsvdx_px", "dssldx_px", "dssvdx_px", "dCpsldx_px", "dCpsvdx_px",
                      "dmusldx_px", "dmusvdx_px", "dlambdasldx_px", "dlambdasvdx_px", "dsigmadx_px", "dcsldx_px",
                      "dcsvdx_px"},
                     1e-9);
        expectRecord("computeSatDpValues_px", at,
                     {"", "", "dhsldp_px", "dhsvdp_px", "dssldp_px", "dssvdp_px", "dCpsldp_px", "dCpsvdp_px",
                      "dmusldp_px", "dmusvdp_px", "dlambdasldp_px", "dlambdasvdp_px", "dsigmadp_px", "dcsldp_px",
                      "dcsvdp_px"},
                     1e-9);
        {
            SlotResult dp = call(slotOf("computeSatDpValues_px"), at.p, at.x);
            const double vsl = 1.0 / value("rhosl_px", at.p, at.x);
            // From v = 1/rho follows dv/dp = -(drho/dp) / rho^2, which is -(drho/dp) * v^2.
            EXPECT_REL(-value("drhosldp_px", at.p, at.x) * vsl * vsl, dp.values[0], 1e-6) << "dvsl/dp field";
        }
        expectRecord("computeGenThermalValues_px", at, {"h_px", "s_px", "T_px", "Ts_px", "rho_px", "dTsh_px"}, 1e-6);
        {
            SlotResult r = call(slotOf("computeGenThermalValues_px"), at.p, at.x);
            // Exact equality holds because the same subtraction is repeated on the same doubles;
            // taking T or Ts from another evaluation could differ in the last bits.
            EXPECT_EQ(r.values[2] - r.values[3], r.values[5]) << "dTsh is its own T minus its own Ts";
        }
        expectRecord("computeGenTransportValues_px", at,
                     {"Cp_px", "mu_px", "lambda_px", "CpCv_px", "n_is_px", "c_px"}, 1e-6);
        expectRecord("computeSatThermalValues_px", at,
                     {"rhosl_px", "rhosv_px", "hsl_px", "hsv_px", "ssl_px", "ssv_px"}, 1e-6);
        expectRecord("computeSatTransportValues_px", at,
                     {"Cpsl_px", "Cpsv_px", "musl_px", "musv_px", "lambdasl_px", "lambdasv_px", "sigma_px", "csl_px",
                      "csv_px"},
                     1e-6);
        {
            // The result holds 20 liquid concentrations followed by 20 vapour ones. With a single
            // component just the first of each group, index 0 and 20, is written; the other 38
            // keep the preset of -7.
            SlotResult r = call(slot("computeConcentration_px"), at.p, at.x, -7.0);
            EXPECT_EQ(1.0, r.values[0]) << "liquid concentration of the single component";
            EXPECT_EQ(1.0, r.values[20]) << "vapour concentration of the single component";
            for (int i = 1; i < 20; ++i) {
                EXPECT_EQ(-7.0, r.values[i]) << "cliq[" << i << "]";
                EXPECT_EQ(-7.0, r.values[20 + i]) << "cvap[" << i << "]";
            }
        }
        // pipe records
        expectRecord("computeGenValuesPipePH_px", at, {"T_px", "Ts_px", "rho_px", "Cp_px", "mu_px", "lambda_px"}, 1e-6);
        // the pipe record differences h and v itself instead of reading the tabulated slopes
        expectRecord("computeGenValuesPipePH_px", at, {"", "", "", "", "", "", "drhodp_px", "drhodh_px"}, 2e-2);
        // This record carries the slope slots themselves, so all eleven fields agree to 1e-6,
        // unlike the density slopes of the record above, which are held to 2e-2.
        expectRecord("computeGenValuesPipePX_px", at,
                     {"T_px", "Ts_px", "rho_px", "h_px", "Cp_px", "mu_px", "lambda_px", "hp_px", "hx_px", "vp_px",
                      "vx_px"},
                     1e-6);
        expectRecord("computeGenValuesPipev2_px", at, {"T_px", "Ts_px", "rho_px", "Cp_px", "mu_px", "lambda_px"}, 1e-6);
        // Unlike computeSatValues_px, this record stores densities in its first two fields, so
        // they are compared directly, without reciprocals.
        expectRecord("computeSatValuesPipe_px", at,
                     {"rhosl_px", "rhosv_px", "hsl_px", "hsv_px", "Cpsl_px", "Cpsv_px", "musl_px", "musv_px",
                      "lambdasl_px", "lambdasv_px", "sigma_px"},
                     1e-6);
        // The density slope in this record is the one at fixed x, drhodp2_px, and not the one at
        // fixed enthalpy that computeGenValuesPipePH_px returns.
        expectRecord("computeDpGenValuesPipev2_px", at,
                     {"dTdp_px", "dTsdp_px", "drhodp2_px", "dCpdp_px", "dmudp_px", "dlambdadp_px"}, 1e-6);
        expectRecord("computeDxGenValuesPipev2_px", at,
                     {"dTdx_px", "dTsdx_px", "drhodx2_px", "dCpdx_px", "dmudx_px", "dlambdadx_px"}, 1e-6);
        expectRecord("computeDpSatValuesPipe_px", at,
                     {"drhosldp_px", "drhosvdp_px", "dhsldp_px", "dhsvdp_px", "dCpsldp_px", "dCpsvdp_px",
                      "dmusldp_px", "dmusvdp_px", "dlambdasldp_px", "dlambdasvdp_px", "dsigmadp_px"},
                     1e-6);
        expectRecord("computeDxSatValuesPipe_px", at,
                     {"drhosldx_px", "drhosvdx_px", "dhsldx_px", "dhsvdx_px", "dCpsldx_px", "dCpsvdx_px",
                      "dmusldx_px", "dmusvdx_px", "dlambdasldx_px", "dlambdasvdx_px", "dsigmadx_px"},
                     1e-6);
        // With a preset of -1, a 1 shows that the two general records write their status, while a
        // remaining -1 shows that the two saturated ones leave it alone.
        EXPECT_EQ(1, call(slotOf("computeDpGenValuesPipev2_px"), at.p, at.x, 0, -1).status);
        EXPECT_EQ(1, call(slotOf("computeDxGenValuesPipev2_px"), at.p, at.x, 0, -1).status);
        EXPECT_EQ(-1, call(slotOf("computeDpSatValuesPipe_px"), at.p, at.x, 0, -1).status) << "status not written";
        EXPECT_EQ(-1, call(slotOf("computeDxSatValuesPipe_px"), at.p, at.x, 0, -1).status) << "status not written";
    }

    // -- solvers and state records: from the inputs of a state back to that state. Some pairs are
    // ill-posed in one phase (an isentrope and an isochore of the liquid are nearly parallel), so a
    // slot passes when it finds at least one of the states; the misses are printed for the record.
    const Point solverPoints[] = {kVapour, kLiquid, {cellCentrePressure(900), 1.5, "superheated, 0.8 MPa"}};
    for (const Slot& s : kSlots) {
        const char* q1;
        const char* q2;
        char buffer[2][8];
        const std::string name = s.name;
        // rfind with position 0 matches only at the start of the name, so this reads as "starts
        // with". The underscore in p_ keeps constants such as pc and pbegin out.
        const bool solver = name.rfind("px_", 0) == 0 || name.rfind("p_", 0) == 0 || name.rfind("x_p", 0) == 0 ||
                            name == "h_pT" || name == "h_ps";
        const bool stateRecord =
            (name.rfind("computeGenValues_", 0) == 0 || name.rfind("computeSatValues_", 0) == 0) &&
            name.substr(name.size() - 3) != "_px";
        if ((!solver && !stateRecord) || !inputPair(s.name, q1, q2, buffer))
            continue;
        // Marks the slot once, before the points are tried; the judgement follows after the loop.
        slot(s.name);
        std::string misses;
        int found = 0;
        for (const Point& at : solverPoints) {
            // state holds the quantities at this point and is the source of the input pair, while
            // sat is what the computeSatValues_ records must reproduce.
            const ReferenceState state = referenceState(object_, at.p, at.x);
            const SlotResult sat = call(slotOf("computeSatValues_px"), at.p, at.x);
            const Arguments args = saneArguments(state, s.index);
            const SlotResult r = call(s.index, args.a, args.b, 0.0, 0);
            // Relative above 1 and absolute below: with 1e-4 a pressure of 300000 may be off by 30
            // Pa, and an expected 0 by 1e-4. A NaN makes the comparison false and counts as a
            // miss.
            auto near = [](double expected, double actual, double tol) {
                return std::fabs(actual - expected) <= tol * std::max(1.0, std::fabs(expected));
            };
            bool ok = true;
            if (s.shape == Shape::P || name.rfind("computeGenValues_", 0) == 0) {
                // x is compared absolutely, because it runs through zero and a relative tolerance
                // would be meaningless there.
                ok = near(at.p, r.values[0], 1e-4) && std::fabs(at.x - r.values[1]) < 2e-4 && r.status == 0;
                if (s.shape == Shape::R)
                    ok = ok && near(state.T, r.values[2], 1e-4) && near(state.h, r.values[5], 1e-4);
            } else if (name.rfind("computeSatValues_", 0) == 0) {
                // These records have the same layout as computeSatValues_px, with no leading p and
                // x, so the fields are compared index by index.
                for (int i = 0; i < kSatRefProperties; ++i)
                    ok = ok && near(sat.values[i], r.values[i], 1e-3);
                ok = ok && r.status == 0;
            } else if (name == "h_pT" || name == "h_ps") {
                ok = near(state.h, r.values[0], 1e-5);
            } else if (name.rfind("p_", 0) == 0) {
                ok = near(at.p, r.values[0], 1e-4);
            } else {
                // What remains are the slots whose name starts with x_p, which return x in field
                // 0.
                ok = std::fabs(at.x - r.values[0]) < 2e-4 && (s.shape != Shape::X || r.status == 0);
            }
            if (ok) {
                ++found;
            } else {
                // Records the inputs as well as the result, so a miss can be reproduced with a
                // single call.
                misses += std::string("\n  ") + at.where + ": (" + std::to_string(args.a) + ", " +
                          std::to_string(args.b) + ") gave " + std::to_string(r.values[0]) +
                          (r.count > 1 ? ", " + std::to_string(r.values[1]) : std::string()) + " status " +
                          std::to_string(r.status);
            }
        }
        // One recovered state is enough to show that the slot is the named operation; a slot that
        // recovers none fails and lists all its misses.
        EXPECT_GT(found, 0) << "slot " << s.index << " " << name << " reproduces none of the states:" << misses;
        if (found > 0 && !misses.empty())
            std::printf("note: %s misses%s\n", s.name, misses.c_str());
    }

    // The marks come from slot() and expectRecord() in every section above, so a new table entry
    // without a check is named here and fails the test.
    std::string unchecked;
    for (int n = 0; n < kSlotCount; ++n)
        if (!checked_.test(static_cast<std::size_t>(n)))
            unchecked += " " + std::string(kSlots[n].name);
    EXPECT_TRUE(unchecked.empty()) << "slots without a check:" << unchecked;
}

// An operation still being written returns NaN (or nothing); this lists every one at a sane state.
TEST_F(SlotTest, NoOperationIsStillPending) {
    // Holds the names already reported, so a slot that is pending at several state points is
    // listed and counted once.
    std::string pending;
    int count = 0;
    for (const StatePoint& point : kStatePoints) {
        ReferenceState state = referenceState(object_, point.p, point.x);
        for (int n = 0; n < kSlotCount; ++n) {
            Arguments args = saneArguments(state, n);
            SlotResult r;
            callSlot(object_, n, args.a, args.b, r);
            bool isPending = false;
            // How pending shows depends on what the slot returns: a null or empty text, an empty
            // first version field, a count of zero or less, or a NaN in any returned number.
            switch (kSlots[n].shape) {
            case Shape::Text:
            case Shape::Composition: isPending = r.text == nullptr || *r.text == '\0'; break;
            case Shape::Version: isPending = r.version[0] == '\0'; break;
            case Shape::Count: isPending = r.number <= 0; break;
            default:
                for (int i = 0; i < r.count; ++i)
                    isPending = isPending || std::isnan(r.values[i]);
            }
            // Names are stored and searched with a space on both sides so that only whole names
            // match; without them s_px would be found inside Ts_px and never be reported.
            if (isPending && pending.find(" " + std::string(kSlots[n].name) + " ") == std::string::npos) {
                pending += " " + std::string(kSlots[n].name) + " ";
                ++count;
            }
        }
    }
    EXPECT_EQ(0, count) << count << " operations still pending:" << pending;
}

} // namespace
