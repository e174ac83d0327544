// The instantiations of the engine, one per data set: R1233zd (original) and R1233zdCurrent (current).
#include "Refrig.h"

#include "lookup.h"
#include "bicubic.h"
#include "forward.h"
#include "records.h"
#include "pipe_records.h"
#include "solve_pq.h"
#include "solve_T.h"
#include "solve_2prop.h"
#include "state_records.h"
#include "metadata.h"

namespace RefrigerantProperties {
template class Refrigerant<R1233zd>;
template class Refrigerant<R1233zdCurrent>;
} // namespace RefrigerantProperties
