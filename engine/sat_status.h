#pragma once
// The status of a saturated record at (p, x), from the inputs alone: the saturated lookups depend on the
// pressure, so the record is valid for PLSAT <= p <= PUSAT, and an x that is not a number makes every
// value not a number.
#include <cmath>

#include "status.h"

namespace RefrigerantProperties {

template <class F> inline int saturatedRecordStatus(double p, double x) {
    using namespace ErrorFlagNum::outRange::outUpper;
    // Above PUSAT the values, though evaluated at p limited to PSEUDO, are extrapolated.
    if (p > F::PUSAT)
        return pout;
    const double pLimited = p > F::PSEUDO ? F::PSEUDO : p;
    // A pressure that is not a number is out of range, not valid.
    if (!(pLimited >= F::PLSAT && pLimited <= F::PSEUDO))
        return pout;
    return std::isnan(x) ? xout : 0;
}

} // namespace RefrigerantProperties
