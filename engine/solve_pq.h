#pragma once
// The state solvers on one unknown and their shared machinery, one header per input-pair family.
#include "solve_Tx.h"
#include "solve_common.h"
#include "solve_ph.h"
#include "solve_quality.h"
