// The slowest valid states of the state solvers: two builds of the library, loaded side by side as in
// vuv_compare_builds, answer the same questions at the same valid states, and every call is timed on its
// own. A solver's iteration counts are fixed by its algorithm; its worst state shows what one lookup costs
// when a solve makes the most of them. Prints, per operation and build, the slowest state and its time,
// the median and the mean, and the other build's time at that same state. The slowest states of each build are
// timed again, seven times, so that one interruption does not make a state the worst.
//
// Usage: vuv_solver_worst <before.so> <after.so> [states] [bilinear|bicubic] [operation ...]
// Default: 3000 states, bicubic, the solvers and state records whose slowest states cost the most.
// States: p log-uniform over the table, x uniform over it, kept where the record of the first build in the
// chosen mode calls the state valid (status 0 or 501); the inputs are that record's quantities.
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "load_build.h"
#include "operations.h"

namespace {

using namespace vuvgolden;

Build load(const char *path) { return loadBuild(path, "vuv_solver_worst"); }

struct Sample {
    double p, x;
    GenRefProperties record;
    bool twoPhase;
};

std::vector<Sample> validStates(const Build &b, long n) {
    std::vector<Sample> out;
    std::uint64_t s = 0x51ed270b27a5f3c1ULL;
    auto uniform = [&s] {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return static_cast<double>(s >> 11) * 0x1.0p-53;
    };
    while (static_cast<long>(out.size()) < n) {
        Sample st{};
        st.p = std::exp(std::log(5000.0) + (std::log(2e6) - std::log(5000.0)) * uniform());
        st.x = -2.12 + 4.24 * uniform();
        int status = 0;
        b.instance->computeGenValues_px(st.p, st.x, &st.record, status);
        if (status != 0 && status != 501)
            continue;
        st.twoPhase = status == 501;
        out.push_back(st);
    }
    return out;
}

// Inside the dome (T, Ts), (p, T) and a zero superheat fix no state: such pairs only at single-phase states.
bool needsSinglePhase(const std::string &first, const std::string &second) {
    auto has = [&](const char *stem) { return first == stem || second == stem; };
    return has("dTsh") || (has("T") && has("Ts")) || (has("p") && has("T"));
}

// Nanoseconds of one call, the fastest of `reps` (interference only ever adds time).
double timeCall(const Build &b, const Operation &op, double a, double c, int reps = 2) {
    double best = 1e300;
    for (int rep = 0; rep < reps; ++rep) {
        double out[kMaxOutputs];
        int status = 0;
        const auto t0 = std::chrono::steady_clock::now();
        op.run(*b.instance, a, c, out, status);
        const auto t1 = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double, std::nano>(t1 - t0).count());
    }
    return best;
}

struct Summary {
    double worst = 0.0, otherAtWorst = 0.0, median = 0.0, mean = 0.0;
    double a = 0.0, b = 0.0;
};

Summary summarise(const std::vector<double> &mine, const std::vector<double> &other, const std::vector<double> &in0,
                  const std::vector<double> &in1) {
    Summary s;
    std::size_t worst = 0;
    double sum = 0.0;
    for (std::size_t i = 0; i < mine.size(); ++i) {
        sum += mine[i];
        if (mine[i] > mine[worst])
            worst = i;
    }
    std::vector<double> sorted = mine;
    std::sort(sorted.begin(), sorted.end());
    s.worst = mine[worst];
    s.otherAtWorst = other[worst];
    s.median = sorted[sorted.size() / 2];
    s.mean = sum / static_cast<double>(mine.size());
    s.a = in0[worst];
    s.b = in1[worst];
    return s;
}

