// Reference Helmholtz equation of state of a data set, alpha = a/(RT) = alpha0(tau, delta) + alphar(tau, delta),
// tau = Tc / T, delta = rho / rhoc (molar density), with the coefficients of DataSet::eos; and the phase
// equilibrium and flash solvers built on it. h and s are in the library's reference state.
#pragma once

#include "dataset.h"
#include "solve_error.h"

namespace vuvgen {

constexpr double kTref = 233.15; // K, saturated liquid here has h = 0, s = 0 in every data set

struct ReferenceOffsets {
    double h, s; // J/kg, J/(kg K): raw h and s of the saturated liquid at kTref
};

// The models of one data set, with the reference-state offsets of its equation. Immutable, thread-safe.
class Model {
  public:
    explicit Model(const DataSet &set); // throws SolveError when the reference state cannot be solved
    const DataSet &set() const { return set_; }
    const EquationOfState &eos() const { return set_.eos; }
    const ReferenceOffsets &offsets() const { return offsets_; }

  private:
    const DataSet &set_;
    ReferenceOffsets offsets_;
};

const Model &model(const DataSet &set); // one per data set, built on first use
inline const Model &original_model() { return model(original_data_set()); }
inline const Model &current_model() { return model(current_data_set()); }

// Reduced residual Helmholtz energy and its plain partials wrt delta (d) and tau (t).
struct Residual {
    double ar, ar_d, ar_t, ar_dd, ar_dt, ar_tt;
};
Residual residual(const Model &m, double tau, double delta);

// Reduced ideal-gas Helmholtz energy (arbitrary origin) and its tau partials; alpha0_delta = 1/delta.
struct Ideal {
    double a0, a0_t, a0_tt;
};
Ideal ideal(const Model &m, double tau, double delta);

struct Props {        // at (T, molar density)
    double T, rho;    // K, mol/m^3
    double v;         // m^3/kg
    double p;         // Pa
    double h, s;      // J/kg, J/(kg K), library reference state
    double cp, cv, w; // J/(kg K), J/(kg K), m/s
    double dpdrho_T;  // Pa per (mol/m^3)
    double dpdT_rho;  // Pa/K
};
Props props(const Model &m, double T, double rho_molar);

// Pressure only (cheaper than props), Pa.
double pressure(const Model &m, double T, double rho_molar);

// Molar density root of p(T, rho) = p_Pa on the liquid or the vapour branch, mol/m^3.
// Throws vuvgen::SolveError naming the state when no root is found.
double density(const Model &m, double p_Pa, double T, bool liquid);

// Coexisting phases at a given pressure (or temperature): equal p and equal Gibbs energy.
struct Saturation {
    double T;             // K
    double p;             // Pa
    Props liquid, vapour; // at (T, rho') and (T, rho'')
};
Saturation saturation_p(const Model &m, double p_Pa); // throws SolveError
Saturation saturation_T(const Model &m, double T);    // throws SolveError

// Single-phase state at (p, h) on the given side of the dome (liquid: h below hl(p)).
Props flash_ph(const Model &m, double p_Pa, double h_Jkg, bool liquid); // throws SolveError

} // namespace vuvgen
