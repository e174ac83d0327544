#ifndef VUVO1233DI_H
#define VUVO1233DI_H
/* vuvO1233di: properties of the refrigerant R1233zd(E) from built-in tables, flat C interface.

   Units: SI throughout (Pa, K, m3/kg, kg/m3, J/kg, J/(kg K), Pa s, W/(m K), m/s, N/m, kg/mol).
   x is the normalised enthalpy quality (h - hl(p)) / (hv(p) - hl(p)): below 0 subcooled liquid,
   0..1 two-phase, above 1 superheated vapour. Tables cover 5000..2000000 Pa and x -2.12..2.12.

   Every argument is passed by pointer and is not tested: each pointer that an export reads or
   writes must be valid. Call InitialDll() once before use and ReleaseDll() at the end. While no
   instance is installed every export returns 0 and reads and writes none of its pointers.

   Status codes (last argument of the record exports):
     0    valid single-phase state            501  inside the two-phase region (mixture values)
     302  pressure outside the tables         303  x outside the valid range of its pressure row
     304  saturation temperature out of range
     401..405  several solutions (liquid, two-phase, vapour, superheated, different phases)
     406  iteration limit reached             407  no solution
   Marker values returned in place of a pressure or quality: 777777777.0 (no state found),
   999999999.0 (several pressures or every saturation pressure fit), 88888888.0 (superheat and
   quality contradict each other), -10.0 / 10.0 (quality from (p, T) outside the table).

   Thread safety: once InitialDll() has returned, any number of threads may call the property
   exports at once. InitialDll, ReleaseDll and writes to Use_bilinear must not overlap any call. */
