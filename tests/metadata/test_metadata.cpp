// Texts, fluid constants, version record, component list and the latent-heat ratio: through the
// object interface, through the dispatch table by slot number, and through the C exports.
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "R1233zd.h"
#include "R1233zdCurrent.h"
#include "RefrigerantInterface.h"
#include "tolerance.h"
#include "vuvO1233di.h"

namespace {

using RefrigerantProperties::R1233zd;
using RefrigerantProperties::RefrigerantInterface;
using RefrigerantProperties::versionControl;

// This byte occurs in none of the expected texts, so any write outside a text's own bytes shows up
// as a changed fill byte.
constexpr char kUntouched = '#';

// A host-owned instance for the object-interface tests; the global stays empty unless a test
// installs it.
class Metadata : public ::testing::Test {
  protected:
    // The exports work on the process-wide pgRefrigerant, so one left installed by an earlier test
    // would falsify the no-instance checks. The fatal assertion stops the test before an instance
    // is created.
    void SetUp() override {
        ASSERT_EQ(nullptr, pgRefrigerant);
        instance = createRefrigerant();
    }
    // Runs after a failed assertion too, so the shared state is reset whatever the body did. The
    // fixture's instance and the global one are released separately, and ReleaseDll is also
    // reached by tests that installed nothing or have already released.
    void TearDown() override {
        destroyRefrigerant(instance);
        ReleaseDll();
        Use_bilinear = true;
    }
    RefrigerantInterface* instance = nullptr;
};

// ---- constants ----

using ConstantQuery = double (RefrigerantInterface::*)() const;

// One row drives three routes to the same value: the member pointer on an object, the C export on
// the global instance, and the raw table entry at the slot number.
struct ConstantCase {
    const char* name;
    int slot;
    ConstantQuery query;
    double (*exported)(void);
    // Compared with EXPECT_EQ, without tolerance, so the literal must convert to exactly the
    // double the library returns.
    double expected;
};

// The published constants of this data set, in interface order.
constexpr ConstantCase kConstants[] = {
    {"pc", 104, &RefrigerantInterface::pc, &pc, 3572600.0},
    {"pcPseudo", 105, &RefrigerantInterface::pcPseudo, &pcPseudo, 3209792.50473176},
    {"pchlPseudo", 106, &RefrigerantInterface::pchlPseudo, &pchlPseudo, 275318.806667949},
    {"pchvPseudo", 107, &RefrigerantInterface::pchvPseudo, &pchvPseudo, 331837.83329164},
    {"Tc", 108, &RefrigerantInterface::Tc, &Tc, 438.75},
    {"xilMax", 109, &RefrigerantInterface::xilMax, &xilMax, 1.0},
    {"MolarMass", 110, &RefrigerantInterface::MolarMass, &MolarMass, 0.1304961896},
    {"qbegin", 111, &RefrigerantInterface::qbegin, &qbegin, -2.12},
    {"qend", 112, &RefrigerantInterface::qend, &qend, 2.12},
    {"pbegin", 113, &RefrigerantInterface::pbegin, &pbegin, 5000.0},
    {"pend", 114, &RefrigerantInterface::pend, &pend, 2000000.0},
    {"qinc", 115, &RefrigerantInterface::qinc, &qinc, 0.02},
    {"deltap", 116, &RefrigerantInterface::deltap, &deltap, 1000.0},
    {"Tlow", 117, &RefrigerantInterface::Tlow, &Tlow, 195.15},
    {"Thigh", 118, &RefrigerantInterface::Thigh, &Thigh, 550.0},
    {"Tbeg", 119, &RefrigerantInterface::Tbeg, &Tbeg, 228.0},
    {"Tend", 120, &RefrigerantInterface::Tend, &Tend, 510.0},
    {"Tinc", 121, &RefrigerantInterface::Tinc, &Tinc, 0.3},
};

TEST_F(Metadata, ConstantQueriesReturnThePublishedValues) {
    for (const ConstantCase& c : kConstants) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, (instance->*c.query)());
    }
}

TEST_F(Metadata, ConstantExportsReturnTheSameValues) {
    // Needed first: without a global instance these exports return 0.0. The fixture's own instance
    // does not serve them.
    InitialDll();
    for (const ConstantCase& c : kConstants) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, c.exported());
    }
}

// ---- texts ----

using TextQuery = const char* (RefrigerantInterface::*)() const;

