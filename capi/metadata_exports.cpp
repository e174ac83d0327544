// Metadata and fluid-constant exports. With no global instance each returns 0 and writes nothing.
#include <cstring>

#include "R1233zd.h"
#include "RefrigerantInterface.h"
#include "vuvO1233di.h"

using RefrigerantProperties::R1233zd;
using RefrigerantProperties::versionControl;

namespace {

constexpr std::size_t kComponentNameStride = 100;

// Copies at most capacity - 1 characters and always terminates: a field that lost its terminator
// cannot run past the end of its source.
void copyBounded(char* destination, const char* source, std::size_t capacity) {
    const std::size_t length = strnlen(source, capacity - 1);
    std::memcpy(destination, source, length);
    destination[length] = '\0';
}

} // namespace

#define VUV_CONSTANT_EXPORT(name)                                                                                      \
    VUV_EXPORT double name(void) {                                                                                     \
        if (pgRefrigerant == nullptr)                                                                                  \
            return 0.0;                                                                                                \
        return pgRefrigerant->name();                                                                                  \
    }
#define VUV_TEXT_EXPORT(name)                                                                                          \
    VUV_EXPORT void name(char* buf) {                                                                                  \
        if (pgRefrigerant == nullptr)                                                                                  \
            return;                                                                                                    \
        std::strcpy(buf, pgRefrigerant->name());                                                                       \
    }

extern "C" {

VUV_CONSTANT_EXPORT(pc)
VUV_CONSTANT_EXPORT(pcPseudo)
VUV_CONSTANT_EXPORT(pchlPseudo)
VUV_CONSTANT_EXPORT(pchvPseudo)
VUV_CONSTANT_EXPORT(Tc)
VUV_CONSTANT_EXPORT(xilMax)
VUV_CONSTANT_EXPORT(MolarMass)
VUV_CONSTANT_EXPORT(qbegin)
VUV_CONSTANT_EXPORT(qend)
VUV_CONSTANT_EXPORT(pbegin)
VUV_CONSTANT_EXPORT(pend)
VUV_CONSTANT_EXPORT(qinc)
VUV_CONSTANT_EXPORT(deltap)
VUV_CONSTANT_EXPORT(Tlow)
VUV_CONSTANT_EXPORT(Thigh)
VUV_CONSTANT_EXPORT(Tbeg)
VUV_CONSTANT_EXPORT(Tend)
VUV_CONSTANT_EXPORT(Tinc)
VUV_CONSTANT_EXPORT(FPercentPseudo)

VUV_TEXT_EXPORT(getName)
VUV_TEXT_EXPORT(getVersionInfo)
VUV_TEXT_EXPORT(getUnitInfo)
VUV_TEXT_EXPORT(getFldFileInfo)

// The record is cleared first: the operation never fills the two reserved fields, and they are
// handed out as the third and fourth buffers, which must not receive uninitialised storage.
VUV_EXPORT void getVersion(char* refprop, char* fluid_file, char* reserved1, char* reserved2, char* compiler_tool,
                           char* compiler_configuration, char* unit_system) {
    if (pgRefrigerant == nullptr)
        return;
    versionControl record{};
    pgRefrigerant->getVersion(&record);
    constexpr std::size_t kField = sizeof record.Refprop_Version;
    copyBounded(refprop, record.Refprop_Version, kField);
    copyBounded(fluid_file, record.FluidFile_Version, kField);
    copyBounded(reserved1, record.Reserved_Version1, kField);
    copyBounded(reserved2, record.Reserved_Version2, kField);
    copyBounded(compiler_tool, record.CompilerTool_Version, kField);
    copyBounded(compiler_configuration, record.Compiler_Configuration, kField);
    copyBounded(unit_system, record.Unit_Version, kField);
}

VUV_EXPORT int getRefComNum(void) {
    if (pgRefrigerant == nullptr)
        return 0;
    return pgRefrigerant->getRefComNum();
}

// The count is asked again before every copy. The list is sized for the one fluid this library
// creates; the bound also keeps a host-installed instance that reports more components from
// writing past it, and a name it left unset comes out empty.
VUV_EXPORT void getRefComposition(char* buf) {
    if (pgRefrigerant == nullptr)
        return;
    const char* names[R1233zd::NC] = {};
    pgRefrigerant->getRefComposition(names);
    for (int i = 0; i < pgRefrigerant->getRefComNum() && i < R1233zd::NC; ++i)
        copyBounded(buf + kComponentNameStride * static_cast<std::size_t>(i), names[i] != nullptr ? names[i] : "",
                    kComponentNameStride);
}

} // extern "C"
