// Unit-conversion service: exact temperature points, factors kept as published, dispatch of the
// composite conversions, the slot order of the object interface, and the C exports.
#include <dlfcn.h>

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "Constant.h"
#include "constants.h"
#include "conversion.h"
#include "tolerance.h"
#include "vuvO1233di.h"

namespace {

namespace cv = ozr::conversion;

// ---- exact points in double arithmetic ----

using UnaryOperation = double (ozr::unitInterface::*)(double);

// One conversion reachable in two ways, as an interface member and as a C export. Both are held to
// the same expected double with no tolerance, by separate tests: one calls `operation` on a local
// object, the other calls `exported` after installing the global instance.
struct ExactCase {
    const char* name;
    UnaryOperation operation;
    double (*exported)(double*);
    double input;
    double expected;
};

// Ice point (32 F = 273.15 K) and boiling point (212 F = 100 C), each in both directions. A
// formula that rounds differently, for example by folding the offset into another constant, can
// miss these points by a last digit and fail.
constexpr ExactCase kExactCases[] = {
    {"F_to_K", &ozr::unitInterface::F_to_K, &F_to_K, 32.0, 273.15},
    {"K_to_F", &ozr::unitInterface::K_to_F, &K_to_F, 273.15, 32.0},
    {"C_to_F", &ozr::unitInterface::C_to_F, &C_to_F, 100.0, 212.0},
    {"F_to_C", &ozr::unitInterface::F_to_C, &F_to_C, 212.0, 100.0},
};

// Compares with EXPECT_EQ, so the results must match to the last bit. The calls go through the
// interface reference and therefore through virtual dispatch.
TEST(UnitExactness, TemperatureFixedPointsAreExact) {
    ozr::Constant units;
    ozr::unitInterface& service = units;
    for (const ExactCase& c : kExactCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, (service.*c.operation)(c.input));
    }
}

// kPa_to_psi(100) must equal Pa_to_psi(100000) to the last bit, which holds when the pressure is
// first scaled to pascal and then multiplied by the psi factor. A single merged kPa-to-psi factor
// could round differently.
TEST(UnitExactness, KiloPascalToPsiGoesThroughPascal) {
    ozr::Constant units;
    ozr::unitInterface& service = units;
    EXPECT_EQ(service.Pa_to_psi(100000.0), service.kPa_to_psi(100.0));
    double in = 100.0;
    double inPa = 100000.0;
    // The C export works on the global instance and returns 0.0 while there is none, so one has to
    // be installed before the comparison.
    InitialDll2();
    EXPECT_EQ(service.Pa_to_psi(inPa), kPa_to_psi(&in));
    // Leaves no global instance behind: the UnitExports fixture asserts a null unitRefrigerant
    // before each of its tests.
    ReleaseDll2();
}

// ---- factors and constants ----

// The published factors, not recomputations: the Btu/(lbm R) factor is one unit in the last place
// below 2326 * 1.8, and the library hands out exactly that.
TEST(UnitFactors, PublishedDigitsAreKept) {
    // Converting 1.0 returns the factor itself, because multiplying by one is exact, so these
    // lines compare the stored digits directly.
    ozr::Constant units;
    EXPECT_EQ(4186.799999999999, units.BtuPerlbmK_to_JPerkgK(1.0));
    // Guards against replacing the literal by the product 2326 * 1.8, which rounds to a
    // neighbouring double.
    EXPECT_NE(cv::BtuPerlbm_to_JPerkg * cv::K_to_R, units.BtuPerlbmK_to_JPerkgK(1.0));
    EXPECT_EQ(0.00014503773772999993, units.Pa_to_psi(1.0));
    EXPECT_EQ(0.5555555555555556, units.FR_to_K(1.0));
    // The expected value stays a quotient of the two published factors, so it carries the rounding
    // of that one division.
    EXPECT_EQ(0.028316846592000004 / 0.45359237, units.ft3Perlbm_to_m3Perkg(1.0));
}

