// vuvo: quick checks of the R1233zd(E) property library from the command line. `vuvo --help` lists
// the commands; exit codes are those of the Exit enumeration below.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "catalog.h"
#include "diagram.h"
#include "operations.h"
#include "units.h"
#include "vuvO1233di.h"

namespace {

using RefrigerantProperties::RefrigerantInterface;
using vuvo::Field;
using vuvo::Result;

enum Exit { kExitOk = 0, kExitFile = 1, kExitUsage = 2, kExitState = 3 };

const char kUsage[] =
    "usage: vuvo OPERATION [ARG...] [--units si|ip] [--json] [--bicubic] [--dataset NAME]\n"
    "       vuvo help OPERATION        (or vuvo OPERATION --help): arguments, units and outputs\n"
    "       vuvo list [--json]         every operation, grouped, with its signature\n"
    "       vuvo sat --T from:to:step | --p from:to:step [--columns LIST|all] [--units si|ip] [--json]\n"
    "       vuvo diagram ph|Ts --out FILE.svg [--cycle] [--evaporating T] [--condensing T]\n"
    "                    [--superheat dT] [--subcooling dT] [--efficiency eta] [--units si|ip]\n"
    "       vuvo --version\n"
    "\n"
    "Values are SI (Pa, K, J/kg, J/(kg K), m3/kg, kg/m3, Pa s, W/(m K), m/s, N/m); with --units ip\n"
    "inch-pound (psia, F, Btu/lbm, Btu/(lbm R), ...). x is the normalised enthalpy quality.\n"
    "--bicubic interpolates bicubically instead of bilinearly.\n"
    "--dataset original|current chooses the tables (default: $VUVO_DATASET, else original).\n"
    "Diagram cycle temperatures take a unit suffix (6C, 279.15K, 43F); without one they are in the\n"
    "unit system's temperature unit. Without cycle options the demo chiller is drawn: evaporating\n"
    "6 C, condensing 38 C, 2 K superheat, 3 K subcooling, isentropic efficiency 0.8.\n"
    "\n"
    "Exit codes: 0 done; 1 a file could not be written; 2 usage error (one line on stderr);\n"
    "3 a record, solver or diagram cycle state has a status other than 0 or 501, a state record does\n"
    "not give back its inputs, or saturation rows lie beyond the tables (everything is still printed).\n"
    "A scalar operation at a state outside the tables prints its value, warns on stderr naming the\n"
    "range it left, and exits 0.\n";

// Thrown on a usage error; main prints it as one line and exits with code 2, after releasing what it holds.
struct UsageError {
    std::string message;
};

[[noreturn]] void usageError(const std::string& message) { throw UsageError{message}; }

double parseNumber(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    double value = std::strtod(begin, &end);
    if (text.empty() || end == begin || *end != '\0')
        usageError("cannot parse '" + text + "' as a number");
    return value;
}

struct Options {
    vuvo::UnitSystem units = vuvo::UnitSystem::SI;
    bool json = false, help = false, version = false, bicubic = false, cycle = false;
    std::vector<std::string> positional;
    std::string satT, satP, out, columns, dataset;
    std::string evaporating, condensing, superheat, subcooling, efficiency;
};

Options parseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](const char* option) {
            if (i + 1 >= argc)
                usageError(std::string(option) + " needs a value");
            return std::string(argv[++i]);
        };
        struct Valued {
            const char* option;
            std::string* target;
        };
        const Valued valued[] = {{"--T", &o.satT},
                                 {"--p", &o.satP},
                                 {"--out", &o.out},
                                 {"--columns", &o.columns},
                                 {"--dataset", &o.dataset},
                                 {"--evaporating", &o.evaporating},
                                 {"--condensing", &o.condensing},
                                 {"--superheat", &o.superheat},
                                 {"--subcooling", &o.subcooling},
                                 {"--efficiency", &o.efficiency}};
        bool taken = false;
        for (const Valued& v : valued)
            if (arg == v.option) {
                *v.target = value(v.option);
                taken = true;
            }
        if (taken)
            continue;
        if (arg == "--json")
            o.json = true;
        else if (arg == "--units") {
            std::string u = value("--units");
            if (u == "si")
                o.units = vuvo::UnitSystem::SI;
            else if (u == "ip")
                o.units = vuvo::UnitSystem::IP;
            else
                usageError("unknown unit system '" + u + "' (si or ip)");
        } else if (arg == "--cycle")
            o.cycle = true;
        else if (arg == "--bicubic")
            o.bicubic = true;
        else if (arg == "--version")
            o.version = true;
        else if (arg == "-h" || arg == "--help")
            o.help = true;
        else if (arg.size() > 2 && arg[0] == '-' && arg[1] == '-')
            usageError("unknown option '" + arg + "'");
        else
            o.positional.push_back(arg);
    }
    return o;
}

