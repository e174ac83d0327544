// Choosing the data set from a host: the environment variable read by InitialDll and createRefrigerant,
// the exports that name a set, and the queries that report it. Every route must change the numbers: the
// liquid viscosity of the two sets differs by far more than any interpolation error.
#include <cstdlib>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "library.h"

namespace {

using namespace hosttest;

constexpr double kP = 100000.0; // Pa
constexpr double kX = -0.5;     // subcooled liquid, inside the valid range of both sets

// Slot 8 of the dispatch table is mu_px (the slot-order test pins it).
double instanceViscosity(void* instance, double p, double x) {
    using Slot = double (*)(void*, double, double);
    Slot* table = *static_cast<Slot**>(instance);
    return table[8](instance, p, x);
}

class Datasets : public testing::Test {
  protected:
    void SetUp() override { unsetenv("VUVO_DATASET"); }
    void TearDown() override { unsetenv("VUVO_DATASET"); }

    // A fresh copy per test: globals at their load-time values, the once-only warning not yet given.
    Library lib{Library::Load::FreshCopy};
    VoidFn initialDll = lib.need<VoidFn>("InitialDll");
    VoidFn releaseDll = lib.need<VoidFn>("ReleaseDll");
    CreateFn createRefrigerant = lib.need<CreateFn>("createRefrigerant");
    FreeFn destroyRefrigerant = lib.need<FreeFn>("destroyRefrigerant");
    int (*initialDllDataset)(const char*) = lib.need<int (*)(const char*)>("InitialDllDataset");
    void* (*createRefrigerantDataset)(const char*) = lib.need<void* (*)(const char*)>("createRefrigerantDataset");
    const char* (*getDatasetName)() = lib.need<const char* (*)()>("getDatasetName");
    const char* (*getInstanceDatasetName)(void*) = lib.need<const char* (*)(void*)>("getInstanceDatasetName");
    ScalarFn mu = lib.need<ScalarFn>("mu_px");
    TextFn fluidFile = lib.need<TextFn>("getFldFileInfo");
    void** global = lib.data<void*>("pgRefrigerant");

    double globalViscosity() {
        double p = kP, x = kX;
        return mu(&p, &x);
    }
    std::string globalFluidFile() {
        char buf[64] = {};
        fluidFile(buf);
        return buf;
    }
};

TEST_F(Datasets, InitialDllDatasetInstallsTheNamedSetAndNumbersChange) {
    EXPECT_STREQ("", getDatasetName());
    ASSERT_EQ(0, initialDllDataset("original"));
    EXPECT_STREQ("original", getDatasetName());
    EXPECT_EQ("Tesk_20210102", globalFluidFile());
    const double original = globalViscosity();
    releaseDll(); // InitialDll* never frees a previous instance
    ASSERT_EQ(0, initialDllDataset("current"));
    EXPECT_STREQ("current", getDatasetName());
    EXPECT_EQ("current_2022", globalFluidFile());
    const double current = globalViscosity();
    // The current correlation is far below the original tables in the compressed liquid.
    EXPECT_LT(current, 0.7 * original) << "original " << original << " Pa s, current " << current << " Pa s";
    EXPECT_GT(current, 0.0);
    releaseDll();
    EXPECT_STREQ("", getDatasetName());
}

TEST_F(Datasets, UnknownOrNullNamesChangeNothing) {
    ASSERT_EQ(0, initialDllDataset("current"));
    void* installed = *global;
    for (const char* bad : {"Current", "ORIGINAL", "", "current ", "2022", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(bad != nullptr ? bad : "(null)");
        EXPECT_EQ(-1, initialDllDataset(bad));
        EXPECT_EQ(installed, *global);
        EXPECT_EQ(nullptr, createRefrigerantDataset(bad));
    }
    EXPECT_STREQ("current", getDatasetName());
    releaseDll();
}

TEST_F(Datasets, EnvironmentSelectsTheSetOfInitialDllAndCreateRefrigerant) {
    initialDll();
    const double unset = globalViscosity();
    EXPECT_STREQ("original", getDatasetName());
    struct Case {
        const char* value;
        const char* expected;
    };
    const Case cases[] = {{"current", "current"}, {"original", "original"}, {"", "original"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        setenv("VUVO_DATASET", c.value, 1);
        releaseDll();
        initialDll();
        EXPECT_STREQ(c.expected, getDatasetName());
        void* own = createRefrigerant();
        EXPECT_STREQ(c.expected, getInstanceDatasetName(own));
        const bool current = std::strcmp(c.expected, "current") == 0;
        if (current)
            EXPECT_LT(globalViscosity(), 0.7 * unset);
        else
            EXPECT_EQ(unset, globalViscosity());
        EXPECT_EQ(globalViscosity(), instanceViscosity(own, kP, kX));
        destroyRefrigerant(own);
    }
    releaseDll();
}

TEST_F(Datasets, UnknownEnvironmentValueIsReportedOnceAndFallsBackToTheDefault) {
    setenv("VUVO_DATASET", "newest", 1);
    testing::internal::CaptureStderr();
    initialDll();
    void* own = createRefrigerant();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("VUVO_DATASET"), std::string::npos) << err;
    EXPECT_NE(err.find("\"newest\""), std::string::npos) << err;
    EXPECT_NE(err.find("\"original\""), std::string::npos) << err;
    EXPECT_EQ(err.find("VUVO_DATASET"), err.rfind("VUVO_DATASET")) << "reported more than once: " << err;
    EXPECT_STREQ("original", getDatasetName());
    EXPECT_STREQ("original", getInstanceDatasetName(own));
    EXPECT_EQ("Tesk_20210102", globalFluidFile());
    destroyRefrigerant(own);
    releaseDll();
}

TEST_F(Datasets, InstancesOfBothSetsLiveSideBySide) {
    void* original = createRefrigerantDataset("original");
    void* current = createRefrigerantDataset("current");
    ASSERT_NE(nullptr, original);
    ASSERT_NE(nullptr, current);
    EXPECT_STREQ("original", getInstanceDatasetName(original));
    EXPECT_STREQ("current", getInstanceDatasetName(current));
    EXPECT_EQ(nullptr, getInstanceDatasetName(nullptr));
    // Neither touches the global instance.
    EXPECT_EQ(nullptr, *global);
    EXPECT_STREQ("", getDatasetName());
    const double a = instanceViscosity(original, kP, kX), b = instanceViscosity(current, kP, kX);
    EXPECT_LT(b, 0.7 * a);
    // The global of each set gives the same numbers as an instance of it.
    ASSERT_EQ(0, initialDllDataset("original"));
    EXPECT_EQ(a, globalViscosity());
    releaseDll();
    ASSERT_EQ(0, initialDllDataset("current"));
    EXPECT_EQ(b, globalViscosity());
    destroyRefrigerant(original);
    destroyRefrigerant(current);
    releaseDll();
}

} // namespace
