#pragma once
// Operations not built yet: each returns a quiet NaN (records are filled with NaN).
#include "Refrig.h"

namespace RefrigerantProperties {

template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_ph(double, double, GenRefPropertiesAll* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_ph(double, double, SatRefProperties* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_pT(double, double, GenRefPropertiesAll* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_pT(double, double, SatRefProperties* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::px_TTs(double, double, pxProperties* result, int&) const { fillPending(result); }

template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_TTs(double, double, GenRefPropertiesAll* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_TTs(double, double, SatRefProperties* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::px_Th(double, double, pxProperties* result, int&) const { fillPending(result); }

template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_Th(double, double, GenRefPropertiesAll* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_Th(double, double, SatRefProperties* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_Tx(double, double, GenRefPropertiesAll* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_Tx(double, double, SatRefProperties* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_Tsx(double, double, GenRefPropertiesAll* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_Tsx(double, double, SatRefProperties* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_hx(double, double, GenRefPropertiesAll* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_hx(double, double, SatRefProperties* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_vx(double, double, GenRefPropertiesAll* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_vx(double, double, SatRefProperties* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_dTshx(double, double, GenRefPropertiesAll* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_dTshx(double, double, SatRefProperties* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_sx(double, double, GenRefPropertiesAll* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_sx(double, double, SatRefProperties* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::px_TdTsh(double, double, pxProperties* result, int&) const { fillPending(result); }

template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_TdTsh(double, double, GenRefPropertiesAll* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_TdTsh(double, double, SatRefProperties* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::px_Ts(double, double, pxProperties* result, int&) const { fillPending(result); }

template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_Ts(double, double, GenRefPropertiesAll* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_Ts(double, double, SatRefProperties* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::px_hs(double, double, pxProperties* result, int&) const { fillPending(result); }

template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_hs(double, double, GenRefPropertiesAll* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_hs(double, double, SatRefProperties* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::px_hdTsh(double, double, pxProperties* result, int&) const { fillPending(result); }

template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_hdTsh(double, double, GenRefPropertiesAll* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_hdTsh(double, double, SatRefProperties* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::px_sdTsh(double, double, pxProperties* result, int&) const { fillPending(result); }

template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_sdTsh(double, double, GenRefPropertiesAll* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_sdTsh(double, double, SatRefProperties* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::px_Tv(double, double, pxProperties* result, int&) { fillPending(result); }

template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_Tv(double, double, GenRefPropertiesAll* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_Tv(double, double, SatRefProperties* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_pv(double, double, GenRefPropertiesAll* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_pv(double, double, SatRefProperties* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_pdTsh(double, double, GenRefPropertiesAll* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_pdTsh(double, double, SatRefProperties* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_ps(double, double, GenRefPropertiesAll* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_ps(double, double, SatRefProperties* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::px_Tsh(double, double, pxProperties* result, int&) { fillPending(result); }

template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_Tsh(double, double, GenRefPropertiesAll* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_Tsh(double, double, SatRefProperties* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::px_Tsv(double, double, pxProperties* result, int&) { fillPending(result); }

template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_Tsv(double, double, GenRefPropertiesAll* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_Tsv(double, double, SatRefProperties* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_TsdTsh(double, double, GenRefPropertiesAll* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_TsdTsh(double, double, SatRefProperties* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::px_Tss(double, double, pxProperties* result, int&) { fillPending(result); }

template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_Tss(double, double, GenRefPropertiesAll* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_Tss(double, double, SatRefProperties* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::px_vdTsh(double, double, pxProperties* result, int&) { fillPending(result); }

template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_vdTsh(double, double, GenRefPropertiesAll* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_vdTsh(double, double, SatRefProperties* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::px_vs(double, double, pxProperties* result, int&) { fillPending(result); }

template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_vs(double, double, GenRefPropertiesAll* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_vs(double, double, SatRefProperties* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::px_hv(double, double, pxProperties* result, int&) { fillPending(result); }

template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_hv(double, double, GenRefPropertiesAll* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_hv(double, double, SatRefProperties* record, int&) { fillPending(record); }

} // namespace RefrigerantProperties
