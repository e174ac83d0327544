// Globals and lifecycle of the C interface.
#include "Refrig.h"
#include "vuvO1233di.h"

using RefrigerantProperties::R1233zd;
using RefrigerantProperties::Refrigerant;
using RefrigerantProperties::RefrigerantInterface;

extern "C" {

VUV_EXPORT RefrigerantInterface* pgRefrigerant = nullptr;
VUV_EXPORT bool Use_bilinear = true;

VUV_EXPORT RefrigerantInterface* createRefrigerant(void) { return new Refrigerant<R1233zd>(); }

// The interface has no virtual destructor (it would move every slot), so instances are freed as
// the one concrete class the library ever creates.
VUV_EXPORT void destroyRefrigerant(RefrigerantInterface* instance) {
    delete static_cast<Refrigerant<R1233zd>*>(instance);
}

VUV_EXPORT void deleteRefrigerant(RefrigerantInterface* instance) {
    if (instance != nullptr)
        delete static_cast<Refrigerant<R1233zd>*>(instance);
}

// A previous instance is deliberately left allocated: a host may still hold and use it.
VUV_EXPORT void InitialDll(void) { pgRefrigerant = createRefrigerant(); }

VUV_EXPORT void ReleaseDll(void) {
    destroyRefrigerant(pgRefrigerant);
    pgRefrigerant = nullptr;
}

} // extern "C"