// One consistency check: `value` must match `reference` within the relative `tolerance`. A
// tolerance of 0.0 leaves no room even for rounding.
struct Relation {
    const char* name;
    double value;
    double reference;
    double tolerance;
};

// Reciprocal and derived factors against the base ones: a mistyped digit anywhere shows up here.
constexpr double kUlps = 5e-16;
// Reciprocal pairs are multiplied and must give 1; derived factors are rebuilt from base ones, for
// example 231 cubic inches * 1000 = 3.785411784 litres per US gallon. Rows with a tolerance wider
// than kUlps, such as 1e-10 for BtuPerhrR_to_WperK, hold constants whose digits follow the
// relation less closely. Changing a base factor therefore affects every row built on it.
const Relation kFactorRelations[] = {
    {"R_to_K = 1/K_to_R", cv::R_to_K * cv::K_to_R, 1.0, kUlps},
    {"Pa_to_psi = 1/psi_to_Pa", cv::Pa_to_psi * cv::psi_to_Pa, 1.0, kUlps},
    {"ft2_to_m2", cv::ft2_to_m2, cv::ft_to_m * cv::ft_to_m, kUlps},
    {"ft3_to_m3", cv::ft3_to_m3, cv::ft_to_m * cv::ft_to_m * cv::ft_to_m, kUlps},
    {"in2_to_m2", cv::in2_to_m2, cv::in_to_m * cv::in_to_m, kUlps},
    {"in3_to_m3", cv::in3_to_m3, cv::in_to_m * cv::in_to_m * cv::in_to_m, kUlps},
    {"m_to_ft", cv::m_to_ft * cv::ft_to_m, 1.0, kUlps},
    {"m_to_in", cv::m_to_in * cv::in_to_m, 1.0, kUlps},
    {"m2_to_ft2", cv::m2_to_ft2 * cv::ft2_to_m2, 1.0, kUlps},
    {"m3_to_ft3", cv::m3_to_ft3 * cv::ft3_to_m3, 1.0, kUlps},
    {"kg_to_lbm", cv::kg_to_lbm * cv::lbm_to_kg, 1.0, kUlps},
    {"s_to_hr", cv::s_to_hr * cv::hr_to_s, 1.0, kUlps},
    {"min_to_s", cv::hr_to_s / cv::min_to_s, 60.0, 0.0},
    {"ft_to_inch", cv::ft_to_inch * cv::in_to_m, cv::ft_to_m, kUlps},
    {"ft2_to_inch2", cv::ft2_to_inch2, cv::ft_to_inch * cv::ft_to_inch, 0.0},
    {"BtuPerlbm_to_JPerkg", cv::BtuPerlbm_to_JPerkg, cv::Btu_to_J / cv::lbm_to_kg, kUlps},
    {"BtuPerlbmR_to_JPerkgK", cv::BtuPerlbmR_to_JPerkgK, cv::BtuPerlbm_to_JPerkg * cv::K_to_R, kUlps},
    {"J_to_Btu", cv::J_to_Btu * cv::Btu_to_J, 1.0, kUlps},
    {"BtuPerhr_to_W", cv::BtuPerhr_to_W, cv::Btu_to_J / cv::hr_to_s, kUlps},
    {"W_to_BtuPerhr", cv::W_to_BtuPerhr * cv::BtuPerhr_to_W, 1.0, kUlps},
    {"W_to_ton", cv::W_to_ton, 1.0 / (12000.0 * cv::BtuPerhr_to_W), 1e-12},
    {"W_to_hp", cv::W_to_hp * cv::hp_to_W, 1.0, kUlps},
    {"BtuPerhrR_to_WperK", cv::BtuPerhrR_to_WperK, cv::BtuPerhr_to_W / cv::R_to_K, 1e-10},
    {"BtuPerhrftR_to_WPermK", cv::BtuPerhrftR_to_WPermK, cv::BtuPerhr_to_W / cv::ft_to_m / cv::R_to_K, kUlps},
    {"WPermK_to_BtuPerhrftR", cv::WPermK_to_BtuPerhrftR * cv::BtuPerhrftR_to_WPermK, 1.0, kUlps},
    {"BtuPerhrft2R_to_WPerm2K", cv::BtuPerhrft2R_to_WPerm2K, cv::BtuPerhr_to_W / cv::ft2_to_m2 / cv::R_to_K, kUlps},
    {"WPerm2K_to_BtuPerhrft2R", cv::WPerm2K_to_BtuPerhrft2R * cv::BtuPerhrft2R_to_WPerm2K, 1.0, kUlps},
    {"lbmPerft3_to_kgPerm3", cv::lbmPerft3_to_kgPerm3, cv::lbm_to_kg / cv::ft3_to_m3, kUlps},
    {"lbmPerft2s_to_kgPerm2s", cv::lbmPerft2s_to_kgPerm2s, cv::lbm_to_kg / cv::ft2_to_m2, kUlps},
    {"lbmPerft2hr_to_kgPerm2s", cv::lbmPerft2hr_to_kgPerm2s, cv::lbmPerft2s_to_kgPerm2s / cv::hr_to_s, kUlps},
    {"kgPerm2s_to_lbmPerft2hr", cv::kgPerm2s_to_lbmPerft2hr * cv::lbmPerft2hr_to_kgPerm2s, 1.0, kUlps},
    {"lbmPerfts_to_Pas", cv::lbmPerfts_to_Pas, cv::lbm_to_kg / cv::ft_to_m, kUlps},
    {"lbmPerfthr_to_kgPerms", cv::lbmPerfthr_to_kgPerms, cv::lbmPerfts_to_Pas / cv::hr_to_s, kUlps},
    {"kgPerms_to_lbmPerfthr", cv::kgPerms_to_lbmPerfthr * cv::lbmPerfthr_to_kgPerms, 1.0, kUlps},
    {"lbmPerhr_to_kgPers", cv::lbmPerhr_to_kgPers, cv::lbm_to_kg / cv::hr_to_s, kUlps},
    {"kgPers_to_lbmPerhr", cv::kgPers_to_lbmPerhr * cv::lbmPerhr_to_kgPers, 1.0, kUlps},
    {"cfm_to_m3Pers", cv::cfm_to_m3Pers, cv::ft3_to_m3 / cv::min_to_s, kUlps},
    {"Pa_to_inH2O", cv::Pa_to_inH2O * cv::inH2O_to_Pa, 1.0, kUlps},
    {"inH2O_to_PSIG", cv::inH2O_to_PSIG, cv::inH2O_to_Pa * cv::Pa_to_psi, kUlps},
    {"inH2O_to_Pa (water near 4 degC)", cv::inH2O_to_Pa, cv::mmH2O_to_Pa * 25.4, 2e-7},
    {"g_to_l (US gallon)", cv::g_to_l, 231.0 * cv::in3_to_m3 * 1000.0, kUlps},
    {"lbf_to_lbm (g_n / ft)", cv::lbf_to_lbm, ozr::constants::nature::g_n / cv::ft_to_m, 1e-7},
    {"kPa_to_Pa", cv::kPa_to_Pa * cv::Pa_to_kPa, 1.0, 0.0},
    {"uPas_to_Pas", cv::uPas_to_Pas, 1e-6, 0.0},
    {"g_to_kg", cv::g_to_kg, 1e-3, 0.0},
    {"NPerm_to_dynPercm", cv::NPerm_to_dynPercm, 1000.0, 0.0},
};

