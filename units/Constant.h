/*
 * Declares the concrete arithmetic behind the abstract conversion interface, one override for each
 * of its 33 operations. The class has no data members, so a result depends only on the arguments
 * and on which overrides the object carries. No call has to come before another.
 */
#pragma once
// The unit-conversion service. Not final: the composite conversions call their building blocks
// through the object's own dispatch table, so a host subclass that overrides a building block
// changes every conversion built on it.
#include "unitInterface.h"

namespace ozr {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
// The warning is silenced because the class is polymorphic without a virtual destructor; deleting
// a derived object through a base pointer is undefined. Slot positions come from unitInterface, so
// reordering these overrides does not move them.
class VUV_EXPORT Constant : public unitInterface {
  public:
    double F_to_K(double t) override;
    double K_to_F(double t) override;
    double F_to_C(double t) override;
    double C_to_F(double t) override;
    double K_to_C(double t) override;
    double C_to_K(double t) override;
    double FK_to_R(double t) override;
    double FR_to_K(double t) override;
    double FkPa_to_Pa(double p) override;
    double FPa_to_kPa(double p) override;
    // A building block: JPerMol_to_BtuPerlbm and JPerMolK_to_BtuPerlbmK both call it, so
    // overriding it changes both.
    double Mol_to_kg(double q, double molarMass_g_per_mol) override;
    double Rho_Mol_to_kg(double rho_mol, double molarMass) override;
    double kgPerm3_to_lbmPerft3(double rho) override;
    double lbmPerft3_to_kgPerm3(double rho) override;
    double m3Perkg_to_ft3Perlbm(double v) override;
    double ft3Perlbm_to_m3Perkg(double v) override;
    double FuPas_to_Pas(double mu) override;
    double kPa_to_psi(double p) override;
    double psi_to_kPa(double p) override;
    double psi_to_Pa(double p) override;
    double Pa_to_psi(double p) override;
    double JPerMol_to_BtuPerlbm(double h, double molarMass_g_per_mol) override;
    double JPerkg_to_BtuPerlbm(double h) override;
    double BtuPerlbm_to_JPerkg(double h) override;
    double Rho_Mol_to_Btu(double rho_mol, double molarMass) override;
    double JPerMolK_to_BtuPerlbmK(double s, double molarMass_g_per_mol) override;
    double JPerkgK_to_BtuPerlbmK(double s) override;
    double BtuPerlbmK_to_JPerkgK(double s) override;
    double FWPermK_to_BtuPerhrftR(double lambda) override;
    double FkgPerms_to_lbmPerfthr(double mu) override;
    double NPerm_to_lbfPerft(double sigma) override;
    double FNPerm_to_dynPercm(double sigma) override;
    double mPers_to_ftPers(double c) override;
};
#pragma GCC diagnostic pop

} // namespace ozr
