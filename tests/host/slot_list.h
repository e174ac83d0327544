/*
 * Lets the host tests call an operation of a refrigerant object by its table position alone.
 * kSlots ties each position to a name, an argument shape and a record size; slotOf() turns a name
 * into a position, and callSlot() picks the function type from the shape, makes the call and sorts
 * what came back into a SlotResult. batchStatusOf() uses both to work out the status expected from
 * the batch exports. No state is kept between calls: the table is constexpr, and the caller owns
 * the object and the result. The compiler cannot compare a row with the real signature behind it,
 * so position and shape must be right by hand.
 */
#pragma once
// The dispatch-table order of RefrigerantInterface, written out by hand from the interface
// documentation and deliberately NOT generated from interface/slots.def: a host compiled against
// an older copy of the interface calls entry n, so this list is what the library must match.
//
// callSlot() invokes entry n of an instance's vtable directly (Itanium C++ ABI: `this` first, the
// declared arguments after it, int& passed as int*), so the tests see exactly what such a host sees.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace hosttest {

// Decides which function pointer type callSlot() gives an entry, so operations may share a value
// only if their arguments and return type match at the ABI level. The switch there has no default:
// a new value needs its own case, or no call is made and the result keeps its presets.
enum class Shape {
    A,           // double (double, double) const
    B,           // double (double) const
    C,           // double () const
    // Both returns a scalar and reports through the int&. The solvers x_pv, x_pdTsh and x_ps are
    // of this shape, whereas p_hx or x_pT are plain A and have no status to give.
    X,           // double (double, double, int&) const
    R,           // void (double, double, Record*, int&)
    // Called exactly as R is, with the pair landing in values[0] and values[1]; this relies on
    // pxProperties being laid out as two consecutive doubles.
    P,           // void (double, double, pxProperties*, int&)
    Composition, // void (const char**)
    Conc,        // void (double, double, Concentration*)
    Text,        // const char* () const
    Version,     // void (versionControl*)
    Count,       // int () const
};

struct Slot {
    // Repeats the row's own position so that slotIndicesAreDense() can detect a dropped, doubled
    // or moved row. Calls go by array position, not by this field, and the check cannot tell
    // whether the name beside it is the right one.
    int index;
    // More than a label: inputPair() in states.h derives the two inputs from the suffix after the
    // last underscore, so "px_Th" is fed T and h. A changed spelling changes the arguments the
    // tests pass.
    const char* name;
    Shape shape;
    // Becomes SlotResult::count for R, P and Conc; the other shapes carry 0 and callSlot() sets
    // their count itself. It is the size of the record, not the number of fields written:
    // computeGenValues2_px has 12 here, while the batch test expects five outputs from it.
    int fields; // doubles in the record (R, Conc), 2 for P
};

// Record sizes in doubles.
constexpr int kGenRefProperties = 12, kSatRefProperties = 15, kGenThermal = 6, kGenTransport = 7, kSatThermal = 6,
              kSatTransport = 9, kConcentration = 40, kPipePH = 8, kPipePX = 11, kPipeV2 = 6, kSatPipe = 11, kGenAll = 14;
// Room for the structure getVersion fills through a bare pointer. The callee is not told this
// size, so it must not be smaller than versionControl.
constexpr int kVersionBytes = 2000;

