#pragma once
// The state entry: the state (p, x) and its general record from any two of p, T, Ts, h, s, v, x and dTsh.
// It stands beside the written solvers and shares none of their iterations; the search lives in
// state_search.h.
#include "RefrigerantInterface.h"

namespace RefrigerantProperties {
namespace state_entry {

// The quantities an entry takes, in the order of the batch interface's input names.
enum Quantity : int { qP = 0, qX, qT, qTs, qH, qS, qV, qDTsh, kQuantityCount };

// The quantity of a name ("p", "x", "T", "Ts", "h", "s", "v", "dTsh"; case-sensitive); -1 for any other
// name or null.
int quantityNamed(const char* name);
// The name of quantity q, null out of range.
const char* quantityName(int q);

// The state with quantity q1 equal to v1 and q2 equal to v2, and every general property there, in the
// instance's interpolation. Returns false (nothing written) when r is not an instance of this library.
bool solve(RefrigerantInterface& r, int q1, double v1, int q2, double v2, GenRefPropertiesAll& record, int& status);

// The fields of the general record, in the order of vuvState's outputs.
enum Field : int { fP = 0, fX, fT, fTs, fV, fH, fS, fCp, fMu, fLambda, fCpCv, fNis, fC, fDTglide, kFieldCount };

// The field of a name ("p", "x", "T", "Ts", "v", "h", "s", "Cp", "mu", "lambda", "CpCv", "n_is", "c",
// "dTglide"; case-sensitive); -1 for any other name or null.
int fieldNamed(const char* name);

// Field `field` of solve's record and solve's status, the same bits, without the rest of the record where
// the search allows it. Returns false (nothing written) when r is not an instance of this library.
bool solveField(RefrigerantInterface& r, int q1, double v1, int q2, double v2, int field, double& result, int& status);

} // namespace state_entry
} // namespace RefrigerantProperties
