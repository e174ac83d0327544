// No operation allocates: this binary replaces the global allocation functions with counting ones
// (exported, so the dlopen'ed library binds to them) and calls every slot and every export, at sane
// and at hostile inputs, with counting switched on only around the calls.
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "export_list.h"
#include "library.h"
#include "slot_list.h"
#include "states.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// Defined when a sanitizer runtime is built in, found through the predefined macros or through
// __has_feature. It decides which of the two counting routes below is compiled: replacement
// functions or an allocator hook.
#define VUV_SANITIZER_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define VUV_SANITIZER_ALLOCATOR 1
#endif
#endif

namespace {
// Both variables are constant-initialised, so they are ready even when the allocator is called
// before the dynamic initialisation of the program has run.
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};
// Runs inside every counting allocation function, so it must not allocate itself: with counting
// on, that would recurse without end.
inline void noteAllocation() {
    if (gCounting.load(std::memory_order_relaxed))
        gAllocations.fetch_add(1, std::memory_order_relaxed);
}
} // namespace

#ifndef VUV_SANITIZER_ALLOCATOR
// The C allocator and operator new are replaced by counting ones.
extern "C" {
// Entry points of glibc behind the public names. The replacements forward to these, because
// calling malloc from within malloc would only reach the replacement again.
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);

void* malloc(std::size_t size) {
    noteAllocation();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    noteAllocation();
    return __libc_calloc(count, size);
}
void* realloc(void* block, std::size_t size) {
    noteAllocation();
    return __libc_realloc(block, size);
}
void* memalign(std::size_t alignment, std::size_t size) {
    noteAllocation();
    return __libc_memalign(alignment, size);
}
// Shares __libc_memalign with memalign above, so blocks from either go back through the same
// __libc_free.
void* aligned_alloc(std::size_t alignment, std::size_t size) {
    noteAllocation();
    return __libc_memalign(alignment, size);
}
// Reports failure through its return value, unlike the other functions here, which return a null
// pointer.
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    noteAllocation();
    *out = __libc_memalign(alignment, size);
    return *out == nullptr ? 12 /* ENOMEM */ : 0;
}
// Releases are not counted. The function is still replaced, so that blocks from the __libc_
// functions are given back to the same allocator.
void free(void* block) { __libc_free(block); }
}

// Goes straight to __libc_malloc and not through malloc above. Otherwise one new would count
// twice, and AnInstanceIsOneAllocation, which expects exactly 1, would fail.
void* operator new(std::size_t size) {
    noteAllocation();
    // A request for zero bytes must still yield a non-null pointer, so it is raised to one byte; a
    // null result then only means failure.
    void* block = __libc_malloc(size == 0 ? 1 : size);
    if (block == nullptr)
        throw std::bad_alloc();
    return block;
}
// The scalar form does the counting. Another noteAllocation here would make each array new count
// as two.
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    noteAllocation();
    return __libc_malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* block) noexcept { __libc_free(block); }
void operator delete[](void* block) noexcept { __libc_free(block); }
void operator delete(void* block, std::size_t) noexcept { __libc_free(block); }
void operator delete[](void* block, std::size_t) noexcept { __libc_free(block); }
#else
// A sanitizer owns the allocator; its hook sees every allocation, operator new included.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, std::size_t),
                                                         void (*)(const volatile void*));
namespace {
// Called by the sanitizer runtime for each allocation, so it is under the same rule as
// noteAllocation: no allocation in here.
void onAllocate(const volatile void*, std::size_t) { noteAllocation(); }
void onFree(const volatile void*) {}
// The variable exists for its initialiser, which installs the hooks during start-up, before main
// runs the tests.
[[maybe_unused]] const int gHooksInstalled = __sanitizer_install_malloc_and_free_hooks(onAllocate, onFree);
} // namespace
#endif