std::string jsonString(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

void printNumberJson(double v) {
    if (std::isfinite(v))
        std::printf("%.17g", v);
    else
        std::printf("null");
}

// ---- warnings for scalar operations ----

std::string formatValue(double v, const std::string& quantity, const vuvo::Units& units) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.7g", units.fromSI(quantity, v));
    std::string unit = units.label(quantity);
    return std::string(buf) + (unit == "1" ? "" : " " + unit);
}

int recordStatus(RefrigerantInterface& r, const std::string& name, double a, double b, double* p = nullptr,
                 double* x = nullptr) {
    const vuvo::Operation* op = vuvo::findOperation(name);
    if (op == nullptr)
        return 0;
    const double args[2] = {a, b};
    Result res;
    op->call(r, args, res);
    for (const Field& f : res.fields) {
        if (p && std::strcmp(f.first, "p") == 0)
            *p = f.second;
        if (x && std::strcmp(f.first, "x") == 0)
            *x = f.second;
    }
    return res.status;
}

// The edge of the valid x range at p between a valid and an invalid x, found from the library's own flag.
double validEdge(RefrigerantInterface& r, const std::string& record, double p, double valid, double invalid) {
    for (int i = 0; i < 60; ++i) {
        double mid = 0.5 * (valid + invalid);
        if (recordStatus(r, record, p, mid) == 303)
            invalid = mid;
        else
            valid = mid;
    }
    return valid;
}

// A state solved from an input pair must give its inputs back. The status does not always say when it
// does not: a saturation temperature beyond the tables is held to their end pressure with status 0.
// Returns what differs, or "" (also when the record carries no state to compare).
std::string inputsNotReproduced(const std::vector<std::string>& quantities, const std::vector<double>& si,
                                const std::vector<Field>& fields, const vuvo::Units& units) {
    auto field = [&](const char* name) {
        for (const Field& f : fields)
            if (std::strcmp(f.first, name) == 0)
                return f.second;
        return std::nan("");
    };
    if (!std::isfinite(field("p")) || !std::isfinite(field("x")))
        return "";
    std::string out;
    for (std::size_t i = 0; i < quantities.size() && i < si.size(); ++i) {
        const std::string& q = quantities[i];
        double want = si[i], got, tolerance;
        if (q == "dTsh") {
            got = field("T") - field("Ts");
            tolerance = 0.01;
        } else {
            got = field(q.c_str());
            tolerance = q == "p"                ? 1e-6 * std::fabs(want) + 1e-3
                        : q == "x"              ? 1e-4
                        : q == "T" || q == "Ts" ? 0.01
                        : q == "h"              ? 1.0 + 1e-5 * std::fabs(want)
                        : q == "s"              ? 0.01 + 1e-5 * std::fabs(want)
                        : q == "v"              ? 1e-4 * std::fabs(want)
                                                : std::nan("");
        }
        if (!std::isfinite(tolerance) || !std::isfinite(want))
            continue;
        if (!(std::fabs(got - want) <= tolerance))
            out += (out.empty() ? "" : ", ") + q + " = " + formatValue(got, q, units) + " instead of " +
                   formatValue(want, q, units);
    }
    return out.empty()
               ? ""
               : "the state found does not give back its inputs (" + out + "): they lie outside what the tables cover";
}

