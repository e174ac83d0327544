#pragma once
/// @file
/// Property records exchanged with hosts: plain structures of doubles owned by the caller.
// The field order is part of the binary interface and is pinned by the static_asserts at the end.
#include <cstddef>

/// Records, interface and status codes of the property service.
namespace RefrigerantProperties {

/// A state found by a solver: pressure and quality, or a marker value in their place.
struct pxProperties {
    double p; ///< pressure [Pa]
    double x; ///< quality x [1]
};

/// General properties at (p, x), or their x- or p-derivatives in the Dx and Dp records.
struct GenRefProperties {
    double T; ///< temperature [K]
    double Ts; ///< saturation temperature [K]
    double v; ///< specific volume [m3/kg]
    double h; ///< specific enthalpy [J/kg]
    double s; ///< specific entropy [J/(kg K)]
    double Cp; ///< isobaric heat capacity [J/(kg K)]
    double mu; ///< dynamic viscosity [Pa s]
    double lambda; ///< thermal conductivity [W/(m K)]
    double CpCv; ///< heat capacity ratio Cp/Cv [1]
    double n_is; ///< isentropic exponent [1]
    double c; ///< speed of sound [m/s]
    double dTglide; ///< temperature glide [K]
};

/// Saturated-phase properties at p; sigma stands before csl and csv.
struct SatRefProperties {
    double vsl; ///< saturated-liquid specific volume [m3/kg]
    double vsv; ///< saturated-vapour specific volume [m3/kg]
    double hsl; ///< saturated-liquid enthalpy [J/kg]
    double hsv; ///< saturated-vapour enthalpy [J/kg]
    double ssl; ///< saturated-liquid entropy [J/(kg K)]
    double ssv; ///< saturated-vapour entropy [J/(kg K)]
    double Cpsl; ///< saturated-liquid heat capacity [J/(kg K)]
    double Cpsv; ///< saturated-vapour heat capacity [J/(kg K)]
    double musl; ///< saturated-liquid viscosity [Pa s]
    double musv; ///< saturated-vapour viscosity [Pa s]
    double lambdasl; ///< saturated-liquid thermal conductivity [W/(m K)]
    double lambdasv; ///< saturated-vapour thermal conductivity [W/(m K)]
    double sigma; ///< surface tension [N/m]
    double csl; ///< saturated-liquid speed of sound [m/s]
    double csv; ///< saturated-vapour speed of sound [m/s]
};

/// Thermal subset of the general properties.
struct GenThermalPro {
    double h; ///< specific enthalpy [J/kg]
    double s; ///< specific entropy [J/(kg K)]
    double T; ///< temperature [K]
    double Ts; ///< saturation temperature [K]
    double rho; ///< density [kg/m3]
    double dTsh; ///< superheat T - Ts [K]
};

/// Transport subset of the general properties.
struct GenTransportPro {
    double Cp; ///< isobaric heat capacity [J/(kg K)]
    double mu; ///< dynamic viscosity [Pa s]
    double lambda; ///< thermal conductivity [W/(m K)]
    double CpCv; ///< heat capacity ratio Cp/Cv [1]
    double n_is; ///< isentropic exponent [1]
    double c; ///< speed of sound [m/s]
    double dTglide; ///< temperature glide [K]
};

/// Thermal subset of the saturated-phase properties.
struct SatThermalPro {
    double rhosl; ///< saturated-liquid density [kg/m3]
    double rhosv; ///< saturated-vapour density [kg/m3]
    double hsl; ///< saturated-liquid enthalpy [J/kg]
    double hsv; ///< saturated-vapour enthalpy [J/kg]
    double ssl; ///< saturated-liquid entropy [J/(kg K)]
    double ssv; ///< saturated-vapour entropy [J/(kg K)]
};

/// Transport subset of the saturated-phase properties.
struct SatTransportPro {
    double Cpsl; ///< saturated-liquid heat capacity [J/(kg K)]
    double Cpsv; ///< saturated-vapour heat capacity [J/(kg K)]
    double musl; ///< saturated-liquid viscosity [Pa s]
    double musv; ///< saturated-vapour viscosity [Pa s]
    double lambdasl; ///< saturated-liquid thermal conductivity [W/(m K)]
    double lambdasv; ///< saturated-vapour thermal conductivity [W/(m K)]
    double sigma; ///< surface tension [N/m]
    double csl; ///< saturated-liquid speed of sound [m/s]
    double csv; ///< saturated-vapour speed of sound [m/s]
};

/// Phase concentrations [1] of components 0 .. NC-1; elements from NC on are never written.
struct Concentration {
    double cliq[20]; ///< liquid-phase concentration of each component [1]
    double cvap[20]; ///< vapour-phase concentration of each component [1]
};

/// Pipe-flow record for (p, h) codes.
struct GenRefPropertiesPipeph {
    double T; ///< temperature [K]
    double Ts; ///< saturation temperature [K]
    double rho; ///< density [kg/m3]
    double Cp; ///< isobaric heat capacity [J/(kg K)]
    double mu; ///< dynamic viscosity [Pa s]
    double lambda; ///< thermal conductivity [W/(m K)]
    double drhodp; ///< density derivative along p at constant h [(kg/m3)/Pa]
    double drhodh; ///< density derivative along h at constant p [(kg/m3)/(J/kg)]
};

/// Pipe-flow record for (p, x) codes, with the column derivatives.
struct GenRefPropertiesPipepx {
    double T; ///< temperature [K]
    double Ts; ///< saturation temperature [K]
    double rho; ///< density [kg/m3]
    double h; ///< specific enthalpy [J/kg]
    double Cp; ///< isobaric heat capacity [J/(kg K)]
    double mu; ///< dynamic viscosity [Pa s]
    double lambda; ///< thermal conductivity [W/(m K)]
    double hp; ///< dh/dp at constant x [(J/kg)/Pa]
    double hx; ///< dh/dx at constant p, the latent heat [J/kg]
    double vp; ///< dv/dp at constant x [(m3/kg)/Pa]
    double vx; ///< dv/dx at constant p [m3/kg]
};

/// Short pipe-flow record (or its p- or x-derivatives).
struct GenRefPropertiesPipev2 {
    double T; ///< temperature [K]
    double Ts; ///< saturation temperature [K]
    double rho; ///< density [kg/m3]
    double Cp; ///< isobaric heat capacity [J/(kg K)]
    double mu; ///< dynamic viscosity [Pa s]
    double lambda; ///< thermal conductivity [W/(m K)]
};

/// Saturated-phase pipe-flow record (or its p- or x-derivatives).
struct SatRefPropertiesPipe {
    double rhosl; ///< saturated-liquid density [kg/m3]
    double rhosv; ///< saturated-vapour density [kg/m3]
    double hsl; ///< saturated-liquid enthalpy [J/kg]
    double hsv; ///< saturated-vapour enthalpy [J/kg]
    double Cpsl; ///< saturated-liquid heat capacity [J/(kg K)]
    double Cpsv; ///< saturated-vapour heat capacity [J/(kg K)]
    double musl; ///< saturated-liquid viscosity [Pa s]
    double musv; ///< saturated-vapour viscosity [Pa s]
    double lambdasl; ///< saturated-liquid thermal conductivity [W/(m K)]
    double lambdasv; ///< saturated-vapour thermal conductivity [W/(m K)]
    double sigma; ///< surface tension [N/m]
};

/// A state found from another input pair: the state (p, x) and every general property there.
struct GenRefPropertiesAll {
    double p; ///< pressure [Pa]
    double x; ///< quality x [1]
    double T; ///< temperature [K]
    double Ts; ///< saturation temperature [K]
    double v; ///< specific volume [m3/kg]
    double h; ///< specific enthalpy [J/kg]
    double s; ///< specific entropy [J/(kg K)]
    double Cp; ///< isobaric heat capacity [J/(kg K)]
    double mu; ///< dynamic viscosity [Pa s]
    double lambda; ///< thermal conductivity [W/(m K)]
    double CpCv; ///< heat capacity ratio Cp/Cv [1]
    double n_is; ///< isentropic exponent [1]
    double c; ///< speed of sound [m/s]
    double dTglide; ///< temperature glide [K]
};

/// Version texts of the data set, each a terminated string of up to 199 characters.
struct versionControl {
    char Refprop_Version[200]; ///< version of the reference property program the tables come from
    char FluidFile_Version[200]; ///< version of the fluid file used for the generation
    char Reserved_Version1[200]; ///< reserved: never filled
    char Reserved_Version2[200]; ///< reserved: never filled
    char CompilerTool_Version[200]; ///< tool set of the data build
    char Compiler_Configuration[200]; ///< build configuration
    char Unit_Version[200]; ///< unit system of all values
    char PT_Range[200]; ///< stated range of validity
    char File_Version[200]; ///< version of this data set
    char Precision_Version[200]; ///< storage precision of the tables
};

static_assert(sizeof(pxProperties) == 2 * sizeof(double), "layout");
static_assert(sizeof(GenRefProperties) == 12 * sizeof(double) && offsetof(GenRefProperties, dTglide) == 88, "layout");
static_assert(sizeof(SatRefProperties) == 15 * sizeof(double) && offsetof(SatRefProperties, sigma) == 96, "layout");
static_assert(sizeof(GenThermalPro) == 6 * sizeof(double) && offsetof(GenThermalPro, rho) == 32, "layout");
static_assert(sizeof(GenTransportPro) == 7 * sizeof(double), "layout");
static_assert(sizeof(SatThermalPro) == 6 * sizeof(double), "layout");
static_assert(sizeof(SatTransportPro) == 9 * sizeof(double) && offsetof(SatTransportPro, sigma) == 48, "layout");
static_assert(sizeof(Concentration) == 40 * sizeof(double) && offsetof(Concentration, cvap) == 160, "layout");
static_assert(sizeof(GenRefPropertiesPipeph) == 8 * sizeof(double), "layout");
static_assert(sizeof(GenRefPropertiesPipepx) == 11 * sizeof(double), "layout");
static_assert(sizeof(GenRefPropertiesPipev2) == 6 * sizeof(double), "layout");
static_assert(sizeof(SatRefPropertiesPipe) == 11 * sizeof(double), "layout");
static_assert(sizeof(GenRefPropertiesAll) == 14 * sizeof(double) && offsetof(GenRefPropertiesAll, T) == 16, "layout");
static_assert(sizeof(versionControl) == 2000 && offsetof(versionControl, File_Version) == 1600, "layout");

} // namespace RefrigerantProperties
