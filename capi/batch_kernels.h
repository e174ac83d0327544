#pragma once
// The arrays of one batch evaluation, and the hook for loops written for one operation of one class.
#include <cstddef>
#include <cstring>

namespace vuvbatch {

// The largest record has 15 fields.
constexpr int kMaxOutputs = 16;

// Base pointers and byte strides as the caller gave them; element i lives at base + i * stride and
// need not be aligned, so every access goes through memcpy.
struct Args {
    std::size_t n;
    const char* in0Base;
    std::ptrdiff_t in0Stride;
    const char* in1Base;
    std::ptrdiff_t in1Stride;
    char* outBase[kMaxOutputs];
    std::ptrdiff_t outStride[kMaxOutputs];
    char* statusBase;
    std::ptrdiff_t statusStride;

    double in0(std::size_t i) const { return load(in0Base, in0Stride, i); }
    double in1(std::size_t i) const { return load(in1Base, in1Stride, i); }
    void put(int k, std::size_t i, double v) const {
        std::memcpy(outBase[k] + static_cast<std::ptrdiff_t>(i) * outStride[k], &v, sizeof v);
    }
    void putStatus(std::size_t i, int s) const {
        std::memcpy(statusBase + static_cast<std::ptrdiff_t>(i) * statusStride, &s, sizeof s);
    }

  private:
    static double load(const char* base, std::ptrdiff_t stride, std::size_t i) {
        double v;
        std::memcpy(&v, base + static_cast<std::ptrdiff_t>(i) * stride, sizeof v);
        return v;
    }
};

// A loop of its own for operation Op on concrete class C; without one the generic loop runs.
template <class Op, class C> struct Kernel {
    static constexpr bool available = false;
};

} // namespace vuvbatch
