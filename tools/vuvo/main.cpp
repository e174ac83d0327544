// vuvo: quick checks of the R1233zd(E) property library from the command line.
//   vuvo <operation> [a [b]]            any scalar operation, solver or record of the interface
//   vuvo sat --T 250:400:10 | --p ...   a saturation table
//   vuvo diagram ph|Ts --out FILE.svg [--cycle]
// Options: --units si|ip (inputs and outputs), --json. Usage errors exit with code 2.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "diagram.h"
#include "operations.h"
#include "units.h"
#include "vuvO1233di.h"

namespace {

using vuvo::Field;
using vuvo::Result;

// Thrown on a usage error; main prints it as one line and exits with code 2, after releasing what it holds.
struct UsageError {
    std::string message;
};

[[noreturn]] void usageError(const std::string& message) { throw UsageError{message}; }

const char* statusMeaning(int status) {
    switch (status) {
    case 0: return "valid single-phase state";
    case 302: return "pressure outside the tables";
    case 303: return "x outside the valid range of its pressure";
    case 304: return "saturation temperature out of range";
    case 401: return "several solutions (liquid)";
    case 402: return "several solutions (two-phase)";
    case 403: return "several solutions (vapour)";
    case 404: return "several solutions (superheated)";
    case 405: return "several solutions in different phases";
    case 406: return "iteration limit reached";
    case 407: return "no solution";
    case 501: return "two-phase state: mixture values";
    default: return "undocumented status";
    }
}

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
    bool json = false;
    std::vector<std::string> positional;
    std::string satT, satP, out;
    bool cycle = false;
    bool help = false;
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
        } else if (arg == "--T")
            o.satT = value("--T");
        else if (arg == "--p")
            o.satP = value("--p");
        else if (arg == "--out")
            o.out = value("--out");
        else if (arg == "--cycle")
            o.cycle = true;
        else if (arg == "-h" || arg == "--help") {
            std::printf("usage: vuvo <operation> [a [b]] [--units si|ip] [--json]\n"
                        "       vuvo sat --T from:to:step | --p from:to:step [--units si|ip] [--json]\n"
                        "       vuvo diagram ph|Ts --out FILE.svg [--cycle]\n"
                        "       vuvo list\n");
            o.help = true;
        } else if (arg.size() > 2 && arg[0] == '-' && arg[1] == '-')
            usageError("unknown option '" + arg + "'");
        else
            o.positional.push_back(arg);
    }
    return o;
}

void printNumberJson(double v) {
    if (std::isfinite(v))
        std::printf("%.17g", v);
    else
        std::printf("null");
}

void printResult(const std::string& name, const std::vector<std::string>& quantities, const std::vector<double>& args,
                 const Result& r, const Options& o, const vuvo::Units& units) {
    std::string stem = name.substr(0, name.find('_'));
    if (o.json) {
        std::printf("{\"operation\": \"%s\", \"units\": \"%s\", \"inputs\": {", name.c_str(),
                    o.units == vuvo::UnitSystem::IP ? "ip" : "si");
        for (std::size_t i = 0; i < args.size(); ++i) {
            std::printf("%s\"%s\": ", i ? ", " : "", quantities[i].c_str());
            printNumberJson(args[i]);
        }
        std::printf("}");
        if (r.hasValue) {
            std::printf(", \"value\": ");
            printNumberJson(units.fromSI(stem, r.value));
            std::printf(", \"unit\": \"%s\"", units.label(stem));
        }
        if (!r.text.empty())
            std::printf(", \"text\": \"%s\"", r.text.c_str());
        if (!r.fields.empty()) {
            std::printf(", \"fields\": {");
            for (std::size_t i = 0; i < r.fields.size(); ++i) {
                std::printf("%s\"%s\": ", i ? ", " : "", r.fields[i].first);
                printNumberJson(units.fromSI(r.fields[i].first, r.fields[i].second));
            }
            std::printf("}");
        }
        if (r.hasStatus)
            std::printf(", \"status\": %d, \"status_meaning\": \"%s\"", r.status, statusMeaning(r.status));
        std::printf("}\n");
        return;
    }
    if (!r.text.empty())
        std::printf("%s\n", r.text.c_str());
    if (r.hasValue)
        std::printf("%s = %.10g %s\n", name.c_str(), units.fromSI(stem, r.value), units.label(stem));
    for (const Field& f : r.fields)
        std::printf("  %-10s %18.10g  %s\n", f.first, units.fromSI(f.first, f.second), units.label(f.first));
    if (r.hasStatus)
        std::printf("status %d: %s\n", r.status, statusMeaning(r.status));
}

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

