/*
 * Gives the current data set's class its out-of-class definitions: first a linkable symbol for the
 * listed constants, whose values stay in the class body, then the descriptive strings. Nothing is
 * computed here, and the strings are plain literals, independent of the numbers they describe.
 */
#include "R1233zdCurrent.h"

namespace RefrigerantProperties {

// Hosts read the constants by name, so each one gets a symbol of its own.
#define VUV_EMIT(name) constexpr decltype(R1233zdCurrent::name) R1233zdCurrent::name;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated"
// VUV_EMIT(NC) becomes a definition without initialiser, since the class already holds the value
// 1. From C++17 such a redeclaration is redundant and deprecated, hence the silenced warning.
VUV_EMIT(NC) VUV_EMIT(M) VUV_EMIT(PC) VUV_EMIT(TC) VUV_EMIT(MAXLIQFRAC) VUV_EMIT(MAXMMID) VUV_EMIT(TLOW)
VUV_EMIT(THIGH) VUV_EMIT(TLGEN) VUV_EMIT(TUGEN) VUV_EMIT(TINC) VUV_EMIT(PSEUDO) VUV_EMIT(PC_NEAR) VUV_EMIT(HLPSEUDO)
VUV_EMIT(HVPSEUDO) VUV_EMIT(PLGEN) VUV_EMIT(PUGEN) VUV_EMIT(PINCGEN) VUV_EMIT(PINCGENSUB) VUV_EMIT(PINCGENSUP)
VUV_EMIT(DELTAP) VUV_EMIT(DELTAP_RE) VUV_EMIT(N_SUB_LOW) VUV_EMIT(N_SUB) VUV_EMIT(N_SUP_NEAR) VUV_EMIT(N_SUP_FAR)
VUV_EMIT(NPGEN) VUV_EMIT(logP) VUV_EMIT(logP_SUB) VUV_EMIT(logP_SUP) VUV_EMIT(logP_RE) VUV_EMIT(logPSUB_RE)
VUV_EMIT(logPSUP_RE) VUV_EMIT(logPLGEN) VUV_EMIT(logPSEUDO) VUV_EMIT(logPC_NEAR) VUV_EMIT(logPs) VUV_EMIT(XLGEN)
VUV_EMIT(XUGEN) VUV_EMIT(XLGEN_EXTEND) VUV_EMIT(XUGEN_EXTEND) VUV_EMIT(XINCGEN) VUV_EMIT(XINCGEN_EXTENDSUB)
VUV_EMIT(XINCGEN_EXTENDSUP) VUV_EMIT(XINCGEN_RE) VUV_EMIT(XINCGEN_EXTENDSUB_RE) VUV_EMIT(XINCGEN_EXTENDSUP_RE)
VUV_EMIT(NX_SUB_EXTEND) VUV_EMIT(NX_NORMAL) VUV_EMIT(NXGEN) VUV_EMIT(PLSAT) VUV_EMIT(PUSAT) VUV_EMIT(PINCSAT)
VUV_EMIT(logPsat) VUV_EMIT(logPsat_RE) VUV_EMIT(logPLSAT) VUV_EMIT(NPSAT) VUV_EMIT(XLSAT) VUV_EMIT(XUSAT)
VUV_EMIT(XINCSAT) VUV_EMIT(XINCSAT_RE) VUV_EMIT(NXSAT)
#pragma GCC diagnostic pop
#undef VUV_EMIT

// Texts of the data set: the models it was generated from and the tool that generated it.
const char* const R1233zdCurrent::description = "R1233zd";
// Keep this no longer than the R1233zd text, or buffers sized for that one could overflow.
const char* const R1233zdCurrent::Refprop_Version = "Akasaka-Lemmon 2022; NISTIR 8209; Perkins-Huber 2017; Kondou 2015";
const char* const R1233zdCurrent::FluidFile_Version = "current_2022";
const char* const R1233zdCurrent::CompilerTool_Version = "vuvgen";
const char* const R1233zdCurrent::Compiler_Configuration = "release";
const char* const R1233zdCurrent::Unit_Version = "SI";
const char* const R1233zdCurrent::File_Version = "1.0.0";
// Restates PLGEN to PUGEN (5000 to 2000000 Pa) and TLGEN to TUGEN by hand; change them together.
const char* const R1233zdCurrent::PT_Range = "P(kPa): 5-2000; T(K): 228-510";
const char* const R1233zdCurrent::Precision_Version = "SinglePrecision";
// One name per component: with NC above 1, entries left out would be null pointers.
const char* const R1233zdCurrent::REF_COMPOSITION[NC] = {"R1233zd"};

} // namespace RefrigerantProperties
