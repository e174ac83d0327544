#pragma once
// Operations not built yet: each returns a quiet NaN (records are filled with NaN).
#include "Refrig.h"

namespace RefrigerantProperties {

template <class Fluid>
void Refrigerant<Fluid>::computeGenValuesPipePH_px(double, double, GenRefPropertiesPipeph* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::computeGenValuesPipePX_px(double, double, GenRefPropertiesPipepx* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::computeGenValuesPipev2_px(double, double, GenRefPropertiesPipev2* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::computeSatValuesPipe_px(double, double, SatRefPropertiesPipe* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::computeDpGenValuesPipev2_px(double, double, GenRefPropertiesPipev2* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::computeDxGenValuesPipev2_px(double, double, GenRefPropertiesPipev2* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::computeDpSatValuesPipe_px(double, double, SatRefPropertiesPipe* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::computeDxSatValuesPipe_px(double, double, SatRefPropertiesPipe* record, int&) { fillPending(record); }

} // namespace RefrigerantProperties
