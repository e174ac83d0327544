// Globals, lifecycle and C exports of the unit-conversion service.
#include "Constant.h"
#include "vuvO1233di.h"

using ozr::Constant;
using ozr::unitInterface;

#define VUV_UNIT_EXPORT1(name)                                                                                         \
    VUV_EXPORT double name(double* a) {                                                                                \
        if (unitRefrigerant == nullptr)                                                                                \
            return 0.0;                                                                                                \
        return unitRefrigerant->name(*a);                                                                              \
    }
#define VUV_UNIT_EXPORT2(name)                                                                                         \
    VUV_EXPORT double name(double* a, double* b) {                                                                     \
        if (unitRefrigerant == nullptr)                                                                                \
            return 0.0;                                                                                                \
        return unitRefrigerant->name(*a, *b);                                                                          \
    }

extern "C" {

VUV_EXPORT unitInterface* unitRefrigerant = nullptr;

VUV_EXPORT Constant* createUnit(void) { return new Constant(); }

VUV_EXPORT void deleteUnit(unitInterface* instance) {
    if (instance == nullptr)
        return;
    // The interface has no virtual destructor (it would move every slot) and Constant stays open
    // for host subclasses, so the compiler cannot prove the dynamic type; the library only ever
    // creates Constant, and Constant holds nothing that needs destroying.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdelete-non-virtual-dtor"
    delete static_cast<Constant*>(instance);
#pragma GCC diagnostic pop
}

// A previous instance is deliberately left allocated: a host may still hold and use it.
VUV_EXPORT void InitialDll2(void) { unitRefrigerant = createUnit(); }

VUV_EXPORT void ReleaseDll2(void) {
    deleteUnit(unitRefrigerant);
    unitRefrigerant = nullptr;
}

VUV_UNIT_EXPORT1(F_to_K)
VUV_UNIT_EXPORT1(K_to_F)
VUV_UNIT_EXPORT1(F_to_C)
VUV_UNIT_EXPORT1(C_to_F)
VUV_UNIT_EXPORT1(K_to_C)
VUV_UNIT_EXPORT1(C_to_K)
VUV_UNIT_EXPORT1(FK_to_R)
VUV_UNIT_EXPORT1(FkPa_to_Pa)
VUV_UNIT_EXPORT1(FPa_to_kPa)
VUV_UNIT_EXPORT1(FuPas_to_Pas)
VUV_UNIT_EXPORT1(kPa_to_psi)
VUV_UNIT_EXPORT1(psi_to_kPa)
VUV_UNIT_EXPORT1(FWPermK_to_BtuPerhrftR)
VUV_UNIT_EXPORT1(FkgPerms_to_lbmPerfthr)
VUV_UNIT_EXPORT1(NPerm_to_lbfPerft)
VUV_UNIT_EXPORT1(FNPerm_to_dynPercm)
VUV_UNIT_EXPORT1(mPers_to_ftPers)

VUV_UNIT_EXPORT2(Mol_to_kg)
VUV_UNIT_EXPORT2(Rho_Mol_to_kg)
VUV_UNIT_EXPORT2(JPerMol_to_BtuPerlbm)
VUV_UNIT_EXPORT2(Rho_Mol_to_Btu)
VUV_UNIT_EXPORT2(JPerMolK_to_BtuPerlbmK)

} // extern "C"
