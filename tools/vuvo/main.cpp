// vuvo: quick checks of the R1233zd(E) property library from the command line. `vuvo --help` lists
// the commands; exit codes are those of the Exit enumeration below.
#include <cctype>
#include <cerrno>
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

// The enumerators convert to int, so each run function can return one directly as the process's
// exit code. main may still replace that code: a failed write to stdout turns it into kExitFile,
// even after a usage error or a bad state.
enum Exit { kExitOk = 0, kExitFile = 1, kExitUsage = 2, kExitState = 3 };

// Printed with fputs, so a percent sign here needs no doubling. The demo chiller figures repeat
// the defaults of CycleDesign (279.15 K is 6 C, 311.15 K is 38 C) and the row limit repeats
// kMaxRows; change them together.
const char kUsage[] =
    "usage: vuvo OPERATION [ARG...] [--units si|ip] [--json] [--interpolation MODE] [--dataset NAME]\n"
    "       vuvo help OPERATION        (or vuvo OPERATION --help): arguments, units and outputs\n"
    "       vuvo list [--json]         every operation, grouped, with its signature\n"
    "       vuvo state NAME=VALUE NAME=VALUE   the state from any two of p, T, Ts, h, s, v, x, dTsh\n"
    "                                  (vuvState), e.g. vuvo state h=260000 s=950\n"
    "       vuvo sat --T from:to:step | --p from:to:step [--columns LIST|all] [--units si|ip] [--json]\n"
    "       vuvo diagram ph|Ts --out FILE.svg [--cycle] [--evaporating T] [--condensing T]\n"
    "                    [--superheat dT] [--subcooling dT] [--efficiency eta] [--units si|ip]\n"
    "       vuvo --version\n"
    "\n"
    "Values are SI (Pa, K, J/kg, J/(kg K), m3/kg, kg/m3, Pa s, W/(m K), m/s, N/m); with --units ip\n"
    "inch-pound (psia, F, Btu/lbm, Btu/(lbm R), ...). x is the normalised enthalpy quality. A\n"
    "derivative's unit is the quotient of its quantities' units (K/Pa, R/psi); dimensionless is 1.\n"
    "--interpolation bilinear|bicubic|accurate chooses the interpolation (default bilinear); accurate is\n"
    "bicubic without its errors next to the saturation lines. --bicubic is --interpolation bicubic.\n"
    "--dataset original|current chooses the tables (default: $VUVO_DATASET, else original).\n"
    "A saturation table has at most 100000 rows; a row outside the tables shows its input, its status\n"
    "and no values (- in text, null in JSON).\n"
    "Diagram cycle temperatures take a unit suffix (6C, 279.15K, 43F); without one they are in the\n"
    "unit system's temperature unit. Without cycle options the demo chiller is drawn: evaporating\n"
    "6 C, condensing 38 C, 2 K superheat, 3 K subcooling, isentropic efficiency 0.8.\n"
    "A marker in place of a pressure or quality is printed as what it means (\"no state found\"), and\n"
    "as null in JSON.\n"
    "\n"
    "Exit codes: 0 done; 1 the output or a file could not be written; 2 usage error (one line on stderr);\n"
    "3 a record, solver or diagram cycle state has a status other than 0 or 501, or saturation rows lie\n"
    "outside the tables (everything is still printed). A scalar operation at a state outside the tables\n"
    "prints its value, warns on stderr naming the range it left, and exits 0.\n";

// parseRange checks this limit on the counted intervals, before it allocates anything, so a range
// with a tiny step fails at once instead of filling memory.
const std::size_t kMaxRows = 100000; // of a saturation table

// Thrown on a usage error; main prints it as one line and exits with code 2, after releasing what it holds.
struct UsageError {
    // Holds the text without the program name or a newline; main adds both when it prints it.
    std::string message;
};

// Because this never returns, callers can go on without an else: printHelp and runOperation, for
// example, dereference the operation straight after their null test. Throwing instead of calling
// exit lets main still destroy the refrigerant instance.
[[noreturn]] void usageError(const std::string& message) { throw UsageError{message}; }

// An argument as an error message shows it: quoted, and cut if it is long.
std::string quoted(const std::string& text) {
    // A text of 40 characters is shown whole; one of 41 is cut to its first 40, followed by "...'
    // (41 characters)".
    const std::size_t keep = 40;
    if (text.size() <= keep)
        return "'" + text + "'";
    return "'" + text.substr(0, keep) + "...' (" + std::to_string(text.size()) + " characters)";
}

// A whole number: no space before or after it.
double parseNumber(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    double value = std::strtod(begin, &end);
    // strtod skips leading space by itself, hence the separate test of the first character. end ==
    // begin means nothing was read as a number, and a character left at end means trailing text,
    // as in "5x" or "5 ".
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])) || end == begin || *end != '\0')
        usageError("cannot parse " + quoted(text) + " as a number");
    return value;
}

// The text options stay unparsed until the command that uses them reads them, and an empty string
// means "not given". That works because parseOptions refuses an empty value. `units` is the
// exception: it is derived from `unitSystem` once all arguments are read.
struct Options {
    vuvo::UnitSystem units = vuvo::UnitSystem::SI;
    bool json = false, help = false, version = false, bicubic = false, cycle = false;
    std::vector<std::string> positional;
    std::string unitSystem, satT, satP, out, columns, dataset, interpolation;
    std::string evaporating, condensing, superheat, subcooling, efficiency;
};

