// Solver internals of the equation of state shared by the saturation, flash and table code.
#pragma once

#include "eos.h"

namespace vuvgen {
namespace detail {

Props raw_props(const Model &m, double T, double rho_molar); // h, s from the zero-constant ideal part
ReferenceOffsets reference_offsets(const Model &m);

// Density root started from rho_start (<= 0: a fixed start on the requested branch).
double density(const Model &m, double p_Pa, double T, bool liquid, double rho_start);

// Flash at (p, h) on one side of the dome, Newton in T from (T_start, rho_start).
Props flash_ph(const Model &m, double p_Pa, double h_Jkg, bool liquid, double T_start, double rho_start);

} // namespace detail

// Mass-specific partial derivatives at a single-phase state, from the (T, rho) derivatives of p.
struct Partials {
    double dv_dp_T; // m^3/(kg Pa)
    double dv_dT_p; // m^3/(kg K)
    double dh_dp_T; // J/(kg Pa)
    double dv_dp_h; // m^3/(kg Pa)
    double dv_dh_p; // m^3/J
};
Partials partials(const Model &m, const Props &st);

// Derivatives of the saturated-liquid and saturated-vapour h and v along the saturation line (Clapeyron).
struct SaturationSlopes {
    double dhl_dp, dhv_dp; // J/(kg Pa)
    double dvl_dp, dvv_dp; // m^3/(kg Pa)
    double dT_dp;          // K/Pa
};
SaturationSlopes saturation_slopes(const Model &m, const Saturation &sat);

inline double specific_volume(const Props &st) { return st.v; }

} // namespace vuvgen
