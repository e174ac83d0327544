#pragma once
// One comparison of a batch evaluation with one call per state, over the array layouts hosts use: a
// repeated input (stride 0, numpy's broadcast scalar), strided and backward inputs, outputs in records
// of 16 doubles and written backwards, statuses strided, and a chunk's tail. Used by the batch tests of
// the exports and of the block loops, and by the fuzzer; it knows nothing of gtest.
//
// Every array lies in a buffer larger than what the call may touch: the gaps of a strided input hold
// other states' values (a loop that reads past its stride gets plausible wrong numbers, not a NaN it
// might treat apart), and the gaps of the outputs and statuses hold a guard that must survive the call.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace batchcheck {

// Element steps of one call (0 repeats the first state's value, negative walks from the end backwards).
// An output step of 16 or more puts every output of a state into one record: output k at element k.
struct Layout {
    const char* name;
    std::ptrdiff_t in0, in1, out, status;
    std::size_t states; // 0: every state given, else the first `states` of them
};

// The layouts of a full check. 135 states: four full chunks of the block loops and a tail of 7.
inline const std::vector<Layout>& allLayouts() {
    static const std::vector<Layout> layouts = {
        {"contiguous", 1, 1, 1, 1, 0},
        {"second input repeated (stride 0)", 1, 0, 1, 1, 0},
        {"first input repeated (stride 0)", 0, 1, 1, 1, 0},
        {"second input strided by 3", 1, 3, 1, 1, 0},
        {"first input strided by 2", 2, 1, 1, 1, 0},
        {"first input backwards", -1, 1, 1, 1, 0},
        {"second input backwards by 2", 1, -2, 1, 1, 0},
        {"outputs in records of 16 doubles, statuses strided by 3", 1, 1, 16, 3, 0},
        {"outputs and statuses backwards", 1, 1, -1, -1, 0},
        {"a tail shorter than a chunk", 1, 1, 1, 1, 7},
    };
    return layouts;
}

// A few layouts for the sweeps over every operation, which have no block loop of their own.
inline const std::vector<Layout>& shortLayouts() {
    static const std::vector<Layout> layouts = {
        {"contiguous", 1, 1, 1, 1, 0},
        {"second input repeated, outputs in records of 16", 1, 0, 16, 3, 0},
        {"first input backwards by 2, outputs backwards", -2, 1, -1, -1, 0},
    };
    return layouts;
}

// The arguments of one batch call, in the form of vuvBatchEval (strides in bytes).
struct Call {
    std::size_t n;
    const double* in0;
    std::ptrdiff_t in0Stride;
    const double* in1;
    std::ptrdiff_t in1Stride;
    double* const* outputs;
    const std::ptrdiff_t* outputStrides;
    int* status;
    std::ptrdiff_t statusStride;
};

// The batch evaluation under test: 0 when it ran.
using Batch = std::function<int(const Call&)>;
// One call at (a, b): the outputs in batch order and the status (not written where there is none).
using OneCall = std::function<void(double a, double b, double* outputs, int& status)>;

struct Operation {
    std::string name;
    int outputs;
    bool hasStatus;
};

struct Result {
    long compared = 0;   // values and statuses compared
    long mismatches = 0; // states that differ, guards broken
    std::string first;   // the first difference, spelled out
    void add(const std::string& what) {
        if (mismatches++ == 0)
            first = what;
    }
    void merge(const Result& r) {
        compared += r.compared;
        if (mismatches == 0 && r.mismatches != 0)
            first = r.first;
        mismatches += r.mismatches;
    }
};

constexpr std::uint64_t kGuardBits = 0x7ff4dead5eedbeefULL; // a signalling NaN no operation produces
constexpr int kGuardStatus = -0x5eed;
constexpr int kMaxOutputs = 16;
// Guarded elements before and after every output and status array: room for a loop that writes a few
// chunks of 32 the wrong way, so that it fails the comparison instead of corrupting the heap.
constexpr std::size_t kSlack = 256;

inline bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

inline double guard() {
    double g;
    std::memcpy(&g, &kGuardBits, sizeof g);
    return g;
}

inline std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

inline std::size_t magnitude(std::ptrdiff_t step) { return static_cast<std::size_t>(step < 0 ? -step : step); }

// An input of n states laid out with element step `step`: the logical values, where the call reads them.
struct InputArray {
    std::vector<double> buffer;
    const double* base = nullptr;
    std::ptrdiff_t strideBytes = 0;
    std::vector<double> logical; // the value the call must see at state i

    InputArray(const std::vector<double>& values, std::size_t n, std::ptrdiff_t step) {
        if (step == 0) { // behind the one value, others that a loop reading past it would take
            buffer.assign(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(n));
            std::swap(buffer[0], buffer[n / 2]);
            logical.assign(n, buffer[0]);
            base = buffer.data();
            return;
        }
        const std::size_t m = magnitude(step);
        buffer.resize(n * m);
        for (std::size_t j = 0; j < buffer.size(); ++j)
            buffer[j] = values[(j / m + 1 + j % m) % n]; // the gaps: other states' values
        logical.assign(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(n));
        for (std::size_t i = 0; i < n; ++i)
            buffer[(step > 0 ? i : n - 1 - i) * m] = logical[i];
        base = buffer.data() + (step > 0 ? 0 : (n - 1) * m);
        strideBytes = step * static_cast<std::ptrdiff_t>(sizeof(double));
    }
};

