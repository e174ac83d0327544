// Batch evaluation: one operation of the object interface over arrays of states. The operation list
// is generated from the slot list, so it follows the interface without a hand-kept copy; each entry
// carries a loop over the states that calls the operation exactly as a host would, one state at a time.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <typeinfo>

#include "Refrig.h"
#include "batch_kernels.h"
#include "sat_status.h"
#include "state_entry.h"
#include "vuvO1233di.h"

namespace {

using namespace RefrigerantProperties;
using vuvbatch::Args;

// One output of a record operation: the name callers see and the byte position of its double in
// the record. The loops copy sizeof(double) bytes from that offset, so a member of another type
// must not be listed.
struct Field {
    const char* name;
    std::size_t offset;
};

// The member's own spelling becomes the published output name, so renaming a member of a record
// also changes what vuvBatchOutputName returns for it.
#define VUV_FIELD(Record, f) Field{#f, offsetof(Record, f)}

// The position in a list is the output number k that callers use to index outputs and strides.
// Reordering entries therefore moves results to other arrays without a compile error.
constexpr Field kGenRefFields[] = {
    VUV_FIELD(GenRefProperties, T),      VUV_FIELD(GenRefProperties, Ts),   VUV_FIELD(GenRefProperties, v),
    VUV_FIELD(GenRefProperties, h),      VUV_FIELD(GenRefProperties, s),    VUV_FIELD(GenRefProperties, Cp),
    VUV_FIELD(GenRefProperties, mu),     VUV_FIELD(GenRefProperties, lambda), VUV_FIELD(GenRefProperties, CpCv),
    VUV_FIELD(GenRefProperties, n_is),   VUV_FIELD(GenRefProperties, c),    VUV_FIELD(GenRefProperties, dTglide)};
// computeGenValues2_px fills the thermal head of the record only.
constexpr Field kGenRefShortFields[] = {VUV_FIELD(GenRefProperties, T), VUV_FIELD(GenRefProperties, Ts),
                                        VUV_FIELD(GenRefProperties, v), VUV_FIELD(GenRefProperties, h),
                                        VUV_FIELD(GenRefProperties, s)};
// With 15 entries this is the longest list here, so the outBase and outStride arrays of Args need
// room for at least 15 outputs.
constexpr Field kSatRefFields[] = {
    VUV_FIELD(SatRefProperties, vsl),      VUV_FIELD(SatRefProperties, vsv),      VUV_FIELD(SatRefProperties, hsl),
    VUV_FIELD(SatRefProperties, hsv),      VUV_FIELD(SatRefProperties, ssl),      VUV_FIELD(SatRefProperties, ssv),
    VUV_FIELD(SatRefProperties, Cpsl),     VUV_FIELD(SatRefProperties, Cpsv),     VUV_FIELD(SatRefProperties, musl),
    VUV_FIELD(SatRefProperties, musv),     VUV_FIELD(SatRefProperties, lambdasl), VUV_FIELD(SatRefProperties, lambdasv),
    VUV_FIELD(SatRefProperties, sigma),    VUV_FIELD(SatRefProperties, csl),      VUV_FIELD(SatRefProperties, csv)};
constexpr Field kGenThermalFields[] = {VUV_FIELD(GenThermalPro, h),  VUV_FIELD(GenThermalPro, s),
                                       VUV_FIELD(GenThermalPro, T),  VUV_FIELD(GenThermalPro, Ts),
                                       VUV_FIELD(GenThermalPro, rho), VUV_FIELD(GenThermalPro, dTsh)};
constexpr Field kGenTransportFields[] = {VUV_FIELD(GenTransportPro, Cp),   VUV_FIELD(GenTransportPro, mu),
                                         VUV_FIELD(GenTransportPro, lambda), VUV_FIELD(GenTransportPro, CpCv),
                                         VUV_FIELD(GenTransportPro, n_is), VUV_FIELD(GenTransportPro, c),
                                         VUV_FIELD(GenTransportPro, dTglide)};
constexpr Field kSatThermalFields[] = {VUV_FIELD(SatThermalPro, rhosl), VUV_FIELD(SatThermalPro, rhosv),
                                       VUV_FIELD(SatThermalPro, hsl),   VUV_FIELD(SatThermalPro, hsv),
                                       VUV_FIELD(SatThermalPro, ssl),   VUV_FIELD(SatThermalPro, ssv)};
constexpr Field kSatTransportFields[] = {
    VUV_FIELD(SatTransportPro, Cpsl),     VUV_FIELD(SatTransportPro, Cpsv),  VUV_FIELD(SatTransportPro, musl),
    VUV_FIELD(SatTransportPro, musv),     VUV_FIELD(SatTransportPro, lambdasl), VUV_FIELD(SatTransportPro, lambdasv),
    VUV_FIELD(SatTransportPro, sigma),    VUV_FIELD(SatTransportPro, csl),   VUV_FIELD(SatTransportPro, csv)};
constexpr Field kPipePHFields[] = {
    VUV_FIELD(GenRefPropertiesPipeph, T),      VUV_FIELD(GenRefPropertiesPipeph, Ts),
    VUV_FIELD(GenRefPropertiesPipeph, rho),    VUV_FIELD(GenRefPropertiesPipeph, Cp),
    VUV_FIELD(GenRefPropertiesPipeph, mu),     VUV_FIELD(GenRefPropertiesPipeph, lambda),
    VUV_FIELD(GenRefPropertiesPipeph, drhodp), VUV_FIELD(GenRefPropertiesPipeph, drhodh)};
constexpr Field kPipePXFields[] = {
    VUV_FIELD(GenRefPropertiesPipepx, T),  VUV_FIELD(GenRefPropertiesPipepx, Ts), VUV_FIELD(GenRefPropertiesPipepx, rho),
    VUV_FIELD(GenRefPropertiesPipepx, h),  VUV_FIELD(GenRefPropertiesPipepx, Cp), VUV_FIELD(GenRefPropertiesPipepx, mu),
    VUV_FIELD(GenRefPropertiesPipepx, lambda), VUV_FIELD(GenRefPropertiesPipepx, hp),
    VUV_FIELD(GenRefPropertiesPipepx, hx), VUV_FIELD(GenRefPropertiesPipepx, vp), VUV_FIELD(GenRefPropertiesPipepx, vx)};
constexpr Field kPipeV2Fields[] = {
    VUV_FIELD(GenRefPropertiesPipev2, T),  VUV_FIELD(GenRefPropertiesPipev2, Ts), VUV_FIELD(GenRefPropertiesPipev2, rho),
    VUV_FIELD(GenRefPropertiesPipev2, Cp), VUV_FIELD(GenRefPropertiesPipev2, mu), VUV_FIELD(GenRefPropertiesPipev2, lambda)};
constexpr Field kSatPipeFields[] = {
    VUV_FIELD(SatRefPropertiesPipe, rhosl),    VUV_FIELD(SatRefPropertiesPipe, rhosv),
    VUV_FIELD(SatRefPropertiesPipe, hsl),      VUV_FIELD(SatRefPropertiesPipe, hsv),
    VUV_FIELD(SatRefPropertiesPipe, Cpsl),     VUV_FIELD(SatRefPropertiesPipe, Cpsv),
    VUV_FIELD(SatRefPropertiesPipe, musl),     VUV_FIELD(SatRefPropertiesPipe, musv),
    VUV_FIELD(SatRefPropertiesPipe, lambdasl), VUV_FIELD(SatRefPropertiesPipe, lambdasv),
    VUV_FIELD(SatRefPropertiesPipe, sigma)};
constexpr Field kGenAllFields[] = {
    VUV_FIELD(GenRefPropertiesAll, p),      VUV_FIELD(GenRefPropertiesAll, x),    VUV_FIELD(GenRefPropertiesAll, T),
    VUV_FIELD(GenRefPropertiesAll, Ts),     VUV_FIELD(GenRefPropertiesAll, v),    VUV_FIELD(GenRefPropertiesAll, h),
    VUV_FIELD(GenRefPropertiesAll, s),      VUV_FIELD(GenRefPropertiesAll, Cp),   VUV_FIELD(GenRefPropertiesAll, mu),
    VUV_FIELD(GenRefPropertiesAll, lambda), VUV_FIELD(GenRefPropertiesAll, CpCv), VUV_FIELD(GenRefPropertiesAll, n_is),
    VUV_FIELD(GenRefPropertiesAll, c),      VUV_FIELD(GenRefPropertiesAll, dTglide)};
// One component: the first element of each phase is the whole of what the operation writes.
static_assert(R1233zd::NC == 1 && R1233zdCurrent::NC == 1, "the concentration operation names one liquid and one vapour field");
// Offsets of the two phase arrays themselves, which are also the offsets of their first elements.
// With a single component, one double from each is enough.
constexpr Field kConcentrationFields[] = {Field{"cliq", offsetof(Concentration, cliq)},
                                          Field{"cvap", offsetof(Concentration, cvap)}};
#undef VUV_FIELD

// A view of one of the static lists above. It owns nothing and can be copied freely, because the
// arrays live as long as the program.
struct FieldList {
    const Field* fields;
    int count;
};

// Declared without a definition, so a record type that has no field list fails to compile as soon
// as an operation returns it.
template <class Record> struct RecordFields;
// Ties a record type to its list and compares sizes: 12 fields of 8 bytes must give the 96 bytes
// of GenRefProperties. This catches a forgotten member, but not two entries in the wrong order or
// one listed twice.
#define VUV_RECORD_FIELDS(Record, list)                                                                                \
    template <> struct RecordFields<Record> {                                                                          \
        static constexpr FieldList value{list, static_cast<int>(sizeof(list) / sizeof(list[0]))};                      \
        static_assert(sizeof(list) / sizeof(list[0]) * sizeof(double) == sizeof(Record), "every field is listed");     \
    };
VUV_RECORD_FIELDS(GenRefProperties, kGenRefFields)
VUV_RECORD_FIELDS(SatRefProperties, kSatRefFields)
VUV_RECORD_FIELDS(GenThermalPro, kGenThermalFields)
VUV_RECORD_FIELDS(GenTransportPro, kGenTransportFields)
VUV_RECORD_FIELDS(SatThermalPro, kSatThermalFields)
VUV_RECORD_FIELDS(SatTransportPro, kSatTransportFields)
VUV_RECORD_FIELDS(GenRefPropertiesPipeph, kPipePHFields)
VUV_RECORD_FIELDS(GenRefPropertiesPipepx, kPipePXFields)
VUV_RECORD_FIELDS(GenRefPropertiesPipev2, kPipeV2Fields)
VUV_RECORD_FIELDS(SatRefPropertiesPipe, kSatPipeFields)
VUV_RECORD_FIELDS(GenRefPropertiesAll, kGenAllFields)
#undef VUV_RECORD_FIELDS

constexpr bool sameName(const char* a, const char* b) {
    // Walks both strings while they agree. It is constexpr because run and validity choose their
    // branches by operation name at compile time.
    while (*a != '\0' && *a == *b) {
        ++a;
        ++b;
    }
    // Equal only if both strings ended together: "T" against "T_px" stops at the terminator on one
    // side and at the underscore on the other, which differ.
    return *a == *b;
}

// The fields an operation writes: the whole record, except for the short general list.
template <class Record> constexpr FieldList recordFields(const char* op) {
    // The 5 is the length of kGenRefShortFields, written by hand, and has to change together with
    // that list.
    return sameName(op, "computeGenValues2_px") ? FieldList{kGenRefShortFields, 5} : RecordFields<Record>::value;
}

// The name of an operation without its input suffix ("T" of "T_px"); a name without suffix stays whole.
template <std::size_t N> struct Stem {
    // Zero-filled and as large as the whole name with its terminator, so the copied stem is
    // terminated whatever its length.
    char text[N]{};
    constexpr explicit Stem(const char (&name)[N]) {
        // Starts at the full length, which is kept when there is no underscore. Otherwise the last
        // underscore wins: "n_is_px" has them at 1 and 4, so end becomes 4 and the stem is "n_is".
        std::size_t end = N - 1;
        for (std::size_t i = 0; i + 1 < N; ++i)
            if (name[i] == '_')
                end = i;
        for (std::size_t i = 0; i < end; ++i)
            text[i] = name[i];
    }
};

// The outputs of the operations that return a pxProperties: p is output 0 and x is output 1.
constexpr Field kPxFields[] = {Field{"p", offsetof(pxProperties, p)}, Field{"x", offsetof(pxProperties, x)}};

using Evaluator = int (*)(RefrigerantInterface&, const Args&);

// Decides which loop run falls back to and how outputs are counted and named. Value and Quality
// have one output named by the stem, and Quality adds a status; Record and Concentration take
// their outputs from a field list.
enum class Kind { Value, Quality, Record, Concentration };

// One row of the operation tables, holding what the query functions report and the function that
// does the work. The strings and lists it points to are static, so the pointers may be handed to
// callers.
struct Operation {
    const char* name;
    const char* stem; // the output name of a one-output operation
    Kind kind;
    int inputs;
    // For Value and Quality the pointer is null, so check the kind before reading a field.
    FieldList fields; // Record and Concentration operations
    // True if the operation itself reports a status; evaluateWith then insists on a status array
    // even for an unchecked call.
    bool hasStatus;
    Evaluator eval;
    // Null for the other kinds: those with a status already report validity themselves, and
    // evaluateWith fills in the status of computeConcentration_px.
    Evaluator checked = nullptr; // value operations: eval, with each state's validity as its status
};

// One class per operation: `call` invokes it on an instance of class C. With C the interface it is a
// call through the dispatch table; with a final concrete class the compiler binds it directly.
#define VUV_OP_HEAD(name, opKind, opInputs, opStatus)                                                                  \
    struct Op_##name {                                                                                                 \
        static constexpr const char* kName = #name;                                                                    \
        static constexpr Stem<sizeof(#name)> kStem{#name};                                                             \
        static constexpr Kind kKind = opKind;                                                                          \
        static constexpr int kInputs = opInputs;                                                                       \
        static constexpr bool kStatus = opStatus;
// The call functions of value operations share one signature with two inputs, so that runValues
// needs no case for the number of inputs.
#define VUV_SLOT_A(name)                                                                                               \
    VUV_OP_HEAD(name, Kind::Value, 2, false)                                                                           \
    template <class C> static double call(C& c, double a, double b) { return c.name(a, b); }                          \
    };
// The second argument is accepted and dropped; runValues passes 0.0 for it.
#define VUV_SLOT_B(name)                                                                                               \
    VUV_OP_HEAD(name, Kind::Value, 1, false)                                                                           \
    template <class C> static double call(C& c, double a, double) { return c.name(a); }                               \
    };