// A scalar operation answers at a state of its own: (p, x) itself, or the state its input pair solves to.
// The record of the same state carries the library's validity flag; its status decides the warning.
std::string scalarWarning(RefrigerantInterface& r, const vuvo::Operation& op, const std::vector<double>& si,
                          const vuvo::Units& units) {
    if (op.shape != vuvo::Shape::Value || op.arity == 0)
        return "";
    std::string name = op.name, pair = name.substr(name.rfind('_') + 1);
    bool saturated = vuvo::groupOf(op) == vuvo::Group::SaturatedAtPx ||
                     (vuvo::groupOf(op) == vuvo::Group::DerivativeAtPx &&
                      vuvo::meaningOf(vuvo::outputStem(op)).find("saturated") != std::string::npos);
    std::string record;
    double p = si[0], x = op.arity > 1 ? si[1] : 0.0;
    int status;
    if (pair == "px" || pair == "p") {
        record = saturated || pair == "p" ? "computeSatValues_px" : "computeGenValues_px";
        status = recordStatus(r, record, p, x);
    } else {
        const vuvo::Operation* stateRecord = vuvo::findOperation("computeGenValues_" + pair);
        if (stateRecord == nullptr)
            return "";
        Result res;
        stateRecord->call(r, si.data(), res);
        status = res.status;
        for (const Field& f : res.fields) {
            if (std::strcmp(f.first, "p") == 0)
                p = f.second;
            if (std::strcmp(f.first, "x") == 0)
                x = f.second;
        }
        record = "computeGenValues_px";
        if (status == 0 || status == 501)
            return inputsNotReproduced(vuvo::inputQuantities(op.name, op.arity), si, res.fields, units);
    }
    if (status == 0 || status == 501)
        return "";
    std::string text;
    if (status == 302)
        text = "pressure " + formatValue(p, "p", units) + " lies outside the tables, " +
               formatValue(r.pbegin(), "p", units) + " to " + formatValue(r.pend(), "p", units);
    else if (status == 303) {
        double lo = x < 0.0 ? validEdge(r, record, p, 0.0, r.qbegin()) : r.qbegin();
        double hi = x > 1.0 ? validEdge(r, record, p, 1.0, r.qend()) : r.qend();
        char range[96];
        std::snprintf(range, sizeof range, "%.4g to %.4g", lo, hi);
        text = "quality x = " + formatValue(x, "x", units) + " lies outside the valid range of its pressure " +
               formatValue(p, "p", units) + ", x from " + range;
    } else if (status == 304) {
        double lo = r.Ts_px(r.pbegin(), 0.0), hi = r.Ts_px(r.pend(), 0.0);
        text = "the saturation temperature lies outside the tables, " + formatValue(lo, "T", units) + " to " +
               formatValue(hi, "T", units);
    } else
        return "no valid state found for these inputs (status " + std::to_string(status) + ": " +
               vuvo::statusMeaning(status) + "); the value is not a property of a real state";
    return text + " (status " + std::to_string(status) + ": " + vuvo::statusMeaning(status) +
           "); the value is extrapolated";
}

bool statusFails(const Result& r) { return r.hasStatus && r.status != 0 && r.status != 501; }

