// What a user meets in the first hour with the tool and the demo host, one table per program: each case
// is a command line, the exit code it must give and what stdout and stderr must (or must not) show.
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "run_program.h"

namespace {

struct Case {
    const char* name;
    const char* arguments; // shell text after the program
    int code;
    const char* out; // a regex stdout must contain; "^$" for nothing
    const char* err; // a regex stderr must contain; "" for nothing at all
    const char* notOut = nullptr; // a regex stdout must not contain
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

void expectCase(const std::string& program, const Case& c) {
    vuvtest::Run r = vuvtest::runProgram(program + " " + c.arguments, VUVO_WORK);
    const std::string shown = std::string(c.arguments).substr(0, 200);
    EXPECT_EQ(r.code, c.code) << shown << "\nstdout: " << r.out << "\nstderr: " << r.err;
    EXPECT_TRUE(std::regex_search(r.out, std::regex(c.out))) << shown << "\nstdout: " << r.out;
    if (*c.err == '\0') {
        EXPECT_EQ(r.err, "") << shown;
    } else {
        EXPECT_TRUE(std::regex_search(r.err, std::regex(c.err))) << shown << "\nstderr: " << r.err;
    }
    if (c.notOut != nullptr) {
        EXPECT_FALSE(std::regex_search(r.out, std::regex(c.notOut))) << shown << "\nstdout: " << r.out;
    }
}

// The tool (`vuvo`).
const Case kVuvo[] = {
    // A derivative's unit is a quotient, and no temperature offset applies to it.
    {"DxRecordInchPound", "computeGenDxValues_px 14.503773773 1.2 --units ip", 0, "^  dTdx +405\\.[0-9]+  R\n", "",
     "  T +-53"},
    {"DpRecordInchPound", "computeGenDpValues_px 14.503773773 1.2 --units ip", 0,
     "^  dTdp +2\\.54[0-9]*  R/psi\n[\\s\\S]*\n  dhdp +[0-9.]+  \\(Btu/lbm\\)/psi\n", "", "-459\\.67"},
    {"SatDpRecordSI", "computeSatDpValues_px 100000 0.5", 0, "\n  dhsldp +0\\.325[0-9]*  \\(J/kg\\)/Pa\n", ""},
    {"SatDpRecordJson", "computeSatDpValues_px 100000 0.5 --json", 0, "\"dhsldp\": \"\\(J/kg\\)/Pa\"", ""},
    {"PipeDerivativeRecord", "computeDxSatValuesPipe_px 14.5 0.5 --units ip", 0, "^  drhosldx +[-0-9.e]+  lbm/ft3\n",
     ""},
    // 100000 psia is far above the tables: the saturated derivative record's status, not an invented 0.
    {"PipeDerivativeRecordAboveTheTables", "computeDxSatValuesPipe_px 100000 0.5 --units ip", 3,
     "^  drhosldx +[-0-9.e]+  lbm/ft3\n", "status 302"},
    // A marker is no quantity: said as what it means, null in JSON.
    {"MarkerText", "px_hs 260000 950 --units ip", 3, "^  p +no state found\n  x +no state found\n", "status 406",
     "112807"},
    {"MarkerJson", "px_hs 260000 950 --units ip --json", 3,
     "\"fields\": \\{\"p\": null, \"x\": null\\}.*\"markers\": \\{\"p\": \"no state found\", \"x\": \"no state found\"\\}",
     "status 406"},
    // Saturation rows are counted first and stepped by index.
    {"SatStepBelowPrecision", "sat --T 300:300:1e-300", 0, "^[^\n]*\n[^\n]*\n[^\n]*300\\.0+ [^\n]*\n$", ""},
    {"SatHugePressure", "sat --p 1e300:1e300:1", 3, "^[^\n]*\n[^\n]*\n[^\n]*e\\+300 [^\n]*\n$", "1 row\\(s\\)"},
    {"SatOneRowNotMany", "sat --p 1e20:1e20:1", 3, "^[^\n]*\n[^\n]*\n[^\n]*e\\+20 [^\n]*\n$", "1 row\\(s\\)"},
    {"SatTooManyRows", "sat --T 1:1e9:1", 2, "^$", "more than 100000 rows"},
    {"SatStepTooSmall", "sat --T 300:300.0000000001:1e-20", 2, "^$", "(too small|more than 100000 rows)"},
    // A row outside the tables shows its input and status, no values.
    {"SatFlaggedRow", "sat --T 200:480:40", 3, "\n +- +200\\.000 +- +- +- +- +- +- +- +304\n",
     "3 row\\(s\\) from T = 200 K lie beyond", "772\\.80|-0\\.000736"},
    {"SatFlaggedRowJson", "sat --T 200:480:140 --json", 3,
     "^\\[\\{\"p\": null, \"Ts\": 200, \"rhosl\": null, [^}]*\"status\": 304\\}", "row\\(s\\)"},
    {"SatFlaggedPressureRow", "sat --p 1000:6000:1000 --columns p,hsl", 3, "\n *1000\\.00 +- +302\n",
     "4 row\\(s\\) from p = 1000 Pa lie beyond the tables' pressures"},
    // The library's verdict on a state stands.
    {"InTableStateIsNoAlarm", "computeGenValues_Ts 258.5494576984395 949.843242764734", 0, "status 0: ", ""},
    // Output that cannot be written is a failure.
    {"ListToFullDevice", "list >/dev/full", 1, "^$", "cannot write the output"},
    {"ScalarToFullDevice", "T_px 1e5 0.5 >/dev/full", 1, "^$", "cannot write the output"},
    // Small ones.
    {"EmptyDataset", "T_px 1e5 0.5 --dataset ''", 2, "^$", "--dataset needs a value"},
    {"EmptyEvaporating", "diagram ph --evaporating '' --out never.svg", 2, "^$", "--evaporating needs a value"},
    {"DiagramExtraArgument", "diagram ph extra --out never.svg", 2, "^$", "diagram takes one kind \\(ph or Ts\\)"},
    {"LeadingSpace", "T_px ' 1e5' 0.5", 2, "^$", "cannot parse ' 1e5' as a number"},
    {"TrailingSpace", "T_px '1e5 ' 0.5", 2, "^$", "cannot parse '1e5 ' as a number"},
    {"LongArgumentIsCut", "T_px $(printf '%0131000d' 7)x 0.5", 2, "^$",
     "^vuvo: cannot parse '0{40}\\.\\.\\.' \\(131001 characters\\) as a number\n$"},
    {"SatColumnsKeepInput", "sat --p 100000:200000:100000 --columns Ts,hsl,hsv", 0, "^ +p +Ts +hsl +hsv status\n", ""},
    {"NotANumberPrintsNan", "T_px 1e5 inf", 0, "^T_px = nan K\n$", "x = inf", "-nan"},
    {"DimensionlessIsOne", "help T_px", 0, "\n  x +\\[1\\] +normalised", "", "\\[-\\]"},
    // v and rho together in every record that has one of them, as in the other hosts.
    {"RecordHasVolumeAndDensity", "computeGenValues_pT 1e5 300 --json", 0,
     "\"v\": [0-9.e-]+, .*\"rho\": [0-9.e-]+[,}]", ""},
    {"PipeRecordHasVolume", "computeGenValuesPipev2_px 1e5 1.5 --json", 0, "\"rho\": [0-9.e-]+, .*\"v\": [0-9.e-]+[,}]", ""},
    {"SatRecordHasDensities", "computeSatValues_px 1e5 0 --json", 0, "\"rhosl\": [0-9.e-]+, \"rhosv\": ", ""},
    {"DerivativeRecordHasNoCounterpart", "computeGenDxValues_px 1e5 1.5 --json", 0, "\"dvdx\"", "", "\"rho\""},
    {"HelpNamesDerivativeRecord", "help computeGenDpValues_px --units ip", 0,
     "^computeGenDpValues_px: derivatives along p at constant x of the property record[\\s\\S]*\n  dTdp +\\[R/psi\\] +d\\(T\\)/dp",
     ""},
    {"DimensionlessIsOneJson", "computeGenValues_px 1e5 1.5 --json", 0, "\"CpCv\": \"1\"", ""},
};

class Vuvo : public ::testing::TestWithParam<Case> {};

TEST_P(Vuvo, Reproducer) { expectCase(VUVO_PATH, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Tool, Vuvo, ::testing::ValuesIn(kVuvo),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

// The demo host (`chiller_demo`).
const Case kDemo[] = {
    {"Help", "--help", 0, "^usage: chiller_demo \\[--evaporating C\\][\\s\\S]*Exit codes", ""},
    {"EvaporatingBelowTheTables", "--evaporating -50", 2, "^$",
     "^chiller_demo: the cycle leaves the tables: evaporating -50\\.00 C and condensing 38\\.00 C must lie between "
     "-41\\.[0-9]+ C and 132\\.[0-9]+ C[^\n]*\n$"},
    {"CondensingAboveTheTables", "--condensing 150", 2, "^$", "the cycle leaves the tables: evaporating 6\\.00 C"},
    {"EvaporatingFarBelow", "--evaporating -60", 2, "^$", "the cycle leaves the tables"},
    {"DischargeOutsideTheTables", "--evaporating 100 --condensing 130 --superheat 140", 2, "^$",
     "state 2s isentropic discharge \\(p = 1908\\.[0-9]+ kPa, x = [0-9.]+\\) has status 303"},
    {"DefaultCycle", "", 0, "COP \\(cooling\\) +[3-9]\\.[0-9]+\n", "", "WARNING"},
};

class ChillerDemo : public ::testing::TestWithParam<Case> {};

TEST_P(ChillerDemo, Reproducer) { expectCase(VUV_DEMO_PATH, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Demo, ChillerDemo, ::testing::ValuesIn(kDemo),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

} // namespace
