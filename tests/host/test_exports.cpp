// The library seen from a host that only has its file: every export resolves by name, the globals
// start as documented, and the lifecycle rules hold (nothing is read or written without an instance).
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "export_list.h"
#include "library.h"
#include "slot_list.h"
#include "states.h"

namespace {

using namespace hosttest;

// Each name gets a leading space, so the result can follow a colon directly and an empty list adds
// nothing to the message.
std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names)
        out += " " + n;
    return out;
}

TEST(HostExports, EveryDocumentedExportAndGlobalResolvesByName) {
    Library lib;
    // Missing names are collected rather than asserted one at a time, so a single run reports the
    // complete list.
    std::vector<std::string> missing;
    for (const Export& e : kExports)
        if (lib.address(e.name) == nullptr)
            missing.push_back(e.name);
    EXPECT_TRUE(missing.empty()) << missing.size() << " of " << kExportCount << " exports missing:" << joined(missing);
}

// Hosts of the object interface link against the class symbols by their mangled names.
TEST(HostExports, ClassSymbolsAndTablesAreExported) {
    Library lib;
    // A mangled name encodes namespaces, template arguments and parameter types: the final "ii" of
    // GetErrorCode stands for two int parameters. Renaming a class or changing such a signature
    // therefore changes the symbol and breaks hosts linked against it.
    const char* const symbols[] = {
        "_ZTVN21RefrigerantProperties11RefrigerantINS_7R1233zdEEE",  // vtable Refrigerant<R1233zd>
        "_ZTIN21RefrigerantProperties11RefrigerantINS_7R1233zdEEE",  // typeinfo Refrigerant<R1233zd>
        "_ZTIN21RefrigerantProperties20RefrigerantInterfaceE",       // typeinfo RefrigerantInterface
        "_ZTIN21RefrigerantProperties7R1233zdE",                     // typeinfo R1233zd
        "_ZN21RefrigerantProperties9iteration12GetErrorCodeEii",     // iteration::GetErrorCode
        "_ZN21RefrigerantProperties7R1233zd3GENE",                   // R1233zd::GEN
        "_ZN21RefrigerantProperties7R1233zd3SATE",                   // R1233zd::SAT
        "_ZN21RefrigerantProperties7R1233zd3CONE",                   // R1233zd::CON
        "_ZN21RefrigerantProperties7R1233zd3ERRE",                   // R1233zd::ERR
        "_ZTVN3ozr8ConstantE",                                       // vtable ozr::Constant
        "_ZTIN3ozr8ConstantE",                                       // typeinfo ozr::Constant
        "_ZTIN3ozr13unitInterfaceE",                                 // typeinfo ozr::unitInterface
    };
    std::vector<std::string> missing;
    for (const char* s : symbols)
        if (lib.address(s) == nullptr)
            missing.push_back(s);
    EXPECT_TRUE(missing.empty()) << "missing:" << joined(missing);

    auto getErrorCode = lib.function<int (*)(int, int)>("_ZN21RefrigerantProperties9iteration12GetErrorCodeEii");
    // A null pointer here was already reported as a missing symbol above, so the calls are skipped
    // instead of crashing.
    if (getErrorCode != nullptr) {
        // The first code wins when it is nonzero, and the second is returned when the first is 0:
        // (406, 501) gives 406 and (0, 501) gives 501.
        EXPECT_EQ(406, getErrorCode(406, 501));
        EXPECT_EQ(501, getErrorCode(0, 501));
    }
}

// An instance is its dispatch pointer alone, and that pointer is the exported vtable's address point.
TEST(HostExports, InstancesDispatchThroughTheExportedVtables) {
    Library lib;
    auto create = lib.need<CreateFn>("createRefrigerant");
    auto destroy = lib.need<FreeFn>("destroyRefrigerant");
    void* vtable = lib.address("_ZTVN21RefrigerantProperties11RefrigerantINS_7R1233zdEEE");
    ASSERT_NE(nullptr, vtable);
    void* instance = create();
    void* vptr;
    // The dispatch pointer is the first word of the object. Copying its bytes reads it without
    // needing the class definition.
    std::memcpy(&vptr, instance, sizeof(vptr));
    // Itanium ABI: the address point follows the offset-to-top and typeinfo words.
    EXPECT_EQ(static_cast<char*>(vtable) + 2 * sizeof(void*), vptr);
    destroy(instance);

    auto createUnit = lib.function<CreateFn>("createUnit");
    auto deleteUnit = lib.function<FreeFn>("deleteUnit");
    void* unitVtable = lib.address("_ZTVN3ozr8ConstantE");
    ASSERT_NE(nullptr, createUnit) << "createUnit is not exported";
    ASSERT_NE(nullptr, deleteUnit) << "deleteUnit is not exported";
    ASSERT_NE(nullptr, unitVtable) << "the dispatch table of ozr::Constant is not exported";
    void* unit = createUnit();
    // The same variable is reused for the unit object, whose dispatch pointer must lead into the
    // table of ozr::Constant by the same two-word offset.
    std::memcpy(&vptr, unit, sizeof(vptr));
    EXPECT_EQ(static_cast<char*>(unitVtable) + 2 * sizeof(void*), vptr);
    deleteUnit(unit);
}