// The trace names the failing row, and since EXPECT_REL does not stop the loop, one run reports
// all the rows that disagree.
TEST(UnitFactors, AgreeWithTheirDefinitions) {
    for (const Relation& r : kFactorRelations) {
        SCOPED_TRACE(r.name);
        EXPECT_REL(r.reference, r.value, r.tolerance);
    }
}

namespace air = ozr::constants::air;
namespace nature = ozr::constants::nature;
namespace math = ozr::constants::math;
namespace material = ozr::constants::material;

// Derived constants are checked against their definition, while plain ones are pinned to a literal
// with tolerance 0.0, so changing one means editing this table too. T_zero is negative: it is
// absolute zero in degrees Celsius, not the offset to add to reach kelvin.
const Relation kPhysicalConstants[] = {
    {"R_air = R / M_air", air::R_air, air::R / air::M_air, kUlps},
    {"R_wat = R / M_wat", air::R_wat, air::R / air::M_wat, kUlps},
    {"rmw = M_wat / M_air", air::rmw, air::M_wat / air::M_air, 1e-6},
    {"rwm = 1 / rmw", air::rwm * air::rmw, 1.0, kUlps},
    {"v_std = 1 / rho_std", air::v_std * air::rho_std, 1.0, kUlps},
    {"R", air::R, 8314.472, 0.0},
    {"Cp_air", air::Cp_air, 1006.0, 0.0},
    {"Cp_wat", air::Cp_wat, 1860.0, 0.0},
    {"hlv_wat", air::hlv_wat, 2501000.0, 0.0},
    {"D2R = pi / 180", math::D2R, math::pi / 180.0, kUlps},
    {"R2D = 1 / D2R", math::R2D * math::D2R, 1.0, kUlps},
    {"e", math::e, 2.718281828459045, 0.0},
    {"EpsilonVar", math::EpsilonVar, 1e-6, 0.0},
    {"c", nature::c, 299792458.0, 0.0},
    {"g_n", nature::g_n, 9.80665, 0.0},
    {"G", nature::G, 6.6742e-11, 0.0},
    {"T_zero", nature::T_zero, -273.15, 0.0},
    {"rho_wat", nature::rho_wat, 1000.0, 0.0},
    {"lambdaCopper", material::lambdaCopper, 401.0, 0.0},
    {"rhoCopper", material::rhoCopper, 8940.0, 0.0},
    {"cpCopper", material::cpCopper, 384.6, 0.0},
    {"lambdaAluminum", material::lambdaAluminum, 237.0, 0.0},
    {"rhoAluminum", material::rhoAluminum, 2700.0, 0.0},
    {"cpAluminum", material::cpAluminum, 896.9, 0.0},
};

