#pragma once
// R1233zd(E) on the current reference models: the Akasaka and Lemmon (2022) equation of state, the NISTIR 8209
// viscosity, the Perkins and Huber (2017) conductivity and the Kondou (2015) surface tension. Same grid, table
// layout, reference state and derivation rules as R1233zd; only the models differ. The constants that depend
// on the models (M, PC, TC, PSEUDO, HLPSEUDO, HVPSEUDO, ...) are computed by the generator at build time
// (R1233zdCurrent_model.inc); the grid constants are those of R1233zd. Units SI, as in R1233zd.h.
#include "R1233zd.h"
#include "vuv_export.h"

namespace RefrigerantProperties {

class VUV_EXPORT R1233zdCurrent {
  public:
    R1233zdCurrent() = default;

#include "R1233zdCurrent_model.inc"

    static constexpr int NC = 1; // components (pure fluid)
    static constexpr int MAXMMID = R1233zd::MAXMMID;
    static constexpr double TLOW = R1233zd::TLOW;
    static constexpr double THIGH = R1233zd::THIGH;
    static constexpr double TLGEN = R1233zd::TLGEN;
    static constexpr double TUGEN = R1233zd::TUGEN;
    static constexpr double TINC = R1233zd::TINC;

    // Pressure axis: rows spaced geometrically, row r at PLGEN * PINCGEN^r.
    static constexpr double PLGEN = R1233zd::PLGEN;
    static constexpr double PUGEN = R1233zd::PUGEN;
    static constexpr double PINCGEN = R1233zd::PINCGEN;
    static constexpr double PINCGENSUB = R1233zd::PINCGENSUB;
    static constexpr double PINCGENSUP = R1233zd::PINCGENSUP;
    static constexpr double DELTAP = R1233zd::DELTAP;
    static constexpr double DELTAP_RE = R1233zd::DELTAP_RE;
    static constexpr int N_SUB_LOW = R1233zd::N_SUB_LOW;
    static constexpr int N_SUB = R1233zd::N_SUB;
    static constexpr int N_SUP_NEAR = R1233zd::N_SUP_NEAR;
    static constexpr int N_SUP_FAR = R1233zd::N_SUP_FAR;
    static constexpr int NPGEN = R1233zd::NPGEN;
    static constexpr double logP = R1233zd::logP;
    static constexpr double logP_SUB = R1233zd::logP_SUB;
    static constexpr double logP_SUP = R1233zd::logP_SUP;
    static constexpr double logP_RE = R1233zd::logP_RE;
    static constexpr double logPSUB_RE = R1233zd::logPSUB_RE;
    static constexpr double logPSUP_RE = R1233zd::logPSUP_RE;
    static constexpr double logPLGEN = R1233zd::logPLGEN;

    // x axis: equal steps; column 106 is x = 0, column 156 is x = 1.
    static constexpr double XLGEN = R1233zd::XLGEN;
    static constexpr double XUGEN = R1233zd::XUGEN;
    static constexpr double XLGEN_EXTEND = R1233zd::XLGEN_EXTEND;
    static constexpr double XUGEN_EXTEND = R1233zd::XUGEN_EXTEND;
    static constexpr double XINCGEN = R1233zd::XINCGEN;
    static constexpr double XINCGEN_EXTENDSUB = R1233zd::XINCGEN_EXTENDSUB;
    static constexpr double XINCGEN_EXTENDSUP = R1233zd::XINCGEN_EXTENDSUP;
    static constexpr double XINCGEN_RE = R1233zd::XINCGEN_RE;
    static constexpr double XINCGEN_EXTENDSUB_RE = R1233zd::XINCGEN_EXTENDSUB_RE;
    static constexpr double XINCGEN_EXTENDSUP_RE = R1233zd::XINCGEN_EXTENDSUP_RE;
    static constexpr int NX_SUB_EXTEND = R1233zd::NX_SUB_EXTEND;
    static constexpr int NX_NORMAL = R1233zd::NX_NORMAL;
    static constexpr int NXGEN = R1233zd::NXGEN;

    // Saturation and concentration tables share the GEN rows.
    static constexpr double PLSAT = R1233zd::PLSAT;
    static constexpr double PUSAT = R1233zd::PUSAT;
    static constexpr double PINCSAT = R1233zd::PINCSAT;
    static constexpr double logPsat = R1233zd::logPsat;
    static constexpr double logPsat_RE = R1233zd::logPsat_RE;
    static constexpr double logPLSAT = R1233zd::logPLSAT;
    static constexpr int NPSAT = R1233zd::NPSAT;
    static constexpr double XLSAT = R1233zd::XLSAT;
    static constexpr double XUSAT = R1233zd::XUSAT;
    static constexpr double XINCSAT = R1233zd::XINCSAT;
    static constexpr double XINCSAT_RE = R1233zd::XINCSAT_RE;
    static constexpr int NXSAT = R1233zd::NXSAT;

    static constexpr int NGENCOL = 18;         // floats per GEN record
    static constexpr int NSATCOL = 17;         // floats per SAT record
    static constexpr int NCONCOL = 2 + 2 * NC; // floats per CON record
    static constexpr int NERRCOL = 3;          // floats per ERR row


    // Row-major tables: element ((row * NX) + col) * NCOL + k; ERR: row * 3 + k.
    static const float GEN[NPGEN * NXGEN * NGENCOL];
    static const float SAT[NPSAT * NXSAT * NSATCOL];
    static const float CON[NPSAT * NXSAT * NCONCOL];
    static const float ERR[NPGEN * NERRCOL];

    // Texts describing the data set; none is longer than its counterpart in R1233zd, so a host's buffers
    // sized for the original texts hold these too.
    static const char* const description;
    static const char* const Refprop_Version;
    static const char* const FluidFile_Version;
    static const char* const CompilerTool_Version;
    static const char* const Compiler_Configuration;
    static const char* const Unit_Version;
    static const char* const File_Version;
    static const char* const PT_Range;
    static const char* const Precision_Version;
    static const char* const REF_COMPOSITION[NC];
};

static_assert(R1233zdCurrent::NPGEN == R1233zd::NPGEN && R1233zdCurrent::NXGEN == R1233zd::NXGEN, "same grid");
static_assert(R1233zdCurrent::NC == R1233zd::NC, "the C exports size their component lists for either set");
static_assert(R1233zdCurrent::PSEUDO > R1233zdCurrent::PUGEN, "the table ends below the pseudo-critical pressure");

} // namespace RefrigerantProperties
