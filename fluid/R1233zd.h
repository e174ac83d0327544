#pragma once
// R1233zd(E): constants, grid axes and the four property tables. Nothing here is computed at run
// time; the tables are generated at build time (generator/) and embedded as read-only data.
// Units SI: p Pa, T K, h J/kg, s J/(kg K), v m3/kg, M kg/mol.
#include "vuv_export.h"

namespace RefrigerantProperties {

class VUV_EXPORT R1233zd {
  public:
    R1233zd() = default;

    static constexpr int NC = 1;                            // components (pure fluid)
    static constexpr double M = 0.1304961896;               // molar mass [kg/mol]
    static constexpr double PC = 3572600.0;                 // critical pressure [Pa]
    static constexpr double TC = 438.75;                    // critical temperature [K]
    static constexpr double MAXLIQFRAC = 1.0;               // largest liquid-phase fraction
    static constexpr int MAXMMID = 1;                       // one-based component reported by cliq_px
    static constexpr double TLOW = 195.15;                  // lower temperature limit [K]
    static constexpr double THIGH = 550.0;                  // upper temperature limit [K]
    static constexpr double TLGEN = 228.0;                  // stated range, lower end [K]
    static constexpr double TUGEN = 510.0;                  // stated range, upper end [K]
    static constexpr double TINC = 0.3;                     // temperature increment [K]
    static constexpr double PSEUDO = 3209792.50473176;      // pseudo-critical pressure [Pa]
    static constexpr double PC_NEAR = 4072764.0;            // 1.14 PC [Pa]
    static constexpr double HLPSEUDO = 275318.806667949;    // saturated-liquid h at PSEUDO [J/kg]
    static constexpr double HVPSEUDO = 331837.83329164;     // saturated-vapour h at PSEUDO [J/kg]

    // Pressure axis: rows spaced geometrically, row r at PLGEN * PINCGEN^r.
    static constexpr double PLGEN = 5000.0;
    static constexpr double PUGEN = 2000000.0;
    static constexpr double PINCGEN = 1.0055838072628;
    static constexpr double PINCGENSUB = 1.0055838072628;
    static constexpr double PINCGENSUP = 1.0055838072628;
    static constexpr double DELTAP = 1000.0;                // also the solvers' finite-difference step [Pa]
    static constexpr double DELTAP_RE = 0.001;
    static constexpr int N_SUB_LOW = 1076;
    static constexpr int N_SUB = 0;
    static constexpr int N_SUP_NEAR = 0;
    static constexpr int N_SUP_FAR = 0;
    static constexpr int NPGEN = 1077;
    static constexpr double logP = 0.00556827560140143;
    static constexpr double logP_SUB = 0.00556827560140143;
    static constexpr double logP_SUP = 0.00556827560140143;
    static constexpr double logP_RE = 179.588811974091;
    static constexpr double logPSUB_RE = 179.588811974091;
    static constexpr double logPSUP_RE = 179.588811974091;
    static constexpr double logPLGEN = 8.51719319141624;
    static constexpr double logPSEUDO = 14.9817168527464;
    static constexpr double logPC_NEAR = 15.2198324424033;
    static constexpr double logPs = 6.46452366133021;

    // x axis: equal steps; column 106 is x = 0, column 156 is x = 1.
    static constexpr double XLGEN = -2.12;
    static constexpr double XUGEN = 2.12;
    static constexpr double XLGEN_EXTEND = -2.12;
    static constexpr double XUGEN_EXTEND = 2.12;
    static constexpr double XINCGEN = 0.02;
    static constexpr double XINCGEN_EXTENDSUB = 0.02;
    static constexpr double XINCGEN_EXTENDSUP = 0.02;
    static constexpr double XINCGEN_RE = 50.0;
    static constexpr double XINCGEN_EXTENDSUB_RE = 50.0;
    static constexpr double XINCGEN_EXTENDSUP_RE = 50.0;
    static constexpr int NX_SUB_EXTEND = 0;
    static constexpr int NX_NORMAL = 212;
    static constexpr int NXGEN = 213;

    // Saturation and concentration tables share the GEN rows.
    static constexpr double PLSAT = 5000.0;
    static constexpr double PUSAT = 2000000.0;
    static constexpr double PINCSAT = 1.0055838072628;
    static constexpr double logPsat = 0.00556827560140143;
    static constexpr double logPsat_RE = 179.588811974091;
    static constexpr double logPLSAT = 8.51719319141624;
    static constexpr int NPSAT = 1077;
    static constexpr double XLSAT = 0.0;
    static constexpr double XUSAT = 1.0;
    static constexpr double XINCSAT = 0.02;
    static constexpr double XINCSAT_RE = 50.0;
    static constexpr int NXSAT = 51;

    static constexpr int NGENCOL = 18;         // floats per GEN record
    static constexpr int NSATCOL = 17;         // floats per SAT record
    static constexpr int NCONCOL = 2 + 2 * NC; // floats per CON record
    static constexpr int NERRCOL = 3;          // floats per ERR row

    // Row-major tables: element ((row * NX) + col) * NCOL + k; ERR: row * 3 + k.
    static const float GEN[NPGEN * NXGEN * NGENCOL];
    static const float SAT[NPSAT * NXSAT * NSATCOL];
    static const float CON[NPSAT * NXSAT * NCONCOL];
    static const float ERR[NPGEN * NERRCOL];

    // Texts describing the data set.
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

static_assert(R1233zd::NPGEN == R1233zd::N_SUB_LOW + R1233zd::N_SUB + R1233zd::N_SUP_NEAR + R1233zd::N_SUP_FAR + 1,
              "row count");
static_assert(R1233zd::NXGEN == R1233zd::NX_SUB_EXTEND + R1233zd::NX_NORMAL + 1, "column count");
static_assert(R1233zd::NC <= 20, "Concentration holds at most 20 components per phase");

} // namespace RefrigerantProperties