// Every option: one that takes a value names its text member, a flag its bool member.
struct OptionSpec {
    const char* name;
    // Exactly one of the two member pointers is set in each row. parseOptions tests `flag` first
    // and takes a null there to mean that the option needs a value, so a row with both null would
    // write through a null member pointer.
    std::string Options::*text;
    bool Options::*flag;
};

// A new option needs a row here and a member in Options; the parser itself stays as it is. Two
// names may share a member, as --help and -h do.
const OptionSpec kOptions[] = {
    {"--units", &Options::unitSystem, nullptr},   {"--json", nullptr, &Options::json},
    {"--bicubic", nullptr, &Options::bicubic},    {"--dataset", &Options::dataset, nullptr},
    {"--interpolation", &Options::interpolation, nullptr},
    {"--T", &Options::satT, nullptr},             {"--p", &Options::satP, nullptr},
    {"--columns", &Options::columns, nullptr},    {"--out", &Options::out, nullptr},
    {"--cycle", nullptr, &Options::cycle},        {"--evaporating", &Options::evaporating, nullptr},
    {"--condensing", &Options::condensing, nullptr}, {"--superheat", &Options::superheat, nullptr},
    {"--subcooling", &Options::subcooling, nullptr}, {"--efficiency", &Options::efficiency, nullptr},
    {"--version", nullptr, &Options::version},    {"--help", nullptr, &Options::help},
    {"-h", nullptr, &Options::help},
};

// Makes one pass in which options may stand before, between or after the positional arguments.
// These keep their order, so positional[0] is the command word. When an option that takes a value
// is given twice, the last one wins. Whether an option suits the command is not checked here.
Options parseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        const OptionSpec* option = nullptr;
        for (const OptionSpec& s : kOptions)
            if (arg == s.name)
                option = &s;
        if (option == nullptr) {
            // Only an unknown word that starts with two dashes and goes on is an error. A single
            // dash passes as a positional argument, because a negative number such as -5 must
            // reach the operation; a mistyped short option is then refused later, as a number or
            // an operation name.
            if (arg.size() > 2 && arg[0] == '-' && arg[1] == '-')
                usageError("unknown option " + quoted(arg));
            o.positional.push_back(arg);
        } else if (option->flag)
            o.*(option->flag) = true;
        else {
            // An empty value would silently mean the default.
            if (i + 1 >= argc || argv[i + 1][0] == '\0')
                usageError(std::string(option->name) + " needs a value");
            // The next word is taken as the value whatever it looks like, so "--evaporating -5C"
            // works. The increment keeps the loop from reading that word again as an argument of
            // its own.
            o.*(option->text) = argv[++i];
        }
    }
    // Decided after the loop, so the last --units counts. An empty string leaves the SI default in
    // place.
    if (o.unitSystem == "ip")
        o.units = vuvo::UnitSystem::IP;
    else if (!o.unitSystem.empty() && o.unitSystem != "si")
        usageError("unknown unit system " + quoted(o.unitSystem) + " (si or ip)");
    return o;
}

// Returns the text with its surrounding quotes, so callers print it with a bare %s. Bytes above
// ASCII pass through unchanged, which JSON permits in UTF-8.
std::string jsonString(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

// JSON has no notation for nan or infinity, hence null. Callers use this on purpose, passing nan
// to print null in place of a marker. Seventeen significant digits are enough to read back the
// same double.
void printNumberJson(double v) {
    if (std::isfinite(v))
        std::printf("%.17g", v);
    else
        std::printf("null");
}

// ---- warnings for scalar operations ----

// A number as printf prints it, except that one that is not finite reads nan, inf or -inf whatever its
// sign bit.
std::string formatNumber(const char* format, double v) {
    if (std::isnan(v))
        return "nan";
    if (std::isinf(v))
        return v > 0.0 ? "inf" : "-inf";
    char buf[64];
    std::snprintf(buf, sizeof buf, format, v);
    return buf;
}

// What a solver's marker in place of a pressure or quality means, or nullptr: it is no quantity and is
// never converted.
const char* markerMeaning(const std::string& operation, const std::string& quantity, double si) {
    if (quantity != "p" && quantity != "x")
        return nullptr;
    if (si == 777777777.0)
        return "no state found";
    if (si == 999999999.0)
        return "several pressures fit";
    if (si == 88888888.0)
        return "superheat and quality contradict each other";
    // A quality of 10 or -10 counts as a marker for this one operation; from another operation it
    // is printed as a number.
    if (operation == "x_pT" && std::fabs(si) == 10.0)
        return "no quality found";
    return nullptr;
}

// Used in warning texts: a value in SI goes in, and seven significant digits in the user's units
// come out, or the meaning of a marker. The operation name is passed empty, so the rule special to
// x_pT does not apply here. The unit "1" is left off.
std::string formatValue(double v, const std::string& quantity, const vuvo::Units& units) {
    if (const char* marker = markerMeaning("", quantity, v))
        return marker;
    std::string unit = units.label(quantity);
    return formatNumber("%.7g", units.fromSI(quantity, v)) + (unit == "1" || unit.empty() ? "" : " " + unit);
}

// Runs the named record at (a, b) and returns its status, with p and x copied out on request; a
// field the record lacks leaves the caller's value as it was. An unknown name returns 0, which
// callers read as a valid state, so no warning follows. Only two inputs are passed, so the record
// must not need more.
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
        // Status 303 alone counts as outside. Any other status, even a failing one, moves the
        // valid side, so the caller must have settled that the pressure is usable.
        if (recordStatus(r, record, p, mid) == 303)
            invalid = mid;
        else
            valid = mid;
    }
    return valid;
}