void printResult(const vuvo::Operation& op, const std::vector<std::string>& quantities, const std::vector<double>& args,
                 const Result& r, const std::string& warning, const Options& o, const vuvo::Units& units) {
    std::string stem = vuvo::outputStem(op);
    if (o.json) {
        std::printf("{\"operation\": \"%s\", \"units\": \"%s\", \"inputs\": {", op.name,
                    o.units == vuvo::UnitSystem::IP ? "ip" : "si");
        for (std::size_t i = 0; i < args.size(); ++i) {
            std::printf("%s\"%s\": ", i ? ", " : "", quantities[i].c_str());
            printNumberJson(args[i]);
        }
        std::printf("}");
        if (r.hasValue) {
            std::printf(", \"value\": ");
            printNumberJson(units.fromSI(stem, r.value));
            std::printf(", \"unit\": %s", jsonString(units.label(stem)).c_str());
        }
        if (!r.text.empty())
            std::printf(", \"text\": %s", jsonString(r.text).c_str());
        if (!r.fields.empty()) {
            std::printf(", \"fields\": {");
            for (std::size_t i = 0; i < r.fields.size(); ++i) {
                std::printf("%s\"%s\": ", i ? ", " : "", r.fields[i].first);
                printNumberJson(units.fromSI(r.fields[i].first, r.fields[i].second));
            }
            std::printf("}, \"units_of_fields\": {");
            for (std::size_t i = 0; i < r.fields.size(); ++i)
                std::printf("%s\"%s\": %s", i ? ", " : "", r.fields[i].first,
                            jsonString(units.label(r.fields[i].first)).c_str());
            std::printf("}");
        }
        if (r.hasStatus)
            std::printf(", \"status\": %d, \"status_meaning\": \"%s\"", r.status, vuvo::statusMeaning(r.status));
        if (!warning.empty())
            std::printf(", \"warning\": %s", jsonString(warning).c_str());
        std::printf("}\n");
        return;
    }
    if (!r.text.empty())
        std::printf("%s\n", r.text.c_str());
    if (r.hasValue) {
        std::string unit = units.label(stem);
        std::printf("%s = %.10g%s\n", op.name, units.fromSI(stem, r.value), unit == "1" ? "" : (" " + unit).c_str());
    }
    for (const Field& f : r.fields)
        std::printf("  %-10s %18.10g  %s\n", f.first, units.fromSI(f.first, f.second), units.label(f.first).c_str());
    if (r.hasStatus)
        std::printf("status %d: %s\n", r.status, vuvo::statusMeaning(r.status));
}

// ---- help and list ----

int printHelp(RefrigerantInterface& r, const std::string& name, const Options& o, const vuvo::Units& units) {
    const vuvo::Operation* op = vuvo::findOperation(name);
    if (op == nullptr)
        usageError("unknown operation '" + name + "' (vuvo list shows them all)");
    vuvo::Description d = vuvo::describe(r, *op, units);
    std::printf("%s: %s\n", op->name, d.summary.c_str());
    std::printf("group: %s\n", vuvo::groupTitle(vuvo::groupOf(*op)));
    std::printf("usage: vuvo %s", op->name);
    for (const vuvo::Quantity& q : d.inputs)
        std::printf(" %s", q.name.c_str());
    std::printf("%s\n", o.units == vuvo::UnitSystem::IP ? " --units ip" : "");
    if (!d.inputs.empty()) {
        std::printf("arguments:\n");
        for (const vuvo::Quantity& q : d.inputs)
            std::printf("  %-9s %-14s %s\n", q.name.c_str(), ("[" + q.unit + "]").c_str(), q.meaning.c_str());
    }
    std::printf("%s:\n", d.outputs.size() > 1 ? "outputs" : "output");
    for (const vuvo::Quantity& q : d.outputs)
        std::printf("  %-9s %-14s %s\n", q.name.c_str(), ("[" + q.unit + "]").c_str(), q.meaning.c_str());
    if (d.hasStatus)
        std::printf("  %-9s %-14s 0 valid, 501 two-phase mixture values; any other status exits with code 3\n",
                    "status", "");
    else if (op->shape == vuvo::Shape::Value && op->arity > 0)
        std::printf("A state outside the tables prints the value and a warning on stderr naming the range it left.\n");
    return kExitOk;
}

