/*
 * Builds the list of calls the tool can make by name and adapts each one to a common signature
 * that writes into a Result. The entries come from slots.def, whose lines expand here into
 * lambdas, and from a few added by hand. A record call passes its struct through fieldsOf, which
 * turns it into named numbers, then through nameDerivatives and addCounterparts, in that order.
 * Two pipe entries are replaced by wrappers before the table is handed out. The table is built on
 * the first call to operations() and does not change afterwards; inputQuantities works from an
 * operation's name alone.
 */
#include "operations.h"

#include <cstring>
#include <set>

namespace vuvo {
namespace {

// The generated callers of the saturated pipe derivative records, wrapped below.
Caller pipeDpRecord = nullptr;
// Caller is a plain function pointer, so a wrapping lambda cannot capture the caller it replaces;
// both originals are kept at namespace scope instead. They are null until buildTable stores them,
// which happens before a wrapper can be reached through the table.
Caller pipeDxRecord = nullptr;

using namespace RefrigerantProperties;

// One overload per record type lets VUV_SLOT_R pick the right list from the type alone. The names
// are string literals, so the pointers in a Field outlive the record, and units.cpp finds the
// units by these same strings.
std::vector<Field> fieldsOf(const GenRefProperties& r) {
    // T, Ts, v, h and s must stay the first five: VUV_SLOT_R cuts the list to that length for
    // computeGenValues2_px.
    return {{"T", r.T},   {"Ts", r.Ts},         {"v", r.v},       {"h", r.h},       {"s", r.s}, {"Cp", r.Cp},
            {"mu", r.mu}, {"lambda", r.lambda}, {"CpCv", r.CpCv}, {"n_is", r.n_is}, {"c", r.c}, {"dTglide", r.dTglide}};
}
std::vector<Field> fieldsOf(const SatRefProperties& r) {
    return {{"vsl", r.vsl},           {"vsv", r.vsv},           {"hsl", r.hsl},     {"hsv", r.hsv},   {"ssl", r.ssl},
            {"ssv", r.ssv},           {"Cpsl", r.Cpsl},         {"Cpsv", r.Cpsv},   {"musl", r.musl}, {"musv", r.musv},
            {"lambdasl", r.lambdasl}, {"lambdasv", r.lambdasv}, {"sigma", r.sigma}, {"csl", r.csl},   {"csv", r.csv}};
}
// The record holds rho but no v, so for a value record addCounterparts appends v as a seventh
// field.
std::vector<Field> fieldsOf(const GenThermalPro& r) {
    return {{"h", r.h}, {"s", r.s}, {"T", r.T}, {"Ts", r.Ts}, {"rho", r.rho}, {"dTsh", r.dTsh}};
}
std::vector<Field> fieldsOf(const GenTransportPro& r) {
    return {{"Cp", r.Cp},     {"mu", r.mu}, {"lambda", r.lambda},  {"CpCv", r.CpCv},
            {"n_is", r.n_is}, {"c", r.c},   {"dTglide", r.dTglide}};
}
std::vector<Field> fieldsOf(const SatThermalPro& r) {
    return {{"rhosl", r.rhosl}, {"rhosv", r.rhosv}, {"hsl", r.hsl}, {"hsv", r.hsv}, {"ssl", r.ssl}, {"ssv", r.ssv}};
}
std::vector<Field> fieldsOf(const SatTransportPro& r) {
    return {{"Cpsl", r.Cpsl},         {"Cpsv", r.Cpsv},   {"musl", r.musl}, {"musv", r.musv}, {"lambdasl", r.lambdasl},
            {"lambdasv", r.lambdasv}, {"sigma", r.sigma}, {"csl", r.csl},   {"csv", r.csv}};
}
// drhodp and drhodh are slopes even in a value record. addCounterparts compares whole names, so it
// passes over them and adds only v for rho.
std::vector<Field> fieldsOf(const GenRefPropertiesPipeph& r) {
    return {{"T", r.T},   {"Ts", r.Ts},         {"rho", r.rho},       {"Cp", r.Cp},
            {"mu", r.mu}, {"lambda", r.lambda}, {"drhodp", r.drhodp}, {"drhodh", r.drhodh}};
}
// hp, hx, vp and vx are slopes too. units.cpp resolves hp and vp to quotients over pressure, but
// hx and vx to plain enthalpy and volume, since x has no unit.
std::vector<Field> fieldsOf(const GenRefPropertiesPipepx& r) {
    return {{"T", r.T},           {"Ts", r.Ts}, {"rho", r.rho}, {"h", r.h},   {"Cp", r.Cp}, {"mu", r.mu},
            {"lambda", r.lambda}, {"hp", r.hp}, {"hx", r.hx},   {"vp", r.vp}, {"vx", r.vx}};
}
std::vector<Field> fieldsOf(const GenRefPropertiesPipev2& r) {
    return {{"T", r.T}, {"Ts", r.Ts}, {"rho", r.rho}, {"Cp", r.Cp}, {"mu", r.mu}, {"lambda", r.lambda}};
}
std::vector<Field> fieldsOf(const SatRefPropertiesPipe& r) {
    return {{"rhosl", r.rhosl},       {"rhosv", r.rhosv},       {"hsl", r.hsl},    {"hsv", r.hsv},
            {"Cpsl", r.Cpsl},         {"Cpsv", r.Cpsv},         {"musl", r.musl},  {"musv", r.musv},
            {"lambdasl", r.lambdasl}, {"lambdasv", r.lambdasv}, {"sigma", r.sigma}};
}
std::vector<Field> fieldsOf(const GenRefPropertiesAll& r) {
    return {{"p", r.p},       {"x", r.x},       {"T", r.T},   {"Ts", r.Ts},          {"v", r.v},
            {"h", r.h},       {"s", r.s},       {"Cp", r.Cp}, {"mu", r.mu},          {"lambda", r.lambda},
            {"CpCv", r.CpCv}, {"n_is", r.n_is}, {"c", r.c},   {"dTglide", r.dTglide}};
}

// A derivative record (computeGenDxValues_px, computeDpSatValuesPipe_px, ...) reuses its value record's
// type; each field then holds the derivative of its property along x or p. Its fields are named as the
// derivative operations are (T -> dTdx), so that their units are quotients and convert as such.
void nameDerivatives(const char* operation, std::vector<Field>& fields) {
    // The match is case-sensitive, so the px in a suffix such as computeGenValues2_px does not
    // count. An operation with neither Dx nor Dp in its name keeps its field names.
    const char* at = std::strstr(operation, "Dx");
    char by = 'x';
    if (at == nullptr) {
        at = std::strstr(operation, "Dp");
        by = 'p';
    }
    if (at == nullptr)
        return;
    // A Field holds only a const char*, so a composed name needs an owner that outlives this call.
    // Inserting a name that is already there returns the existing node, so repeated calls do not
    // grow the set.
    static std::set<std::string> names; // the fields point into it; its nodes never move
    // With by = 'p', rhosl becomes drhosldp, which derivativeDimension in units.cpp later takes
    // apart again.
    for (Field& f : fields)
        f.first = names.insert("d" + std::string(f.first) + "d" + by).first->c_str();
}

// Every host's records carry both of these pairs: a record holding one gets the other, its reciprocal.
// Not the derivative records, whose fields are slopes (they are renamed before this runs).
void addCounterparts(std::vector<Field>& fields) {
    static const char* const pairs[][2] = {{"v", "rho"}, {"vsl", "rhosl"}, {"vsv", "rhosv"}};
    // Counting before the loops limits the search to the fields the record came with, so an
    // appended reciprocal is never used as a source itself.
    const std::size_t given = fields.size();
    // Each pair is tried in both directions: side 0 looks for the volume and adds the density,
    // side 1 does the reverse.
    for (const auto& pair : pairs)
        for (int side = 0; side < 2; ++side) {
            bool have = false, other = false;
            double value = 0.0;
            for (std::size_t k = 0; k < given; ++k) {
                if (std::strcmp(fields[k].first, pair[side]) == 0) {
                    have = true;
                    value = fields[k].second;
                }
                other = other || std::strcmp(fields[k].first, pair[1 - side]) == 0;
            }
            // A record with rho = 1250 and no v gets v = 1 / 1250 = 0.0008 at the end of the list.
            // If both are present, nothing is added. A field that is zero gives an infinite
            // reciprocal in IEEE arithmetic.
            if (have && !other)
                fields.push_back({pair[1 - side], 1.0 / value});
        }
}

// The macros append to the local variable table, so slots.def has to be included inside this
// function and after them. The entries keep the order of slots.def, followed by those added by
// hand.
std::vector<Operation> buildTable() {
    std::vector<Operation> table;
// The name serves twice, as the text to look up and as the member function to call, so an entry
// the interface lacks does not compile. The lambda captures nothing, which lets it convert to
// Caller; a must hold at least as many numbers as the entry's arity.
#define VUV_SLOT_A(name)                                                                                               \
    table.push_back({#name, 2, Shape::Value, [](RefrigerantInterface& r, const double* a, Result& o) {                 \
                         o.hasValue = true;                                                                            \
                         o.value = r.name(a[0], a[1]);                                                                 \
                     }});
#define VUV_SLOT_B(name)                                                                                               \
    table.push_back({#name, 1, Shape::Value, [](RefrigerantInterface& r, const double* a, Result& o) {                 \
                         o.hasValue = true;                                                                            \
                         o.value = r.name(a[0]);                                                                       \
                     }});
#define VUV_SLOT_C(name)                                                                                               \
    table.push_back({#name, 0, Shape::Value, [](RefrigerantInterface& r, const double*, Result& o) {                   \
                         o.hasValue = true;                                                                            \
                         o.value = r.name();                                                                           \
                     }});
