#pragma once
// The object interface of the unit-conversion service: 33 pure virtual operations in a fixed order.
// There is deliberately no virtual destructor: it would take a vtable entry and shift every slot.
// Free instances with deleteUnit().
#include "vuv_export.h"

namespace ozr {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class VUV_EXPORT unitInterface {
  public:
    // Defined in the library, so that the interface's own dispatch table is emitted and exported there.
    unitInterface();

    // Slot order is binary interface: append nothing, move nothing.
    virtual double F_to_K(double t) = 0;
    virtual double K_to_F(double t) = 0;
    virtual double F_to_C(double t) = 0;
    virtual double C_to_F(double t) = 0;
    virtual double K_to_C(double t) = 0;
    virtual double C_to_K(double t) = 0;
    virtual double FK_to_R(double t) = 0;
    virtual double FR_to_K(double t) = 0;
    virtual double FkPa_to_Pa(double p) = 0;
    virtual double FPa_to_kPa(double p) = 0;
    virtual double Mol_to_kg(double q, double molarMass_g_per_mol) = 0;
    virtual double Rho_Mol_to_kg(double rho_mol, double molarMass) = 0;
    virtual double kgPerm3_to_lbmPerft3(double rho) = 0;
    virtual double lbmPerft3_to_kgPerm3(double rho) = 0;
    virtual double m3Perkg_to_ft3Perlbm(double v) = 0;
    virtual double ft3Perlbm_to_m3Perkg(double v) = 0;
    virtual double FuPas_to_Pas(double mu) = 0;
    virtual double kPa_to_psi(double p) = 0;
    virtual double psi_to_kPa(double p) = 0;
    virtual double psi_to_Pa(double p) = 0;
    virtual double Pa_to_psi(double p) = 0;
    virtual double JPerMol_to_BtuPerlbm(double h, double molarMass_g_per_mol) = 0;
    virtual double JPerkg_to_BtuPerlbm(double h) = 0;
    virtual double BtuPerlbm_to_JPerkg(double h) = 0;
    virtual double Rho_Mol_to_Btu(double rho_mol, double molarMass) = 0;
    virtual double JPerMolK_to_BtuPerlbmK(double s, double molarMass_g_per_mol) = 0;
    virtual double JPerkgK_to_BtuPerlbmK(double s) = 0;
    virtual double BtuPerlbmK_to_JPerkgK(double s) = 0;
    virtual double FWPermK_to_BtuPerhrftR(double lambda) = 0;
    virtual double FkgPerms_to_lbmPerfthr(double mu) = 0;
    virtual double NPerm_to_lbfPerft(double sigma) = 0;
    virtual double FNPerm_to_dynPercm(double sigma) = 0;
    virtual double mPers_to_ftPers(double c) = 0;
};
#pragma GCC diagnostic pop

// Number of operations in the dispatch table.
constexpr int kUnitSlotCount = 33;

} // namespace ozr
