/* A host built against the installed tree: one saturation temperature, checked, and the version. */
#include <stdio.h>

#include "vuvO1233di.h"

int main(void) {
    InitialDll();
    double p = 100000.0, x = 0.0;
    double Ts = Ts_px(&p, &x);
    ReleaseDll();
    printf("Ts(1 bar) = %.4f K\n", Ts);
    printf("library version %s\n", vuvLibraryVersion());
    return (Ts > 290.0 && Ts < 292.0) ? 0 : 1;
}