// A scalar operation answers at a state of its own: (p, x) itself, or the state its input pair solves to.
// The record of the same state carries the library's validity flag; its status decides the warning.
std::string scalarWarning(RefrigerantInterface& r, const vuvo::Operation& op, const std::vector<double>& si,
                          const vuvo::Units& units) {
    // This return must come before si[0] is read below, since an operation without inputs leaves
    // `si` empty. Records need no warning from here because they carry their own status.
    if (op.shape != vuvo::Shape::Value || op.arity == 0)
        return "";
    // The part after the last underscore names the inputs: Ts_px gives "px" and x_pT gives "pT". A
    // name without an underscore yields the whole name, since npos + 1 wraps to 0.
    std::string name = op.name, pair = name.substr(name.rfind('_') + 1);
    // For derivatives the choice rests on the word "saturated" in the catalogue's description of
    // the output, so rewording that description changes which record is asked for the status.
    bool saturated = vuvo::groupOf(op) == vuvo::Group::SaturatedAtPx ||
                     (vuvo::groupOf(op) == vuvo::Group::DerivativeAtPx &&
                      vuvo::meaningOf(vuvo::outputStem(op)).find("saturated") != std::string::npos);
    std::string record;
    // For an input pair other than px or p these are placeholders: for pT, x would hold the
    // temperature until the solved record overwrites it below.
    double p = si[0], x = op.arity > 1 ? si[1] : 0.0;
    int status;
    if (pair == "px" || pair == "p") {
        // An operation of p alone has no quality, so it is judged by the saturation record at x =
        // 0.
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
        // Whatever the input pair was, the limits are searched along x at the solved pressure,
        // which needs the record that takes p and x.
        record = "computeGenValues_px";
    }
    // 501 marks values of a two-phase mixture, which is a valid result and not an excursion from
    // the tables.
    if (status == 0 || status == 501)
        return "";
    std::string text;
    if (status == 302)
        text = "pressure " + formatValue(p, "p", units) + " lies outside the tables, " +
               formatValue(r.pbegin(), "p", units) + " to " + formatValue(r.pend(), "p", units);
    else if (status == 303) {
        // Searches only the side that was left. For x = -0.5 the lower limit is bisected between
        // 0, taken as valid, and qbegin, while the upper limit is shown as qend without a search.
        // The same holds the other way round for x above 1.
        double lo = x < 0.0 ? validEdge(r, record, p, 0.0, r.qbegin()) : r.qbegin();
        double hi = x > 1.0 ? validEdge(r, record, p, 1.0, r.qend()) : r.qend();
        char range[96];
        std::snprintf(range, sizeof range, "%.4g to %.4g", lo, hi);
        text = "quality x = " + formatValue(x, "x", units) + " lies outside the valid range of its pressure " +
               formatValue(p, "p", units) + ", x from " + range;
    } else if (status == 304) {
        // The temperature limits are the saturation temperatures at the two ends of the pressure
        // range, so they follow whichever data set is loaded.
        double lo = r.Ts_px(r.pbegin(), 0.0), hi = r.Ts_px(r.pend(), 0.0);
        text = "the saturation temperature lies outside the tables, " + formatValue(lo, "T", units) + " to " +
               formatValue(hi, "T", units);
    } else
        return "no valid state found for these inputs (status " + std::to_string(status) + ": " +
               vuvo::statusMeaning(status) + "); the value is not a property of a real state";
    return text + " (status " + std::to_string(status) + ": " + vuvo::statusMeaning(status) +
           "); the value is extrapolated";
}

// 1 is the status of the derivative pipe records: delivered, with no verdict on the state.
bool statusFails(const Result& r) { return r.hasStatus && r.status != 0 && r.status != 501 && r.status != 1; }

