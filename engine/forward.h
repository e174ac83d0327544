#pragma once
// Operations not built yet: each returns a quiet NaN (records are filled with NaN).
#include "Refrig.h"

namespace RefrigerantProperties {

template <class Fluid>
double Refrigerant<Fluid>::T_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::Ts_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::dTsh_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::h_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::rho_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::s_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::Cp_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::lambda_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::mu_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::nu_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::Pr_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::CpCv_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::n_is_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::c_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::dTglide_p(double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::v_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::dTdx_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::dTdp_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::dTsdx_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::dTsdp_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::dCpdx_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::dCpdp_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::drhodx2_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::drhodp2_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::dhdx_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::dhdp_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::dsdx_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::dsdp_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::dmudx_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::dmudp_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::dlambdadx_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::dlambdadp_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::dCpCvdx_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::dCpCvdp_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::dcdx_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::dcdp_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::dn_isdx_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::dn_isdp_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::ddTglidedx_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::ddTglidedp_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::dsigmadx_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::dsigmadp_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::drhosldx_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::drhosldp_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::drhosvdx_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::drhosvdp_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::dhsldx_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::dhsldp_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::dhsvdx_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::dhsvdp_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::dssldx_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::dssldp_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::dssvdx_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::dssvdp_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::dCpsldx_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::dCpsldp_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::dCpsvdx_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::dCpsvdp_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::dmusldx_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::dmusldp_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::dmusvdx_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::dmusvdp_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::dlambdasldx_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::dlambdasldp_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::dlambdasvdx_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::dlambdasvdp_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::dcsldx_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::dcsldp_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::dcsvdp_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::dcsvdx_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::hsl_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::hsv_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::rhosl_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::rhosv_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::ssl_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::ssv_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::Cpsl_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::Cpsv_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::musl_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::musv_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::csl_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::csv_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::lambdasl_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::lambdasv_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::sigma_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::hp_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::hx_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::vp_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::vx_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::drhodh_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::drhodp_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::dvpdx_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::dvpdp_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::dvxdx_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::dvxdp_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::dhpdx_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::dhpdp_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::dhxdx_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::dhxdp_px(double, double) const { return kPendingValue; }

template <class Fluid>
double Refrigerant<Fluid>::cliq_px(double, double) const { return kPendingValue; }

} // namespace RefrigerantProperties
