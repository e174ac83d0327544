// The instantiation of the engine for the current data set (R1233zdCurrent).
#include "definitions.h"

namespace RefrigerantProperties {
template class Refrigerant<R1233zdCurrent>;
} // namespace RefrigerantProperties
