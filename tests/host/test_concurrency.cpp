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

// One operation with its two inputs; slot indexes kSlots, which also supplies the name for failure
// messages.
struct Call {
    int slot;
    double a, b;
};

// A copy of everything one call can return, kept so that it can be compared later. The text member
// stores only the pointer, not the characters.
struct Outcome {
    double values[kConcentration];
    int status;
    const char* text;
    int number;
};

// The result buffer is local to each call, so threads running this at the same time share nothing
// but the object itself.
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

// Numbers must match bit for bit, which lets equal NaN patterns pass. Text is compared by address,
// so an instance of a thread's own must return the very same string pointer as the shared one.
bool sameOutcome(const Outcome& x, const Outcome& y) {
    return std::memcmp(x.values, y.values, sizeof(x.values)) == 0 && x.status == y.status && x.text == y.text &&
           x.number == y.number;
}

#if defined(__SANITIZE_THREAD__)
// The thread sanitizer slows execution considerably, so this build makes a tenth of the passes.
constexpr int kPasses = 4;
#else
constexpr int kPasses = 40;
#endif
// Even thread numbers use the shared instance and odd ones create their own, so eight threads
// split four and four.
constexpr int kThreads = 8;

// The interpolation is chosen before any thread starts and kept until they end, as hosts must.
void runThreads(bool bilinear, bool accurate) {
    Library lib;
    *lib.data<bool>("Use_bilinear") = bilinear;
    *lib.data<bool>("Use_accurate") = accurate;
    lib.need<VoidFn>("InitialDll")();
    void* shared = *lib.data<void*>("pgRefrigerant");
    auto create = lib.need<CreateFn>("createRefrigerant");
    auto destroy = lib.need<FreeFn>("destroyRefrigerant");

    // every slot at every reference state, with solvers and records included
    std::vector<Call> calls;
    // The list holds kSlotCount calls for each reference point, with arguments derived from that
    // point's state to suit the slot.
    for (const StatePoint& point : kStatePoints) {
        ReferenceState state = referenceState(shared, point.p, point.x);
        for (int n = 0; n < kSlotCount; ++n) {
            Arguments args = saneArguments(state, n);
            calls.push_back({n, args.a, args.b});
        }
    }
    // The single-threaded reference run. Entry i belongs to calls[i], and both lists are only read
    // once threads exist, so they need no lock.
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
        // Only slots of shape A match the scalar signature, and those for which the lookup yields
        // null are left out.
        ScalarFn fn = kSlots[c.slot].shape == Shape::A ? lib.function<ScalarFn>(kSlots[c.slot].name) : nullptr;
        if (fn != nullptr) {
            // The exports take their arguments by pointer, so they get local copies and the
            // recorded call stays untouched.
            double a = c.a, b = c.b;
            scalars.push_back({fn, c.a, c.b, fn(&a, &b)});
        }
    }

    std::atomic<long> mismatches{0};
    std::atomic<long> done{0};
    // Sized up front with one string for each thread. A thread writes only its own element, so no
    // lock is needed.
    std::vector<std::string> firstMismatch(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value because the loop changes it while earlier threads are running.
        // Everything else is captured by reference and outlives the threads, which are joined
        // below.
        threads.emplace_back([&, t] {
            void* object = t % 2 == 0 ? shared : create();
            for (int pass = 0; pass < kPasses; ++pass) {
                // each thread walks the list from its own offset so different operations overlap
                for (std::size_t k = 0; k < calls.size(); ++k) {
                    // The modulo wraps the walk, so each pass still covers every call once. With
                    // 1000 calls, thread 3 would start at 291 and finish at 290.
                    std::size_t i = (k + static_cast<std::size_t>(t) * 97) % calls.size();
                    if (!sameOutcome(expected[i], outcomeOf(object, calls[i]))) {
                        // The increment is the left operand, so it runs on every mismatch. The
                        // name is stored only while this thread's string is still empty, which
                        // keeps the first one.
                        if (mismatches.fetch_add(1) == 0 || firstMismatch[t].empty())
                            firstMismatch[t] = kSlots[calls[i].slot].name;
                    }
                    // Relaxed order is enough for a pure count; the joins make the total visible
                    // before it is read.
                    done.fetch_add(1, std::memory_order_relaxed);
                }
                // These calls always go to the global instance, even in threads that own one. They
                // add to the mismatches but not to done, and record no name.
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
    // Joining must come before the strings are read, since they are ordinary objects written by
    // the threads.
    for (std::thread& th : threads)
        th.join();
    std::string where;
    for (const std::string& s : firstMismatch)
        if (!s.empty())
            where += " " + s;
    EXPECT_EQ(0, mismatches.load()) << "first mismatching operations per thread:" << where;
    // Guards against a pass that proves nothing because work was skipped: at 40 passes, 8 threads
    // must have made 320 calls for each list entry.
    EXPECT_EQ(static_cast<long>(kThreads) * kPasses * static_cast<long>(calls.size()), done.load());
    // Comes after the joins because half the threads, and all scalar exports, use the global
    // instance until they end.
    lib.need<VoidFn>("ReleaseDll")();
    *lib.data<bool>("Use_bilinear") = true;
    *lib.data<bool>("Use_accurate") = false;
}

// The two tests run the same workload with the two switches set opposite ways.
TEST(Concurrency, ThreadsOnSharedAndOwnInstancesMatchTheSingleThreadedRun) { runThreads(true, false); }

TEST(Concurrency, TheSameInTheAccurateMode) { runThreads(false, true); }

// The state entry from many threads at once, on the global instance and on instances of their own, in
// both data sets: every answer is the single-threaded one, bit for bit.
TEST(Concurrency, StateEntryThreadsMatchTheSingleThreadedRun) {
    using StateFn = void (*)(void*, const char*, const double*, const char*, const double*, double*, double*,
                             double*, double*, double*, double*, double*, double*, double*, double*, double*, double*,
                             double*, double*, int*);
    Library lib;
    lib.need<VoidFn>("InitialDll")();
    void* shared = *lib.data<void*>("pgRefrigerant");
    auto state = lib.need<StateFn>("vuvStateWith");
    auto createDataset = lib.need<void* (*)(const char*)>("createRefrigerantDataset");
    auto destroy = lib.need<FreeFn>("destroyRefrigerant");
    // The order must match the values array below, because one index selects both the name and the
    // number.
    const char* const names[] = {"p", "x", "T", "Ts", "h", "s", "v", "dTsh"};
    struct StateCall {
        int q1, q2;
        double a, b;
    };
    // Each unordered pair of the eight quantities appears once, giving 28 calls for each reference
    // point, with the lower index always first.
    std::vector<StateCall> calls;
    for (const StatePoint& point : kStatePoints) {
        const ReferenceState st = referenceState(shared, point.p, point.x);
        const double values[] = {st.p, st.x, st.T, st.Ts, st.h, st.s, st.v, st.dTsh};
        for (int i = 0; i < 8; ++i)
            for (int j = i + 1; j < 8; ++j)
                calls.push_back({i, j, values[i], values[j]});
    }
    // The fourteen outputs sit in one array so that a single memcmp covers them all.
    struct Answer {
        double out[14];
        int status;
    };
    // Zero-initialising the answer gives any output the call leaves unwritten a fixed value, so
    // the byte comparison stays repeatable.
    auto answer = [&](void* object, const StateCall& c) {
        Answer a{};
        double* o = a.out;
        state(object, names[c.q1], &c.a, names[c.q2], &c.b, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7],
              &o[8], &o[9], &o[10], &o[11], &o[12], &o[13], &a.status);
        return a;
    };
    for (const char* dataset : {"original", "current"}) {
        // For "original" the reference is the global instance, while odd threads create theirs by
        // name, so this round also checks that the two agree.
        void* reference = std::strcmp(dataset, "original") == 0 ? shared : createDataset(dataset);
        std::vector<Answer> expected;
        for (const StateCall& c : calls)
            expected.push_back(answer(reference, c));
        std::atomic<long> mismatches{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&, t] {
                void* object = t % 2 == 0 ? reference : createDataset(dataset);
                // Yields 11 passes normally and 2 under the thread sanitizer.
                for (int pass = 0; pass < kPasses / 4 + 1; ++pass)
                    for (std::size_t k = 0; k < calls.size(); ++k) {
                        const std::size_t i = (k + static_cast<std::size_t>(t) * 7) % calls.size();
                        const Answer got = answer(object, calls[i]);
                        // Outputs and status are compared separately, so padding bytes in the
                        // struct cannot cause a false mismatch.
                        if (std::memcmp(got.out, expected[i].out, sizeof got.out) != 0 ||
                            got.status != expected[i].status)
                            mismatches.fetch_add(1);
                    }
                if (object != reference)
                    destroy(object);
            });
        for (std::thread& th : threads)
            th.join();
        EXPECT_EQ(0, mismatches.load()) << dataset;
        // Only an instance created for this data set is destroyed here; the global one is still
        // needed until ReleaseDll.
        if (reference != shared)
            destroy(reference);
    }
    lib.need<VoidFn>("ReleaseDll")();
}

} // namespace
