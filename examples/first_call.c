/* The README's first C call: link with vuvO1233di.so (or dlopen it). */
#include <stdio.h>

#include "vuvO1233di.h"

int main(void) {
    InitialDll();
    /* the set in use: an unknown VUVO_DATASET falls back to "original" with one line on stderr */
    printf("data set: %s\n", getDatasetName());
    double p = 100000.0, x = -0.5;        /* Pa, normalised enthalpy quality */
    printf("T = %.3f K\n", T_px(&p, &x)); /* every argument by pointer */
    double T = 300.0, Ts, h, rho, s, Cp, mu, lambda, CpCv, n_is, c, dTglide;
    int status = 0; /* a state record may keep a code passed in: start from 0 */
    computeGenValues_pT(&p, &x, &T, &Ts, &h, &rho, &s, &Cp, &mu, &lambda, &CpCv, &n_is, &c, &dTglide, &status);
    printf("at 1 bar and 300 K: x = %.4f, h = %.1f J/kg, rho = %.2f kg/m3, status %d\n", x, h, rho, status);
    ReleaseDll();
    return status == 0 && x > 1.0 ? 0 : 1; /* 300 K is above the 291 K boiling point at 1 bar */
}