// Same check as for the factors, applied to the constants.
TEST(UnitFactors, PhysicalConstants) {
    for (const Relation& r : kPhysicalConstants) {
        SCOPED_TRACE(r.name);
        EXPECT_REL(r.reference, r.value, r.tolerance);
    }
}

// ---- composites dispatch through the object's own table ----

// Every building block answers with a marker, so a composite that bypassed the table would show.
class MarkedBlocks : public ozr::Constant {
  public:
    // Doubles instead of multiplying by 1000, so kPa_to_psi(100) has to see 200 Pa. Keeping the
    // argument in the result also shows that it was passed on.
    double FkPa_to_Pa(double p) override { return 2.0 * p; }
    double FPa_to_kPa(double) override { return 7.0; }
    // 4652 is 2 * 2326, so dividing by the Btu/lbm factor gives exactly 2.
    double Mol_to_kg(double, double) override { return 4652.0; }
    double Rho_Mol_to_kg(double, double) override { return 11.0; }
};

// Each expected value is the marker followed by the composite's own remaining step. A composite
// that inlined its building block would return the real conversion instead.
TEST(UnitComposites, CallTheirBuildingBlocksThroughTheDispatchTable) {
    MarkedBlocks marked;
    ozr::unitInterface& service = marked;
    EXPECT_EQ(200.0 * cv::Pa_to_psi, service.kPa_to_psi(100.0));
    // FPa_to_kPa is the last step of psi_to_kPa, so its marker must come back unchanged.
    EXPECT_EQ(7.0, service.psi_to_kPa(1.0));
    EXPECT_EQ(2.0, service.JPerMol_to_BtuPerlbm(1.0, 1.0));
    // The same 4652 marker as the line above, but divided by the per-degree factor, giving about
    // 1.111 instead of 2.
    EXPECT_EQ(4652.0 / cv::BtuPerlbmR_to_JPerkgK, service.JPerMolK_to_BtuPerlbmK(1.0, 1.0));
    // The parentheses fix the order of the multiplications. Floating-point products are not
    // associative, so another grouping could differ in the last bit.
    EXPECT_EQ((11.0 * cv::kg_to_lbm) * cv::ft3_to_m3, service.Rho_Mol_to_Btu(1.0, 1.0));
}