int printList(RefrigerantInterface& r, const Options& o, const vuvo::Units& units) {
    if (o.json)
        std::printf("[");
    bool first = true;
    for (vuvo::Group g : vuvo::allGroups()) {
        bool heading = false;
        for (const vuvo::Operation& op : vuvo::operations()) {
            if (vuvo::groupOf(op) != g)
                continue;
            vuvo::Description d = vuvo::describe(r, op, units);
            if (o.json) {
                std::printf("%s\n {\"name\": \"%s\", \"group\": %s, \"summary\": %s, \"inputs\": [", first ? "" : ",",
                            op.name, jsonString(vuvo::groupTitle(g)).c_str(), jsonString(d.summary).c_str());
                for (std::size_t i = 0; i < d.inputs.size(); ++i)
                    std::printf("%s{\"name\": \"%s\", \"unit\": %s}", i ? ", " : "", d.inputs[i].name.c_str(),
                                jsonString(d.inputs[i].unit).c_str());
                std::printf("], \"outputs\": [");
                for (std::size_t i = 0; i < d.outputs.size(); ++i)
                    std::printf("%s{\"name\": \"%s\", \"unit\": %s}", i ? ", " : "", d.outputs[i].name.c_str(),
                                jsonString(d.outputs[i].unit).c_str());
                std::printf("], \"status\": %s}", d.hasStatus ? "true" : "false");
            } else {
                if (!heading)
                    std::printf("%s%s:\n", first ? "" : "\n", vuvo::groupTitle(g));
                std::printf("  %s\n", vuvo::signature(op, d).c_str());
            }
            heading = true;
            first = false;
        }
    }
    if (o.json)
        std::printf("\n]\n");
    return kExitOk;
}

// ---- saturation table ----

// "from:to:step" into the values of the range, the upper end included within rounding.
std::vector<double> parseRange(const std::string& text) {
    std::size_t a = text.find(':'), b = text.find(':', a == std::string::npos ? a : a + 1);
    if (a == std::string::npos || b == std::string::npos)
        usageError("range '" + text + "' is not from:to:step");
    double from = parseNumber(text.substr(0, a)), to = parseNumber(text.substr(a + 1, b - a - 1)),
           step = parseNumber(text.substr(b + 1));
    if (!(step > 0.0) || !(to >= from) || (to - from) / step > 100000.0)
        usageError("range '" + text + "' needs from <= to and a step > 0 (at most 100000 rows)");
    std::vector<double> values;
    for (int i = 0; from + i * step <= to + 1e-9 * step; ++i)
        values.push_back(from + i * step);
    return values;
}

const char* const kSatColumns[] = {"p",    "Ts",   "vsl",  "vsv",  "rhosl",    "rhosv",    "hsl", "hsv", "ssl",  "ssv",
                                   "Cpsl", "Cpsv", "musl", "musv", "lambdasl", "lambdasv", "csl", "csv", "sigma"};
const char kDefaultSatColumns[] = "p,Ts,rhosl,rhosv,hsl,hsv,ssl,ssv,sigma";

std::vector<std::string> chooseColumns(const std::string& requested) {
    std::string list = requested.empty() ? kDefaultSatColumns : requested;
    std::vector<std::string> chosen;
    if (list == "all") {
        for (const char* c : kSatColumns)
            chosen.push_back(c);
        return chosen;
    }
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t comma = list.find(',', start);
        std::string name = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        bool known = false;
        for (const char* c : kSatColumns)
            known = known || name == c;
        if (!known) {
            std::string names;
            for (const char* c : kSatColumns)
                names += (names.empty() ? "" : ",") + std::string(c);
            usageError("unknown column '" + name + "' (choose from " + names + " or all)");
        }
        chosen.push_back(name);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return chosen;
}

double satColumn(const std::string& c, double p, double Ts, const RefrigerantProperties::SatRefProperties& s) {
    const struct {
        const char* name;
        double value;
    } values[] = {{"p", p},
                  {"Ts", Ts},
                  {"vsl", s.vsl},
                  {"vsv", s.vsv},
                  {"rhosl", 1.0 / s.vsl},
                  {"rhosv", 1.0 / s.vsv},
                  {"hsl", s.hsl},
                  {"hsv", s.hsv},
                  {"ssl", s.ssl},
                  {"ssv", s.ssv},
                  {"Cpsl", s.Cpsl},
                  {"Cpsv", s.Cpsv},
                  {"musl", s.musl},
                  {"musv", s.musv},
                  {"lambdasl", s.lambdasl},
                  {"lambdasv", s.lambdasv},
                  {"csl", s.csl},
                  {"csv", s.csv},
                  {"sigma", s.sigma}};
    for (const auto& v : values)
        if (c == v.name)
            return v.value;
    return std::nan("");
}

