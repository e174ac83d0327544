// Every operation of both object interfaces with hostile values in every argument position and
// in combination with valid ones, in both interpolation modes: each call returns, leaves only a
// documented status, and no solver is slow on any input. The slowest calls are printed.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hostile.h"
#include "library.h"
#include "slot_list.h"
#include "states.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// A sanitizer's instrumentation slows every call, so this macro switches to the larger runaway
// limit below. GCC announces a sanitizer through the __SANITIZE_ macros, Clang through
// __has_feature.
#define VUV_TIMING_IS_MEANINGLESS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(undefined_behavior_sanitizer)
// The feature query sits in its own nested #if because a preprocessor without __has_feature could
// not parse it on the same line as the defined() test.
#define VUV_TIMING_IS_MEANINGLESS 1
#endif
#endif

namespace {

using namespace hosttest;
using namespace reliability;

// Exceeding this only prints a line; the test fails on kRunawayNs alone.
constexpr double kSolverBudgetNs = 100000.0; // 100 microseconds: the aim for every solve
// Far beyond any legitimate solve: a call this slow is a runaway search.
#ifdef VUV_TIMING_IS_MEANINGLESS
constexpr double kRunawayNs = 250e6;
#else
constexpr double kRunawayNs = 100e6;
#endif

// Longest call seen for one operation in one mode, with the two arguments that caused it. The
// start value of -1 lies below any elapsed time, so the first call always replaces it and a and b
// then hold inputs that were really used.
struct Slowest {
    std::int64_t ns = -1;
    double a = 0, b = 0;
};

// The interpolation modes, each swept on its own.
constexpr int kModes = 3;
// Indexed by the same mode number that setMode takes, so the order here must match the flags set
// there.
const char* const kModeNames[kModes] = {"bilinear", "bicubic", "accurate"};

// Formats an argument pair for messages, using the label where the bits match a hostile value: NaN
// and 0.5 give "(NaN, 0.5)".
std::string inputs(double a, double b) { return "(" + describe(a) + ", " + describe(b) + ")"; }

// Gives each test its own object. The interpolation mode is not part of that object but lives in
// flags exported by the library, so TearDown puts them back to mode 0 before destroying the
// object.
class HostileOperations : public ::testing::Test {
  protected:
    void SetUp() override { object_ = lib_.need<CreateFn>("createRefrigerant")(); }
    void TearDown() override {
        setMode(0);
        lib_.need<FreeFn>("destroyRefrigerant")(object_);
    }
    // Mode 0 sets only Use_bilinear and mode 2 only Use_accurate. Mode 1 clears both, and that
    // combination selects bicubic.
    void setMode(int mode) {
        *lib_.data<bool>("Use_bilinear") = mode == 0;
        *lib_.data<bool>("Use_accurate") = mode == 2;
    }
    Library lib_;
    void* object_ = nullptr;
};

// Works in two passes. The first sweeps all argument pairs, checks the status codes and remembers
// the slowest input per operation and mode; the second re-times only those inputs, so one
// disturbed measurement in the sweep cannot fail the test.
TEST_F(HostileOperations, EveryOperationReturnsWithADocumentedStatus) {
    // worst call per operation and interpolation mode
    std::vector<Slowest> slowestOf[kModes] = {std::vector<Slowest>(kSlotCount), std::vector<Slowest>(kSlotCount),
                                              std::vector<Slowest>(kSlotCount)};
    std::vector<std::string> violations;
    long calls = 0;
    // Pressure and x of the valid states. The second has a negative x and is therefore swept in
    // bilinear mode only.
    const StatePoint states[] = {{300000.0, 1.2}, {120000.0, -0.15}};
    for (int mode = 0; mode < kModes; ++mode) {
        setMode(mode);
        std::vector<Slowest>& slowest = slowestOf[mode];
        const std::int64_t modeStart = nowNanoseconds();
        for (const StatePoint& point : states) {
            if (mode != 0 && point.x < 0)
                continue; // one state suffices for the slower bicubic and accurate passes
            // Computed after setMode, so the valid arguments come from the mode being swept.
            const ReferenceState state = referenceState(object_, point.p, point.x);
            for (int n = 0; n < kSlotCount; ++n) {
                const Slot& slot = kSlots[n];
                const Arguments sane = saneArguments(state, n);
                // The valid value comes first in both lists, so the nested loops cover valid with
                // valid, hostile with valid in either position, and hostile with hostile. With 27
                // hostile values a two-argument operation gets 28 * 28 = 784 calls per state.
                std::vector<double> firsts{sane.a}, seconds{sane.b};
                // Operations of these shapes keep the single valid pair and are called once per
                // state.
                const bool noInputs = slot.shape == Shape::C || slot.shape == Shape::Text ||
                                      slot.shape == Shape::Count || slot.shape == Shape::Version ||
                                      slot.shape == Shape::Composition;
                if (!noInputs) {
                    for (const Hostile& h : kHostile)
                        firsts.push_back(h.value);
                    // Shape B varies only its first argument, which makes 28 calls instead of 784.
                    if (slot.shape != Shape::B)
                        for (const Hostile& h : kHostile)
                            seconds.push_back(h.value);
                }
                // For the other shapes r.status is not examined; they only have to return and are
                // timed.
                const bool hasStatus = slot.shape == Shape::X || slot.shape == Shape::R || slot.shape == Shape::P;
                SlotResult r;
                for (double a : firsts) {
                    for (double b : seconds) {
                        const std::int64_t start = nowNanoseconds();
                        callSlot(object_, n, a, b, r, 0.0, 0);
                        const std::int64_t elapsed = nowNanoseconds() - start;
                        ++calls;
                        // The record is shared by all states of a mode, so the worst input may
                        // come from either of them.
                        if (elapsed > slowest[n].ns)
                            slowest[n] = {elapsed, a, b};
                        // The 0 given to statusAllowed must equal the last argument of callSlot
                        // above, because the saturated pipe derivative records pass only if that
                        // value is still there afterwards. The list stops at 40 entries to keep
                        // the failure message readable; a single entry already fails the test.
                        if (hasStatus && !statusAllowed(slot.name, r.status, 0) && violations.size() < 40)
                            violations.push_back(std::string(slot.name) + inputs(a, b) + " status " +
                                                 std::to_string(r.status) + " (" + kModeNames[mode] + ")");
                    }
                }
            }
        }
        std::printf("%s sweep: %.2f s\n", kModeNames[mode], (nowNanoseconds() - modeStart) * 1e-9);
    }
    std::printf("hostile sweep of the property interface: %ld calls\n", calls);
    std::string list;
    for (const std::string& v : violations)
        list += "\n  " + v;
    // A non-fatal check, so the timing pass still runs and reports after a status violation.
    EXPECT_TRUE(violations.empty()) << "undocumented status codes:" << list;

    // per mode: the ten slowest operations at their slowest inputs, and every solver whose worst
    // input, re-timed, takes longer than the budget in the best of five runs
    std::vector<std::string> slow[kModes], runaway;
    for (int mode = 0; mode < kModes; ++mode) {
        const std::vector<Slowest>& slowest = slowestOf[mode];
        std::vector<int> order(kSlotCount);
        for (int n = 0; n < kSlotCount; ++n)
            order[n] = n;
        // Sorts operation numbers rather than the records, so each entry still leads to both its
        // timing and its name. The loop below reads ten entries and needs kSlotCount to be at
        // least that.
        std::sort(order.begin(), order.end(), [&](int x, int y) { return slowest[x].ns > slowest[y].ns; });
        std::printf("ten slowest operations, %s (single call, worst input):\n", kModeNames[mode]);
        for (int i = 0; i < 10; ++i) {
            const Slowest& s = slowest[order[i]];
            std::printf("  %8.1f us  %-28s %s\n", s.ns / 1000.0, kSlots[order[i]].name, inputs(s.a, s.b).c_str());
        }
        // The sweep ended in the last mode, so the mode has to be selected again for its worst
        // inputs to be timed under the same conditions.
        setMode(mode);
        for (int n = 0; n < kSlotCount; ++n) {
            const Slowest& s = slowest[n];
            // Minus one means no run yet. The minimum of the five runs is kept because scheduling
            // and cold caches can only lengthen a call.
            std::int64_t best = -1;
            SlotResult r;
            for (int run = 0; run < 5; ++run) {
                const std::int64_t start = nowNanoseconds();
                callSlot(object_, n, s.a, s.b, r, 0.0, 0);
                const std::int64_t elapsed = nowNanoseconds() - start;
                best = best < 0 ? elapsed : std::min(best, elapsed);
            }
            // Applies to every operation, whereas the budget below covers only solvers and state
            // records. In a normal build a solver at 150000 ns is listed as "150 us" and passes,
            // while one at 120000000 ns enters both lists and fails.
            if (best > kRunawayNs)
                runaway.push_back(std::string(kSlots[n].name) + inputs(s.a, s.b) + ": " +
                                  std::to_string(best / 1000) + " us");
            if (best > kSolverBudgetNs && (isSolver(kSlots[n].name) || isStateRecord(kSlots[n].name)))
                slow[mode].push_back(std::string(kSlots[n].name) + inputs(s.a, s.b) + ": " +
                                     std::to_string(best / 1000) + " us");
        }
    }
    setMode(0);
    std::string slowList[kModes];
    for (int mode = 0; mode < kModes; ++mode)
        for (const std::string& v : slow[mode])
            slowList[mode] += "\n  " + v;
    // Over the aim is a finding to take up with the solver's owner, not a failure: the searches run
    // their documented step limits on inputs no state has. A runaway search fails.
    for (int mode = 0; mode < kModes; ++mode)
        if (!slow[mode].empty())
            std::printf("%s solvers over 100 us at their worst input:%s\n", kModeNames[mode],
                        slowList[mode].c_str());
    std::string runawayList;
    for (const std::string& v : runaway)
        runawayList += "\n  " + v;
    EXPECT_TRUE(runaway.empty()) << "calls beyond " << kRunawayNs / 1e6 << " ms:" << runawayList;
}

// The fixed answers to hostile input: a pressure or quality that is not a number selects the edge
// cell and yields a non-number; a pressure below the tables, or not a number, is reported as 302 by
// every record.
TEST_F(HostileOperations, NonNumbersPropagateAndLowPressuresReport302) {
    const double nan = Limits::quiet_NaN();
    const char* const generalValues[] = {"T_px",  "Ts_px",   "dTsh_px", "h_px", "rho_px", "s_px", "Cp_px", "lambda_px",
                                         "mu_px", "nu_px",   "Pr_px",   "CpCv_px", "n_is_px", "c_px", "v_px"};
    const char* const saturatedValues[] = {"hsl_px", "hsv_px", "rhosl_px", "rhosv_px", "ssl_px", "ssv_px",
                                           "Cpsl_px", "Cpsv_px", "musl_px", "musv_px", "csl_px", "csv_px",
                                           "lambdasl_px", "lambdasv_px", "sigma_px"};
    for (int mode = 0; mode < kModes; ++mode) {
        setMode(mode);
        SCOPED_TRACE(kModeNames[mode]);
        // One quality below the range 0 to 1, one inside it and one above.
        for (double x : {-0.1, 0.5, 1.2}) {
            for (const char* name : generalValues) {
                EXPECT_TRUE(std::isnan(slotValue(object_, name, nan, x))) << name << "(NaN, " << x << ")";
                EXPECT_TRUE(std::isnan(slotValue(object_, name, 300000.0, nan))) << name << "(300000, NaN)";
            }
            // Only the pressure is made a non-number here; nothing is asserted for these
            // operations when x is NaN.
            for (const char* name : saturatedValues)
                EXPECT_TRUE(std::isnan(slotValue(object_, name, nan, x))) << name << "(NaN, " << x << ")";
        }
        EXPECT_TRUE(std::isnan(slotValue(object_, "dTglide_p", nan, 0.0)));
        SlotResult r;
        callSlot(object_, slotOf("computeGenValues_px"), nan, 1.2, r, 0.0, 0);
        // Field 11 is exempt and may hold an ordinary number; every other field must be NaN.
        for (int i = 0; i < kGenRefProperties; ++i)
            EXPECT_TRUE(std::isnan(r.values[i]) || i == 11) << "computeGenValues_px(NaN, 1.2) field " << i;

        const char* const records[] = {"computeGenValuesPipePH_px", "computeGenValuesPipePX_px",
                                       "computeGenValuesPipev2_px", "computeSatValuesPipe_px",
                                       "computeGenValues_px",        "computeGenValues2_px",
                                       "computeSatValues_px",        "computeGenDxValues_px",
                                       "computeSatDxValues_px",      "computeGenDpValues_px",
                                       "computeSatDpValues_px",      "computeGenThermalValues_px",
                                       "computeGenTransportValues_px", "computeSatThermalValues_px",
                                       "computeSatTransportValues_px"};
        // a pressure that is not a number is no valid state either
        for (double p : {4999.0, 1.0, 0.0, -1e300, nan}) {
            for (const char* name : records) {
                // The last argument is -1, which is no documented status, so a 302 found
                // afterwards was written by the call itself.
                callSlot(object_, slotOf(name), p, 0.5, r, 0.0, -1);
                EXPECT_EQ(302, r.status) << name << "(" << p << ", 0.5)";
            }
        }
    }
}

// Unit conversions take any double and follow IEEE arithmetic; the exported ones are the slots of
// the same name.
TEST(HostileUnits, EveryConversionReturnsAndTheExportsAreTheirSlots) {
    Library lib;
    auto createUnit = lib.function<CreateFn>("createUnit");
    ASSERT_NE(nullptr, createUnit) << "createUnit is not exported";
    void* unit = createUnit();
    lib.need<VoidFn>("InitialDll2")();
    long calls = 0;
    std::vector<std::string> mismatched;
    for (int n = 0; n < kUnitSlotCount; ++n) {
        const UnitSlot& s = kUnitSlots[n];
        // At most one of the two pointers is set, matching the argument count. Both stay null for
        // a conversion that is not exported under its slot name.
        Unit1Fn one = s.arguments == 1 ? lib.function<Unit1Fn>(s.name) : nullptr;
        Unit2Fn two = s.arguments == 2 ? lib.function<Unit2Fn>(s.name) : nullptr;
        for (const Hostile& a : kHostile) {
            for (const Hostile& b : kHostile) {
                const double viaSlot = callUnitSlot(unit, n, a.value, b.value);
                ++calls;
                // Starting from the slot's own result makes the comparison hold trivially when
                // there is no export. The exports take pointers, so they get fresh copies instead
                // of the constant table entries.
                double x = a.value, y = b.value, viaExport = viaSlot;
                if (one != nullptr)
                    viaExport = one(&x);
                if (two != nullptr)
                    viaExport = two(&x, &y);
                // Compares bits because == would reject two equal NaNs and accept +0 against -0.
                if (std::memcmp(&viaSlot, &viaExport, sizeof(double)) != 0 && mismatched.size() < 20)
                    mismatched.push_back(std::string(s.name) + inputs(a.value, b.value));
                // The second value is unused by one-argument conversions, so one pass is enough.
                // The 28 of them take 27 calls each and the 5 others 729 each, 4401 in total.
                if (s.arguments == 1)
                    break;
            }
        }
    }
    std::printf("hostile sweep of the unit interface: %ld calls\n", calls);
    std::string list;
    for (const std::string& m : mismatched)
        list += " " + m;
    EXPECT_TRUE(mismatched.empty()) << "export differs from its slot:" << list;
    // The literal slot numbers here and below are positions in kUnitSlots and must follow any
    // change of its order.
    EXPECT_TRUE(std::isnan(callUnitSlot(unit, 0, Limits::quiet_NaN(), 0.0))) << "F_to_K(NaN)";
    EXPECT_TRUE(std::isinf(callUnitSlot(unit, 10, 1.0, 0.0))) << "Mol_to_kg(1, 0) divides by zero";
    lib.need<VoidFn>("ReleaseDll2")();
    lib.need<FreeFn>("deleteUnit")(unit);
}

} // namespace
