// The conversions, each evaluated in the order written so results are reproducible to the bit.
// 32 and 273.15 are literals, not derived from the factors.
#include "Constant.h"

#include "conversion.h"

namespace ozr {

unitInterface::unitInterface() = default;

// The offset comes off before scaling: 212 F gives 180 * 5/9 = 100, then 373.15 K. K_to_F undoes
// the steps in reverse order.
double Constant::F_to_K(double t) { return (t - 32.0) * conversion::R_to_K + 273.15; }
double Constant::K_to_F(double t) { return (t - 273.15) * conversion::K_to_R + 32.0; }
double Constant::F_to_C(double t) { return (t - 32.0) * conversion::R_to_K; }
double Constant::C_to_F(double t) { return conversion::K_to_R * t + 32.0; }
double Constant::K_to_C(double t) { return t - 273.15; }
double Constant::C_to_K(double t) { return 273.15 + t; }
// Scales without an offset, which suits absolute Rankine and temperature differences alike: 10 K
// becomes 18 R.
double Constant::FK_to_R(double t) { return conversion::K_to_R * t; }
double Constant::FR_to_K(double t) { return conversion::R_to_K * t; }
double Constant::FkPa_to_Pa(double p) { return conversion::kPa_to_Pa * p; }
double Constant::FPa_to_kPa(double p) { return conversion::Pa_to_kPa * p; }
// Molar mass in g/mol: per mol -> per g -> per kg.
double Constant::Mol_to_kg(double q, double molarMass_g_per_mol) {
    // With q = 1000 J/mol and 50 g/mol this gives 20 J/g, then 20000 J/kg. The molar mass must not
    // be zero. Merging the two divisions could change the last bits of the result.
    return (q / molarMass_g_per_mol) / conversion::g_to_kg;
}
// No factor is needed, because mol/dm3 times g/mol is g/dm3, which equals kg/m3: 10 * 50 = 500.
double Constant::Rho_Mol_to_kg(double rho_mol, double molarMass) { return rho_mol * molarMass; }
double Constant::kgPerm3_to_lbmPerft3(double rho) { return (conversion::ft3_to_m3 * rho) / conversion::lbm_to_kg; }
double Constant::lbmPerft3_to_kgPerm3(double rho) { return (conversion::lbm_to_kg * rho) / conversion::ft3_to_m3; }
// Same arithmetic as lbmPerft3_to_kgPerm3, since specific volume is the reciprocal of density and
// the factors swap places.
double Constant::m3Perkg_to_ft3Perlbm(double v) { return (conversion::lbm_to_kg * v) / conversion::ft3_to_m3; }
double Constant::ft3Perlbm_to_m3Perkg(double v) { return (conversion::ft3_to_m3 * v) / conversion::lbm_to_kg; }
double Constant::FuPas_to_Pas(double mu) { return conversion::uPas_to_Pas * mu; }

// The composites below dispatch through the vtable (`this->` on a non-final class): an override
// of a building block in a subclass must reach them.
double Constant::kPa_to_psi(double p) { return this->FkPa_to_Pa(p) * conversion::Pa_to_psi; }
// Goes through Pa, so an override of FPa_to_kPa takes effect here, but one of psi_to_Pa does not:
// that step uses the constant directly.
double Constant::psi_to_kPa(double p) { return this->FPa_to_kPa(conversion::psi_to_Pa * p); }
double Constant::psi_to_Pa(double p) { return conversion::psi_to_Pa * p; }
double Constant::Pa_to_psi(double p) { return conversion::Pa_to_psi * p; }
double Constant::JPerMol_to_BtuPerlbm(double h, double molarMass_g_per_mol) {
    return this->Mol_to_kg(h, molarMass_g_per_mol) / conversion::BtuPerlbm_to_JPerkg;
}
double Constant::JPerkg_to_BtuPerlbm(double h) { return h / conversion::BtuPerlbm_to_JPerkg; }
double Constant::BtuPerlbm_to_JPerkg(double h) { return conversion::BtuPerlbm_to_JPerkg * h; }
double Constant::Rho_Mol_to_Btu(double rho_mol, double molarMass) {
    // Multiplies by kg_to_lbm where kgPerm3_to_lbmPerft3 divides by lbm_to_kg, so the two routes
    // may differ in the last digits. For 500 kg/m3 the result is about 31.21 lbm/ft3.
    return (this->Rho_Mol_to_kg(rho_mol, molarMass) * conversion::kg_to_lbm) * conversion::ft3_to_m3;
}
double Constant::JPerMolK_to_BtuPerlbmK(double s, double molarMass_g_per_mol) {
    return this->Mol_to_kg(s, molarMass_g_per_mol) / conversion::BtuPerlbmR_to_JPerkgK;
}
// The result is per degree Rankine despite the K in the name, as the divisor shows: 4186.8 J/(kg
// K) corresponds to 1 Btu/(lbm R).
double Constant::JPerkgK_to_BtuPerlbmK(double s) { return s / conversion::BtuPerlbmR_to_JPerkgK; }
double Constant::BtuPerlbmK_to_JPerkgK(double s) { return conversion::BtuPerlbmR_to_JPerkgK * s; }
double Constant::FWPermK_to_BtuPerhrftR(double lambda) { return conversion::WPermK_to_BtuPerhrftR * lambda; }
double Constant::FkgPerms_to_lbmPerfthr(double mu) { return conversion::kgPerms_to_lbmPerfthr * mu; }
// Divides because conversion.h holds only the factor for the opposite direction.
double Constant::NPerm_to_lbfPerft(double sigma) { return sigma / conversion::lbfPerft_to_NPerm; }
double Constant::FNPerm_to_dynPercm(double sigma) { return conversion::NPerm_to_dynPercm * sigma; }
double Constant::mPers_to_ftPers(double c) { return conversion::m_to_ft * c; }

} // namespace ozr