// Prints one result as a JSON object or as text. `args` are the numbers as the user typed them and
// are echoed unchanged, while the values in `r` are SI and are converted here. The warning appears
// only in the JSON, because runOperation prints it on stderr in both modes.
void printResult(const vuvo::Operation& op, const std::vector<std::string>& quantities, const std::vector<double>& args,
                 const Result& r, const std::string& warning, const Options& o, const vuvo::Units& units) {
    // The stem stands for the quantity of a scalar result: it selects the marker test, the
    // conversion and the unit label alike.
    std::string stem = vuvo::outputStem(op);
    const char* valueMarker = r.hasValue ? markerMeaning(op.name, stem, r.value) : nullptr;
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
            // Passing nan makes the value null, so a program reading the JSON cannot take a marker
            // for a real quantity. The "marker" member that follows says why it is null.
            printNumberJson(valueMarker ? std::nan("") : units.fromSI(stem, r.value));
            std::printf(", \"unit\": %s", jsonString(units.label(stem)).c_str());
            if (valueMarker)
                std::printf(", \"marker\": %s", jsonString(valueMarker).c_str());
        }
        if (!r.text.empty())
            std::printf(", \"text\": %s", jsonString(r.text).c_str());
        if (!r.fields.empty()) {
            // Collected while the fields are printed, because the "markers" object can be written
            // only after "fields" is closed.
            std::string markers;
            std::printf(", \"fields\": {");
            for (std::size_t i = 0; i < r.fields.size(); ++i) {
                const Field& f = r.fields[i];
                const char* marker = markerMeaning(op.name, f.first, f.second);
                std::printf("%s\"%s\": ", i ? ", " : "", f.first);
                printNumberJson(marker ? std::nan("") : units.fromSI(f.first, f.second));
                // Builds pairs such as "p": "no state found". The opening quote of the name is
                // part of the separator, which is why the first entry gets a quote alone and later
                // ones a comma before it.
                if (marker)
                    markers += (markers.empty() ? "\"" : ", \"") + std::string(f.first) + "\": " + jsonString(marker);
            }
            std::printf("}, \"units_of_fields\": {");
            for (std::size_t i = 0; i < r.fields.size(); ++i)
                std::printf("%s\"%s\": %s", i ? ", " : "", r.fields[i].first,
                            jsonString(units.label(r.fields[i].first)).c_str());
            std::printf("}");
            if (!markers.empty())
                std::printf(", \"markers\": {%s}", markers.c_str());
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
        if (valueMarker)
            std::printf("%s = %s\n", op.name, valueMarker);
        else
            std::printf("%s = %s%s\n", op.name, formatNumber("%.10g", units.fromSI(stem, r.value)).c_str(),
                        unit == "1" || unit.empty() ? "" : (" " + unit).c_str());
    }
    for (const Field& f : r.fields) {
        const char* marker = markerMeaning(op.name, f.first, f.second);
        // A marker has no unit. Unlike the scalar output above, a dimensionless field here does
        // show its "1".
        std::string unit = marker ? "" : units.label(f.first);
        std::printf("  %-10s %18s%s\n", f.first,
                    marker ? marker : formatNumber("%.10g", units.fromSI(f.first, f.second)).c_str(),
                    unit.empty() ? "" : ("  " + unit).c_str());
    }
    if (r.hasStatus)
        std::printf("status %d: %s\n", r.status, vuvo::statusMeaning(r.status));
}

// ---- help and list ----

int printHelp(RefrigerantInterface& r, const std::string& name, const Options& o, const vuvo::Units& units) {
    const vuvo::Operation* op = vuvo::findOperation(name);
    if (op == nullptr)
        usageError("unknown operation " + quoted(name) + " (vuvo list shows them all)");
    vuvo::Description d = vuvo::describe(r, *op, units);
    std::printf("%s: %s\n", op->name, d.summary.c_str());
    std::printf("group: %s\n", vuvo::groupTitle(vuvo::groupOf(*op)));
    // The usage line ends in --units ip when that system was asked for, so the command as shown
    // fits the units listed below it.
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
        std::printf("  %-9s %-14s 0 valid, 501 two-phase mixture values, 1 derivatives delivered; any other status exits "
                    "with code 3\n",
                    "status", "");
    else if (op->shape == vuvo::Shape::Value && op->arity > 0)
        std::printf("A state outside the tables prints the value and a warning on stderr naming the range it left.\n");
    return kExitOk;
}

