// Scalar exports: each reads its two doubles and forwards to the global instance's operation.
#include "RefrigerantInterface.h"
#include "vuvO1233di.h"

// The instance test comes before either dereference, so the pointers are not touched when nothing
// is installed. The 0.0 returned then cannot be told from a computed zero, such as the enthalpy at
// the reference state, so a host should check pgRefrigerant itself.
#define VUV_SCALAR_EXPORT(name)                                                                                        \
    VUV_EXPORT double name(double* a, double* b) {                                                                     \
        if (pgRefrigerant == nullptr)                                                                                  \
            return 0.0;                                                                                                \
        return pgRefrigerant->name(*a, *b);                                                                            \
    }

extern "C" {

// Arguments are matched by position only: a and b take the order of the name's suffix, so p_Tx
// expects the temperature first and h_ps the pressure first. Swapped pointers compile, since both
// are double*.
VUV_SCALAR_EXPORT(T_px)
VUV_SCALAR_EXPORT(Ts_px)
VUV_SCALAR_EXPORT(dTsh_px)
VUV_SCALAR_EXPORT(h_px)
VUV_SCALAR_EXPORT(rho_px)
VUV_SCALAR_EXPORT(s_px)
VUV_SCALAR_EXPORT(Cp_px)
VUV_SCALAR_EXPORT(lambda_px)
VUV_SCALAR_EXPORT(mu_px)
VUV_SCALAR_EXPORT(nu_px)
VUV_SCALAR_EXPORT(Pr_px)
VUV_SCALAR_EXPORT(CpCv_px)
VUV_SCALAR_EXPORT(n_is_px)
VUV_SCALAR_EXPORT(c_px)
VUV_SCALAR_EXPORT(x_ph)
VUV_SCALAR_EXPORT(T_ph)
VUV_SCALAR_EXPORT(Ts_ph)
VUV_SCALAR_EXPORT(dTsh_ph)
VUV_SCALAR_EXPORT(rho_ph)
VUV_SCALAR_EXPORT(s_ph)
VUV_SCALAR_EXPORT(Cp_ph)
VUV_SCALAR_EXPORT(lambda_ph)
VUV_SCALAR_EXPORT(mu_ph)
VUV_SCALAR_EXPORT(nu_ph)
VUV_SCALAR_EXPORT(Pr_ph)
VUV_SCALAR_EXPORT(CpCv_ph)
VUV_SCALAR_EXPORT(n_is_ph)
VUV_SCALAR_EXPORT(c_ph)
VUV_SCALAR_EXPORT(drhodp_ph)
VUV_SCALAR_EXPORT(drhodh_ph)
VUV_SCALAR_EXPORT(hsl_px)
VUV_SCALAR_EXPORT(hsv_px)
VUV_SCALAR_EXPORT(rhosl_px)
VUV_SCALAR_EXPORT(rhosv_px)
VUV_SCALAR_EXPORT(ssl_px)
VUV_SCALAR_EXPORT(ssv_px)
VUV_SCALAR_EXPORT(Cpsl_px)
VUV_SCALAR_EXPORT(Cpsv_px)
VUV_SCALAR_EXPORT(musl_px)
VUV_SCALAR_EXPORT(musv_px)
VUV_SCALAR_EXPORT(csl_px)
VUV_SCALAR_EXPORT(csv_px)
VUV_SCALAR_EXPORT(lambdasl_px)
VUV_SCALAR_EXPORT(lambdasv_px)
VUV_SCALAR_EXPORT(sigma_px)
VUV_SCALAR_EXPORT(cliq_px)
VUV_SCALAR_EXPORT(p_Tx)
VUV_SCALAR_EXPORT(p_Tsx)
VUV_SCALAR_EXPORT(h_pT)
VUV_SCALAR_EXPORT(h_ps)

// The glide depends on p alone; the second pointer is never read, so a null one is harmless.
VUV_EXPORT double dTglide_p(double* p, double*) {
    // Written out by hand because the macro would forward two values, while this operation takes
    // one.
    if (pgRefrigerant == nullptr)
        return 0.0;
    // The call through pgRefrigerant selects the member operation; an unqualified dTglide_p would
    // name this export.
    return pgRefrigerant->dTglide_p(*p);
}

} // extern "C"
