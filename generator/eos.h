// Reference Helmholtz equation of state of R1233zd(E): the preliminary formulation of
// Mondejar, McLinden and Lemmon (2013), alpha = a/(RT) = alpha0(tau, delta) + alphar(tau, delta),
// tau = kTc / T, delta = rho / kRhoc (molar density). Valid 195.15 K to 550 K, up to 100 MPa.
#pragma once

#include "solve_error.h"

namespace vuvgen {

constexpr double kR = 8.314472;             // J/(mol K)
constexpr double kMolarMass = 0.1304961896; // kg/mol
constexpr double kTc = 438.75;              // K, reducing temperature
constexpr double kRhoc = 3670.0;            // mol/m^3, reducing density
constexpr double kTtriple = 195.15;         // K, lower limit of the equation
constexpr double kRhoMaxLiquid = 11410.0;   // mol/m^3, upper density limit of the equation
constexpr double kTref = 233.15;            // K, saturated liquid here has h = 0, s = 0

// Reduced residual Helmholtz energy and its plain partials wrt delta (d) and tau (t).
struct Residual {
    double ar, ar_d, ar_t, ar_dd, ar_dt, ar_tt;
};
Residual residual(double tau, double delta);

// Reduced ideal-gas Helmholtz energy (arbitrary origin) and its tau partials; alpha0_delta = 1/delta.
struct Ideal {
    double a0, a0_t, a0_tt;
};
Ideal ideal(double tau, double delta);

struct Props {        // at (T, molar density)
    double T, rho;    // K, mol/m^3
    double p;         // Pa
    double h, s;      // J/kg, J/(kg K), library reference state
    double cp, cv, w; // J/(kg K), J/(kg K), m/s
    double dpdrho_T;  // Pa per (mol/m^3)
    double dpdT_rho;  // Pa/K
};
Props props(double T, double rho_molar);

// Pressure only (cheaper than props), Pa.
double pressure(double T, double rho_molar);

// Molar density root of p(T, rho) = p_Pa on the liquid or the vapour branch, mol/m^3.
// Throws vuvgen::SolveError naming the state when no root is found.
double density(double p_Pa, double T, bool liquid);

// Coexisting phases at a given pressure (or temperature): equal p and equal Gibbs energy.
struct Saturation {
    double T;             // K
    double p;             // Pa
    Props liquid, vapour; // at (T, rho') and (T, rho'')
};
Saturation saturation_p(double p_Pa); // throws SolveError
Saturation saturation_T(double T);    // throws SolveError

// Single-phase state at (p, h) on the given side of the dome (liquid: h below hl(p)).
Props flash_ph(double p_Pa, double h_Jkg, bool liquid); // throws SolveError

} // namespace vuvgen
