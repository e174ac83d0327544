#pragma once
// Sane arguments for every slot: the two inputs its name asks for, taken from one reference state
// (p, x) through the library's own forward operations, so a solver is handed a state that exists.
#include <cmath>
#include <cstring>

#include "slot_list.h"

namespace hosttest {

struct ReferenceState {
    double p, x, T, Ts, h, s, v, dTsh;
};

// Plausible values of superheated R1233zd(E) near 300 kPa, used only while a forward operation
// still returns NaN, so that the solvers are exercised before the accessors they rely on land.
constexpr ReferenceState kFallbackState{300000.0, 1.2, 367.0, 327.0, 481000.0, 1800.0, 0.078, 40.0};

inline double orFallback(double value, double fallback) { return std::isfinite(value) ? value : fallback; }

inline double slotValue(void* object, const char* name, double a, double b) {
    SlotResult r;
    callSlot(object, slotOf(name), a, b, r);
    return r.values[0];
}

inline ReferenceState referenceState(void* object, double p, double x) {
    ReferenceState s{p, x, 0, 0, 0, 0, 0, 0};
    s.T = orFallback(slotValue(object, "T_px", p, x), kFallbackState.T);
    s.Ts = orFallback(slotValue(object, "Ts_px", p, x), kFallbackState.Ts);
    s.h = orFallback(slotValue(object, "h_px", p, x), kFallbackState.h);
    s.s = orFallback(slotValue(object, "s_px", p, x), kFallbackState.s);
    s.v = orFallback(slotValue(object, "v_px", p, x), kFallbackState.v);
    s.dTsh = s.T - s.Ts;
    return s;
}

// The input pair of an operation, from the suffix after its last underscore: "px", "Th", "TsdTsh"...
// Returns false for operations without inputs.
inline bool inputPair(const char* name, const char*& first, const char*& second, char (&buffer)[2][8]) {
    const char* suffix = std::strrchr(name, '_');
    if (suffix == nullptr)
        return false;
    ++suffix;
    static const char* const quantities[] = {"dTsh", "Ts", "T", "p", "x", "h", "s", "v"};
    const std::size_t length = std::strlen(suffix);
    for (const char* q1 : quantities) {
        std::size_t n1 = std::strlen(q1);
        if (n1 > length || std::strncmp(suffix, q1, n1) != 0)
            continue;
        const char* rest = suffix + n1;
        for (const char* q2 : quantities) {
            if (std::strcmp(rest, q2) == 0) {
                std::strcpy(buffer[0], q1);
                std::strcpy(buffer[1], q2);
                first = buffer[0];
                second = buffer[1];
                return true;
            }
        }
    }
    if (std::strcmp(suffix, "p") == 0) { // dTglide_p
        std::strcpy(buffer[0], "p");
        std::strcpy(buffer[1], "x");
        first = buffer[0];
        second = buffer[1];
        return true;
    }
    return false;
}

inline double quantityOf(const ReferenceState& s, const char* q) {
    if (std::strcmp(q, "p") == 0) return s.p;
    if (std::strcmp(q, "x") == 0) return s.x;
    if (std::strcmp(q, "T") == 0) return s.T;
    if (std::strcmp(q, "Ts") == 0) return s.Ts;
    if (std::strcmp(q, "h") == 0) return s.h;
    if (std::strcmp(q, "s") == 0) return s.s;
    if (std::strcmp(q, "v") == 0) return s.v;
    return s.dTsh;
}

struct Arguments {
    double a, b;
};

inline Arguments saneArguments(const ReferenceState& s, int slot) {
    const char* q1;
    const char* q2;
    char buffer[2][8];
    if (!inputPair(kSlots[slot].name, q1, q2, buffer))
        return {0.0, 0.0};
    return {quantityOf(s, q1), quantityOf(s, q2)};
}

// A few states across the table: superheated, subcooled, two-phase, near the top pressure.
struct StatePoint {
    double p, x;
};
constexpr StatePoint kStatePoints[] = {{300000.0, 1.2}, {120000.0, -0.15}, {800000.0, 0.4}, {1800000.0, 1.6}};

} // namespace hosttest