// Both arguments are dropped. A batch of such an operation writes the same call's result once for
// each of the n states.
#define VUV_SLOT_C(name)                                                                                               \
    VUV_OP_HEAD(name, Kind::Value, 0, false)                                                                           \
    template <class C> static double call(C& c, double, double) { return c.name(); }                                  \
    };
#define VUV_SLOT_X(name)                                                                                               \
    VUV_OP_HEAD(name, Kind::Quality, 2, true)                                                                          \
    template <class C> static double call(C& c, double a, double b, int& status) { return c.name(a, b, status); }     \
    };
// Result and kFields are what runRecords needs to create a record and to take it apart without
// knowing its type.
#define VUV_RECORD_OP(name, RecordType, fieldList, opStatus)                                                               \
    VUV_OP_HEAD(name, Kind::Record, 2, opStatus)                                                                       \
    using Result = RecordType;                                                                                             \
    static constexpr FieldList kFields = fieldList;                                                                    \
    template <class C> static void call(C& c, double a, double b, RecordType* r, int& status) {                           \
        c.name(a, b, r, status);                                                                                       \
    }                                                                                                                  \
    };
#define VUV_SLOT_R(name, RecordType) VUV_RECORD_OP(name, RecordType, recordFields<RecordType>(#name), true)
// The parentheses around the FieldList are needed: the preprocessor does not treat braces as
// grouping, so the comma inside them would otherwise split it into two macro arguments.
#define VUV_SLOT_PC(name) VUV_RECORD_OP(name, pxProperties, (FieldList{kPxFields, 2}), true)
#define VUV_SLOT_PN(name) VUV_RECORD_OP(name, pxProperties, (FieldList{kPxFields, 2}), true)
// Pastes the slot's name onto VUV_OTHER_. The empty definitions below make a text slot vanish,
// while a name without a definition is left behind as an unknown identifier and stops the build.
#define VUV_SLOT_OTHER(ret, name, params, qualifier) VUV_OTHER_##name
// The slots that are not numeric operations have no batch form; a new one must be classified here.
#define VUV_OTHER_getRefComposition
#define VUV_OTHER_getName
#define VUV_OTHER_getVersion
#define VUV_OTHER_getRefComNum
#define VUV_OTHER_getVersionInfo
#define VUV_OTHER_getUnitInfo
#define VUV_OTHER_getFldFileInfo
// The status parameter exists only to match the other record operations. This one never writes it,
// and with kStatus false runRecords does not store it either.
#define VUV_OTHER_computeConcentration_px                                                                              \
    VUV_OP_HEAD(computeConcentration_px, Kind::Concentration, 2, false)                                                \
    using Result = Concentration;                                                                                      \
    static constexpr FieldList kFields{kConcentrationFields, 2};                                                       \
    template <class C> static void call(C& c, double a, double b, Concentration* r, int&) {                           \
        c.computeConcentration_px(a, b, r);                                                                            \
    }                                                                                                                  \
    };