int runSaturationTable(RefrigerantProperties::RefrigerantInterface& r, const Options& o, const vuvo::Units& units) {
    if (o.satT.empty() == o.satP.empty())
        usageError("sat needs exactly one of --T from:to:step or --p from:to:step");
    bool byT = !o.satT.empty();
    std::vector<double> values = parseRange(byT ? o.satT : o.satP);
    const char* columns[] = {"p", "Ts", "rhosl", "rhosv", "hsl", "hsv", "ssl", "ssv", "Cpsl", "Cpsv", "sigma"};
    if (o.json)
        std::printf("[");
    else {
        for (const char* c : columns)
            std::printf("%17s", (std::string(c) + "[" + units.label(c) + "]").c_str());
        std::printf("%8s\n", "status");
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        double p, Ts;
        if (byT) {
            Ts = units.toSI("T", values[i]);
            p = r.p_Tx(Ts, 0.0);
        } else {
            p = units.toSI("p", values[i]);
            Ts = r.Ts_px(p, 0.0);
        }
        RefrigerantProperties::SatRefProperties sat{};
        int status = 0;
        r.computeSatValues_px(p, 0.0, &sat, status);
        double row[] = {p,       Ts,      1.0 / sat.vsl, 1.0 / sat.vsv, sat.hsl,  sat.hsv,
                        sat.ssl, sat.ssv, sat.Cpsl,      sat.Cpsv,      sat.sigma};
        if (o.json) {
            std::printf("%s{", i ? ", " : "");
            for (std::size_t k = 0; k < std::size(columns); ++k) {
                std::printf("%s\"%s\": ", k ? ", " : "", columns[k]);
                printNumberJson(units.fromSI(columns[k], row[k]));
            }
            std::printf(", \"status\": %d}", status);
        } else {
            for (std::size_t k = 0; k < std::size(columns); ++k)
                std::printf("%17.7g", units.fromSI(columns[k], row[k]));
            std::printf("%8d\n", status);
        }
    }
    if (o.json)
        std::printf("]\n");
    return 0;
}

} // namespace

static int run(int argc, char** argv, RefrigerantProperties::RefrigerantInterface* r) {
    Options o = parseOptions(argc, argv);
    if (o.help)
        return 0;
    if (o.positional.empty())
        usageError("no operation given (try vuvo --help)");
    vuvo::Units units(o.units);
    const std::string& command = o.positional[0];
    int rc = 0;
    if (command == "list") {
        for (const vuvo::Operation& op : vuvo::operations())
            std::printf("%s\n", op.name);
    } else if (command == "sat") {
        if (o.positional.size() != 1)
            usageError("sat takes no positional arguments");
        rc = runSaturationTable(*r, o, units);
    } else if (command == "diagram") {
        if (o.positional.size() != 2)
            usageError("diagram needs a kind: ph or Ts");
        if (o.out.empty())
            usageError("diagram needs --out FILE.svg");
        rc = vuvo::writeDiagram(*r, o.positional[1], o.out, o.cycle);
    } else {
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
        op->call(*r, siArgs.data(), result);
        printResult(op->name, quantities, args, result, o, units);
    }
    return rc;
}

int main(int argc, char** argv) {
    RefrigerantProperties::RefrigerantInterface* r = createRefrigerant();
    int rc;
    try {
        rc = run(argc, argv, r);
    } catch (const UsageError& e) {
        std::fprintf(stderr, "vuvo: %s\n", e.message.c_str());
        rc = 2;
    }
    destroyRefrigerant(r);
    return rc;
}
