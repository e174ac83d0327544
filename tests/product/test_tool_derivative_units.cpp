// The vuvo tool's derivative records: every field of every one, in SI and in inch-pound units, is the
// finite difference of the tool's own value record at neighbouring states, taken in the units printed;
// and its unit is the quotient of its quantity's unit and the variable's (no temperature offset).
#include <cmath>
#include <map>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "run_program.h"
#include "vuvO1233di.h"

namespace {

using Fields = std::map<std::string, double>;
using Labels = std::map<std::string, std::string>;

// The members of the JSON object `key` of the tool's one-line answer.
std::string object(const std::string& json, const std::string& key) {
    std::size_t at = json.find("\"" + key + "\": {");
    if (at == std::string::npos)
        return "";
    std::size_t open = json.find('{', at), close = json.find('}', open);
    return json.substr(open + 1, close - open - 1);
}

Fields numbers(const std::string& json) {
    Fields f;
    std::string body = object(json, "fields");
    std::regex member("\"([A-Za-z_0-9]+)\": (null|[-+0-9.eE]+)");
    for (auto it = std::sregex_iterator(body.begin(), body.end(), member); it != std::sregex_iterator(); ++it)
        f[(*it)[1]] = (*it)[2] == "null" ? std::nan("") : std::stod((*it)[2]);
    return f;
}

Labels labels(const std::string& json) {
    Labels l;
    std::string body = object(json, "units_of_fields");
    std::regex member("\"([A-Za-z_0-9]+)\": \"([^\"]*)\"");
    for (auto it = std::sregex_iterator(body.begin(), body.end(), member); it != std::sregex_iterator(); ++it)
        l[(*it)[1]] = (*it)[2];
    return l;
}

std::string number(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

std::string tool(const std::string& op, double a, double b, const std::string& options) {
    return vuvtest::runProgram(std::string(VUVO_PATH) + " " + op + " " + number(a) + " " + number(b) + " --json " +
                                   options,
                               VUVO_WORK)
        .out;
}

struct DerivativeRecord {
    const char* derivative;
    const char* values;
    char by;
};

const DerivativeRecord kRecords[] = {
    {"computeGenDxValues_px", "computeGenValues_px", 'x'},
    {"computeGenDpValues_px", "computeGenValues_px", 'p'},
    {"computeSatDxValues_px", "computeSatValues_px", 'x'},
    {"computeSatDpValues_px", "computeSatValues_px", 'p'},
    {"computeDxGenValuesPipev2_px", "computeGenValuesPipev2_px", 'x'},
    {"computeDpGenValuesPipev2_px", "computeGenValuesPipev2_px", 'p'},
    {"computeDxSatValuesPipe_px", "computeSatValuesPipe_px", 'x'},
    {"computeDpSatValuesPipe_px", "computeSatValuesPipe_px", 'p'},
};

// Inside cells of the grid (x steps of 0.02, rows even in ln p), away from the saturation lines.
struct State {
    double p, x;
};
const State kStates[] = {{123456.0, 1.37}, {61234.5, -0.31}, {456789.0, 0.55}};

struct System {
    const char* option;
    const char* pressureUnit; // of a pressure difference
};
const System kSystems[] = {{"--units si", "Pa"}, {"--units ip", "psi"}};

// A property's unit in the value record, as the unit of its derivative's numerator: a temperature's
// derivative is a temperature difference.
std::string numerator(const std::string& valueUnit) {
    if (valueUnit == "F")
        return "R";
    return valueUnit;
}

std::string quotient(const std::string& num, const std::string& den) {
    bool compound = num.find_first_of("/ ") != std::string::npos;
    return (compound ? "(" + num + ")" : num) + "/" + den;
}

void expectFiniteDifference(const DerivativeRecord& rec, const State& s, const System& sys, const char* mode) {
    const std::string options = std::string(sys.option) + " " + mode;
    const bool ip = std::string(sys.option).find("ip") != std::string::npos;
    // The inputs in the printed units; the pressure step is relative, the x step a tenth of a cell.
    const double p = ip ? s.p / 6894.757293168361 : s.p, dp = 1e-5 * p, dx = 2e-3;
    std::string json = tool(rec.derivative, p, s.x, options);
    Fields got = numbers(json);
    Labels units = labels(json);
    double a1 = p, b1 = s.x, a2 = p, b2 = s.x, step;
    if (rec.by == 'x') {
        b1 -= dx;
        b2 += dx;
        step = 2.0 * dx;
    } else {
        a1 -= dp;
        a2 += dp;
        step = 2.0 * dp;
    }
    std::string json1 = tool(rec.values, a1, b1, options), json2 = tool(rec.values, a2, b2, options);
    Fields lo = numbers(json1), hi = numbers(json2);
    Labels valueUnits = labels(json1);
    ASSERT_FALSE(lo.empty()) << json1;
    // Each field of the derivative record is d<field>d<x|p> of a field of the value record (which also
    // has the reciprocal counterparts, rho beside v, that a slope has not).
    ASSERT_GE(got.size(), 6u) << json;
    ASSERT_GE(lo.size(), got.size()) << json1;
    for (const auto& [name, slope] : got) {
        const std::string field = name.substr(1, name.size() - 3);
        SCOPED_TRACE(std::string(rec.derivative) + " " + name + " at p = " + number(p) + ", x = " + number(s.x) +
                     " " + options);
        ASSERT_EQ(name, "d" + field + "d" + rec.by);
        ASSERT_EQ(lo.count(field), 1u) << json1;
        const double low = lo[field];
        const double fd = (hi[field] - low) / step, scale = std::max(std::fabs(hi[field]), std::fabs(low)) / step;
        // Bilinear slopes along p are secants of rows spaced in ln p: a few tenths of a per cent from the
        // local difference.
        EXPECT_NEAR(slope, fd, 1e-2 * std::fabs(fd) + 1e-9 * scale) << "finite difference " << fd;
        const std::string num = numerator(valueUnits[field]);
        const std::string expected =
            rec.by == 'x' ? num : (num == "1" ? "1/" + std::string(sys.pressureUnit) : quotient(num, sys.pressureUnit));
        EXPECT_EQ(units[name], expected);
    }
}

void PrintTo(const DerivativeRecord& r, std::ostream* os) { *os << r.derivative; }

class DerivativeRecords : public ::testing::TestWithParam<DerivativeRecord> {};

TEST_P(DerivativeRecords, EveryFieldIsTheFiniteDifferenceOfItsValueRecordInBothUnitSystems) {
    for (const State& s : kStates)
        for (const System& sys : kSystems)
            for (const char* mode : {"", "--bicubic"})
                expectFiniteDifference(GetParam(), s, sys, mode);
}

INSTANTIATE_TEST_SUITE_P(Tool, DerivativeRecords, ::testing::ValuesIn(kRecords),
                         [](const ::testing::TestParamInfo<DerivativeRecord>& i) {
                             return std::string(i.param.derivative);
                         });

// The same holds for the single derivative operations the records stand beside, e.g. dTdp_px in R/psi.
struct Scalar {
    const char* derivative;
    const char* value;
    char by;
    const char* ipUnit;
};
const Scalar kScalars[] = {{"dTdp_px", "T_px", 'p', "R/psi"},
                           {"dTdx_px", "T_px", 'x', "R"},
                           {"dhsldp_px", "hsl_px", 'p', "(Btu/lbm)/psi"},
                           {"dsdp_px", "s_px", 'p', "(Btu/(lbm R))/psi"},
                           {"drhodp2_px", "rho_px", 'p', "(lbm/ft3)/psi"},
                           {"dCpCvdp_px", "CpCv_px", 'p', "1/psi"},
                           {"dhpdp_px", "hp_px", 'p', "(Btu/lbm)/psi2"}};

double value(const std::string& json) {
    std::smatch m;
    static const std::regex v("\"value\": ([-+0-9.eE]+)");
    return std::regex_search(json, m, v) ? std::stod(m[1]) : std::nan("");
}

std::string unit(const std::string& json) {
    std::smatch m;
    static const std::regex u("\"unit\": \"([^\"]*)\"");
    return std::regex_search(json, m, u) ? std::string(m[1]) : std::string();
}

TEST(DerivativeOperations, InchPoundValuesAreFiniteDifferencesInInchPoundUnits) {
    const double p = 123456.0 / 6894.757293168361, x = 1.37, dp = 1e-5 * p, dx = 2e-3;
    for (const Scalar& s : kScalars) {
        SCOPED_TRACE(s.derivative);
        std::string json = tool(s.derivative, p, x, "--units ip");
        double lo = s.by == 'p' ? value(tool(s.value, p - dp, x, "--units ip"))
                                : value(tool(s.value, p, x - dx, "--units ip"));
        double hi = s.by == 'p' ? value(tool(s.value, p + dp, x, "--units ip"))
                                : value(tool(s.value, p, x + dx, "--units ip"));
        double fd = (hi - lo) / (s.by == 'p' ? 2.0 * dp : 2.0 * dx);
        EXPECT_NEAR(value(json), fd, 1e-2 * std::fabs(fd) + 1e-12) << json;
        EXPECT_EQ(unit(json), s.ipUnit);
    }
}

} // namespace