#include "slots.def"
#undef VUV_OTHER_computeConcentration_px

// The loops. Each state is one call exactly as a host makes it: inputs as given, the status starting
// at 0, the record a fresh local of which only the written fields are copied out.
template <class Op, class C> void runValues(C& c, const Args& a) {
    // An input the operation does not have is replaced by 0.0 without touching its pointer, which
    // evaluateWith allows to be null in that case.
    for (std::size_t i = 0; i < a.n; ++i)
        a.put(0, i, Op::call(c, Op::kInputs > 0 ? a.in0(i) : 0.0, Op::kInputs > 1 ? a.in1(i) : 0.0));
}

template <class Op, class C> void runQuality(C& c, const Args& a) {
    // Both inputs are read before the result is stored, which is what lets the output be the same
    // array as an input.
    for (std::size_t i = 0; i < a.n; ++i) {
        int status = 0;
        a.put(0, i, Op::call(c, a.in0(i), a.in1(i), status));
        a.putStatus(i, status);
    }
}

// The saturated pipe derivative records leave the status alone; the batch reports for them the status of
// the saturated derivative record at the same inputs, which depends on the inputs alone.
template <class Op> constexpr bool kSaturatedPipeDerivative =
    sameName(Op::kName, "computeDpSatValuesPipe_px") || sameName(Op::kName, "computeDxSatValuesPipe_px");

// An implementation served through its dispatch table is judged against this library's pressure range
// (both data sets share it), so that it still sees one call per state.
template <class C> int saturatedDerivativeStatus(double p, double x) {
    if constexpr (std::is_same_v<C, RefrigerantInterface>)
        return saturatedRecordStatus<R1233zd>(p, x);
    else
        return saturatedRecordStatus<C>(p, x);
}

// Fallback loop for operations that fill a struct: call into a local record, settle the status,
// then scatter the listed fields over the output arrays.
template <class Op, class C> void runRecords(C& c, const Args& a) {
    constexpr FieldList fields = Op::kFields;
    for (std::size_t i = 0; i < a.n; ++i) {
        // Created anew for each state, so a field the operation leaves alone cannot carry a value
        // over from the previous state.
        typename Op::Result record{};
        int status = 0;
        Op::call(c, a.in0(i), a.in1(i), &record, status);
        // Must stay ahead of the puts below: the inputs are read again here, and an output may be
        // the same array as an input, in which case in0(i) would already hold a result.
        if constexpr (kSaturatedPipeDerivative<Op>)
            status = saturatedDerivativeStatus<C>(a.in0(i), a.in1(i));
        const char* bytes = reinterpret_cast<const char*>(&record);
        // Going through byte offsets lets one loop serve all the record types; memcpy reads each
        // double without casting the record to another type.
        for (int k = 0; k < fields.count; ++k) {
            double v;
            std::memcpy(&v, bytes + fields.fields[k].offset, sizeof v);
            a.put(k, i, v);
        }
        // False only for computeConcentration_px, whose statuses evaluateWith writes before the
        // loop in a checked call. Storing the untouched 0 here would overwrite them.
        if (Op::kStatus)
            a.putStatus(i, status);
    }
}

