#pragma once
// Texts, fluid constants and version queries. Every constant is handed out unchanged; every text is
// a pointer to the fluid's static text, alive as long as the library is loaded.
#include <cstring>

#include "Refrig.h"

namespace RefrigerantProperties {

template <class Fluid> double Refrigerant<Fluid>::pc() const { return Fluid::PC; }
template <class Fluid> double Refrigerant<Fluid>::pcPseudo() const { return Fluid::PSEUDO; }
// Enthalpies [J/kg], despite the names.
template <class Fluid> double Refrigerant<Fluid>::pchlPseudo() const { return Fluid::HLPSEUDO; }
template <class Fluid> double Refrigerant<Fluid>::pchvPseudo() const { return Fluid::HVPSEUDO; }
template <class Fluid> double Refrigerant<Fluid>::Tc() const { return Fluid::TC; }
template <class Fluid> double Refrigerant<Fluid>::xilMax() const { return Fluid::MAXLIQFRAC; }
template <class Fluid> double Refrigerant<Fluid>::MolarMass() const { return Fluid::M; }
template <class Fluid> double Refrigerant<Fluid>::qbegin() const { return Fluid::XLGEN; }
template <class Fluid> double Refrigerant<Fluid>::qend() const { return Fluid::XUGEN; }
template <class Fluid> double Refrigerant<Fluid>::pbegin() const { return Fluid::PLGEN; }
template <class Fluid> double Refrigerant<Fluid>::pend() const { return Fluid::PUGEN; }
template <class Fluid> double Refrigerant<Fluid>::qinc() const { return Fluid::XINCGEN; }
template <class Fluid> double Refrigerant<Fluid>::deltap() const { return Fluid::DELTAP; }
template <class Fluid> double Refrigerant<Fluid>::Tlow() const { return Fluid::TLOW; }
template <class Fluid> double Refrigerant<Fluid>::Thigh() const { return Fluid::THIGH; }
template <class Fluid> double Refrigerant<Fluid>::Tbeg() const { return Fluid::TLGEN; }
template <class Fluid> double Refrigerant<Fluid>::Tend() const { return Fluid::TUGEN; }
template <class Fluid> double Refrigerant<Fluid>::Tinc() const { return Fluid::TINC; }

// Hands out the static names themselves, not copies.
template <class Fluid> void Refrigerant<Fluid>::getRefComposition(const char** names) {
    for (int i = 0; i < Fluid::NC; ++i)
        names[i] = Fluid::REF_COMPOSITION[i];
}

template <class Fluid> const char* Refrigerant<Fluid>::getName() const { return Fluid::description; }
template <class Fluid> const char* Refrigerant<Fluid>::getVersionInfo() const { return Fluid::File_Version; }
template <class Fluid> const char* Refrigerant<Fluid>::getUnitInfo() const { return Fluid::Unit_Version; }
template <class Fluid> const char* Refrigerant<Fluid>::getFldFileInfo() const { return Fluid::FluidFile_Version; }

// The two reserved fields belong to the caller and are left exactly as they were.
template <class Fluid> void Refrigerant<Fluid>::getVersion(versionControl* record) {
    std::strcpy(record->Refprop_Version, Fluid::Refprop_Version);
    std::strcpy(record->FluidFile_Version, Fluid::FluidFile_Version);
    std::strcpy(record->CompilerTool_Version, Fluid::CompilerTool_Version);
    std::strcpy(record->Compiler_Configuration, Fluid::Compiler_Configuration);
    std::strcpy(record->Unit_Version, Fluid::Unit_Version);
    std::strcpy(record->PT_Range, Fluid::PT_Range);
    std::strcpy(record->File_Version, Fluid::File_Version);
    std::strcpy(record->Precision_Version, Fluid::Precision_Version);
}

template <class Fluid> int Refrigerant<Fluid>::getRefComNum() const { return Fluid::NC; }

// Latent heat at the pseudo-critical pressure over that at the lowest saturation-table pressure, a
// fraction (0.25 by the definition of PSEUDO). PSEUDO lies far above the top table row, where the
// saturation lookup can only extrapolate (bicubically to a latent heat larger than at 5 kPa), so the
// numerator comes from the data set's own enthalpies at PSEUDO; the denominator is the lookup at
// PLSAT and follows Use_bilinear like any other property.
template <class Fluid> double Refrigerant<Fluid>::FPercentPseudo() const {
    constexpr int kHsl = 4;
    constexpr int kHsv = 5;
    const double latentLow = FSatPro_PX(kHsv, Fluid::PLSAT, 1.0) - FSatPro_PX(kHsl, Fluid::PLSAT, 0.0);
    const double latentPseudo = Fluid::HVPSEUDO - Fluid::HLPSEUDO;
    return latentPseudo / latentLow;
}

} // namespace RefrigerantProperties
