// Record exports at (p, x): each evaluates one record operation of the global instance into a record of
// its own and scatters the fields into the host's pointers in argument order. The host's status is handed
// to the operation, which sets it. With no instance installed nothing is read or written.
#include "R1233zd.h"
#include "RefrigerantInterface.h"
#include "vuvO1233di.h"

using RefrigerantProperties::Concentration;
using RefrigerantProperties::GenRefProperties;
using RefrigerantProperties::GenThermalPro;
using RefrigerantProperties::GenTransportPro;
using RefrigerantProperties::R1233zd;
using RefrigerantProperties::SatRefProperties;
using RefrigerantProperties::SatThermalPro;
using RefrigerantProperties::SatTransportPro;

namespace {

// Position 6 is the density; in the derivative records that is 1 over the derivative of v.
void scatterGeneral(const GenRefProperties &r, double *T, double *Ts, double *h, double *rho, double *s, double *Cp,
                    double *mu, double *lambda, double *CpCv, double *n_is, double *c, double *dTglide) {
    *T = r.T;
    *Ts = r.Ts;
    *h = r.h;
    *rho = 1.0 / r.v;
    *s = r.s;
    *Cp = r.Cp;
    *mu = r.mu;
    *lambda = r.lambda;
    *CpCv = r.CpCv;
    *n_is = r.n_is;
    *c = r.c;
    *dTglide = r.dTglide;
}

// Works like scatterGeneral for the two-phase record: only vsl and vsv are inverted, so a vsl of
// 0.0008 leaves as 1250, and the other thirteen fields are copied as they are. The Dx and Dp
// exports pass through here too, so their first two outputs are the reciprocal of the stored
// derivative, not the derivative of a density. A field still at zero comes out as infinity under
// IEEE arithmetic.
void scatterSaturated(const SatRefProperties &r, double *rhosl, double *rhosv, double *hsl, double *hsv, double *ssl,
                      double *ssv, double *Cpsl, double *Cpsv, double *musl, double *musv, double *lambdasl,
                      double *lambdasv, double *sigma, double *csl, double *csv) {
    *rhosl = 1.0 / r.vsl;
    *rhosv = 1.0 / r.vsv;
    *hsl = r.hsl;
    *hsv = r.hsv;
    *ssl = r.ssl;
    *ssv = r.ssv;
    *Cpsl = r.Cpsl;
    *Cpsv = r.Cpsv;
    *musl = r.musl;
    *musv = r.musv;
    *lambdasl = r.lambdasl;
    *lambdasv = r.lambdasv;
    *sigma = r.sigma;
    *csl = r.csl;
    *csv = r.csv;
}

} // namespace

// The macro argument serves as both the exported symbol and the member called on pgRefrigerant, so
// it has to match an operation that takes p, x, a GenRefProperties pointer and a status. Outputs
// are written whatever status the operation reports, so the host must check status before using
// them. Each pointer is dereferenced without a null test and has to be valid once an instance is
// installed.
#define VUV_GENERAL_PX_EXPORT(name)                                                                                    \
    VUV_EXPORT void name(double *p, double *x, double *T, double *Ts, double *h, double *rho, double *s, double *Cp,   \
                         double *mu, double *lambda, double *CpCv, double *n_is, double *c, double *dTglide,           \
                         int *status) {                                                                                \
        if (pgRefrigerant == nullptr)                                                                                  \
            return;                                                                                                    \
        GenRefProperties record{};                                                                                     \
        pgRefrigerant->name(*p, *x, &record, *status);                                                                 \
        scatterGeneral(record, T, Ts, h, rho, s, Cp, mu, lambda, CpCv, n_is, c, dTglide);                              \
    }

// Same pattern as the general macro, with fifteen outputs between x and status. All of them are
// double pointers, so swapping two in the signature or in the scatterSaturated call still compiles
// and silently hands the host the wrong quantity.
#define VUV_SATURATED_PX_EXPORT(name)                                                                                  \
    VUV_EXPORT void name(double *p, double *x, double *rhosl, double *rhosv, double *hsl, double *hsv, double *ssl,    \
                         double *ssv, double *Cpsl, double *Cpsv, double *musl, double *musv, double *lambdasl,        \
                         double *lambdasv, double *sigma, double *csl, double *csv, int *status) {                     \
        if (pgRefrigerant == nullptr)                                                                                  \
            return;                                                                                                    \
        SatRefProperties record{};                                                                                     \
        pgRefrigerant->name(*p, *x, &record, *status);                                                                 \
        scatterSaturated(record, rhosl, rhosv, hsl, hsv, ssl, ssv, Cpsl, Cpsv, musl, musv, lambdasl, lambdasv, sigma,  \
                         csl, csv);                                                                                    \
    }

