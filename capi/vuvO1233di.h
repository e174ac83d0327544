#ifndef VUVO1233DI_H
#define VUVO1233DI_H
/**
 * @file vuvO1233di.h
 * @brief Flat C interface of vuvO1233di: properties of the refrigerant R1233zd(E) from built-in tables.
 *
 * Units are SI throughout: pressure p [Pa], temperature T [K], specific volume v [m3/kg], density
 * rho [kg/m3], enthalpy h [J/kg], entropy s and heat capacity Cp [J/(kg K)], dynamic viscosity mu
 * [Pa s], thermal conductivity lambda [W/(m K)], speed of sound c [m/s], surface tension sigma [N/m],
 * molar mass [kg/mol]. x is the normalised enthalpy quality (h - hl(p)) / (hv(p) - hl(p)) [1]: below 0
 * subcooled liquid, 0..1 two-phase, above 1 superheated vapour. The tables cover 5000..2000000 Pa and
 * x -2.12..2.12. The reference state is h = 0 and s = 0 for saturated liquid at 233.15 K.
 *
 * Every argument is passed by pointer and is not tested: each pointer that an export reads or writes
 * must be valid. Call InitialDll() once before use and ReleaseDll() at the end. While no instance is
 * installed every property export returns 0 and reads and writes none of its pointers.
 *
 * Status codes (last argument of the record exports):
 * | code | meaning |
 * |---|---|
 * | 0 | valid state (the records give it to single-phase states and 501 inside the dome; the solvers, px_...
 *       and x_pv, x_pdTsh, x_ps, give 0 to two-phase states too) |
 * | 1 | derivatives delivered: the derivative pipe records computeDpGenValuesPipev2_px and
 *       computeDxGenValuesPipev2_px always give it, with no verdict on the state |
 * | 302 | pressure outside the tables |
 * | 303 | x outside the valid range of its pressure row |
 * | 304 | saturation temperature out of range |
 * | 401..405 | several solutions (liquid, two-phase, vapour, superheated, different phases) |
 * | 406 | iteration limit reached |
 * | 407 | no solution |
 * | 501 | inside the two-phase region: the record holds mixture values (see below) |
 *
 * 0 and 501 are given only to a state inside the tables (5000..2000000 Pa, x inside the valid range
 * of its pressure) that gives back both inputs to the tolerance of the search that found it, with
 * finite, physical fields. Otherwise the record or solver keeps the values it computed and reports
 * why: 304 for a given saturation temperature outside Ts(5000 Pa)..Ts(2000000 Pa), 302 for a state
 * (or a saturated record) above or below the tables' pressures, 407 for a state that does not give
 * back the inputs, 303 for a quality outside the valid range.
 *
 * Mixture values: inside the dome every general property, the speed of sound, Cp, CpCv and n_is
 * included, is the straight blend by quality of its saturated-liquid and saturated-vapour values at
 * p. For T, h, s and v that is the two-phase value; for the others it is not a physical property of
 * the mixture. Use the saturated-phase exports (computeSatValues_px and the like) for the phases.
 *
 * Marker values returned in place of a pressure or quality: 777777777.0 (no state found), 999999999.0
 * (several pressures or every saturation pressure fit), 88888888.0 (superheat and quality contradict
 * each other), -10.0 / 10.0 (quality from (p, T) outside the table). Where the quality from (p, T) is a
 * marker, h_pT gives NaN: there is no state.
 *
 * The saturated derivative pipe records (computeDpSatValuesPipe_px, computeDxSatValuesPipe_px) leave the
 * caller's status as it was through the object interface; the batch interface, and the bindings and tool
 * built on it, report for them the status of computeSatDpValues_px / computeSatDxValues_px at the same
 * inputs.
 *
 * Thread safety: once InitialDll() has returned, any number of threads may call the property exports
 * at once. InitialDll, ReleaseDll and writes to Use_bilinear or Use_accurate must not overlap any call.
 */
