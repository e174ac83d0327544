#pragma once
// The tolerances of the state entry, shared by its searches (state_search.h) and the Newton step in cells
// (state_newton.h): an answer gives back each input within toleranceOf, and the searches aim kAim of it.
#include <cmath>

#include "state_entry.h"

namespace RefrigerantProperties {
namespace state_search {

using namespace state_entry;

// The tolerance an answer must meet for quantity q with value y: max(abs, 1e-9 |y|).
inline double toleranceOf(int q, double y) {
    const double rel = 1e-9 * std::fabs(y);
    switch (q) {
    case qH:
        return std::fmax(1e-3, rel);
    case qV:
        return 1e-8 * std::fabs(y);
    case qX:
        return std::fmax(1e-9, rel);
    case qP:
        return 1e-9 * std::fabs(y);
    default: // T, Ts, dTsh [K] and s [J/(kg K)]
        return std::fmax(1e-6, rel);
    }
}

// The searches aim this far inside the tolerance, so that two-input checks (dTsh = T - Ts) hold too.
constexpr double kAim = 0.25;
constexpr double kInner = 1e-6;

} // namespace state_search
} // namespace RefrigerantProperties
