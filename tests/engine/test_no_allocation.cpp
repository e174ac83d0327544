// No forward operation allocates, in either interpolation mode, and hostile inputs (not a number,
// infinities, huge and tiny magnitudes) return without a crash or a hang. The global operator new of
// this program counts the allocations made while a window is open.
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <new>
#include <string>

#include <gtest/gtest.h>

#include "engine_tables.h"
#include "vuvO1233di.h"

namespace {
// True only while the loop in ForwardOperationsNeverAllocate runs, so what gtest, the set-up and
// other tests allocate is not counted. Both globals are atomic because operator new may be entered
// from any thread.
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
} // namespace

// The replacements pair malloc with free; GCC takes them for the library's own new and delete.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void *operator new(std::size_t size) {
    // Relaxed order is enough because the counter is a plain tally that guards no other data. The
    // request is counted before malloc runs, so one that then fails counts as well.
    if (g_counting.load(std::memory_order_relaxed))
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like exhausted memory here, while operator new
    // must return a non-null pointer even for size 0. Asking for one byte avoids that.
    if (void *memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}
// Forwards to the scalar form, so an array allocation is counted once and fails in the same way.
void *operator new[](std::size_t size) { return operator new(size); }
void operator delete(void *memory) noexcept { std::free(memory); }
void operator delete[](void *memory) noexcept { std::free(memory); }
// The sized forms drop the size, since free needs only the pointer that malloc returned.
void operator delete(void *memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void *memory, std::size_t) noexcept { std::free(memory); }
#pragma GCC diagnostic pop