// The molar mass is in g/mol: 1 / 130.4961896 / 0.001 is about 7.663. The division by 0.001 comes
// last, and the exact comparison depends on that order. A zero molar mass is not trapped but
// follows IEEE division: 1/0 gives infinity and 0/0 gives NaN.
TEST(UnitComposites, MolarMassInGramsPerMole) {
    ozr::Constant units;
    const double molarMassGrams = 1000.0 * 0.1304961896;
    EXPECT_EQ((1.0 / molarMassGrams) / 0.001, units.Mol_to_kg(1.0, molarMassGrams));
    EXPECT_TRUE(std::isinf(units.Mol_to_kg(1.0, 0.0)));
    EXPECT_TRUE(std::isnan(units.Mol_to_kg(0.0, 0.0)));
}

// ---- slot order of ozr::unitInterface ----

// Written out independently of the header: slot number, name, arity, arguments and a known
// conversion it must produce.
struct SlotCase {
    // Position in the virtual table, counted from 0.
    int slot;
    const char* name;
    // Number of double arguments, 1 or 2. It selects both the mangled suffix and the function type
    // used for the call; with 1, `b` is ignored.
    int arity;
    double a;
    double b;
    double expected;
};

// Also used to build inputs, so that it cancels: 2.326 * M J/mol is 2326 J/kg, which is 1 Btu/lbm.
constexpr double kWaterMolarMass = 18.015268; // g/mol
constexpr SlotCase kSlots[] = {
    {0, "F_to_K", 1, 212.0, 0.0, 373.15},
    {1, "K_to_F", 1, 373.15, 0.0, 212.0},
    {2, "F_to_C", 1, 98.6, 0.0, 37.0},
    {3, "C_to_F", 1, 37.0, 0.0, 98.6},
    {4, "K_to_C", 1, 300.0, 0.0, 26.85},
    {5, "C_to_K", 1, 25.0, 0.0, 298.15},
    {6, "FK_to_R", 1, 100.0, 0.0, 180.0},
    {7, "FR_to_K", 1, 459.67, 0.0, 255.37222222222223},
    {8, "FkPa_to_Pa", 1, 101.325, 0.0, 101325.0},
    {9, "FPa_to_kPa", 1, 101325.0, 0.0, 101.325},
    {10, "Mol_to_kg", 2, 18015.268, kWaterMolarMass, 1.0e6},
    {11, "Rho_Mol_to_kg", 2, 55.5, kWaterMolarMass, 999.847374},
    {12, "kgPerm3_to_lbmPerft3", 1, 1000.0, 0.0, 62.42796057614462},
    {13, "lbmPerft3_to_kgPerm3", 1, 62.42796057614462, 0.0, 1000.0},
    {14, "m3Perkg_to_ft3Perlbm", 1, 0.001, 0.0, 0.016018463373960138},
    {15, "ft3Perlbm_to_m3Perkg", 1, 0.016018463373960138, 0.0, 0.001},
    {16, "FuPas_to_Pas", 1, 10.0, 0.0, 1.0e-5},
    {17, "kPa_to_psi", 1, 101.325, 0.0, 14.6959487755},
    {18, "psi_to_kPa", 1, 14.6959487755, 0.0, 101.325},
    {19, "psi_to_Pa", 1, 1.0, 0.0, 6894.757293168},
    {20, "Pa_to_psi", 1, 101325.0, 0.0, 14.6959487755},
    {21, "JPerMol_to_BtuPerlbm", 2, 2.326 * kWaterMolarMass, kWaterMolarMass, 1.0},
    {22, "JPerkg_to_BtuPerlbm", 1, 4652.0, 0.0, 2.0},
    {23, "BtuPerlbm_to_JPerkg", 1, 3.0, 0.0, 6978.0},
    {24, "Rho_Mol_to_Btu", 2, 55.5, kWaterMolarMass, 62.41843244623372},
    {25, "JPerMolK_to_BtuPerlbmK", 2, 8.3736 * kWaterMolarMass, kWaterMolarMass, 2.0},
    {26, "JPerkgK_to_BtuPerlbmK", 1, 12560.4, 0.0, 3.0},
    {27, "BtuPerlbmK_to_JPerkgK", 1, 0.5, 0.0, 2093.4},
    {28, "FWPermK_to_BtuPerhrftR", 1, 1.730734666371391, 0.0, 1.0},
    {29, "FkgPerms_to_lbmPerfthr", 1, 1.0e-3, 0.0, 2.419088310502225},
    {30, "NPerm_to_lbfPerft", 1, 14.593903138406128, 0.0, 1.0},
    {31, "FNPerm_to_dynPercm", 1, 0.072, 0.0, 72.0},
    {32, "mPers_to_ftPers", 1, 0.3048, 0.0, 1.0},
};
// A slot added to the interface and its count does not compile here until it gets a row.
static_assert(sizeof kSlots / sizeof kSlots[0] == ozr::kUnitSlotCount, "one case per slot");

