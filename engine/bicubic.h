#pragma once
// Bicubic patch and its corner data (placeholders until the patch lands: every output is NaN).
#include <limits>

#include "Refrig.h"

namespace RefrigerantProperties {

namespace bicubic_pending {
inline void fill(double* a, int n) {
    for (int i = 0; i < n; ++i)
        a[i] = std::numeric_limits<double>::quiet_NaN();
}
} // namespace bicubic_pending

template <class Fluid>
void Refrigerant<Fluid>::bicubicCoefficient(const double*, const double*, const double*, const double*, double, double,
                                            double* c) {
    bicubic_pending::fill(c, 16);
}
template <class Fluid>
double Refrigerant<Fluid>::bicubicResults(double, double, double, double, const double*, double, double) {
    return kPendingValue;
}
template <class Fluid>
double Refrigerant<Fluid>::bcubicDxResults(double, double, double, double, const double*, double, double) {
    return kPendingValue;
}
template <class Fluid>
double Refrigerant<Fluid>::bcubicDpResults(double, double, double, double, const double*, double, double) {
    return kPendingValue;
}
template <class Fluid>
void Refrigerant<Fluid>::FGenIndexBicubic_PX(int, double, double, double* V, double* P, double* X, double* y1,
                                             double* y2, double* y12) {
    bicubic_pending::fill(V, 16), bicubic_pending::fill(P, 16), bicubic_pending::fill(X, 16);
    bicubic_pending::fill(y1, 4), bicubic_pending::fill(y2, 4), bicubic_pending::fill(y12, 4);
}
template <class Fluid>
void Refrigerant<Fluid>::getGenCornerPXValueBicubic(int, double, double, int, int, double* P, double* X) {
    bicubic_pending::fill(P, 16), bicubic_pending::fill(X, 16);
}
template <class Fluid>
void Refrigerant<Fluid>::ComputeGenCornerDerivativeBicubic(int, double, double, int, int, double* P, double* X,
                                                           double* V, double* y1, double* y2, double* y12) {
    bicubic_pending::fill(V, 16), bicubic_pending::fill(P, 16), bicubic_pending::fill(X, 16);
    bicubic_pending::fill(y1, 4), bicubic_pending::fill(y2, 4), bicubic_pending::fill(y12, 4);
}
template <class Fluid>
int Refrigerant<Fluid>::computeGenErrorFlagBicubic(double, double, int, int) {
    return -1;
}
template <class Fluid>
void Refrigerant<Fluid>::FSatIndexBicubic_PX(int, double, double, double* V, double* P, double* X, double* y1,
                                             double* y2, double* y12) {
    bicubic_pending::fill(V, 16), bicubic_pending::fill(P, 16), bicubic_pending::fill(X, 16);
    bicubic_pending::fill(y1, 4), bicubic_pending::fill(y2, 4), bicubic_pending::fill(y12, 4);
}
template <class Fluid>
void Refrigerant<Fluid>::FConIndexBicubic_PX(int, double, double, double* V, double* P, double* X, double* y1,
                                             double* y2, double* y12) {
    bicubic_pending::fill(V, 16), bicubic_pending::fill(P, 16), bicubic_pending::fill(X, 16);
    bicubic_pending::fill(y1, 4), bicubic_pending::fill(y2, 4), bicubic_pending::fill(y12, 4);
}
template <class Fluid>
void Refrigerant<Fluid>::getSatCornerPXValueBicubic(double, double, int, int, double* P, double* X) {
    bicubic_pending::fill(P, 16), bicubic_pending::fill(X, 16);
}
template <class Fluid>
void Refrigerant<Fluid>::ComputeSatCornerDerivativeBicubic(int, double, double, int, int, const double*, const double*,
                                                           double* V, double* y1, double* y2, double* y12) {
    bicubic_pending::fill(V, 16), bicubic_pending::fill(y1, 4), bicubic_pending::fill(y2, 4),
        bicubic_pending::fill(y12, 4);
}
template <class Fluid>
void Refrigerant<Fluid>::ComputeConCornerDerivativeBicubic(int, double, double, int, int, const double*, const double*,
                                                           double* V, double* y1, double* y2, double* y12) {
    bicubic_pending::fill(V, 16), bicubic_pending::fill(y1, 4), bicubic_pending::fill(y2, 4),
        bicubic_pending::fill(y12, 4);
}

} // namespace RefrigerantProperties
