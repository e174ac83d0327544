// The state entry for the instances of this library: one search per data set, bound directly.
#include <cmath>
#include <typeinfo>
#include <utility>

#include "state_search.h"

namespace RefrigerantProperties {
namespace state_entry {

namespace {
constexpr const char *kNames[kQuantityCount] = {"p", "x", "T", "Ts", "h", "s", "v", "dTsh"};

// Search::solve's own road for a given p with x, T, h, s or v, taken here without the search around it: its
// checks, the same located x, the record's columns 2..13 (wanted kWholeRecord) or column wanted. False where
// solve would take another road or that road is not sure (nothing written then).
template <class F>
bool givenPressure(int q1, double v1, int q2, double v2, int wanted, double &p, double &x, double (&value)[14],
                   int &status) {
    namespace fp = state_search::fixed_pressure;
    if (q2 == qP) {
        std::swap(q1, q2);
        std::swap(v1, v2);
    }
    if (!(q1 == qP && q2 >= 0 && q2 < kQuantityCount && std::isfinite(v1) && std::isfinite(v2) &&
          fp::applies<F>(q1, v1, q2)))
        return false;
    p = v1;
    return fp::locate<F>(v1, q2, v2, wanted, x, value, status);
}

template <class F>
bool solveWith(RefrigerantInterface &r, int q1, double v1, int q2, double v2, GenRefPropertiesAll &record,
               int &status) {
    if (typeid(r) != typeid(Refrigerant<F>))
        return false;
    double p = 0.0, x = 0.0, value[14];
    if (givenPressure<F>(q1, v1, q2, v2, state_search::fixed_pressure::kWholeRecord, p, x, value, status)) {
        record = {p,        x,        value[2],  value[3],  value[4],  value[5],  value[6],
                  value[8], value[9], value[10], value[11], value[12], value[13], value[7]};
        return true;
    }
    state_search::Search<F>(static_cast<Refrigerant<F> &>(r)).solve(q1, v1, q2, v2, record, status);
    return true;
}

double fieldOf(const GenRefPropertiesAll &record, int field) {
    const double fields[kFieldCount] = {record.p,    record.x,    record.T,  record.Ts,     record.v,
                                        record.h,    record.s,    record.Cp, record.mu,     record.lambda,
                                        record.CpCv, record.n_is, record.c,  record.dTglide};
    return fields[field];
}

// The general-table column of a field of the record (p and x are the state itself).
constexpr int kColumnOfField[kFieldCount] = {2, 2, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 7};

// The full search for one field, out of line: its frame stays off the direct road's.
template <class F>
__attribute__((noinline)) void searchField(RefrigerantInterface &r, int q1, double v1, int q2, double v2, int field,
                                           double &result, int &status) {
    GenRefPropertiesAll record;
    state_search::Search<F>(static_cast<Refrigerant<F> &>(r)).solve(q1, v1, q2, v2, record, status);
    result = fieldOf(record, field);
}

template <class F>
bool solveFieldWith(RefrigerantInterface &r, int q1, double v1, int q2, double v2, int field, double &result,
                    int &status) {
    if (typeid(r) != typeid(Refrigerant<F>))
        return false;
    double p = 0.0, x = 0.0, value[14];
    int lookupStatus = 0;
    if (givenPressure<F>(q1, v1, q2, v2, kColumnOfField[field], p, x, value, lookupStatus)) {
        result = field == fP ? p : field == fX ? x : value[kColumnOfField[field]];
        status = lookupStatus;
        return true;
    }
    searchField<F>(r, q1, v1, q2, v2, field, result, status);
    return true;
}
} // namespace

// Names are read by their first characters: a host may name its quantities on every call.
int quantityNamed(const char *n) {
    if (n == nullptr || n[0] == '\0')
        return -1;
    const bool one = n[1] == '\0';
    switch (n[0]) {
    case 'p':
        return one ? qP : -1;
    case 'x':
        return one ? qX : -1;
    case 'T':
        return one ? qT : (n[1] == 's' && n[2] == '\0' ? qTs : -1);
    case 'h':
        return one ? qH : -1;
    case 's':
        return one ? qS : -1;
    case 'v':
        return one ? qV : -1;
    case 'd':
        return n[1] == 'T' && n[2] == 's' && n[3] == 'h' && n[4] == '\0' ? qDTsh : -1;
    default:
        return -1;
    }
}

int fieldNamed(const char *n) {
    if (n == nullptr)
        return -1;
    auto is = [n](const char *name) {
        int i = 0;
        for (; name[i] != '\0'; ++i)
            if (n[i] != name[i])
                return false;
        return n[i] == '\0';
    };
    switch (n[0]) {
    case 'p':
        return is("p") ? fP : -1;
    case 'x':
        return is("x") ? fX : -1;
    case 'T':
        return is("T") ? fT : is("Ts") ? fTs : -1;
    case 'v':
        return is("v") ? fV : -1;
    case 'h':
        return is("h") ? fH : -1;
    case 's':
        return is("s") ? fS : -1;
    case 'C':
        return is("Cp") ? fCp : is("CpCv") ? fCpCv : -1;
    case 'm':
        return is("mu") ? fMu : -1;
    case 'l':
        return is("lambda") ? fLambda : -1;
    case 'n':
        return is("n_is") ? fNis : -1;
    case 'c':
        return is("c") ? fC : -1;
    case 'd':
        return is("dTglide") ? fDTglide : -1;
    default:
        return -1;
    }
}

const char *quantityName(int q) { return q >= 0 && q < kQuantityCount ? kNames[q] : nullptr; }

bool solve(RefrigerantInterface &r, int q1, double v1, int q2, double v2, GenRefPropertiesAll &record, int &status) {
    return solveWith<R1233zd>(r, q1, v1, q2, v2, record, status) ||
           solveWith<R1233zdCurrent>(r, q1, v1, q2, v2, record, status);
}

bool solveField(RefrigerantInterface &r, int q1, double v1, int q2, double v2, int field, double &result, int &status) {
    return solveFieldWith<R1233zd>(r, q1, v1, q2, v2, field, result, status) ||
           solveFieldWith<R1233zdCurrent>(r, q1, v1, q2, v2, field, result, status);
}

} // namespace state_entry
} // namespace RefrigerantProperties