// The value is stored whatever the status turns out to be, so a reader of the Result has to look
// at both.
#define VUV_SLOT_X(name)                                                                                               \
    table.push_back({#name, 2, Shape::ValueWithStatus, [](RefrigerantInterface& r, const double* a, Result& o) {       \
                         o.hasValue = o.hasStatus = true;                                                              \
                         o.value = r.name(a[0], a[1], o.status);                                                       \
                     }});
// The order after the call matters: the cut to five must come before addCounterparts, or the rho
// appended for v would be cut off again. computeGenValues2_px thus ends with six fields: T, Ts, v,
// h, s and rho.
#define VUV_SLOT_R(name, RecordType)                                                                                   \
    table.push_back({#name, 2, Shape::Record, [](RefrigerantInterface& r, const double* a, Result& o) {                \
                         RecordType rec{};                                                                             \
                         o.hasStatus = true;                                                                           \
                         r.name(a[0], a[1], &rec, o.status);                                                           \
                         o.fields = fieldsOf(rec);                                                                     \
                         if (std::strcmp(#name, "computeGenValues2_px") == 0)                                          \
                             o.fields.resize(5); /* it fills T, Ts, v, h and s only */                                 \
                         nameDerivatives(#name, o.fields);                                                             \
                         addCounterparts(o.fields);                                                                    \
                     }});
// The solved state goes out as two fields, not as a value, and skips the renaming and reciprocal
// steps of VUV_SLOT_R.
#define VUV_SLOT_PC(name)                                                                                              \
    table.push_back({#name, 2, Shape::StatePair, [](RefrigerantInterface& r, const double* a, Result& o) {             \
                         pxProperties px{};                                                                            \
                         o.hasStatus = true;                                                                           \
                         r.name(a[0], a[1], &px, o.status);                                                            \
                         o.fields = {{"p", px.p}, {"x", px.x}};                                                        \
                     }});
// Slots of this kind share the caller above, so a change to VUV_SLOT_PC reaches them as well.
#define VUV_SLOT_PN(name) VUV_SLOT_PC(name)
#include "slots.def"

    // The saturated pipe derivative records leave the status alone: report that of the saturated
    // derivative record at the same inputs, as the batch interface does.
    for (Operation& op : table) {
        if (std::strcmp(op.name, "computeDpSatValuesPipe_px") == 0) {
            // Save the generated caller before overwriting op.call; in the other order the wrapper
            // would call itself without end.
            pipeDpRecord = op.call;
            op.call = [](RefrigerantInterface& r, const double* a, Result& o) {
                pipeDpRecord(r, a, o);
                // The second call is made for its status alone: sat is discarded and o.fields
                // keeps what the pipe call produced.
                SatRefProperties sat{};
                r.computeSatDpValues_px(a[0], a[1], &sat, o.status);
            };
        } else if (std::strcmp(op.name, "computeDxSatValuesPipe_px") == 0) {
            // Same arrangement as for Dp, with its own saved pointer and the status taken from the
            // derivative along x.
            pipeDxRecord = op.call;
            op.call = [](RefrigerantInterface& r, const double* a, Result& o) {
                pipeDxRecord(r, a, o);
                SatRefProperties sat{};
                r.computeSatDxValues_px(a[0], a[1], &sat, o.status);
            };
        }
    }

    // Texts and the component count; the remaining operations of the interface fill host buffers.
    table.push_back(
        {"getName", 0, Shape::Text, [](RefrigerantInterface& r, const double*, Result& o) { o.text = r.getName(); }});
    table.push_back({"getVersionInfo", 0, Shape::Text,
                     [](RefrigerantInterface& r, const double*, Result& o) { o.text = r.getVersionInfo(); }});
    table.push_back({"getUnitInfo", 0, Shape::Text,
                     [](RefrigerantInterface& r, const double*, Result& o) { o.text = r.getUnitInfo(); }});
    table.push_back({"getFldFileInfo", 0, Shape::Text,
                     [](RefrigerantInterface& r, const double*, Result& o) { o.text = r.getFldFileInfo(); }});
    // The count goes out as a double like any other value; units.cpp lists getRefComNum as
    // dimensionless, so it is never converted.
    table.push_back({"getRefComNum", 0, Shape::Value, [](RefrigerantInterface& r, const double*, Result& o) {
                         o.hasValue = true;
                         o.value = r.getRefComNum();
                     }});
    table.push_back(
        {"computeConcentration_px", 2, Shape::Fields, [](RefrigerantInterface& r, const double* a, Result& o) {
             Concentration rec{};
             r.computeConcentration_px(a[0], a[1], &rec);
             // Only element 0 of each array is reported, under a name ending in 1. hasStatus stays
             // false, which is what sets Shape::Fields apart from Shape::Record.
             o.fields = {{"cliq1", rec.cliq[0]}, {"cvap1", rec.cvap[0]}};
         }});
    return table;
}

