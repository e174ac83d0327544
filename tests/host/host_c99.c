/* A plain C99 host of the flat interface, built with -std=c99 -pedantic-errors -Wall -Wextra -Werror
   against the installed header: if the header stops being C it fails to build, if the exports stop
   behaving as a C host expects it fails to run. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "vuvO1233di.h"

static int passed = 0;
static int failed = 0;

static void check(int ok, const char* what) {
    if (ok) {
        ++passed;
    } else {
        ++failed;
        printf("FAILED: %s\n", what);
    }
}

static int close_to(double expected, double actual, double tolerance) {
    return fabs(actual - expected) <= tolerance * fabs(expected);
}

int main(void) {
    double p = 300000.0, x = 1.2, T, Ts, h, rho, s, Cp, mu, lambda, CpCv, n_is, c, glide;
    int status = -1;
    char name[64] = "untouched";
    char buffers[7][200];

    /* no instance yet: zero results, nothing written */
    check(T_px(&p, &x) == 0.0, "T_px before InitialDll is 0");
    getName(name);
    check(strcmp(name, "untouched") == 0, "getName before InitialDll leaves the buffer alone");
    check(pc() == 0.0, "pc before InitialDll is 0");

    InitialDll();
    check(pgRefrigerant != NULL, "InitialDll installs pgRefrigerant");
    check(Use_bilinear == true, "bilinear by default");
    T = T_px(&p, &x);
    check(T > 250.0 && T < 500.0, "T_px of superheated vapour at 300 kPa");
    check(pc() == 3572600.0, "critical pressure");

    computeGenValues_px(&p, &x, &T, &Ts, &h, &rho, &s, &Cp, &mu, &lambda, &CpCv, &n_is, &c, &glide, &status);
    check(status == 0, "computeGenValues_px status of a valid vapour state");
    check(close_to(T_px(&p, &x), T, 1e-6), "record T agrees with T_px");
    check(close_to(rho_px(&p, &x), rho, 1e-6), "position 6 is the density");
    check(T > Ts, "superheated: T above Ts");

    /* state record: T in position 3 is an input, positions 1 to 14 come back from the state found */
    {
        double p2 = p, x2 = 0.0, T2 = T, Ts2, h2, rho2, s2, Cp2, mu2, lambda2, CpCv2, n_is2, c2, glide2;
        status = 0; /* this record keeps a non-zero status passed in */
        computeGenValues_pT(&p2, &x2, &T2, &Ts2, &h2, &rho2, &s2, &Cp2, &mu2, &lambda2, &CpCv2, &n_is2, &c2, &glide2,
                            &status);
        check(status == 0, "computeGenValues_pT status");
        check(fabs(x2 - x) < 1e-4, "computeGenValues_pT finds the quality back");
        check(close_to(h, h2, 1e-5), "and the enthalpy");
    }

    getName(name);
    check(strcmp(name, "R1233zd") == 0, "getName");
    memset(buffers, 'Z', sizeof buffers);
    getVersion(buffers[0], buffers[1], buffers[2], buffers[3], buffers[4], buffers[5], buffers[6]);
    check(strcmp(buffers[0], "Refprop.9.1") == 0, "getVersion: Refprop version");
    check(buffers[2][0] == '\0' && buffers[3][0] == '\0', "getVersion: reserved fields hand out empty strings");
    check(strcmp(buffers[6], "SI") == 0, "getVersion: unit system");
    check(getRefComNum() == 1, "one component");

    InitialDll2();
    {
        double hundred = 100.0, fahrenheit = 212.0;
        check(C_to_F(&hundred) == 212.0, "C_to_F(100)");
        check(F_to_C(&fahrenheit) == 100.0, "F_to_C(212)");
    }
    ReleaseDll2();

    ReleaseDll();
    check(pgRefrigerant == NULL, "ReleaseDll clears pgRefrigerant");
    check(T_px(NULL, NULL) == 0.0, "no instance: pointers are not read");
    ReleaseDll();

    printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