// One format per column, so that the decimal points line up: six significant digits for the column's
// largest value, fixed-point unless the column is so small that it needs an exponent.
std::string columnFormat(const std::vector<double>& column) {
    double largest = 0.0;
    for (double v : column)
        if (std::isfinite(v))
            largest = std::max(largest, std::fabs(v));
    if (largest > 0.0 && (largest < 1e-3 || largest >= 1e9))
        return "%.5e";
    int magnitude = largest > 0.0 ? static_cast<int>(std::floor(std::log10(largest))) : 0;
    int decimals = std::min(6, std::max(0, 5 - magnitude));
    return "%." + std::to_string(decimals) + "f";
}

int runSaturationTable(RefrigerantInterface& r, const Options& o, const vuvo::Units& units) {
    if (o.satT.empty() == o.satP.empty())
        usageError("sat needs exactly one of --T from:to:step or --p from:to:step");
    bool byT = !o.satT.empty();
    std::vector<double> inputs = parseRange(byT ? o.satT : o.satP);
    std::vector<std::string> columns = chooseColumns(o.columns);
    std::vector<std::vector<double>> table(columns.size());
    std::vector<int> statuses;
    std::vector<double> beyond;
    for (double input : inputs) {
        double p, Ts;
        RefrigerantProperties::SatRefProperties sat{};
        int status = 0;
        if (byT) {
            // The saturated record from (T, x = 0) reports a temperature outside the tables, which a
            // record at the extrapolated pressure would not.
            Ts = units.toSI("T", input);
            p = r.p_Tx(Ts, 0.0);
            r.computeSatValues_Tx(Ts, 0.0, &sat, status);
        } else {
            p = units.toSI("p", input);
            Ts = r.Ts_px(p, 0.0);
            r.computeSatValues_px(p, 0.0, &sat, status);
        }
        for (std::size_t k = 0; k < columns.size(); ++k)
            table[k].push_back(units.fromSI(columns[k], satColumn(columns[k], p, Ts, sat)));
        statuses.push_back(status);
        // A temperature beyond the tables is held to their end pressure, whose saturation temperature
        // then differs from the one asked for.
        if (byT && !(std::fabs(r.Ts_px(p, 0.0) - Ts) <= 0.01))
            beyond.push_back(input);
    }
    if (o.json) {
        std::printf("[");
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            std::printf("%s{", i ? ", " : "");
            for (std::size_t k = 0; k < columns.size(); ++k) {
                std::printf("%s\"%s\": ", k ? ", " : "", columns[k].c_str());
                printNumberJson(table[k][i]);
            }
            std::printf(", \"status\": %d}", statuses[i]);
        }
        std::printf("]\n");
    } else {
        std::vector<std::string> formats;
        std::vector<int> widths;
        for (std::size_t k = 0; k < columns.size(); ++k) {
            formats.push_back(columnFormat(table[k]));
            std::size_t w = std::max(columns[k].size(), units.label(columns[k]).size() + 2);
            for (double v : table[k]) {
                char buf[64];
                std::snprintf(buf, sizeof buf, formats[k].c_str(), v);
                w = std::max(w, std::strlen(buf));
            }
            widths.push_back(static_cast<int>(w));
        }
        for (std::size_t k = 0; k < columns.size(); ++k)
            std::printf("%s%*s", k ? " " : "", widths[k], columns[k].c_str());
        std::printf(" %6s\n", "status");
        for (std::size_t k = 0; k < columns.size(); ++k)
            std::printf("%s%*s", k ? " " : "", widths[k], ("[" + units.label(columns[k]) + "]").c_str());
        std::printf(" %6s\n", "");
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            for (std::size_t k = 0; k < columns.size(); ++k) {
                char buf[64];
                std::snprintf(buf, sizeof buf, formats[k].c_str(), table[k][i]);
                std::printf("%s%*s", k ? " " : "", widths[k], buf);
            }
            std::printf(" %6d\n", statuses[i]);
        }
    }
    if (!beyond.empty()) {
        const double lo = r.Ts_px(r.pbegin(), 0.0), hi = r.Ts_px(r.pend(), 0.0);
        std::fprintf(stderr,
                     "vuvo: warning: %zu row(s) from T = %s lie beyond the tables' saturation temperatures, %s to "
                     "%s; their values are not saturated states\n",
                     beyond.size(), formatValue(units.toSI("T", beyond.front()), "T", units).c_str(),
                     formatValue(lo, "T", units).c_str(), formatValue(hi, "T", units).c_str());
        return kExitState;
    }
    for (int s : statuses)
        if (s != 0 && s != 501)
            return kExitState;
    return kExitOk;
}