namespace {

using namespace hosttest;

// Counts allocations from its construction to its destruction. The counter is global, so regions
// must not be nested: an inner one would reset the outer count and switch counting off when it
// ends. Read count() into a variable declared outside the block, and keep assertions and string
// building after the block, since these may allocate and would be charged to the code under test.
class CountedRegion {
  public:
    CountedRegion() {
        gAllocations.store(0);
        gCounting.store(true);
    }
    ~CountedRegion() { gCounting.store(false); }
    long count() const { return gAllocations.load(); }
};

// The allocator really is replaced: an allocation inside a counted region is seen.
TEST(NoAllocation, CountingSeesAnAllocation) {
    long seen;
    {
        CountedRegion region;
        // Makes up to two allocations, the vector object and its buffer of 16 doubles. The check
        // asks for at least one, because a compiler may leave out a new and delete pair.
        std::vector<double>* probe = new std::vector<double>(16);
        delete probe;
        seen = region.count();
    }
    EXPECT_GE(seen, 1);
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Collects all arguments before counting starts, since referenceState and the growing vector are
// not under test. For each state one entry per slot is appended, so the entries of slot n lie at
// n, n + kSlotCount, n + 2 * kSlotCount and so on.
TEST(NoAllocation, NoSlotAllocatesAtSaneOrHostileInputs) {
    Library lib;
    void* object = lib.need<CreateFn>("createRefrigerant")();
    std::vector<Arguments> inputs;
    for (const StatePoint& point : kStatePoints) {
        ReferenceState state = referenceState(object, point.p, point.x);
        for (int n = 0; n < kSlotCount; ++n)
            inputs.push_back(saneArguments(state, n));
    }
    // Used as a full cross product: 8 values for each argument give 64 pairs per slot in each
    // pass.
    const double hostile[] = {kNaN, kInf, -kInf, 0.0, -1e300, 1e300, 4999.0, 2000001.0};
    SlotResult result;
    std::vector<std::string> allocating;
    for (int pass = 0; pass < 2; ++pass) {
        // in the second pass the library's interpolation is bicubic
        *lib.data<bool>("Use_bilinear") = pass == 0;
        for (int n = 0; n < kSlotCount; ++n) {
            long count;
            {
                CountedRegion region;
                // Starts at n and steps by kSlotCount, which picks the entries made for this slot,
                // one per reference state.
                for (std::size_t i = static_cast<std::size_t>(n); i < inputs.size(); i += kSlotCount)
                    callSlot(object, n, inputs[i].a, inputs[i].b, result);
                for (double a : hostile)
                    for (double b : hostile)
                        callSlot(object, n, a, b, result);
                count = region.count();
            }
            // The name is recorded only after the region has closed, because building the string
            // may allocate.
            if (count != 0)
                allocating.push_back(std::string(kSlots[n].name) + (pass == 0 ? " (bilinear)" : " (bicubic)"));
        }
    }
    *lib.data<bool>("Use_bilinear") = true;
    lib.need<FreeFn>("destroyRefrigerant")(object);
    std::string list;
    for (const std::string& name : allocating)
        list += " " + name;
    EXPECT_TRUE(allocating.empty()) << "operations that allocate:" << list;
}

TEST(NoAllocation, NoExportAllocatesOnceTheInstancesExist) {
    Library lib;
    lib.need<VoidFn>("InitialDll")();
    // Looked up with function and tested for null, so the test also runs where the export is
    // absent. ReleaseDll2 is treated the same way at the end.
    auto initialUnits = lib.function<VoidFn>("InitialDll2");
    if (initialUnits != nullptr)
        initialUnits();
    // Read after InitialDll, which installs the instance this pointer leads to.
    void* object = *lib.data<void*>("pgRefrigerant");
    const ReferenceState state = referenceState(object, 300000.0, 1.2);
    // every pointer argument gets its own slot, preset to the reference state's quantity by position
    double slots[18];
    int status = 0;
    char text[4][2000];
    std::vector<std::string> allocating;
    for (const Export& e : kExports) {
        void* symbol = lib.address(e.name);
        if (symbol == nullptr || e.kind == Kind::Global || e.kind == Kind::Lifecycle || e.kind == Kind::Create ||
            e.kind == Kind::Free)
            continue;
        const double presets[] = {state.p, state.x, state.T, state.Ts, state.h, 1.0 / state.v, state.s, 1000,
                                  1e-5,    0.01,    1.1,     1.1,      150,     0,           state.dTsh, 0};
        // Refilled for every export, as the previous call may have written results into the slots.
        // The 16 presets wrap around for 18 slots: slot 16 gets p again and slot 17 gets x.
        for (int i = 0; i < 18; ++i)
            slots[i] = presets[i % 16];
        void* args[18];
        for (int i = 0; i < 18; ++i)
            args[i] = &slots[i];
        // The status is an int, not a double, and comes last. For an export with 15 arguments,
        // args[14] is redirected to it.
        if (e.hasStatus)
            args[e.args - 1] = &status;
        long count;
        {
            CountedRegion region;
            // The lookups by name sit inside the counted region as well, so an allocation made by
            // lib.function would be blamed on the export.
            switch (e.kind) {
            case Kind::Scalar: lib.function<ScalarFn>(e.name)(&slots[0], &slots[1]); break;
            case Kind::Record: callRecordExport(symbol, e.args, args); break;
            case Kind::Text:
            case Kind::Composition: lib.function<TextFn>(e.name)(text[0]); break;
            case Kind::Version:
                // Seven text outputs share four buffers: the first three buffers are split at
                // offset 1000, leaving each half 1000 characters, and the fourth is used whole.
                lib.function<VersionFn>(e.name)(text[0], text[1], text[2], text[3], text[0] + 1000, text[1] + 1000,
                                                text[2] + 1000);
                break;
            case Kind::Count: lib.function<CountFn>(e.name)(); break;
            case Kind::Constant: lib.function<ConstantFn>(e.name)(); break;
            case Kind::Unit1: lib.function<Unit1Fn>(e.name)(&slots[2]); break;
            case Kind::Unit2: lib.function<Unit2Fn>(e.name)(&slots[2], &slots[3]); break;
            default: break;
            }
            count = region.count();
        }
        if (count != 0)
            allocating.push_back(e.name);
    }
    auto releaseUnits = lib.function<VoidFn>("ReleaseDll2");
    if (releaseUnits != nullptr)
        releaseUnits();
    lib.need<VoidFn>("ReleaseDll")();
    std::string list;
    for (const std::string& name : allocating)
        list += " " + name;
    EXPECT_TRUE(allocating.empty()) << "exports that allocate:" << list;
}

// The PropsSI-style export parses its keys and evaluates a named data set on an instance of its own on the
// stack: no allocation in any of its paths, refusals and hostile values included.
TEST(NoAllocation, PropsSINeverAllocates) {
    using PropsFn = void (*)(const char*, const char*, const double*, const char*, const double*, const char*,
                             const char*, double*, int*);
    Library lib;
    lib.need<VoidFn>("InitialDll")();
    auto props = lib.need<PropsFn>("vuvPropsSI");
    struct Call {
        const char *key, *name1;
        double value1;
        const char* name2;
        double value2;
        const char *fluid, *reference;
    };
    const Call calls[] = {
        {"H", "P", 2e5, "T", 300.0, "R1233zd(E)", nullptr},
        {"Smass", "T", 273.15, "Q", 0.0, "R1233ZDE::current", "IIR"},
        {"I", "P", 1e5, "Q", 0.5, "HFO-1233zd(E)::original", "NBP"},
        {"PRANDTL", "H", 297000.0, "S", 999.5, "R1233zd(E)", "ASHRAE"},
        {"V", "P", 1e5, "Q", 0.5, "R1233zd(E)", nullptr},
        {"H", "P", kNaN, "T", kInf, "R1233zd(E)", nullptr},
        {"nope", "P", 1e5, "T", 300.0, "R1233zd(E)", nullptr},
        {"H", "P", 1e5, "T", 300.0, "Water::current", nullptr},
        {"Tcrit", "", 0.0, "", 0.0, "R1233zd(E)", nullptr},
    };
    long count;
    // Counts the calls that end with status 0 or 501. Status is preset to -1, so a call that
    // leaves it untouched does not count as answered.
    int answered = 0;
    {
        CountedRegion region;
        for (const Call& c : calls) {
            double result = 0.0;
            int status = -1;
            props(c.key, c.name1, &c.value1, c.name2, &c.value2, c.fluid, c.reference, &result, &status);
            answered += status == 0 || status == 501;
        }
        count = region.count();
    }
    lib.need<VoidFn>("ReleaseDll")();
    EXPECT_EQ(0, count);
    // Guards the zero above: a library that refused all nine calls early could also avoid
    // allocating, without running the evaluation paths.
    EXPECT_EQ(5, answered);
}

// The only allocations are the instances themselves, one each.
TEST(NoAllocation, AnInstanceIsOneAllocation) {
    // Both functions are looked up before the region opens, so only creation and destruction are
    // measured. Releases are not counted, hence the single allocation comes from the pair's one
    // instance.
    Library lib;
    auto create = lib.need<CreateFn>("createRefrigerant");
    auto destroy = lib.need<FreeFn>("destroyRefrigerant");
    long count;
    {
        CountedRegion region;
        destroy(create());
        count = region.count();
    }
    EXPECT_EQ(1, count);
}

} // namespace