#include <stddef.h>
#ifdef __cplusplus
#include <cstdbool>
namespace RefrigerantProperties { class RefrigerantInterface; }
typedef RefrigerantProperties::RefrigerantInterface* vuv_refrigerant_handle;
extern "C" {
#else
#include <stdbool.h>
/** A property instance: a RefrigerantProperties::RefrigerantInterface pointer (void* in C). */
typedef void* vuv_refrigerant_handle;
#endif

/** @defgroup lifecycle Globals and lifecycle
 * @{ */
/** The instance used by every property export; null at load and after ReleaseDll. */
extern vuv_refrigerant_handle pgRefrigerant;
/** true (default): bilinear interpolation; false: bicubic, or accurate when Use_accurate is true. Takes
 * effect from the next call. */
extern bool Use_bilinear;
/** Consulted only while Use_bilinear is false. true: the accurate interpolation, the bicubic patch without its
 * errors next to the saturation lines (inside the dome every property is the blend by x of two cubic curves
 * along p of the saturated values; the cells next to a line take their x slopes there from their own phase);
 * false (default): bicubic. Select a mode by writing both: bilinear (true, any), bicubic (false, false),
 * accurate (false, true). Takes effect from the next call, with the same thread rule as Use_bilinear. */
extern bool Use_accurate;

/** A new instance owned by the caller (object interface); free it with destroyRefrigerant. */
vuv_refrigerant_handle createRefrigerant(void);
/** Frees an instance from createRefrigerant; null is harmless. */
void destroyRefrigerant(vuv_refrigerant_handle instance);
/** Same as destroyRefrigerant; the caller's pointer variable keeps its value. */
void deleteRefrigerant(vuv_refrigerant_handle instance);
/** Installs a new global instance. A previous one is not freed (a host may still hold it). */
void InitialDll(void);
/** Frees the global instance and sets pgRefrigerant to null; harmless when there is none. */
void ReleaseDll(void);
/** @} */

/** @defgroup datasets Data sets
 * Two data sets are built in, on the same grid and with the same derivation rules:
 * - "original": the tables of the library this one replaces (2013 equation of state, transport fitted to
 *   those tables); the default.
 * - "current": the current reference models: Akasaka & Lemmon (2022) equation of state, NISTIR 8209
 *   viscosity, Perkins & Huber (2017) conductivity, Kondou (2015) surface tension.
 *
 * createRefrigerant and InitialDll read the environment variable VUVO_DATASET ("original" or "current";
 * unset or empty: "original") at every call. An unknown value is reported once per process on standard
 * error and the default is used. Names are exact and case-sensitive. An instance keeps its set for life;
 * the text queries (getFldFileInfo, getVersion, getVersionInfo) name the set of the instance, and no text
 * of the current set is longer than the original's, so buffers sized for those hold it.
 * @{ */
/** Installs a new global instance of the named set, as InitialDll does (a previous one is not freed).
 * Returns 0, or -1 for a null or unknown name, leaving pgRefrigerant unchanged. */
int InitialDllDataset(const char* name);
/** A new instance of the named set owned by the caller (free it with destroyRefrigerant); NULL for a
 * null or unknown name. */
vuv_refrigerant_handle createRefrigerantDataset(const char* name);
/** "original" or "current": the set of the global instance; "" when none is installed or it is not an
 * instance of this library. Static text. */
const char* getDatasetName(void);
/** The set of an instance made by this library ("original" or "current"); NULL for null or for an
 * instance of another class. Static text. */
const char* getInstanceDatasetName(vuv_refrigerant_handle instance);
/** @} */

/** @defgroup scalar Scalar exports
 * Each reads its two inputs, in the order of its name's suffix, through the pointers and returns
 * the property; no unit conversion. With no instance installed each returns 0.0 without reading.
 * @{ */
/** Temperature [K] at pressure p [Pa] and quality x [1].
 * Outside the tables (p beyond 5000..2000000 Pa, x beyond its row's range): extrapolated from the
 * nearest cell. No status (computeGenValues_px gives 302, 303). */
double T_px(double* p, double* x);
/** Saturation temperature [K] at pressure p [Pa] and quality x [1].
 * Outside the tables (p beyond 5000..2000000 Pa, x beyond its row's range): extrapolated from the
 * nearest cell. No status (computeGenValues_px gives 302, 303). */
double Ts_px(double* p, double* x);
/** Superheat T - Ts [K] at pressure p [Pa] and quality x [1].
 * Outside the tables (p beyond 5000..2000000 Pa, x beyond its row's range): extrapolated from the
 * nearest cell. No status (computeGenValues_px gives 302, 303). */
double dTsh_px(double* p, double* x);
/** Specific enthalpy [J/kg] at pressure p [Pa] and quality x [1].
 * Outside the tables (p beyond 5000..2000000 Pa, x beyond its row's range): extrapolated from the
 * nearest cell. No status (computeGenValues_px gives 302, 303). */
double h_px(double* p, double* x);
/** Density [kg/m3] at pressure p [Pa] and quality x [1].
 * Outside the tables (p beyond 5000..2000000 Pa, x beyond its row's range): extrapolated from the
 * nearest cell. No status (computeGenValues_px gives 302, 303). */
double rho_px(double* p, double* x);
/** Specific entropy [J/(kg K)] at pressure p [Pa] and quality x [1].
 * Outside the tables (p beyond 5000..2000000 Pa, x beyond its row's range): extrapolated from the
 * nearest cell. No status (computeGenValues_px gives 302, 303). */
double s_px(double* p, double* x);
/** Isobaric heat capacity [J/(kg K)] at pressure p [Pa] and quality x [1].
 * Outside the tables (p beyond 5000..2000000 Pa, x beyond its row's range): extrapolated from the
 * nearest cell. No status (computeGenValues_px gives 302, 303). */
double Cp_px(double* p, double* x);
/** Thermal conductivity [W/(m K)] at pressure p [Pa] and quality x [1].
 * Outside the tables (p beyond 5000..2000000 Pa, x beyond its row's range): extrapolated from the
 * nearest cell. No status (computeGenValues_px gives 302, 303). */
double lambda_px(double* p, double* x);
/** Dynamic viscosity [Pa s] at pressure p [Pa] and quality x [1].
 * Outside the tables (p beyond 5000..2000000 Pa, x beyond its row's range): extrapolated from the
 * nearest cell. No status (computeGenValues_px gives 302, 303). */
double mu_px(double* p, double* x);
/** Kinematic viscosity [m2/s] at pressure p [Pa] and quality x [1].
 * Outside the tables (p beyond 5000..2000000 Pa, x beyond its row's range): extrapolated from the
 * nearest cell. No status (computeGenValues_px gives 302, 303). */
double nu_px(double* p, double* x);
/** Prandtl number [1] at pressure p [Pa] and quality x [1].
 * Outside the tables (p beyond 5000..2000000 Pa, x beyond its row's range): extrapolated from the
 * nearest cell. No status (computeGenValues_px gives 302, 303). */
double Pr_px(double* p, double* x);
/** Heat capacity ratio Cp/Cv [1] at pressure p [Pa] and quality x [1].
 * Outside the tables (p beyond 5000..2000000 Pa, x beyond its row's range): extrapolated from the
 * nearest cell. No status (computeGenValues_px gives 302, 303). */
double CpCv_px(double* p, double* x);
/** Isentropic exponent [1] at pressure p [Pa] and quality x [1].
 * Outside the tables (p beyond 5000..2000000 Pa, x beyond its row's range): extrapolated from the
 * nearest cell. No status (computeGenValues_px gives 302, 303). */
double n_is_px(double* p, double* x);
/** Speed of sound [m/s] at pressure p [Pa] and quality x [1].
 * Outside the tables (p beyond 5000..2000000 Pa, x beyond its row's range): extrapolated from the
 * nearest cell. No status (computeGenValues_px gives 302, 303). */
double c_px(double* p, double* x);
/** Quality x [1] at pressure p [Pa] and enthalpy h [J/kg].
 * Outside the tables: x_ph(p, h) and the value there are extrapolations. No status
 * (computeGenValues_ph gives 302, 303). */
double x_ph(double* p, double* h);
/** Temperature [K] at pressure p [Pa] and enthalpy h [J/kg].
 * Outside the tables: x_ph(p, h) and the value there are extrapolations. No status
 * (computeGenValues_ph gives 302, 303). */
double T_ph(double* p, double* h);
/** Saturation temperature [K] at pressure p [Pa] and enthalpy h [J/kg].
 * Outside the tables: x_ph(p, h) and the value there are extrapolations. No status
 * (computeGenValues_ph gives 302, 303). */
double Ts_ph(double* p, double* h);
/** Superheat T - Ts [K] at pressure p [Pa] and enthalpy h [J/kg].
 * Outside the tables: x_ph(p, h) and the value there are extrapolations. No status
 * (computeGenValues_ph gives 302, 303). */
double dTsh_ph(double* p, double* h);
/** Density [kg/m3] at pressure p [Pa] and enthalpy h [J/kg].
 * Outside the tables: x_ph(p, h) and the value there are extrapolations. No status
 * (computeGenValues_ph gives 302, 303). */
double rho_ph(double* p, double* h);
/** Specific entropy [J/(kg K)] at pressure p [Pa] and enthalpy h [J/kg].
 * Outside the tables: x_ph(p, h) and the value there are extrapolations. No status
 * (computeGenValues_ph gives 302, 303). */
double s_ph(double* p, double* h);
/** Isobaric heat capacity [J/(kg K)] at pressure p [Pa] and enthalpy h [J/kg].
 * Outside the tables: x_ph(p, h) and the value there are extrapolations. No status
 * (computeGenValues_ph gives 302, 303). */
double Cp_ph(double* p, double* h);
/** Thermal conductivity [W/(m K)] at pressure p [Pa] and enthalpy h [J/kg].
 * Outside the tables: x_ph(p, h) and the value there are extrapolations. No status
 * (computeGenValues_ph gives 302, 303). */
double lambda_ph(double* p, double* h);
/** Dynamic viscosity [Pa s] at pressure p [Pa] and enthalpy h [J/kg].
 * Outside the tables: x_ph(p, h) and the value there are extrapolations. No status
 * (computeGenValues_ph gives 302, 303). */
double mu_ph(double* p, double* h);
/** Kinematic viscosity [m2/s] at pressure p [Pa] and enthalpy h [J/kg].
 * Outside the tables: x_ph(p, h) and the value there are extrapolations. No status
 * (computeGenValues_ph gives 302, 303). */
double nu_ph(double* p, double* h);
/** Prandtl number [1] at pressure p [Pa] and enthalpy h [J/kg].
 * Outside the tables: x_ph(p, h) and the value there are extrapolations. No status
 * (computeGenValues_ph gives 302, 303). */
double Pr_ph(double* p, double* h);
/** Heat capacity ratio Cp/Cv [1] at pressure p [Pa] and enthalpy h [J/kg].
 * Outside the tables: x_ph(p, h) and the value there are extrapolations. No status
 * (computeGenValues_ph gives 302, 303). */
double CpCv_ph(double* p, double* h);
/** Isentropic exponent [1] at pressure p [Pa] and enthalpy h [J/kg].
 * Outside the tables: x_ph(p, h) and the value there are extrapolations. No status
 * (computeGenValues_ph gives 302, 303). */
double n_is_ph(double* p, double* h);
/** Speed of sound [m/s] at pressure p [Pa] and enthalpy h [J/kg].
 * Outside the tables: x_ph(p, h) and the value there are extrapolations. No status
 * (computeGenValues_ph gives 302, 303). */
double c_ph(double* p, double* h);
/** Density derivative along p at constant h [(kg/m3)/Pa] at pressure p [Pa] and enthalpy h [J/kg].
 * Outside the tables: x_ph(p, h) and the value there are extrapolations. No status
 * (computeGenValues_ph gives 302, 303). */
double drhodp_ph(double* p, double* h);
/** Density derivative along h at constant p [(kg/m3)/(J/kg)] at pressure p [Pa] and enthalpy h [J/kg].
 * Outside the tables: x_ph(p, h) and the value there are extrapolations. No status
 * (computeGenValues_ph gives 302, 303). */
double drhodh_ph(double* p, double* h);
/** Saturated-liquid enthalpy [J/kg] at pressure p [Pa] and quality x [1].
 * Depends on p only. Outside the tables: above pcPseudo() evaluated there, below 5000 Pa
 * extrapolated. No status (computeSatValues_px gives 302). */
double hsl_px(double* p, double* x);
/** Saturated-vapour enthalpy [J/kg] at pressure p [Pa] and quality x [1].
 * Depends on p only. Outside the tables: above pcPseudo() evaluated there, below 5000 Pa
 * extrapolated. No status (computeSatValues_px gives 302). */
double hsv_px(double* p, double* x);
/** Saturated-liquid density [kg/m3] at pressure p [Pa] and quality x [1].
 * Depends on p only. Outside the tables: above pcPseudo() evaluated there, below 5000 Pa
 * extrapolated. No status (computeSatValues_px gives 302). */
double rhosl_px(double* p, double* x);
/** Saturated-vapour density [kg/m3] at pressure p [Pa] and quality x [1].
 * Depends on p only. Outside the tables: above pcPseudo() evaluated there, below 5000 Pa
 * extrapolated. No status (computeSatValues_px gives 302). */
double rhosv_px(double* p, double* x);
/** Saturated-liquid entropy [J/(kg K)] at pressure p [Pa] and quality x [1].
 * Depends on p only. Outside the tables: above pcPseudo() evaluated there, below 5000 Pa
 * extrapolated. No status (computeSatValues_px gives 302). */
double ssl_px(double* p, double* x);
/** Saturated-vapour entropy [J/(kg K)] at pressure p [Pa] and quality x [1].
 * Depends on p only. Outside the tables: above pcPseudo() evaluated there, below 5000 Pa
 * extrapolated. No status (computeSatValues_px gives 302). */
double ssv_px(double* p, double* x);
/** Saturated-liquid Cp [J/(kg K)] at pressure p [Pa] and quality x [1].
 * Depends on p only. Outside the tables: above pcPseudo() evaluated there, below 5000 Pa
 * extrapolated. No status (computeSatValues_px gives 302). */
double Cpsl_px(double* p, double* x);
/** Saturated-vapour Cp [J/(kg K)] at pressure p [Pa] and quality x [1].
 * Depends on p only. Outside the tables: above pcPseudo() evaluated there, below 5000 Pa
 * extrapolated. No status (computeSatValues_px gives 302). */
double Cpsv_px(double* p, double* x);
/** Saturated-liquid viscosity [Pa s] at pressure p [Pa] and quality x [1].
 * Depends on p only. Outside the tables: above pcPseudo() evaluated there, below 5000 Pa
 * extrapolated. No status (computeSatValues_px gives 302). */
double musl_px(double* p, double* x);
/** Saturated-vapour viscosity [Pa s] at pressure p [Pa] and quality x [1].
 * Depends on p only. Outside the tables: above pcPseudo() evaluated there, below 5000 Pa
 * extrapolated. No status (computeSatValues_px gives 302). */
double musv_px(double* p, double* x);
/** Saturated-liquid speed of sound [m/s] at pressure p [Pa] and quality x [1].
 * Depends on p only. Outside the tables: above pcPseudo() evaluated there, below 5000 Pa
 * extrapolated. No status (computeSatValues_px gives 302). */
double csl_px(double* p, double* x);
/** Saturated-vapour speed of sound [m/s] at pressure p [Pa] and quality x [1].
 * Depends on p only. Outside the tables: above pcPseudo() evaluated there, below 5000 Pa
 * extrapolated. No status (computeSatValues_px gives 302). */
double csv_px(double* p, double* x);
/** Saturated-liquid thermal conductivity [W/(m K)] at pressure p [Pa] and quality x [1].
 * Depends on p only. Outside the tables: above pcPseudo() evaluated there, below 5000 Pa
 * extrapolated. No status (computeSatValues_px gives 302). */
double lambdasl_px(double* p, double* x);
/** Saturated-vapour thermal conductivity [W/(m K)] at pressure p [Pa] and quality x [1].
 * Depends on p only. Outside the tables: above pcPseudo() evaluated there, below 5000 Pa
 * extrapolated. No status (computeSatValues_px gives 302). */
double lambdasv_px(double* p, double* x);
/** Surface tension [N/m] at pressure p [Pa] and quality x [1].
 * Depends on p only. Outside the tables: above pcPseudo() evaluated there, below 5000 Pa
 * extrapolated. No status (computeSatValues_px gives 302). */
double sigma_px(double* p, double* x);
/** Liquid-phase concentration of the fluid's main component [1] at pressure p [Pa] and quality x [1].
 * Depends on p only. Outside the tables: above pcPseudo() evaluated there, below 5000 Pa
 * extrapolated. No status (computeSatValues_px gives 302). */
double cliq_px(double* p, double* x);
/** Pressure [Pa] at temperature T [K] and quality x [1].
 * Beyond the tables' saturation temperatures the pressure is held to an end of the tables, unmarked;
 * no status (computeGenValues_Tx gives 304, or 406). */
double p_Tx(double* T, double* x);
/** Pressure [Pa] at saturation temperature Ts [K] and quality x [1].
 * Beyond the tables' saturation temperatures the pressure is held to an end of the tables, unmarked;
 * no status (computeGenValues_Tsx gives 304, or 406). */
double p_Tsx(double* Ts, double* x);
/** Specific enthalpy [J/kg] at pressure p [Pa] and temperature T [K]; NaN where no quality reaches T.
 * Outside the tables: extrapolated; NaN where no quality fits. No status (computeGenValues_pT gives
 * it). */
double h_pT(double* p, double* T);
/** Specific enthalpy [J/kg] at pressure p [Pa] and entropy s [J/(kg K)].
 * Outside the tables: extrapolated. No status (computeGenValues_ps gives it). */
double h_ps(double* p, double* s);
/** Temperature glide [K] at pressure p [Pa]; the second pointer is never read and may be null.
 * Outside the tables: the edge row's value (0). No status. */
double dTglide_p(double* p, double* unused);
/** @} */

/** @defgroup records Record exports
 * One record per call, its fields written through the pointers in list order; the status goes to the
 * last pointer (a state record may keep a code passed in, so start it from 0). Outputs are written
 * even when the status is not 0.
 *
 * The general list, in order: p [Pa], x [1], T [K], Ts [K], h [J/kg], rho [kg/m3], s [J/(kg K)],
 * Cp [J/(kg K)], mu [Pa s], lambda [W/(m K)], CpCv [1], n_is [1], c [m/s], dTglide [K], then status.
 * The exports at (p, x) read p and x and never write them. Where an input is v the sixth pointer is
 * v [m3/kg] itself (in and out), not the density. State records (other input pairs) read their two
 * inputs through the pointers of those names (superheat dTsh [K] through its own pointer, never
 * written) and then overwrite p to dTglide with the state (p, x) found and every property there. The
 * short list of the exports ending in 2 has no Ts (the one from (Ts, dTsh) has Ts in T's place).
 *
 * The saturated list: two inputs (read, never written), then rhosl, rhosv [kg/m3], hsl, hsv [J/kg],
 * ssl, ssv, Cpsl, Cpsv [J/(kg K)], musl, musv [Pa s], lambdasl, lambdasv [W/(m K)], sigma [N/m],
 * csl, csv [m/s], then status.
 *
 * Derivative records hold the derivative of each field per unit x (Dx) or per Pa (Dp); the density
 * positions receive the reciprocal of the derivative of v, not the derivative of the density.
 * @{ */
/** General properties at pressure p [Pa] and quality x [1] (read, not written).
 * Outside the tables the values are extrapolated. Status 0, 501 (two-phase: mixture values), 302
 * (p beyond 5000..2000000 Pa), 303 (x beyond its row's range). */
void computeGenValues_px(double* p, double* x, double* T, double* Ts, double* h, double* rho, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, int* status);
/** x-derivatives at constant p of the general properties at (p, x), per unit x; rho receives 1/(dv/dx).
 * Outside the valid region each slope keeps the sign of the one at the nearest valid state (at
 * least 0.1 % of it; 1e-6 where that is 0). Status 0, 501 (two-phase), 302 (p beyond the
 * tables), 303 (x beyond its row's range). */
void computeGenDxValues_px(double* p, double* x, double* T, double* Ts, double* h, double* rho, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, int* status);
/** p-derivatives at constant x of the general properties at (p, x), per Pa; rho receives 1/(dv/dp).
 * Outside the valid region each slope keeps the sign of the one at the nearest valid state (at
 * least 0.1 % of it; 1e-6 where that is 0). Status 0, 501 (two-phase), 302 (p beyond the
 * tables), 303 (x beyond its row's range). */
void computeGenDpValues_px(double* p, double* x, double* T, double* Ts, double* h, double* rho, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, int* status);
/** Saturated-phase properties at pressure p [Pa] (x is read but does not matter inside the dome).
 * Outside the tables: above pcPseudo() evaluated there, below 5000 Pa extrapolated. Status 0, or
 * 302 for p beyond 5000..2000000 Pa. */
void computeSatValues_px(double* p, double* x, double* rhosl, double* rhosv, double* hsl, double* hsv, double* ssl, double* ssv, double* Cpsl, double* Cpsv, double* musl, double* musv, double* lambdasl, double* lambdasv, double* sigma, double* csl, double* csv, int* status);
/** x-derivatives at constant p of the saturated-phase properties at (p, x), per unit x.
 * Outside the valid region each slope keeps the sign of the one at the nearest valid state (at
 * least 0.1 % of it; 1e-6 where that is 0). Status 0, or 302 for p beyond 5000..2000000 Pa. */
void computeSatDxValues_px(double* p, double* x, double* rhosl, double* rhosv, double* hsl, double* hsv, double* ssl, double* ssv, double* Cpsl, double* Cpsv, double* musl, double* musv, double* lambdasl, double* lambdasv, double* sigma, double* csl, double* csv, int* status);
/** p-derivatives at constant x of the saturated-phase properties at (p, x), per Pa.
 * Outside the valid region each slope keeps the sign of the one at the nearest valid state (at
 * least 0.1 % of it; 1e-6 where that is 0). Status 0, or 302 for p beyond 5000..2000000 Pa. */
void computeSatDpValues_px(double* p, double* x, double* rhosl, double* rhosv, double* hsl, double* hsv, double* ssl, double* ssv, double* Cpsl, double* Cpsv, double* musl, double* musv, double* lambdasl, double* lambdasv, double* sigma, double* csl, double* csv, int* status);
/** Saturated-phase record at the state of pressure p [Pa] and temperature T [K].
 * The state is found as by computeGenValues_pT, the record taken at its pressure (or at a
 * marker). Status as there. */
void computeSatValues_pT(double* p, double* T, double* rhosl, double* rhosv, double* hsl, double* hsv, double* ssl, double* ssv, double* Cpsl, double* Cpsv, double* musl, double* musv, double* lambdasl, double* lambdasv, double* sigma, double* csl, double* csv, int* status);
/** Saturated-phase record at the state of pressure p [Pa] and enthalpy h [J/kg].
 * Outside the tables: x_ph(p, h) and the value there are extrapolations. No status
 * (computeGenValues_ph gives 302, 303). */
void computeSatValues_ph(double* p, double* h, double* rhosl, double* rhosv, double* hsl, double* hsv, double* ssl, double* ssv, double* Cpsl, double* Cpsv, double* musl, double* musv, double* lambdasl, double* lambdasv, double* sigma, double* csl, double* csv, int* status);
/** Saturated-phase record at the state of pressure p [Pa] and specific volume v [m3/kg].
 * The state is found as by computeGenValues_pv, the record taken at its pressure (or at a
 * marker). Status as there. */
void computeSatValues_pv(double* p, double* v, double* rhosl, double* rhosv, double* hsl, double* hsv, double* ssl, double* ssv, double* Cpsl, double* Cpsv, double* musl, double* musv, double* lambdasl, double* lambdasv, double* sigma, double* csl, double* csv, int* status);
/** Saturated-phase record at the state of pressure p [Pa] and superheat dTsh [K].
 * The state is found as by computeGenValues_pdTsh, the record taken at its pressure (or at a
 * marker). Status as there. */
void computeSatValues_pdTsh(double* p, double* dTsh, double* rhosl, double* rhosv, double* hsl, double* hsv, double* ssl, double* ssv, double* Cpsl, double* Cpsv, double* musl, double* musv, double* lambdasl, double* lambdasv, double* sigma, double* csl, double* csv, int* status);
/** Saturated-phase record at the state of pressure p [Pa] and entropy s [J/(kg K)].
 * The state is found as by computeGenValues_ps, the record taken at its pressure (or at a
 * marker). Status as there. */
void computeSatValues_ps(double* p, double* s, double* rhosl, double* rhosv, double* hsl, double* hsv, double* ssl, double* ssv, double* Cpsl, double* Cpsv, double* musl, double* musv, double* lambdasl, double* lambdasv, double* sigma, double* csl, double* csv, int* status);
/** Saturated-phase record at the state of temperature T [K] and quality x [1].
 * The state is found as by computeGenValues_Tx, the record taken at its pressure (or at a
 * marker). Status as there. */
void computeSatValues_Tx(double* T, double* x, double* rhosl, double* rhosv, double* hsl, double* hsv, double* ssl, double* ssv, double* Cpsl, double* Cpsv, double* musl, double* musv, double* lambdasl, double* lambdasv, double* sigma, double* csl, double* csv, int* status);
/** Saturated-phase record at the state of saturation temperature Ts [K] and quality x [1].
 * The state is found as by computeGenValues_Tsx, the record taken at its pressure (or at a
 * marker). Status as there. */
void computeSatValues_Tsx(double* Ts, double* x, double* rhosl, double* rhosv, double* hsl, double* hsv, double* ssl, double* ssv, double* Cpsl, double* Cpsv, double* musl, double* musv, double* lambdasl, double* lambdasv, double* sigma, double* csl, double* csv, int* status);
/** Saturated-phase record at the state of enthalpy h [J/kg] and quality x [1].
 * The state is found as by computeGenValues_hx, the record taken at its pressure (or at a
 * marker). Status as there. */
void computeSatValues_hx(double* h, double* x, double* rhosl, double* rhosv, double* hsl, double* hsv, double* ssl, double* ssv, double* Cpsl, double* Cpsv, double* musl, double* musv, double* lambdasl, double* lambdasv, double* sigma, double* csl, double* csv, int* status);
/** Saturated-phase record at the state of specific volume v [m3/kg] and quality x [1].
 * The state is found as by computeGenValues_vx, the record taken at its pressure (or at a
 * marker). Status as there. */
void computeSatValues_vx(double* v, double* x, double* rhosl, double* rhosv, double* hsl, double* hsv, double* ssl, double* ssv, double* Cpsl, double* Cpsv, double* musl, double* musv, double* lambdasl, double* lambdasv, double* sigma, double* csl, double* csv, int* status);
/** Saturated-phase record at the state of superheat dTsh [K] and quality x [1].
 * The state is found as by computeGenValues_dTshx, the record taken at its pressure (or at a
 * marker). Status as there. */
void computeSatValues_dTshx(double* dTsh, double* x, double* rhosl, double* rhosv, double* hsl, double* hsv, double* ssl, double* ssv, double* Cpsl, double* Cpsv, double* musl, double* musv, double* lambdasl, double* lambdasv, double* sigma, double* csl, double* csv, int* status);
/** Saturated-phase record at the state of entropy s [J/(kg K)] and quality x [1].
 * The state is found as by computeGenValues_sx, the record taken at its pressure (or at a
 * marker). Status as there. */
void computeSatValues_sx(double* s, double* x, double* rhosl, double* rhosv, double* hsl, double* hsv, double* ssl, double* ssv, double* Cpsl, double* Cpsv, double* musl, double* musv, double* lambdasl, double* lambdasv, double* sigma, double* csl, double* csv, int* status);
/** Saturated-phase record at the state of temperature T [K] and saturation temperature Ts [K].
 * The state is found as by computeGenValues_TTs, the record taken at its pressure (or at a
 * marker). Status as there. */
void computeSatValues_TTs(double* T, double* Ts, double* rhosl, double* rhosv, double* hsl, double* hsv, double* ssl, double* ssv, double* Cpsl, double* Cpsv, double* musl, double* musv, double* lambdasl, double* lambdasv, double* sigma, double* csl, double* csv, int* status);
/** Saturated-phase record at the state of temperature T [K] and enthalpy h [J/kg].
 * The state is found as by computeGenValues_Th, the record taken at its pressure (or at a
 * marker). Status as there. */
void computeSatValues_Th(double* T, double* h, double* rhosl, double* rhosv, double* hsl, double* hsv, double* ssl, double* ssv, double* Cpsl, double* Cpsv, double* musl, double* musv, double* lambdasl, double* lambdasv, double* sigma, double* csl, double* csv, int* status);
/** Saturated-phase record at the state of temperature T [K] and superheat dTsh [K].
 * The state is found as by computeGenValues_TdTsh, the record taken at its pressure (or at a
 * marker). Status as there. */
void computeSatValues_TdTsh(double* T, double* dTsh, double* rhosl, double* rhosv, double* hsl, double* hsv, double* ssl, double* ssv, double* Cpsl, double* Cpsv, double* musl, double* musv, double* lambdasl, double* lambdasv, double* sigma, double* csl, double* csv, int* status);
/** Saturated-phase record at the state of temperature T [K] and entropy s [J/(kg K)].
 * The state is found as by computeGenValues_Ts, the record taken at its pressure (or at a
 * marker). Status as there. */
void computeSatValues_Ts(double* T, double* s, double* rhosl, double* rhosv, double* hsl, double* hsv, double* ssl, double* ssv, double* Cpsl, double* Cpsv, double* musl, double* musv, double* lambdasl, double* lambdasv, double* sigma, double* csl, double* csv, int* status);
/** Saturated-phase record at the state of saturation temperature Ts [K] and enthalpy h [J/kg].
 * The state is found as by computeGenValues_Tsh, the record taken at its pressure (or at a
 * marker). Status as there. */
void computeSatValues_Tsh(double* Ts, double* h, double* rhosl, double* rhosv, double* hsl, double* hsv, double* ssl, double* ssv, double* Cpsl, double* Cpsv, double* musl, double* musv, double* lambdasl, double* lambdasv, double* sigma, double* csl, double* csv, int* status);
/** Saturated-phase record at the state of saturation temperature Ts [K] and specific volume v [m3/kg].
 * The state is found as by computeGenValues_Tsv, the record taken at its pressure (or at a
 * marker). Status as there. */
void computeSatValues_Tsv(double* Ts, double* v, double* rhosl, double* rhosv, double* hsl, double* hsv, double* ssl, double* ssv, double* Cpsl, double* Cpsv, double* musl, double* musv, double* lambdasl, double* lambdasv, double* sigma, double* csl, double* csv, int* status);
/** Saturated-phase record at the state of temperature T [K] and specific volume v [m3/kg].
 * The state is found as by computeGenValues_Tv, the record taken at its pressure (or at a
 * marker). Status as there. */
void computeSatValues_Tv(double* T, double* v, double* rhosl, double* rhosv, double* hsl, double* hsv, double* ssl, double* ssv, double* Cpsl, double* Cpsv, double* musl, double* musv, double* lambdasl, double* lambdasv, double* sigma, double* csl, double* csv, int* status);
/** Saturated-phase record at the state of saturation temperature Ts [K] and superheat dTsh [K].
 * The state is found as by computeGenValues_TsdTsh, the record taken at its pressure (or at a
 * marker). Status as there. */
void computeSatValues_TsdTsh(double* Ts, double* dTsh, double* rhosl, double* rhosv, double* hsl, double* hsv, double* ssl, double* ssv, double* Cpsl, double* Cpsv, double* musl, double* musv, double* lambdasl, double* lambdasv, double* sigma, double* csl, double* csv, int* status);
/** Saturated-phase record at the state of saturation temperature Ts [K] and entropy s [J/(kg K)].
 * The state is found as by computeGenValues_Tss, the record taken at its pressure (or at a
 * marker). Status as there. */
void computeSatValues_Tss(double* Ts, double* s, double* rhosl, double* rhosv, double* hsl, double* hsv, double* ssl, double* ssv, double* Cpsl, double* Cpsv, double* musl, double* musv, double* lambdasl, double* lambdasv, double* sigma, double* csl, double* csv, int* status);
/** Saturated-phase record at the state of enthalpy h [J/kg] and specific volume v [m3/kg].
 * The state is found as by computeGenValues_hv, the record taken at its pressure (or at a
 * marker). Status as there. */
void computeSatValues_hv(double* h, double* v, double* rhosl, double* rhosv, double* hsl, double* hsv, double* ssl, double* ssv, double* Cpsl, double* Cpsv, double* musl, double* musv, double* lambdasl, double* lambdasv, double* sigma, double* csl, double* csv, int* status);
/** Saturated-phase record at the state of enthalpy h [J/kg] and superheat dTsh [K].
 * The state is found as by computeGenValues_hdTsh, the record taken at its pressure (or at a
 * marker). Status as there. */
void computeSatValues_hdTsh(double* h, double* dTsh, double* rhosl, double* rhosv, double* hsl, double* hsv, double* ssl, double* ssv, double* Cpsl, double* Cpsv, double* musl, double* musv, double* lambdasl, double* lambdasv, double* sigma, double* csl, double* csv, int* status);
/** Saturated-phase record at the state of enthalpy h [J/kg] and entropy s [J/(kg K)].
 * The state is found as by computeGenValues_hs, the record taken at its pressure (or at a
 * marker). Status as there. */
void computeSatValues_hs(double* h, double* s, double* rhosl, double* rhosv, double* hsl, double* hsv, double* ssl, double* ssv, double* Cpsl, double* Cpsv, double* musl, double* musv, double* lambdasl, double* lambdasv, double* sigma, double* csl, double* csv, int* status);
/** Saturated-phase record at the state of specific volume v [m3/kg] and superheat dTsh [K].
 * The state is found as by computeGenValues_vdTsh, the record taken at its pressure (or at a
 * marker). Status as there. */
void computeSatValues_vdTsh(double* v, double* dTsh, double* rhosl, double* rhosv, double* hsl, double* hsv, double* ssl, double* ssv, double* Cpsl, double* Cpsv, double* musl, double* musv, double* lambdasl, double* lambdasv, double* sigma, double* csl, double* csv, int* status);
/** Saturated-phase record at the state of specific volume v [m3/kg] and entropy s [J/(kg K)].
 * The state is found as by computeGenValues_vs, the record taken at its pressure (or at a
 * marker). Status as there. */
void computeSatValues_vs(double* v, double* s, double* rhosl, double* rhosv, double* hsl, double* hsv, double* ssl, double* ssv, double* Cpsl, double* Cpsv, double* musl, double* musv, double* lambdasl, double* lambdasv, double* sigma, double* csl, double* csv, int* status);
/** Saturated-phase record at the state of entropy s [J/(kg K)] and superheat dTsh [K].
 * The state is found as by computeGenValues_sdTsh, the record taken at its pressure (or at a
 * marker). Status as there. */
void computeSatValues_sdTsh(double* s, double* dTsh, double* rhosl, double* rhosv, double* hsl, double* hsv, double* ssl, double* ssv, double* Cpsl, double* Cpsv, double* musl, double* musv, double* lambdasl, double* lambdasv, double* sigma, double* csl, double* csv, int* status);
/** Thermal subset at (p, x): T [K], Ts [K], h [J/kg], rho [kg/m3], s [J/(kg K)], dTsh = T - Ts [K].
 * Outside the tables the values are extrapolated. Status 0, 501 (two-phase: mixture values), 302
 * (p beyond 5000..2000000 Pa), 303 (x beyond its row's range). */
void computeGenThermalValues_px(double* p, double* x, double* T, double* Ts, double* h, double* rho, double* s, double* dTsh, int* status);
/** Transport subset at (p, x): Cp, mu, lambda, CpCv, n_is, c, dTglide (units as in the general list).
 * Outside the tables the values are extrapolated. Status 0, 501 (two-phase: mixture values), 302
 * (p beyond 5000..2000000 Pa), 303 (x beyond its row's range). */
void computeGenTransportValues_px(double* p, double* x, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, int* status);
/** Saturated-phase thermal subset at (p, x): rhosl, rhosv [kg/m3], hsl, hsv [J/kg], ssl, ssv [J/(kg K)].
 * Outside the tables: above pcPseudo() evaluated there, below 5000 Pa extrapolated. Status 0, or
 * 302 for p beyond 5000..2000000 Pa. */
void computeSatThermalValues_px(double* p, double* x, double* rhosl, double* rhosv, double* hsl, double* hsv, double* ssl, double* ssv, int* status);
/** Saturated-phase transport subset at (p, x): writes Cpsl to csv; rhosl to ssv are neither read nor written.
 * Outside the tables: above pcPseudo() evaluated there, below 5000 Pa extrapolated. Status 0, or
 * 302 for p beyond 5000..2000000 Pa. */
void computeSatTransportValues_px(double* p, double* x, double* rhosl, double* rhosv, double* hsl, double* hsv, double* ssl, double* ssv, double* Cpsl, double* Cpsv, double* musl, double* musv, double* lambdasl, double* lambdasv, double* sigma, double* csl, double* csv, int* status);
/** Short record at (p, x), no status: T, Ts [K], h [J/kg], v [m3/kg] (not rho), dTsh = T - Ts [K], s [J/(kg K)].
 * Outside the tables the values are extrapolated. Status 0, 501 (two-phase: mixture values), 302
 * (p beyond 5000..2000000 Pa), 303 (x beyond its row's range). */
void computeGenValues2_px(double* p, double* x, double* T, double* Ts, double* h, double* v, double* dTsh, double* s);
/** State record from pressure p [Pa] and temperature T [K].
 * Without a state the record is filled at the pressure reached or a marker (777777777.0 and kin).
 * Status 0 or 501 only for a state inside the tables that gives back both inputs; 302, 303 beyond
 * them, 304 (Ts beyond the tables), 401..405 (several states), 406 (tolerance missed), 407 (none). */
void computeGenValues_pT(double* p, double* x, double* T, double* Ts, double* h, double* rho, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, int* status);
/** State record from pressure p [Pa] and enthalpy h [J/kg].
 * Outside the tables: x_ph(p, h) and the value there are extrapolations. No status
 * (computeGenValues_ph gives 302, 303). */
void computeGenValues_ph(double* p, double* x, double* T, double* Ts, double* h, double* rho, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, int* status);
/** State record from pressure p [Pa] and specific volume v [m3/kg].
 * Without a state the record is filled at the pressure reached or a marker (777777777.0 and kin).
 * Status 0 or 501 only for a state inside the tables that gives back both inputs; 302, 303 beyond
 * them, 304 (Ts beyond the tables), 401..405 (several states), 406 (tolerance missed), 407 (none). */
void computeGenValues_pv(double* p, double* x, double* T, double* Ts, double* h, double* v, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, int* status);
/** State record from pressure p [Pa] and entropy s [J/(kg K)].
 * Without a state the record is filled at the pressure reached or a marker (777777777.0 and kin).
 * Status 0 or 501 only for a state inside the tables that gives back both inputs; 302, 303 beyond
 * them, 304 (Ts beyond the tables), 401..405 (several states), 406 (tolerance missed), 407 (none). */
void computeGenValues_ps(double* p, double* x, double* T, double* Ts, double* h, double* rho, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, int* status);
/** State record from temperature T [K] and quality x [1].
 * Without a state the record is filled at the pressure reached or a marker (777777777.0 and kin).
 * Status 0 or 501 only for a state inside the tables that gives back both inputs; 302, 303 beyond
 * them, 304 (Ts beyond the tables), 401..405 (several states), 406 (tolerance missed), 407 (none). */
void computeGenValues_Tx(double* p, double* x, double* T, double* Ts, double* h, double* rho, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, int* status);
/** State record from saturation temperature Ts [K] and quality x [1].
 * Without a state the record is filled at the pressure reached or a marker (777777777.0 and kin).
 * Status 0 or 501 only for a state inside the tables that gives back both inputs; 302, 303 beyond
 * them, 304 (Ts beyond the tables), 401..405 (several states), 406 (tolerance missed), 407 (none). */
void computeGenValues_Tsx(double* p, double* x, double* T, double* Ts, double* h, double* rho, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, int* status);
/** State record from enthalpy h [J/kg] and quality x [1].
 * Without a state the record is filled at the pressure reached or a marker (777777777.0 and kin).
 * Status 0 or 501 only for a state inside the tables that gives back both inputs; 302, 303 beyond
 * them, 304 (Ts beyond the tables), 401..405 (several states), 406 (tolerance missed), 407 (none). */
void computeGenValues_hx(double* p, double* x, double* T, double* Ts, double* h, double* rho, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, int* status);
/** State record from specific volume v [m3/kg] and quality x [1].
 * Without a state the record is filled at the pressure reached or a marker (777777777.0 and kin).
 * Status 0 or 501 only for a state inside the tables that gives back both inputs; 302, 303 beyond
 * them, 304 (Ts beyond the tables), 401..405 (several states), 406 (tolerance missed), 407 (none). */
void computeGenValues_vx(double* p, double* x, double* T, double* Ts, double* h, double* v, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, int* status);
/** State record from entropy s [J/(kg K)] and quality x [1].
 * Without a state the record is filled at the pressure reached or a marker (777777777.0 and kin).
 * Status 0 or 501 only for a state inside the tables that gives back both inputs; 302, 303 beyond
 * them, 304 (Ts beyond the tables), 401..405 (several states), 406 (tolerance missed), 407 (none). */
void computeGenValues_sx(double* p, double* x, double* T, double* Ts, double* h, double* rho, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, int* status);
/** State record from temperature T [K] and saturation temperature Ts [K].
 * Without a state the record is filled at the pressure reached or a marker (777777777.0 and kin).
 * Status 0 or 501 only for a state inside the tables that gives back both inputs; 302, 303 beyond
 * them, 304 (Ts beyond the tables), 401..405 (several states), 406 (tolerance missed), 407 (none). */
void computeGenValues_TTs(double* p, double* x, double* T, double* Ts, double* h, double* rho, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, int* status);
/** State record from temperature T [K] and enthalpy h [J/kg].
 * Without a state the record is filled at the pressure reached or a marker (777777777.0 and kin).
 * Status 0 or 501 only for a state inside the tables that gives back both inputs; 302, 303 beyond
 * them, 304 (Ts beyond the tables), 401..405 (several states), 406 (tolerance missed), 407 (none). */
void computeGenValues_Th(double* p, double* x, double* T, double* Ts, double* h, double* rho, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, int* status);
/** State record from temperature T [K] and entropy s [J/(kg K)].
 * Without a state the record is filled at the pressure reached or a marker (777777777.0 and kin).
 * Status 0 or 501 only for a state inside the tables that gives back both inputs; 302, 303 beyond
 * them, 304 (Ts beyond the tables), 401..405 (several states), 406 (tolerance missed), 407 (none). */
void computeGenValues_Ts(double* p, double* x, double* T, double* Ts, double* h, double* rho, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, int* status);
/** State record from saturation temperature Ts [K] and enthalpy h [J/kg].
 * Without a state the record is filled at the pressure reached or a marker (777777777.0 and kin).
 * Status 0 or 501 only for a state inside the tables that gives back both inputs; 302, 303 beyond
 * them, 304 (Ts beyond the tables), 401..405 (several states), 406 (tolerance missed), 407 (none). */
void computeGenValues_Tsh(double* p, double* x, double* T, double* Ts, double* h, double* rho, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, int* status);
/** State record from saturation temperature Ts [K] and specific volume v [m3/kg].
 * Without a state the record is filled at the pressure reached or a marker (777777777.0 and kin).
 * Status 0 or 501 only for a state inside the tables that gives back both inputs; 302, 303 beyond
 * them, 304 (Ts beyond the tables), 401..405 (several states), 406 (tolerance missed), 407 (none). */
void computeGenValues_Tsv(double* p, double* x, double* T, double* Ts, double* h, double* v, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, int* status);
/** State record from temperature T [K] and specific volume v [m3/kg].
 * Without a state the record is filled at the pressure reached or a marker (777777777.0 and kin).
 * Status 0 or 501 only for a state inside the tables that gives back both inputs; 302, 303 beyond
 * them, 304 (Ts beyond the tables), 401..405 (several states), 406 (tolerance missed), 407 (none). */
void computeGenValues_Tv(double* p, double* x, double* T, double* Ts, double* h, double* v, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, int* status);
/** State record from saturation temperature Ts [K] and entropy s [J/(kg K)].
 * Without a state the record is filled at the pressure reached or a marker (777777777.0 and kin).
 * Status 0 or 501 only for a state inside the tables that gives back both inputs; 302, 303 beyond
 * them, 304 (Ts beyond the tables), 401..405 (several states), 406 (tolerance missed), 407 (none). */
void computeGenValues_Tss(double* p, double* x, double* T, double* Ts, double* h, double* rho, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, int* status);
/** State record from enthalpy h [J/kg] and specific volume v [m3/kg].
 * Without a state the record is filled at the pressure reached or a marker (777777777.0 and kin).
 * Status 0 or 501 only for a state inside the tables that gives back both inputs; 302, 303 beyond
 * them, 304 (Ts beyond the tables), 401..405 (several states), 406 (tolerance missed), 407 (none). */
void computeGenValues_hv(double* p, double* x, double* T, double* Ts, double* h, double* v, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, int* status);
/** State record from enthalpy h [J/kg] and entropy s [J/(kg K)].
 * Without a state the record is filled at the pressure reached or a marker (777777777.0 and kin).
 * Status 0 or 501 only for a state inside the tables that gives back both inputs; 302, 303 beyond
 * them, 304 (Ts beyond the tables), 401..405 (several states), 406 (tolerance missed), 407 (none). */
void computeGenValues_hs(double* p, double* x, double* T, double* Ts, double* h, double* rho, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, int* status);
/** State record from specific volume v [m3/kg] and entropy s [J/(kg K)].
 * Without a state the record is filled at the pressure reached or a marker (777777777.0 and kin).
 * Status 0 or 501 only for a state inside the tables that gives back both inputs; 302, 303 beyond
 * them, 304 (Ts beyond the tables), 401..405 (several states), 406 (tolerance missed), 407 (none). */
void computeGenValues_vs(double* p, double* x, double* T, double* Ts, double* h, double* v, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, int* status);
/** State record from pressure p [Pa] and superheat dTsh [K].
 * Without a state the record is filled at the pressure reached or a marker (777777777.0 and kin).
 * Status 0 or 501 only for a state inside the tables that gives back both inputs; 302, 303 beyond
 * them, 304 (Ts beyond the tables), 401..405 (several states), 406 (tolerance missed), 407 (none). */
void computeGenValues_pdTsh(double* p, double* x, double* T, double* Ts, double* h, double* rho, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, double* dTsh, int* status);
/** State record from superheat dTsh [K] and quality x [1].
 * Without a state the record is filled at the pressure reached or a marker (777777777.0 and kin).
 * Status 0 or 501 only for a state inside the tables that gives back both inputs; 302, 303 beyond
 * them, 304 (Ts beyond the tables), 401..405 (several states), 406 (tolerance missed), 407 (none). */
void computeGenValues_dTshx(double* p, double* x, double* T, double* Ts, double* h, double* rho, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, double* dTsh, int* status);
/** State record from temperature T [K] and superheat dTsh [K].
 * Without a state the record is filled at the pressure reached or a marker (777777777.0 and kin).
 * Status 0 or 501 only for a state inside the tables that gives back both inputs; 302, 303 beyond
 * them, 304 (Ts beyond the tables), 401..405 (several states), 406 (tolerance missed), 407 (none). */
void computeGenValues_TdTsh(double* p, double* x, double* T, double* Ts, double* h, double* rho, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, double* dTsh, int* status);
/** State record from saturation temperature Ts [K] and superheat dTsh [K].
 * Without a state the record is filled at the pressure reached or a marker (777777777.0 and kin).
 * Status 0 or 501 only for a state inside the tables that gives back both inputs; 302, 303 beyond
 * them, 304 (Ts beyond the tables), 401..405 (several states), 406 (tolerance missed), 407 (none). */
void computeGenValues_TsdTsh(double* p, double* x, double* T, double* Ts, double* h, double* rho, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, double* dTsh, int* status);
/** State record from enthalpy h [J/kg] and superheat dTsh [K].
 * Without a state the record is filled at the pressure reached or a marker (777777777.0 and kin).
 * Status 0 or 501 only for a state inside the tables that gives back both inputs; 302, 303 beyond
 * them, 304 (Ts beyond the tables), 401..405 (several states), 406 (tolerance missed), 407 (none). */
void computeGenValues_hdTsh(double* p, double* x, double* T, double* Ts, double* h, double* rho, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, double* dTsh, int* status);
/** State record from specific volume v [m3/kg] and superheat dTsh [K].
 * Without a state the record is filled at the pressure reached or a marker (777777777.0 and kin).
 * Status 0 or 501 only for a state inside the tables that gives back both inputs; 302, 303 beyond
 * them, 304 (Ts beyond the tables), 401..405 (several states), 406 (tolerance missed), 407 (none). */
void computeGenValues_vdTsh(double* p, double* x, double* T, double* Ts, double* h, double* v, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, double* dTsh, int* status);
/** State record from entropy s [J/(kg K)] and superheat dTsh [K].
 * Without a state the record is filled at the pressure reached or a marker (777777777.0 and kin).
 * Status 0 or 501 only for a state inside the tables that gives back both inputs; 302, 303 beyond
 * them, 304 (Ts beyond the tables), 401..405 (several states), 406 (tolerance missed), 407 (none). */
void computeGenValues_sdTsh(double* p, double* x, double* T, double* Ts, double* h, double* rho, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, double* dTsh, int* status);
/** State record from pressure p [Pa] and superheat dTsh [K] (short list).
 * Without a state the record is filled at the pressure reached or a marker (777777777.0 and kin).
 * Status 0 or 501 only for a state inside the tables that gives back both inputs; 302, 303 beyond
 * them, 304 (Ts beyond the tables), 401..405 (several states), 406 (tolerance missed), 407 (none). */
void computeGenValues_pdTsh2(double* p, double* x, double* T, double* h, double* rho, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, double* dTsh, int* status);
/** State record from superheat dTsh [K] and quality x [1] (short list).
 * Without a state the record is filled at the pressure reached or a marker (777777777.0 and kin).
 * Status 0 or 501 only for a state inside the tables that gives back both inputs; 302, 303 beyond
 * them, 304 (Ts beyond the tables), 401..405 (several states), 406 (tolerance missed), 407 (none). */
void computeGenValues_dTshx2(double* p, double* x, double* T, double* h, double* rho, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, double* dTsh, int* status);
/** State record from temperature T [K] and superheat dTsh [K] (short list).
 * Without a state the record is filled at the pressure reached or a marker (777777777.0 and kin).
 * Status 0 or 501 only for a state inside the tables that gives back both inputs; 302, 303 beyond
 * them, 304 (Ts beyond the tables), 401..405 (several states), 406 (tolerance missed), 407 (none). */
void computeGenValues_TdTsh2(double* p, double* x, double* T, double* h, double* rho, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, double* dTsh, int* status);
/** State record from saturation temperature Ts [K] and superheat dTsh [K] (short list).
 * Without a state the record is filled at the pressure reached or a marker (777777777.0 and kin).
 * Status 0 or 501 only for a state inside the tables that gives back both inputs; 302, 303 beyond
 * them, 304 (Ts beyond the tables), 401..405 (several states), 406 (tolerance missed), 407 (none). */
void computeGenValues_TsdTsh2(double* p, double* x, double* Ts, double* h, double* rho, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, double* dTsh, int* status);
/** State record from enthalpy h [J/kg] and superheat dTsh [K] (short list).
 * Without a state the record is filled at the pressure reached or a marker (777777777.0 and kin).
 * Status 0 or 501 only for a state inside the tables that gives back both inputs; 302, 303 beyond
 * them, 304 (Ts beyond the tables), 401..405 (several states), 406 (tolerance missed), 407 (none). */
void computeGenValues_hdTsh2(double* p, double* x, double* T, double* h, double* rho, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, double* dTsh, int* status);
/** State record from specific volume v [m3/kg] and superheat dTsh [K] (short list).
 * Without a state the record is filled at the pressure reached or a marker (777777777.0 and kin).
 * Status 0 or 501 only for a state inside the tables that gives back both inputs; 302, 303 beyond
 * them, 304 (Ts beyond the tables), 401..405 (several states), 406 (tolerance missed), 407 (none). */
void computeGenValues_vdTsh2(double* p, double* x, double* T, double* h, double* v, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, double* dTsh, int* status);
/** State record from entropy s [J/(kg K)] and superheat dTsh [K] (short list).
 * Without a state the record is filled at the pressure reached or a marker (777777777.0 and kin).
 * Status 0 or 501 only for a state inside the tables that gives back both inputs; 302, 303 beyond
 * them, 304 (Ts beyond the tables), 401..405 (several states), 406 (tolerance missed), 407 (none). */
void computeGenValues_sdTsh2(double* p, double* x, double* T, double* h, double* rho, double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, double* dTsh, int* status);
/** Liquid- and vapour-phase concentrations [1] of the fluid's single component at (p, x): one value each.
 * Outside the tables: above pcPseudo() evaluated there, below 5000 Pa extrapolated. No status. */
void computeConcentration_px(double* p, double* x, double* cliq, double* cvap);
/** @} */

/** @defgroup metadata Metadata and fluid constants
 * With no instance installed each returns 0 (0.0) and writes nothing.
 * @{ */
/** Fluid name ("R1233zd") into buf, terminator included; buf holds at least 8 characters. */
void getName(char* buf);
/** Data-set version text into buf, terminator included; buf holds at least 11 characters. */
void getVersionInfo(char* buf);
/** Unit system ("SI") into buf, terminator included; buf holds at least 3 characters. */
void getUnitInfo(char* buf);
/** Fluid-file version text into buf, terminator included; buf holds at least 14 characters. */
void getFldFileInfo(char* buf);
/** Version texts of the data set into seven buffers of 200 characters each; the two reserved
    buffers receive empty strings. */
void getVersion(char* refprop, char* fluid_file, char* reserved1, char* reserved2, char* compiler_tool,
                char* compiler_configuration, char* unit_system);
/** Number of components of the fluid (1). */
int getRefComNum(void);
/** Component name i at offset 100 * i of buf (number of components x 100 characters). */
void getRefComposition(char* buf);
/** Latent heat at the pseudo-critical pressure over that at the lowest table pressure (a fraction). */
double FPercentPseudo(void);
double pc(void);         /**< critical pressure [Pa] */
double pcPseudo(void);   /**< pseudo-critical pressure [Pa] */
double pchlPseudo(void); /**< saturated-liquid enthalpy at the pseudo-critical pressure [J/kg] */
double pchvPseudo(void); /**< saturated-vapour enthalpy at the pseudo-critical pressure [J/kg] */
double Tc(void);         /**< critical temperature [K] */
double xilMax(void);     /**< largest liquid-phase fraction [1] */
double MolarMass(void);  /**< molar mass [kg/mol] */
double qbegin(void);     /**< first x of the table [1] */
double qend(void);       /**< last x of the table [1] */
double pbegin(void);     /**< first pressure of the tables [Pa] */
double pend(void);       /**< last pressure of the tables [Pa] */
double qinc(void);       /**< x step of the table [1] */
double deltap(void);     /**< pressure step of finite differences [Pa] */
double Tlow(void);       /**< lower temperature limit [K] */
double Thigh(void);      /**< upper temperature limit [K] */
double Tbeg(void);       /**< stated range, lower temperature [K] */
double Tend(void);       /**< stated range, upper temperature [K] */
double Tinc(void);       /**< temperature increment [K] */
/** @} */

/** @defgroup state State from any two properties
 * One entry for every pair of the quantities "p" [Pa], "T" [K], "Ts" [K], "h" [J/kg], "s" [J/(kg K)],
 * "v" [m3/kg], "x" [1] and "dTsh" [K] (names case-sensitive, in either order) that fixes a state: it
 * finds the state (p, x) and writes it with the general properties there. It stands beside the record
 * exports above and shares none of their searches; their results are unchanged.
 *
 * The state is searched only inside the valid region (5000..2000000 Pa, x inside the valid range of its
 * pressure, in the interpolation mode in force). An answer gives back both inputs as the scalar exports
 * evaluate them at the returned (p, x) (T_px, Ts_px, dTsh_px, h_px, s_px, v_px), each within
 * max(abs, 1e-9 |value|): abs 1e-6 K for T, Ts and dTsh, 1e-3 J/kg for h, 1e-6 J/(kg K) for s, 1e-9 for
 * x; v within 1e-8 of its value; p is returned as given. The record's fields are those of
 * computeGenValues_px at (p, x), whose lookup rounds the x fraction differently from the scalar exports:
 * its T, h, s and v may differ from them (and so from the inputs) by a few parts in 1e8.
 *
 * Status:
 * | code | meaning | state written |
 * |---|---|---|
 * | 0, 501 | the one state of the inputs, single-phase or inside the dome (the record's own code) | that state |
 * | 401..405 | two or more states apart fit (all liquid, all two-phase, all vapour, -, different phases) | the one of lowest pressure |
 * | 402 | also: T, or dTsh, equal to the saturation value inside the dome, with p, Ts, T or dTsh as the other input (every x from 0 to 1 fits) | saturated liquid, x = 0 |
 * | 402 | also: dTsh = 0 with h, s, v or x (a line of states fits) | none (NaN) |
 * | 302 | the given p is outside 5000..2000000 Pa | none (NaN) |
 * | 304 | the given (or T - dTsh implied) Ts is outside Ts(5000 Pa)..Ts(2000000 Pa) | none (NaN) |
 * | 303 | at the given (or Ts-fixed) pressure no state inside the valid range has the other input | none (NaN) |
 * | 406 | a state was found that does not give back the inputs to the tolerance | that state |
 * | 407 | no state inside the valid region has the inputs; also an unknown or null name, a quantity named twice, the pair (p, Ts) (never fixes a state), or an input that is NaN or infinite | none (NaN) |
 * 0 and 501 are never given to a state outside the valid region or to one that misses an input.
 *
 * Inputs are read before any output is written (an output may alias an input); a null value pointer
 * counts as NaN. Every output pointer must be valid. Nothing is allocated and nothing is kept between
 * calls: any number of threads may call at once (the rule for InitialDll, ReleaseDll and Use_bilinear
 * above applies). While no global instance is installed vuvState reads and writes nothing.
 * @{ */
/** The state with name1 = *value1 and name2 = *value2 and its general record, on the global instance.
 *  Outputs: p [Pa], x [1], T [K], Ts [K], v [m3/kg], h [J/kg], s [J/(kg K)], Cp [J/(kg K)], mu [Pa s],
 *  lambda [W/(m K)], CpCv [1], n_is [1], c [m/s], dTglide [K], status (see above; written whenever an
 *  instance answers: without one nothing is). */
void vuvState(const char* name1, const double* value1, const char* name2, const double* value2,
              double* p, double* x, double* T, double* Ts, double* v, double* h, double* s, double* Cp,
              double* mu, double* lambda, double* CpCv, double* n_is, double* c, double* dTglide, int* status);
/** vuvState on the given instance (NULL: the global one; nothing read or written when that is missing
 *  too). An instance that is not one of this library's gets NaN everywhere and status 407. */
void vuvStateWith(vuv_refrigerant_handle instance, const char* name1, const double* value1, const char* name2,
                  const double* value2, double* p, double* x, double* T, double* Ts, double* v, double* h,
                  double* s, double* Cp, double* mu, double* lambda, double* CpCv, double* n_is, double* c,
                  double* dTglide, int* status);
/** One field of vuvStateWith's record, without the rest where the search allows it: *result gets exactly
 *  the bits vuvStateWith(instance, name1, value1, name2, value2, ...) writes to the field that wanted
 *  names, and *status exactly its status (see above; 0 or 501 for the one state of the inputs, a failure
 *  code with NaN where no state inside the tables has them). wanted is one of vuvState's output names:
 *  "p", "x", "T", "Ts", "v", "h", "s", "Cp", "mu", "lambda", "CpCv", "n_is", "c", "dTglide"
 *  (case-sensitive). With p and one of x, T, h, s or v as the inputs, in the bilinear or the bicubic
 *  mode, only the searched quantity and the wanted field are interpolated (h from p and T costs a
 *  fraction of the record); every other pair takes the full search. An unknown or null wanted name, like
 *  an unknown input name, gives NaN and status 407; so does an instance that is not one of this
 *  library's. instance NULL: the global one; nothing read or written when that is missing too. */
void vuvStateValue(vuv_refrigerant_handle instance, const char* name1, const double* value1, const char* name2,
                   const double* value2, const char* wanted, double* result, int* status);
/** @} */

/** @defgroup version Library version
 * @{ */
/** The version of this library, "major.minor.patch" (the same number as its CMake package, its
    pkg-config file, the vuvo tool and the Python module). A static text, never null; needs no
    instance. The data set's own version texts are those of getVersionInfo and getVersion. */
const char* vuvLibraryVersion(void);
/** @} */

/** @defgroup batch Batch evaluation over arrays
 * One operation over n states: inputs read from arrays, results written to arrays, the same bits as
 * n calls of the operation through the object interface, in either interpolation mode.
 *
 * The operations are every numeric operation of the object interface (values, derivatives, fluid
 * constants, solvers and records), in dispatch-table order and under the same names; look one up once
 * with vuvBatchFind and describe it with vuvBatchInputs / vuvBatchOutputs and their names.
 *   - value operations (T_px, x_ph, p_Tx, dTdx_px, ...): 1 output named by the stem ("T", "x", "p")
 *   - dTglide_p: 1 input ("p"); the fluid constants (pc, Tc, ...): no input, the value at every state
 *   - solvers returning a state (px_Th, ...): 2 outputs "p", "x", and a status
 *   - solvers returning a quality (x_pv, x_pdTsh, x_ps): 1 output "x", and a status
 *   - records (computeGenValues_ph, ...): one output per field the operation writes, named as the field
 *     of the record (computeGenValues_ph: "p", "x", "T", "Ts", "v", "h", "s", ...; computeGenValues2_px
 *     writes only "T", "Ts", "v", "h", "s"), and a status unless the operation has none
 *   - computeConcentration_px: "cliq", "cvap" (the fluid has one component), no status
 *   - after them the state entry (vuvState), one operation per pair: "state_" and the two input names in
 *     the order below ("state_ph", "state_hs", "state_TdTsh"; no "state_pTs"), the outputs of
 *     computeGenValues_ph and a status; an instance not of this library gets NaN and 407
 * Inputs are named by the suffix of the operation, in order: "p", "x", "T", "Ts", "h", "s", "v", "dTsh".
 *
 * Arrays are given by a base pointer and a stride in bytes, so numpy arrays of any stride and columns
 * of a caller's array of structures both work; a stride of 0 repeats one value for every state.
 * Element i of an array is at base + i * stride bytes; alignment is not required. Each state's status
 * starts at 0, as in a fresh scalar call. Nothing is allocated. Any number of threads may evaluate at
 * once on disjoint output arrays (the same rule as for the scalar calls applies to InitialDll,
 * ReleaseDll and Use_bilinear).
 * @{ */
#define VUV_BATCH_EOP (-1)       /**< operation index out of range */
#define VUV_BATCH_ENOINSTANCE (-2) /**< no instance given and no global instance installed */
#define VUV_BATCH_EEMPTY (-3)    /**< n is 0 */
#define VUV_BATCH_ENULL (-4)     /**< a null array that the operation needs (input, outputs, an output, its
                                      strides, or the status array of an operation with a status) */
