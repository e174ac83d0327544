// The README's first object-interface call.
#include <cstdio>

#include "RefrigerantInterface.h"
#include "vuvO1233di.h"

int main() {
    RefrigerantProperties::RefrigerantInterface* r = createRefrigerant();
    RefrigerantProperties::GenRefProperties g;
    int status = 0;
    std::printf("data set: %s\n", getInstanceDatasetName(r)); // VUVO_DATASET's choice, or "original"
    r->computeGenValues_px(100000.0, 1.2, &g, status);            // superheated vapour at 1 bar
    const double h = r->h_px(100000.0, 1.2);
    std::printf("T = %.3f K, h = %.1f J/kg, status %d\n", g.T, h, status);
    destroyRefrigerant(r); // the interface has no virtual destructor
    return status == 0 && g.T > g.Ts ? 0 : 1;
}
