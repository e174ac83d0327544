#pragma once
// Operations not built yet: each returns a quiet NaN (records are filled with NaN).
#include "Refrig.h"

namespace RefrigerantProperties {

template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_px(double, double, GenRefProperties* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::computeGenValues2_px(double, double, GenRefProperties* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_px(double, double, SatRefProperties* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::computeGenDxValues_px(double, double, GenRefProperties* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::computeSatDxValues_px(double, double, SatRefProperties* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::computeGenDpValues_px(double, double, GenRefProperties* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::computeSatDpValues_px(double, double, SatRefProperties* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::computeGenThermalValues_px(double, double, GenThermalPro* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::computeGenTransportValues_px(double, double, GenTransportPro* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::computeSatThermalValues_px(double, double, SatThermalPro* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::computeSatTransportValues_px(double, double, SatTransportPro* record, int&) { fillPending(record); }

template <class Fluid>
void Refrigerant<Fluid>::computeConcentration_px(double, double, Concentration* record) { fillPending(record); }

} // namespace RefrigerantProperties
