#pragma once
// Operations not built yet: each returns a quiet NaN (records are filled with NaN).
#include "Refrig.h"

namespace RefrigerantProperties {

template <class Fluid>
double Refrigerant<Fluid>::pc() const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::pcPseudo() const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::pchlPseudo() const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::pchvPseudo() const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::Tc() const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::xilMax() const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::MolarMass() const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::qbegin() const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::qend() const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::pbegin() const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::pend() const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::qinc() const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::deltap() const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::Tlow() const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::Thigh() const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::Tbeg() const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::Tend() const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::Tinc() const { return kPendingValue; }

template <class Fluid>
void Refrigerant<Fluid>::getRefComposition(const char**) {  }

template <class Fluid>
const char* Refrigerant<Fluid>::getName() const { return ""; }

template <class Fluid>
void Refrigerant<Fluid>::getVersion(versionControl*) {  }

template <class Fluid>
double Refrigerant<Fluid>::FPercentPseudo() const { return kPendingValue; }

template <class Fluid>
int Refrigerant<Fluid>::getRefComNum() const { return 0; }

template <class Fluid>
const char* Refrigerant<Fluid>::getVersionInfo() const { return ""; }

template <class Fluid>
const char* Refrigerant<Fluid>::getUnitInfo() const { return ""; }

template <class Fluid>
const char* Refrigerant<Fluid>::getFldFileInfo() const { return ""; }

} // namespace RefrigerantProperties