#define VUV_BATCH_EOVERLAP (-5)  /**< an output shares memory with an input without being that very array
                                      (same base and stride): exact in-place use is fine, partial overlap is not */

/** Number of batch operations; their indices run from 0 to vuvBatchCount() - 1. Needs no instance. */
int vuvBatchCount(void);
/** Index of the operation named name (e.g. "T_ph"), -1 for an unknown or null name. */
int vuvBatchFind(const char* name);
/** Name of operation op, NULL when op is out of range. */
const char* vuvBatchName(int op);
/** Number of double inputs of op (0, 1 or 2), -1 out of range. */
int vuvBatchInputs(int op);
/** Number of double outputs of op (1 for values, 2 for (p, x) solvers, the fields of a record), -1 out of range. */
int vuvBatchOutputs(int op);
/** Name of input k of op ("p", "x", "T", "h", "dTsh", ...), NULL when op or k is out of range. */
const char* vuvBatchInputName(int op, int k);
/** Name of output k of op (the stem of a value, "p"/"x" of a solver, a record's field), NULL out of range. */
const char* vuvBatchOutputName(int op, int k);
/** 1 when op reports a status per state, 0 when it does not, -1 out of range. */
int vuvBatchHasStatus(int op);
/** Evaluates op at n states.
    @param instance  the instance to evaluate with; NULL: the global pgRefrigerant
    @param op        the operation, an index from vuvBatchFind
    @param n         the number of states, at least 1
    @param in0       the first input (not read by an operation without inputs; may then be NULL)
    @param in0_stride_bytes  bytes from one state's first input to the next
    @param in1       the second input (not read by an operation with fewer than 2 inputs; may then be NULL)
    @param in1_stride_bytes  bytes from one state's second input to the next
    @param outputs   vuvBatchOutputs(op) pointers, one per output, none NULL
    @param output_strides_bytes  vuvBatchOutputs(op) strides in bytes, one per output
    @param status    n statuses (may be NULL for an operation without status, and is then not written)
    @param status_stride_bytes  bytes from one state's status to the next
    @return 0, or a negative VUV_BATCH_E... code, checked in that order; on an error nothing is written.
    An output may be exactly an input (same base, same stride); one that overlaps an input otherwise is
    refused with VUV_BATCH_EOVERLAP, since the loops read inputs ahead of their writes. */
