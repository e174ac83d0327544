// Long mixed sequences of the lifecycle exports leave nothing allocated, and the one documented
// leak is exactly what it says: a second InitialDll leaves the first instance allocated (a host may
// still hold it). Judged by LeakSanitizer in the address-sanitizer build and by valgrind otherwise.
#include <cstdint>
#include <cstdio>
#include <vector>

#include <gtest/gtest.h>

#include "library.h"
#include "slot_list.h"

#if defined(__SANITIZE_ADDRESS__)
#define VUV_HAVE_LSAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VUV_HAVE_LSAN 1
#endif
#endif
#ifdef VUV_HAVE_LSAN
#include <sanitizer/lsan_interface.h>
#endif
#if __has_include(<valgrind/memcheck.h>)
#include <valgrind/memcheck.h>
#define VUV_HAVE_VALGRIND_HEADER 1
#endif

namespace {

using namespace hosttest;

// Leaked blocks now, as the leak checker in charge sees them; -1 when there is none.
long leakedBlocks() {
#ifdef VUV_HAVE_LSAN
    return __lsan_do_recoverable_leak_check() != 0 ? 1 : 0;
#elif defined(VUV_HAVE_VALGRIND_HEADER)
    if (RUNNING_ON_VALGRIND) {
        unsigned long leaked = 0, dubious = 0, reachable = 0, suppressed = 0;
        VALGRIND_DO_LEAK_CHECK;
        VALGRIND_COUNT_LEAK_BLOCKS(leaked, dubious, reachable, suppressed);
        // "possibly lost" holds the loader's own bookkeeping of dlopen; definite losses are ours
        (void)dubious;
        (void)reachable;
        (void)suppressed;
        return static_cast<long>(leaked);
    }
    return -1;
#else
    return -1;
#endif
}

struct Lifecycle {
    explicit Lifecycle(const Library& lib)
        : initial(lib.need<VoidFn>("InitialDll")), release(lib.need<VoidFn>("ReleaseDll")),
          initial2(lib.need<VoidFn>("InitialDll2")), release2(lib.need<VoidFn>("ReleaseDll2")),
          create(lib.need<CreateFn>("createRefrigerant")), destroy(lib.need<FreeFn>("destroyRefrigerant")),
          remove(lib.need<FreeFn>("deleteRefrigerant")), createUnit(lib.need<CreateFn>("createUnit")),
          deleteUnit(lib.need<FreeFn>("deleteUnit")), pg(lib.data<void*>("pgRefrigerant")),
          unit(lib.data<void*>("unitRefrigerant")) {}
    VoidFn initial, release, initial2, release2;
    CreateFn create;
    FreeFn destroy, remove;
    CreateFn createUnit;
    FreeFn deleteUnit;
    void** pg;
    void** unit;
};

// A deterministic mix of every lifecycle export; the host keeps every instance it may still hold
// and frees it itself, so at the end nothing may be left.
TEST(LifecycleLeaks, MixedSequencesLeaveNothingAllocated) {
    Library lib(Library::Load::FreshCopy);
    Lifecycle life(lib);
    std::vector<void*> properties, units;
    std::uint32_t seed = 12345;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    SlotResult r;
    for (int step = 0; step < 3000; ++step) {
        switch (next() % 10) {
        case 0:
            if (*life.pg != nullptr)
                properties.push_back(*life.pg); // still held by the host
            life.initial();
            break;
        case 1:
            // the global is about to be freed: the host stops holding it
            for (std::size_t i = 0; i < properties.size(); ++i)
                if (properties[i] == *life.pg)
                    properties.erase(properties.begin() + static_cast<long>(i--));
            life.release();
            break;
        case 2:
            if (*life.unit != nullptr)
                units.push_back(*life.unit);
            life.initial2();
            break;
        case 3:
            for (std::size_t i = 0; i < units.size(); ++i)
                if (units[i] == *life.unit)
                    units.erase(units.begin() + static_cast<long>(i--));
            life.release2();
            break;
        case 4:
        case 5: properties.push_back(life.create()); break;
        case 6:
            if (!properties.empty()) {
                std::size_t i = next() % properties.size();
                if (properties[i] != *life.pg) {
                    (next() % 2 == 0 ? life.destroy : life.remove)(properties[i]);
                    properties.erase(properties.begin() + static_cast<long>(i));
                }
            } else {
                life.destroy(nullptr);
                life.remove(nullptr);
            }
            break;
        case 7: units.push_back(life.createUnit()); break;
        case 8:
            if (!units.empty()) {
                std::size_t i = next() % units.size();
                if (units[i] != *life.unit) {
                    life.deleteUnit(units[i]);
                    units.erase(units.begin() + static_cast<long>(i));
                }
            } else {
                life.deleteUnit(nullptr);
            }
            break;
        default:
            // every live instance still works (a freed one would trip the address sanitizer)
            for (void* p : properties)
                callSlot(p, slotOf("T_px"), 300000.0, 1.2, r);
            if (*life.pg != nullptr)
                callSlot(*life.pg, slotOf("computeGenValues_px"), 300000.0, 1.2, r);
            break;
        }
    }
    for (void* p : properties)
        if (p != *life.pg)
            life.destroy(p);
    for (void* u : units)
        if (u != *life.unit)
            life.deleteUnit(u);
    life.release();
    life.release2();
    const long leaked = leakedBlocks();
    if (leaked < 0)
        GTEST_SKIP() << "no leak checker in this build; the valgrind run of this test judges it";
    EXPECT_EQ(0, leaked);
}

// The pointer is kept hidden from the leak checker, as a host that dropped it would.
constexpr std::uintptr_t kMask = 0x5a5a5a5a5a5a5a5aULL;
__attribute__((noinline)) std::uintptr_t installAndHide(Lifecycle& life) {
    life.initial();
    return reinterpret_cast<std::uintptr_t>(*life.pg) ^ kMask;
}

TEST(LifecycleLeaks, ASecondInitialDllLeavesExactlyTheFirstInstance) {
    Library lib(Library::Load::FreshCopy);
    Lifecycle life(lib);
    if (leakedBlocks() < 0)
        GTEST_SKIP() << "needs LeakSanitizer or valgrind";
    const std::uintptr_t hiddenFirst = installAndHide(life);
    life.initial();
    life.release();
    std::printf("expected: the leak checker reports the first instance below\n");
    EXPECT_GT(leakedBlocks(), 0) << "the first instance stays allocated";
    void* first = reinterpret_cast<void*>(hiddenFirst ^ kMask);
    SlotResult r;
    callSlot(first, slotOf("T_px"), 300000.0, 1.2, r); // and still usable
    life.destroy(first);
    EXPECT_EQ(0, leakedBlocks()) << "that instance was the only leak";
}

} // namespace