// Operations that are one bilinear lookup of a GEN column (or its reciprocal), with their column.
struct GenColumnOp {
    const char* name;
    // Becomes a template argument of the block kernels, so it has to be known at compile time.
    int column;
    // Set for a density, which is read from the specific volume column: rho_px and v_px both use
    // column 4, and only rho_px inverts the result.
    bool reciprocal;
};
// Listing an operation here sends it to genColumn instead of the loop of single calls, but only in
// bilinear mode and for the direct classes.
constexpr GenColumnOp kGenColumnOps[] = {
    {"T_px", 2, false},  {"Ts_px", 3, false},     {"v_px", 4, false},    {"rho_px", 4, true},
    {"h_px", 5, false},  {"s_px", 6, false},      {"Cp_px", 8, false},   {"mu_px", 9, false},
    {"lambda_px", 10, false}, {"CpCv_px", 11, false}, {"n_is_px", 12, false}, {"c_px", 13, false},
};
// The same lookups at (p, x_ph(p, h)).
constexpr GenColumnOp kPhColumnOps[] = {
    {"T_ph", 2, false},  {"Ts_ph", 3, false},     {"rho_ph", 4, true},    {"s_ph", 6, false},
    {"Cp_ph", 8, false}, {"mu_ph", 9, false},     {"lambda_ph", 10, false}, {"CpCv_ph", 11, false},
    {"n_is_ph", 12, false}, {"c_ph", 13, false},
};
// Returns a pointer into the static list, or null for a name not in it. Being constexpr, the null
// test can select a branch by if constexpr, and the entry can then be read at compile time.
template <std::size_t N> constexpr const GenColumnOp* columnOp(const GenColumnOp (&list)[N], const char* name) {
    for (const GenColumnOp& g : list)
        if (sameName(g.name, name))
            return &g;
    return nullptr;
}
constexpr const GenColumnOp* genColumnOp(const char* name) { return columnOp(kGenColumnOps, name); }
constexpr const GenColumnOp* phColumnOp(const char* name) { return columnOp(kPhColumnOps, name); }
// Chooses the loop for one operation on one class. The interface type goes straight to the loops
// of single calls at the end; a concrete class first tries the block kernel that fits the
// operation's name, and falls through to the same loops if there is none or the mode rules it out.
template <class Op, class C> void run(C& c, const Args& a) {
    if constexpr (!std::is_same_v<C, RefrigerantInterface>) {
        if constexpr (genColumnOp(Op::kName) != nullptr) {
            // The global mode is read at run time, once per batch at this point. In bicubic mode
            // control drops to the loops at the end, since the column kernels are bilinear.
            if (Use_bilinear) {
                // Copied into a constexpr local so that its column can be a template argument and
                // its reciprocal flag can pick the Post type.
                constexpr GenColumnOp g = *genColumnOp(Op::kName);
                using Post = std::conditional_t<g.reciprocal, vuvbatch::Reciprocal, vuvbatch::Identity>;
                // The kernel also receives the operation's ordinary single call, which gives it
                // the same route to a result that runValues takes.
                vuvbatch::genColumn<C, g.column, Post>(a, [&c](double p, double x) { return Op::call(c, p, x); });
                return;
            }
        } else if constexpr (sameName(Op::kName, "computeGenValues_px") || sameName(Op::kName, "computeGenValues2_px")) {
            // the short list is bilinear in both modes
            if (Use_bilinear || sameName(Op::kName, "computeGenValues2_px")) {
                using Layout = std::conditional_t<sameName(Op::kName, "computeGenValues_px"), vuvbatch::GeneralList,
                                                  vuvbatch::ShortList>;
                vuvbatch::pxRecord<C, Layout>(a, [&c](double p, double x, double* fields, int& status) {
                    GenRefProperties record{};
                    Op::call(c, p, x, &record, status);
                    // Copies the leading kCount doubles in memory order, so the layout's outputs
                    // must be the first members of GenRefProperties in the same sequence. The
                    // short list relies on its five fields standing at the front.
                    std::memcpy(fields, &record, Layout::kCount * sizeof(double));
                });
                return;
            }
        } else if constexpr (sameName(Op::kName, "x_ph") && vuvbatch::kSharedRows<C>) {
            // Only the bilinear search has a block form here; otherwise x_ph is served state by
            // state below.
            if (Use_bilinear) {
                vuvbatch::phQualityOf<C>(a, [&c](double p, double h) { return Op::call(c, p, h); });
                return;
            }
        } else if constexpr (sameName(Op::kName, "computeGenValues_ph") && vuvbatch::kSharedRows<C>) {
            if (Use_bilinear) {
                vuvbatch::phRecord<C>(a, [&c](double p, double h, double* fields, int& status) {
                    GenRefPropertiesAll record{};
                    Op::call(c, p, h, &record, status);
                    // The whole record is copied, so the buffer passed in must hold 14 doubles.
                    // The size check on kGenAllFields guarantees that the record is exactly that
                    // long.
                    std::memcpy(fields, &record, sizeof record);
                });
                return;
            }
        } else if constexpr (phColumnOp(Op::kName) != nullptr && vuvbatch::kSharedRows<C>) {
            // These operations search for x first and then read one column, so the kernel takes
            // (p, h) and the fallback call is the complete ph operation.
            if (Use_bilinear) {
                constexpr GenColumnOp g = *phColumnOp(Op::kName);
                using Post = std::conditional_t<g.reciprocal, vuvbatch::Reciprocal, vuvbatch::Identity>;
                vuvbatch::phColumn<C, g.column, Post>(a, [&c](double p, double h) { return Op::call(c, p, h); });
                return;
            }
        }
    }
    // Reached by the interface type, by operations without a kernel and by bicubic mode.
    // Concentration shares the record loop.
    if constexpr (Op::kKind == Kind::Value) {
        runValues<Op>(c, a);
    } else if constexpr (Op::kKind == Kind::Quality) {
        runQuality<Op>(c, a);
    } else {
        runRecords<Op>(c, a);
    }
}

// The concrete classes with a directly bound loop (and the block kernels of batch_kernels.h); any
// other implementation of the interface is served through its dispatch table.
template <class... Classes> struct ClassList {};
using DirectClasses = ClassList<Refrigerant<R1233zd>, Refrigerant<R1233zdCurrent>>;

// End of the recursion: no listed class matched, so the operation runs through the virtual
// functions of the interface.
template <class Op> void dispatch(RefrigerantInterface& r, const Args& a, ClassList<>) { run<Op>(r, a); }
template <class Op, class C, class... Rest>
void dispatch(RefrigerantInterface& r, const Args& a, ClassList<C, Rest...>) {
    // Compares the exact dynamic type, which makes the static_cast valid. Otherwise the next class
    // in the list is tried. The test is made once per batch, not once per state.
    if (typeid(r) == typeid(C))
        run<Op>(static_cast<C&>(r), a);
    else
        dispatch<Op>(r, a, ClassList<Rest...>{});
}

// Gives each operation a plain function whose address fits the Evaluator pointer of the table; the
// loops themselves report no error, hence the constant 0.
template <class Op> int evaluate(RefrigerantInterface& r, const Args& a) {
    dispatch<Op>(r, a, DirectClasses{});
    return 0;
}

// ---- the validity of the state a value belongs to ----

constexpr bool contains(const char* s, const char* part) {
    // Tries each position of s. The inner loop cannot run past the end, because the terminator of
    // s differs from any character of part that is still to be matched.
    for (; *s != '\0'; ++s) {
        const char* a = s;
        const char* b = part;
        while (*b != '\0' && *a == *b) {
            ++a;
            ++b;
        }
        if (*b == '\0')
            return true;
    }
    return false;
}