// Compares op over the states (a[i], b[i]) in one layout with one call per state, bit for bit, and checks
// that nothing outside the outputs and statuses is written.
inline Result compare(const Operation& op, const std::vector<double>& a, const std::vector<double>& b,
                      const Layout& layout, const Batch& batch, const OneCall& one) {
    Result r;
    const std::size_t n = layout.states != 0 && layout.states < a.size() ? layout.states : a.size();
    const int outputs = op.outputs;
    if (n == 0 || b.size() < n || outputs < 1 || outputs > kMaxOutputs) {
        r.add(op.name + ": no states or an impossible output count");
        return r;
    }
    const InputArray in0(a, n, layout.in0), in1(b, n, layout.in1);
    // outputs: records of |out| doubles (k at element k), or one column per output
    const bool records = magnitude(layout.out) >= static_cast<std::size_t>(kMaxOutputs);
    const std::size_t m = magnitude(layout.out);
    std::vector<std::vector<double>> columns(records ? 1 : outputs, std::vector<double>(n * m + 2 * kSlack, guard()));
    std::vector<double*> pointers(outputs);
    std::vector<std::ptrdiff_t> strides(outputs, layout.out * static_cast<std::ptrdiff_t>(sizeof(double)));
    auto at = [&](int k, std::size_t i) -> double& {
        const std::size_t slot = kSlack + (layout.out > 0 ? i : n - 1 - i) * m;
        return records ? columns[0][slot + static_cast<std::size_t>(k)] : columns[k][slot];
    };
    for (int k = 0; k < outputs; ++k)
        pointers[k] = &at(k, 0);
    const std::size_t ms = magnitude(layout.status);
    std::vector<int> statuses(n * ms + 2 * kSlack, kGuardStatus);
    auto statusAt = [&](std::size_t i) -> int& { return statuses[kSlack + (layout.status > 0 ? i : n - 1 - i) * ms]; };
    int* status = &statusAt(0);

    const Call call{n,
                    in0.base,
                    in0.strideBytes,
                    in1.base,
                    in1.strideBytes,
                    pointers.data(),
                    strides.data(),
                    status,
                    layout.status * static_cast<std::ptrdiff_t>(sizeof(int))};
    const int rc = batch(call);
    const std::string where = op.name + " (" + layout.name + ")";
    if (rc != 0) {
        r.add(where + ": the batch call returned " + std::to_string(rc));
        return r;
    }
    for (std::size_t i = 0; i < n; ++i) {
        double want[kMaxOutputs];
        for (double& w : want)
            w = guard();
        int wantStatus = kGuardStatus;
        one(in0.logical[i], in1.logical[i], want, wantStatus);
        const int gotStatus = statusAt(i);
        bool same = true;
        std::string why;
        for (int k = 0; k < outputs && same; ++k) {
            const double got = at(k, i);
            ++r.compared;
            if (!sameBits(got, want[k])) {
                same = false;
                why = ": output " + std::to_string(k) + " " + number(got) + " instead of " + number(want[k]);
            }
        }
        ++r.compared;
        if (same && gotStatus != (op.hasStatus ? wantStatus : kGuardStatus)) {
            same = false;
            why = op.hasStatus ? ": status " + std::to_string(gotStatus) + " instead of " + std::to_string(wantStatus)
                               : ": a status written by an operation without one";
        }
        if (!same)
            r.add(where + " at state " + std::to_string(i) + " (" + number(in0.logical[i]) + ", " +
                  number(in1.logical[i]) + ")" + why);
    }
    // nothing beside the outputs and statuses
    for (std::size_t c = 0; c < columns.size(); ++c)
        for (std::size_t j = 0; j < columns[c].size(); ++j) {
            const std::size_t e = j - kSlack;
            const bool output =
                j >= kSlack && e / m < n && (records ? e % m < static_cast<std::size_t>(outputs) : e % m == 0);
            if (!output && !sameBits(columns[c][j], guard())) {
                r.add(where + ": wrote beside its outputs, at element " + std::to_string(j) +
                      (records ? " of the records" : " of output " + std::to_string(c)));
                break;
            }
        }
    for (std::size_t j = 0; j < statuses.size(); ++j)
        if (!(j >= kSlack && (j - kSlack) % ms == 0 && (j - kSlack) / ms < n) && statuses[j] != kGuardStatus) {
            r.add(where + ": wrote beside its statuses, at element " + std::to_string(j));
            break;
        }
    return r;
}

// compare() in every layout of the list.
inline Result compareLayouts(const Operation& op, const std::vector<double>& a, const std::vector<double>& b,
                             const std::vector<Layout>& layouts, const Batch& batch, const OneCall& one) {
    Result total;
    for (const Layout& layout : layouts)
        total.merge(compare(op, a, b, layout, batch, one));
    return total;
}

} // namespace batchcheck
