// Many threads at once, on one shared instance and on instances of their own, through the dispatch
// table and through the C exports: every result is bit-identical to a single-threaded run. Under the
// thread sanitizer this also shows that no operation touches shared writable state.
#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "library.h"
#include "slot_list.h"
#include "states.h"

namespace {

using namespace hosttest;

struct Call {
    int slot;
    double a, b;
};

struct Outcome {
    double values[kConcentration];
    int status;
    const char* text;
    int number;
};

Outcome outcomeOf(void* object, const Call& c) {
    SlotResult r;
    callSlot(object, c.slot, c.a, c.b, r);
    Outcome o;
    std::memcpy(o.values, r.values, sizeof(o.values));
    o.status = r.status;
    o.text = r.text;
    o.number = r.number;
    return o;
}

bool sameOutcome(const Outcome& x, const Outcome& y) {
    return std::memcmp(x.values, y.values, sizeof(x.values)) == 0 && x.status == y.status && x.text == y.text &&
           x.number == y.number;
}

#if defined(__SANITIZE_THREAD__)
constexpr int kPasses = 4;
#else
constexpr int kPasses = 40;
#endif
constexpr int kThreads = 8;

TEST(Concurrency, ThreadsOnSharedAndOwnInstancesMatchTheSingleThreadedRun) {
    Library lib;
    lib.need<VoidFn>("InitialDll")();
    void* shared = *lib.data<void*>("pgRefrigerant");
    auto create = lib.need<CreateFn>("createRefrigerant");
    auto destroy = lib.need<FreeFn>("destroyRefrigerant");

    // every slot at every reference state, with solvers and records included
    std::vector<Call> calls;
    for (const StatePoint& point : kStatePoints) {
        ReferenceState state = referenceState(shared, point.p, point.x);
        for (int n = 0; n < kSlotCount; ++n) {
            Arguments args = saneArguments(state, n);
            calls.push_back({n, args.a, args.b});
        }
    }
    std::vector<Outcome> expected;
    for (const Call& c : calls)
        expected.push_back(outcomeOf(shared, c));

    // the scalar exports on the global instance, run by the same threads
    struct ScalarCall {
        ScalarFn fn;
        double a, b;
        double expected;
    };
    std::vector<ScalarCall> scalars;
    for (const Call& c : calls) {
        ScalarFn fn = kSlots[c.slot].shape == Shape::A ? lib.function<ScalarFn>(kSlots[c.slot].name) : nullptr;
        if (fn != nullptr) {
            double a = c.a, b = c.b;
            scalars.push_back({fn, c.a, c.b, fn(&a, &b)});
        }
    }

    std::atomic<long> mismatches{0};
    std::atomic<long> done{0};
    std::vector<std::string> firstMismatch(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            void* object = t % 2 == 0 ? shared : create();
            for (int pass = 0; pass < kPasses; ++pass) {
                // each thread walks the list from its own offset so different operations overlap
                for (std::size_t k = 0; k < calls.size(); ++k) {
                    std::size_t i = (k + static_cast<std::size_t>(t) * 97) % calls.size();
                    if (!sameOutcome(expected[i], outcomeOf(object, calls[i]))) {
                        if (mismatches.fetch_add(1) == 0 || firstMismatch[t].empty())
                            firstMismatch[t] = kSlots[calls[i].slot].name;
                    }
                    done.fetch_add(1, std::memory_order_relaxed);
                }
                for (const ScalarCall& s : scalars) {
                    double a = s.a, b = s.b;
                    double got = s.fn(&a, &b);
                    if (std::memcmp(&got, &s.expected, sizeof(double)) != 0)
                        mismatches.fetch_add(1);
                }
            }
            if (object != shared)
                destroy(object);
        });
    }
    for (std::thread& th : threads)
        th.join();
    std::string where;
    for (const std::string& s : firstMismatch)
        if (!s.empty())
            where += " " + s;
    EXPECT_EQ(0, mismatches.load()) << "first mismatching operations per thread:" << where;
    EXPECT_EQ(static_cast<long>(kThreads) * kPasses * static_cast<long>(calls.size()), done.load());
    lib.need<VoidFn>("ReleaseDll")();
}

} // namespace