// The values (and slopes) of the saturated phases at (p, x), read from the saturated table.
constexpr bool saturatedValue(const char* name) {
    // Works on fragments of the name. A new _px value whose name contains one of them is judged by
    // the saturated table's status, and one without them by the general flag, so check this list
    // when adding a slot.
    return contains(name, "sl_") || contains(name, "sv_") || contains(name, "sldx") || contains(name, "sldp") ||
           contains(name, "svdx") || contains(name, "svdp") || contains(name, "sigma") || contains(name, "cliq");
}

// The flag of the general record at (p, x): 0, 501, 302 or 303.
template <class C> int generalFlag(C& c, double p, double x) {
    if constexpr (std::is_same_v<C, RefrigerantInterface>) {
        // The record is needed only to make the call; its contents are thrown away and the status
        // is kept.
        GenThermalPro record{};
        int status = 0;
        c.computeGenThermalValues_px(p, x, &record, status);
        return status;
    } else {
        int row = 0, col = 0;
        double xre = 0.0;
        // Fills row, col and xre by reference. Only the cell is used afterwards, since the flag
        // needs no interpolation weight.
        C::computeGenIndex(p, x, row, col, xre);
        // The flag has to match the kind of lookup that produces the value, so it follows the same
        // global switch as run.
        return Use_bilinear ? C::computeGenErrorFlag(p, x, row, col) : C::computeGenErrorFlagBicubic(p, x, row, col);
    }
}

// The status of the record of the same inputs, for a value found by a search.
template <class C, class Record> int recordStatus(C& c, void (RefrigerantInterface::*op)(double, double, Record*, int&),
                                                  double a, double b) {
    // Runs the complete record operation and keeps only its status. A checked value found this way
    // therefore costs a second solve on top of the one that computes the value.
    Record record{};
    int status = 0;
    (c.*op)(a, b, &record, status);
    return status;
}

// Maps a value operation to the status of the state its value belongs to. The choice is made by
// name at compile time, so only the matching branch is instantiated for each operation.
template <class Op, class C> int validity(C& c, double a, double b) {
    using R = RefrigerantInterface;
    constexpr const char* name = Op::kName;
    if constexpr (Op::kInputs == 0) {
        // A constant belongs to no state and is reported as valid.
        return 0;
    } else if constexpr (Op::kInputs == 1) {
        // The single input is treated as a pressure and judged at x = 0.
        return saturatedRecordStatus<R1233zd>(a, 0.0);
    } else if constexpr (contains(name, "_px")) {
        if constexpr (saturatedValue(name))
            return saturatedRecordStatus<R1233zd>(a, b);
        else
            return generalFlag(c, a, b);
    } else if constexpr (contains(name, "_ph")) {
        // The inputs give no x, so it is searched for first and the flag is then taken at (p, x).
        return generalFlag(c, a, c.x_ph(a, b));
    } else if constexpr (sameName(name, "p_Tx")) {
        // The pressure solvers borrow the status of the record solver that takes the same two
        // inputs.
        return recordStatus<C, GenRefPropertiesAll>(c, &R::computeGenValues_Tx, a, b);
    } else if constexpr (sameName(name, "p_Tsx")) {
        return recordStatus<C, GenRefPropertiesAll>(c, &R::computeGenValues_Tsx, a, b);
    } else if constexpr (sameName(name, "p_hx")) {
        return recordStatus<C, GenRefPropertiesAll>(c, &R::computeGenValues_hx, a, b);
    } else if constexpr (sameName(name, "p_vx")) {
        return recordStatus<C, GenRefPropertiesAll>(c, &R::computeGenValues_vx, a, b);
    } else if constexpr (sameName(name, "p_dTshx")) {
        return recordStatus<C, GenRefPropertiesAll>(c, &R::computeGenValues_dTshx, a, b);
    } else if constexpr (sameName(name, "p_sx")) {
        return recordStatus<C, GenRefPropertiesAll>(c, &R::computeGenValues_sx, a, b);
    } else if constexpr (sameName(name, "h_pT") || sameName(name, "x_pT")) {
        return recordStatus<C, GenRefPropertiesAll>(c, &R::computeGenValues_pT, a, b);
    } else if constexpr (sameName(name, "h_ps")) {
        return recordStatus<C, GenRefPropertiesAll>(c, &R::computeGenValues_ps, a, b);
    } else {
        // The condition depends on Op, so it is evaluated only if some operation gets this far. A
        // new value operation with an unknown suffix then stops the build until it is given a
        // branch above.
        static_assert(sameName(name, "h_ps"), "every value operation with inputs has a validity");
        return 0;
    }
}

template <class Op, class C> void runChecked(C& c, const Args& a) {
    if constexpr (!std::is_same_v<C, RefrigerantInterface>) {
        // For these operations the value and its validity both need x at (p, h). Passing both
        // calls to the kernel lets it do the work in one pass, where the general path below
        // searches for x separately for each.
        if constexpr (phColumnOp(Op::kName) != nullptr && vuvbatch::kSharedRows<C>) {
            if (Use_bilinear) {
                constexpr GenColumnOp g = *phColumnOp(Op::kName);
                using Post = std::conditional_t<g.reciprocal, vuvbatch::Reciprocal, vuvbatch::Identity>;
                vuvbatch::phColumn<C, g.column, Post>(
                    a, [&c](double p, double h) { return Op::call(c, p, h); },
                    [&c](double p, double h) { return generalFlag(c, p, c.x_ph(p, h)); });
                return;
            }
        }
    }
    // The validity first: an output may be the very array of an input.
    for (std::size_t i = 0; i < a.n; ++i)
        a.putStatus(i, validity<Op>(c, Op::kInputs > 0 ? a.in0(i) : 0.0, Op::kInputs > 1 ? a.in1(i) : 0.0));
    // Runs after all statuses are stored. In the fallback loop this is harmless to them, because
    // runValues writes outputs only.
    run<Op>(c, a);
}

// The same walk over the direct classes as dispatch, ending in runChecked. A class added to
// DirectClasses is picked up by both.
template <class Op> void dispatchChecked(RefrigerantInterface& r, const Args& a, ClassList<>) { runChecked<Op>(r, a); }
template <class Op, class C, class... Rest>
void dispatchChecked(RefrigerantInterface& r, const Args& a, ClassList<C, Rest...>) {
    if (typeid(r) == typeid(C))
        runChecked<Op>(static_cast<C&>(r), a);
    else
        dispatchChecked<Op>(r, a, ClassList<Rest...>{});
}

template <class Op> int evaluateChecked(RefrigerantInterface& r, const Args& a) {
    dispatchChecked<Op>(r, a, DirectClasses{});
    return 0;
}

// Builds the table row of one operation at compile time and, by taking the addresses of evaluate
// and evaluateChecked, causes the loops for it to be instantiated.
template <class Op> constexpr Operation entry() {
    // Default for operations with a single output: no field list, and a count of one.
    FieldList fields{nullptr, 1};
    Evaluator checked = nullptr;
    if constexpr (Op::kKind == Kind::Record || Op::kKind == Kind::Concentration)
        fields = Op::kFields;
    // The test must be if constexpr: instantiating evaluateChecked for another kind would reach
    // validity, whose call signature and final static_assert are meant for values.
    if constexpr (Op::kKind == Kind::Value)
        checked = evaluateChecked<Op>;
    return Operation{Op::kName, Op::kStem.text, Op::kKind, Op::kInputs, fields, Op::kStatus, evaluate<Op>, checked};
}