// clang-format off
constexpr Slot kSlots[] = {
    {0, "T_px", Shape::A, 0}, {1, "Ts_px", Shape::A, 0}, {2, "dTsh_px", Shape::A, 0}, {3, "h_px", Shape::A, 0},
    {4, "rho_px", Shape::A, 0}, {5, "s_px", Shape::A, 0}, {6, "Cp_px", Shape::A, 0}, {7, "lambda_px", Shape::A, 0},
    {8, "mu_px", Shape::A, 0}, {9, "nu_px", Shape::A, 0}, {10, "Pr_px", Shape::A, 0}, {11, "CpCv_px", Shape::A, 0},
    {12, "n_is_px", Shape::A, 0}, {13, "c_px", Shape::A, 0},
    {14, "dTglide_p", Shape::B, 0},
    {15, "v_px", Shape::A, 0},
    {16, "dTdx_px", Shape::A, 0}, {17, "dTdp_px", Shape::A, 0}, {18, "dTsdx_px", Shape::A, 0}, {19, "dTsdp_px", Shape::A, 0},
    {20, "dCpdx_px", Shape::A, 0}, {21, "dCpdp_px", Shape::A, 0}, {22, "drhodx2_px", Shape::A, 0}, {23, "drhodp2_px", Shape::A, 0},
    {24, "dhdx_px", Shape::A, 0}, {25, "dhdp_px", Shape::A, 0}, {26, "dsdx_px", Shape::A, 0}, {27, "dsdp_px", Shape::A, 0},
    {28, "dmudx_px", Shape::A, 0}, {29, "dmudp_px", Shape::A, 0}, {30, "dlambdadx_px", Shape::A, 0}, {31, "dlambdadp_px", Shape::A, 0},
    {32, "dCpCvdx_px", Shape::A, 0}, {33, "dCpCvdp_px", Shape::A, 0}, {34, "dcdx_px", Shape::A, 0}, {35, "dcdp_px", Shape::A, 0},
    {36, "dn_isdx_px", Shape::A, 0}, {37, "dn_isdp_px", Shape::A, 0}, {38, "ddTglidedx_px", Shape::A, 0}, {39, "ddTglidedp_px", Shape::A, 0},
    {40, "dsigmadx_px", Shape::A, 0}, {41, "dsigmadp_px", Shape::A, 0}, {42, "drhosldx_px", Shape::A, 0}, {43, "drhosldp_px", Shape::A, 0},
    {44, "drhosvdx_px", Shape::A, 0}, {45, "drhosvdp_px", Shape::A, 0}, {46, "dhsldx_px", Shape::A, 0}, {47, "dhsldp_px", Shape::A, 0},
    {48, "dhsvdx_px", Shape::A, 0}, {49, "dhsvdp_px", Shape::A, 0}, {50, "dssldx_px", Shape::A, 0}, {51, "dssldp_px", Shape::A, 0},
    {52, "dssvdx_px", Shape::A, 0}, {53, "dssvdp_px", Shape::A, 0}, {54, "dCpsldx_px", Shape::A, 0}, {55, "dCpsldp_px", Shape::A, 0},
    {56, "dCpsvdx_px", Shape::A, 0}, {57, "dCpsvdp_px", Shape::A, 0}, {58, "dmusldx_px", Shape::A, 0}, {59, "dmusldp_px", Shape::A, 0},
    {60, "dmusvdx_px", Shape::A, 0}, {61, "dmusvdp_px", Shape::A, 0}, {62, "dlambdasldx_px", Shape::A, 0}, {63, "dlambdasldp_px", Shape::A, 0},
    {64, "dlambdasvdx_px", Shape::A, 0}, {65, "dlambdasvdp_px", Shape::A, 0}, {66, "dcsldx_px", Shape::A, 0}, {67, "dcsldp_px", Shape::A, 0},
    // the one pair whose p-derivative comes first
    {68, "dcsvdp_px", Shape::A, 0}, {69, "dcsvdx_px", Shape::A, 0},
    {70, "x_ph", Shape::A, 0}, {71, "T_ph", Shape::A, 0}, {72, "Ts_ph", Shape::A, 0}, {73, "dTsh_ph", Shape::A, 0},
    {74, "rho_ph", Shape::A, 0}, {75, "s_ph", Shape::A, 0}, {76, "Cp_ph", Shape::A, 0}, {77, "lambda_ph", Shape::A, 0},
    {78, "mu_ph", Shape::A, 0}, {79, "nu_ph", Shape::A, 0}, {80, "Pr_ph", Shape::A, 0}, {81, "CpCv_ph", Shape::A, 0},
    {82, "n_is_ph", Shape::A, 0}, {83, "c_ph", Shape::A, 0}, {84, "drhodp_ph", Shape::A, 0}, {85, "drhodh_ph", Shape::A, 0},
    {86, "hsl_px", Shape::A, 0}, {87, "hsv_px", Shape::A, 0}, {88, "rhosl_px", Shape::A, 0}, {89, "rhosv_px", Shape::A, 0},
    {90, "ssl_px", Shape::A, 0}, {91, "ssv_px", Shape::A, 0}, {92, "Cpsl_px", Shape::A, 0}, {93, "Cpsv_px", Shape::A, 0},
    {94, "musl_px", Shape::A, 0}, {95, "musv_px", Shape::A, 0}, {96, "csl_px", Shape::A, 0}, {97, "csv_px", Shape::A, 0},
    {98, "lambdasl_px", Shape::A, 0}, {99, "lambdasv_px", Shape::A, 0}, {100, "sigma_px", Shape::A, 0},
    {101, "p_Tx", Shape::A, 0}, {102, "h_pT", Shape::A, 0}, {103, "h_ps", Shape::A, 0},
    {104, "pc", Shape::C, 0}, {105, "pcPseudo", Shape::C, 0}, {106, "pchlPseudo", Shape::C, 0}, {107, "pchvPseudo", Shape::C, 0},
    {108, "Tc", Shape::C, 0}, {109, "xilMax", Shape::C, 0}, {110, "MolarMass", Shape::C, 0}, {111, "qbegin", Shape::C, 0},
    {112, "qend", Shape::C, 0}, {113, "pbegin", Shape::C, 0}, {114, "pend", Shape::C, 0}, {115, "qinc", Shape::C, 0},
    {116, "deltap", Shape::C, 0}, {117, "Tlow", Shape::C, 0}, {118, "Thigh", Shape::C, 0}, {119, "Tbeg", Shape::C, 0},
    {120, "Tend", Shape::C, 0}, {121, "Tinc", Shape::C, 0},
    {122, "getRefComposition", Shape::Composition, 0},
    {123, "hp_px", Shape::A, 0}, {124, "hx_px", Shape::A, 0}, {125, "vp_px", Shape::A, 0}, {126, "vx_px", Shape::A, 0},
    {127, "drhodh_px", Shape::A, 0}, {128, "drhodp_px", Shape::A, 0},
    {129, "computeGenValuesPipePH_px", Shape::R, kPipePH}, {130, "computeGenValuesPipePX_px", Shape::R, kPipePX},
    {131, "computeGenValuesPipev2_px", Shape::R, kPipeV2}, {132, "computeSatValuesPipe_px", Shape::R, kSatPipe},
    {133, "computeGenValues_px", Shape::R, kGenRefProperties}, {134, "computeGenValues2_px", Shape::R, kGenRefProperties},
    {135, "computeSatValues_px", Shape::R, kSatRefProperties}, {136, "computeGenDxValues_px", Shape::R, kGenRefProperties},
    {137, "computeSatDxValues_px", Shape::R, kSatRefProperties}, {138, "computeGenDpValues_px", Shape::R, kGenRefProperties},
    {139, "computeSatDpValues_px", Shape::R, kSatRefProperties}, {140, "computeGenThermalValues_px", Shape::R, kGenThermal},
    {141, "computeGenTransportValues_px", Shape::R, kGenTransport}, {142, "computeSatThermalValues_px", Shape::R, kSatThermal},
    {143, "computeSatTransportValues_px", Shape::R, kSatTransport},
    {144, "computeConcentration_px", Shape::Conc, kConcentration},
    // state-record block: per pair the solver (if any), the general record, the saturated record
    {145, "computeGenValues_ph", Shape::R, kGenAll}, {146, "computeSatValues_ph", Shape::R, kSatRefProperties},
    {147, "x_pT", Shape::A, 0}, {148, "computeGenValues_pT", Shape::R, kGenAll}, {149, "computeSatValues_pT", Shape::R, kSatRefProperties},
    {150, "px_TTs", Shape::P, 2}, {151, "computeGenValues_TTs", Shape::R, kGenAll}, {152, "computeSatValues_TTs", Shape::R, kSatRefProperties},
    {153, "px_Th", Shape::P, 2}, {154, "computeGenValues_Th", Shape::R, kGenAll}, {155, "computeSatValues_Th", Shape::R, kSatRefProperties},
    {156, "computeGenValues_Tx", Shape::R, kGenAll}, {157, "computeSatValues_Tx", Shape::R, kSatRefProperties},
    {158, "p_Tsx", Shape::A, 0}, {159, "computeGenValues_Tsx", Shape::R, kGenAll}, {160, "computeSatValues_Tsx", Shape::R, kSatRefProperties},
    {161, "p_hx", Shape::A, 0}, {162, "computeGenValues_hx", Shape::R, kGenAll}, {163, "computeSatValues_hx", Shape::R, kSatRefProperties},
    {164, "p_vx", Shape::A, 0}, {165, "computeGenValues_vx", Shape::R, kGenAll}, {166, "computeSatValues_vx", Shape::R, kSatRefProperties},
    {167, "p_dTshx", Shape::A, 0}, {168, "computeGenValues_dTshx", Shape::R, kGenAll}, {169, "computeSatValues_dTshx", Shape::R, kSatRefProperties},
    {170, "p_sx", Shape::A, 0}, {171, "computeGenValues_sx", Shape::R, kGenAll}, {172, "computeSatValues_sx", Shape::R, kSatRefProperties},
    {173, "px_TdTsh", Shape::P, 2}, {174, "computeGenValues_TdTsh", Shape::R, kGenAll}, {175, "computeSatValues_TdTsh", Shape::R, kSatRefProperties},
    {176, "px_Ts", Shape::P, 2}, {177, "computeGenValues_Ts", Shape::R, kGenAll}, {178, "computeSatValues_Ts", Shape::R, kSatRefProperties},
    {179, "px_hs", Shape::P, 2}, {180, "computeGenValues_hs", Shape::R, kGenAll}, {181, "computeSatValues_hs", Shape::R, kSatRefProperties},
    {182, "px_hdTsh", Shape::P, 2}, {183, "computeGenValues_hdTsh", Shape::R, kGenAll}, {184, "computeSatValues_hdTsh", Shape::R, kSatRefProperties},
    {185, "px_sdTsh", Shape::P, 2}, {186, "computeGenValues_sdTsh", Shape::R, kGenAll}, {187, "computeSatValues_sdTsh", Shape::R, kSatRefProperties},
    {188, "px_Tv", Shape::P, 2}, {189, "computeGenValues_Tv", Shape::R, kGenAll}, {190, "computeSatValues_Tv", Shape::R, kSatRefProperties},
    {191, "x_pv", Shape::X, 0}, {192, "computeGenValues_pv", Shape::R, kGenAll}, {193, "computeSatValues_pv", Shape::R, kSatRefProperties},
    {194, "x_pdTsh", Shape::X, 0}, {195, "computeGenValues_pdTsh", Shape::R, kGenAll}, {196, "computeSatValues_pdTsh", Shape::R, kSatRefProperties},
    {197, "x_ps", Shape::X, 0}, {198, "computeGenValues_ps", Shape::R, kGenAll}, {199, "computeSatValues_ps", Shape::R, kSatRefProperties},
    {200, "px_Tsh", Shape::P, 2}, {201, "computeGenValues_Tsh", Shape::R, kGenAll}, {202, "computeSatValues_Tsh", Shape::R, kSatRefProperties},
    {203, "px_Tsv", Shape::P, 2}, {204, "computeGenValues_Tsv", Shape::R, kGenAll}, {205, "computeSatValues_Tsv", Shape::R, kSatRefProperties},
    {206, "computeGenValues_TsdTsh", Shape::R, kGenAll}, {207, "computeSatValues_TsdTsh", Shape::R, kSatRefProperties},
    {208, "px_Tss", Shape::P, 2}, {209, "computeGenValues_Tss", Shape::R, kGenAll}, {210, "computeSatValues_Tss", Shape::R, kSatRefProperties},
    {211, "px_vdTsh", Shape::P, 2}, {212, "computeGenValues_vdTsh", Shape::R, kGenAll}, {213, "computeSatValues_vdTsh", Shape::R, kSatRefProperties},
    {214, "px_vs", Shape::P, 2}, {215, "computeGenValues_vs", Shape::R, kGenAll}, {216, "computeSatValues_vs", Shape::R, kSatRefProperties},
    {217, "px_hv", Shape::P, 2}, {218, "computeGenValues_hv", Shape::R, kGenAll}, {219, "computeSatValues_hv", Shape::R, kSatRefProperties},
    {220, "getName", Shape::Text, 0}, {221, "getVersion", Shape::Version, 0}, {222, "FPercentPseudo", Shape::C, 0},
    {223, "getRefComNum", Shape::Count, 0},
    {224, "dvpdx_px", Shape::A, 0}, {225, "dvpdp_px", Shape::A, 0}, {226, "dvxdx_px", Shape::A, 0}, {227, "dvxdp_px", Shape::A, 0},
    {228, "dhpdx_px", Shape::A, 0}, {229, "dhpdp_px", Shape::A, 0}, {230, "dhxdx_px", Shape::A, 0}, {231, "dhxdp_px", Shape::A, 0},
    // pipe derivative records: p before x
    {232, "computeDpGenValuesPipev2_px", Shape::R, kPipeV2}, {233, "computeDxGenValuesPipev2_px", Shape::R, kPipeV2},
    {234, "computeDpSatValuesPipe_px", Shape::R, kSatPipe}, {235, "computeDxSatValuesPipe_px", Shape::R, kSatPipe},
    {236, "cliq_px", Shape::A, 0},
    {237, "getVersionInfo", Shape::Text, 0}, {238, "getUnitInfo", Shape::Text, 0}, {239, "getFldFileInfo", Shape::Text, 0},
};
// clang-format on
constexpr int kSlotCount = static_cast<int>(sizeof(kSlots) / sizeof(kSlots[0]));
// Needed besides the density check below, which would still hold if rows were missing at the end:
// rows 0 to 238 are dense too.
static_assert(kSlotCount == 240, "the interface has 240 operations");