// Walks all operations once for each group, so the output follows the order of allGroups, and
// within a group that of operations(). An operation whose group is missing from allGroups would
// not be listed.
int printList(RefrigerantInterface& r, const Options& o, const vuvo::Units& units) {
    if (o.json)
        std::printf("[");
    // `first` covers the whole list and controls the JSON commas and the blank line between
    // groups. `heading` covers one group; the title is printed with the group's first operation,
    // so an empty group leaves no title behind.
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

// "from:to:step" into the values of the range, the upper end included within rounding. The rows are
// counted first and each is from + i * step, so that no step too small to change the value repeats one.
std::vector<double> parseRange(const std::string& text) {
    // If the first colon is missing, the second search starts at npos and finds nothing either. A
    // third colon stays in the step's text, where parseNumber refuses it.
    std::size_t a = text.find(':'), b = text.find(':', a == std::string::npos ? a : a + 1);
    if (a == std::string::npos || b == std::string::npos)
        usageError("range " + quoted(text) + " is not from:to:step");
    double from = parseNumber(text.substr(0, a)), to = parseNumber(text.substr(a + 1, b - a - 1)),
           step = parseNumber(text.substr(b + 1));
    // The comparisons are written negated so that nan fails them too: step <= 0.0 would be false
    // for nan and let it through.
    if (!std::isfinite(from) || !std::isfinite(to) || !(step > 0.0) || !std::isfinite(step) || !(to >= from))
        usageError("range " + quoted(text) + " needs finite from <= to and a finite step > 0");
    // The small addend offsets rounding in the division: 0.3 / 0.1 comes out just below 3, and
    // without it the range 0:0.3:0.1 would lose its last row.
    const double intervals = std::floor((to - from) / step + 1e-9);
    // Must come before the cast below, as converting a double too large for size_t is undefined.
    // It also catches an infinite quotient, from a minute step or from bounds so far apart that
    // their difference overflows.
    if (!(intervals < static_cast<double>(kMaxRows)))
        usageError("range " + quoted(text) + " has more than " + std::to_string(kMaxRows) + " rows");
    const std::size_t rows = static_cast<std::size_t>(intervals) + 1;
    // Both ends are tested because doubles lie further apart at larger magnitudes, so a step can
    // count at one end and vanish at the other. A single row, as from 280:280:5, never uses its
    // step and is let through.
    if (rows > 1 && (from + step == from || to - step == to))
        usageError("range " + quoted(text) + " has a step too small to change the value");
    std::vector<double> values(rows);
    for (std::size_t i = 0; i < rows; ++i)
        values[i] = from + static_cast<double>(i) * step;
    return values;
}

// The order is that of the "all" table. These names also serve as quantity names for unit labels
// and conversion, and each needs an entry in satColumn, which otherwise returns nan.
const char* const kSatColumns[] = {"p",    "Ts",   "vsl",  "vsv",  "rhosl",    "rhosv",    "hsl", "hsv", "ssl",  "ssv",
                                   "Cpsl", "Cpsv", "musl", "musv", "lambdasl", "lambdasv", "csl", "csv", "sigma"};
const char kDefaultSatColumns[] = "p,Ts,rhosl,rhosv,hsl,hsv,ssl,ssv,sigma";

// The columns asked for; the row's own input column (Ts or p) comes first if the list leaves it out.
std::vector<std::string> chooseColumns(const std::string& requested, const std::string& input) {
    std::string list = requested.empty() ? kDefaultSatColumns : requested;
    std::vector<std::string> chosen;
    // Returns without the check for the input column, since the full list already contains both p
    // and Ts.
    if (list == "all") {
        for (const char* c : kSatColumns)
            chosen.push_back(c);
        return chosen;
    }
    std::size_t start = 0;
    // The test is <= so that a trailing comma, as in "p,", still yields an empty last name, which
    // is then refused as unknown instead of being dropped.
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
            usageError("unknown column " + quoted(name) + " (choose from " + names + " or all)");
        }
        chosen.push_back(name);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    bool hasInput = false;
    for (const std::string& c : chosen)
        hasInput = hasInput || c == input;
    if (!hasInput)
        chosen.insert(chosen.begin(), input);
    return chosen;
}

// Returns the column's value in SI. p and Ts come from the caller, and the densities are the
// reciprocals of the record's specific volumes; the other values are taken from the record as they
// are.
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
    // Skipping values that are not finite keeps the nan cells of rows outside the tables from
    // affecting the format.
    for (double v : column)
        if (std::isfinite(v))
            largest = std::max(largest, std::fabs(v));
    if (largest > 0.0 && (largest < 1e-3 || largest >= 1e9))
        return "%.5e";
    // Guards log10 against zero: a column of zeros, or one without a finite value, is treated as
    // magnitude 0 and gets five decimals.
    int magnitude = largest > 0.0 ? static_cast<int>(std::floor(std::log10(largest))) : 0;
    int decimals = std::min(6, std::max(0, 5 - magnitude));
    return "%." + std::to_string(decimals) + "f";
}

const char kNoValue[] = "-"; // in a row outside the tables

