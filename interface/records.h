#pragma once
// Property records exchanged with hosts. Plain structures of doubles owned by the caller; the field
// order is part of the binary interface and is pinned by the static_asserts at the end.
#include <cstddef>

namespace RefrigerantProperties {

struct pxProperties {
    double p; // Pa
    double x; // normalised enthalpy quality
};

// General properties at (p, x), or their x- or p-derivatives in the Dx and Dp records.
struct GenRefProperties {
    double T, Ts, v, h, s, Cp, mu, lambda, CpCv, n_is, c, dTglide;
};

// Saturated-phase properties; sigma stands before csl and csv.
struct SatRefProperties {
    double vsl, vsv, hsl, hsv, ssl, ssv, Cpsl, Cpsv, musl, musv, lambdasl, lambdasv, sigma, csl, csv;
};

struct GenThermalPro {
    double h, s, T, Ts, rho, dTsh;
};

struct GenTransportPro {
    double Cp, mu, lambda, CpCv, n_is, c, dTglide;
};

struct SatThermalPro {
    double rhosl, rhosv, hsl, hsv, ssl, ssv;
};

struct SatTransportPro {
    double Cpsl, Cpsv, musl, musv, lambdasl, lambdasv, sigma, csl, csv;
};

// Phase concentrations of components 0 .. NC-1; elements from NC on are never written.
struct Concentration {
    double cliq[20];
    double cvap[20];
};

struct GenRefPropertiesPipeph {
    double T, Ts, rho, Cp, mu, lambda;
    double drhodp; // (kg/m3)/Pa at constant h
    double drhodh; // (kg/m3)/(J/kg) at constant p
};

struct GenRefPropertiesPipepx {
    double T, Ts, rho, h, Cp, mu, lambda, hp, hx, vp, vx;
};

struct GenRefPropertiesPipev2 {
    double T, Ts, rho, Cp, mu, lambda;
};

struct SatRefPropertiesPipe {
    double rhosl, rhosv, hsl, hsv, Cpsl, Cpsv, musl, musv, lambdasl, lambdasv, sigma;
};

// A state found from another input pair: the state (p, x) and every general property there.
struct GenRefPropertiesAll {
    double p, x, T, Ts, v, h, s, Cp, mu, lambda, CpCv, n_is, c, dTglide;
};

struct versionControl {
    char Refprop_Version[200];
    char FluidFile_Version[200];
    char Reserved_Version1[200];
    char Reserved_Version2[200];
    char CompilerTool_Version[200];
    char Compiler_Configuration[200];
    char Unit_Version[200];
    char PT_Range[200];
    char File_Version[200];
    char Precision_Version[200];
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
