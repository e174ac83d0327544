#pragma once
/// @file
/// The object interface of the unit-conversion service: 33 pure virtual operations in a fixed order.
// There is deliberately no virtual destructor: it would take a vtable entry and shift every slot.
#include "vuv_export.h"

/// The SI / inch-pound unit-conversion service.
namespace ozr {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
/// Conversions between SI and inch-pound units, for hosts of the object interface.
///
/// Get an instance from createUnit() and free it with deleteUnit(); there is no virtual destructor.
/// The slot order is binary interface. Temperatures are in K, degC, degF or degR.
class VUV_EXPORT unitInterface {
  public:
    /// Sets up dispatch only. Defined in the library, so that the interface's own dispatch table
    /// is emitted and exported there.
    unitInterface();

    // Slot order is binary interface: append nothing, move nothing.
    virtual double F_to_K(double t) = 0; ///< degF -> K
    virtual double K_to_F(double t) = 0; ///< K -> degF
    virtual double F_to_C(double t) = 0; ///< degF -> degC
    virtual double C_to_F(double t) = 0; ///< degC -> degF
    virtual double K_to_C(double t) = 0; ///< K -> degC
    virtual double C_to_K(double t) = 0; ///< degC -> K
    virtual double FK_to_R(double t) = 0; ///< K -> degR (also a temperature difference K -> degF)
    virtual double FR_to_K(double t) = 0; ///< degR -> K
    virtual double FkPa_to_Pa(double p) = 0; ///< kPa -> Pa
    virtual double FPa_to_kPa(double p) = 0; ///< Pa -> kPa
    virtual double Mol_to_kg(double q, double molarMass_g_per_mol) = 0; ///< a quantity per mol -> per kg, molar mass in g/mol
    virtual double Rho_Mol_to_kg(double rho_mol, double molarMass) = 0; ///< mol/dm3 -> kg/m3, molar mass in g/mol
    virtual double kgPerm3_to_lbmPerft3(double rho) = 0; ///< kg/m3 -> lbm/ft3
    virtual double lbmPerft3_to_kgPerm3(double rho) = 0; ///< lbm/ft3 -> kg/m3
    virtual double m3Perkg_to_ft3Perlbm(double v) = 0; ///< m3/kg -> ft3/lbm
    virtual double ft3Perlbm_to_m3Perkg(double v) = 0; ///< ft3/lbm -> m3/kg
    virtual double FuPas_to_Pas(double mu) = 0; ///< micro-Pa s -> Pa s
    virtual double kPa_to_psi(double p) = 0; ///< kPa -> psi
    virtual double psi_to_kPa(double p) = 0; ///< psi -> kPa
    virtual double psi_to_Pa(double p) = 0; ///< psi -> Pa
    virtual double Pa_to_psi(double p) = 0; ///< Pa -> psi
    virtual double JPerMol_to_BtuPerlbm(double h, double molarMass_g_per_mol) = 0; ///< J/mol -> Btu/lbm, molar mass in g/mol
    virtual double JPerkg_to_BtuPerlbm(double h) = 0; ///< J/kg -> Btu/lbm
    virtual double BtuPerlbm_to_JPerkg(double h) = 0; ///< Btu/lbm -> J/kg
    virtual double Rho_Mol_to_Btu(double rho_mol, double molarMass) = 0; ///< mol/dm3 -> lbm/ft3, molar mass in g/mol
    virtual double JPerMolK_to_BtuPerlbmK(double s, double molarMass_g_per_mol) = 0; ///< J/(mol K) -> Btu/(lbm degR), molar mass in g/mol
    virtual double JPerkgK_to_BtuPerlbmK(double s) = 0; ///< J/(kg K) -> Btu/(lbm degR)
    virtual double BtuPerlbmK_to_JPerkgK(double s) = 0; ///< Btu/(lbm degR) -> J/(kg K)
    virtual double FWPermK_to_BtuPerhrftR(double lambda) = 0; ///< W/(m K) -> Btu/(hr ft degR)
    virtual double FkgPerms_to_lbmPerfthr(double mu) = 0; ///< kg/(m s) -> lbm/(ft hr)
    virtual double NPerm_to_lbfPerft(double sigma) = 0; ///< N/m -> lbf/ft
    virtual double FNPerm_to_dynPercm(double sigma) = 0; ///< N/m -> dyn/cm
    virtual double mPers_to_ftPers(double c) = 0; ///< m/s -> ft/s
};
#pragma GCC diagnostic pop

/// Number of operations in the dispatch table.
constexpr int kUnitSlotCount = 33;

} // namespace ozr
