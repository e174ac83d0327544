// The lean state entry vuvStateValue from a host that only has the library's file: every field it names is
// the bits vuvStateWith writes to that field at the same inputs, with the same status, over a table of
// states (inside the tables, next to the lines, at and beyond their edges, and failing inputs) in both data
// sets and all three interpolation modes.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "library.h"
#include "states.h"

namespace {

using namespace hosttest;

using StateFn = void (*)(void *, const char *, const double *, const char *, const double *, double *, double *,
                         double *, double *, double *, double *, double *, double *, double *, double *, double *,
                         double *, double *, double *, int *);
using ValueFn = void (*)(void *, const char *, const double *, const char *, const double *, const char *, double *,
                         int *);

// The order must match the values array in callsOn, which is indexed in parallel. Index 0 has to
// stay "p", since the loop there uses i == 0 to recognise pairs with pressure.
const char *const kInputs[] = {"p", "x", "T", "Ts", "h", "s", "v", "dTsh"};
// vuvStateWith's outputs, in its order
const char *const kFields[] = {"p",  "x",  "T",      "Ts",   "v",    "h", "s",
                               "Cp", "mu", "lambda", "CpCv", "n_is", "c", "dTglide"};

// Holds the values themselves; the test passes their addresses to the library, so a Call must
// outlive the calls made with it.
struct Call {
    const char *name1, *name2;
    double a, b;
    bool nullFirst; // the first value pointer is null
};

// Comparing bits is stricter than ==, and works for failures too: a NaN equals a NaN with the same
// bits, while 0.0 and -0.0 count as different.
std::uint64_t bitsOf(double v) {
    std::uint64_t u;
    std::memcpy(&u, &v, sizeof u);
    return u;
}

// Inputs at the states of a grid over and beyond the tables, every pair with p at each, every other pair
// at a few (the full search), and inputs no state has.
std::vector<Call> callsOn(void *object) {
    // Ten pressures and twenty qualities give 200 states. Each state yields 7 pairs with p, 1400
    // in all. Of the 4200 other pairs every 23rd is kept, which is 182. Both orders of each pair
    // are added, making 3164 calls, and the 19 failing ones bring the total to 3183.
    std::vector<Call> calls;
    const double pressures[] = {5000.0, 5003.0, 12000.0, 80000.0, 300000.0, 1.1e6, 1.999e6, 2e6, 4000.0, 2.5e6};
    const double qualities[] = {-2.12, -2.0, -1.3, -0.5,       -0.02, -1e-7, 0.0, 1e-7, 0.01, 0.3,
                                0.5,   0.97, 1.0,  1.0 + 1e-7, 1.02,  1.4,   2.0, 2.12, -2.3, 2.3};
    // Counts only pairs without p, because the || skips the increment when i is 0. It runs on
    // across states: with 21 such pairs per state and a step of 23, the chosen pair shifts instead
    // of being the same one each time.
    int k = 0;
    for (double p : pressures)
        for (double x : qualities) {
            const ReferenceState st = referenceState(object, p, x);
            const double values[] = {st.p, st.x, st.T, st.Ts, st.h, st.s, st.v, st.dTsh};
            for (int i = 0; i < 8; ++i)
                for (int j = i + 1; j < 8; ++j)
                    if (i == 0 || ++k % 23 == 0) {
                        // Added in both orders, since the caller may name the two inputs either
                        // way round.
                        calls.push_back({kInputs[i], kInputs[j], values[i], values[j], false});
                        calls.push_back({kInputs[j], kInputs[i], values[j], values[i], false});
                    }
        }
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    // Covers non-finite and out-of-range values, a repeated input, unknown and null names and a
    // null value pointer. The count of 19 is tied to the failure threshold in the test below.
    const Call failing[] = {
        {"p", "T", nan, 300.0, false},    {"p", "T", 1e5, nan, false},       {"p", "h", inf, 2e5, false},
        {"p", "s", 1e5, -inf, false},     {"p", "T", 1e5, 1000.0, false},    {"p", "T", 1e5, 100.0, false},
        {"p", "h", 1e5, -1e9, false},     {"p", "v", 1e5, 1e3, false},       {"p", "x", 1e5, 5.0, false},
        {"p", "x", 1e3, 0.5, false},      {"p", "Ts", 1e5, 300.0, false},    {"p", "p", 1e5, 1e5, false},
        {"q", "T", 1e5, 300.0, false},    {"p", nullptr, 1e5, 300.0, false}, {"p", "T", 1e5, 300.0, true},
        {"T", "Ts", 330.0, 330.0, false}, {"Ts", "dTsh", 1e4, 3.0, false},   {"pT", "T", 1e5, 300.0, false},
        {"p", "T", 1e300, 1e-300, false},
    };
    for (const Call &c : failing)
        calls.push_back(c);
    return calls;
}

// Runs six rounds, two data sets by three modes. In each, one call of vuvStateWith supplies 14
// outputs and a status, and vuvStateValue is then asked for each field separately. The mode flags
// are globals of the library, not part of the instance, so they are set back at the end.
TEST(StateValue, EveryFieldIsTheFullEntrysFieldBitForBit) {
    Library lib;
    lib.need<VoidFn>("InitialDll")();
    auto state = lib.need<StateFn>("vuvStateWith");
    auto value = lib.need<ValueFn>("vuvStateValue");
    auto createDataset = lib.need<void *(*)(const char *)>("createRefrigerantDataset");
    auto destroy = lib.need<FreeFn>("destroyRefrigerant");
    bool *bilinear = lib.data<bool>("Use_bilinear");
    bool *accurate = lib.data<bool>("Use_accurate");
    ASSERT_NE(nullptr, bilinear);
    ASSERT_NE(nullptr, accurate);
    struct Mode {
        bool bilinear, accurate;
        const char *name;
    };
    const Mode modes[] = {{true, false, "bilinear"}, {false, false, "bicubic"}, {false, true, "accurate"}};
    for (const char *dataset : {"original", "current"}) {
        void *object = createDataset(dataset);
        ASSERT_NE(nullptr, object) << dataset;
        for (const Mode &mode : modes) {
            *bilinear = mode.bilinear;
            *accurate = mode.accurate;
            int compared = 0, failures = 0, mismatches = 0;
            // The calls are built after the flags are set, so the list is made afresh for each
            // data set and mode.
            for (const Call &c : callsOn(object)) {
                const double *a = c.nullFirst ? nullptr : &c.a;
                double o[14];
                int status = -1;
                // The outputs are stored in the order of kFields, so o[f] belongs to kFields[f]:
                // o[4] is "v", for example.
                state(object, c.name1, a, c.name2, &c.b, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7], &o[8],
                      &o[9], &o[10], &o[11], &o[12], &o[13], &status);
                // Status 501 still comes with an answer, so it is not counted among the failures.
                failures += status != 0 && status != 501;
                for (int f = 0; f < 14; ++f) {
                    double result = 0.0;
                    int code = -1;
                    value(object, c.name1, a, c.name2, &c.b, kFields[f], &result, &code);
                    ++compared;
                    // The status must agree for every single field, also where the call fails, and
                    // the value then has to carry the same bits as the full entry's.
                    if (bitsOf(result) != bitsOf(o[f]) || code != status) {
                        // Only the first five mismatches of a round are printed in detail, but
                        // counting goes on, so the check after the loop reports the full number.
                        if (++mismatches <= 5)
                            ADD_FAILURE() << dataset << " " << mode.name << ": " << (c.name1 ? c.name1 : "(null)")
                                          << "=" << c.a << " " << (c.name2 ? c.name2 : "(null)") << "=" << c.b
                                          << " field " << kFields[f] << ": " << result << " status " << code
                                          << ", the full entry " << o[f] << " status " << status;
                    }
                }
            }
            EXPECT_EQ(0, mismatches) << dataset << " " << mode.name;
            // the table reaches the failure statuses too
            EXPECT_GT(failures, 19) << dataset << " " << mode.name;
            std::printf("%s %s: %d fields compared, %d of the calls failing\n", dataset, mode.name, compared, failures);
        }
        destroy(object);
    }
    *bilinear = true;
    *accurate = false;
    lib.need<VoidFn>("ReleaseDll")();
}