#ifdef __cplusplus
#include <cstdbool>
namespace RefrigerantProperties { class RefrigerantInterface; }
typedef RefrigerantProperties::RefrigerantInterface* vuv_refrigerant_handle;
extern "C" {
#else
#include <stdbool.h>
typedef void* vuv_refrigerant_handle;
#endif

/* ---- globals and lifecycle ---- */
/* The instance used by every property export; null at load and after ReleaseDll. */
extern vuv_refrigerant_handle pgRefrigerant;
/* true (default): bilinear interpolation; false: bicubic. Takes effect from the next call. */
extern bool Use_bilinear;

/* A new instance owned by the caller (object interface); free it with destroyRefrigerant. */
vuv_refrigerant_handle createRefrigerant(void);
/* Frees an instance from createRefrigerant; null is harmless. */
void destroyRefrigerant(vuv_refrigerant_handle instance);
/* Same as destroyRefrigerant; the caller's pointer variable keeps its value. */
void deleteRefrigerant(vuv_refrigerant_handle instance);
/* Installs a new global instance. A previous one is not freed (a host may still hold it). */
void InitialDll(void);
/* Frees the global instance and sets pgRefrigerant to null; harmless when there is none. */
void ReleaseDll(void);

/* ---- scalar exports: the operation of the same name at (*a, *b), no unit conversion ---- */
double T_px(double* a, double* b);
double Ts_px(double* a, double* b);
double dTsh_px(double* a, double* b);
double h_px(double* a, double* b);
double rho_px(double* a, double* b);
double s_px(double* a, double* b);
double Cp_px(double* a, double* b);
double lambda_px(double* a, double* b);
double mu_px(double* a, double* b);
double nu_px(double* a, double* b);
double Pr_px(double* a, double* b);
double CpCv_px(double* a, double* b);
double n_is_px(double* a, double* b);
double c_px(double* a, double* b);
double x_ph(double* a, double* b);
double T_ph(double* a, double* b);
double Ts_ph(double* a, double* b);
double dTsh_ph(double* a, double* b);
double rho_ph(double* a, double* b);
double s_ph(double* a, double* b);
double Cp_ph(double* a, double* b);
double lambda_ph(double* a, double* b);
double mu_ph(double* a, double* b);
double nu_ph(double* a, double* b);
double Pr_ph(double* a, double* b);
double CpCv_ph(double* a, double* b);
double n_is_ph(double* a, double* b);
double c_ph(double* a, double* b);
double drhodp_ph(double* a, double* b);
double drhodh_ph(double* a, double* b);
double hsl_px(double* a, double* b);
double hsv_px(double* a, double* b);
double rhosl_px(double* a, double* b);
double rhosv_px(double* a, double* b);
double ssl_px(double* a, double* b);
double ssv_px(double* a, double* b);
double Cpsl_px(double* a, double* b);
double Cpsv_px(double* a, double* b);
double musl_px(double* a, double* b);
double musv_px(double* a, double* b);
double csl_px(double* a, double* b);
double csv_px(double* a, double* b);
double lambdasl_px(double* a, double* b);
double lambdasv_px(double* a, double* b);
double sigma_px(double* a, double* b);
double cliq_px(double* a, double* b);
double p_Tx(double* a, double* b);
double p_Tsx(double* a, double* b);
double h_pT(double* a, double* b);
double h_ps(double* a, double* b);
/* Temperature glide at *p; the second pointer is never read. */
double dTglide_p(double* p, double* unused);

/* ---- record exports ----
   Outputs are written even when the status is not 0. Position 6 of the general lists is the
   density 1/v, except in the exports whose inputs contain v, where it is v itself (in and out). */
/* at (p, x); p and x are read, not written */
void computeGenValues_px(double* p, double* x, double* T, double* Ts, double* h, double* rho, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, int* status);
void computeGenDxValues_px(double* p, double* x, double* T, double* Ts, double* h, double* rho, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, int* status);
void computeGenDpValues_px(double* p, double* x, double* T, double* Ts, double* h, double* rho, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, int* status);
/* saturated phases; the first two pointers are the inputs in the order of the suffix */
void computeSatValues_px(double* p, double* x, double* rhosl, double* rhosv, double* hsl, double* hsv, double* ssl, double* ssv, double* Cpsl, double* Cpsv, double* musl, double* musv, double* lambdasl, double* lambdasv, double* sigma, double* csl, double* csv, int* status);
void computeSatDxValues_px(double* p, double* x, double* rhosl, double* rhosv, double* hsl, double* hsv, double* ssl, double* ssv, double* Cpsl, double* Cpsv, double* musl, double* musv, double* lambdasl, double* lambdasv, double* sigma, double* csl, double* csv, int* status);
void computeSatDpValues_px(double* p, double* x, double* rhosl, double* rhosv, double* hsl, double* hsv, double* ssl, double* ssv, double* Cpsl, double* Cpsv, double* musl, double* musv, double* lambdasl, double* lambdasv, double* sigma, double* csl, double* csv, int* status);
void computeSatValues_pT(double* a, double* b, double* rhosl, double* rhosv, double* hsl, double* hsv, double* ssl, double* ssv, double* Cpsl, double* Cpsv, double* musl, double* musv, double* lambdasl, double* lambdasv, double* sigma, double* csl, double* csv, int* status);
void computeSatValues_ph(double* a, double* b, double* rhosl, double* rhosv, double* hsl, double* hsv, double* ssl, double* ssv, double* Cpsl, double* Cpsv, double* musl, double* musv, double* lambdasl, double* lambdasv, double* sigma, double* csl, double* csv, int* status);
void computeSatValues_pv(double* a, double* b, double* rhosl, double* rhosv, double* hsl, double* hsv, double* ssl, double* ssv, double* Cpsl, double* Cpsv, double* musl, double* musv, double* lambdasl, double* lambdasv, double* sigma, double* csl, double* csv, int* status);
void computeSatValues_pdTsh(double* a, double* b, double* rhosl, double* rhosv, double* hsl, double* hsv, double* ssl, double* ssv, double* Cpsl, double* Cpsv, double* musl, double* musv, double* lambdasl, double* lambdasv, double* sigma, double* csl, double* csv, int* status);
void computeSatValues_ps(double* a, double* b, double* rhosl, double* rhosv, double* hsl, double* hsv, double* ssl, double* ssv, double* Cpsl, double* Cpsv, double* musl, double* musv, double* lambdasl, double* lambdasv, double* sigma, double* csl, double* csv, int* status);
void computeSatValues_Tx(double* a, double* b, double* rhosl, double* rhosv, double* hsl, double* hsv, double* ssl, double* ssv, double* Cpsl, double* Cpsv, double* musl, double* musv, double* lambdasl, double* lambdasv, double* sigma, double* csl, double* csv, int* status);
void computeSatValues_Tsx(double* a, double* b, double* rhosl, double* rhosv, double* hsl, double* hsv, double* ssl, double* ssv, double* Cpsl, double* Cpsv, double* musl, double* musv, double* lambdasl, double* lambdasv, double* sigma, double* csl, double* csv, int* status);
void computeSatValues_hx(double* a, double* b, double* rhosl, double* rhosv, double* hsl, double* hsv, double* ssl, double* ssv, double* Cpsl, double* Cpsv, double* musl, double* musv, double* lambdasl, double* lambdasv, double* sigma, double* csl, double* csv, int* status);
void computeSatValues_vx(double* a, double* b, double* rhosl, double* rhosv, double* hsl, double* hsv, double* ssl, double* ssv, double* Cpsl, double* Cpsv, double* musl, double* musv, double* lambdasl, double* lambdasv, double* sigma, double* csl, double* csv, int* status);
void computeSatValues_dTshx(double* a, double* b, double* rhosl, double* rhosv, double* hsl, double* hsv, double* ssl, double* ssv, double* Cpsl, double* Cpsv, double* musl, double* musv, double* lambdasl, double* lambdasv, double* sigma, double* csl, double* csv, int* status);
void computeSatValues_sx(double* a, double* b, double* rhosl, double* rhosv, double* hsl, double* hsv, double* ssl, double* ssv, double* Cpsl, double* Cpsv, double* musl, double* musv, double* lambdasl, double* lambdasv, double* sigma, double* csl, double* csv, int* status);
void computeSatValues_TTs(double* a, double* b, double* rhosl, double* rhosv, double* hsl, double* hsv, double* ssl, double* ssv, double* Cpsl, double* Cpsv, double* musl, double* musv, double* lambdasl, double* lambdasv, double* sigma, double* csl, double* csv, int* status);
void computeSatValues_Th(double* a, double* b, double* rhosl, double* rhosv, double* hsl, double* hsv, double* ssl, double* ssv, double* Cpsl, double* Cpsv, double* musl, double* musv, double* lambdasl, double* lambdasv, double* sigma, double* csl, double* csv, int* status);
void computeSatValues_TdTsh(double* a, double* b, double* rhosl, double* rhosv, double* hsl, double* hsv, double* ssl, double* ssv, double* Cpsl, double* Cpsv, double* musl, double* musv, double* lambdasl, double* lambdasv, double* sigma, double* csl, double* csv, int* status);
void computeSatValues_Ts(double* a, double* b, double* rhosl, double* rhosv, double* hsl, double* hsv, double* ssl, double* ssv, double* Cpsl, double* Cpsv, double* musl, double* musv, double* lambdasl, double* lambdasv, double* sigma, double* csl, double* csv, int* status);
void computeSatValues_Tsh(double* a, double* b, double* rhosl, double* rhosv, double* hsl, double* hsv, double* ssl, double* ssv, double* Cpsl, double* Cpsv, double* musl, double* musv, double* lambdasl, double* lambdasv, double* sigma, double* csl, double* csv, int* status);
void computeSatValues_Tsv(double* a, double* b, double* rhosl, double* rhosv, double* hsl, double* hsv, double* ssl, double* ssv, double* Cpsl, double* Cpsv, double* musl, double* musv, double* lambdasl, double* lambdasv, double* sigma, double* csl, double* csv, int* status);
void computeSatValues_Tv(double* a, double* b, double* rhosl, double* rhosv, double* hsl, double* hsv, double* ssl, double* ssv, double* Cpsl, double* Cpsv, double* musl, double* musv, double* lambdasl, double* lambdasv, double* sigma, double* csl, double* csv, int* status);
void computeSatValues_TsdTsh(double* a, double* b, double* rhosl, double* rhosv, double* hsl, double* hsv, double* ssl, double* ssv, double* Cpsl, double* Cpsv, double* musl, double* musv, double* lambdasl, double* lambdasv, double* sigma, double* csl, double* csv, int* status);
void computeSatValues_Tss(double* a, double* b, double* rhosl, double* rhosv, double* hsl, double* hsv, double* ssl, double* ssv, double* Cpsl, double* Cpsv, double* musl, double* musv, double* lambdasl, double* lambdasv, double* sigma, double* csl, double* csv, int* status);
void computeSatValues_hv(double* a, double* b, double* rhosl, double* rhosv, double* hsl, double* hsv, double* ssl, double* ssv, double* Cpsl, double* Cpsv, double* musl, double* musv, double* lambdasl, double* lambdasv, double* sigma, double* csl, double* csv, int* status);
void computeSatValues_hdTsh(double* a, double* b, double* rhosl, double* rhosv, double* hsl, double* hsv, double* ssl, double* ssv, double* Cpsl, double* Cpsv, double* musl, double* musv, double* lambdasl, double* lambdasv, double* sigma, double* csl, double* csv, int* status);
void computeSatValues_hs(double* a, double* b, double* rhosl, double* rhosv, double* hsl, double* hsv, double* ssl, double* ssv, double* Cpsl, double* Cpsv, double* musl, double* musv, double* lambdasl, double* lambdasv, double* sigma, double* csl, double* csv, int* status);
void computeSatValues_vdTsh(double* a, double* b, double* rhosl, double* rhosv, double* hsl, double* hsv, double* ssl, double* ssv, double* Cpsl, double* Cpsv, double* musl, double* musv, double* lambdasl, double* lambdasv, double* sigma, double* csl, double* csv, int* status);
void computeSatValues_vs(double* a, double* b, double* rhosl, double* rhosv, double* hsl, double* hsv, double* ssl, double* ssv, double* Cpsl, double* Cpsv, double* musl, double* musv, double* lambdasl, double* lambdasv, double* sigma, double* csl, double* csv, int* status);
void computeSatValues_sdTsh(double* a, double* b, double* rhosl, double* rhosv, double* hsl, double* hsv, double* ssl, double* ssv, double* Cpsl, double* Cpsv, double* musl, double* musv, double* lambdasl, double* lambdasv, double* sigma, double* csl, double* csv, int* status);
/* thermal and transport subsets at (p, x) */
void computeGenThermalValues_px(double* p, double* x, double* T, double* Ts, double* h, double* rho, double* s, double* dTsh, int* status);
void computeGenTransportValues_px(double* p, double* x, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, int* status);
void computeSatThermalValues_px(double* p, double* x, double* rhosl, double* rhosv, double* hsl, double* hsv, double* ssl, double* ssv, int* status);
/* positions 3 to 8 are neither read nor written */
void computeSatTransportValues_px(double* p, double* x, double* rhosl, double* rhosv, double* hsl, double* hsv, double* ssl, double* ssv, double* Cpsl, double* Cpsv, double* musl, double* musv, double* lambdasl, double* lambdasv, double* sigma, double* csl, double* csv, int* status);
/* short record, no status: v is the specific volume, dTsh = T - Ts */
void computeGenValues2_px(double* p, double* x, double* T, double* Ts, double* h, double* v, double* dTsh, double* s);
/* state records: the inputs are read from their positions, then positions 1 to 14 are overwritten */
void computeGenValues_pT(double* p, double* x, double* T, double* Ts, double* h, double* rho, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, int* status);
void computeGenValues_ph(double* p, double* x, double* T, double* Ts, double* h, double* rho, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, int* status);
void computeGenValues_pv(double* p, double* x, double* T, double* Ts, double* h, double* v, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, int* status);
void computeGenValues_ps(double* p, double* x, double* T, double* Ts, double* h, double* rho, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, int* status);
void computeGenValues_Tx(double* p, double* x, double* T, double* Ts, double* h, double* rho, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, int* status);
void computeGenValues_Tsx(double* p, double* x, double* T, double* Ts, double* h, double* rho, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, int* status);
void computeGenValues_hx(double* p, double* x, double* T, double* Ts, double* h, double* rho, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, int* status);
void computeGenValues_vx(double* p, double* x, double* T, double* Ts, double* h, double* v, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, int* status);
void computeGenValues_sx(double* p, double* x, double* T, double* Ts, double* h, double* rho, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, int* status);
void computeGenValues_TTs(double* p, double* x, double* T, double* Ts, double* h, double* rho, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, int* status);
void computeGenValues_Th(double* p, double* x, double* T, double* Ts, double* h, double* rho, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, int* status);
void computeGenValues_Ts(double* p, double* x, double* T, double* Ts, double* h, double* rho, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, int* status);
void computeGenValues_Tsh(double* p, double* x, double* T, double* Ts, double* h, double* rho, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, int* status);
void computeGenValues_Tsv(double* p, double* x, double* T, double* Ts, double* h, double* v, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, int* status);
void computeGenValues_Tv(double* p, double* x, double* T, double* Ts, double* h, double* v, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, int* status);
void computeGenValues_Tss(double* p, double* x, double* T, double* Ts, double* h, double* rho, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, int* status);
void computeGenValues_hv(double* p, double* x, double* T, double* Ts, double* h, double* v, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, int* status);
void computeGenValues_hs(double* p, double* x, double* T, double* Ts, double* h, double* rho, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, int* status);
void computeGenValues_vs(double* p, double* x, double* T, double* Ts, double* h, double* v, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, int* status);
/* superheat as an input (position 15, never written) */
void computeGenValues_pdTsh(double* p, double* x, double* T, double* Ts, double* h, double* rho, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, double* dTsh, int* status);
void computeGenValues_dTshx(double* p, double* x, double* T, double* Ts, double* h, double* rho, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, double* dTsh, int* status);
void computeGenValues_TdTsh(double* p, double* x, double* T, double* Ts, double* h, double* rho, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, double* dTsh, int* status);
void computeGenValues_TsdTsh(double* p, double* x, double* T, double* Ts, double* h, double* rho, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, double* dTsh, int* status);
void computeGenValues_hdTsh(double* p, double* x, double* T, double* Ts, double* h, double* rho, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, double* dTsh, int* status);
void computeGenValues_vdTsh(double* p, double* x, double* T, double* Ts, double* h, double* v, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, double* dTsh, int* status);
void computeGenValues_sdTsh(double* p, double* x, double* T, double* Ts, double* h, double* rho, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, double* dTsh, int* status);
/* the same with the short list (no Ts; dTsh input at position 14, never written) */
void computeGenValues_pdTsh2(double* p, double* x, double* T, double* h, double* rho, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, double* dTsh, int* status);
void computeGenValues_dTshx2(double* p, double* x, double* T, double* h, double* rho, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, double* dTsh, int* status);
void computeGenValues_TdTsh2(double* p, double* x, double* T, double* h, double* rho, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, double* dTsh, int* status);
void computeGenValues_TsdTsh2(double* p, double* x, double* Ts, double* h, double* rho, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, double* dTsh, int* status);
void computeGenValues_hdTsh2(double* p, double* x, double* T, double* h, double* rho, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, double* dTsh, int* status);
void computeGenValues_vdTsh2(double* p, double* x, double* T, double* h, double* v, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, double* dTsh, int* status);
void computeGenValues_sdTsh2(double* p, double* x, double* T, double* h, double* rho, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, double* dTsh, int* status);
/* liquid and vapour concentrations of the NC components (NC = 1) */
void computeConcentration_px(double* p, double* x, double* cliq, double* cvap);

/* ---- metadata and fluid constants ---- */
/* Copy the text into buf (terminator included): at least 8, 11, 3 and 14 characters. */
void getName(char* buf);
void getVersionInfo(char* buf);
void getUnitInfo(char* buf);
void getFldFileInfo(char* buf);
/* Seven buffers of 200 characters: Refprop, fluid file, reserved (empty), reserved (empty),
   compiler tool, compiler configuration, unit system. */
void getVersion(char* refprop, char* fluid_file, char* reserved1, char* reserved2, char* compiler_tool,
                char* compiler_configuration, char* unit_system);
int getRefComNum(void);
/* Component name i at offset 100 * i of buf (NC x 100 characters). */
void getRefComposition(char* buf);
/* Latent heat at the pseudo-critical pressure over that at the lowest table pressure (a fraction). */
double FPercentPseudo(void);
double pc(void); /* critical pressure [Pa] */
double pcPseudo(void); /* pseudo-critical pressure [Pa] */
double pchlPseudo(void); /* saturated-liquid enthalpy at the pseudo-critical pressure [J/kg] */
double pchvPseudo(void); /* saturated-vapour enthalpy at the pseudo-critical pressure [J/kg] */
double Tc(void); /* critical temperature [K] */
double xilMax(void); /* largest liquid-phase fraction */
double MolarMass(void); /* molar mass [kg/mol] */
double qbegin(void); /* first x of the table */
double qend(void); /* last x of the table */
double pbegin(void); /* first pressure of the tables [Pa] */
double pend(void); /* last pressure of the tables [Pa] */
double qinc(void); /* x step */
double deltap(void); /* pressure step of finite differences [Pa] */
double Tlow(void); /* lower temperature limit [K] */
double Thigh(void); /* upper temperature limit [K] */
double Tbeg(void); /* stated range, lower temperature [K] */
double Tend(void); /* stated range, upper temperature [K] */
double Tinc(void); /* temperature increment [K] */

/* ---- unit conversion service ---- */
/* VUV_UNITS_BEGIN (declarations of the unit-conversion exports) */
/* A second, independent instance serves the conversions: InitialDll2() before use, ReleaseDll2()
   at the end. While unitRefrigerant is null every conversion returns 0.0 and reads none of its
   pointers. Same thread-safety rule as the property service. Temperatures: K, degC, degF, degR. */
#ifdef __cplusplus
namespace ozr { class unitInterface; class Constant; }
typedef ozr::unitInterface* vuv_unit_handle;
typedef ozr::Constant* vuv_unit_instance;
#else
typedef void* vuv_unit_handle;
typedef void* vuv_unit_instance;
#endif
/* The instance used by every conversion export; null at load and after ReleaseDll2. */
extern vuv_unit_handle unitRefrigerant;
/* A new conversion instance owned by the caller (object interface); free it with deleteUnit. */
vuv_unit_instance createUnit(void);
/* Frees an instance from createUnit; null is harmless. The caller's pointer keeps its value. */
void deleteUnit(vuv_unit_handle instance);
/* Installs a new global conversion instance. A previous one is not freed. */
void InitialDll2(void);
/* Frees the global conversion instance and sets unitRefrigerant to null; harmless when there is none. */
void ReleaseDll2(void);

double F_to_K(double* t);                 /* degF -> K */
double K_to_F(double* t);                 /* K -> degF */
double F_to_C(double* t);                 /* degF -> degC */
double C_to_F(double* t);                 /* degC -> degF */
double K_to_C(double* t);                 /* K -> degC */
double C_to_K(double* t);                 /* degC -> K */
double FK_to_R(double* t);                /* K -> degR (also a temperature difference K -> degF) */
double FkPa_to_Pa(double* p);             /* kPa -> Pa */
double FPa_to_kPa(double* p);             /* Pa -> kPa */
double FuPas_to_Pas(double* mu);          /* micro-Pa s -> Pa s */
double kPa_to_psi(double* p);             /* kPa -> psi */
double psi_to_kPa(double* p);             /* psi -> kPa */
double FWPermK_to_BtuPerhrftR(double* lambda); /* W/(m K) -> Btu/(hr ft degR) */
double FkgPerms_to_lbmPerfthr(double* mu);     /* kg/(m s) -> lbm/(ft hr) */
double NPerm_to_lbfPerft(double* sigma);  /* N/m -> lbf/ft */
double FNPerm_to_dynPercm(double* sigma); /* N/m -> dyn/cm */
double mPers_to_ftPers(double* c);        /* m/s -> ft/s */
/* Molar quantities; molar_mass in g/mol. A zero molar mass gives an IEEE infinity or NaN. */
double Mol_to_kg(double* per_mol, double* molar_mass);              /* per mol -> per kg */
double Rho_Mol_to_kg(double* rho_mol, double* molar_mass);          /* mol/dm3 with g/mol -> kg/m3 */
double JPerMol_to_BtuPerlbm(double* h, double* molar_mass);         /* J/mol -> Btu/lbm */
double Rho_Mol_to_Btu(double* rho_mol, double* molar_mass);         /* Rho_Mol_to_kg -> lbm/ft3 */
double JPerMolK_to_BtuPerlbmK(double* s, double* molar_mass);       /* J/(mol K) -> Btu/(lbm degR) */
/* VUV_UNITS_END */

#ifdef __cplusplus
}
#endif
#endif /* VUVO1233DI_H */