namespace {

using namespace enginetest;
using namespace RefrigerantProperties;

// HostileInputsReturn uses this list for both p and x, giving 14 * 14 = 196 pairs. The ordinary
// values in it, such as 2.5 and 100000.0, let a hostile argument meet a plausible partner as well
// as another hostile one.
constexpr double kHostile[] = {std::numeric_limits<double>::quiet_NaN(),
                               std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(),
                               1e308,
                               -1e308,
                               std::numeric_limits<double>::denorm_min(),
                               1e-300,
                               0.0,
                               -0.0,
                               -1.0,
                               2.5,
                               100000.0,
                               2000000.0,
                               std::numeric_limits<double>::max()};

// Every forward operation of the interface at (p, x), plus the class-level lookups; returns a checksum of
// the statuses so the calls cannot be dropped. Statuses must stay within the codes records produce.
long callEverything(RefrigerantInterface &r, double p, double x) {
    long sum = 0;
    // Each store to a volatile must really happen, so the compiler has to produce every scalar
    // result although none is read.
    volatile double sink = 0.0;
    using RI = RefrigerantInterface;
    // One table works because all these members share the signature double(double, double) const.
    // It is a compile-time constant in static storage, so using it inside the counting window
    // costs no allocation. A new scalar operation is covered only once it is added here.
    static constexpr double (RI::*kScalars[])(double, double)
        const = {&RI::T_px,         &RI::Ts_px,          &RI::dTsh_px,        &RI::h_px,           &RI::rho_px,
                 &RI::s_px,         &RI::Cp_px,          &RI::lambda_px,      &RI::mu_px,          &RI::nu_px,
                 &RI::Pr_px,        &RI::CpCv_px,        &RI::n_is_px,        &RI::c_px,           &RI::v_px,
                 &RI::dTdx_px,      &RI::dTdp_px,        &RI::dTsdx_px,       &RI::dTsdp_px,       &RI::dCpdx_px,
                 &RI::dCpdp_px,     &RI::drhodx2_px,     &RI::drhodp2_px,     &RI::dhdx_px,        &RI::dhdp_px,
                 &RI::dsdx_px,      &RI::dsdp_px,        &RI::dmudx_px,       &RI::dmudp_px,       &RI::dlambdadx_px,
                 &RI::dlambdadp_px, &RI::dCpCvdx_px,     &RI::dCpCvdp_px,     &RI::dcdx_px,        &RI::dcdp_px,
                 &RI::dn_isdx_px,   &RI::dn_isdp_px,     &RI::ddTglidedx_px,  &RI::ddTglidedp_px,  &RI::dsigmadx_px,
                 &RI::dsigmadp_px,  &RI::drhosldx_px,    &RI::drhosldp_px,    &RI::drhosvdx_px,    &RI::drhosvdp_px,
                 &RI::dhsldx_px,    &RI::dhsldp_px,      &RI::dhsvdx_px,      &RI::dhsvdp_px,      &RI::dssldx_px,
                 &RI::dssldp_px,    &RI::dssvdx_px,      &RI::dssvdp_px,      &RI::dCpsldx_px,     &RI::dCpsldp_px,
                 &RI::dCpsvdx_px,   &RI::dCpsvdp_px,     &RI::dmusldx_px,     &RI::dmusldp_px,     &RI::dmusvdx_px,
                 &RI::dmusvdp_px,   &RI::dlambdasldx_px, &RI::dlambdasldp_px, &RI::dlambdasvdx_px, &RI::dlambdasvdp_px,
                 &RI::dcsldx_px,    &RI::dcsldp_px,      &RI::dcsvdp_px,      &RI::dcsvdx_px,      &RI::hsl_px,
                 &RI::hsv_px,       &RI::rhosl_px,       &RI::rhosv_px,       &RI::ssl_px,         &RI::ssv_px,
                 &RI::Cpsl_px,      &RI::Cpsv_px,        &RI::musl_px,        &RI::musv_px,        &RI::csl_px,
                 &RI::csv_px,       &RI::lambdasl_px,    &RI::lambdasv_px,    &RI::sigma_px,       &RI::hp_px,
                 &RI::hx_px,        &RI::vp_px,          &RI::vx_px,          &RI::drhodh_px,      &RI::drhodp_px,
                 &RI::dvpdx_px,     &RI::dvpdp_px,       &RI::dvxdx_px,       &RI::dvxdp_px,       &RI::dhpdx_px,
                 &RI::dhpdp_px,     &RI::dhxdx_px,       &RI::dhxdp_px,       &RI::cliq_px};
    for (auto op : kScalars)
        sink = (r.*op)(p, x);
    // Takes the pressure alone, so it does not fit the table's signature and is called by itself.
    sink = r.dTglide_p(p);
    (void)sink;

    GenRefProperties g{};
    SatRefProperties s{};
    GenThermalPro gt{};
    GenTransportPro gtr{};
    SatThermalPro st{};
    SatTransportPro str{};
    Concentration con{};
    int status = 0;
    // The bicubic validity flag belongs to the bicubic patch; it is checked only once that is built.
    const bool checkStatus = Use_bilinear || bicubicPatchAvailable();
    // A plain closure on the stack; wrapping it in std::function could allocate and spoil the
    // count. The expectation also runs inside the window: a failing one builds a message on the
    // heap, so a bad status can make the allocation test fail too.
    auto check = [&sum, checkStatus](int code) {
        if (checkStatus) {
            EXPECT_TRUE(code == 0 || code == 302 || code == 303 || code == 501) << "status " << code;
        }
        // Added even when the check is skipped, so the caller's checksum covers all three modes.
        sum += code;
    };
    // The comma operator finishes the call, which writes status by reference, before check reads
    // it. Replacing it with a single call that takes both as arguments would lose that order.
    r.computeGenValues_px(p, x, &g, status), check(status);
    r.computeGenValues2_px(p, x, &g, status), check(status);
    r.computeSatValues_px(p, x, &s, status), check(status);
    r.computeGenDxValues_px(p, x, &g, status), check(status);
    r.computeSatDxValues_px(p, x, &s, status), check(status);
    r.computeGenDpValues_px(p, x, &g, status), check(status);
    r.computeSatDpValues_px(p, x, &s, status), check(status);
    r.computeGenThermalValues_px(p, x, &gt, status), check(status);
    r.computeGenTransportValues_px(p, x, &gtr, status), check(status);
    r.computeSatThermalValues_px(p, x, &st, status), check(status);
    r.computeSatTransportValues_px(p, x, &str, status), check(status);
    r.computeConcentration_px(p, x, &con);

    // Scratch space for the free functions, which take every argument by pointer. The calls below
    // overwrite each other's slots, nothing reads them back, and the highest index used is 14.
    double rec[18];
    int exportStatus = 0;
    computeGenValues_px(&p, &x, &rec[3], &rec[4], &rec[5], &rec[6], &rec[7], &rec[8], &rec[9], &rec[10], &rec[11],
                        &rec[12], &rec[13], &rec[14], &exportStatus);
    computeSatTransportValues_px(&p, &x, &rec[0], &rec[1], &rec[2], &rec[3], &rec[4], &rec[5], &rec[6], &rec[7],
                                 &rec[8], &rec[9], &rec[10], &rec[11], &rec[12], &rec[13], &rec[14], &exportStatus);
    computeGenValues2_px(&p, &x, &rec[0], &rec[1], &rec[2], &rec[3], &rec[4], &rec[5]);
    computeConcentration_px(&p, &x, &rec[0], &rec[1]);
    // Both exported calls that take a status share exportStatus, so only the value left after the
    // second enters the sum, and it does not go through check.
    return sum + exportStatus;
}

// 0 bilinear, 1 bicubic, 2 accurate.
class NoAllocation : public testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        InitialDll();
        // Parameter 0 sets only the bilinear flag, 2 sets only the accurate flag, and 1 leaves
        // both false, which selects bicubic.
        Use_bilinear = GetParam() == 0;
        Use_accurate = GetParam() == 2;
    }
    void TearDown() override {
        ReleaseDll();
        // The flags are globals that outlive the fixture, so they are put back to bilinear;
        // otherwise the last mode would leak into later tests in the same process.
        Use_bilinear = true;
        Use_accurate = false;
    }
};

