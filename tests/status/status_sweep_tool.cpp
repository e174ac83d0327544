// The status sweep run on any build of the library, loaded in a link namespace of its own: prints, per
// operation, the calls made, how many came back 0 or 501 and how many of those broke the promise.
//
// Usage: vuv_status_sweep <vuvO1233di.so> [grid size]   (exit status 1 when any answer broke it)
// With VUV_SWEEP_LOG=file every call is also written there: operation, mode, inputs, status, verdict.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "../golden/load_build.h"
#include "status_sweep.h"

int main(int argc, char **argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: vuv_status_sweep <vuvO1233di.so> [grid size]\n");
        return 2;
    }
    const vuvgolden::Build build = vuvgolden::loadBuild(argv[1], "vuv_status_sweep");
    void *lib = build.library;
    bool *useBilinear = build.useBilinear;
    // The validity table of the data set that createRefrigerant installs (VUVO_DATASET picks it).
    const char *dataset = std::getenv("VUVO_DATASET");
    const bool current = dataset != nullptr && std::strcmp(dataset, "current") == 0;
    const auto *err = static_cast<const float *>(dlsym(lib, current ? "_ZN21RefrigerantProperties14R1233zdCurrent3ERRE"
                                                                    : "_ZN21RefrigerantProperties7R1233zd3ERRE"));
    auto *npgen = static_cast<const int *>(dlsym(lib, current ? "_ZN21RefrigerantProperties14R1233zdCurrent5NPGENE"
                                                              : "_ZN21RefrigerantProperties7R1233zd5NPGENE"));
    if (err == nullptr) {
        std::fprintf(stderr, "vuv_status_sweep: %s lacks ERR\n", argv[1]);
        return 2;
    }
    vuvsweep::RefrigerantInterface *r = build.instance;
    const int size = argc > 2 ? std::atoi(argv[2]) : 10;
    const vuvsweep::Judge judge(*r, err, npgen != nullptr ? *npgen : 1077);
    vuvsweep::SweepResult result;
    const char *logPath = std::getenv("VUV_SWEEP_LOG"); // one line per call, for comparing two builds
    if (logPath != nullptr)
        result.log = std::fopen(logPath, "w");
    for (bool bilinear : {true, false}) {
        *useBilinear = bilinear;
        vuvsweep::sweepMode(*r, judge, bilinear, size, size, result);
    }
    if (result.log != nullptr)
        std::fclose(result.log);
    vuvsweep::printCounts(result, stdout);
    for (const vuvsweep::Violation &v : result.violations)
        std::printf("%s %s (%.17g, %.17g) status %d: %s\n", v.op.c_str(), v.bilinear ? "bilinear" : "bicubic", v.a, v.b,
                    v.status, v.why.c_str());
    return result.violations.empty() ? 0 : 1;
}
