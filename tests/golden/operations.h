// The property operations of the operation table as uniform callables, for the golden sample and the
// build comparison: each runs one operation on an instance and returns its status and outputs as doubles.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "RefrigerantInterface.h"
#include "records.h"

namespace vuvgolden {

using namespace RefrigerantProperties;

constexpr int kMaxOutputs = 40;

using Runner = void (*)(RefrigerantInterface&, double a, double b, double* out, int& status);

struct Operation {
    std::string name;
    std::string pair; // input stems, e.g. "px", "Th"; "p" for dTglide_p
    int outputs;
    Runner run;
};

template <class Record> void copyRecord(const Record& record, double* out) {
    static_assert(sizeof(Record) % sizeof(double) == 0, "records are plain doubles");
    std::memcpy(out, &record, sizeof(Record));
}

inline std::string pairOf(const char* name) {
    const std::string s(name);
    return s.substr(s.rfind('_') + 1);
}

// Every operation that answers a property question, in slot order.
inline const std::vector<Operation>& operations() {
    static const std::vector<Operation> ops = [] {
        std::vector<Operation> v;
#define VUV_SLOT_A(name)                                                                                               \
    v.push_back({#name, pairOf(#name), 1,                                                                              \
                 [](RefrigerantInterface& r, double a, double b, double* out, int&) { out[0] = r.name(a, b); }});
#define VUV_SLOT_B(name)                                                                                               \
    v.push_back(                                                                                                       \
        {#name, "p", 1, [](RefrigerantInterface& r, double a, double, double* out, int&) { out[0] = r.name(a); }});
#define VUV_SLOT_X(name)                                                                                               \
    v.push_back({#name, pairOf(#name), 1, [](RefrigerantInterface& r, double a, double b, double* out, int& status) {  \
                     out[0] = r.name(a, b, status);                                                                    \
                 }});
#define VUV_SLOT_P(name)                                                                                               \
    v.push_back({#name, pairOf(#name), 2, [](RefrigerantInterface& r, double a, double b, double* out, int& status) {  \
                     pxProperties result{0.0, 0.0};                                                                    \
                     r.name(a, b, &result, status);                                                                    \
                     out[0] = result.p;                                                                                \
                     out[1] = result.x;                                                                                \
                 }});
#define VUV_SLOT_PC(name) VUV_SLOT_P(name)
#define VUV_SLOT_PN(name) VUV_SLOT_P(name)
#define VUV_SLOT_R(name, Record)                                                                                       \
    v.push_back({#name, pairOf(#name), static_cast<int>(sizeof(Record) / sizeof(double)),                              \
                 [](RefrigerantInterface& r, double a, double b, double* out, int& status) {                           \
                     Record record{};                                                                                  \
                     r.name(a, b, &record, status);                                                                    \
                     copyRecord(record, out);                                                                          \
                 }});
#include "slots.def"
#undef VUV_SLOT_P
        v.push_back({"computeConcentration_px", "px", static_cast<int>(sizeof(Concentration) / sizeof(double)),
                     [](RefrigerantInterface& r, double a, double b, double* out, int&) {
                         Concentration record{};
                         r.computeConcentration_px(a, b, &record);
                         copyRecord(record, out);
                     }});
        return v;
    }();
    return ops;
}

// The two stems of an input pair, longest stem first ("TsdTsh" is Ts and dTsh).
inline bool splitPair(const std::string& pair, std::string& first, std::string& second) {
    for (const char* stem : {"dTsh", "Ts", "T", "p", "x", "h", "s", "v"}) {
        const std::string s(stem);
        if (pair.compare(0, s.size(), s) != 0)
            continue;
        for (const char* tail : {"dTsh", "Ts", "T", "p", "x", "h", "s", "v"})
            if (pair.substr(s.size()) == tail) {
                first = s;
                second = tail;
                return true;
            }
    }
    return false;
}

// The quantity of stem ("p", "x", "T", "Ts", "h", "s", "v" or "dTsh") at the state (p, x) of record r: the
// input of a pair taken from a valid state.
inline double quantity(const GenRefProperties& r, double p, double x, const std::string& stem) {
    if (stem == "p")
        return p;
    if (stem == "x")
        return x;
    if (stem == "T")
        return r.T;
    if (stem == "Ts")
        return r.Ts;
    if (stem == "h")
        return r.h;
    if (stem == "s")
        return r.s;
    if (stem == "v")
        return r.v;
    return r.T - r.Ts; // dTsh
}

} // namespace vuvgolden
