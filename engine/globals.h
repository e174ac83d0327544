#pragma once
// The exported globals the engine reads, and the fluid classes it is instantiated for (one per data set).
#include "R1233zd.h"
#include "R1233zdCurrent.h"
#include "vuv_export.h"

// True: bilinear interpolation (the default); false: bicubic. Read afresh by every lookup.
extern "C" VUV_EXPORT bool Use_bilinear;
// With Use_bilinear false: true selects the accurate interpolation, false (the default) bicubic. Read afresh
// by every lookup that Use_bilinear sends off the bilinear path.
extern "C" VUV_EXPORT bool Use_accurate;