int vuvBatchEval(vuv_refrigerant_handle instance, int op, size_t n, const double* in0, ptrdiff_t in0_stride_bytes,
                 const double* in1, ptrdiff_t in1_stride_bytes, double* const* outputs,
                 const ptrdiff_t* output_strides_bytes, int* status, ptrdiff_t status_stride_bytes);
/** vuvBatchEval with every state's validity in status (never NULL here), also for the operations without
    a status, so that a binding can flag values of states outside the tables:
    - an operation with a status: that status;
    - a value at (p, x): the flag of the record at (p, x), 0, 501, 302 or 303 (for a saturated-phase value
      that of the saturated records: 302 outside their pressures, 303 for an x that is not a number);
    - a value at (p, h): the flag at (p, x_ph(p, h));
    - a value found by a search (p_Tx, p_Tsx, p_hx, p_vx, p_dTshx, p_sx, h_pT, x_pT, h_ps): the status of
      the general state record of the same inputs (computeGenValues_Tx, ...);
    - a fluid constant: 0; dTglide_p: the saturated records' flag at p.
    The values are the bits of vuvBatchEval. Returns the number of states whose status is neither 0 nor 501
    (at most INT_MAX), or a negative VUV_BATCH_E... code as vuvBatchEval does. */
int vuvBatchEvalChecked(vuv_refrigerant_handle instance, int op, size_t n, const double* in0,
                        ptrdiff_t in0_stride_bytes, const double* in1, ptrdiff_t in1_stride_bytes,
                        double* const* outputs, const ptrdiff_t* output_strides_bytes, int* status,
                        ptrdiff_t status_stride_bytes);
