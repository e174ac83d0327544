// The demo host's chiller cycle, recomputed from the library's own states: what the demo prints must
// be the hand calculation, and physically sensible (below Carnot, above a plain lower bound), for the
// demo's own cycle and for cycles given as options.
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "RefrigerantInterface.h"
#include "vuvO1233di.h"

using RefrigerantProperties::GenRefPropertiesAll;

namespace {

struct DemoRun {
    std::string out;
    int exitCode;
};

DemoRun runDemo(const std::string& arguments) {
    std::string command = std::string(VUV_DEMO_PATH) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    DemoRun run{"", -1};
    if (pipe == nullptr)
        return run;
    std::array<char, 512> buf;
    while (fgets(buf.data(), buf.size(), pipe))
        run.out += buf.data();
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

double printedValue(const std::string& out, const std::string& label) {
    std::size_t at = out.find(label);
    if (at == std::string::npos)
        return std::nan("");
    return std::stod(out.substr(at + label.size()));
}

struct CycleCase {
    const char* options;
    double evaporatingC, condensingC, superheat, subcooling, efficiency;
};

// The demo's defaults (no options), and users' cycles: a heat pump, and one without superheat or
// subcooling where the states lie on the saturation lines.
const CycleCase kCycles[] = {
    {"", 6.0, 38.0, 2.0, 3.0, 0.8},
    {"--evaporating -10 --condensing 60 --superheat 10 --subcooling 8 --efficiency 0.65", -10.0, 60.0, 10.0, 8.0, 0.65},
    {"--evaporating 0 --condensing 30 --superheat 0 --subcooling 0 --efficiency 1", 0.0, 30.0, 0.0, 0.0, 1.0},
};

void PrintTo(const CycleCase& c, std::ostream* os) { *os << (*c.options ? c.options : "(defaults)"); }

class ChillerCycle : public testing::TestWithParam<CycleCase> {};

TEST_P(ChillerCycle, DemoPrintsTheHandCalculation) {
    const CycleCase& c = GetParam();
    const double Te = 273.15 + c.evaporatingC, Tc = 273.15 + c.condensingC;
    auto* r = createRefrigerant();
    const double pe = r->p_Tx(Te, 1.0), pc = r->p_Tx(Tc, 0.0);
    GenRefPropertiesAll s1{}, s2s{}, s2{}, s3{}, s4{};
    int st1 = 0, st2s = 0, st2 = 0, st3 = 0, st4 = 0;
    if (c.superheat > 0) {
        r->computeGenValues_pT(pe, Te + c.superheat, &s1, st1);
    } else {
        // On the saturated-vapour line (p, T) does not fix the state; the demo takes x = 1.
        RefrigerantProperties::GenRefProperties g{};
        r->computeGenValues_px(pe, 1.0, &g, st1);
        s1.p = pe;
        s1.x = 1.0;
        s1.T = g.T;
        s1.h = g.h;
        s1.s = g.s;
        s1.v = g.v;
    }
    r->computeGenValues_ps(pc, s1.s, &s2s, st2s);
    const double h2 = s1.h + (s2s.h - s1.h) / c.efficiency;
    r->computeGenValues_ph(pc, h2, &s2, st2);
    double h3 = c.subcooling > 0 ? 0.0 : r->h_px(pc, 0.0);
    if (c.subcooling > 0) {
        r->computeGenValues_pT(pc, Tc - c.subcooling, &s3, st3);
        h3 = s3.h;
    }
    r->computeGenValues_ph(pe, h3, &s4, st4);
    destroyRefrigerant(r);

    // Valid states; compression from saturated vapour may end just inside the dome (at low
    // temperatures the vapour line leans to lower entropy as the temperature rises).
    for (int st : {st1, st2s, st2, st3})
        EXPECT_TRUE(st == 0 || st == 501) << st;
    EXPECT_EQ(st4, 501); // a throttled liquid enters the evaporator as a mixture
    EXPECT_GT(s4.x, 0.0);
    EXPECT_LT(s4.x, 0.5);
    EXPECT_GE(s2.T, s2s.T - 1e-9); // losses heat the discharge

    const double q = s1.h - s4.h, cop = q / (h2 - s1.h), carnot = Te / (Tc - Te);
    EXPECT_LT(cop, carnot);
    EXPECT_GT(cop, 0.4 * carnot);

    DemoRun run = runDemo(c.options);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NEAR(printedValue(run.out, "COP (cooling)"), cop, 1e-3) << run.out;
    EXPECT_NEAR(printedValue(run.out, "specific cooling capacity"), q * 1e-3, 1e-3);
    EXPECT_NEAR(printedValue(run.out, "pressure ratio"), pc / pe, 1e-3);
    // Per cubic metre of suction gas: cooling per kilogram times the suction density.
    EXPECT_NEAR(printedValue(run.out, "volumetric cooling capacity"), q / s1.v * 1e-3, 0.1);
    EXPECT_NEAR(printedValue(run.out, "discharge temperature"), s2.T - 273.15, 1e-2);
    // The table's temperatures are in the unit its header names.
    ASSERT_NE(run.out.find("T [C]"), std::string::npos) << run.out;
    std::size_t row = run.out.find("1 compressor suction");
    ASSERT_NE(row, std::string::npos);
    double pRow = 0, TRow = 0;
    ASSERT_EQ(std::sscanf(run.out.c_str() + row, "1 compressor suction %lf %lf", &pRow, &TRow), 2);
    EXPECT_NEAR(pRow, pe * 1e-3, 0.01); // kPa
    EXPECT_NEAR(TRow, c.evaporatingC + c.superheat, 0.01);
    // Subcooling is a positive difference, said as such.
    char said[96];
    std::snprintf(said, sizeof said, "condensing %.1f C with %.1f K subcooling", c.condensingC, c.subcooling);
    EXPECT_NE(run.out.find(said), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("WARNING"), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Cycles, ChillerCycle, testing::ValuesIn(kCycles));

TEST(ChillerDemo, FindsTheLibraryItWasBuiltWithAndTakesAPathToo) {
    DemoRun plain = runDemo("");
    EXPECT_EQ(plain.exitCode, 0) << plain.out;
    DemoRun given = runDemo(std::string("--library ") + VUV_LIBRARY_PATH);
    EXPECT_EQ(given.exitCode, 0) << given.out;
    EXPECT_EQ(plain.out, given.out);
    DemoRun positional = runDemo(VUV_LIBRARY_PATH);
    EXPECT_EQ(plain.out, positional.out);
    DemoRun missing = runDemo("--library /nonexistent/vuvO1233di.so");
    EXPECT_EQ(missing.exitCode, 1) << missing.out;
}

TEST(ChillerDemo, RefusesImpossibleCyclesAsUsageErrors) {
    for (const char* options : {"--efficiency 0", "--efficiency 1.5", "--evaporating 40 --condensing 20",
                                "--superheat -2", "--evaporating", "--bogus 1", "--condensing x"}) {
        DemoRun run = runDemo(options);
        EXPECT_EQ(run.exitCode, 2) << options << "\n" << run.out;
        EXPECT_NE(run.out.find("usage"), std::string::npos) << run.out;
    }
}

// A cycle that leaves the tables is refused: test_tool_reproducers.

} // namespace