// Like ConstantCase, but the two text routes differ in shape: the query returns a pointer, while
// the export writes into a caller's buffer and is told no size. The expected text therefore also
// sets how large the test buffers are.
struct TextCase {
    const char* name;
    int slot;
    TextQuery query;
    void (*exported)(char*);
    const char* expected;
};

constexpr TextCase kTexts[] = {
    {"getName", 220, &RefrigerantInterface::getName, &getName, "R1233zd"},
    {"getVersionInfo", 237, &RefrigerantInterface::getVersionInfo, &getVersionInfo, "2.1.12.835"},
    {"getUnitInfo", 238, &RefrigerantInterface::getUnitInfo, &getUnitInfo, "SI"},
    {"getFldFileInfo", 239, &RefrigerantInterface::getFldFileInfo, &getFldFileInfo, "Tesk_20210102"},
};

TEST_F(Metadata, TextQueriesReturnStaticTexts) {
    // Exists only so that pointers from two objects can be compared; equal addresses show that the
    // text belongs to neither instance.
    RefrigerantInterface* other = createRefrigerant();
    for (const TextCase& c : kTexts) {
        SCOPED_TRACE(c.name);
        const char* text = (instance->*c.query)();
        ASSERT_NE(nullptr, text);
        EXPECT_STREQ(c.expected, text);
        EXPECT_EQ(text, (other->*c.query)()); // one static text, not a per-instance copy
    }
    destroyRefrigerant(other);
    // EXPECT_EQ on character pointers compares addresses, so getName must return the class's own
    // description and not merely an equal text.
    EXPECT_EQ(R1233zd::description, instance->getName());
}

// The buffer is exactly as large as the documented minimum; the byte after it must stay untouched.
TEST_F(Metadata, TextExportsCopyTheTextWithItsTerminator) {
    InitialDll();
    for (const TextCase& c : kTexts) {
        SCOPED_TRACE(c.name);
        // The vector adds 16 guard bytes behind the needed size. For "SI" the size is 3, the
        // buffer has 19 bytes, and the loop checks offsets 3 to 18.
        const std::size_t size = std::strlen(c.expected) + 1;
        std::vector<char> buf(size + 16, kUntouched);
        c.exported(buf.data());
        EXPECT_STREQ(c.expected, buf.data());
        for (std::size_t i = size; i < buf.size(); ++i)
            EXPECT_EQ(kUntouched, buf[i]) << "offset " << i;
    }
}

// ---- version record ----

struct VersionField {
    const char* name;
    // Byte position within versionControl, which lets one loop reach every member as text from the
    // record's base address.
    std::size_t offset;
    const char* expected; // null: reserved, the caller's bytes stay
};

// The order matters: GetVersionExportFillsSevenBuffers pairs row i with argument i of the export,
// so the first seven rows must stay in that argument order. The last three are checked through the
// object interface only.
const VersionField kVersionFields[] = {
    {"Refprop_Version", offsetof(versionControl, Refprop_Version), "Refprop.9.1"},
    {"FluidFile_Version", offsetof(versionControl, FluidFile_Version), "Tesk_20210102"},
    {"Reserved_Version1", offsetof(versionControl, Reserved_Version1), nullptr},
    {"Reserved_Version2", offsetof(versionControl, Reserved_Version2), nullptr},
    {"CompilerTool_Version", offsetof(versionControl, CompilerTool_Version), "VS2010"},
    {"Compiler_Configuration", offsetof(versionControl, Compiler_Configuration), "release"},
    {"Unit_Version", offsetof(versionControl, Unit_Version), "SI"},
    {"PT_Range", offsetof(versionControl, PT_Range), "P(kPa): 5-2000; T(K): 228-510"},
    {"File_Version", offsetof(versionControl, File_Version), "2.1.12.835"},
    {"Precision_Version", offsetof(versionControl, Precision_Version), "SinglePrecision"},
};

