// The block loops of the batch exports in both of their builds, AVX2 (four states a vector) and the
// x86-64 baseline (two), whichever the machine would pick: each gives the bits of the scalar
// operation at states over the table, at the row pressures and their neighbouring doubles, past the
// edges and not a number, on both data sets.
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "Refrig.h"
#include "batch_kernels.h"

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

// The returned Args holds raw pointers into the four vectors, so none of them may be resized or
// destroyed before the loop has run.
Args argsOf(const std::vector<double>& a, const std::vector<double>& b, std::vector<std::vector<double>>& out,
            std::vector<int>& status) {
    Args args{};
    args.n = a.size();
    args.in0Base = reinterpret_cast<const char*>(a.data());
    args.in0Stride = sizeof(double);
    args.in1Base = reinterpret_cast<const char*>(b.data());
    args.in1Stride = sizeof(double);
    for (std::size_t k = 0; k < out.size(); ++k) {
        // The fill value makes an output the loop skipped show up as a mismatch.
        out[k].assign(a.size(), -7.0);
        args.outBase[k] = reinterpret_cast<char*>(out[k].data());
        args.outStride[k] = sizeof(double);
    }
    status.assign(a.size(), -99);
    args.statusBase = reinterpret_cast<char*>(status.data());
    args.statusStride = sizeof(int);
    return args;
}

// Compares bits, not values: identical NaNs match, while 0.0 and -0.0 do not.
bool same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Runs `loop` (one build of a block loop) and checks output k of every state against `expect`.
template <class Loop, class Expect>
void check(const char* what, const std::vector<double>& a, const std::vector<double>& b, int outputs, Loop loop,
           Expect expect) {
    std::vector<std::vector<double>> out(outputs);
    std::vector<int> status;
    const Args args = argsOf(a, b, out, status);
    loop(args);
    long mismatches = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Must hold everything `expect` writes, which for the record operations is a whole record
        // and not just the compared outputs.
        double want[16];
        // Same value as the fill in argsOf, so an operation without a status agrees with a loop
        // that leaves the status column alone.
        int wantStatus = -99;
        expect(a[i], b[i], want, wantStatus);
        bool ok = wantStatus == status[i];
        for (int k = 0; k < outputs; ++k)
            ok = ok && same(want[k], out[k][i]);
        // The count goes up on each mismatch, but only the first three print their state; the
        // total is checked after the loop.
        if (!ok && mismatches++ < 3)
            ADD_FAILURE() << what << " at (" << a[i] << ", " << b[i] << ")";
    }
    EXPECT_EQ(0, mismatches) << what;
}