// Computes the whole table first, then prints it, then warns. The text output needs every value of
// a column before its first row can be printed, since the format and width depend on all of them.
int runSaturationTable(RefrigerantInterface& r, const Options& o, const vuvo::Units& units) {
    // The two are equal when both options are missing or both are given, so one test covers both
    // mistakes.
    if (o.satT.empty() == o.satP.empty())
        usageError("sat needs exactly one of --T from:to:step or --p from:to:step");
    bool byT = !o.satT.empty();
    const std::string inputColumn = byT ? "Ts" : "p";
    std::vector<double> inputs = parseRange(byT ? o.satT : o.satP);
    std::vector<std::string> columns = chooseColumns(o.columns, inputColumn);
    std::vector<std::vector<double>> table(columns.size());
    std::vector<int> statuses;
    std::vector<bool> outside; // the row's state lies outside the tables: only its input is shown
    for (double input : inputs) {
        double p, Ts;
        // Zeroed for each row, so a record that is not filled in holds neither indeterminate
        // values nor those of the row before.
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
        const bool out = status != 0 && status != 501;
        // The input column repeats the user's number instead of converting it to SI and back,
        // which could change its last digits. Outside the tables every other cell is nan, which
        // becomes null in the JSON and a dash in the text.
        for (std::size_t k = 0; k < columns.size(); ++k)
            table[k].push_back(columns[k] == inputColumn ? input
                               : out                     ? std::nan("")
                                                         : units.fromSI(columns[k], satColumn(columns[k], p, Ts, sat)));
        statuses.push_back(status);
        outside.push_back(out);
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
            // The 2 makes room for the brackets printed around the unit in the second heading
            // line.
            std::size_t w = std::max(columns[k].size(), units.label(columns[k]).size() + 2);
            for (double v : table[k])
                w = std::max(w, formatNumber(formats[k].c_str(), v).size());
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
                // The dash depends on the row's status and not on the value, so a nan inside the
                // tables would still show as nan.
                std::string cell = outside[i] && columns[k] != inputColumn
                                       ? kNoValue
                                       : formatNumber(formats[k].c_str(), table[k][i]);
                std::printf("%s%*s", k ? " " : "", widths[k], cell.c_str());
            }
            std::printf(" %6d\n", statuses[i]);
        }
    }
    std::size_t count = 0;
    double first = 0.0;
    // The && evaluates count++ only for rows outside, so `count` ends as their number and `first`
    // keeps the input of the earliest one.
    for (std::size_t i = 0; i < inputs.size(); ++i)
        if (outside[i] && count++ == 0)
            first = inputs[i];
    if (count == 0)
        return kExitOk;
    // `first` is in the user's units and formatValue expects SI, hence the conversion; the message
    // then shows it again in the user's units.
    if (byT)
        std::fprintf(stderr,
                     "vuvo: warning: %zu row(s) from T = %s lie beyond the tables' saturation temperatures, %s to "
                     "%s; they are shown without values\n",
                     count, formatValue(units.toSI("T", first), "T", units).c_str(),
                     formatValue(r.Ts_px(r.pbegin(), 0.0), "T", units).c_str(),
                     formatValue(r.Ts_px(r.pend(), 0.0), "T", units).c_str());
    else
        std::fprintf(stderr,
                     "vuvo: warning: %zu row(s) from p = %s lie beyond the tables' pressures, %s to %s; they are "
                     "shown without values\n",
                     count, formatValue(units.toSI("p", first), "p", units).c_str(),
                     formatValue(r.pbegin(), "p", units).c_str(), formatValue(r.pend(), "p", units).c_str());
    // Returned even if a single row lies outside, although the complete table has been printed by
    // then.
    return kExitState;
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

// Checks all arguments and the cycle, builds the drawing in memory, and opens the output last, so
// a usage error leaves an existing file of that name untouched.
int runDiagram(RefrigerantInterface& r, const Options& o, const vuvo::Units& units) {
    if (o.positional.size() < 2)
        usageError("diagram needs a kind: ph or Ts");
    if (o.positional.size() > 2)
        usageError("diagram takes one kind (ph or Ts), got also " + quoted(o.positional[2]));
    if (o.positional[1] != "ph" && o.positional[1] != "Ts")
        usageError("unknown diagram " + quoted(o.positional[1]) + " (ph or Ts)");
    if (o.out.empty())
        usageError("diagram needs --out FILE.svg");
    vuvo::DiagramOptions d;
    d.kind = o.positional[1] == "ph" ? vuvo::DiagramKind::PH : vuvo::DiagramKind::TS;
    d.units = o.units;
    d.withCycle = o.cycle;
    const char* dataset = getInstanceDatasetName(&r);
    // A std::string must not be built from a null pointer; the empty name instead keeps the data
    // set out of the legend.
    d.dataset = dataset ? dataset : "";
    vuvo::CycleDesign& c = d.cycle;
    if (!o.evaporating.empty())
        c.evaporatingT = parseTemperature(o.evaporating, units);
    if (!o.condensing.empty())
        c.condensingT = parseTemperature(o.condensing, units);
    // Converted as dTsh and not as T, because superheat and subcooling are differences, to which
    // the offset of a temperature scale does not apply. They take no unit suffix.
    if (!o.superheat.empty())
        c.superheat = units.toSI("dTsh", parseNumber(o.superheat));
    if (!o.subcooling.empty())
        c.subcooling = units.toSI("dTsh", parseNumber(o.subcooling));
    if (!o.efficiency.empty())
        c.efficiency = parseNumber(o.efficiency);
    // Giving a single cycle value is enough to have the cycle drawn, even without --cycle; the
    // values not given keep their CycleDesign defaults.
    for (const std::string* given : {&o.evaporating, &o.condensing, &o.superheat, &o.subcooling, &o.efficiency})
        d.withCycle = d.withCycle || !given->empty();
    // A design that cannot be drawn is the user's input error and ends with exit code 2. States
    // that can be drawn but lie outside the tables come back later as warnings, with code 3.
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
    // fclose stands on the left of && so that it runs even after a short write. Its result matters
    // as well: buffered data may reach the disk only at this point, so a full disk can first show
    // here.
    ok = std::fclose(f) == 0 && ok;
    if (!ok) {
        std::fprintf(stderr, "vuvo: writing '%s' failed\n", o.out.c_str());
        return kExitFile;
    }
    // Notes about what could not be drawn do not affect the exit code, whereas a warning about a
    // cycle state does. The file has been written in either case.
    return diagram.warnings.empty() ? kExitOk : kExitState;
}

// ---- operations ----

