// The one instantiation of the engine, for R1233zd.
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
} // namespace RefrigerantProperties