// The slot list is read a second time, with each macro now producing a table row instead of a
// class.
#define VUV_SLOT_A(name) entry<Op_##name>(),
#define VUV_SLOT_B(name) entry<Op_##name>(),
#define VUV_SLOT_C(name) entry<Op_##name>(),
#define VUV_SLOT_X(name) entry<Op_##name>(),
#define VUV_SLOT_R(name, RecordType) entry<Op_##name>(),
#define VUV_SLOT_PC(name) entry<Op_##name>(),
#define VUV_SLOT_PN(name) entry<Op_##name>(),
// Still uses the empty VUV_OTHER_ definitions from above, so the text slots leave no row, not even
// a comma.
#define VUV_SLOT_OTHER(ret, name, params, qualifier) VUV_OTHER_##name
// The one slot of this group that has a batch form needs a new definition, because the earlier one
// would declare its class again.
#define VUV_OTHER_computeConcentration_px entry<Op_computeConcentration_px>(),
// An operation's number is its place in this table and so follows the order of the slot list.
// Inserting a slot in the middle renumbers the operations after it, so callers should look numbers
// up by name.
constexpr Operation kOperations[] = {
#include "slots.def"
};
#undef VUV_OTHER_computeConcentration_px
#undef VUV_OTHER_getRefComposition
#undef VUV_OTHER_getName
#undef VUV_OTHER_getVersion
#undef VUV_OTHER_getRefComNum
#undef VUV_OTHER_getVersionInfo
#undef VUV_OTHER_getUnitInfo
#undef VUV_OTHER_getFldFileInfo
constexpr int kOperationCount = static_cast<int>(sizeof(kOperations) / sizeof(kOperations[0]));
// The 7 matches the empty VUV_OTHER_ macros. Adding another text slot means changing both.
static_assert(kOperationCount == kRefrigerantSlotCount - 7, "every slot but the seven text and metadata slots");

const Operation* operationAt(int op);

// The state entry, one operation per pair of its quantities after the slot operations: "state_" and the
// two names in the order of kQuantities below ("state_hs", "state_TdTsh"); p with Ts, which never fixes a
// state, has none. Each state is one call of the entry, exactly as vuvStateWith makes it.
template <int q1, int q2> int evaluateState(RefrigerantInterface& r, const Args& a) {
    // For each state both inputs are consumed by solve before any output is stored, so working in
    // place is possible here too.
    for (std::size_t i = 0; i < a.n; ++i) {
        GenRefPropertiesAll record{};
        int status = 0;
        // A false return means that no record is available. The state is then marked in its
        // outputs and status, and the batch goes on with the next one.
        if (!state_entry::solve(r, q1, a.in0(i), q2, a.in1(i), record, status)) {
            const double nan = __builtin_nan("");
            // One NaN for each of the 14 members. If the record grows, this list must grow with
            // it, or the new members would be set to zero instead.
            record = {nan, nan, nan, nan, nan, nan, nan, nan, nan, nan, nan, nan, nan, nan};
            status = ErrorFlagNum::NonConvergence::noSolution;
        }
        const char* bytes = reinterpret_cast<const char*>(&record);
        for (const Field& f : kGenAllFields) {
            double v;
            std::memcpy(&v, bytes + f.offset, sizeof v);
            // The field's index in kGenAllFields is its output number, so p is output 0 and
            // dTglide is output 13.
            a.put(static_cast<int>(&f - kGenAllFields), i, v);
        }
        a.putStatus(i, status);
    }
    return 0;
}

// The two quantities become template arguments, which gives each pair a function of its own that
// fits the Evaluator pointer. The name is written separately and must spell the same two
// quantities in the same order, because pairInput derives the input names from it.
#define VUV_STATE_OP(name, q1, q2)                                                                                     \
    Operation{name, "state", Kind::Record, 2, RecordFields<GenRefPropertiesAll>::value, true,                          \
              evaluateState<state_entry::q1, state_entry::q2>},
// Eight quantities form 8 * 7 / 2 = 28 pairs; without p and Ts that leaves 27 rows.
constexpr Operation kStateOperations[] = {
    VUV_STATE_OP("state_px", qP, qX)
    VUV_STATE_OP("state_pT", qP, qT)
    VUV_STATE_OP("state_ph", qP, qH)
    VUV_STATE_OP("state_ps", qP, qS)
    VUV_STATE_OP("state_pv", qP, qV)
    VUV_STATE_OP("state_pdTsh", qP, qDTsh)
    VUV_STATE_OP("state_xT", qX, qT)
    VUV_STATE_OP("state_xTs", qX, qTs)
    VUV_STATE_OP("state_xh", qX, qH)
    VUV_STATE_OP("state_xs", qX, qS)
    VUV_STATE_OP("state_xv", qX, qV)
    VUV_STATE_OP("state_xdTsh", qX, qDTsh)
    VUV_STATE_OP("state_TTs", qT, qTs)
    VUV_STATE_OP("state_Th", qT, qH)
    VUV_STATE_OP("state_Ts", qT, qS)
    VUV_STATE_OP("state_Tv", qT, qV)
    VUV_STATE_OP("state_TdTsh", qT, qDTsh)
    VUV_STATE_OP("state_Tsh", qTs, qH)
    VUV_STATE_OP("state_Tss", qTs, qS)
    VUV_STATE_OP("state_Tsv", qTs, qV)
    VUV_STATE_OP("state_TsdTsh", qTs, qDTsh)
    VUV_STATE_OP("state_hs", qH, qS)
    VUV_STATE_OP("state_hv", qH, qV)
    VUV_STATE_OP("state_hdTsh", qH, qDTsh)
    VUV_STATE_OP("state_sv", qS, qV)
    VUV_STATE_OP("state_sdTsh", qS, qDTsh)
    VUV_STATE_OP("state_vdTsh", qV, qDTsh)
};
#undef VUV_STATE_OP
constexpr int kStateOperationCount = static_cast<int>(sizeof(kStateOperations) / sizeof(kStateOperations[0]));
// Both tables share one numbering: the slot operations come first, and state_px has the number
// kOperationCount.
constexpr int kAllOperationCount = kOperationCount + kStateOperationCount;

// The only place where a number is turned into a table row. Negative and too large numbers give
// nullptr, which the exported functions rely on as their range check.
const Operation* operationAt(int op) {
    if (op >= 0 && op < kOperationCount)
        return &kOperations[op];
    if (op >= kOperationCount && op < kAllOperationCount)
        return &kStateOperations[op - kOperationCount];
    return nullptr;
}


// A status is not counted as an output. For the two kinds with a single value the field list is
// not consulted.
int outputCount(const Operation& o) { return o.kind == Kind::Value || o.kind == Kind::Quality ? 1 : o.fields.count; }

// The quantities an input suffix is spelled from; a suffix names exactly two of them ("TsdTsh": Ts, dTsh).
constexpr const char* kQuantities[] = {"p", "x", "T", "Ts", "h", "s", "v", "dTsh"};

// Sets length whether or not the prefix matches; pairInput uses it to find where the second
// quantity begins.
bool startsWith(const char* s, const char* prefix, std::size_t& length) {
    length = std::strlen(prefix);
    return std::strncmp(s, prefix, length) == 0;
}