TEST_P(NoAllocation, ForwardOperationsNeverAllocate) {
    Engine engine; // on the stack: an instance is its dispatch pointer
    // The counter is cleared before the window opens, and the window closes before the
    // expectations, whose failure messages would allocate.
    g_allocations = 0;
    g_counting = true;
    long checksum = 0;
    // Three pressures by five x values give 15 calls of callEverything in each mode.
    for (double p : {123456.0, 4000.0, 2500000.0})
        for (double x : {-2.5, -0.3, 0.5, 1.0, 2.5})
            checksum += callEverything(engine, p, x);
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    EXPECT_GT(checksum, 0); // out-of-range states were seen
}

TEST_P(NoAllocation, HostileInputsReturn) {
    Engine engine;
    for (double p : kHostile)
        for (double x : kHostile)
            callEverything(engine, p, x);
    // Not-a-number inputs are never reported as a valid state.
    SatRefProperties s{};
    int status = 0;
    // Every ordered comparison with a NaN is false, so a range test written as "below minimum or
    // above maximum" would accept it. These cases pin the rejection: 302 for the pressure, 303 for
    // x.
    engine.computeSatValues_px(kNaN, 0.5, &s, status);
    EXPECT_EQ(status, 302);
    engine.computeSatValues_px(100000.0, kNaN, &s, status);
    EXPECT_EQ(status, 303);
    engine.computeSatDpValues_px(100000.0, kNaN, &s, status);
    EXPECT_EQ(status, 303);
    if (!Use_bilinear)
        return; // the bicubic records judge validity with the bicubic stencil flag
    GenRefProperties g{};
    engine.computeGenValues_px(kNaN, 0.5, &g, status);
    EXPECT_EQ(status, 302);
    engine.computeGenValues_px(100000.0, kNaN, &g, status);
    EXPECT_EQ(status, 303);
    // With both arguments out of range the pressure code wins: 302 here, while the same x at
    // 100000.0 gives 303 below.
    engine.computeGenValues_px(1e308, 1e308, &g, status);
    EXPECT_EQ(status, 302);
    engine.computeGenValues_px(100000.0, 1e308, &g, status);
    EXPECT_EQ(status, 303);
}

INSTANTIATE_TEST_SUITE_P(EveryMode, NoAllocation, testing::Values(0, 1, 2),
                         [](const testing::TestParamInfo<int> &mode) {
                             // gtest appends this name to the test name, so it must be unique for
                             // each parameter and hold only letters, digits or underscores.
                             return std::string(mode.param == 0 ? "Bilinear" : mode.param == 1 ? "Bicubic" : "Accurate");
                         });

} // namespace
