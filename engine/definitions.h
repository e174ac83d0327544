#pragma once
// Every member definition of the engine template, for the files that instantiate it.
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
