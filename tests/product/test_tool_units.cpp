// The vuvo tool in both unit systems, every numeric operation it offers at one state inside the tables. In SI it
// prints the library's own bits. Given the SI inputs converted to inch-pound units with the published
// factors, `--units ip` prints every field as the published conversion of the library's SI result, under
// that unit's name; derivatives take the quotient of their quantities' units and never the offset of an
// absolute temperature. The factors below are the definitions (NIST SP 811: the international foot, pound
// and pound-force, the International Table Btu), not the library's unit service the tool uses.
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RefrigerantInterface.h"
#include "vuvO1233di.h"

namespace {

using RefrigerantProperties::RefrigerantInterface;

constexpr double kFoot = 0.3048, kPound = 0.45359237, kPoundForce = 4.4482216152605, kHour = 3600.0;
constexpr double kBtu = 1055.05585262;                   // J (International Table)
constexpr double kPsi = kPoundForce / (0.0254 * 0.0254); // Pa
constexpr double kRankine = 5.0 / 9.0;                   // K

// ip = si * factor + offset
struct Unit {
    std::string si;
    std::string ip;
    double factor;
    double offset;
};
const Unit kPressure{"Pa", "psia", 1.0 / kPsi, 0.0};
const Unit kTemperature{"K", "F", 1.8, -459.67};
const Unit kDifference{"K", "R", 1.8, 0.0};
const Unit kEnthalpy{"J/kg", "Btu/lbm", kPound / kBtu, 0.0};
const Unit kEntropy{"J/(kg K)", "Btu/(lbm R)", kPound* kRankine / kBtu, 0.0};
const Unit kVolume{"m3/kg", "ft3/lbm", kPound / (kFoot * kFoot * kFoot), 0.0};
const Unit kDensity{"kg/m3", "lbm/ft3", kFoot* kFoot* kFoot / kPound, 0.0};
const Unit kViscosity{"Pa s", "lbm/(ft h)", kFoot* kHour / kPound, 0.0};
const Unit kConductivity{"W/(m K)", "Btu/(h ft R)", kHour* kFoot* kRankine / kBtu, 0.0};
const Unit kSpeed{"m/s", "ft/s", 1.0 / kFoot, 0.0};
const Unit kSurfaceTension{"N/m", "lbf/ft", kFoot / kPoundForce, 0.0};
const Unit kOne{"1", "1", 1.0, 0.0};
// the unit service has no inch-pound form of these: the tool keeps SI and says so
const Unit kKinematic{"m2/s", "m2/s (SI)", 1.0, 0.0};
const Unit kMolarMass{"kg/mol", "kg/mol (SI)", 1.0, 0.0};

// The quantities of the fields and values by name.
const std::map<std::string, const Unit*>& quantities() {
    static const std::map<std::string, const Unit*> table = [] {
        std::map<std::string, const Unit*> m;
        auto put = [&m](const Unit& u, std::initializer_list<const char*> names) {
            for (const char* n : names)
                m[n] = &u;
        };
        put(kPressure, {"p", "pc", "pcPseudo", "pbegin", "pend", "deltap"});
        put(kTemperature, {"T", "Ts", "Tc", "Tlow", "Thigh", "Tbeg", "Tend"});
        put(kDifference, {"dTsh", "dTglide", "Tinc"});
        put(kEnthalpy, {"h", "hsl", "hsv", "pchlPseudo", "pchvPseudo"});
        put(kEntropy, {"s", "ssl", "ssv", "Cp", "Cpsl", "Cpsv"});
        put(kVolume, {"v", "vsl", "vsv"});
        put(kDensity, {"rho", "rhosl", "rhosv"});
        put(kViscosity, {"mu", "musl", "musv"});
        put(kConductivity, {"lambda", "lambdasl", "lambdasv"});
        put(kSpeed, {"c", "csl", "csv"});
        put(kSurfaceTension, {"sigma"});
        put(kOne, {"x", "CpCv", "n_is", "Pr", "cliq", "cliq1", "cvap1", "xilMax", "qbegin", "qend", "qinc",
                   "FPercentPseudo"});
        put(kKinematic, {"nu"});
        put(kMolarMass, {"MolarMass"});
        return m;
    }();
    return table;
}

std::string quotient(const std::string& top, const std::string& bottom) {
    auto wrap = [](const std::string& u) { return u.find_first_of("/ ") != std::string::npos ? "(" + u + ")" : u; };
    const std::string per = "/" + bottom;
    if (top.size() > per.size() && top.compare(top.size() - per.size(), per.size(), per) == 0)
        return top + "2"; // (J/kg)/Pa per Pa: (J/kg)/Pa2
    return wrap(top) + "/" + wrap(bottom);
}

// The unit of a field or value, derivatives included: d<q>dp, d<q>dx (and drhodp2, drhodx2), hp, vp, hx, vx,
// their derivatives (dvpdx, dhxdp, ...) and drhodh. A derivative of an absolute temperature is a
// temperature difference per unit. False for a name the table does not know.
bool unitOf(const std::string& name, Unit& unit) {
    const auto& q = quantities();
    if (auto it = q.find(name); it != q.end()) {
        unit = *it->second;
        return true;
    }
    std::string top, by;
    if (name == "hp" || name == "hx" || name == "vp" || name == "vx" || name == "drhodh") {
        top = name == "drhodh" ? "rho" : name.substr(0, 1);
        by = name == "drhodh" ? "h" : name.substr(1);
    } else {
        const std::string core = name.back() == '2' ? name.substr(0, name.size() - 1) : name;
        if (core.size() < 4 || core[0] != 'd' || core[core.size() - 2] != 'd')
            return false;
        top = core.substr(1, core.size() - 3);
        by = core.substr(core.size() - 1);
    }
    Unit u;
    if (!unitOf(top, u))
        return false;
    if (u.offset != 0.0)
        u = kDifference;
    if (by == "x") {
        unit = u;
        return true;
    }
    const Unit& per = by == "p" ? kPressure : kEnthalpy;
    if (by != "p" && by != "h")
        return false;
    unit = {quotient(u.si, per.si), quotient(u.ip, by == "p" ? "psi" : per.ip), u.factor / per.factor, 0.0};
    return true;
}

std::string run(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    if (pipe == nullptr)
        return out;
    std::array<char, 4096> buf;
    while (fgets(buf.data(), buf.size(), pipe))
        out += buf.data();
    pclose(pipe);
    return out;
}

// A printed field: its value (NaN for null) and unit.
struct Printed {
    std::string name;
    double value;
    bool null;
    std::string unit;
};

// The JSON object after "key": {"name": number|null, ...}, in order.
std::vector<std::pair<std::string, std::string>> members(const std::string& json, const std::string& key) {
    std::vector<std::pair<std::string, std::string>> out;
    std::size_t at = json.find("\"" + key + "\": {");
    if (at == std::string::npos)
        return out;
    at = json.find('{', at) + 1;
    const std::size_t end = json.find('}', at);
    while (at < end) {
        const std::size_t q0 = json.find('"', at);
        if (q0 == std::string::npos || q0 > end)
            break;
        const std::size_t q1 = json.find('"', q0 + 1);
        std::size_t v0 = json.find(':', q1) + 1;
        while (json[v0] == ' ')
            ++v0;
        std::size_t v1 = v0;
        if (json[v0] == '"') {
            v1 = json.find('"', v0 + 1) + 1;
            out.push_back({json.substr(q0 + 1, q1 - q0 - 1), json.substr(v0 + 1, v1 - v0 - 2)});
        } else {
            v1 = json.find_first_of(",}", v0);
            out.push_back({json.substr(q0 + 1, q1 - q0 - 1), json.substr(v0, v1 - v0)});
        }
        at = v1 + 1;
    }
    return out;
}

std::string scalarMember(const std::string& json, const std::string& key) {
    const std::size_t at = json.find("\"" + key + "\": ");
    if (at == std::string::npos)
        return "";
    std::size_t v0 = at + key.size() + 4;
    if (json[v0] == '"')
        return json.substr(v0 + 1, json.find('"', v0 + 1) - v0 - 1);
    return json.substr(v0, json.find_first_of(",}", v0) - v0);
}

// What the tool printed: the fields of a record or solver, or the one value of a scalar operation.
std::vector<Printed> printed(const std::string& json, const std::string& valueName) {
    std::vector<Printed> out;
    const auto fields = members(json, "fields");
    if (!fields.empty()) {
        const auto units = members(json, "units_of_fields");
        for (std::size_t k = 0; k < fields.size(); ++k)
            out.push_back({fields[k].first,
                           fields[k].second == "null" ? std::nan("") : std::atof(fields[k].second.c_str()),
                           fields[k].second == "null", k < units.size() ? units[k].second : ""});
        return out;
    }
    const std::string value = scalarMember(json, "value");
    if (!value.empty())
        out.push_back({valueName, value == "null" ? std::nan("") : std::atof(value.c_str()), value == "null",
                       scalarMember(json, "unit")});
    return out;
}

// A number of the text form: "T_px = 363.082464 K" for a scalar, "  T   363.0824548  K" for a field.
double textValue(const std::string& text, const std::string& label, bool scalar) {
    const std::string key = scalar ? label + " = " : "  " + label + " ";
    std::size_t at = scalar ? text.find(key) : text.find("\n" + key);
    if (!scalar && at == std::string::npos && text.compare(0, key.size(), key) == 0)
        at = 0;
    else if (!scalar && at != std::string::npos)
        ++at;
    return at == std::string::npos ? std::nan("") : std::strtod(text.c_str() + at + key.size(), nullptr);
}

std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

bool isMarker(double v) { return v == 777777777.0 || v == 999999999.0 || v == 88888888.0 || v == 10.0 || v == -10.0; }

// The inputs of every pair at one superheated state inside the tables, 300 kPa and x = 1.2.
std::map<std::string, double> stateInputs(RefrigerantInterface& r) {
    const double p = 300000.0, x = 1.2;
    const double T = r.T_px(p, x), Ts = r.Ts_px(p, x);
    return {
        {"p", p},        {"x", x}, {"T", T}, {"Ts", Ts}, {"h", r.h_px(p, x)}, {"s", r.s_px(p, x)}, {"v", r.v_px(p, x)},
        {"dTsh", T - Ts}};
}

struct Operation {
    std::string name;
    std::vector<std::string> inputs, outputs;
};

// The tool's numeric operations (`vuvo list --json`, metadata left out), described by the batch catalogue.
std::vector<Operation> toolOperations() {
    std::vector<Operation> ops;
    const std::string list = run(std::string(VUVO_PATH) + " list --json");
    const std::string entry = "\n {\"name\": \""; // one operation a line; its inputs and outputs are nested
    for (std::size_t at = list.find(entry); at != std::string::npos; at = list.find(entry, at + 1)) {
        const std::size_t begin = at + entry.size();
        const std::string name = list.substr(begin, list.find('"', begin) - begin);
        const int op = vuvBatchFind(name.c_str());
        if (list.compare(list.find("\"group\": \"", at) + 10, 8, "Metadata") == 0)
            continue;
        EXPECT_GE(op, 0) << "the tool's " << name << " is no operation of the library";
        if (op < 0)
            continue;
        Operation o{name, {}, {}};
        for (int k = 0; k < vuvBatchInputs(op); ++k)
            o.inputs.push_back(vuvBatchInputName(op, k));
        for (int k = 0; k < vuvBatchOutputs(op); ++k)
            o.outputs.push_back(vuvBatchOutputName(op, k));
        ops.push_back(o);
    }
    return ops;
}

// The library's SI outputs of op at the inputs, by name (the batch with one state is one call).
std::map<std::string, double> libraryResult(RefrigerantInterface* r, const Operation& o,
                                            const std::vector<double>& in) {
    const int op = vuvBatchFind(o.name.c_str());
    std::vector<double> out(o.outputs.size());
    std::vector<double*> pointers;
    for (double& v : out)
        pointers.push_back(&v);
    const std::vector<std::ptrdiff_t> strides(out.size(), sizeof(double));
    int status = 0;
    const double a = in.size() > 0 ? in[0] : 0.0, b = in.size() > 1 ? in[1] : 0.0;
    EXPECT_EQ(0, vuvBatchEval(r, op, 1, &a, 0, &b, 0, pointers.data(), strides.data(), &status, 0)) << o.name;
    std::map<std::string, double> byName;
    for (std::size_t k = 0; k < out.size(); ++k)
        byName[o.outputs[k]] = out[k];
    return byName;
}

// The library's SI value of a printed field: the output of that name, its derivative form (the derivative
// records name their fields d<q>dp / d<q>dx, the library's outputs name the quantity), the concentration of
// the first component, or a density beside its specific volume (and the other way round).
bool referenceOf(const std::string& field, const std::string& op, const std::map<std::string, double>& result,
                 double& value) {
    if (auto it = result.find(field); it != result.end()) {
        value = it->second;
        return true;
    }
    const bool derivative = op.find("Dp") != std::string::npos || op.find("Dx") != std::string::npos;
    if (derivative && field.size() > 3 && field[0] == 'd') {
        const std::string stem = field.substr(1, field.size() - 3);
        if (auto it = result.find(stem); it != result.end()) {
            value = it->second;
            return true;
        }
    }
    if (field == "cliq1" || field == "cvap1") { // the first (and only) component's concentration
        value = result.at(field.substr(0, 4));
        return true;
    }
    // a density beside its specific volume, or a specific volume beside its density
    const std::map<std::string, std::string> reciprocal = {{"rho", "v"}, {"rhosl", "vsl"}, {"rhosv", "vsv"},
                                                           {"v", "rho"}, {"vsl", "rhosl"}, {"vsv", "rhosv"}};
    if (auto it = reciprocal.find(field); it != reciprocal.end() && result.count(it->second)) {
        value = 1.0 / result.at(it->second);
        return true;
    }
    return false;
}

const char* const kGroups[] = {"values", "derivatives", "saturated", "solvers", "records", "constants"};

std::string groupOf(const Operation& o) {
    const std::string& n = o.name;
    if (o.inputs.empty())
        return "constants";
    if (o.outputs.size() > 1 || n.rfind("compute", 0) == 0)
        return n.rfind("compute", 0) == 0 ? "records" : "solvers";
    if (n[0] == 'd' && n.size() > 4 && n.compare(n.size() - 3, 3, "_px") == 0 && n != "dTsh_px")
        return "derivatives";
    if (n.find("sl_px") != std::string::npos || n.find("sv_px") != std::string::npos || n == "sigma_px")
        return "saturated";
    if (n.compare(n.size() - 3, 3, "_px") == 0 || n == "dTglide_p")
        return "values";
    return "solvers";
}

class ToolUnits : public ::testing::TestWithParam<const char*> {};

TEST_P(ToolUnits, InchPoundIsThePublishedConversionOfTheSIResult) {
    RefrigerantInterface* r = createRefrigerantDataset("original");
    ASSERT_NE(nullptr, r);
    const std::map<std::string, double> state = stateInputs(*r);
    const std::string tool = std::string(VUVO_PATH) + " ";
    int operations = 0, fields = 0;
    for (const Operation& o : toolOperations()) {
        if (groupOf(o) != GetParam())
            continue;
        SCOPED_TRACE(o.name);
        std::vector<double> si;
        std::string siArgs, ipArgs;
        for (const std::string& q : o.inputs) {
            Unit u;
            ASSERT_TRUE(unitOf(q, u)) << "input " << q;
            si.push_back(state.at(q));
            siArgs += " " + number(si.back());
            ipArgs += " " + number(si.back() * u.factor + u.offset);
        }
        const std::map<std::string, double> want = libraryResult(r, o, si);
        const std::string valueName = o.outputs.size() == 1 ? o.outputs[0] : "";
        const std::string siJson = run(tool + o.name + siArgs + " --json --dataset original 2>/dev/null");
        const std::string ipJson = run(tool + o.name + ipArgs + " --json --units ip --dataset original 2>/dev/null");
        const std::vector<Printed> siOut = printed(siJson, valueName), ipOut = printed(ipJson, valueName);
        // the text form prints the same numbers to ten digits
        const std::string siText = run(tool + o.name + siArgs + " --dataset original 2>/dev/null");
        const std::string ipText = run(tool + o.name + ipArgs + " --units ip --dataset original 2>/dev/null");
        ASSERT_FALSE(siOut.empty()) << siJson;
        ASSERT_EQ(siOut.size(), ipOut.size()) << siJson << "\n" << ipJson;
        ++operations;
        for (std::size_t k = 0; k < siOut.size(); ++k) {
            const Printed& s = siOut[k];
            const Printed& i = ipOut[k];
            ASSERT_EQ(s.name, i.name);
            double reference = 0.0;
            ASSERT_TRUE(referenceOf(s.name, o.name, want, reference))
                << "the tool prints a field " << s.name << " the library's operation does not have";
            Unit u;
            ASSERT_TRUE(unitOf(s.name, u)) << "no unit known for field " << s.name;
            ++fields;
            EXPECT_EQ(u.si, s.unit) << s.name;
            EXPECT_EQ(u.ip, i.unit) << s.name;
            if ((s.name == "p" || s.name == "x") && isMarker(reference)) {
                EXPECT_TRUE(s.null && i.null) << s.name << ": a marker prints as null";
                continue;
            }
            // SI: the library's bits. Inch-pound: the published conversion, to within the unit service's own
            // factors (its pound-force per foot is 1.4e-8 off, its psi 1.4e-12) and the inputs' round trip.
            EXPECT_EQ(number(reference), number(s.value)) << s.name;
            const double expected = reference * u.factor + u.offset;
            EXPECT_NEAR(expected, i.value, 1e-7 * std::fabs(reference * u.factor) + 1e-300)
                << s.name << " [" << i.unit << "]: SI " << number(reference) << " [" << s.unit << "]";
            const std::string label = o.outputs.size() == 1 && siOut.size() == 1 ? o.name : s.name;
            EXPECT_NEAR(s.value, textValue(siText, label, siOut.size() == 1 && o.outputs.size() == 1),
                        1e-9 * std::fabs(s.value))
                << siText;
            EXPECT_NEAR(i.value, textValue(ipText, label, siOut.size() == 1 && o.outputs.size() == 1),
                        1e-9 * std::fabs(i.value))
                << ipText;
        }
    }
    destroyRefrigerant(r);
    std::printf("%d operations, %d fields compared in SI and inch-pound units\n", operations, fields);
    EXPECT_GT(operations, 0);
}

INSTANTIATE_TEST_SUITE_P(Groups, ToolUnits, ::testing::ValuesIn(kGroups),
                         [](const ::testing::TestParamInfo<const char*>& group) { return std::string(group.param); });

} // namespace
