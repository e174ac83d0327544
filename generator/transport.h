// Transport and surface-tension models of R1233zd(E) behind the tables' mu, lambda and sigma columns.
// Viscosity: extended corresponding states with R134a as reference fluid (Huber, Laesecke and Perkins 2003),
// with shape factors from an exact conformal mapping onto the Tillner-Roth and Baehr (1994) R134a equation.
// Thermal conductivity: polynomial background plus the simplified Olchowy-Sengers (1989) critical enhancement.
// The fitted constants reproduce the original tables, not the newest correlations.
// All functions are pure and thread-safe; SI units throughout (rho in mol/m^3).
#pragma once

namespace vuvgen {

double viscosity(double T, double rho_molar);    // Pa s
double conductivity(double T, double rho_molar); // W/(m K)
double surface_tension(double T);                // N/m, 0 at and above kTc

// Viscosity and conductivity at one state with a single conformal solve (conductivity needs the viscosity).
struct Transport {
    double eta;    // Pa s
    double lambda; // W/(m K)
};
Transport transport(double T, double rho_molar);

// Intermediate quantities, exposed for the known-answer tests.
namespace transport_detail {

struct ConformalState {
    double T0;   // K, R134a temperature with the same residual Helmholtz energy ...
    double rho0; // mol/m^3, ... and compressibility factor as R1233zd(E) at (T, rho)
    int steps;   // Newton steps taken
};
ConformalState conformal_state(double T, double rho_molar);

double dilute_viscosity(double T); // Pa s, the rho -> 0 limit of viscosity()

// Critical enhancement of the conductivity at (T, rho), given the viscosity there; W/(m K).
double critical_conductivity(double T, double rho_molar, double eta_Pas);

} // namespace transport_detail
} // namespace vuvgen
