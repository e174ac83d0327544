// A data set: the equation of state and the transport and surface-tension models from which one set of
// tables is generated. The grid, the reference state and the derivation rules of the tables are the same for
// every set; only these models differ. SI units unless a member says otherwise.
#pragma once

#include <vector>

namespace vuvgen {

// One term of a residual Helmholtz energy: n delta^d tau^t, times exp(-delta^l) when l > 0, or times the
// Gaussian bell exp(-eta (delta - epsilon)^2 - beta (tau - gamma)^2) when eta > 0.
struct ResidualTerm {
    double n, t;
    int d;
    int l;
    double eta, beta, gamma, epsilon;
};

struct EquationOfState {
    const char *source;              // literature key
    double R;                        // J/(mol K)
    double M;                        // kg/mol
    double Tc;                       // K, reducing temperature
    double rhoc;                     // mol/m^3, reducing density
    double T_triple;                 // K, lower limit of the equation
    double rho_max_liquid;           // mol/m^3, upper density limit of the equation (infinity: none)
    std::vector<ResidualTerm> terms; // residual part
    // Ideal gas: cp0/R = 4 + sum v_k (u_k/T)^2 e^(u_k/T) / (e^(u_k/T) - 1)^2.
    double ideal_v[2];
    double ideal_u[2]; // K
    // Rough vapour-pressure line p = start_p exp(start_slope (1 - Tc/T)), start values of the saturation solver.
    double start_p, start_slope;
};

// Viscosity by extended corresponding states onto R134a: eta = eta_dilute(T) + F_eta deta_R134a(T0, rho0 psi).
struct ViscosityModel {
    const char *source;
    // Chapman-Enskog dilute gas: prefactor sqrt(M[g/mol] T) / (sigma^2 Omega(T/epsilon_k)) in uPa s, with the
    // Neufeld-Janzen-Aziz collision integral, its sine term included or not.
    double dilute_prefactor;
    double sigma_nm;
    double epsilon_k; // K
    bool neufeld_sine_term;
    // Shape correction psi of the reference-fluid density, in rho_r = rho/rhoc and Tr = T/Tc of the equation:
    // linear_in_density: psi = c0 + c1 rho_r + c2 Tr rho_r;  cubic_in_density: psi = c0 + c1 rho_r + c2 rho_r^2 + c3 rho_r^3.
    enum class Psi { linear_in_density, cubic_in_density } psi_form;
    double psi[4];
};

// Thermal conductivity: lambda = L0 + L1 Tr + L2 Tr^2 + sum_i (B1_i + B2_i Tr') rho_r^i + lambda_c, with the
// simplified Olchowy-Sengers critical enhancement centred on the equation's Tc, rhoc and p(Tc, rhoc).
struct ConductivityModel {
    const char *source;
    double dilute[3];
    double dilute_T_reducing;   // K
    double residual_b1[6], residual_b2[6];
    double residual_T_reducing;   // K, of Tr' in the B2 terms
    double residual_rho_reducing; // mol/m^3
    double R0, nu, gamma, xi0 /* m */, Gamma0, qd_inverse /* m */;
};

// Surface tension sigma = sigma0 (1 - T/Tc)^exponent below the correlation's own Tc, 0 above.
struct SurfaceTensionModel {
    const char *source;
    double sigma0; // N/m
    double exponent;
    double Tc; // K
};

struct DataSet {
    const char *name; // "original" or "current"
    EquationOfState eos;
    ViscosityModel viscosity;
    ConductivityModel conductivity;
    SurfaceTensionModel surface_tension;
    // Lowest temperature of the tables' liquid side, K: the liquid leaves the table below it even where the
    // equation reaches further down.
    double table_T_low;
};

const DataSet &original_data_set(); // the tables of the library this one replaces
const DataSet &current_data_set();  // the current reference models
const DataSet *find_data_set(const char *name); // nullptr for an unknown name

} // namespace vuvgen
