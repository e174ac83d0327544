/*
 * Builds the text shown for an operation from its name, shape and arity. A name such as "T_ph" is
 * split at its last underscore: the part before it is looked up as a quantity, the part after it
 * is the input pair, and both steer the choice of group. describe() combines these lookups with
 * one trial call of the operation, and signature() then formats the Description that describe()
 * returned for the same operation. Meanings come from a fixed table first and from suffix and
 * derivative patterns second, so the order of those lookups decides the wording.
 */
#include "catalog.h"

#include <cstring>
#include <map>

namespace vuvo {
namespace {

// The size test must come first: without it, s.size() - tail.size() would wrap around for a tail
// longer than s.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// An entry here wins over the patterns in meaningOf(). "drhodp" shows why that matters: read as a
// pattern it would become a derivative at constant x, while its entry says constant h.
const std::map<std::string, std::string>& baseMeanings() {
    static const std::map<std::string, std::string> m = {
        {"p", "pressure"},
        {"x", "normalised enthalpy quality (h - hl)/(hv - hl): below 0 subcooled liquid, 0 to 1 two-phase, "
              "above 1 superheated vapour"},
        {"T", "temperature"},
        {"Ts", "saturation temperature"},
        {"dTsh", "superheat T - Ts"},
        {"h", "specific enthalpy (0 for saturated liquid at 233.15 K)"},
        {"s", "specific entropy (0 for saturated liquid at 233.15 K)"},
        {"v", "specific volume"},
        {"rho", "density"},
        {"Cp", "isobaric specific heat capacity"},
        {"CpCv", "ratio of the specific heat capacities Cp/Cv"},
        {"mu", "dynamic viscosity"},
        {"nu", "kinematic viscosity"},
        {"lambda", "thermal conductivity"},
        {"Pr", "Prandtl number"},
        {"c", "speed of sound"},
        {"n_is", "isentropic exponent"},
        {"sigma", "surface tension"},
        {"dTglide", "temperature glide across the two-phase region"},
        {"hp", "d(h)/dp at constant x"},
        {"hx", "d(h)/dx at constant p (the latent heat hv - hl)"},
        {"vp", "d(v)/dp at constant x"},
        {"vx", "d(v)/dx at constant p"},
        {"drhodh", "d(rho)/dh at constant p"},
        {"drhodp", "d(rho)/dp at constant h"},
        {"cliq", "liquid-phase concentration of the first component"},
        {"cliq1", "liquid-phase concentration of the first component"},
        {"cvap1", "vapour-phase concentration of the first component"},
        {"pc", "critical pressure"},
        {"pcPseudo", "pseudo-critical pressure: the top of the saturation tables"},
        {"pchlPseudo", "saturated-liquid enthalpy at the pseudo-critical pressure"},
        {"pchvPseudo", "saturated-vapour enthalpy at the pseudo-critical pressure"},
        {"Tc", "critical temperature"},
        {"xilMax", "largest liquid-phase fraction"},
        {"MolarMass", "molar mass"},
        {"qbegin", "first x of the general table"},
        {"qend", "last x of the general table"},
        {"pbegin", "first pressure of the tables"},
        {"pend", "last pressure of the tables"},
        {"qinc", "x step of the general table"},
        {"deltap", "pressure step"},
        {"Tlow", "lower temperature limit"},
        {"Thigh", "upper temperature limit"},
        {"Tbeg", "lower end of the stated temperature range"},
        {"Tend", "upper end of the stated temperature range"},
        {"Tinc", "temperature increment"},
        {"FPercentPseudo", "latent heat at the pseudo-critical pressure over that at the lowest pressure"},
        {"getRefComNum", "number of components"},
    };
    return m;
}

// "sigma" and "cliq" carry no sl or sv suffix and are therefore named outright. The size test
// keeps a bare "sl" or "sv", with no quantity in front, from matching.
bool isSaturatedStem(const std::string& stem) {
    return stem == "sigma" || stem == "cliq" || ((endsWith(stem, "sl") || endsWith(stem, "sv")) && stem.size() > 2);
}

// d<stem>d<x|p>[2]: the stem and the variable.
bool derivativeParts(const std::string& quantity, std::string& stem, char& by) {
    // For "dTdx2" the trailing 2 is dropped, leaving "dTdx"; the second last letter is 'd' and the
    // last is 'x', so the stem is the one character "T" and the variable is 'x'.
    std::string core = quantity;
    if (endsWith(core, "2"))
        core.pop_back();
    // Four characters is the shortest possible form, d, stem, d, variable. The length test also
    // has to precede the indexing and the substr arithmetic below.
    if (core.size() < 4 || core[0] != 'd' || core[core.size() - 2] != 'd' || (core.back() != 'x' && core.back() != 'p'))
        return false;
    // Both outputs are written before the final verdict, so a caller may use them only when the
    // result is true.
    stem = core.substr(1, core.size() - 3);
    by = core.back();
    // This calls meaningOf(), which may call back here for a nested derivative. The recursion ends
    // because each stem is at least three characters shorter than the name it came from.
    return !meaningOf(stem).empty();
}

// Gives "px" for both "T_px" and "n_is_px", since the search runs from the right. A name without
// an underscore gives an empty string, which equals no pair.
std::string pairOf(const std::string& name) {
    std::size_t u = name.rfind('_');
    return u == std::string::npos ? std::string() : name.substr(u + 1);
}

} // namespace

std::string outputStem(const Operation& op) {
    // Without inputs there is no pair to cut off, so an underscore in such a name belongs to the
    // quantity.
    if (op.arity == 0)
        return op.name;
    std::string name = op.name;
    std::size_t u = name.rfind('_');
    return u == std::string::npos ? name : name.substr(0, u);
}

std::string meaningOf(const std::string& quantity) {
    const auto& m = baseMeanings();
    auto it = m.find(quantity);
    if (it != m.end())
        return it->second;
    // "hsl" is cut to "h" and gets that entry's text plus " of the saturated liquid". If the
    // shortened name has no entry, the search goes on with the derivative pattern.
    if (quantity.size() > 2 && (endsWith(quantity, "sl") || endsWith(quantity, "sv"))) {
        auto base = m.find(quantity.substr(0, quantity.size() - 2));
        if (base != m.end())
            return base->second + (endsWith(quantity, "sl") ? " of the saturated liquid" : " of the saturated vapour");
    }
    std::string stem;
    char by = 0;
    // "dTdp2" gives "d(T)/dp at constant x, from d(v)/dp"; without the 2 the last part is left
    // off.
    if (derivativeParts(quantity, stem, by))
        return std::string("d(") + stem + ")/d" + by + (by == 'x' ? " at constant p" : " at constant x") +
               (endsWith(quantity, "2") ? std::string(", from d(v)/d") + by : std::string());
    // Empty means unknown, and derivativeParts() relies on that to reject names that merely look
    // like derivatives.
    return "";
}

const char* statusMeaning(int status) {
    switch (status) {
    case 0:
        return "valid state";
    case 1:
        return "derivatives delivered (the derivative pipe records give no validity verdict)";
    case 302:
        return "pressure outside the tables";
    case 303:
        return "x outside the valid range of its pressure";
    case 304:
        return "saturation temperature out of range";
    case 401:
        return "several solutions (liquid)";
    case 402:
        return "several solutions (two-phase)";
    case 403:
        return "several solutions (vapour)";
    case 404:
        return "several solutions (superheated)";
    case 405:
        return "several solutions in different phases";
    case 406:
        return "iteration limit reached";
    case 407:
        return "no solution";
    case 501:
        return "two-phase state: mixture values";
    default:
        return "undocumented status";
    }
}

// The shape settles the group where it can; for a plain Value the switch is left and the arity,
// then the input pair, then the stem decide.
Group groupOf(const Operation& op) {
    switch (op.shape) {
    case Shape::Text:
        return Group::Metadata;
    case Shape::ValueWithStatus:
        return Group::QualitySolver;
    case Shape::StatePair:
        return Group::StateSolver;
    case Shape::Fields:
        return Group::RecordAtPx;
    case Shape::Record:
        return pairOf(op.name) == "px" ? Group::RecordAtPx : Group::StateRecord;
    case Shape::Value:
        break;
    }
    if (op.arity == 0)
        return std::string(op.name) == "getRefComNum" ? Group::Metadata : Group::Constant;
    if (pairOf(op.name) != "px")
        return Group::PropertyFromPair;
    std::string stem = outputStem(op), base;
    char by = 0;
    // The table is asked first so that "drhodp", which has its own entry at constant h, stays
    // among the properties and is not listed with the derivatives along p at constant x.
    if (baseMeanings().count(stem) == 0 && derivativeParts(stem, base, by))
        return Group::DerivativeAtPx;
    return isSaturatedStem(stem) ? Group::SaturatedAtPx : Group::PropertyAtPx;
}

// Holds the ten enumerators in their declared order. A new Group has to be added here and in
// groupTitle() as well.
const std::vector<Group>& allGroups() {
    static const std::vector<Group> g = {
        Group::PropertyAtPx, Group::SaturatedAtPx, Group::DerivativeAtPx, Group::PropertyFromPair, Group::QualitySolver,
        Group::StateSolver,  Group::RecordAtPx,    Group::StateRecord,    Group::Constant,         Group::Metadata};
    return g;
}

const char* groupTitle(Group g) {
    switch (g) {
    case Group::PropertyAtPx:
        return "Properties at (p, x)";
    case Group::SaturatedAtPx:
        return "Saturated-phase properties at (p, x)";
    case Group::DerivativeAtPx:
        return "Partial derivatives at (p, x)";
    case Group::PropertyFromPair:
        return "Properties from other input pairs (solved for the state first)";
    case Group::QualitySolver:
        return "Quality solvers: x and a status";
    case Group::StateSolver:
        return "State solvers: (p, x) and a status";
    case Group::RecordAtPx:
        return "Property records at (p, x)";
    case Group::StateRecord:
        return "State records from other input pairs (solver, then record)";
    case Group::Constant:
        return "Fluid constants";
    case Group::Metadata:
        return "Metadata";
    }
    return "";
}

Description describe(RefrigerantProperties::RefrigerantInterface& r, const Operation& op, const Units& units) {
    Description d;
    for (const std::string& q : inputQuantities(op.name, op.arity))
        d.inputs.push_back({q, units.label(q), meaningOf(q)});
    // The same two numbers go in whatever the input pair means. From the result only the flags and
    // the field names are read, not the values.
    const double sample[2] = {100000.0, 0.5};
    Result result;
    op.call(r, sample, result);
    d.hasStatus = result.hasStatus;
    std::string stem = outputStem(op);
    // The unit "text" is a marker: signature() compares against it and then prints no unit.
    if (op.shape == Shape::Text)
        d.outputs.push_back({op.name, "text", "a text of the data set"});
    else if (result.hasValue)
        d.outputs.push_back({stem, units.label(stem), meaningOf(stem)});
    // Fields follow the single value, if there is one, so that the value stays at outputs[0],
    // where signature() looks for it.
    for (const Field& f : result.fields)
        d.outputs.push_back({f.first, units.label(f.first), meaningOf(f.first)});

    std::string what = meaningOf(stem);
    std::string from;
    for (const Quantity& q : d.inputs)
        from += (from.empty() ? "" : ", ") + q.name;
    switch (groupOf(op)) {
    case Group::RecordAtPx:
        d.summary = std::string(std::strstr(op.name, "Dx")   ? "derivatives along x at constant p of the "
                                : std::strstr(op.name, "Dp") ? "derivatives along p at constant x of the "
                                                             : "") +
                    "property record at (" + from + ")";
        break;
    case Group::StateRecord:
        d.summary = "the state (p, x) from (" + from + "), then its property record";
        break;
    case Group::StateSolver:
        d.summary = "the state (p, x) from (" + from + ")";
        break;
    case Group::Constant:
        d.summary = what;
        break;
    case Group::Metadata:
        d.summary = op.shape == Shape::Text ? "text of the data set" : what;
        break;
    default:
        // The table's text for x is a long definition, so a short form replaces it here. The
        // joined input list also picks the preposition: "p, x" reads "at (p, x)", while inputs p
        // and h read "from (p, h)".
        d.summary =
            (stem == "x" ? std::string("quality x") : what) + (from == "p, x" ? " at (" : " from (") + from + ")";
        break;
    }
    return d;
}

std::string signature(const Operation& op, const Description& d) {
    std::string s = std::string(op.name) + "(";
    for (std::size_t i = 0; i < d.inputs.size(); ++i)
        s += (i ? ", " : "") + d.inputs[i].name + " [" + d.inputs[i].unit + "]";
    s += ") -> ";
    // These shapes list their output names in braces without units; the other shapes print the
    // first output with its unit.
    bool record = op.shape == Shape::Record || op.shape == Shape::Fields || op.shape == Shape::StatePair;
    if (record) {
        s += "{";
        for (std::size_t i = 0; i < d.outputs.size(); ++i)
            s += (i ? ", " : "") + d.outputs[i].name;
        s += "}";
    } else if (!d.outputs.empty())
        s += d.outputs[0].name + (d.outputs[0].unit == "text" ? "" : " [" + d.outputs[0].unit + "]");
    if (d.hasStatus)
        s += ", status";
    return s;
}

} // namespace vuvo