/** @} */

/** @defgroup propssi PropsSI-style call
 * The property that a key names at the state that two keyed inputs give, mass-based SI, in the habit of
 * PropsSI(output, name1, value1, name2, value2, fluid). The state comes from vuvState and every output is
 * a field of its record or arithmetic on them (the Python module's vuvo.PropsSI gives the same bits).
 *
 * Keys (one-character keys exactly as written, longer ones in any case; "in": also an input):
 * | key and aliases | unit | | value |
 * |---|---|---|---|
 * | T | K | in | temperature |
 * | P, p | Pa | in | pressure |
 * | H, Hmass | J/kg | in | specific enthalpy (shifted by the reference) |
 * | S, Smass | J/(kg K) | in | specific entropy (shifted by the reference) |
 * | D, Dmass | kg/m3 | in | density 1/v |
 * | U, Umass | J/kg | | internal energy h - p v (shifted as h) |
 * | Q | kg/kg | in | vapour mass fraction 0..1 inside the dome, saturated lines included; -1 outside it (an input must lie in 0..1) |
 * | C, Cpmass | J/(kg K) | | isobaric heat capacity (*) |
 * | O, Cvmass | J/(kg K) | | isochoric heat capacity Cp / (Cp/Cv) (*) |
 * | A, speed_of_sound | m/s | | speed of sound (*) |
 * | V, viscosity | Pa s | | dynamic viscosity (*) |
 * | L, conductivity | W/(m K) | | thermal conductivity (*) |
 * | Prandtl | - | | Cp mu / lambda (*) |
 * | isentropic_expansion_coefficient | - | | -(v/p) (dp/dv) at constant s = c^2 / (p v) (*) |
 * | I, surface_tension | N/m | | surface tension at p; saturated and two-phase states only |
 * | Z | - | | compressibility factor p v M / (R T), R = 8.314462618 J/(mol K) |
 * | Dmolar, Hmolar, Smolar | mol/m3, J/mol, J/(mol K) | in | molar forms of D, H, S |
 * | Umolar, Cpmolar, Cvmolar | J/mol, J/(mol K) | | molar forms of U, C (*), O (*) |
 * | Ts, Tsat | K | in | saturation temperature at p (this library's Ts) |
 * | dTsh, superheat | K | in | superheat T - Ts |
 * | x | - | in | this library's normalised enthalpy quality, beyond 0..1 too |
 * | Tcrit, T_critical; pcrit, p_critical; M, molar_mass, molarmass, molemass; pmin, p_min; pmax, p_max | K; Pa; kg/mol; Pa; Pa | | constants: the inputs are not read |
 *
 * (*) not a property of a two-phase mixture (the records hold blends inside the dome): no value for 0 < x < 1.
 *
 * fluid: "R1233zd(E)" in any case, with or without '-', '_', spaces and brackets ("R1233ZDE", "HFO-1233zd(E)"),
 * optionally followed by "::original" or "::current" (any case) to evaluate on that data set; without it the
 * global instance answers. reference: NULL or "" (this library's own: h = s = 0 for saturated liquid at
 * 233.15 K), "ASHRAE" (h = s = 0 for saturated liquid at 233.15 K), "IIR" (h = 200000 J/kg, s = 1000
 * J/(kg K) for saturated liquid at 273.15 K) or "NBP" (h = s = 0 for saturated liquid at 101325 Pa), in any
 * case: an offset added to h, u and s (and taken from H and S inputs), from the library's own saturated-liquid
 * h and s at that state.
 * @{ */
