#pragma once
/// @file
/// The object interface of the property service: 240 pure virtual operations in a fixed order.
// There is deliberately no virtual destructor: it would take a vtable entry and shift every slot.
#include "records.h"
#include "status.h"
#include "vuv_export.h"

namespace RefrigerantProperties {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
/// The property service as a host of the object interface sees it.
///
/// Get an instance from createRefrigerant() and free it with destroyRefrigerant() or
/// deleteRefrigerant(): the interface has no virtual destructor, since one would take a dispatch
/// entry and shift every slot. Operation n is entry n of the dispatch table; the order, signatures
/// and constness are the binary interface. Every operation takes SI values and returns a number;
/// out-of-range inputs are extrapolated or clamped and reported through the status of the record
/// and solver operations. Instances carry no state, so any number of threads may call them.
class VUV_EXPORT RefrigerantInterface {
  public:
    /// Sets up dispatch only. Defined in the library, so that the interface's own dispatch table
    /// is emitted and exported there.
    RefrigerantInterface();

#define VUV_SLOT_A(name) virtual double name(double, double) const = 0;
#define VUV_SLOT_B(name) virtual double name(double) const = 0;
#define VUV_SLOT_C(name) virtual double name() const = 0;
#define VUV_SLOT_X(name) virtual double name(double, double, int& status) const = 0;
#define VUV_SLOT_R(name, Record) virtual void name(double, double, Record* record, int& status) = 0;
#define VUV_SLOT_PC(name) virtual void name(double, double, pxProperties* result, int& status) const = 0;
#define VUV_SLOT_PN(name) virtual void name(double, double, pxProperties* result, int& status) = 0;
#define VUV_SLOT_OTHER(ret, name, params, qualifier) virtual ret name params qualifier = 0;
#include "slots.def"
};
#pragma GCC diagnostic pop

/// Number of operations in the dispatch table.
constexpr int kRefrigerantSlotCount = 240;

} // namespace RefrigerantProperties
