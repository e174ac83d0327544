#pragma once
// Direct reads of the embedded tables, so that expectations come from the data the lookups interpolate.
#include <cmath>
#include <limits>

#include "Refrig.h"
#include "interpolation_mode.h"

namespace enginetest {

using RefrigerantProperties::R1233zd;
using Engine = RefrigerantProperties::Refrigerant<R1233zd>;

inline double gen(int row, int col, int k) { return R1233zd::GEN[(row * R1233zd::NXGEN + col) * R1233zd::NGENCOL + k]; }
inline double sat(int row, int col, int k) { return R1233zd::SAT[(row * R1233zd::NXSAT + col) * R1233zd::NSATCOL + k]; }
inline double genP(int row) { return gen(row, 0, 0); }
inline double xlow(int row) { return R1233zd::ERR[row * R1233zd::NERRCOL + 1]; }
inline double xhigh(int row) { return R1233zd::ERR[row * R1233zd::NERRCOL + 2]; }

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

using BilinearGuard = ModeScope;

// A patch through a simple stencil gives a number and a cell flag: a NaN or a negative flag here is a broken
// patch, and every bicubic test fails on it at once.
inline bool bicubicPatchAvailable() {
    const double y[4] = {0.0, 1.0, 1.0, 0.0}, zero[4] = {0.0, 0.0, 0.0, 0.0};
    double c[16];
    Engine::bicubicCoefficient(y, zero, zero, zero, 2.0, 0.5, c);
    return !std::isnan(Engine::bicubicResults(10.0, 0.0, 2.0, 0.5, c, 10.5, 0.1)) &&
           Engine::computeGenErrorFlagBicubic(100000.0, 0.5, 538, 131) >= 0;
}

} // namespace enginetest