using AnySlot = void (*)();
using UnarySlot = double (*)(ozr::unitInterface*, double);
using BinarySlot = double (*)(ozr::unitInterface*, double, double);

// Reads the table pointer from the first word of the object, as the Itanium C++ ABI lays it out.
// Slot 0 is the first virtual function, so a virtual member or destructor declared ahead of it
// would shift every index.
AnySlot slotEntry(ozr::unitInterface* instance, int slot) {
    const AnySlot* table = *reinterpret_cast<const AnySlot* const*>(instance);
    return table[slot];
}

// Builds the Itanium symbol name: length-prefixed scopes and name, E, then one d per double
// argument. F_to_K becomes _ZN3ozr8Constant6F_to_KEd and Mol_to_kg becomes
// _ZN3ozr8Constant9Mol_to_kgEdd. Making a member const would change the prefix to _ZNK and the
// lookup would find nothing.
std::string mangledConstantMember(const SlotCase& c) {
    std::string name = c.name;
    return "_ZN3ozr8Constant" + std::to_string(name.size()) + name + (c.arity == 1 ? "Ed" : "Edd");
}

// Each entry is the exported member of that name and computes that conversion. (Operations with
// identical formulas, such as slots 13 and 14, share one body, so the symbol check carries those.)
TEST(UnitSlots, DispatchTableFollowsTheInterfaceOrder) {
    // RTLD_NOLOAD yields a handle only if the library is already in the process, so the symbols
    // are compared with the code the test is linked to. The handle still counts as a reference,
    // hence the dlclose at the end.
    void* library = dlopen(VUV_LIBRARY_PATH, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(nullptr, library) << dlerror();
    // A separate instance owned by this test; the global one is not involved.
    ozr::Constant* instance = createUnit();
    for (const SlotCase& c : kSlots) {
        SCOPED_TRACE(std::to_string(c.slot) + " " + c.name);
        AnySlot entry = slotEntry(instance, c.slot);
        void* symbol = dlsym(library, mangledConstantMember(c).c_str());
        ASSERT_NE(nullptr, symbol);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(symbol), reinterpret_cast<std::uintptr_t>(entry));
        // Calls the raw entry as a plain function with the object as explicit first argument,
        // which is how this ABI passes `this`.
        double result = c.arity == 1 ? reinterpret_cast<UnarySlot>(entry)(instance, c.a)
                                     : reinterpret_cast<BinarySlot>(entry)(instance, c.a, c.b);
        // The tolerance allows for expected values written as rounded decimals, such as
        // 14.6959487755.
        EXPECT_REL(c.expected, result, 1e-11);
    }
    deleteUnit(instance);
    dlclose(library);
}

