/* The README's PropsSI-style C call: the ported cycle, every value through vuvPropsSI. */
#include <stdio.h>

#include "vuvO1233di.h"

/* One property, or a message and 0 when the state gives none (status neither 0 nor 501). */
static double props(const char* key, const char* n1, double v1, const char* n2, double v2, int* ok) {
    double value;
    int status;
    vuvPropsSI(key, n1, &v1, n2, &v2, "R1233zd(E)", "IIR", &value, &status);
    if (status != 0 && status != 501) {
        fprintf(stderr, "%s from %s = %g, %s = %g: status %d\n", key, n1, v1, n2, v2, status);
        *ok = 0;
    }
    return value;
}

int main(void) {
    InitialDll();
    int ok = 1;
    double h1 = props("H", "T", 278.15, "Q", 1.0, &ok), s1 = props("S", "T", 278.15, "Q", 1.0, &ok);
    double p2 = props("P", "T", 313.15, "Q", 0.0, &ok), h3 = props("H", "P", p2, "Q", 0.0, &ok);
    double cop = (h1 - h3) / (props("H", "P", p2, "S", s1, &ok) - h1);
    printf("h1 = %.1f J/kg (IIR), p2 = %.0f Pa, COP = %.3f\n", h1, p2, cop);
    ReleaseDll();
    return ok && cop > 6.8 && cop < 7.0 ? 0 : 1; /* the Python example's 6.9 */
}