extern "C" {

// The value, Dx and Dp variants share one signature per record type, so a host can switch between
// them by changing only the function name. C linkage rules out overloads, which is why each
// variant needs its own name.
VUV_GENERAL_PX_EXPORT(computeGenValues_px)
VUV_GENERAL_PX_EXPORT(computeGenDxValues_px)
VUV_GENERAL_PX_EXPORT(computeGenDpValues_px)

VUV_SATURATED_PX_EXPORT(computeSatValues_px)
VUV_SATURATED_PX_EXPORT(computeSatDxValues_px)
VUV_SATURATED_PX_EXPORT(computeSatDpValues_px)

VUV_EXPORT void computeGenThermalValues_px(double *p, double *x, double *T, double *Ts, double *h, double *rho,
                                           double *s, double *dTsh, int *status) {
    if (pgRefrigerant == nullptr)
        return;
    // The empty braces zero the record, so a field the operation leaves alone reaches the host as
    // 0 instead of an indeterminate value.
    GenThermalPro record{};
    // This record carries rho and dTsh itself, so both are copied directly; the reciprocal used
    // for GenRefProperties must not be applied here.
    pgRefrigerant->computeGenThermalValues_px(*p, *x, &record, *status);
    *T = record.T;
    *Ts = record.Ts;
    *h = record.h;
    *rho = record.rho;
    *s = record.s;
    *dTsh = record.dTsh;
}

VUV_EXPORT void computeGenTransportValues_px(double *p, double *x, double *Cp, double *mu, double *lambda, double *CpCv,
                                             double *n_is, double *c, double *dTglide, int *status) {
    if (pgRefrigerant == nullptr)
        return;
    GenTransportPro record{};
    // The seven outputs are the tail of the general list, from Cp to dTglide in the same order.
    // Temperatures, enthalpy, density and entropy come from computeGenThermalValues_px.
    pgRefrigerant->computeGenTransportValues_px(*p, *x, &record, *status);
    *Cp = record.Cp;
    *mu = record.mu;
    *lambda = record.lambda;
    *CpCv = record.CpCv;
    *n_is = record.n_is;
    *c = record.c;
    *dTglide = record.dTglide;
}

VUV_EXPORT void computeSatThermalValues_px(double *p, double *x, double *rhosl, double *rhosv, double *hsl, double *hsv,
                                           double *ssl, double *ssv, int *status) {
    if (pgRefrigerant == nullptr)
        return;
    SatThermalPro record{};
    // rhosl and rhosv are already densities in this record and are not inverted, unlike vsl and
    // vsv in scatterSaturated.
    pgRefrigerant->computeSatThermalValues_px(*p, *x, &record, *status);
    *rhosl = record.rhosl;
    *rhosv = record.rhosv;
    *hsl = record.hsl;
    *hsv = record.hsv;
    *ssl = record.ssl;
    *ssv = record.ssv;
}

// Uses the saturated argument list; the thermal positions 3 to 8 are neither read nor written.
VUV_EXPORT void computeSatTransportValues_px(double *p, double *x, double *, double *, double *, double *, double *,
                                             double *, double *Cpsl, double *Cpsv, double *musl, double *musv,
                                             double *lambdasl, double *lambdasv, double *sigma, double *csl,
                                             double *csv, int *status) {
    if (pgRefrigerant == nullptr)
        return;
    SatTransportPro record{};
    // Only positions 9 to 17 and status are filled. The six unnamed pointers just hold their
    // places in the list, so a host may pass null for them.
    pgRefrigerant->computeSatTransportValues_px(*p, *x, &record, *status);
    *Cpsl = record.Cpsl;
    *Cpsv = record.Cpsv;
    *musl = record.musl;
    *musv = record.musv;
    *lambdasl = record.lambdasl;
    *lambdasv = record.lambdasv;
    *sigma = record.sigma;
    *csl = record.csl;
    *csv = record.csv;
}

// No status argument: the operation's status is dropped. dTsh is formed from the values just handed out.
VUV_EXPORT void computeGenValues2_px(double *p, double *x, double *T, double *Ts, double *h, double *v, double *dTsh,
                                     double *s) {
    if (pgRefrigerant == nullptr)
        return;
    GenRefProperties record{};
    // The operation needs a variable for its status. Starting it at 0 gives the operation a
    // defined value to receive.
    int dropped = 0;
    // Uses the general record but hands out v itself, not 1 / v. dTsh is read back through the
    // host's pointers, so T = 300 and Ts = 280 give 20, and a T below Ts gives a negative value.
    // T, Ts, h and v must therefore point to separate variables, because h and v are stored before
    // the subtraction.
    pgRefrigerant->computeGenValues2_px(*p, *x, &record, dropped);
    *T = record.T;
    *Ts = record.Ts;
    *h = record.h;
    *v = record.v;
    *dTsh = *T - *Ts;
    *s = record.s;
}

// cliq and cvap each receive the NC concentrations of their phase.
VUV_EXPORT void computeConcentration_px(double *p, double *x, double *cliq, double *cvap) {
    if (pgRefrigerant == nullptr)
        return;
    Concentration record{};
    // One call fills both phases, and this operation takes no status, so none can be passed on to
    // the host.
    pgRefrigerant->computeConcentration_px(*p, *x, &record);
    // The bound is the compile-time NC, not the count reported by the instance as in
    // getRefComposition. Both host arrays therefore need room for NC doubles, and entries the
    // operation did not set arrive as 0.
    for (int i = 0; i < R1233zd::NC; ++i) {
        cliq[i] = record.cliq[i];
        cvap[i] = record.cvap[i];
    }
}

} // extern "C"