TEST_F(Metadata, GetVersionFillsEveryFieldButTheReservedOnes) {
    versionControl record;
    // With every byte set to 0x5A, a text that getVersion left without its terminator would run on
    // into the fill and fail the comparison.
    std::memset(&record, 0x5A, sizeof record); // no terminators anywhere
    std::strcpy(record.Reserved_Version1, "kept by the caller");
    // The snapshot must follow the strcpy, so that it holds the caller's text in Reserved_Version1
    // as well as the plain fill in Reserved_Version2.
    const versionControl before = record;

    instance->getVersion(&record);

    const char* base = reinterpret_cast<const char*>(&record);
    const char* baseBefore = reinterpret_cast<const char*>(&before);
    for (const VersionField& f : kVersionFields) {
        SCOPED_TRACE(f.name);
        // Written fields are compared up to their terminator only. Reserved ones are compared over
        // 200 bytes, so a change behind the caller's text is noticed too.
        if (f.expected != nullptr)
            EXPECT_STREQ(f.expected, base + f.offset);
        else
            EXPECT_EQ(0, std::memcmp(baseBefore + f.offset, base + f.offset, 200));
    }
}

// The export hands out the first seven fields; its own record starts cleared, so the two reserved
// buffers receive empty strings.
TEST_F(Metadata, GetVersionExportFillsSevenBuffers) {
    InitialDll();
    char buffers[7][200];
    std::memset(buffers, kUntouched, sizeof buffers);
    getVersion(buffers[0], buffers[1], buffers[2], buffers[3], buffers[4], buffers[5], buffers[6]);
    for (int i = 0; i < 7; ++i) {
        const VersionField& f = kVersionFields[i];
        SCOPED_TRACE(f.name);
        const char* expected = f.expected != nullptr ? f.expected : "";
        EXPECT_STREQ(expected, buffers[i]);
        // The export may write the text and its terminator but not the whole 200-byte field. For
        // "SI" offsets 3 to 199 must keep the fill; for a reserved field, where only a terminator
        // arrives, offsets 1 to 199.
        const std::size_t used = std::strlen(expected) + 1;
        for (std::size_t k = used; k < 200; ++k)
            ASSERT_EQ(kUntouched, buffers[i][k]) << "offset " << k;
    }
}

// ---- components ----

TEST_F(Metadata, ComponentListHandsOutTheStaticNames) {
    EXPECT_EQ(1, instance->getRefComNum());
    const char* sentinel = "unset";
    // Two entries more than the single component, so a write past the reported count replaces a
    // sentinel pointer.
    const char* names[3] = {sentinel, sentinel, sentinel};
    instance->getRefComposition(names);
    // An address comparison: the caller receives pointers to the class's static names, not copies,
    // and so has nothing to free.
    EXPECT_EQ(R1233zd::REF_COMPOSITION[0], names[0]);
    EXPECT_STREQ("R1233zd", names[0]);
    EXPECT_EQ(sentinel, names[1]);
    EXPECT_EQ(sentinel, names[2]);
}

TEST_F(Metadata, ComponentExportWritesNameZeroAtOffsetZeroOnly) {
    InitialDll();
    EXPECT_EQ(1, getRefComNum());
    char buf[300];
    std::memset(buf, kUntouched, sizeof buf);
    getRefComposition(buf);
    EXPECT_STREQ("R1233zd", buf);
    // The seven characters of "R1233zd" and the terminator take offsets 0 to 7, so the check
    // starts at 8. The assertion is fatal to stop at the first changed byte instead of reporting
    // hundreds.
    for (std::size_t i = 8; i < sizeof buf; ++i)
        ASSERT_EQ(kUntouched, buf[i]) << "offset " << i;
}

// ---- latent-heat ratio ----

float satEntry(int row, int col, int k) { return R1233zd::SAT[(row * R1233zd::NXSAT + col) * R1233zd::NSATCOL + k]; }

// The latent heat at 5 kPa is read at row 0 itself; the one at the pseudo-critical pressure is the
// data set's own (the table ends far below that pressure, where extrapolation is meaningless).
TEST_F(Metadata, LatentHeatRatioIsAQuarterByDefinitionOfThePseudoCriticalPressure) {
    // Column positions within one row of SAT: the liquid and the vapour enthalpy, whose difference
    // is the latent heat.
    constexpr int kHsl = 4, kHsv = 5;
    // Both floats are widened before the subtraction. Subtracting in float could round the
    // difference by far more than the 1e-12 tolerance used below.
    const double latentLow = double(satEntry(0, 0, kHsv)) - double(satEntry(0, 0, kHsl));
    // Guards the division that follows; a zero, negative or NaN difference ends the test here.
    ASSERT_GT(latentLow, 0.0);
    EXPECT_REL((R1233zd::HVPSEUDO - R1233zd::HLPSEUDO) / latentLow, instance->FPercentPseudo(), 1e-12);
    // Taking pchvPseudo and pchlPseudo from kConstants, the numerator is 331837.83 - 275318.81 =
    // 56519.03, so a ratio of 0.25 corresponds to a latent heat of about 226076.1 at the lowest
    // pressure.
    EXPECT_NEAR(instance->FPercentPseudo(), 0.25, 1e-6);
}

