// The block loops of the batch exports in both of their builds, AVX2 (four states a vector) and the
// x86-64 baseline (two): each gives the bits of the scalar operation at states over the table, at the
// row pressures and their neighbouring doubles, past the edges and not a number, on both data sets, and
// in every array layout of the shared comparison (batch_layouts.h).
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Refrig.h"
#include "batch_kernels.h"
#include "batch_layouts.h"

namespace {

using namespace RefrigerantProperties;
using vuvbatch::Args;

// Parallel columns: index i across the three is one state, so each push to p needs one to x, and h
// is filled from x at the end.
struct States {
    std::vector<double> p, x, h;
};

template <class F> States statesOf() {
    States s;
    // The fixed seed repeats the same states on each run with a given standard library.
    std::mt19937_64 rng(12);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    for (int i = 0; i < 20000; ++i) {
        // Spreads pressure evenly in its logarithm: u = 0 gives 0.9 * PLGEN and u = 1 would give
        // 1.1 * PUGEN, so low pressures get as many states per decade as high ones and both edges
        // are overrun.
        s.p.push_back(F::PLGEN * 0.9 * std::pow(F::PUGEN * 1.1 / (F::PLGEN * 0.9), u(rng)));
        // Runs from XLGEN - 0.2 to XUGEN + 0.2, past the table on both sides.
        s.x.push_back(F::XLGEN - 0.2 + (F::XUGEN - F::XLGEN + 0.4) * u(rng));
    }
    for (int r = 0; r < F::NPGEN; r += 3) {
        double q = F::GEN[r * F::NXGEN * F::NGENCOL]; // the row's own pressure
        for (int k = 0; k < 3; ++k) {
            s.p.push_back(q);
            // The modulo keeps the column inside the grid while it shifts with the row and by five
            // for each k, so x is a grid node up to rounding.
            s.x.push_back(F::XLGEN + F::XINCGEN * ((r + 5 * k) % F::NXGEN));
            q = std::nextafter(q, k == 0 ? 0.0 : 1e300);
        }
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The 3e5 entry pairs an ordinary pressure with a NaN x; the others pair a special pressure
    // with x = 0.5.
    for (double q : {nan, 0.0, -1.0, F::PUGEN, F::PLGEN, 1e308, 3e5}) {
        s.p.push_back(q);
        s.x.push_back(q == 3e5 ? nan : 0.5);
    }
    // A linear map is enough to spread h, for example x = 0.5 gives 350000. A NaN x is handed on
    // as a NaN h.
    for (double x : s.x)
        s.h.push_back(std::isfinite(x) ? 250000.0 + 200000.0 * x : x);
    return s;
}

Args argsOf(const batchcheck::Call& c, int outputs) {
    Args args{};
    args.n = c.n;
    args.in0Base = reinterpret_cast<const char*>(c.in0);
    args.in0Stride = c.in0Stride;
    args.in1Base = reinterpret_cast<const char*>(c.in1);
    args.in1Stride = c.in1Stride;
    for (int k = 0; k < outputs; ++k) {
        args.outBase[k] = reinterpret_cast<char*>(c.outputs[k]);
        args.outStride[k] = c.outputStrides[k];
    }
    args.statusBase = reinterpret_cast<char*>(c.status);
    args.statusStride = c.statusStride;
    return args;
}

// Runs `loop` (one build of a block loop) over the states in every layout of the shared comparison and
// checks each state against `expect`, one call of the scalar operation.
template <class Loop, class Expect>
void check(const std::string& what, const std::vector<double>& a, const std::vector<double>& b, int outputs,
           bool hasStatus, Loop loop, Expect expect) {
    const batchcheck::Batch batch = [&](const batchcheck::Call& c) {
        loop(argsOf(c, outputs));
        return 0;
    };
    // every state as it is, then the first 135 (inside the tables, mostly) in every layout
    const std::vector<batchcheck::Layout> contiguous = {{"contiguous", 1, 1, 1, 1, 0}};
    batchcheck::Result r = batchcheck::compareLayouts({what, outputs, hasStatus}, a, b, contiguous, batch, expect);
    EXPECT_EQ(0, r.mismatches) << what << ": " << r.mismatches << " differences, first " << r.first;
    const std::vector<double> a0(a.begin(), a.begin() + 135), b0(b.begin(), b.begin() + 135);
    r = batchcheck::compareLayouts({what, outputs, hasStatus}, a0, b0, batchcheck::allLayouts(), batch, expect);
    EXPECT_EQ(0, r.mismatches) << what << ": " << r.mismatches << " differences, first " << r.first;
}

// Every block loop of class C in one build: AVX2 (four states a vector) or the x86-64 baseline (two), the
// copies the library picks between.
template <class C> void checkClass(const char* name, bool avx2) {
    ASSERT_TRUE(Use_bilinear);
    C instance;
    const States s = statesOf<C>();
    auto valueOf = [](auto op) { return [op](double a, double b, double* want, int&) { want[0] = op(a, b); }; };
    auto T_px = [&](double p, double x) { return instance.T_px(p, x); };
    auto rho_ph = [&](double p, double h) { return instance.rho_ph(p, h); };
    auto x_ph = [&](double p, double h) { return instance.x_ph(p, h); };
    auto genPx = [&](double p, double x, double* fields, int& status) {
        GenRefProperties r{};
        status = 0;
        instance.computeGenValues_px(p, x, &r, status);
        std::memcpy(fields, &r, sizeof r);
    };
    auto genPx2 = [&](double p, double x, double* fields, int& status) {
        GenRefProperties r{};
        status = 0;
        instance.computeGenValues2_px(p, x, &r, status);
        std::memcpy(fields, &r, 5 * sizeof(double));
    };
    auto genPh = [&](double p, double h, double* fields, int& status) {
        GenRefPropertiesAll r{};
        status = 0;
        instance.computeGenValues_ph(p, h, &r, status);
        std::memcpy(fields, &r, sizeof r);
    };
    using namespace vuvbatch;
    const std::string n = std::string(name) + (avx2 ? " avx2 " : " baseline ");
    check(
        n + "T_px", s.p, s.x, 1, false,
        [&](const Args& a) {
            avx2 ? genColumnAvx2<C, 2, Identity>(a, T_px) : genColumnBaseline<C, 2, Identity>(a, T_px);
        },
        valueOf(T_px));
    check(
        n + "rho_ph", s.p, s.h, 1, false,
        [&](const Args& a) {
            avx2 ? phColumnAvx2<C, 4, Reciprocal>(a, rho_ph) : phColumnBaseline<C, 4, Reciprocal>(a, rho_ph);
        },
        valueOf(rho_ph));
    check(
        n + "computeGenValues_px", s.p, s.x, 12, true,
        [&](const Args& a) {
            avx2 ? pxRecordAvx2<C, GeneralList>(a, genPx) : pxRecordBaseline<C, GeneralList>(a, genPx);
        },
        genPx);
    check(
        n + "computeGenValues2_px", s.p, s.x, 5, true,
        [&](const Args& a) {
            avx2 ? pxRecordAvx2<C, ShortList>(a, genPx2) : pxRecordBaseline<C, ShortList>(a, genPx2);
        },
        genPx2);
    if constexpr (kSharedRows<C>) {
        check(
            n + "x_ph", s.p, s.h, 1, false,
            [&](const Args& a) { avx2 ? phQualityAvx2<C>(a, x_ph) : phQualityBaseline<C>(a, x_ph); }, valueOf(x_ph));
        check(
            n + "computeGenValues_ph", s.p, s.h, 14, true,
            [&](const Args& a) { avx2 ? phRecordAvx2<C>(a, genPh) : phRecordBaseline<C>(a, genPh); }, genPh);
    }
}

TEST(BatchKernels, BaselineBuildGivesTheScalarBitsOnTheOriginalSet) {
    checkClass<Refrigerant<R1233zd>>("original", false);
}
TEST(BatchKernels, BaselineBuildGivesTheScalarBitsOnTheCurrentSet) {
    checkClass<Refrigerant<R1233zdCurrent>>("current", false);
}
TEST(BatchKernels, Avx2BuildGivesTheScalarBitsOnTheOriginalSet) {
    if (!__builtin_cpu_supports("avx2"))
        GTEST_SKIP() << "no AVX2 on this machine: its loops cannot run here";
    checkClass<Refrigerant<R1233zd>>("original", true);
}
TEST(BatchKernels, Avx2BuildGivesTheScalarBitsOnTheCurrentSet) {
    if (!__builtin_cpu_supports("avx2"))
        GTEST_SKIP() << "no AVX2 on this machine: its loops cannot run here";
    checkClass<Refrigerant<R1233zdCurrent>>("current", true);
}

} // namespace