int runOperation(RefrigerantInterface& r, const Options& o, const vuvo::Units& units) {
    const std::string& command = o.positional[0];
    const vuvo::Operation* op = vuvo::findOperation(command);
    if (op == nullptr)
        usageError("unknown operation " + quoted(command) + " (vuvo list shows them all)");
    std::vector<std::string> quantities = vuvo::inputQuantities(op->name, op->arity);
    int given = static_cast<int>(o.positional.size()) - 1;
    // The exact count matters because the operation receives a bare pointer to the values with no
    // length, and scalarWarning indexes the same vector by the operation's arity.
    if (given != op->arity) {
        std::string names;
        for (const std::string& q : quantities)
            names += (names.empty() ? "" : ", ") + q;
        usageError(command + " takes " + std::to_string(op->arity) + " argument(s)" +
                   (names.empty() ? "" : " (" + names + ")") + ", got " + std::to_string(given));
    }
    std::vector<double> args, siArgs;
    // Two lists are kept: `args` as typed, for the echo in the JSON output, and `siArgs` for the
    // calculation.
    for (int i = 0; i < op->arity; ++i) {
        args.push_back(parseNumber(o.positional[i + 1]));
        siArgs.push_back(units.toSI(quantities[i], args.back()));
    }
    Result result;
    op->call(r, siArgs.data(), result);
    // The library's status is the verdict on the state: no second rule of the tool's own.
    std::string warning = scalarWarning(r, *op, siArgs, units);
    printResult(*op, quantities, args, result, warning, o, units);
    if (!warning.empty())
        std::fprintf(stderr, "vuvo: warning: %s\n", warning.c_str());
    // Looks at the status the operation itself returned. A warning alone does not lead here, so a
    // scalar value outside the tables still exits with 0.
    if (statusFails(result)) {
        std::fprintf(stderr, "vuvo: status %d: %s\n", result.status, vuvo::statusMeaning(result.status));
        return kExitState;
    }
    return kExitOk;
}

// vuvo help state: the inputs it takes and the record it prints, in the unit system of --units.
int printStateHelp(const vuvo::Units& units) {
    std::printf("state NAME=VALUE NAME=VALUE -> the state from any two of its properties (vuvState)\n\n"
                "Inputs (any two different ones, in either order):\n");
    for (const char* q : {"p", "T", "Ts", "h", "s", "v", "x", "dTsh"})
        std::printf("  %-8s [%s] %s\n", q, units.label(q).c_str(), vuvo::meaningOf(q).c_str());
    std::printf("Fields: p, x, T, Ts, v, h, s, Cp, mu, lambda, CpCv, n_is, c, dTglide (the general record at the\n"
                "state) and the status: 0 or 501 the one state of the inputs; 401-405 several states fit (the one\n"
                "of lowest pressure is shown); 402 also T or dTsh at its saturation value with p, Ts, T or dTsh\n"
                "(x = 0 shown), or dTsh = 0 with h, s, v or x (no state); 302, 304, 303 the given p, the given or\n"
                "implied Ts, or the other input at that pressure outside the tables; 407 no state inside the\n"
                "tables has both (also p with Ts). Exit code 3 for any status other than 0 or 501.\n");
    return kExitOk;
}

// positional[0] is the word "help" itself, so a size of 1 means no operation was named and the
// general usage is printed.
int runHelp(RefrigerantInterface& r, const Options& o, const vuvo::Units& units) {
    if (o.positional.size() == 1) {
        std::fputs(kUsage, stdout);
        return kExitOk;
    }
    if (o.positional.size() != 2)
        usageError("help takes one operation name");
    if (o.positional[1] == "state")
        return printStateHelp(units);
    return printHelp(r, o.positional[1], o, units);
}

int runList(RefrigerantInterface& r, const Options& o, const vuvo::Units& units) {
    if (o.positional.size() != 1)
        usageError("list takes no arguments");
    return printList(r, o, units);
}

int runSat(RefrigerantInterface& r, const Options& o, const vuvo::Units& units) {
    if (o.positional.size() != 1)
        usageError("sat takes no positional arguments");
    return runSaturationTable(r, o, units);
}

