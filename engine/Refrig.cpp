// The instantiation of the engine for the original data set (R1233zd). Each data set has a file of its
// own so that the two largest translation units of the library compile in parallel.
#include "definitions.h"

namespace RefrigerantProperties {
template class Refrigerant<R1233zd>;
} // namespace RefrigerantProperties
