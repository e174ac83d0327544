// Transport and surface-tension models of R1233zd(E) behind the tables' mu, lambda and sigma columns.
// Viscosity: extended corresponding states with R134a as reference fluid (Huber, Laesecke and Perkins 2003),
// with shape factors from an exact conformal mapping onto the Tillner-Roth and Baehr (1994) R134a equation.
// Thermal conductivity: polynomial background plus the simplified Olchowy-Sengers (1989) critical enhancement.
// The coefficients come from the data set (dataset.cpp): fitted to the original tables for "original", the
// published NISTIR 8209 / Perkins-Huber / Kondou correlations for "current".
// All functions are pure and thread-safe; SI units throughout (rho in mol/m^3).
#pragma once

#include "eos.h"

namespace vuvgen {

double viscosity(const Model &m, double T, double rho_molar);    // Pa s
double conductivity(const Model &m, double T, double rho_molar); // W/(m K)
double surface_tension(const Model &m, double T);                // N/m, 0 at and above the correlation's Tc

// Viscosity and conductivity at one state with a single conformal solve (conductivity needs the viscosity).
struct Transport {
    double eta;    // Pa s
    double lambda; // W/(m K)
};
Transport transport(const Model &m, double T, double rho_molar);

// Intermediate quantities, exposed for the known-answer tests.
namespace transport_detail {

struct ConformalState {
    double T0;   // K, R134a temperature with the same residual Helmholtz energy ...
    double rho0; // mol/m^3, ... and compressibility factor as R1233zd(E) at (T, rho)
    int steps;   // Newton steps taken
};
ConformalState conformal_state(const Model &m, double T, double rho_molar);

double dilute_viscosity(const Model &m, double T); // Pa s, the rho -> 0 limit of viscosity()

// The three parts of the conductivity, W/(m K): dilute gas, residual density terms, and the critical
// enhancement at (T, rho) given the viscosity there.
double dilute_conductivity(const Model &m, double T);
double residual_conductivity(const Model &m, double T, double rho_molar);
double critical_conductivity(const Model &m, double T, double rho_molar, double eta_Pas);

} // namespace transport_detail
} // namespace vuvgen
