// vuvPropsSI: the property a key string names at the state that two keyed inputs give, mass-based SI, as in
// the PropsSI habit. The state comes from the state entry; every output is a field of its record or the same
// arithmetic on its fields as the Python module's vuvo.PropsSI (python/vuvo/_propssi.py), so both give the
// same bits. Keys, aliases and units are listed in the header.
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>

#include "Refrig.h"
#include "vuvO1233di.h"

namespace {

using RefrigerantProperties::R1233zd;
using RefrigerantProperties::R1233zdCurrent;
using RefrigerantProperties::Refrigerant;
using RefrigerantProperties::RefrigerantInterface;

// The molar gas constant (exact since the 2019 SI), for Z only.
constexpr double kGasConstant = 8.314462618;

enum class Out {
    T,
    P,
    H,
    S,
    D,
    U,
    Q,
    C,
    O,
    A,
    V,
    L,
    Prandtl,
    IsentropicExpansion,
    I,
    Z,
    Dmolar,
    Hmolar,
    Smolar,
    Umolar,
    Cpmolar,
    Cvmolar,
    Ts,
    dTsh,
    x,
    Tcrit,
    pcrit,
    M,
    pmin,
    pmax
};

// Where an output has a value: at every answered state; at single-phase and saturated states only (not a
// property of a two-phase mixture); at saturated and two-phase states only; without a state.
enum class Where { any, phase, dome, constant };

struct Key {
    Out out;
    const char *state; // the state-entry name as an input; nullptr: output only
    Where where;
    const char *spellings[5];
};

// The same table as KEYS in python/vuvo/_propssi.py.
constexpr Key kKeys[] = {
    {Out::T, "T", Where::any, {"T"}},
    {Out::P, "p", Where::any, {"P", "p"}},
    {Out::H, "h", Where::any, {"H", "Hmass"}},
    {Out::S, "s", Where::any, {"S", "Smass"}},
    {Out::D, "v", Where::any, {"D", "Dmass"}},
    {Out::U, nullptr, Where::any, {"U", "Umass"}},
    {Out::Q, "x", Where::any, {"Q"}},
    {Out::C, nullptr, Where::phase, {"C", "Cpmass"}},
    {Out::O, nullptr, Where::phase, {"O", "Cvmass"}},
    {Out::A, nullptr, Where::phase, {"A", "speed_of_sound"}},
    {Out::V, nullptr, Where::phase, {"V", "viscosity"}},
    {Out::L, nullptr, Where::phase, {"L", "conductivity"}},
    {Out::Prandtl, nullptr, Where::phase, {"Prandtl"}},
    {Out::IsentropicExpansion, nullptr, Where::phase, {"isentropic_expansion_coefficient"}},
    {Out::I, nullptr, Where::dome, {"I", "surface_tension"}},
    {Out::Z, nullptr, Where::any, {"Z"}},
    {Out::Dmolar, "v", Where::any, {"Dmolar"}},
    {Out::Hmolar, "h", Where::any, {"Hmolar"}},
    {Out::Smolar, "s", Where::any, {"Smolar"}},
    {Out::Umolar, nullptr, Where::any, {"Umolar"}},
    {Out::Cpmolar, nullptr, Where::phase, {"Cpmolar"}},
    {Out::Cvmolar, nullptr, Where::phase, {"Cvmolar"}},
    {Out::Ts, "Ts", Where::any, {"Ts", "Tsat"}},
    {Out::dTsh, "dTsh", Where::any, {"dTsh", "superheat"}},
    {Out::x, "x", Where::any, {"x"}},
    {Out::Tcrit, nullptr, Where::constant, {"Tcrit", "T_critical"}},
    {Out::pcrit, nullptr, Where::constant, {"pcrit", "p_critical"}},
    {Out::M, nullptr, Where::constant, {"M", "molar_mass", "molarmass", "molemass"}},
    {Out::pmin, nullptr, Where::constant, {"pmin", "p_min"}},
    {Out::pmax, nullptr, Where::constant, {"pmax", "p_max"}},
};

bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// text[0, length) equals spelling: exactly for a spelling of one character (V is the viscosity, not a volume),
// ignoring ASCII case for longer ones.
bool sameKey(const char *text, std::size_t length, const char *spelling) {
    if (std::strlen(spelling) != length)
        return false;
    if (length == 1)
        return text[0] == spelling[0];
    for (std::size_t i = 0; i < length; ++i)
        if (lower(text[i]) != lower(spelling[i]))
            return false;
    return true;
}

const Key *findKey(const char *name) {
    if (name == nullptr)
        return nullptr;
    while (isSpace(*name))
        ++name;
    std::size_t length = std::strlen(name);
    while (length > 0 && isSpace(name[length - 1]))
        --length;
    for (const Key &key : kKeys)
        for (const char *spelling : key.spellings)
            if (spelling != nullptr && sameKey(name, length, spelling))
                return &key;
    return nullptr;
}

// Folds a fluid name as the Python module does: lower case, without spaces, '-', '_', '(' and ')'. Writes at
// most capacity - 1 characters; false when the name does not fit.
bool foldFluid(const char *begin, const char *end, char *folded, std::size_t capacity) {
    std::size_t n = 0;
    for (const char *c = begin; c != end; ++c) {
        if (*c == ' ' || *c == '-' || *c == '_' || *c == '(' || *c == ')')
            continue;
        if (n + 1 >= capacity)
            return false;
        folded[n++] = lower(*c);
    }
    folded[n] = '\0';
    return true;
}

bool equalIgnoringCase(const char *a, const char *b) {
    for (; *a != '\0' && *b != '\0'; ++a, ++b)
        if (lower(*a) != lower(*b))
            return false;
    return *a == *b;
}

// Checks the fluid; *dataset receives the data set it names after "::" ("original", "current") or nullptr.
bool parseFluid(const char *fluid, const char **dataset) {
    *dataset = nullptr;
    if (fluid == nullptr)
        return false;
    const char *separator = std::strstr(fluid, "::");
    const char *end = separator != nullptr ? separator : fluid + std::strlen(fluid);
    char folded[32];
    if (!foldFluid(fluid, end, folded, sizeof folded))
        return false;
    if (std::strcmp(folded, "r1233zde") != 0 && std::strcmp(folded, "r1233zd") != 0 &&
        std::strcmp(folded, "hfo1233zde") != 0)
        return false;
    if (separator == nullptr)
        return true;
    const char *set = separator + 2;
    while (isSpace(*set))
        ++set;
    char trimmed[16];
    std::size_t n = 0;
    for (; set[n] != '\0' && !isSpace(set[n]); ++n) {
        if (n + 1 >= sizeof trimmed)
            return false;
        trimmed[n] = set[n];
    }
    trimmed[n] = '\0';
    for (const char *rest = set + n; *rest != '\0'; ++rest)
        if (!isSpace(*rest))
            return false;
    if (equalIgnoringCase(trimmed, "original"))
        *dataset = "original";
    else if (equalIgnoringCase(trimmed, "current"))
        *dataset = "current";
    else
        return false;
    return true;
}

// A record of the state entry, as the Python module's vuvo.state returns it.
struct State {
    double p, x, T, Ts, v, h, s, Cp, mu, lambda, CpCv, n_is, c, dTglide;
    int status;
};

State stateOf(RefrigerantInterface &engine, const char *name1, double value1, const char *name2, double value2) {
    State r{};
    r.status = 0;
    vuvStateWith(&engine, name1, &value1, name2, &value2, &r.p, &r.x, &r.T, &r.Ts, &r.v, &r.h, &r.s, &r.Cp, &r.mu,
                 &r.lambda, &r.CpCv, &r.n_is, &r.c, &r.dTglide, &r.status);
    return r;
}

bool answered(int status) { return status == 0 || status == 501; }

struct Reference {
    const char *name;
    const char *stateName; // the defining saturated-liquid state: this input with x = 0
    double value;
    double h, s; // h [J/kg] and s [J/(kg K)] there
};

constexpr Reference kReferences[] = {
    {"ASHRAE", "T", 233.15, 0.0, 0.0},
    {"IIR", "T", 273.15, 200000.0, 1000.0},
    {"NBP", "p", 101325.0, 0.0, 0.0},
};

double constant(const RefrigerantInterface &r, Out out) {
    switch (out) {
    case Out::Tcrit:
        return r.Tc();
    case Out::pcrit:
        return r.pc();
    case Out::M:
        return r.MolarMass();
    case Out::pmin:
        return r.pbegin();
    case Out::pmax:
        return r.pend();
    default:
        return std::numeric_limits<double>::quiet_NaN();
    }
}

// The input in the state entry's terms (reference offsets dh, ds; molar mass M).
double stateInput(Out key, double value, double dh, double ds, double M) {
    switch (key) {
    case Out::H:
    case Out::Hmolar: {
        const double h = key == Out::Hmolar ? value / M : value;
        return dh != 0.0 ? h - dh : h;
    }
    case Out::S:
    case Out::Smolar: {
        const double s = key == Out::Smolar ? value / M : value;
        return ds != 0.0 ? s - ds : s;
    }
    case Out::D:
        return 1.0 / value;
    case Out::Dmolar:
        return 1.0 / (value * M);
    default:
        return value;
    }
}

double output(const RefrigerantInterface &engine, Out out, const State &r, double dh, double ds, double M) {
    switch (out) {
    case Out::T:
        return r.T;
    case Out::P:
        return r.p;
    case Out::H:
    case Out::Hmolar: {
        const double h = dh != 0.0 ? r.h + dh : r.h;
        return out == Out::Hmolar ? h * M : h;
    }
    case Out::S:
    case Out::Smolar: {
        const double s = ds != 0.0 ? r.s + ds : r.s;
        return out == Out::Smolar ? s * M : s;
    }
    case Out::D:
        return 1.0 / r.v;
    case Out::Dmolar:
        return (1.0 / r.v) / M;
    case Out::U:
    case Out::Umolar: {
        double u = r.h - r.p * r.v;
        if (dh != 0.0)
            u = u + dh;
        return out == Out::Umolar ? u * M : u;
    }
    case Out::Q:
        return r.x >= 0.0 && r.x <= 1.0 ? r.x : -1.0;
    case Out::C:
        return r.Cp;
    case Out::Cpmolar:
        return r.Cp * M;
    case Out::O:
        return r.Cp / r.CpCv;
    case Out::Cvmolar:
        return (r.Cp / r.CpCv) * M;
    case Out::A:
        return r.c;
    case Out::V:
        return r.mu;
    case Out::L:
        return r.lambda;
    case Out::Prandtl:
        return (r.Cp * r.mu) / r.lambda;
    case Out::IsentropicExpansion:
        return (r.c * r.c) / (r.p * r.v);
    case Out::I:
        return engine.sigma_px(r.p, r.x);
    case Out::Z:
        return (r.p * r.v) * M / (kGasConstant * r.T);
    case Out::Ts:
        return r.Ts;
    case Out::dTsh:
        return r.T - r.Ts;
    case Out::x:
        return r.x;
    default:
        return constant(engine, out);
    }
}

// Everything after the fluid: the keys, the reference, the state and the output, on one instance.
void propsOn(RefrigerantInterface &engine, const Key *out, const char *name1, const double *value1, const char *name2,
             const double *value2, const char *reference, double *result, int *status) {
    if (out->where == Where::constant) {
        *result = constant(engine, out->out);
        *status = 0;
        return;
    }
    const Key *k1 = findKey(name1);
    const Key *k2 = findKey(name2);
    if (k1 == nullptr || k2 == nullptr || k1->state == nullptr || k2->state == nullptr ||
        std::strcmp(k1->state, k2->state) == 0) {
        *status = VUV_PROPS_EKEY;
        return;
    }
    const Reference *chosen = nullptr;
    if (reference != nullptr && *reference != '\0') {
        for (const Reference &candidate : kReferences)
            if (equalIgnoringCase(reference, candidate.name))
                chosen = &candidate;
        if (chosen == nullptr) {
            *status = VUV_PROPS_EREFERENCE;
            return;
        }
    }
    const double a = *value1;
    const double b = *value2;
    if ((k1->out == Out::Q && !(a >= 0.0 && a <= 1.0)) || (k2->out == Out::Q && !(b >= 0.0 && b <= 1.0))) {
        *status = VUV_PROPS_EQUALITY;
        return;
    }
    double dh = 0.0, ds = 0.0;
    if (chosen != nullptr) {
        const State defining = stateOf(engine, chosen->stateName, chosen->value, "x", 0.0);
        if (!answered(defining.status)) {
            *status = defining.status;
            return;
        }
        dh = chosen->h - defining.h;
        ds = chosen->s - defining.s;
    }
    const double M = engine.MolarMass();
    const State r =
        stateOf(engine, k1->state, stateInput(k1->out, a, dh, ds, M), k2->state, stateInput(k2->out, b, dh, ds, M));
    if (!answered(r.status)) {
        *status = r.status;
        return;
    }
    if ((out->where == Where::phase && r.x > 0.0 && r.x < 1.0) ||
        (out->where == Where::dome && !(r.x >= 0.0 && r.x <= 1.0))) {
        *status = VUV_PROPS_ENOVALUE;
        return;
    }
    *result = output(engine, out->out, r, dh, ds, M);
    *status = r.status;
}

} // namespace

extern "C" {

VUV_EXPORT void vuvPropsSI(const char *key, const char *name1, const double *value1, const char *name2,
                           const double *value2, const char *fluid, const char *reference, double *result,
                           int *status) {
    *result = std::numeric_limits<double>::quiet_NaN();
    const Key *out = findKey(key);
    if (out == nullptr) {
        *status = VUV_PROPS_EKEY;
        return;
    }
    const char *dataset = nullptr;
    if (!parseFluid(fluid, &dataset)) {
        *status = VUV_PROPS_EFLUID;
        return;
    }
    // A named set gets an instance of its own on the stack: the engine holds no state, so this costs nothing.
    if (dataset == nullptr) {
        if (pgRefrigerant == nullptr) {
            *status = VUV_PROPS_ENOINSTANCE;
            return;
        }
        propsOn(*pgRefrigerant, out, name1, value1, name2, value2, reference, result, status);
    } else if (std::strcmp(dataset, "current") == 0) {
        Refrigerant<R1233zdCurrent> engine;
        propsOn(engine, out, name1, value1, name2, value2, reference, result, status);
    } else {
        Refrigerant<R1233zd> engine;
        propsOn(engine, out, name1, value1, name2, value2, reference, result, status);
    }
}

} // extern "C"
