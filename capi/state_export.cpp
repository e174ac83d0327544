// The state entry: the state and its general record from any two of p, T, Ts, h, s, v, x and dTsh, named
// by text; vuvStateValue gives one field of that record. Inputs are read before anything is written, so an
// output may alias an input.
#include <limits>

#include "RefrigerantInterface.h"
#include "state_entry.h"
#include "vuvO1233di.h"

namespace {

using RefrigerantProperties::GenRefPropertiesAll;
namespace se = RefrigerantProperties::state_entry;

// Shared body of vuvState and vuvStateWith: it turns the two names into quantity codes, has
// se::solve fill one record, then copies that record out field by field. All fifteen output
// pointers are written unconditionally, so a caller must pass a valid address even for fields it
// does not need.
void stateOf(RefrigerantProperties::RefrigerantInterface &r, const char *name1, const double *value1,
             const char *name2, const double *value2, double *p, double *x, double *T, double *Ts, double *v,
             double *h, double *s, double *Cp, double *mu, double *lambda, double *CpCv, double *n_is, double *c,
             double *dTglide, int *status) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const int q1 = se::quantityNamed(name1), q2 = se::quantityNamed(name2);
    // A null value pointer is not dereferenced; the solver gets NaN for that input instead.
    const double a = value1 != nullptr ? *value1 : nan;
    const double b = value2 != nullptr ? *value2 : nan;
    GenRefPropertiesAll record{};
    int code = 0;
    // A true return does not imply code 0: whatever code the solver set goes out with the record.
    // vuvPropsSI relies on this, accepting 501 as well as 0 as an answered state.
    if (!se::solve(r, q1, a, q2, b, record, code)) {
        // Overwrites anything a failed solve left behind, so no partial state gets out. The list
        // needs one NaN per record field, fourteen now; a field added without extending it would
        // be value-initialised rather than NaN.
        record = {nan, nan, nan, nan, nan, nan, nan, nan, nan, nan, nan, nan, nan, nan};
        code = RefrigerantProperties::ErrorFlagNum::NonConvergence::noSolution;
    }
    *p = record.p;
    *x = record.x;
    *T = record.T;
    *Ts = record.Ts;
    *v = record.v;
    *h = record.h;
    *s = record.s;
    *Cp = record.Cp;
    *mu = record.mu;
    *lambda = record.lambda;
    *CpCv = record.CpCv;
    *n_is = record.n_is;
    *c = record.c;
    *dTglide = record.dTglide;
    *status = code;
}

} // namespace

extern "C" {

VUV_EXPORT void vuvState(const char *name1, const double *value1, const char *name2, const double *value2, double *p,
                         double *x, double *T, double *Ts, double *v, double *h, double *s, double *Cp, double *mu,
                         double *lambda, double *CpCv, double *n_is, double *c, double *dTglide, int *status) {
    // Without a global instance not even *status is written, so a caller has to preset it to
    // notice this case.
    if (pgRefrigerant == nullptr)
        return;
    stateOf(*pgRefrigerant, name1, value1, name2, value2, p, x, T, Ts, v, h, s, Cp, mu, lambda, CpCv, n_is, c,
            dTglide, status);
}

VUV_EXPORT void vuvStateWith(RefrigerantProperties::RefrigerantInterface *instance, const char *name1,
                             const double *value1, const char *name2, const double *value2, double *p, double *x,
                             double *T, double *Ts, double *v, double *h, double *s, double *Cp, double *mu,
                             double *lambda, double *CpCv, double *n_is, double *c, double *dTglide, int *status) {
    // An explicit instance takes precedence and null falls back to the global one. The instance is
    // only borrowed for the call.
    RefrigerantProperties::RefrigerantInterface *target = instance != nullptr ? instance : pgRefrigerant;
    if (target == nullptr)
        return;
    stateOf(*target, name1, value1, name2, value2, p, x, T, Ts, v, h, s, Cp, mu, lambda, CpCv, n_is, c, dTglide,
            status);
}

VUV_EXPORT void vuvStateValue(RefrigerantProperties::RefrigerantInterface *instance, const char *name1,
                              const double *value1, const char *name2, const double *value2, const char *wanted,
                              double *result, int *status) {
    RefrigerantProperties::RefrigerantInterface *target = instance != nullptr ? instance : pgRefrigerant;
    if (target == nullptr)
        return;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const int field = se::fieldNamed(wanted);
    const int q1 = se::quantityNamed(name1), q2 = se::quantityNamed(name2);
    const double a = value1 != nullptr ? *value1 : nan;
    const double b = value2 != nullptr ? *value2 : nan;
    double value = nan;
    int code = RefrigerantProperties::ErrorFlagNum::NonConvergence::noSolution;
    // An unrecognised field name gives a negative index, and the short circuit then skips the
    // solver: the result is NaN with noSolution, just as for a failed solve.
    if (field < 0 || !se::solveField(*target, q1, a, q2, b, field, value, code)) {
        // Both are set again because solveField may have changed them before returning false.
        value = nan;
        code = RefrigerantProperties::ErrorFlagNum::NonConvergence::noSolution;
    }
    *result = value;
    *status = code;
}

} // extern "C"
