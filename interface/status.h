#pragma once
/// @file
/// Status codes, solver tuning constants and the status merge shared by lookups, records and solvers.
#include "vuv_export.h"

namespace RefrigerantProperties {

/// Status codes written to the int status of the record and solver operations.
namespace ErrorFlagNum {
/// A state outside the tables or their valid range.
namespace outRange {
/// Codes the library reports.
namespace outUpper {
constexpr int Tout = 301; ///< temperature out of range
constexpr int pout = 302; ///< pressure outside the table, either side
constexpr int xout = 303; ///< x outside the valid range of its pressure row, either side
constexpr int Tsout = 304; ///< saturation temperature out of range
} // namespace outUpper
/// Negative counterparts, defined for hosts; the library reports the positive codes.
namespace outLower {
constexpr int Tout = -301; ///< temperature below range
constexpr int pout = -302; ///< pressure below the table
constexpr int xout = -303; ///< x below the valid range
constexpr int Ttriple = -305; ///< below the triple point
} // namespace outLower
} // namespace outRange
/// Solver outcomes.
namespace NonConvergence {
constexpr int multipleSolution_Liquid = 401; ///< several solutions in the liquid
constexpr int multipleSolution_2ph = 402; ///< several two-phase solutions
constexpr int multipleSolution_Vapor = 403; ///< several vapour solutions
constexpr int multipleSolution_Sup = 404; ///< several superheated solutions
constexpr int multipleSolution_MulPhase = 405; ///< several solutions in different phases
constexpr int maximumIterations = 406; ///< iteration limit reached
constexpr int noSolution = 407; ///< no solution
} // namespace NonConvergence
/// A state inside the two-phase region.
namespace NoDefinition {
constexpr int twoPhaseNoDefinition = 501; ///< inside the dome; the record holds mixture values
} // namespace NoDefinition
} // namespace ErrorFlagNum

/// Solver step constants and the status merge.
namespace iteration {
constexpr double xstep = 0.001; ///< forward-difference step in x of the quality solvers
constexpr double xstep_re = 1000.0; ///< its reciprocal
/// The merge of two status codes: the first wins unless it is 0, so a solver's verdict outranks a
/// lookup's range code.
VUV_EXPORT int GetErrorCode(int first, int second);
} // namespace iteration

/// Solver tolerances and the iteration limit.
namespace iterationTol {
constexpr double tolP = 1e-6; ///< pressure tolerance (relative)
constexpr double tolT = 1e-6; ///< temperature tolerance (relative)
constexpr double tolX = 1e-8; ///< quality tolerance
constexpr int iterNumber = 30; ///< iteration limit of the Newton and secant searches
} // namespace iterationTol

} // namespace RefrigerantProperties
