#pragma once
// Status codes, solver tuning constants and the status merge shared by lookups, records and solvers.
#include "vuv_export.h"

namespace RefrigerantProperties {

namespace ErrorFlagNum {
namespace outRange {
namespace outUpper {
constexpr int Tout = 301;  // temperature out of range
constexpr int pout = 302;  // pressure outside the table, either side
constexpr int xout = 303;  // x outside the valid range of its pressure row, either side
constexpr int Tsout = 304; // saturation temperature out of range
} // namespace outUpper
namespace outLower {
constexpr int Tout = -301;
constexpr int pout = -302;
constexpr int xout = -303;
constexpr int Ttriple = -305; // below the triple point
} // namespace outLower
} // namespace outRange
namespace NonConvergence {
constexpr int multipleSolution_Liquid = 401;
constexpr int multipleSolution_2ph = 402;
constexpr int multipleSolution_Vapor = 403;
constexpr int multipleSolution_Sup = 404;
constexpr int multipleSolution_MulPhase = 405;
constexpr int maximumIterations = 406;
constexpr int noSolution = 407;
} // namespace NonConvergence
namespace NoDefinition {
constexpr int twoPhaseNoDefinition = 501; // inside the dome; the record holds mixture values
} // namespace NoDefinition
} // namespace ErrorFlagNum

namespace iteration {
constexpr double xstep = 0.001;     // forward-difference step in x of the quality solvers
constexpr double xstep_re = 1000.0; // its reciprocal
// The first code wins unless it is 0: a solver's verdict outranks a lookup's range code.
VUV_EXPORT int GetErrorCode(int first, int second);
} // namespace iteration

namespace iterationTol {
constexpr double tolP = 1e-6;
constexpr double tolT = 1e-6;
constexpr double tolX = 1e-8;
constexpr int iterNumber = 30;
} // namespace iterationTol

} // namespace RefrigerantProperties