TEST(HostExports, GlobalsHoldTheirLoadTimeValues) {
    // A fresh copy is needed because an InitialDll call or a write to Use_bilinear elsewhere in
    // the process would change these globals.
    Library lib(Library::Load::FreshCopy);
    void** pg = lib.data<void*>("pgRefrigerant");
    ASSERT_NE(nullptr, pg);
    EXPECT_EQ(nullptr, *pg);
    // Read as unsigned char so that the stored byte itself is compared with 1, since hosts see
    // this global as one byte.
    const unsigned char* bilinear = lib.data<unsigned char>("Use_bilinear");
    ASSERT_NE(nullptr, bilinear);
    EXPECT_EQ(1u, *bilinear) << "a one-byte true";
    void** unit = lib.data<void*>("unitRefrigerant");
    ASSERT_NE(nullptr, unit) << "unitRefrigerant is not exported";
    EXPECT_EQ(nullptr, *unit);
}

// ---- lifecycle ----

// Calls every export that acts on a global instance with null pointers only: with no instance it
// must neither read nor write them (a read would crash) and must return 0.
void expectAllExportsInert(const Library& lib, bool units, const char* when) {
    SCOPED_TRACE(when);
    // Record exports differ in their number of parameters, so e.args is passed along with this
    // list of null pointers. The list must be at least as long as the largest such count.
    void* nulls[18] = {};
    for (const Export& e : kExports) {
        // Unit conversions depend on unitRefrigerant and the other exports on pgRefrigerant. The
        // flag selects one group, so each can be tested while the other's instance exists.
        bool isUnit = e.kind == Kind::Unit1 || e.kind == Kind::Unit2;
        // An export that does not resolve is skipped here, because calling it would crash; the
        // test that looks up every name reports it.
        if (isUnit != units || lib.address(e.name) == nullptr)
            continue;
        SCOPED_TRACE(e.name);
        // The kind selects the function pointer type, which must match the export's real signature
        // because a call through a wrong type is undefined. Record, text, composition and version
        // exports have no result to compare, so for them passing means returning without a crash.
        switch (e.kind) {
        case Kind::Scalar: EXPECT_EQ(0.0, lib.function<ScalarFn>(e.name)(nullptr, nullptr)); break;
        case Kind::Record: callRecordExport(lib.address(e.name), e.args, nulls); break;
        case Kind::Text:
        case Kind::Composition: lib.function<TextFn>(e.name)(nullptr); break;
        case Kind::Version:
            lib.function<VersionFn>(e.name)(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
            break;
        case Kind::Count: EXPECT_EQ(0, lib.function<CountFn>(e.name)()); break;
        case Kind::Constant: EXPECT_EQ(0.0, lib.function<ConstantFn>(e.name)()); break;
        case Kind::Unit1: EXPECT_EQ(0.0, lib.function<Unit1Fn>(e.name)(nullptr)); break;
        case Kind::Unit2: EXPECT_EQ(0.0, lib.function<Unit2Fn>(e.name)(nullptr, nullptr)); break;
        default: break;
        }
    }
}

// The inert check is repeated in every state that lacks an instance: after loading, after a
// release with nothing to free, after a full cycle and after a double release.
TEST(HostLifecycle, WithoutAnInstanceEveryExportReturnsZeroAndTouchesNoPointer) {
    Library lib(Library::Load::FreshCopy);
    expectAllExportsInert(lib, false, "before InitialDll");
    auto initial = lib.need<VoidFn>("InitialDll");
    auto release = lib.need<VoidFn>("ReleaseDll");
    release(); // harmless before any InitialDll
    expectAllExportsInert(lib, false, "after a ReleaseDll without instance");
    initial();
    EXPECT_NE(nullptr, *lib.data<void*>("pgRefrigerant"));
    release();
    // ReleaseDll has to clear the global as well as free the instance; a stale pointer would make
    // the following calls use freed memory.
    EXPECT_EQ(nullptr, *lib.data<void*>("pgRefrigerant"));
    expectAllExportsInert(lib, false, "after InitialDll, ReleaseDll");
    release(); // a second ReleaseDll is harmless
    expectAllExportsInert(lib, false, "after a second ReleaseDll");
}

// The property and unit instances have separate lifecycles, and each step here changes one while
// checking that the other is unaffected.
TEST(HostLifecycle, WithoutAUnitInstanceEveryConversionReturnsZero) {
    Library lib(Library::Load::FreshCopy);
    auto initial2 = lib.function<VoidFn>("InitialDll2");
    auto release2 = lib.function<VoidFn>("ReleaseDll2");
    ASSERT_NE(nullptr, initial2) << "InitialDll2 is not exported";
    ASSERT_NE(nullptr, release2) << "ReleaseDll2 is not exported";
    expectAllExportsInert(lib, true, "before InitialDll2");
    lib.need<VoidFn>("InitialDll")(); // the property instance does not serve the conversions
    expectAllExportsInert(lib, true, "with only the property instance");
    initial2();
    double hundred = 100.0, twoTwelve = 212.0;
    // 100 * 1.8 + 32 = 212, and the next line goes back. Both comparisons are exact, with no
    // tolerance for rounding.
    EXPECT_EQ(212.0, lib.need<Unit1Fn>("C_to_F")(&hundred));
    EXPECT_EQ(100.0, lib.need<Unit1Fn>("F_to_C")(&twoTwelve));
    release2();
    EXPECT_EQ(nullptr, *lib.data<void*>("unitRefrigerant"));
    expectAllExportsInert(lib, true, "after ReleaseDll2");
    release2();
    expectAllExportsInert(lib, true, "after a second ReleaseDll2");
    // and the conversions never touched the property instance
    EXPECT_NE(nullptr, *lib.data<void*>("pgRefrigerant"));
    lib.need<VoidFn>("ReleaseDll")();
}

void expectSameResults(void* expectedInstance, void* actualInstance, const char* what) {
    SCOPED_TRACE(what);
    for (const StatePoint& point : kStatePoints) {
        // The arguments are derived from the expected instance alone, so both instances receive
        // identical inputs and a difference can come only from the slot under test.
        ReferenceState state = referenceState(expectedInstance, point.p, point.x);
        for (int n = 0; n < kSlotCount; ++n) {
            Arguments args = saneArguments(state, n);
            SlotResult expected, actual;
            callSlot(expectedInstance, n, args.a, args.b, expected);
            callSlot(actualInstance, n, args.a, args.b, actual);
            // The whole values array is compared, including entries a given slot does not produce,
            // so both results must start from the same contents. Comparing bytes also lets equal
            // NaN results match.
            EXPECT_EQ(0, std::memcmp(expected.values, actual.values, sizeof(expected.values)))
                << kSlots[n].name << " at p=" << point.p << " x=" << point.x;
            EXPECT_EQ(expected.status, actual.status) << kSlots[n].name;
            // Text is compared by address, not by content: both instances have to return the very
            // same string, not just an equal copy.
            EXPECT_EQ(expected.text, actual.text) << kSlots[n].name;
            EXPECT_EQ(expected.number, actual.number) << kSlots[n].name;
            // The version record is compared only for slots of the Version shape; for other slots
            // it takes no part in the check.
            if (kSlots[n].shape == Shape::Version) {
                EXPECT_EQ(0, std::memcmp(expected.version, actual.version, sizeof(expected.version)));
            }
        }
    }
}

TEST(HostLifecycle, HostInstancesAgreeWithTheGlobalOneAndAreIndependentOfIt) {
    Library lib(Library::Load::FreshCopy);
    lib.need<VoidFn>("InitialDll")();
    void* global = *lib.data<void*>("pgRefrigerant");
    void* own = lib.need<CreateFn>("createRefrigerant")();
    // Two distinct objects are required, otherwise the comparison below would test an instance
    // against itself.
    ASSERT_NE(global, own);
    expectSameResults(global, own, "createRefrigerant vs pgRefrigerant");

    auto T_px = lib.need<ScalarFn>("T_px");
    double p = 300000.0, x = 1.2;
    // Taken while both instances exist, so the value after the host's instance is freed can be
    // compared with it bit for bit.
    const double before = T_px(&p, &x);
    lib.need<FreeFn>("destroyRefrigerant")(own);
    EXPECT_EQ(global, *lib.data<void*>("pgRefrigerant"));
    const double after = T_px(&p, &x);
    EXPECT_EQ(0, std::memcmp(&before, &after, sizeof(double))) << "freeing a host instance left the export working";
    // Calling the slot directly on the global object bypasses the export, which shows that the
    // export adds no change of its own to the result.
    const double direct = slotValue(global, "T_px", p, x);
    EXPECT_EQ(0, std::memcmp(&before, &direct, sizeof(double))) << "the export is the slot on pgRefrigerant";

    // deleteRefrigerant takes the pointer by value; null is harmless for both
    void* another = lib.need<CreateFn>("createRefrigerant")();
    void* copy = another;
    lib.need<FreeFn>("deleteRefrigerant")(another);
    EXPECT_EQ(copy, another);
    lib.need<FreeFn>("deleteRefrigerant")(nullptr);
    lib.need<FreeFn>("destroyRefrigerant")(nullptr);
    lib.need<VoidFn>("ReleaseDll")();
}

// A second InitialDll installs a new instance and leaves the first allocated, because a host may
// still hold it: the first stays usable (a freed one would trip the address sanitizer here).
TEST(HostLifecycle, SecondInitialDllKeepsTheFirstInstanceAlive) {
    Library lib(Library::Load::FreshCopy);
    auto initial = lib.need<VoidFn>("InitialDll");
    initial();
    void* first = *lib.data<void*>("pgRefrigerant");
    initial();
    void* second = *lib.data<void*>("pgRefrigerant");
    // An equal pointer would mean that the second call kept or reused the old instance.
    ASSERT_NE(first, second);
    // The newer instance supplies the expected values, and every slot of the older one is then
    // called, which touches its memory after the replacement.
    expectSameResults(second, first, "first instance after the second InitialDll");
    // ReleaseDll acts only on the instance in pgRefrigerant, which is now the second, so the first
    // has to be freed separately.
    lib.need<FreeFn>("destroyRefrigerant")(first); // the host's duty, not the library's
    lib.need<VoidFn>("ReleaseDll")();
}

TEST(HostLifecycle, TemperatureGlideNeverReadsItsSecondPointer) {
    Library lib(Library::Load::FreshCopy);
    lib.need<VoidFn>("InitialDll")();
    auto glide = lib.need<ScalarFn>("dTglide_p");
    void* global = *lib.data<void*>("pgRefrigerant");
    // For each pressure the second argument is tried as 0.7, as null and, through the slot, as
    // 0.0. Bit-identical results show that its value has no influence, and the null call would
    // crash if the pointer were read.
    for (double p : {5000.0, 300000.0, 1999999.0}) {
        double second = 0.7;
        double withPointer = glide(&p, &second);
        double withNull = glide(&p, nullptr);
        double direct = slotValue(global, "dTglide_p", p, 0.0);
        EXPECT_EQ(0, std::memcmp(&withPointer, &withNull, sizeof(double))) << p;
        EXPECT_EQ(0, std::memcmp(&withPointer, &direct, sizeof(double))) << p;
    }
    lib.need<VoidFn>("ReleaseDll")();
}

// The host switches interpolation by writing the exported byte; switching back restores every
// bilinear result bit for bit (nothing was cached from the bicubic calls).
TEST(HostLifecycle, SwitchingInterpolationBackRestoresBilinearResultsExactly) {
    Library lib(Library::Load::FreshCopy);
    lib.need<VoidFn>("InitialDll")();
    void* global = *lib.data<void*>("pgRefrigerant");
    bool* bilinear = lib.data<bool>("Use_bilinear");
    ASSERT_NE(nullptr, bilinear);
    std::vector<SlotResult> before(kSlotCount), after(kSlotCount);
    // The state is computed once while bilinear interpolation is on and used in all three passes,
    // so the arguments do not depend on the mode.
    ReferenceState state = referenceState(global, 300000.0, 1.2);
    for (int n = 0; n < kSlotCount; ++n) {
        Arguments args = saneArguments(state, n);
        callSlot(global, n, args.a, args.b, before[n]);
    }
    *bilinear = false;
    // The bicubic results are discarded. This pass runs every slot in the other mode only so that
    // anything it left behind would show up in the next pass.
    SlotResult scratch;
    for (int n = 0; n < kSlotCount; ++n) {
        Arguments args = saneArguments(state, n);
        callSlot(global, n, args.a, args.b, scratch);
    }
    *bilinear = true;
    for (int n = 0; n < kSlotCount; ++n) {
        Arguments args = saneArguments(state, n);
        callSlot(global, n, args.a, args.b, after[n]);
        // Only the numeric values are compared here; status, text and version are left out.
        EXPECT_EQ(0, std::memcmp(before[n].values, after[n].values, sizeof(before[n].values))) << kSlots[n].name;
    }
    lib.need<VoidFn>("ReleaseDll")();
}

} // namespace