// Runs at compile time, so a misplaced row stops the build instead of sending calls to the wrong
// entry. If rows 68 and 69 were exchanged, i = 68 would meet index 69 and the result would be
// false.
constexpr bool slotIndicesAreDense() {
    for (int i = 0; i < kSlotCount; ++i)
        if (kSlots[i].index != i)
            return false;
    return true;
}
static_assert(slotIndicesAreDense(), "kSlots lists every slot once, in order");

// Compares characters by hand because std::strcmp cannot be used in a constant expression. The
// match is exact and case-sensitive, and name must be a terminated, non-null string. An unknown
// name gives -1, which callSlot() does not check for.
constexpr int slotOf(const char* name) {
    for (int i = 0; i < kSlotCount; ++i) {
        const char* a = kSlots[i].name;
        const char* b = name;
        // Testing only *a for the terminator is enough: b advances only while it equals a non-zero
        // character, so it cannot pass its own end.
        while (*a != '\0' && *a == *b) {
            ++a;
            ++b;
        }
        // Equality here means that both strings ended together. Looking for "pcPseudo", row 104
        // ("pc") stops with its terminator against 'P' and is rejected, and row 105 matches.
        if (*a == *b)
            return i;
    }
    return -1;
}

// What one call produced: a scalar, a record or a pair as doubles, a status, a text.
struct SlotResult {
    // The concentration record, at 40 doubles, sets the size. Operations write through a bare
    // pointer, so a larger record needs a larger array first. There is no initialiser: the
    // contents are indeterminate until callSlot() fills them.
    double values[kConcentration]; // large enough for every record; padding is left at its preset
    // How many leading entries of values belong to the result: 1 for a returned double, the slot's
    // fields for a record or pair, 0 for text, version and integer results.
    int count = 0;
    // Only X, R and P receive its address; after any other shape it still holds the preset.
    // setsStatus() in the batch test builds on this by presetting -777 and looking for a change.
    int status = 0;
    // The callee's own pointer, not a copy, so it is usable only as long as the memory behind it
    // lives.
    const char* text = nullptr;
    int number = 0;
    // Filled for the Version shape only, and left uninitialised by the others.
    char version[kVersionBytes];
};