const char *const kDefaultOperations[] = {
    "px_Tv",
    "computeGenValues_Tv",
    "computeSatValues_Tv",
    "px_vs",
    "computeGenValues_vs",
    "px_sdTsh",
    "computeGenValues_sdTsh",
    "px_Th",
    "computeGenValues_Th",
    "px_Ts",
    "computeGenValues_Ts",
    "px_hv",
    "computeGenValues_hv",
    "px_hdTsh",
    "computeGenValues_hdTsh",
    "computeSatValues_hdTsh",
    "px_Tss",
    "computeGenValues_Tss",
    "computeSatValues_Tss",
};

} // namespace

int main(int argc, char **argv) {
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: vuv_solver_worst <before.so> <after.so> [states] [bilinear|bicubic] [operation ...]\n");
        return 2;
    }
    const Build before = load(argv[1]), after = load(argv[2]);
    const long n = argc > 3 ? std::atol(argv[3]) : 3000;
    const bool bilinear = argc > 4 && std::string(argv[4]) == "bilinear";
    std::vector<std::string> wanted;
    for (int i = 5; i < argc; ++i)
        wanted.push_back(argv[i]);
    if (wanted.empty())
        wanted.assign(std::begin(kDefaultOperations), std::end(kDefaultOperations));

    *before.useBilinear = bilinear;
    *after.useBilinear = bilinear;
    const std::vector<Sample> samples = validStates(before, n);
    std::printf("%ld valid states, %s; ns per call (faster of two; the slowest eight of each build again, fastest of "
                "seven), worst state of each build\n",
                n, bilinear ? "bilinear" : "bicubic");
    std::printf("%-26s %12s %12s %10s %10s | %12s %12s %10s %10s | inputs at the worst state before\n", "operation",
                "worst before", "after there", "median", "mean", "worst after", "before there", "median", "mean");
    for (const std::string &name : wanted) {
        const Operation *op = nullptr;
        for (const Operation &candidate : operations())
            if (candidate.name == name)
                op = &candidate;
        std::string first, second;
        if (op == nullptr || !splitPair(op->pair, first, second)) {
            std::fprintf(stderr, "vuv_solver_worst: no operation %s with two inputs\n", name.c_str());
            return 2;
        }
        const bool singlePhase = needsSinglePhase(first, second);
        std::vector<double> tBefore, tAfter, in0, in1;
        for (const Sample &st : samples) {
            if (singlePhase && (st.twoPhase || st.x == 0.0 || st.x == 1.0))
                continue;
            const double a = quantity(st.record, st.p, st.x, first);
            const double b = quantity(st.record, st.p, st.x, second);
            in0.push_back(a);
            in1.push_back(b);
            tBefore.push_back(timeCall(before, *op, a, b));
            tAfter.push_back(timeCall(after, *op, a, b));
        }
        // A state that came out slow once may have been interrupted: the slowest few of each build are timed
        // again, the fastest of seven, in both builds.
        auto retime = [&](const std::vector<double> &mine) {
            std::vector<std::size_t> order(mine.size());
            for (std::size_t i = 0; i < order.size(); ++i)
                order[i] = i;
            const std::size_t top = std::min<std::size_t>(8, order.size());
            std::partial_sort(order.begin(), order.begin() + top, order.end(),
                              [&mine](std::size_t x, std::size_t y) { return mine[x] > mine[y]; });
            for (std::size_t r = 0; r < top; ++r) {
                const std::size_t i = order[r];
                tBefore[i] = timeCall(before, *op, in0[i], in1[i], 7);
                tAfter[i] = timeCall(after, *op, in0[i], in1[i], 7);
            }
        };
        retime(tBefore);
        retime(tAfter);
        const Summary sb = summarise(tBefore, tAfter, in0, in1);
        const Summary sa = summarise(tAfter, tBefore, in0, in1);
        std::printf("%-26s %12.0f %12.0f %10.0f %10.0f | %12.0f %12.0f %10.0f %10.0f | (%.9g, %.9g)\n", name.c_str(),
                    sb.worst, sb.otherAtWorst, sb.median, sb.mean, sa.worst, sa.otherAtWorst, sa.median, sa.mean, sb.a,
                    sb.b);
    }
    return 0;
}
