// Globals and lifecycle of the C interface, and the choice of data set.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Refrig.h"
#include "vuvO1233di.h"

using RefrigerantProperties::R1233zd;
using RefrigerantProperties::R1233zdCurrent;
using RefrigerantProperties::Refrigerant;
using RefrigerantProperties::RefrigerantInterface;

namespace {

using Original = Refrigerant<R1233zd>;
using Current = Refrigerant<R1233zdCurrent>;

constexpr const char* kOriginalName = "original";
constexpr const char* kCurrentName = "current";
constexpr const char* kDatasetVariable = "VUVO_DATASET";

// The set named by name, or nullptr: exact, case-sensitive names only.
const char* canonicalName(const char* name) {
    if (name == nullptr)
        return nullptr;
    if (std::strcmp(name, kOriginalName) == 0)
        return kOriginalName;
    if (std::strcmp(name, kCurrentName) == 0)
        return kCurrentName;
    return nullptr;
}

RefrigerantInterface* createNamed(const char* canonical) {
    if (canonical == kCurrentName)
        return new Current();
    return new Original();
}

// The set VUVO_DATASET asks for; unset or empty means the default. An unknown value is reported once per
// process on standard error (a host may create many instances) and the default is used.
const char* datasetFromEnvironment() {
    const char* value = std::getenv(kDatasetVariable);
    if (value == nullptr || *value == '\0')
        return kOriginalName;
    if (const char* known = canonicalName(value))
        return known;
    static std::atomic<bool> reported{false};
    if (!reported.exchange(true))
        std::fprintf(stderr,
                     "vuvO1233di: %s=\"%.64s\" is not a data set (known: \"original\", \"current\"); "
                     "using \"original\"\n",
                     kDatasetVariable, value);
    return kOriginalName;
}

} // namespace

extern "C" {

VUV_EXPORT RefrigerantInterface* pgRefrigerant = nullptr;
VUV_EXPORT bool Use_bilinear = true;
VUV_EXPORT bool Use_accurate = false;

VUV_EXPORT RefrigerantInterface* createRefrigerant(void) { return createNamed(datasetFromEnvironment()); }

VUV_EXPORT RefrigerantInterface* createRefrigerantDataset(const char* name) {
    const char* canonical = canonicalName(name);
    return canonical != nullptr ? createNamed(canonical) : nullptr;
}

// The interface has no virtual destructor (it would move every slot), so instances are freed as the
// concrete class they were created as; anything that is not one of ours is freed as the original class,
// as it always was.
VUV_EXPORT void destroyRefrigerant(RefrigerantInterface* instance) {
    if (auto* current = dynamic_cast<Current*>(instance))
        delete current;
    else
        delete static_cast<Original*>(instance);
}

VUV_EXPORT void deleteRefrigerant(RefrigerantInterface* instance) {
    if (instance != nullptr)
        destroyRefrigerant(instance);
}

// A previous instance is deliberately left allocated: a host may still hold and use it.
VUV_EXPORT void InitialDll(void) { pgRefrigerant = createRefrigerant(); }

VUV_EXPORT int InitialDllDataset(const char* name) {
    const char* canonical = canonicalName(name);
    if (canonical == nullptr)
        return -1;
    pgRefrigerant = createNamed(canonical);
    return 0;
}

VUV_EXPORT void ReleaseDll(void) {
    destroyRefrigerant(pgRefrigerant);
    pgRefrigerant = nullptr;
}

VUV_EXPORT const char* getInstanceDatasetName(RefrigerantInterface* instance) {
    if (instance == nullptr)
        return nullptr;
    if (dynamic_cast<Current*>(instance) != nullptr)
        return kCurrentName;
    if (dynamic_cast<Original*>(instance) != nullptr)
        return kOriginalName;
    return nullptr;
}

VUV_EXPORT const char* getDatasetName(void) {
    const char* name = getInstanceDatasetName(pgRefrigerant);
    return name != nullptr ? name : "";
}

} // extern "C"
