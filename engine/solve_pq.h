#pragma once
// The state solvers on one unknown and their shared machinery, one header per input-pair family.
// Operations not built yet: each returns a quiet NaN.
#include "solve_common.h"
#include "solve_Tx.h"

namespace RefrigerantProperties {

template <class Fluid>
double Refrigerant<Fluid>::x_ph(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::T_ph(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::Ts_ph(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::dTsh_ph(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::rho_ph(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::s_ph(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::Cp_ph(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::lambda_ph(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::mu_ph(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::nu_ph(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::Pr_ph(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::CpCv_ph(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::n_is_ph(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::c_ph(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::drhodp_ph(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::drhodh_ph(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::h_ps(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::p_hx(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::p_vx(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::p_dTshx(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::p_sx(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::x_pv(double, double, int&) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::x_pdTsh(double, double, int&) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::x_ps(double, double, int&) const { return kPendingValue; }

} // namespace RefrigerantProperties