// ---- diagram ----

// A cycle temperature: a number with an optional unit suffix C, K or F; without one, the unit system's.
double parseTemperature(const std::string& text, const vuvo::Units& units) {
    if (!text.empty()) {
        char suffix = text.back();
        std::string number = text.substr(0, text.size() - 1);
        if (suffix == 'C')
            return parseNumber(number) + 273.15;
        if (suffix == 'K')
            return parseNumber(number);
        if (suffix == 'F')
            return (parseNumber(number) - 32.0) / 1.8 + 273.15;
    }
    return units.toSI("T", parseNumber(text));
}

int runDiagram(RefrigerantInterface& r, const Options& o, const vuvo::Units& units) {
    if (o.positional.size() != 2)
        usageError("diagram needs a kind: ph or Ts");
    if (o.positional[1] != "ph" && o.positional[1] != "Ts")
        usageError("unknown diagram '" + o.positional[1] + "' (ph or Ts)");
    if (o.out.empty())
        usageError("diagram needs --out FILE.svg");
    vuvo::DiagramOptions d;
    d.kind = o.positional[1] == "ph" ? vuvo::DiagramKind::PH : vuvo::DiagramKind::TS;
    d.units = o.units;
    d.withCycle = o.cycle;
    const char* dataset = getInstanceDatasetName(&r);
    d.dataset = dataset ? dataset : "";
    vuvo::CycleDesign& c = d.cycle;
    if (!o.evaporating.empty())
        c.evaporatingT = parseTemperature(o.evaporating, units);
    if (!o.condensing.empty())
        c.condensingT = parseTemperature(o.condensing, units);
    if (!o.superheat.empty())
        c.superheat = units.toSI("dTsh", parseNumber(o.superheat));
    if (!o.subcooling.empty())
        c.subcooling = units.toSI("dTsh", parseNumber(o.subcooling));
    if (!o.efficiency.empty())
        c.efficiency = parseNumber(o.efficiency);
    for (const std::string* given : {&o.evaporating, &o.condensing, &o.superheat, &o.subcooling, &o.efficiency})
        d.withCycle = d.withCycle || !given->empty();
    if (d.withCycle) {
        std::string problem = vuvo::checkCycle(r, c, units);
        if (!problem.empty())
            usageError(problem);
    }
    vuvo::Diagram diagram = vuvo::buildDiagram(r, d);
    for (const std::string& w : diagram.warnings)
        std::fprintf(stderr, "vuvo: warning: %s\n", w.c_str());
    for (const std::string& n : diagram.notes)
        std::fprintf(stderr, "vuvo: note: %s\n", n.c_str());
    std::FILE* f = std::fopen(o.out.c_str(), "w");
    if (f == nullptr) {
        std::fprintf(stderr, "vuvo: cannot write '%s'\n", o.out.c_str());
        return kExitFile;
    }
    bool ok = std::fwrite(diagram.svg.data(), 1, diagram.svg.size(), f) == diagram.svg.size();
    ok = std::fclose(f) == 0 && ok;
    if (!ok) {
        std::fprintf(stderr, "vuvo: writing '%s' failed\n", o.out.c_str());
        return kExitFile;
    }
    return diagram.warnings.empty() ? kExitOk : kExitState;
}