#define VUV_PROPS_EKEY 601        /**< unknown output key; an unknown or output-only input key; a quantity twice */
#define VUV_PROPS_EFLUID 602      /**< not a name of R1233zd(E), or an unknown data set after "::" */
#define VUV_PROPS_EREFERENCE 603  /**< unknown reference */
#define VUV_PROPS_EQUALITY 604    /**< an input Q outside 0..1 (or NaN) */
#define VUV_PROPS_ENOVALUE 605    /**< the output has no value at this answered state (see (*) and I above) */
#define VUV_PROPS_ENOINSTANCE 606 /**< no data set named and no global instance installed */
/** The output named by key at the state that inputs name1 = *value1 and name2 = *value2 give (keys above),
 * for fluid, in the reference's h and s. *status receives the state entry's status: 0 or 501 with the value
 * in *result; any other code of the state entry (no state inside the tables, no unique state, ...) or a
 * VUV_PROPS_E... code with NaN in *result. The values are read, never written; a constant reads neither. */
void vuvPropsSI(const char* key, const char* name1, const double* value1, const char* name2, const double* value2,
                const char* fluid, const char* reference, double* result, int* status);
/** @} */

/** @defgroup units Unit conversion service
 * A second, independent instance serves the conversions: InitialDll2() before use, ReleaseDll2()
 * at the end. While unitRefrigerant is null every conversion returns 0.0 and reads none of its
 * pointers. Same thread-safety rule as the property service. Temperatures: K, degC, degF, degR.
 * @{ */