// Entry n of the vtable of `object` (its first word points at the table).
inline void* vtableEntry(const void* object, int n) {
    // In the Itanium ABI the object's first word points past the table's offset and type
    // information, straight at the first virtual function, so n needs no adjustment. Copying the
    // word with memcpy avoids reading the object through an unrelated type. Neither object nor n
    // is checked.
    void* const* table;
    std::memcpy(&table, object, sizeof(table));
    return table[n];
}

// Fn must spell out the entry's real signature with `this` as first parameter; nothing verifies
// it. The bits are copied because a cast from void* to a function pointer is only conditionally
// supported in C++, and the copy relies on both having the same size.
template <class Fn> inline Fn entryAs(const void* object, int n) {
    Fn fn;
    void* entry = vtableEntry(object, n);
    std::memcpy(&fn, &entry, sizeof(fn));
    return fn;
}

// Calls slot n with the inputs (a, b). `preset` fills the record and status first, so callers can
// see which fields an operation leaves alone. Returns nothing; everything lands in `out`.
inline void callSlot(void* object, int n, double a, double b, SlotResult& out, double preset = 0.0,
                     int presetStatus = 0) {
    // n must lie in 0 to 239. A -1 passed on from slotOf() would read in front of the table.
    const Slot& slot = kSlots[n];
    // All 40 entries are preset, not just those in the record. writtenFields() calls twice, with
    // 1.25e300 and -3.5e-300, and counts a field as written only if it left the preset both times.
    for (double& v : out.values)
        v = preset;
    out.status = presetStatus;
    out.text = nullptr;
    out.number = 0;
    out.count = 0;
    switch (slot.shape) {
    case Shape::A:
        out.values[0] = entryAs<double (*)(const void*, double, double)>(object, n)(object, a, b);
        out.count = 1;
        break;
    // The single input is a; b is ignored here, and a constant of shape C ignores both.
    case Shape::B:
        out.values[0] = entryAs<double (*)(const void*, double)>(object, n)(object, a);
        out.count = 1;
        break;
    case Shape::C:
        out.values[0] = entryAs<double (*)(const void*)>(object, n)(object);
        out.count = 1;
        break;
    case Shape::X:
        out.values[0] = entryAs<double (*)(const void*, double, double, int*)>(object, n)(object, a, b, &out.status);
        out.count = 1;
        break;
    // One call serves both shapes, since each takes a record pointer and a status reference; only
    // the count differs, for example 14 for computeGenValues_ph and 2 for px_Th.
    case Shape::R:
    case Shape::P:
        entryAs<void (*)(void*, double, double, double*, int*)>(object, n)(object, a, b, out.values, &out.status);
        out.count = slot.fields;
        break;
    // There is no status argument, so out.status stays at presetStatus.
    case Shape::Conc:
        entryAs<void (*)(void*, double, double, double*)>(object, n)(object, a, b, out.values);
        out.count = slot.fields;
        break;
    case Shape::Composition: {
        // Starts as null pointers, so text is null if the operation stores no name. The callee is
        // not given the length and must not store more than 20; only the first name is kept.
        const char* names[20] = {};
        entryAs<void (*)(void*, const char**)>(object, n)(object, names);
        out.text = names[0];
        break;
    }
    case Shape::Text:
        out.text = entryAs<const char* (*)(const void*)>(object, n)(object);
        break;
    case Shape::Version:
        // Cleared here because only this shape uses the buffer; bytes the operation does not write
        // then read as zero.
        std::memset(out.version, 0, sizeof(out.version));
        entryAs<void (*)(void*, char*)>(object, n)(object, out.version);
        break;
    case Shape::Count:
        out.number = entryAs<int (*)(const void*)>(object, n)(object);
        break;
    }
}

// The status the batch interface reports for a call: the call's own, except for the saturated pipe
// derivative records, which leave the status alone and for which the batch reports the status of the
// saturated derivative record at the same inputs.
inline int batchStatusOf(void* object, int n, double a, double b, const SlotResult& call) {
    // Rows 234 and 235 are the two special cases. For 234 alongP is true and the status comes from
    // row 139; for 235 it comes from row 137. Any other row returns its own status below.
    const bool alongP = std::strcmp(kSlots[n].name, "computeDpSatValuesPipe_px") == 0;
    if (!alongP && std::strcmp(kSlots[n].name, "computeDxSatValuesPipe_px") != 0)
        return call.status;
    // The second call gets its own result, so the caller's record stays as it was. Its status
    // starts at the default preset of 0.
    SlotResult saturated;
    callSlot(object, slotOf(alongP ? "computeSatDpValues_px" : "computeSatDxValues_px"), a, b, saturated);
    return saturated.status;
}

} // namespace hosttest