// Input k of a two-input operation, from the unique split of its suffix into two quantities.
const char* pairInput(const char* name, int k) {
    // Searches from the end, since a name may contain earlier underscores, as "n_is_px" does.
    const char* suffix = std::strrchr(name, '_');
    if (suffix == nullptr)
        return nullptr;
    ++suffix;
    // A prefix match alone is not enough, the rest must be a complete quantity. For "Tsh", trying
    // "T" leaves "sh", which is none, and "Ts" leaves "h", so the inputs are Ts and h. For "Ts",
    // "T" leaves "s", so they are T and s.
    for (const char* first : kQuantities) {
        std::size_t n1 = 0;
        if (!startsWith(suffix, first, n1))
            continue;
        for (const char* second : kQuantities)
            if (std::strcmp(suffix + n1, second) == 0)
                return k == 0 ? first : second;
    }
    // No split was found, so the caller gets nullptr instead of a name.
    return nullptr;
}

// Whether an element of the progression base + i * stride (0 <= i < n) shares a byte with the double at `at`.
bool meets(std::intptr_t base, std::intptr_t stride, std::size_t n, std::intptr_t at) {
    constexpr std::intptr_t size = sizeof(double);
    // Signed distance from the first element. Two doubles share a byte exactly when their starts
    // are less than 8 bytes apart.
    const std::intptr_t d = at - base;
    if (stride == 0)
        return d > -size && d < size;
    const std::intptr_t last = static_cast<std::intptr_t>(n - 1);
    // Division truncates toward zero, so the nearest element may be a neighbour of k. With base 0,
    // stride 24, n = 4 and at = 44, k is 1, but element 2 at 48 is only 4 bytes away and overlaps;
    // at = 32 is 8 bytes from element 1 and does not.
    std::intptr_t k = d / stride;
    for (std::intptr_t i = k - 1; i <= k + 1; ++i)
        if (i >= 0 && i <= last && d - i * stride > -size && d - i * stride < size)
            return true;
    return false;
}

// An output that shares bytes with an input without being that very array (same base, same stride): the
// block loops read inputs a chunk ahead of their writes, so the results would depend on the overlap.
// Interleaved columns of one array of structures share no bytes and pass.
bool overlapsPartly(const char* out, std::ptrdiff_t outStride, const char* in, std::ptrdiff_t inStride,
                    std::size_t n) {
    // In-place evaluation is allowed: element i of the output then covers exactly element i of the
    // input and nothing else.
    if (out == in && outStride == inStride)
        return false;
    // Compared as integers, because the arrays may be unrelated objects, for which pointer
    // subtraction is undefined.
    const std::intptr_t o = reinterpret_cast<std::intptr_t>(out), b = reinterpret_cast<std::intptr_t>(in);
    // An input with stride 0 is one double shared by all states, so no output element may touch
    // it, or later states would read a result.
    if (inStride == 0)
        return meets(o, outStride, n, b);
    // All results go to one place here, so the roles are swapped: does any input element touch
    // that single double?
    if (outStride == 0)
        return meets(b, inStride, n, o);
    if (outStride == inStride) {
        // out_i meets in_j where out - in = (j - i) * stride within a double: j - i is one of three values
        const std::intptr_t d = o - b, s = inStride, last = static_cast<std::intptr_t>(n - 1);
        // With stride 24, an output column 8 bytes after the input gives d = 8 and k = 0; the
        // candidates -1, 0 and 1 leave 32, 8 and -16, so nothing is shared. With d = 24, j = 1
        // leaves 0: the output is the input shifted by one state and is refused.
        const std::intptr_t k = d / s;
        for (std::intptr_t j = k - 1; j <= k + 1; ++j)
            if (j >= -last && j <= last && d - j * s > -8 && d - j * s < 8)
                return true;
        return false;
    }
    // Different strides: the byte ranges the two arrays span.
    auto span = [n](std::intptr_t base, std::intptr_t stride, std::intptr_t& first, std::intptr_t& end) {
        // Distance from the first to the last element. It relies on n being at least 1, which
        // evaluateWith checks first; n - 1 would wrap around for 0.
        const std::intptr_t reach = (stride < 0 ? -stride : stride) * static_cast<std::intptr_t>(n - 1);
        // With a negative stride the last element has the lowest address, so the range begins
        // there and ends one double after base.
        first = stride < 0 ? base - reach : base;
        end = (stride < 0 ? base : base + reach) + 8;
    };
    std::intptr_t oFirst = 0, oEnd = 0, iFirst = 0, iEnd = 0;
    span(o, outStride, oFirst, oEnd);
    span(b, inStride, iFirst, iEnd);
    // Stricter than necessary: an output at 0 with stride 16 and an input at 8 with stride 32
    // share no byte for n = 4, yet their ranges 0 to 56 and 8 to 112 intersect and the call is
    // refused.
    return oFirst < iEnd && iFirst < oEnd;
}