// Both interpolation methods give the same, sound ratio: the lookup at the lowest pressure row is
// exact in either, and nothing is extrapolated.
TEST_F(Metadata, LatentHeatRatioFollowsTheInterpolationSwitch) {
    for (bool bilinear : {true, false}) {
        SCOPED_TRACE(bilinear ? "bilinear" : "bicubic");
        // Set before both the lookups and the FPercentPseudo call, so that the expected and the
        // actual value come from the same interpolation method.
        Use_bilinear = bilinear;
        // Vapour enthalpy at x = 1 minus liquid enthalpy at x = 0, both at the table's lowest
        // pressure. The next check is exact, so FPercentPseudo has to arrive at the same double,
        // not just a close one.
        const double low = instance->hsv_px(R1233zd::PLSAT, 1.0) - instance->hsl_px(R1233zd::PLSAT, 0.0);
        EXPECT_EQ((R1233zd::HVPSEUDO - R1233zd::HLPSEUDO) / low, instance->FPercentPseudo());
        EXPECT_NEAR(instance->FPercentPseudo(), 0.25, 1e-6);
    }
    // The loop ends with the switch on bicubic. It is put back before the object and the export
    // are compared.
    Use_bilinear = true;
    InitialDll();
    EXPECT_EQ(instance->FPercentPseudo(), FPercentPseudo());
}

// ---- dispatch table ----

// Written out independently of the slot list: where each metadata operation sits in the table.
struct MetadataSlot {
    int slot;
    const char* name;
    // Selects the _ZNK or the _ZN prefix in mangledMember. A wrong value yields a name that dlsym
    // cannot find.
    bool isConst;
    // In the Itanium C++ ABI "v" means no parameters, "PPKc" is const char**, and
    // "PNS_14versionControlE" is a pointer to versionControl, with S_ standing for the namespace
    // already named.
    const char* parameters; // mangled parameter list
};

// The slots are not contiguous: they jump from 122 to 220 and from 223 to 237. Slots in between
// are not checked here.
const MetadataSlot kMetadataSlots[] = {
    {104, "pc", true, "v"},           {105, "pcPseudo", true, "v"}, {106, "pchlPseudo", true, "v"},
    {107, "pchvPseudo", true, "v"},   {108, "Tc", true, "v"},       {109, "xilMax", true, "v"},
    {110, "MolarMass", true, "v"},    {111, "qbegin", true, "v"},   {112, "qend", true, "v"},
    {113, "pbegin", true, "v"},       {114, "pend", true, "v"},     {115, "qinc", true, "v"},
    {116, "deltap", true, "v"},       {117, "Tlow", true, "v"},     {118, "Thigh", true, "v"},
    {119, "Tbeg", true, "v"},         {120, "Tend", true, "v"},     {121, "Tinc", true, "v"},
    {122, "getRefComposition", false, "PPKc"},
    {220, "getName", true, "v"},
    {221, "getVersion", false, "PNS_14versionControlE"},
    {222, "FPercentPseudo", true, "v"},
    {223, "getRefComNum", true, "v"},
    {237, "getVersionInfo", true, "v"}, {238, "getUnitInfo", true, "v"}, {239, "getFldFileInfo", true, "v"},
};

using AnySlot = void (*)();

// Relies on the Itanium C++ ABI layout, where the object's first word points to its table of
// functions. The index is not range-checked, and the result must be cast to the entry's real
// signature before it is called.
AnySlot slotEntry(const RefrigerantInterface* object, int slot) {
    const AnySlot* table = *reinterpret_cast<const AnySlot* const*>(object);
    return table[slot];
}

// Builds the Itanium name with each identifier preceded by its length. For pc this gives
// _ZNK21RefrigerantProperties11RefrigerantINS_7R1233zdEE2pcEv, the const member pc() of
// Refrigerant<R1233zd>.
std::string mangledMember(const MetadataSlot& s) {
    const std::string name = s.name;
    return std::string(s.isConst ? "_ZNK" : "_ZN") + "21RefrigerantProperties11RefrigerantINS_7R1233zdEE" +
           std::to_string(name.size()) + name + "E" + s.parameters;
}