// vuvo state h=260000 s=950: vuvState on the tool's instance, printed as a record. Values in the unit
// system of --units, like every other argument.
int runState(RefrigerantInterface& r, const Options& o, const vuvo::Units& units) {
    static const char* const kQuantities[] = {"p", "x", "T", "Ts", "h", "s", "v", "dTsh"};
    if (o.positional.size() != 3)
        usageError("state takes two NAME=VALUE arguments (NAME one of p, x, T, Ts, h, s, v, dTsh)");
    std::vector<std::string> quantities;
    std::vector<double> args, si;
    for (int k = 1; k <= 2; ++k) {
        const std::string& arg = o.positional[k];
        const std::size_t eq = arg.find('=');
        const std::string name = eq == std::string::npos ? arg : arg.substr(0, eq);
        bool known = false;
        for (const char* q : kQuantities)
            known = known || name == q;
        // Without an equals sign `name` holds the whole word, so "p" alone would pass as known;
        // the test of eq refuses it.
        if (eq == std::string::npos || !known)
            usageError("state: " + quoted(arg) + " is not NAME=VALUE with NAME one of p, x, T, Ts, h, s, v, dTsh");
        quantities.push_back(name);
        args.push_back(parseNumber(arg.substr(eq + 1)));
        si.push_back(units.toSI(name, args.back()));
    }
    // The slots follow the order of the output arguments in the call below, and kFields names them
    // in that same order. A change to one must be made in all three, or values are printed under
    // the wrong name and unit.
    double out[14];
    Result result;
    // Set by hand, because no catalogue operation fills this Result. Without it printResult would
    // leave the status out and statusFails would pass any outcome.
    result.hasStatus = true;
    vuvStateWith(&r, quantities[0].c_str(), &si[0], quantities[1].c_str(), &si[1], &out[0], &out[1], &out[2], &out[3],
                 &out[4], &out[5], &out[6], &out[7], &out[8], &out[9], &out[10], &out[11], &out[12], &out[13],
                 &result.status);
    static const char* const kFields[] = {"p",      "x",    "T",    "Ts", "v", "h",      "s",
                                          "Cp",     "mu",   "lambda", "CpCv", "n_is", "c", "dTglide"};
    for (int k = 0; k < 14; ++k)
        result.fields.emplace_back(kFields[k], out[k]);
    const vuvo::Operation op{"state", 2, vuvo::Shape::Record, nullptr};
    printResult(op, quantities, args, result, "", o, units);
    if (statusFails(result)) {
        std::fprintf(stderr, "vuvo: status %d: %s\n", result.status, vuvo::statusMeaning(result.status));
        return kExitState;
    }
    return kExitOk;
}

// The tool's commands besides the operations of the interface, which any other first word names.
struct Command {
    const char* name;
    int (*run)(RefrigerantInterface&, const Options&, const vuvo::Units&);
};

// Searched before the operation catalogue, so an entry here hides an operation of the same name.
const Command kCommands[] = {
    {"help", runHelp},
    {"list", runList},
    {"sat", runSat},
    {"state", runState},
    {"diagram", runDiagram},
};

// The order of the tests decides which request wins: --version over everything, then --help
// without a command, then the commands, and last the operations.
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
    for (const Command& c : kCommands)
        if (command == c.name) {
            // Must precede the general test below, which would answer "state --help" with the
            // overall usage text.
            if (o.help && command == "state")
                return printStateHelp(units);
            // The command help is exempt, so "help NAME --help" still shows the help for NAME.
            if (o.help && command != "help") {
                std::fputs(kUsage, stdout);
                return kExitOk;
            }
            return c.run(r, o, units);
        }
    // Comes before any counting of arguments, so "NAME --help" works with arguments missing or
    // left over.
    if (o.help)
        return printHelp(r, command, o, units);
    return runOperation(r, o, units);
}

} // namespace

int main(int argc, char** argv) {
    int rc;
    // Declared outside the try block so that the normal path and the usage error path share one
    // destroy call below. It is still null there if parsing the options failed.
    RefrigerantInterface* r = nullptr;
    try {
        Options o = parseOptions(argc, argv);
        // The library falls back to the original set for an unknown VUVO_DATASET (a host cannot be stopped
        // at load); the tool refuses instead of answering from a set the user did not ask for.
        const char* fromEnvironment = std::getenv("VUVO_DATASET");
        // --dataset takes precedence over the variable, and an empty variable counts as unset. The
        // flag is kept so that the error message can name the variable as the source.
        const bool fromVariable = o.dataset.empty() && fromEnvironment != nullptr && *fromEnvironment != '\0';
        if (fromVariable)
            o.dataset = fromEnvironment;
        // The instance is created before the command is looked at, so even --version and --help
        // end with a usage error when the data set name is unknown.
        if (o.dataset.empty())
            r = createRefrigerant();
        else if ((r = createRefrigerantDataset(o.dataset.c_str())) == nullptr)
            usageError("unknown data set " + quoted(o.dataset) + (fromVariable ? " in VUVO_DATASET" : "") +
                       " (original or current)");
        const std::string mode = o.interpolation.empty() ? (o.bicubic ? "bicubic" : "bilinear") : o.interpolation;
        if (mode != "bilinear" && mode != "bicubic" && mode != "accurate")
            usageError("unknown interpolation " + quoted(mode) + " (bilinear, bicubic or accurate)");
        // --bicubic together with --interpolation bicubic is accepted as saying the same thing
        // twice; with another mode it is refused, so neither silently wins.
        if (o.bicubic && mode != "bicubic")
            usageError("--bicubic contradicts --interpolation " + mode);
        // These switches are globals and not part of the instance, so they must be set before run
        // starts calculating. Bicubic is the case with both false.
        Use_bilinear = mode == "bilinear";
        Use_accurate = mode == "accurate";
        rc = run(o, *r);
    } catch (const UsageError& e) {
        std::fprintf(stderr, "vuvo: %s\n", e.message.c_str());
        rc = kExitUsage;
    }
    destroyRefrigerant(r);
    // What was printed must have reached its reader: a full disk or a closed pipe is no success.
    errno = 0;
    // ferror is needed besides fflush, because a write that failed earlier leaves the stream's
    // error flag set even when the last flush has nothing left to write.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "vuvo: cannot write the output: %s\n", errno ? std::strerror(errno) : "write error");
        rc = kExitFile;
    }
    return rc;
}