const char* const kQuantities[] = {"dTsh", "Ts", "p", "x", "T", "h", "s", "v"};

// Compares whole strings, so the order of kQuantities does not matter and Ts is never taken for T.
bool isQuantity(const std::string& token) {
    for (const char* q : kQuantities)
        if (token == q)
            return true;
    return false;
}

} // namespace

// The function-local static is initialised once, on first use. The const vector never reallocates,
// so pointers to its entries stay valid until the program shuts down.
const std::vector<Operation>& operations() {
    static const std::vector<Operation> table = buildTable();
    return table;
}

// A linear scan with an exact, case-sensitive match; the first entry wins. An unknown name gives
// nullptr, which the caller must test for.
const Operation* findOperation(const std::string& name) {
    for (const Operation& op : operations())
        if (name == op.name)
            return &op;
    return nullptr;
}

// The suffix starts after the last underscore, and the arity decides how it is read: Ts is the
// single quantity Ts with arity 1, but T and s with arity 2. A name without an underscore, or an
// operation without inputs, gives an empty list.
std::vector<std::string> inputQuantities(const std::string& name, int arity) {
    std::size_t underscore = name.rfind('_');
    if (underscore == std::string::npos || arity == 0)
        return {};
    std::string suffix = name.substr(underscore + 1);
    if (arity == 1)
        return {suffix};
    // The suffix names exactly two quantities; find the one split where both halves are quantities.
    for (std::size_t i = 1; i < suffix.size(); ++i) {
        // For Tsp, i = 1 gives T and sp, which fails, and i = 2 gives Ts and p, which is returned.
        // The loop bounds keep both halves non-empty.
        std::string first = suffix.substr(0, i), second = suffix.substr(i);
        if (isQuantity(first) && isQuantity(second))
            return {first, second};
    }
    // Placeholders keep the list two long when no split fits. units.cpp knows neither name, so
    // such inputs pass through unconverted.
    return {"a", "b"};
}

} // namespace vuvo
