#pragma once
// Hostile inputs, the status codes a call may leave, and the unit service's slot order, shared by
// the reliability sweeps and the fuzz-regression replay.
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "slot_list.h"

namespace reliability {

using Limits = std::numeric_limits<double>;

struct Hostile {
    double value;
    const char* label;
};

// Non-numbers, infinities, signed zeros, denormals, huge values and values just outside every
// bound of the tables (pressure 5000..2e6 Pa, x -2.12..2.12 and the valid x of the lowest row,
// the saturation lines, temperature 195.15..550 K).
inline const Hostile kHostile[] = {
    {Limits::quiet_NaN(), "NaN"},
    {-Limits::quiet_NaN(), "-NaN"},
    {Limits::infinity(), "+inf"},
    {-Limits::infinity(), "-inf"},
    {0.0, "+0"},
    {-0.0, "-0"},
    {Limits::denorm_min(), "+denorm"},
    {-Limits::denorm_min(), "-denorm"},
    {Limits::min(), "DBL_MIN"},
    {1e300, "1e300"},
    {-1e300, "-1e300"},
    {Limits::max(), "DBL_MAX"},
    {-Limits::max(), "-DBL_MAX"},
    {-1.0, "-1"},
    {4999.999999, "just below 5000 Pa"},
    {2000000.000001, "just above 2e6 Pa"},
    {3209792.50473176, "PSEUDO"},
    {4000000.0, "above PSEUDO"},
    {-2.12 - 1e-9, "just below x -2.12"},
    {2.12 + 1e-9, "just above x 2.12"},
    {2.1199999999999997, "just below x 2.12"},
    {-0.2 - 1e-9, "just below the lowest valid x at 5000 Pa"},
    {-1e-12, "just below x 0"},
    {1.0 + 1e-12, "just above x 1"},
    {195.15 - 1e-6, "just below 195.15 K"},
    {550.0 + 1e-6, "just above 550 K"},
    {1e-300, "1e-300"},
};
constexpr int kHostileCount = static_cast<int>(sizeof(kHostile) / sizeof(kHostile[0]));

inline std::string describe(double v) {
    for (const Hostile& h : kHostile)
        if (std::memcmp(&h.value, &v, sizeof(double)) == 0)
            return h.label;
    char text[40];
    std::snprintf(text, sizeof(text), "%.17g", v);
    return text;
}

// The codes documented for hosts. A few operations carry their own rule: the pipe derivative
// records of the general table set 1, those of the saturated table leave the status alone.
inline bool documentedStatus(int status) {
    return status == 0 || status == 302 || status == 303 || status == 304 || (status >= 401 && status <= 407) ||
           status == 501;
}

inline bool statusAllowed(const char* operation, int status, int preset) {
    if (std::strcmp(operation, "computeDpGenValuesPipev2_px") == 0 ||
        std::strcmp(operation, "computeDxGenValuesPipev2_px") == 0)
        return status == 1;
    if (std::strcmp(operation, "computeDpSatValuesPipe_px") == 0 ||
        std::strcmp(operation, "computeDxSatValuesPipe_px") == 0)
        return status == preset;
    return documentedStatus(status);
}

inline bool isSolver(const char* name) {
    const std::string n = name;
    return n.rfind("px_", 0) == 0 || n.rfind("p_", 0) == 0 || n.rfind("x_p", 0) == 0 || n == "h_pT" ||
           n == "h_ps" || (n.size() > 3 && n.compare(n.size() - 3, 3, "_ph") == 0);
}

inline bool isStateRecord(const char* name) {
    const std::string n = name;
    return (n.rfind("computeGenValues_", 0) == 0 || n.rfind("computeSatValues_", 0) == 0) &&
           n.compare(n.size() - 3, 3, "_px") != 0;
}

// ozr::unitInterface in dispatch-table order, by hand from the interface documentation.
struct UnitSlot {
    const char* name;
    int arguments;
};
// clang-format off
inline const UnitSlot kUnitSlots[] = {
    {"F_to_K", 1}, {"K_to_F", 1}, {"F_to_C", 1}, {"C_to_F", 1}, {"K_to_C", 1}, {"C_to_K", 1}, {"FK_to_R", 1},
    {"FR_to_K", 1}, {"FkPa_to_Pa", 1}, {"FPa_to_kPa", 1}, {"Mol_to_kg", 2}, {"Rho_Mol_to_kg", 2},
    {"kgPerm3_to_lbmPerft3", 1}, {"lbmPerft3_to_kgPerm3", 1}, {"m3Perkg_to_ft3Perlbm", 1},
    {"ft3Perlbm_to_m3Perkg", 1}, {"FuPas_to_Pas", 1}, {"kPa_to_psi", 1}, {"psi_to_kPa", 1}, {"psi_to_Pa", 1},
    {"Pa_to_psi", 1}, {"JPerMol_to_BtuPerlbm", 2}, {"JPerkg_to_BtuPerlbm", 1}, {"BtuPerlbm_to_JPerkg", 1},
    {"Rho_Mol_to_Btu", 2}, {"JPerMolK_to_BtuPerlbmK", 2}, {"JPerkgK_to_BtuPerlbmK", 1},
    {"BtuPerlbmK_to_JPerkgK", 1}, {"FWPermK_to_BtuPerhrftR", 1}, {"FkgPerms_to_lbmPerfthr", 1},
    {"NPerm_to_lbfPerft", 1}, {"FNPerm_to_dynPercm", 1}, {"mPers_to_ftPers", 1},
};
// clang-format on
constexpr int kUnitSlotCount = static_cast<int>(sizeof(kUnitSlots) / sizeof(kUnitSlots[0]));
static_assert(kUnitSlotCount == 33, "the unit interface has 33 operations");

inline double callUnitSlot(void* object, int n, double a, double b) {
    if (kUnitSlots[n].arguments == 1)
        return hosttest::entryAs<double (*)(void*, double)>(object, n)(object, a);
    return hosttest::entryAs<double (*)(void*, double, double)>(object, n)(object, a, b);
}

inline std::int64_t nowNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace reliability
