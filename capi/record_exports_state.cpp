// Record exports of the state records: each reads its two inputs from their positions in the argument list,
// calls the record operation of the same name on the global instance and scatters the record into the
// host's pointers in ascending position order. Inputs that are positions of the general list are overwritten
// with the state found; the superheat input is never written. With no instance nothing is read or written.
#include "RefrigerantInterface.h"
#include "vuvO1233di.h"

namespace {

using RefrigerantProperties::GenRefPropertiesAll;
using RefrigerantProperties::SatRefProperties;

// Position 6 of the general list: the density, or the specific volume where an input is a volume.
enum class Slot6 { density, volume };

void scatterGeneral(const GenRefPropertiesAll &r, Slot6 slot6, double *p, double *x, double *T, double *Ts, double *h,
                    double *rhoOrV, double *s, double *Cp, double *mu, double *lambda, double *CpCv, double *n_is,
                    double *c, double *dTglide) {
    *p = r.p;
    *x = r.x;
    *T = r.T;
    *Ts = r.Ts;
    *h = r.h;
    *rhoOrV = slot6 == Slot6::volume ? r.v : 1.0 / r.v;
    *s = r.s;
    *Cp = r.Cp;
    *mu = r.mu;
    *lambda = r.lambda;
    *CpCv = r.CpCv;
    *n_is = r.n_is;
    *c = r.c;
    *dTglide = r.dTglide;
}

// The short list has no Ts position; position 3 holds T or Ts, position 5 the density or the volume.
enum class Slot3 { temperature, saturationTemperature };
// Kept apart from Slot6 because the missing Ts position moves the density or volume one place
// forward, from 6 to 5. As these are scoped enums with no implicit conversion, passing a Slot6
// value to scatterShort, or swapping its slot3 and slot5 arguments, does not compile. The volume
// choice belongs to the export that reads its input from d5, computeGenValues_vdTsh2; the other
// short exports hand back a density there.
enum class Slot5 { density, volume };

// Counterpart of scatterGeneral for the exports ending in 2. The record holds both T and Ts, but
// only one of them reaches the host, so slot3 must name the same quantity that the export reads
// from position 3. Take computeGenValues_TsdTsh2 with Ts = 300 and a superheat of 10: a matching
// state has T = 310, and saturationTemperature writes 300 back. Choosing temperature there would
// leave 310 in the host's variable, and a repeated call with the same variables would then start
// from a saturation temperature of 310. The volume choice in position 5 follows the same rule.
void scatterShort(const GenRefPropertiesAll &r, Slot3 slot3, Slot5 slot5, double *p, double *x, double *TorTs,
                  double *h, double *rhoOrV, double *s, double *Cp, double *mu, double *lambda, double *CpCv,
                  double *n_is, double *c, double *dTglide) {
    *p = r.p;
    *x = r.x;
    *TorTs = slot3 == Slot3::saturationTemperature ? r.Ts : r.T;
    *h = r.h;
    *rhoOrV = slot5 == Slot5::volume ? r.v : 1.0 / r.v;
    *s = r.s;
    *Cp = r.Cp;
    *mu = r.mu;
    *lambda = r.lambda;
    *CpCv = r.CpCv;
    *n_is = r.n_is;
    *c = r.c;
    *dTglide = r.dTglide;
}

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

// The body shared by the general list and its superheat variant: read the inputs, solve, scatter.
#define VUV_GENERAL_STATE_BODY(name, first, second, slot6)                                                             \
    if (pgRefrigerant == nullptr)                                                                                      \
        return;                                                                                                        \
    GenRefPropertiesAll record;                                                                                        \
    const double a = *first;                                                                                           \
    const double b = *second;                                                                                          \
    pgRefrigerant->name(a, b, &record, *status);                                                                       \
    scatterGeneral(record, slot6, p, x, T, Ts, h, d6, s, Cp, mu, lambda, CpCv, n_is, c, dTglide);

// The general list; first and second name the positions the inputs are read from.
#define VUV_GENERAL_STATE_EXPORT(name, first, second, slot6)                                                           \
    VUV_EXPORT void name(double *p, double *x, double *T, double *Ts, double *h, double *d6, double *s, double *Cp,    \
                         double *mu, double *lambda, double *CpCv, double *n_is, double *c, double *dTglide,           \
                         int *status) {                                                                                \
        VUV_GENERAL_STATE_BODY(name, first, second, slot6)                                                             \
    }

// The general list with the superheat input at position 15.
#define VUV_SUPERHEAT_STATE_EXPORT(name, first, second, slot6)                                                         \
    VUV_EXPORT void name(double *p, double *x, double *T, double *Ts, double *h, double *d6, double *s, double *Cp,    \
                         double *mu, double *lambda, double *CpCv, double *n_is, double *c, double *dTglide,           \
                         double *dTsh, int *status) {                                                                  \
        VUV_GENERAL_STATE_BODY(name, first, second, slot6)                                                             \
    }

// The short list (superheat input at position 14); calls the operation without the trailing 2.
#define VUV_SHORT_STATE_EXPORT(name, operation, first, second, slot3, slot5)                                           \
    VUV_EXPORT void name(double *p, double *x, double *d3, double *h, double *d5, double *s, double *Cp, double *mu,   \
                         double *lambda, double *CpCv, double *n_is, double *c, double *dTglide, double *dTsh,         \
                         int *status) {                                                                                \
        if (pgRefrigerant == nullptr)                                                                                  \
            return;                                                                                                    \
        GenRefPropertiesAll record;                                                                                    \
        const double a = *first;                                                                                       \
        const double b = *second;                                                                                      \
        pgRefrigerant->operation(a, b, &record, *status);                                                              \
        scatterShort(record, slot3, slot5, p, x, d3, h, d5, s, Cp, mu, lambda, CpCv, n_is, c, dTglide);                \
    }

// The saturated list: the inputs at positions 1 and 2 are read, not written.
#define VUV_SATURATED_STATE_EXPORT(name)                                                                               \
    VUV_EXPORT void name(double *a, double *b, double *rhosl, double *rhosv, double *hsl, double *hsv, double *ssl,    \
                         double *ssv, double *Cpsl, double *Cpsv, double *musl, double *musv, double *lambdasl,        \
                         double *lambdasv, double *sigma, double *csl, double *csv, int *status) {                     \
        if (pgRefrigerant == nullptr)                                                                                  \
            return;                                                                                                    \
        SatRefProperties record;                                                                                       \
        const double first = *a;                                                                                       \
        const double second = *b;                                                                                      \
        pgRefrigerant->name(first, second, &record, *status);                                                          \
        scatterSaturated(record, rhosl, rhosv, hsl, hsv, ssl, ssv, Cpsl, Cpsv, musl, musv, lambdasl, lambdasv, sigma,  \
                         csl, csv);                                                                                    \
    }

extern "C" {

VUV_GENERAL_STATE_EXPORT(computeGenValues_pT, p, T, Slot6::density)
VUV_GENERAL_STATE_EXPORT(computeGenValues_ph, p, h, Slot6::density)
VUV_GENERAL_STATE_EXPORT(computeGenValues_pv, p, d6, Slot6::volume)
VUV_GENERAL_STATE_EXPORT(computeGenValues_ps, p, s, Slot6::density)
VUV_GENERAL_STATE_EXPORT(computeGenValues_Tx, T, x, Slot6::density)
VUV_GENERAL_STATE_EXPORT(computeGenValues_Tsx, Ts, x, Slot6::density)
VUV_GENERAL_STATE_EXPORT(computeGenValues_hx, h, x, Slot6::density)
VUV_GENERAL_STATE_EXPORT(computeGenValues_vx, d6, x, Slot6::volume)
VUV_GENERAL_STATE_EXPORT(computeGenValues_sx, s, x, Slot6::density)
VUV_GENERAL_STATE_EXPORT(computeGenValues_TTs, T, Ts, Slot6::density)
VUV_GENERAL_STATE_EXPORT(computeGenValues_Th, T, h, Slot6::density)
VUV_GENERAL_STATE_EXPORT(computeGenValues_Ts, T, s, Slot6::density)
VUV_GENERAL_STATE_EXPORT(computeGenValues_Tsh, Ts, h, Slot6::density)
VUV_GENERAL_STATE_EXPORT(computeGenValues_Tsv, Ts, d6, Slot6::volume)
VUV_GENERAL_STATE_EXPORT(computeGenValues_Tv, T, d6, Slot6::volume)
VUV_GENERAL_STATE_EXPORT(computeGenValues_Tss, Ts, s, Slot6::density)
VUV_GENERAL_STATE_EXPORT(computeGenValues_hv, h, d6, Slot6::volume)
VUV_GENERAL_STATE_EXPORT(computeGenValues_hs, h, s, Slot6::density)
VUV_GENERAL_STATE_EXPORT(computeGenValues_vs, d6, s, Slot6::volume)

VUV_SUPERHEAT_STATE_EXPORT(computeGenValues_pdTsh, p, dTsh, Slot6::density)
VUV_SUPERHEAT_STATE_EXPORT(computeGenValues_dTshx, dTsh, x, Slot6::density)
VUV_SUPERHEAT_STATE_EXPORT(computeGenValues_TdTsh, T, dTsh, Slot6::density)
VUV_SUPERHEAT_STATE_EXPORT(computeGenValues_TsdTsh, Ts, dTsh, Slot6::density)
VUV_SUPERHEAT_STATE_EXPORT(computeGenValues_hdTsh, h, dTsh, Slot6::density)
VUV_SUPERHEAT_STATE_EXPORT(computeGenValues_vdTsh, d6, dTsh, Slot6::volume)
VUV_SUPERHEAT_STATE_EXPORT(computeGenValues_sdTsh, s, dTsh, Slot6::density)

VUV_SHORT_STATE_EXPORT(computeGenValues_pdTsh2, computeGenValues_pdTsh, p, dTsh, Slot3::temperature, Slot5::density)
VUV_SHORT_STATE_EXPORT(computeGenValues_dTshx2, computeGenValues_dTshx, dTsh, x, Slot3::temperature, Slot5::density)
VUV_SHORT_STATE_EXPORT(computeGenValues_TdTsh2, computeGenValues_TdTsh, d3, dTsh, Slot3::temperature, Slot5::density)
VUV_SHORT_STATE_EXPORT(computeGenValues_TsdTsh2, computeGenValues_TsdTsh, d3, dTsh, Slot3::saturationTemperature,
                       Slot5::density)
VUV_SHORT_STATE_EXPORT(computeGenValues_hdTsh2, computeGenValues_hdTsh, h, dTsh, Slot3::temperature, Slot5::density)
VUV_SHORT_STATE_EXPORT(computeGenValues_vdTsh2, computeGenValues_vdTsh, d5, dTsh, Slot3::temperature, Slot5::volume)
VUV_SHORT_STATE_EXPORT(computeGenValues_sdTsh2, computeGenValues_sdTsh, s, dTsh, Slot3::temperature, Slot5::density)

VUV_SATURATED_STATE_EXPORT(computeSatValues_pT)
VUV_SATURATED_STATE_EXPORT(computeSatValues_ph)
VUV_SATURATED_STATE_EXPORT(computeSatValues_pv)
VUV_SATURATED_STATE_EXPORT(computeSatValues_pdTsh)
VUV_SATURATED_STATE_EXPORT(computeSatValues_ps)
VUV_SATURATED_STATE_EXPORT(computeSatValues_Tx)
VUV_SATURATED_STATE_EXPORT(computeSatValues_Tsx)
VUV_SATURATED_STATE_EXPORT(computeSatValues_hx)
VUV_SATURATED_STATE_EXPORT(computeSatValues_vx)
VUV_SATURATED_STATE_EXPORT(computeSatValues_dTshx)
VUV_SATURATED_STATE_EXPORT(computeSatValues_sx)
VUV_SATURATED_STATE_EXPORT(computeSatValues_TTs)
VUV_SATURATED_STATE_EXPORT(computeSatValues_Th)
VUV_SATURATED_STATE_EXPORT(computeSatValues_TdTsh)
VUV_SATURATED_STATE_EXPORT(computeSatValues_Ts)
VUV_SATURATED_STATE_EXPORT(computeSatValues_Tsh)
VUV_SATURATED_STATE_EXPORT(computeSatValues_Tsv)
VUV_SATURATED_STATE_EXPORT(computeSatValues_Tv)
VUV_SATURATED_STATE_EXPORT(computeSatValues_TsdTsh)
VUV_SATURATED_STATE_EXPORT(computeSatValues_Tss)
VUV_SATURATED_STATE_EXPORT(computeSatValues_hv)
VUV_SATURATED_STATE_EXPORT(computeSatValues_hdTsh)
VUV_SATURATED_STATE_EXPORT(computeSatValues_hs)
VUV_SATURATED_STATE_EXPORT(computeSatValues_vdTsh)
VUV_SATURATED_STATE_EXPORT(computeSatValues_vs)
VUV_SATURATED_STATE_EXPORT(computeSatValues_sdTsh)

} // extern "C"