// ---- C exports and lifecycle ----

class UnitExports : public ::testing::Test {
  protected:
    // A failed ASSERT here skips the test body, so no test runs on an instance left over from
    // another.
    void SetUp() override { ASSERT_EQ(nullptr, unitRefrigerant); }
    // Runs after a failed assertion too, so the test bodies need no release of their own.
    void TearDown() override { ReleaseDll2(); }
};

using UnaryExport = double (*)(double*);
using BinaryExport = double (*)(double*, double*);

struct UnaryExportCase {
    const char* name;
    UnaryExport exported;
    UnaryOperation operation;
    double input;
};

// Every input converts to a nonzero result, so an export that fell back to its 0.0 answer would
// fail the forwarding test.
constexpr UnaryExportCase kUnaryExports[] = {
    {"F_to_K", &F_to_K, &ozr::unitInterface::F_to_K, 70.0},
    {"K_to_F", &K_to_F, &ozr::unitInterface::K_to_F, 290.0},
    {"F_to_C", &F_to_C, &ozr::unitInterface::F_to_C, 70.0},
    {"C_to_F", &C_to_F, &ozr::unitInterface::C_to_F, 21.0},
    {"K_to_C", &K_to_C, &ozr::unitInterface::K_to_C, 290.0},
    {"C_to_K", &C_to_K, &ozr::unitInterface::C_to_K, 21.0},
    {"FK_to_R", &FK_to_R, &ozr::unitInterface::FK_to_R, 290.0},
    {"FkPa_to_Pa", &FkPa_to_Pa, &ozr::unitInterface::FkPa_to_Pa, 250.0},
    {"FPa_to_kPa", &FPa_to_kPa, &ozr::unitInterface::FPa_to_kPa, 250000.0},
    {"FuPas_to_Pas", &FuPas_to_Pas, &ozr::unitInterface::FuPas_to_Pas, 12.5},
    {"kPa_to_psi", &kPa_to_psi, &ozr::unitInterface::kPa_to_psi, 250.0},
    {"psi_to_kPa", &psi_to_kPa, &ozr::unitInterface::psi_to_kPa, 36.0},
    {"FWPermK_to_BtuPerhrftR", &FWPermK_to_BtuPerhrftR, &ozr::unitInterface::FWPermK_to_BtuPerhrftR, 0.08},
    {"FkgPerms_to_lbmPerfthr", &FkgPerms_to_lbmPerfthr, &ozr::unitInterface::FkgPerms_to_lbmPerfthr, 2e-4},
    {"NPerm_to_lbfPerft", &NPerm_to_lbfPerft, &ozr::unitInterface::NPerm_to_lbfPerft, 0.015},
    {"FNPerm_to_dynPercm", &FNPerm_to_dynPercm, &ozr::unitInterface::FNPerm_to_dynPercm, 0.015},
    {"mPers_to_ftPers", &mPers_to_ftPers, &ozr::unitInterface::mPers_to_ftPers, 150.0},
};

using BinaryOperation = double (ozr::unitInterface::*)(double, double);

struct BinaryExportCase {
    const char* name;
    BinaryExport exported;
    BinaryOperation operation;
    double a;
    double b;
};

