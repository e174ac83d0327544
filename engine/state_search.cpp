// The state entry for the instances of this library: one search per data set, bound directly.
#include <cstring>
#include <typeinfo>

#include "state_search.h"

namespace RefrigerantProperties {
namespace state_entry {

namespace {
constexpr const char* kNames[kQuantityCount] = {"p", "x", "T", "Ts", "h", "s", "v", "dTsh"};

template <class F>
bool solveWith(RefrigerantInterface& r, int q1, double v1, int q2, double v2, GenRefPropertiesAll& record,
               int& status) {
    if (typeid(r) != typeid(Refrigerant<F>))
        return false;
    state_search::Search<F>(static_cast<Refrigerant<F>&>(r)).solve(q1, v1, q2, v2, record, status);
    return true;
}
} // namespace

int quantityNamed(const char* name) {
    if (name == nullptr)
        return -1;
    for (int q = 0; q < kQuantityCount; ++q)
        if (std::strcmp(kNames[q], name) == 0)
            return q;
    return -1;
}

const char* quantityName(int q) { return q >= 0 && q < kQuantityCount ? kNames[q] : nullptr; }

bool solve(RefrigerantInterface& r, int q1, double v1, int q2, double v2, GenRefPropertiesAll& record, int& status) {
    return solveWith<R1233zd>(r, q1, v1, q2, v2, record, status) ||
           solveWith<R1233zdCurrent>(r, q1, v1, q2, v2, record, status);
}

} // namespace state_entry
} // namespace RefrigerantProperties
