#pragma once
// Refrigerant<Fluid>: the implementation of every interface operation for one fluid class. It has no
// data of its own (an instance is its dispatch pointer); everything it reads is a static member of
// Fluid. Member definitions live in the role headers included by Refrig.cpp:
//   lookup.h, bicubic.h       cell location, interpolation, validity flags, partial derivatives
//   forward.h, records.h,     single-property accessors and property records at (p, x)
//   pipe_records.h
//   solve_*.h, state_records.h  state solvers and the records built on them
//   metadata.h                texts, constants and version queries
#include <limits>

#include "RefrigerantInterface.h"
#include "globals.h"

namespace RefrigerantProperties {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
template <class Fluid>
class VUV_EXPORT Refrigerant final : public RefrigerantInterface, public Fluid {
  public:
    Refrigerant() = default;

#define VUV_SLOT_A(name) double name(double, double) const override;
#define VUV_SLOT_B(name) double name(double) const override;
#define VUV_SLOT_C(name) double name() const override;
#define VUV_SLOT_X(name) double name(double, double, int& status) const override;
#define VUV_SLOT_R(name, Record) void name(double, double, Record* record, int& status) override;
#define VUV_SLOT_PC(name) void name(double, double, pxProperties* result, int& status) const override;
#define VUV_SLOT_PN(name) void name(double, double, pxProperties* result, int& status) override;
#define VUV_SLOT_OTHER(ret, name, params, qualifier) ret name params qualifier override;
#include "slots.def"

    // Non-virtual members, declared by role.
#include "members_lookup.inc"
#include "members_bicubic.inc"
#include "members_forward.inc"
#include "members_solvers.inc"

  private:
    // Marks an operation that is not built yet; see the pending-operations test.
    static constexpr double kPendingValue = std::numeric_limits<double>::quiet_NaN();
    template <class Record> static void fillPending(Record* record) {
        double* field = reinterpret_cast<double*>(record);
        for (unsigned i = 0; i < sizeof(Record) / sizeof(double); ++i)
            field[i] = kPendingValue;
    }
};
#pragma GCC diagnostic pop

extern template class Refrigerant<R1233zd>;
extern template class Refrigerant<R1233zdCurrent>;

} // namespace RefrigerantProperties
