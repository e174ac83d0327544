/*
 * Describes the library's exports as a compile-time table, so that a host can look a symbol up by
 * name and call it with the right pointer shape. Each row ties a name to a Kind, which fixes the C
 * signature, and a record row adds a Layout that gives every pointer position its meaning. The
 * name suits a dlsym lookup, and the pointer count of a record is the value callRecordExport
 * switches on. countKind tallies rows during compilation, and the assertions after it stop the
 * build when a tally differs from the expected number, so table and assertions have to change
 * together.
 */
#pragma once
// Every C export and exported global of the library, written out by hand from the interface
// documentation (not taken from capi/vuvO1233di.h), with the argument shape a host uses to call it.
namespace hosttest {

// Tells a caller which function pointer type a symbol has to be cast to. dlsym returns an untyped
// address, so a wrong Kind here still compiles and goes wrong only when the call is made.
enum class Kind {
    Lifecycle,   // void (void)
    Create,      // void* (void)
    // The pointer handed in is the object to release, so these exports pair with the Create rows:
    // createUnit, for example, goes with deleteUnit.
    Free,        // void (void*)
    // Both pointers are passed even where the name mentions one property: dTglide_p is listed with
    // two arguments like the rest.
    Scalar,      // double (double*, double*)
    // Inputs and results share one pointer list, and the export decides which positions it reads.
    // The C host passes p and T to computeGenValues_pT at positions 0 and 2 and gets x back at
    // position 1, so each position needs its own writable storage.
    Record,      // void (double*..., int* status) with `args` pointers in total; see Layout
    // No length is passed along, so the caller must supply a buffer large enough for the text.
    Text,        // void (char* buffer)
    Version,     // void (char* x 7)
    Count,       // int (void)
    Composition, // void (char* buffer of NC x 100)
    // Takes no pointers and hands its value back directly, unlike Scalar, which needs two input
    // addresses.
    Constant,    // double (void)
    Unit1,       // double (double*)
    // Same C signature as Scalar, but kept apart so that the conversions are tallied with Unit1
    // and not with the property functions.
    Unit2,       // double (double*, double*)
    // The symbol is the address of a variable, so it must be read through Library::data and never
    // called as a function.
    Global,      // data
};

// What the pointer positions of a record export mean (positions counted from 0 here).
enum class Layout {
    // Used by every row that is not a record, since its Kind alone describes the arguments.
    None,
    // Fifteen pointers, so status sits at position 14. The order stays the same whichever pair is
    // the input: the px record starts from positions 0 and 1, the pT record from 0 and 2.
    General,       // p x T Ts h rho s Cp mu lambda CpCv n_is c dTglide status
    // Still fifteen pointers, so the count cannot tell it from General; reading position 5 as a
    // density here would take a specific volume for rho.
    GeneralV,      // the same with v at position 5
    // The extra input at position 14 pushes status to 15, which makes sixteen pointers. Code that
    // assumes status is at 14, as in General, would hit dTsh instead.
    GeneralDTsh,   // General's first 14, then dTsh (input), status
    GeneralDTshV,  // the same with v at position 5
    // Also fifteen pointers with status at 14, like General, yet Ts is absent, so everything from
    // h on moves down one place: h is at 3 rather than 4 and rho at 4 rather than 5. dTsh fills
    // the freed place at 13.
    Short,         // p x T h rho s Cp mu lambda CpCv n_is c dTglide dTsh status
    ShortTs,       // Short with Ts at position 2
    // The volume is at 4 and not at 5 as in GeneralV, because this order has no Ts ahead of it.
    ShortV,        // Short with v at position 4
    // The first two positions have no fixed meaning, because this layout serves input pairs from
    // px to sdTsh. Results start at 2, with liquid on even and vapour on odd positions up to
    // lambdasv at 13. The single sigma at 14 turns that around, leaving csl at 15, csv at 16 and
    // status at 17.
    Saturated,     // a b rhosl rhosv hsl hsv ssl ssv Cpsl Cpsv musl musv lambdasl lambdasv sigma csl csv status
    // Nine pointers, the same number as SatThermal, so a caller has to choose by layout and not by
    // count.
    GenThermal,    // p x T Ts h rho s dTsh status
    GenTransport,  // p x Cp mu lambda CpCv n_is c dTglide status
    SatThermal,    // p x rhosl rhosv hsl hsv ssl ssv status
    // Close to GenThermal but not a prefix of it: position 5 holds v instead of rho, and dTsh
    // comes before s, at 6 and 7.
    GenValues2,    // p x T Ts h v dTsh s (no status)
    Concentration, // p x cliq cvap (no status)
};

// The rows of kExports fill these fields by position, so reordering or inserting a field means
// rewriting every row.
struct Export {
    // Must match the exported symbol exactly, because the lookup is by this string; for an unknown
    // name Library::function returns null and Library::need throws.
    const char* name;
    Kind kind;
    // For records this includes the status pointer. callRecordExport handles 4, 8, 9, 10, 15, 16
    // and 18, and a record with another count needs a new case there or it throws
    // std::logic_error.
    int args;      // pointer arguments
    Layout layout; // records only
    // When true, the last pointer, at index args - 1, is an int* and not a double*. Of the record
    // rows, only those with the GenValues2 and Concentration layouts have it false.
    bool hasStatus;
};

// clang-format off
constexpr Export kExports[] = {
    // globals and property lifecycle
    {"pgRefrigerant", Kind::Global, 0, Layout::None, false},
    {"Use_bilinear", Kind::Global, 0, Layout::None, false},
    {"Use_accurate", Kind::Global, 0, Layout::None, false},
    {"createRefrigerant", Kind::Create, 0, Layout::None, false},
    {"destroyRefrigerant", Kind::Free, 1, Layout::None, false},
    {"deleteRefrigerant", Kind::Free, 1, Layout::None, false},
    {"InitialDll", Kind::Lifecycle, 0, Layout::None, false},
    {"ReleaseDll", Kind::Lifecycle, 0, Layout::None, false},
    // scalar exports
    {"T_px", Kind::Scalar, 2, Layout::None, false}, {"Ts_px", Kind::Scalar, 2, Layout::None, false},
    {"dTsh_px", Kind::Scalar, 2, Layout::None, false}, {"h_px", Kind::Scalar, 2, Layout::None, false},
    {"rho_px", Kind::Scalar, 2, Layout::None, false}, {"s_px", Kind::Scalar, 2, Layout::None, false},
    {"Cp_px", Kind::Scalar, 2, Layout::None, false}, {"lambda_px", Kind::Scalar, 2, Layout::None, false},
    {"mu_px", Kind::Scalar, 2, Layout::None, false}, {"nu_px", Kind::Scalar, 2, Layout::None, false},
    {"Pr_px", Kind::Scalar, 2, Layout::None, false}, {"CpCv_px", Kind::Scalar, 2, Layout::None, false},
    {"n_is_px", Kind::Scalar, 2, Layout::None, false}, {"c_px", Kind::Scalar, 2, Layout::None, false},
    {"x_ph", Kind::Scalar, 2, Layout::None, false}, {"T_ph", Kind::Scalar, 2, Layout::None, false},
    {"Ts_ph", Kind::Scalar, 2, Layout::None, false}, {"dTsh_ph", Kind::Scalar, 2, Layout::None, false},
    {"rho_ph", Kind::Scalar, 2, Layout::None, false}, {"s_ph", Kind::Scalar, 2, Layout::None, false},
    {"Cp_ph", Kind::Scalar, 2, Layout::None, false}, {"lambda_ph", Kind::Scalar, 2, Layout::None, false},
    {"mu_ph", Kind::Scalar, 2, Layout::None, false}, {"nu_ph", Kind::Scalar, 2, Layout::None, false},
    {"Pr_ph", Kind::Scalar, 2, Layout::None, false}, {"CpCv_ph", Kind::Scalar, 2, Layout::None, false},
    {"n_is_ph", Kind::Scalar, 2, Layout::None, false}, {"c_ph", Kind::Scalar, 2, Layout::None, false},
    {"drhodp_ph", Kind::Scalar, 2, Layout::None, false}, {"drhodh_ph", Kind::Scalar, 2, Layout::None, false},
    {"hsl_px", Kind::Scalar, 2, Layout::None, false}, {"hsv_px", Kind::Scalar, 2, Layout::None, false},
    {"rhosl_px", Kind::Scalar, 2, Layout::None, false}, {"rhosv_px", Kind::Scalar, 2, Layout::None, false},
    {"ssl_px", Kind::Scalar, 2, Layout::None, false}, {"ssv_px", Kind::Scalar, 2, Layout::None, false},
    {"Cpsl_px", Kind::Scalar, 2, Layout::None, false}, {"Cpsv_px", Kind::Scalar, 2, Layout::None, false},
    {"musl_px", Kind::Scalar, 2, Layout::None, false}, {"musv_px", Kind::Scalar, 2, Layout::None, false},
    {"csl_px", Kind::Scalar, 2, Layout::None, false}, {"csv_px", Kind::Scalar, 2, Layout::None, false},
    {"lambdasl_px", Kind::Scalar, 2, Layout::None, false}, {"lambdasv_px", Kind::Scalar, 2, Layout::None, false},
    {"sigma_px", Kind::Scalar, 2, Layout::None, false}, {"cliq_px", Kind::Scalar, 2, Layout::None, false},
    {"p_Tx", Kind::Scalar, 2, Layout::None, false}, {"p_Tsx", Kind::Scalar, 2, Layout::None, false},
    {"h_pT", Kind::Scalar, 2, Layout::None, false}, {"h_ps", Kind::Scalar, 2, Layout::None, false},
    {"dTglide_p", Kind::Scalar, 2, Layout::None, false},
    // records at (p, x)
    {"computeGenValues_px", Kind::Record, 15, Layout::General, true},
    {"computeGenDxValues_px", Kind::Record, 15, Layout::General, true},
    {"computeGenDpValues_px", Kind::Record, 15, Layout::General, true},
    {"computeSatValues_px", Kind::Record, 18, Layout::Saturated, true},
    {"computeSatDxValues_px", Kind::Record, 18, Layout::Saturated, true},
    {"computeSatDpValues_px", Kind::Record, 18, Layout::Saturated, true},
    // saturated state records
    {"computeSatValues_pT", Kind::Record, 18, Layout::Saturated, true}, {"computeSatValues_ph", Kind::Record, 18, Layout::Saturated, true},
    {"computeSatValues_pv", Kind::Record, 18, Layout::Saturated, true}, {"computeSatValues_pdTsh", Kind::Record, 18, Layout::Saturated, true},
    {"computeSatValues_ps", Kind::Record, 18, Layout::Saturated, true}, {"computeSatValues_Tx", Kind::Record, 18, Layout::Saturated, true},
    {"computeSatValues_Tsx", Kind::Record, 18, Layout::Saturated, true}, {"computeSatValues_hx", Kind::Record, 18, Layout::Saturated, true},
    {"computeSatValues_vx", Kind::Record, 18, Layout::Saturated, true}, {"computeSatValues_dTshx", Kind::Record, 18, Layout::Saturated, true},
    {"computeSatValues_sx", Kind::Record, 18, Layout::Saturated, true}, {"computeSatValues_TTs", Kind::Record, 18, Layout::Saturated, true},
    {"computeSatValues_Th", Kind::Record, 18, Layout::Saturated, true}, {"computeSatValues_TdTsh", Kind::Record, 18, Layout::Saturated, true},
    {"computeSatValues_Ts", Kind::Record, 18, Layout::Saturated, true}, {"computeSatValues_Tsh", Kind::Record, 18, Layout::Saturated, true},
    {"computeSatValues_Tsv", Kind::Record, 18, Layout::Saturated, true}, {"computeSatValues_Tv", Kind::Record, 18, Layout::Saturated, true},
    {"computeSatValues_TsdTsh", Kind::Record, 18, Layout::Saturated, true}, {"computeSatValues_Tss", Kind::Record, 18, Layout::Saturated, true},
    {"computeSatValues_hv", Kind::Record, 18, Layout::Saturated, true}, {"computeSatValues_hdTsh", Kind::Record, 18, Layout::Saturated, true},
    {"computeSatValues_hs", Kind::Record, 18, Layout::Saturated, true}, {"computeSatValues_vdTsh", Kind::Record, 18, Layout::Saturated, true},
    {"computeSatValues_vs", Kind::Record, 18, Layout::Saturated, true}, {"computeSatValues_sdTsh", Kind::Record, 18, Layout::Saturated, true},
    // thermal and transport subsets
    {"computeGenThermalValues_px", Kind::Record, 9, Layout::GenThermal, true},
    {"computeGenTransportValues_px", Kind::Record, 10, Layout::GenTransport, true},
    {"computeSatThermalValues_px", Kind::Record, 9, Layout::SatThermal, true},
    {"computeSatTransportValues_px", Kind::Record, 18, Layout::Saturated, true},
    {"computeGenValues2_px", Kind::Record, 8, Layout::GenValues2, false},
    // general state records
    {"computeGenValues_pT", Kind::Record, 15, Layout::General, true}, {"computeGenValues_ph", Kind::Record, 15, Layout::General, true},
    {"computeGenValues_pv", Kind::Record, 15, Layout::GeneralV, true}, {"computeGenValues_ps", Kind::Record, 15, Layout::General, true},
    {"computeGenValues_Tx", Kind::Record, 15, Layout::General, true}, {"computeGenValues_Tsx", Kind::Record, 15, Layout::General, true},
    {"computeGenValues_hx", Kind::Record, 15, Layout::General, true}, {"computeGenValues_vx", Kind::Record, 15, Layout::GeneralV, true},
    {"computeGenValues_sx", Kind::Record, 15, Layout::General, true}, {"computeGenValues_TTs", Kind::Record, 15, Layout::General, true},
    {"computeGenValues_Th", Kind::Record, 15, Layout::General, true}, {"computeGenValues_Ts", Kind::Record, 15, Layout::General, true},
    {"computeGenValues_Tsh", Kind::Record, 15, Layout::General, true}, {"computeGenValues_Tsv", Kind::Record, 15, Layout::GeneralV, true},
    {"computeGenValues_Tv", Kind::Record, 15, Layout::GeneralV, true}, {"computeGenValues_Tss", Kind::Record, 15, Layout::General, true},
    {"computeGenValues_hv", Kind::Record, 15, Layout::GeneralV, true}, {"computeGenValues_hs", Kind::Record, 15, Layout::General, true},
    {"computeGenValues_vs", Kind::Record, 15, Layout::GeneralV, true},
    // superheat as an input
    {"computeGenValues_pdTsh", Kind::Record, 16, Layout::GeneralDTsh, true},
    {"computeGenValues_dTshx", Kind::Record, 16, Layout::GeneralDTsh, true},
    {"computeGenValues_TdTsh", Kind::Record, 16, Layout::GeneralDTsh, true},
    {"computeGenValues_TsdTsh", Kind::Record, 16, Layout::GeneralDTsh, true},
    {"computeGenValues_hdTsh", Kind::Record, 16, Layout::GeneralDTsh, true},
    {"computeGenValues_vdTsh", Kind::Record, 16, Layout::GeneralDTshV, true},
    {"computeGenValues_sdTsh", Kind::Record, 16, Layout::GeneralDTsh, true},
    {"computeGenValues_pdTsh2", Kind::Record, 15, Layout::Short, true},
    {"computeGenValues_dTshx2", Kind::Record, 15, Layout::Short, true},
    {"computeGenValues_TdTsh2", Kind::Record, 15, Layout::Short, true},
    {"computeGenValues_TsdTsh2", Kind::Record, 15, Layout::ShortTs, true},
    {"computeGenValues_hdTsh2", Kind::Record, 15, Layout::Short, true},
    {"computeGenValues_vdTsh2", Kind::Record, 15, Layout::ShortV, true},
    {"computeGenValues_sdTsh2", Kind::Record, 15, Layout::Short, true},
    {"computeConcentration_px", Kind::Record, 4, Layout::Concentration, false},
    // metadata and constants
    {"getName", Kind::Text, 1, Layout::None, false}, {"getVersionInfo", Kind::Text, 1, Layout::None, false},
    {"getUnitInfo", Kind::Text, 1, Layout::None, false}, {"getFldFileInfo", Kind::Text, 1, Layout::None, false},
    {"getVersion", Kind::Version, 7, Layout::None, false},
    {"getRefComNum", Kind::Count, 0, Layout::None, false},
    {"getRefComposition", Kind::Composition, 1, Layout::None, false},
    {"FPercentPseudo", Kind::Constant, 0, Layout::None, false},
    {"pc", Kind::Constant, 0, Layout::None, false}, {"pcPseudo", Kind::Constant, 0, Layout::None, false},
    {"pchlPseudo", Kind::Constant, 0, Layout::None, false}, {"pchvPseudo", Kind::Constant, 0, Layout::None, false},
    {"Tc", Kind::Constant, 0, Layout::None, false}, {"xilMax", Kind::Constant, 0, Layout::None, false},
    {"MolarMass", Kind::Constant, 0, Layout::None, false}, {"qbegin", Kind::Constant, 0, Layout::None, false},
    {"qend", Kind::Constant, 0, Layout::None, false}, {"pbegin", Kind::Constant, 0, Layout::None, false},
    {"pend", Kind::Constant, 0, Layout::None, false}, {"qinc", Kind::Constant, 0, Layout::None, false},
    {"deltap", Kind::Constant, 0, Layout::None, false}, {"Tlow", Kind::Constant, 0, Layout::None, false},
    {"Thigh", Kind::Constant, 0, Layout::None, false}, {"Tbeg", Kind::Constant, 0, Layout::None, false},
    {"Tend", Kind::Constant, 0, Layout::None, false}, {"Tinc", Kind::Constant, 0, Layout::None, false},
    // unit conversion service
    {"unitRefrigerant", Kind::Global, 0, Layout::None, false},
    {"createUnit", Kind::Create, 0, Layout::None, false},
    {"deleteUnit", Kind::Free, 1, Layout::None, false},
    {"InitialDll2", Kind::Lifecycle, 0, Layout::None, false},
    {"ReleaseDll2", Kind::Lifecycle, 0, Layout::None, false},
    {"F_to_K", Kind::Unit1, 1, Layout::None, false}, {"K_to_F", Kind::Unit1, 1, Layout::None, false},
    {"F_to_C", Kind::Unit1, 1, Layout::None, false}, {"C_to_F", Kind::Unit1, 1, Layout::None, false},
    {"K_to_C", Kind::Unit1, 1, Layout::None, false}, {"C_to_K", Kind::Unit1, 1, Layout::None, false},
    {"FK_to_R", Kind::Unit1, 1, Layout::None, false}, {"FkPa_to_Pa", Kind::Unit1, 1, Layout::None, false},
    {"FPa_to_kPa", Kind::Unit1, 1, Layout::None, false}, {"FuPas_to_Pas", Kind::Unit1, 1, Layout::None, false},
    {"kPa_to_psi", Kind::Unit1, 1, Layout::None, false}, {"psi_to_kPa", Kind::Unit1, 1, Layout::None, false},
    {"FWPermK_to_BtuPerhrftR", Kind::Unit1, 1, Layout::None, false},
    {"FkgPerms_to_lbmPerfthr", Kind::Unit1, 1, Layout::None, false},
    {"NPerm_to_lbfPerft", Kind::Unit1, 1, Layout::None, false}, {"FNPerm_to_dynPercm", Kind::Unit1, 1, Layout::None, false},
    {"mPers_to_ftPers", Kind::Unit1, 1, Layout::None, false},
    {"Mol_to_kg", Kind::Unit2, 2, Layout::None, false}, {"Rho_Mol_to_kg", Kind::Unit2, 2, Layout::None, false},
    {"JPerMol_to_BtuPerlbm", Kind::Unit2, 2, Layout::None, false}, {"Rho_Mol_to_Btu", Kind::Unit2, 2, Layout::None, false},
    {"JPerMolK_to_BtuPerlbmK", Kind::Unit2, 2, Layout::None, false},
};
// clang-format on
constexpr int kExportCount = static_cast<int>(sizeof(kExports) / sizeof(kExports[0]));

// Being constexpr, it can run inside the static_assert lines below, so a wrong tally is a build
// error and costs nothing at run time.
constexpr int countKind(Kind kind) {
    int n = 0;
    // Scans the whole table and compares the kind alone. A duplicated scalar row would give 52 and
    // fail, while a misspelt name keeps the tally and shows up only when the symbol is looked up.
    for (const Export& e : kExports)
        n += e.kind == kind ? 1 : 0;
    return n;
}
static_assert(countKind(Kind::Scalar) == 51, "51 scalar exports");
// Made up of 6 px records, 26 saturated state records, 5 subset records, 19 general state records,
// 14 with superheat as an input, and computeConcentration_px.
static_assert(countKind(Kind::Record) == 71, "71 record exports");
static_assert(countKind(Kind::Constant) == 19, "18 constant queries and FPercentPseudo");
// Adds 17 conversions that take one pointer and 5 that take two, so moving a row between the two
// kinds leaves the sum unchanged.
static_assert(countKind(Kind::Unit1) + countKind(Kind::Unit2) == 22, "22 unit-conversion exports");
static_assert(countKind(Kind::Global) == 4, "pgRefrigerant, Use_bilinear, Use_accurate, unitRefrigerant");

} // namespace hosttest
