// Compares two builds of the library bit for bit, operation by operation, at many more states than the
// golden sample holds: the proof that an optimisation of a hot path leaves every result unchanged.
// Both builds are loaded into the same process in separate link namespaces and asked the same questions
// in every interpolation mode both builds have (bilinear, bicubic, and accurate where both know it): states drawn over and beyond the table for the operations at (p, x), and
// input pairs taken from the first build's bilinear state quantities for every other operation.
//
// Usage: vuv_compare_builds <before/vuvO1233di.so> <after/vuvO1233di.so> [states per operation]
// The instances come from createRefrigerant, so VUVO_DATASET=current compares the current data set.
// Exit status 0 when every result is identical, 1 otherwise.
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "load_build.h"
#include "operations.h"

namespace {

using namespace vuvgolden;

Build load(const char *path) { return loadBuild(path, "vuv_compare_builds"); }

std::uint64_t bitsOf(double v) {
    std::uint64_t u;
    std::memcpy(&u, &v, sizeof u);
    return u;
}

class Random {
  public:
    double uniform() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 7;
        s_ ^= s_ << 17;
        return static_cast<double>(s_ >> 11) * 0x1.0p-53;
    }

  private:
    std::uint64_t s_ = 0x9e3779b97f4a7c15ULL;
};

// p log-uniform from 3 kPa to 3 MPa and x from -2.6 to 2.6: valid states, the edges and extrapolation.
void drawState(Random& rng, double& p, double& x) {
    p = std::exp(std::log(3000.0) + (std::log(3e6) - std::log(3000.0)) * rng.uniform());
    x = -2.6 + 5.2 * rng.uniform();
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: vuv_compare_builds <before.so> <after.so> [states per operation]\n");
        return 2;
    }
    const Build before = load(argv[1]), after = load(argv[2]);
    const long states = argc > 3 ? std::atol(argv[3]) : 20000;
    long compared = 0, differing = 0, statusOnly = 0;
    long comparedIn[3] = {}, differingIn[3] = {}; // per mode: bilinear, bicubic, accurate
    for (const Operation& op : operations()) {
        const bool atPx = op.pair == "px" || op.pair == "p";
        std::string first, second;
        if (!atPx && !splitPair(op.pair, first, second)) {
            std::fprintf(stderr, "input pair of %s not understood\n", op.name.c_str());
            return 2;
        }
        // Solvers cost up to a millisecond in bicubic mode: fewer states.
        const long n = atPx ? states : std::max(200L, states / 50);
        long opDiffering = 0, opStatusOnly = 0, opCalls = 0;
        for (int mode = 0; mode < 3; ++mode) {
            const bool bilinear = mode == 0, accurate = mode == 2;
            if (accurate && (before.useAccurate == nullptr || after.useAccurate == nullptr))
                continue;
            Random rng;
            opCalls += n;
            for (long i = 0; i < n; ++i) {
                double p = 0.0, x = 0.0, a = 0.0, b = 0.0;
                drawState(rng, p, x);
                if (atPx) {
                    a = p;
                    b = x;
                } else {
                    *before.useBilinear = true;
                    GenRefProperties q{};
                    int status = 0;
                    before.instance->computeGenValues_px(p, x, &q, status);
                    a = quantity(q, p, x, first);
                    b = quantity(q, p, x, second);
                }
                double outBefore[kMaxOutputs] = {}, outAfter[kMaxOutputs] = {};
                int statusBefore = 0, statusAfter = 0;
                *before.useBilinear = bilinear;
                *after.useBilinear = bilinear;
                if (before.useAccurate != nullptr)
                    *before.useAccurate = accurate;
                if (after.useAccurate != nullptr)
                    *after.useAccurate = accurate;
                op.run(*before.instance, a, b, outBefore, statusBefore);
                op.run(*after.instance, a, b, outAfter, statusAfter);
                bool sameValues = true;
                for (int k = 0; sameValues && k < op.outputs; ++k)
                    sameValues = bitsOf(outBefore[k]) == bitsOf(outAfter[k]);
                ++compared;
                ++comparedIn[mode];
                if (sameValues && statusBefore == statusAfter)
                    continue;
                // A change of status alone (a verdict on the same numbers) is told apart from changed values.
                if (sameValues)
                    ++opStatusOnly;
                ++differingIn[mode];
                if (opDiffering++ < 3)
                    std::printf("%s %s at (%.17g, %.17g): status %d -> %d, first output %.17g -> %.17g\n",
                                op.name.c_str(), bilinear ? "bilinear" : (accurate ? "accurate" : "bicubic"), a, b, statusBefore, statusAfter,
                                outBefore[0], outAfter[0]);
            }
        }
        if (opDiffering > 0)
            std::printf("%s: %ld of %ld calls differ, %ld of them in status only\n", op.name.c_str(), opDiffering,
                        opCalls, opStatusOnly);
        differing += opDiffering;
        statusOnly += opStatusOnly;
    }
    const char *const modeNames[3] = {"bilinear", "bicubic", "accurate"};
    for (int mode = 0; mode < 3; ++mode)
        if (comparedIn[mode] > 0)
            std::printf("%s: %ld calls compared, %ld differ\n", modeNames[mode], comparedIn[mode], differingIn[mode]);
    std::printf("%ld calls compared, %ld differ, %ld of them in status only\n", compared, differing, statusOnly);
    return differing == 0 ? 0 : 1;
}