// ---- operations ----

int runOperation(RefrigerantInterface& r, const Options& o, const vuvo::Units& units) {
    const std::string& command = o.positional[0];
    const vuvo::Operation* op = vuvo::findOperation(command);
    if (op == nullptr)
        usageError("unknown operation '" + command + "' (vuvo list shows them all)");
    std::vector<std::string> quantities = vuvo::inputQuantities(op->name, op->arity);
    int given = static_cast<int>(o.positional.size()) - 1;
    if (given != op->arity) {
        std::string names;
        for (const std::string& q : quantities)
            names += (names.empty() ? "" : ", ") + q;
        usageError(command + " takes " + std::to_string(op->arity) + " argument(s)" +
                   (names.empty() ? "" : " (" + names + ")") + ", got " + std::to_string(given));
    }
    std::vector<double> args, siArgs;
    for (int i = 0; i < op->arity; ++i) {
        args.push_back(parseNumber(o.positional[i + 1]));
        siArgs.push_back(units.toSI(quantities[i], args.back()));
    }
    Result result;
    op->call(r, siArgs.data(), result);
    std::string warning = scalarWarning(r, *op, siArgs, units);
    bool unreproduced = false;
    if (op->shape == vuvo::Shape::Record && !statusFails(result) &&
        std::string(op->name).find("_px") == std::string::npos) {
        warning = inputsNotReproduced(quantities, siArgs, result.fields, units);
        unreproduced = !warning.empty();
    }
    printResult(*op, quantities, args, result, warning, o, units);
    if (!warning.empty())
        std::fprintf(stderr, "vuvo: warning: %s\n", warning.c_str());
    if (statusFails(result)) {
        std::fprintf(stderr, "vuvo: status %d: %s\n", result.status, vuvo::statusMeaning(result.status));
        return kExitState;
    }
    if (unreproduced)
        return kExitState;
    return kExitOk;
}

int run(const Options& o, RefrigerantInterface& r) {
    vuvo::Units units(o.units);
    if (o.version) {
        std::printf("vuvo %s\n", vuvLibraryVersion());
        return kExitOk;
    }
    if (o.help && o.positional.empty()) {
        std::fputs(kUsage, stdout);
        return kExitOk;
    }
    if (o.positional.empty())
        usageError("no operation given (try vuvo --help)");
    const std::string& command = o.positional[0];
    if (command == "help") {
        if (o.positional.size() == 1) {
            std::fputs(kUsage, stdout);
            return kExitOk;
        }
        if (o.positional.size() != 2)
            usageError("help takes one operation name");
        return printHelp(r, o.positional[1], o, units);
    }
    if (o.help && command != "list" && command != "sat" && command != "diagram")
        return printHelp(r, command, o, units);
    if (o.help) {
        std::fputs(kUsage, stdout);
        return kExitOk;
    }
    if (command == "list") {
        if (o.positional.size() != 1)
            usageError("list takes no arguments");
        return printList(r, o, units);
    }
    if (command == "sat") {
        if (o.positional.size() != 1)
            usageError("sat takes no positional arguments");
        return runSaturationTable(r, o, units);
    }
    if (command == "diagram")
        return runDiagram(r, o, units);
    return runOperation(r, o, units);
}

} // namespace

int main(int argc, char** argv) {
    int rc;
    RefrigerantInterface* r = nullptr;
    try {
        Options o = parseOptions(argc, argv);
        if (o.dataset.empty())
            r = createRefrigerant();
        else if ((r = createRefrigerantDataset(o.dataset.c_str())) == nullptr)
            usageError("unknown data set '" + o.dataset + "' (original or current)");
        Use_bilinear = !o.bicubic;
        rc = run(o, *r);
    } catch (const UsageError& e) {
        std::fprintf(stderr, "vuvo: %s\n", e.message.c_str());
        rc = kExitUsage;
    }
    destroyRefrigerant(r);
    return rc;
}
