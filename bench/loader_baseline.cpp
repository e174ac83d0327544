// An empty shared object with the library's dependencies (libstdc++, libgcc_s, libm): loading it is what
// the dynamic loader costs anyway, the baseline of the library's load time.
#include <cmath>
#include <stdexcept>

extern "C" __attribute__((visibility("default"))) double vuv_loader_baseline(double v) {
    if (!(v > 0.0))
        throw std::domain_error("the logarithm of a non-positive number");
    return std::log(v);
}