TEST_F(Metadata, DispatchTableHoldsEachOperationAtItsSlot) {
    // RTLD_NOLOAD yields a handle only if the library is already loaded, so the symbols come from
    // the same image as the instance's table and not from a second copy.
    void* library = dlopen(VUV_LIBRARY_PATH, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(nullptr, library) << dlerror();
    for (const MetadataSlot& s : kMetadataSlots) {
        SCOPED_TRACE(std::to_string(s.slot) + " " + s.name);
        void* symbol = dlsym(library, mangledMember(s).c_str());
        ASSERT_NE(nullptr, symbol);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(symbol), reinterpret_cast<std::uintptr_t>(slotEntry(instance, s.slot)));
    }
    dlclose(library);
}

// Calling by slot number: every constant and text comes out of its own entry.
TEST_F(Metadata, SlotsAnswerWithTheirOwnValues) {
    using ConstantSlot = double (*)(const RefrigerantInterface*);
    using TextSlot = const char* (*)(const RefrigerantInterface*);
    using CountSlot = int (*)(const RefrigerantInterface*);
    for (const ConstantCase& c : kConstants) {
        SCOPED_TRACE(c.name);
        // The entry is a member function called as a plain one, with the object passed explicitly
        // where the platform's calling convention expects the hidden this pointer.
        EXPECT_EQ(c.expected, reinterpret_cast<ConstantSlot>(slotEntry(instance, c.slot))(instance));
    }
    for (const TextCase& c : kTexts) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(c.expected, reinterpret_cast<TextSlot>(slotEntry(instance, c.slot))(instance));
    }
    EXPECT_EQ(1, reinterpret_cast<CountSlot>(slotEntry(instance, 223))(instance));
}

// ---- no global instance ----

TEST_F(Metadata, ExportsDoNothingWithoutAnInstance) {
    // The fixture's instance exists at this point, but the exports look only at the global one,
    // which SetUp has found to be null.
    for (const ConstantCase& c : kConstants) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(0.0, c.exported());
    }
    EXPECT_EQ(0.0, FPercentPseudo());
    EXPECT_EQ(0, getRefComNum());

    char buf[300];
    std::memset(buf, kUntouched, sizeof buf);
    // Captures buf by reference, so each call rescans its current content after the preceding
    // export.
    auto untouched = [&] {
        for (char ch : buf)
            if (ch != kUntouched)
                return false;
        return true;
    };
    for (const TextCase& c : kTexts) {
        SCOPED_TRACE(c.name);
        c.exported(buf);
        EXPECT_TRUE(untouched());
    }
    getRefComposition(buf);
    EXPECT_TRUE(untouched());
    // The 40-byte spacing is enough only because nothing may be written here; the other tests give
    // each of these seven destinations 200 bytes.
    getVersion(buf, buf + 40, buf + 80, buf + 120, buf + 160, buf + 200, buf + 240);
    EXPECT_TRUE(untouched());

    // And again after an install and release.
    InitialDll();
    // Releasing must bring back the uninstalled state in full: constants answer 0.0 again and text
    // exports leave the buffer alone.
    ReleaseDll();
    EXPECT_EQ(0.0, pc());
    getName(buf);
    EXPECT_TRUE(untouched());
}

} // namespace

// The library's own version is the build's project version, needs no instance, and is not the data
// set's version text.
TEST(LibraryVersion, IsTheProjectVersionWithoutAnInstance) {
    ASSERT_EQ(nullptr, pgRefrigerant);
    const char* version = vuvLibraryVersion();
    ASSERT_NE(nullptr, version);
    EXPECT_STREQ(VUV_EXPECTED_VERSION, version);
    EXPECT_EQ(version, vuvLibraryVersion()) << "a static text, the same pointer on every call";
    unsigned major = 0, minor = 0, patch = 0;
    char rest = 0;
    EXPECT_EQ(3, std::sscanf(version, "%u.%u.%u%c", &major, &minor, &patch, &rest)) << version;
    InitialDll();
    char dataSetVersion[64] = {};
    getVersionInfo(dataSetVersion);
    EXPECT_STRNE(dataSetVersion, version);
    EXPECT_STREQ(VUV_EXPECTED_VERSION, vuvLibraryVersion());
    // This test has no fixture to clean up after it. A global left installed would make the
    // assertion in Metadata::SetUp fail.
    ReleaseDll();
}