// vuvBatchEval and vuvBatchEvalChecked: the checks of the arguments in their documented order, then the loop.
int evaluateWith(bool checked, RefrigerantInterface* instance, int op, std::size_t n, const double* in0,
                 std::ptrdiff_t in0_stride_bytes, const double* in1, std::ptrdiff_t in1_stride_bytes,
                 double* const* outputs, const std::ptrdiff_t* output_strides_bytes, int* status,
                 std::ptrdiff_t status_stride_bytes) {
    const Operation* o = operationAt(op);
    if (o == nullptr)
        return VUV_BATCH_EOP;
    // A null instance means the global one, which is itself null before InitialDll and after
    // ReleaseDll.
    RefrigerantInterface* target = instance != nullptr ? instance : pgRefrigerant;
    if (target == nullptr)
        return VUV_BATCH_ENOINSTANCE;
    // Tested before the pointers, so an empty batch gets this code even if the arrays are null as
    // well.
    if (n == 0)
        return VUV_BATCH_EEMPTY;
    // Only what the operation uses must be present: in1 may be null for a one-input operation, and
    // status may be null in an unchecked call of an operation without one.
    if ((o->inputs > 0 && in0 == nullptr) || (o->inputs > 1 && in1 == nullptr) || outputs == nullptr ||
        output_strides_bytes == nullptr || ((o->hasStatus || checked) && status == nullptr))
        return VUV_BATCH_ENULL;
    // Zeroed, so outside and counted stay null in an unchecked call, where no count is wanted.
    Args a{};
    a.n = n;
    // Held as byte pointers because the strides are in bytes, which lets a column inside an array
    // of structures be used directly.
    a.in0Base = reinterpret_cast<const char*>(in0);
    a.in0Stride = in0_stride_bytes;
    a.in1Base = reinterpret_cast<const char*>(in1);
    a.in1Stride = in1_stride_bytes;
    const int count = outputCount(*o);
    for (int k = 0; k < count; ++k) {
        // Only the first count entries of outputs and output_strides_bytes are read, so both need
        // at least that many.
        if (outputs[k] == nullptr)
            return VUV_BATCH_ENULL;
        a.outBase[k] = reinterpret_cast<char*>(outputs[k]);
        a.outStride[k] = output_strides_bytes[k];
    }
    a.statusBase = reinterpret_cast<char*>(status);
    a.statusStride = status_stride_bytes;
    // Has to come before any loop runs, so that a refused call leaves the caller's arrays as they
    // were.
    for (int k = 0; k < count; ++k)
        if ((o->inputs > 0 && overlapsPartly(a.outBase[k], a.outStride[k], a.in0Base, a.in0Stride, n)) ||
            (o->inputs > 1 && overlapsPartly(a.outBase[k], a.outStride[k], a.in1Base, a.in1Stride, n)))
            return VUV_BATCH_EOVERLAP;
    // Without checking, the loop's own return code is the result and no states are counted.
    if (!checked)
        return o->eval(*target, a);
    // computeConcentration_px has neither a status nor a value's validity: that of the saturated records.
    if (!o->hasStatus && o->checked == nullptr)
        for (std::size_t i = 0; i < n; ++i)
            a.putStatus(i, saturatedRecordStatus<R1233zd>(a.in0(i), a.in1(i)));
    long outside = 0;
    a.outside = &outside;
    // Lets a loop that has already counted the invalid states say so, which saves the pass over
    // the status array below.
    bool countedByLoop = false;
    a.counted = &countedByLoop;
    // Value operations take the checked path, which also fills the statuses. The others write
    // theirs in the ordinary loop, or had them filled just above.
    const int rc = o->checked != nullptr ? o->checked(*target, a) : o->eval(*target, a);
    if (rc != 0)
        return rc;
    // The count is capped at the largest int, so a very long batch cannot turn it into a negative
    // number.
    if (countedByLoop)
        return outside > 0x7fffffffL ? 0x7fffffff : static_cast<int>(outside);
    // Restarts from zero, so nothing a loop added without claiming the count can be counted twice.
    outside = 0;
    // Counted without a branch (0 and 501 alternate at random along most arrays), a block at a time.
    constexpr std::size_t kBlock = 256;
    int block[kBlock];
    for (std::size_t start = 0; start < n; start += kBlock) {
        // The last block may be short: n = 600 is handled as 256, 256 and 88.
        const std::size_t m = n - start < kBlock ? n - start : kBlock;
        // Tightly packed statuses are copied in one go. With any other stride each is fetched by
        // memcpy, which also copes with positions not aligned for an int.
        if (a.statusStride == sizeof(int))
            std::memcpy(block, a.statusBase + start * sizeof(int), m * sizeof(int));
        else
            for (std::size_t i = 0; i < m; ++i)
                std::memcpy(&block[i], a.statusBase + static_cast<std::ptrdiff_t>(start + i) * a.statusStride,
                            sizeof(int));
        int counted = 0;
        // The single & combines two comparisons that are each 0 or 1, without the branch that &&
        // could bring. Status 0 and the two-phase status add 0, while 302 adds 1.
        for (std::size_t i = 0; i < m; ++i)
            counted += (block[i] != 0) & (block[i] != ErrorFlagNum::NoDefinition::twoPhaseNoDefinition);
        // A block adds at most 256, so the int cannot overflow before it is added to the long.
        outside += counted;
    }
    return outside > 0x7fffffffL ? 0x7fffffff : static_cast<int>(outside);
}

} // namespace

extern "C" {

// Valid operation numbers run from 0 to this count minus 1.
VUV_EXPORT int vuvBatchCount(void) { return kAllOperationCount; }

// Needs the exact, case-sensitive name and scans both tables in order. The result -1 is never a
// valid number, so passing it on unchecked is answered by VUV_BATCH_EOP. Look the number up once
// rather than for each batch.
VUV_EXPORT int vuvBatchFind(const char* name) {
    if (name == nullptr)
        return -1;
    for (int i = 0; i < kAllOperationCount; ++i)
        if (std::strcmp(operationAt(i)->name, name) == 0)
            return i;
    return -1;
}

// The string is static: it stays valid for as long as the library is loaded and must not be freed.
VUV_EXPORT const char* vuvBatchName(int op) {
    const Operation* o = operationAt(op);
    return o != nullptr ? o->name : nullptr;
}

// Returns 0, 1 or 2, or -1 for an unknown number; 0 is a valid answer and belongs to the
// constants.
VUV_EXPORT int vuvBatchInputs(int op) {
    const Operation* o = operationAt(op);
    return o != nullptr ? o->inputs : -1;
}

// Tells the caller how many entries outputs and output_strides_bytes must have.
VUV_EXPORT int vuvBatchOutputs(int op) {
    const Operation* o = operationAt(op);
    return o != nullptr ? outputCount(*o) : -1;
}

VUV_EXPORT const char* vuvBatchInputName(int op, int k) {
    const Operation* o = operationAt(op);
    if (o == nullptr || k < 0 || k >= o->inputs)
        return nullptr;
    // The name of a one-input operation is not analysed; its input is reported as p. With two
    // inputs the names come from the suffix, in the order of in0 and in1.
    return o->inputs == 1 ? "p" : pairInput(o->name, k);
}

VUV_EXPORT const char* vuvBatchOutputName(int op, int k) {
    const Operation* o = operationAt(op);
    if (o == nullptr || k < 0 || k >= outputCount(*o))
        return nullptr;
    // Must come before the field access below, because these kinds have no field list to index.
    if (o->kind == Kind::Value || o->kind == Kind::Quality)
        return o->stem;
    return o->fields.fields[k].name;
}

// Describes the operation itself. A value operation answers 0 here, yet vuvBatchEvalChecked still
// requires a status array for it.
VUV_EXPORT int vuvBatchHasStatus(int op) {
    const Operation* o = operationAt(op);
    return o != nullptr ? (o->hasStatus ? 1 : 0) : -1;
}

// Returns 0 once the loop has run, or the code of the first check that failed. Invalid states do
// not make the call fail; they show only in the statuses, for operations that have one.
VUV_EXPORT int vuvBatchEval(RefrigerantInterface* instance, int op, std::size_t n, const double* in0,
                            std::ptrdiff_t in0_stride_bytes, const double* in1, std::ptrdiff_t in1_stride_bytes,
                            double* const* outputs, const std::ptrdiff_t* output_strides_bytes, int* status,
                            std::ptrdiff_t status_stride_bytes) {
    return evaluateWith(false, instance, op, n, in0, in0_stride_bytes, in1, in1_stride_bytes, outputs,
                        output_strides_bytes, status, status_stride_bytes);
}

// On success returns the number of states whose status is neither 0 nor the two-phase one, so 0
// means that none was out of range. The status array is required for all operations here, and
// value operations get one status per state as well.
VUV_EXPORT int vuvBatchEvalChecked(RefrigerantInterface* instance, int op, std::size_t n, const double* in0,
                                   std::ptrdiff_t in0_stride_bytes, const double* in1, std::ptrdiff_t in1_stride_bytes,
                                   double* const* outputs, const std::ptrdiff_t* output_strides_bytes, int* status,
                                   std::ptrdiff_t status_stride_bytes) {
    return evaluateWith(true, instance, op, n, in0, in0_stride_bytes, in1, in1_stride_bytes, outputs,
                        output_strides_bytes, status, status_stride_bytes);
}

} // extern "C"