template <class C> void checkClass(const char* name) {
    // The scalar operations follow this flag, so the comparison is made in bilinear mode only.
    ASSERT_TRUE(Use_bilinear);
    C instance;
    const States s = statesOf<C>();
    // These lambdas serve twice: each loop receives one as its scalar operation, and the same one,
    // wrapped where needed, supplies the expected values.
    auto T_px = [&](double p, double x) { return instance.T_px(p, x); };
    auto rho_ph = [&](double p, double h) { return instance.rho_ph(p, h); };
    auto x_ph = [&](double p, double h) { return instance.x_ph(p, h); };
    // Adapts an operation that returns one value to the signature `check` calls, writing just the
    // first slot.
    auto valueOf = [](auto op) {
        return [op](double a, double b, double* want, int&) { want[0] = op(a, b); };
    };
    // Copies the record as consecutive doubles, so output k of the loop must be the k-th field.
    // Zeroing the record first gives fields the operation leaves alone a fixed value.
    auto genPx = [&](double p, double x, double* fields, int& status) {
        GenRefProperties r{};
        instance.computeGenValues_px(p, x, &r, status);
        std::memcpy(fields, &r, sizeof r);
    };
    auto genPh = [&](double p, double h, double* fields, int& status) {
        GenRefPropertiesAll r{};
        instance.computeGenValues_ph(p, h, &r, status);
        std::memcpy(fields, &r, sizeof r);
    };
    // the value loops write no status
    auto noStatus = [](auto op) {
        // Puts the status back to the fill value after the call, so a value loop that wrote to the
        // status column would fail.
        return [op](double a, double b, double* want, int& status) {
            op(a, b, want, status);
            status = -99;
        };
    };
    using vuvbatch::GeneralList;
    using vuvbatch::Identity;
    using vuvbatch::Reciprocal;
    const std::string n(name);
    check((n + " T_px baseline").c_str(), s.p, s.x, 1,
          [&](const Args& a) { vuvbatch::genColumnBaseline<C, 2, Identity>(a, T_px); }, noStatus(valueOf(T_px)));
    // From here the second input is h for the ph operations; the expected density comes from the
    // scalar call, while the loop is given column 4 and Reciprocal.
    check((n + " rho_ph baseline").c_str(), s.p, s.h, 1,
          [&](const Args& a) { vuvbatch::phColumnBaseline<C, 4, Reciprocal>(a, rho_ph); }, noStatus(valueOf(rho_ph)));
    // Decided at compile time: for a class without shared rows the loop is not even instantiated.
    if constexpr (vuvbatch::kSharedRows<C>)
        check((n + " x_ph baseline").c_str(), s.p, s.h, 1,
              [&](const Args& a) { vuvbatch::phQualityBaseline<C>(a, x_ph); }, noStatus(valueOf(x_ph)));
    check((n + " computeGenValues_px baseline").c_str(), s.p, s.x, 12,
          [&](const Args& a) { vuvbatch::pxRecordBaseline<C, GeneralList>(a, genPx); }, genPx);
    if constexpr (vuvbatch::kSharedRows<C>)
        check((n + " computeGenValues_ph baseline").c_str(), s.p, s.h, 14,
              [&](const Args& a) { vuvbatch::phRecordBaseline<C>(a, genPh); }, genPh);
    // Running the AVX2 loops on a processor without them would stop the program with an illegal
    // instruction. The baseline checks above have already counted by then, and the test ends
    // without a failure of its own.
    if (!__builtin_cpu_supports("avx2")) {
        std::printf("no AVX2 on this machine: its loops are not run here\n");
        return;
    }
    // Same states and expectations as for the baseline, so the two builds are also held to each
    // other's bits.
    check((n + " T_px avx2").c_str(), s.p, s.x, 1,
          [&](const Args& a) { vuvbatch::genColumnAvx2<C, 2, Identity>(a, T_px); }, noStatus(valueOf(T_px)));
    check((n + " rho_ph avx2").c_str(), s.p, s.h, 1,
          [&](const Args& a) { vuvbatch::phColumnAvx2<C, 4, Reciprocal>(a, rho_ph); }, noStatus(valueOf(rho_ph)));
    if constexpr (vuvbatch::kSharedRows<C>)
        check((n + " x_ph avx2").c_str(), s.p, s.h, 1,
              [&](const Args& a) { vuvbatch::phQualityAvx2<C>(a, x_ph); }, noStatus(valueOf(x_ph)));
    check((n + " computeGenValues_px avx2").c_str(), s.p, s.x, 12,
          [&](const Args& a) { vuvbatch::pxRecordAvx2<C, GeneralList>(a, genPx); }, genPx);
    if constexpr (vuvbatch::kSharedRows<C>)
        check((n + " computeGenValues_ph avx2").c_str(), s.p, s.h, 14,
              [&](const Args& a) { vuvbatch::phRecordAvx2<C>(a, genPh); }, genPh);
}

TEST(BatchKernels, BothBuildsGiveTheScalarBitsOnTheOriginalSet) { checkClass<Refrigerant<R1233zd>>("original"); }

TEST(BatchKernels, BothBuildsGiveTheScalarBitsOnTheCurrentSet) {
    checkClass<Refrigerant<R1233zdCurrent>>("current");
}

} // namespace