// ---- the current data set ----

namespace {

using RefrigerantProperties::R1233zdCurrent;

// Its constants come from its own class (computed by the generator), its texts name its models, and none
// of its texts is longer than the original's: a host's buffers sized for those hold them.
TEST(CurrentDatasetMetadata, ConstantsAndTextsAreItsOwn) {
    RefrigerantInterface* original = createRefrigerantDataset("original");
    RefrigerantInterface* current = createRefrigerantDataset("current");
    ASSERT_NE(nullptr, current);
    // Akasaka & Lemmon (2022): Tc 438.86 K, M 130.4962 g/mol, and p(Tc, rhoc) of their equation 3.582753 MPa,
    // which the generator rounds to 100 Pa.
    EXPECT_EQ(438.86, current->Tc());
    EXPECT_EQ(0.1304962, current->MolarMass());
    EXPECT_NEAR(3.582753e6, current->pc(), 50.0);
    // The pseudo-critical pressure is where the latent heat is a quarter of that at the lowest table pressure:
    // the enthalpies recorded there against the tables' own latent heat at 5 kPa.
    const double latentLow = current->hsv_px(current->pbegin(), 1.0) - current->hsl_px(current->pbegin(), 0.0);
    EXPECT_NEAR(0.25, (current->pchvPseudo() - current->pchlPseudo()) / latentLow, 1e-6);
    EXPECT_GT(current->pcPseudo(), current->pend());
    EXPECT_LT(current->pcPseudo(), current->pc());
    EXPECT_NE(original->pcPseudo(), current->pcPseudo());
    // Same grid.
    for (ConstantQuery q : {&RefrigerantInterface::qbegin, &RefrigerantInterface::qend, &RefrigerantInterface::pbegin,
                            &RefrigerantInterface::pend, &RefrigerantInterface::qinc, &RefrigerantInterface::deltap,
                            &RefrigerantInterface::Tlow})
        EXPECT_EQ((original->*q)(), (current->*q)());
    EXPECT_NEAR(current->FPercentPseudo(), 0.25, 1e-6);

    EXPECT_STREQ("R1233zd", current->getName());
    EXPECT_STREQ("current_2022", current->getFldFileInfo());
    versionControl record{};
    current->getVersion(&record);
    EXPECT_NE(std::string(record.Refprop_Version).find("Akasaka-Lemmon 2022"), std::string::npos);
    EXPECT_STREQ("current_2022", record.FluidFile_Version);
    for (auto text : {&RefrigerantInterface::getName, &RefrigerantInterface::getVersionInfo,
                      &RefrigerantInterface::getUnitInfo, &RefrigerantInterface::getFldFileInfo})
        EXPECT_LE(std::strlen((current->*text)()), std::strlen((original->*text)()));
    const char* names[R1233zdCurrent::NC] = {};
    current->getRefComposition(names);
    EXPECT_STREQ("R1233zd", names[0]);
    destroyRefrigerant(original);
    destroyRefrigerant(current);
}

// The C text exports hand out the texts of the installed set.
TEST(CurrentDatasetMetadata, TextExportsNameTheInstalledSet) {
    ASSERT_EQ(0, InitialDllDataset("current"));
    char buf[64] = {};
    getFldFileInfo(buf);
    EXPECT_STREQ("current_2022", buf);
    char refprop[200], fluidFile[200], r1[200], r2[200], tool[200], configuration[200], units[200];
    getVersion(refprop, fluidFile, r1, r2, tool, configuration, units);
    EXPECT_STREQ("current_2022", fluidFile);
    EXPECT_STREQ("vuvgen", tool);
    // The constant exports must follow the installed set as well, not just the texts.
    EXPECT_EQ(R1233zdCurrent::PSEUDO, pcPseudo());
    // The first set is released before the second is installed, so the checks below see the
    // outcome of a fresh installation.
    ReleaseDll();
    ASSERT_EQ(0, InitialDllDataset("original"));
    getFldFileInfo(buf);
    EXPECT_STREQ("Tesk_20210102", buf);
    EXPECT_EQ(R1233zd::PSEUDO, pcPseudo());
    ReleaseDll();
}

} // namespace
