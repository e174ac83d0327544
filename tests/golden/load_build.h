#pragma once
// Loads one build of the library into a link namespace of its own, so that two builds can be asked the
// same questions in one process, and creates an instance of it. Exits with status 2 when it cannot.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "RefrigerantInterface.h"

namespace vuvgolden {

struct Build {
    void *library;
    RefrigerantProperties::RefrigerantInterface *instance;
    bool *useBilinear;
    bool *useAccurate; // null in builds from before the accurate mode
};

inline Build loadBuild(const char *path, const char *tool) {
    void *lib = dlmopen(LM_ID_NEWLM, path, RTLD_NOW | RTLD_LOCAL);
    if (lib == nullptr) {
        std::fprintf(stderr, "%s: %s\n", tool, dlerror());
        std::exit(2);
    }
    void *create = dlsym(lib, "createRefrigerant");
    void *flag = dlsym(lib, "Use_bilinear");
    if (create == nullptr || flag == nullptr) {
        std::fprintf(stderr, "%s: %s lacks createRefrigerant or Use_bilinear\n", tool, path);
        std::exit(2);
    }
    RefrigerantProperties::RefrigerantInterface *(*make)();
    std::memcpy(&make, &create, sizeof make);
    return Build{lib, make(), static_cast<bool *>(flag), static_cast<bool *>(dlsym(lib, "Use_accurate"))};
}

} // namespace vuvgolden