// The quotient rows reveal the argument order: 5000 / 130.4961896 / 0.001 is about 38315, while
// swapped arguments would give about 26.1.
constexpr BinaryExportCase kBinaryExports[] = {
    {"Mol_to_kg", &Mol_to_kg, &ozr::unitInterface::Mol_to_kg, 5000.0, 130.4961896},
    {"Rho_Mol_to_kg", &Rho_Mol_to_kg, &ozr::unitInterface::Rho_Mol_to_kg, 9.5, 130.4961896},
    {"JPerMol_to_BtuPerlbm", &JPerMol_to_BtuPerlbm, &ozr::unitInterface::JPerMol_to_BtuPerlbm, 5000.0, 130.4961896},
    {"Rho_Mol_to_Btu", &Rho_Mol_to_Btu, &ozr::unitInterface::Rho_Mol_to_Btu, 9.5, 130.4961896},
    {"JPerMolK_to_BtuPerlbmK", &JPerMolK_to_BtuPerlbmK, &ozr::unitInterface::JPerMolK_to_BtuPerlbmK, 20.0,
     130.4961896},
};

// Null argument pointers: an export that read them would crash here.
TEST_F(UnitExports, ReturnZeroWithoutReadingWhileNoInstance) {
    for (const UnaryExportCase& c : kUnaryExports) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(0.0, c.exported(nullptr));
    }
    for (const BinaryExportCase& c : kBinaryExports) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(0.0, c.exported(nullptr, nullptr));
    }
}

// The expected values come from a separate local object, and equality is exact because both sides
// should run the same arithmetic.
TEST_F(UnitExports, ForwardToTheGlobalInstanceInArgumentOrder) {
    InitialDll2();
    ASSERT_NE(nullptr, unitRefrigerant);
    ozr::Constant reference;
    ozr::unitInterface& service = reference;
    // Copied by value because the exports take a pointer to non-const double and the table is
    // constexpr.
    for (UnaryExportCase c : kUnaryExports) {
        SCOPED_TRACE(c.name);
        // Kept aside so that a write through the pointer can be detected afterwards.
        const double input = c.input;
        EXPECT_EQ((service.*c.operation)(input), c.exported(&c.input));
        EXPECT_EQ(input, c.input); // inputs are read, not written
    }
    for (BinaryExportCase c : kBinaryExports) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ((service.*c.operation)(c.a, c.b), c.exported(&c.a, &c.b));
    }
}

TEST_F(UnitExports, TemperatureFixedPointsThroughTheCInterface) {
    InitialDll2();
    // A copy again, to have a modifiable double to point at.
    for (ExactCase c : kExactCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, c.exported(&c.input));
    }
}

TEST_F(UnitExports, LifecycleAndIndependenceFromThePropertyInstance) {
    ReleaseDll2(); // harmless with nothing installed
    EXPECT_EQ(nullptr, unitRefrigerant);

    InitialDll2();
    // The next InitialDll2 replaces the global without deleting the old instance, so this handle
    // becomes the only way to reach it.
    vuv_unit_handle first = unitRefrigerant;
    InitialDll2();
    // Both instances are alive here, so equal addresses could only mean that no new one was
    // installed.
    ASSERT_NE(first, unitRefrigerant);
    double t = 100.0;
    EXPECT_EQ(212.0, first->C_to_F(t)); // the earlier instance stays alive
    // ReleaseDll2 deals with the current global only; the replaced instance must be deleted by
    // hand.
    deleteUnit(first);

    // Installing the unit service must not create the property instance, which has its own global.
    EXPECT_EQ(nullptr, pgRefrigerant);
    EXPECT_EQ(212.0, C_to_F(&t));

    vuv_unit_instance own = createUnit();
    deleteUnit(own); // the global is untouched
    EXPECT_EQ(212.0, C_to_F(&t));
    // Deleting a null handle must be accepted.
    deleteUnit(nullptr);

    ReleaseDll2();
    EXPECT_EQ(nullptr, unitRefrigerant);
    // With an instance this would be about 328 ft/s for 100 m/s; 0.0 shows that the export is back
    // in its state without one.
    EXPECT_EQ(0.0, mPers_to_ftPers(&t));
    // A second release in a row must do nothing, and TearDown relies on that as well.
    ReleaseDll2();
    EXPECT_EQ(nullptr, unitRefrigerant);
}

} // namespace