#ifdef __cplusplus
namespace ozr { class unitInterface; class Constant; }
typedef ozr::unitInterface* vuv_unit_handle;
typedef ozr::Constant* vuv_unit_instance;
#else
/** The global conversion instance: an ozr::unitInterface pointer (void* in C). */
typedef void* vuv_unit_handle;
/** A conversion instance from createUnit: an ozr::Constant pointer (void* in C). */
typedef void* vuv_unit_instance;
#endif
/** The instance used by every conversion export; null at load and after ReleaseDll2. */
extern vuv_unit_handle unitRefrigerant;
/** A new conversion instance owned by the caller (object interface); free it with deleteUnit. */
vuv_unit_instance createUnit(void);
/** Frees an instance from createUnit; null is harmless. The caller's pointer keeps its value. */
void deleteUnit(vuv_unit_handle instance);
/** Installs a new global conversion instance. A previous one is not freed. */
void InitialDll2(void);
/** Frees the global conversion instance and sets unitRefrigerant to null; harmless when there is none. */
void ReleaseDll2(void);

double F_to_K(double* t);                 /**< degF -> K */
double K_to_F(double* t);                 /**< K -> degF */
double F_to_C(double* t);                 /**< degF -> degC */
double C_to_F(double* t);                 /**< degC -> degF */
double K_to_C(double* t);                 /**< K -> degC */
double C_to_K(double* t);                 /**< degC -> K */
double FK_to_R(double* t);                /**< K -> degR (also a temperature difference K -> degF) */
double FkPa_to_Pa(double* p);             /**< kPa -> Pa */
double FPa_to_kPa(double* p);             /**< Pa -> kPa */
double FuPas_to_Pas(double* mu);          /**< micro-Pa s -> Pa s */
double kPa_to_psi(double* p);             /**< kPa -> psi */
double psi_to_kPa(double* p);             /**< psi -> kPa */
double FWPermK_to_BtuPerhrftR(double* lambda); /**< W/(m K) -> Btu/(hr ft degR) */
double FkgPerms_to_lbmPerfthr(double* mu);     /**< kg/(m s) -> lbm/(ft hr) */
double NPerm_to_lbfPerft(double* sigma);  /**< N/m -> lbf/ft */
double FNPerm_to_dynPercm(double* sigma); /**< N/m -> dyn/cm */
double mPers_to_ftPers(double* c);        /**< m/s -> ft/s */
/* Molar quantities: molar_mass in g/mol; a zero molar mass gives an IEEE infinity or NaN. */
double Mol_to_kg(double* per_mol, double* molar_mass);              /**< per mol -> per kg */
double Rho_Mol_to_kg(double* rho_mol, double* molar_mass);          /**< mol/dm3 with g/mol -> kg/m3 */
double JPerMol_to_BtuPerlbm(double* h, double* molar_mass);         /**< J/mol -> Btu/lbm */
double Rho_Mol_to_Btu(double* rho_mol, double* molar_mass);         /**< Rho_Mol_to_kg -> lbm/ft3 */
double JPerMolK_to_BtuPerlbmK(double* s, double* molar_mass);       /**< J/(mol K) -> Btu/(lbm degR) */
/** @} */

#ifdef __cplusplus
}
#endif
#endif /* VUVO1233DI_H */