// Names must match exactly: "H" differs from "h" in case, "mu " has a trailing space, and "dTsh"
// is accepted as an input but is not an output field. The null handle stands for the global
// instance, which is why InitialDll comes first.
TEST(StateValue, AnUnknownFieldGivesNanAnd407) {
    Library lib;
    lib.need<VoidFn>("InitialDll")();
    auto value = lib.need<ValueFn>("vuvStateValue");
    const double p = 1e5, T = 300.0;
    for (const char *wanted : {"q", "", "H", "dTsh", "Cpx", "mu ", static_cast<const char *>(nullptr)}) {
        double result = 0.0;
        // Preset to the success value, so 407 can only be there if the call wrote it.
        int status = 0;
        value(nullptr, "p", &p, "T", &T, wanted, &result, &status);
        EXPECT_TRUE(std::isnan(result)) << (wanted ? wanted : "(null)");
        EXPECT_EQ(407, status) << (wanted ? wanted : "(null)");
    }
    // The same inputs with a known field succeed, which shows that the refusals above come from
    // the field name alone.
    double result = 0.0;
    int status = -1;
    value(nullptr, "p", &p, "T", &T, "h", &result, &status);
    EXPECT_EQ(0, status);
    EXPECT_TRUE(std::isfinite(result));
    lib.need<VoidFn>("ReleaseDll")();
}

// Without an instance nothing is read or written.
TEST(StateValue, NoInstanceWritesNothing) {
    // A fresh copy has no global instance yet, so the null handle leads to none. InitialDll must
    // not be called here.
    Library lib(Library::Load::FreshCopy);
    auto value = lib.need<ValueFn>("vuvStateValue");
    const double p = 1e5, T = 300.0;
    // Both presets differ from what a refusal would write, NaN and 407, and from the success
    // status 0, so any write to them shows.
    double result = 12.5;
    int status = 77;
    value(nullptr, "p", &p, "T", &T, "h", &result, &status);
    EXPECT_EQ(12.5, result);
    EXPECT_EQ(77, status);
}

} // namespace
