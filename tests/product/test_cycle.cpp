// The demo host's chiller cycle, recomputed from the library's own states: the COP the demo prints
// must be the hand calculation, and physically sensible (below Carnot, above a plain lower bound).
#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "RefrigerantInterface.h"
#include "vuvO1233di.h"

using RefrigerantProperties::GenRefPropertiesAll;

namespace {

std::string runDemo() {
    std::string command = std::string(VUV_DEMO_PATH) + " " + VUV_LIBRARY_PATH;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    std::array<char, 512> buf;
    while (pipe && fgets(buf.data(), buf.size(), pipe.get()))
        out += buf.data();
    return out;
}

double printedValue(const std::string& out, const std::string& label) {
    std::size_t at = out.find(label);
    if (at == std::string::npos)
        return -1.0;
    return std::stod(out.substr(at + label.size()));
}

} // namespace

TEST(ChillerCycle, DemoCopMatchesHandCalculationAndIsPhysical) {
    auto* r = createRefrigerant();
    const double pe = r->p_Tx(279.15, 1.0), pc = r->p_Tx(311.15, 0.0);
    GenRefPropertiesAll s1{}, s2s{}, s2{}, s3{}, s4{};
    int st1 = 0, st2s = 0, st2 = 0, st3 = 0, st4 = 0;
    r->computeGenValues_pT(pe, 281.15, &s1, st1);
    r->computeGenValues_ps(pc, s1.s, &s2s, st2s);
    const double h2 = s1.h + (s2s.h - s1.h) / 0.8;
    r->computeGenValues_ph(pc, h2, &s2, st2);
    r->computeGenValues_pT(pc, 308.15, &s3, st3);
    r->computeGenValues_ph(pe, s3.h, &s4, st4);
    destroyRefrigerant(r);

    EXPECT_EQ(st1, 0);
    EXPECT_EQ(st2s, 0);
    EXPECT_EQ(st2, 0);
    EXPECT_EQ(st3, 0);
    EXPECT_EQ(st4, 501); // a throttled liquid enters the evaporator as a mixture
    EXPECT_GT(s1.x, 1.0);
    EXPECT_LT(s3.x, 0.0);
    EXPECT_GT(s4.x, 0.0);
    EXPECT_LT(s4.x, 0.5);
    EXPECT_NEAR(s1.T, 281.15, 1e-3);
    EXPECT_NEAR(s2s.s, s1.s, 1e-3 * std::abs(s1.s));
    EXPECT_GT(s2.T, s2s.T); // losses heat the discharge

    const double cop = (s1.h - s4.h) / (h2 - s1.h);
    const double carnot = 279.15 / (311.15 - 279.15);
    EXPECT_LT(cop, 0.8 * carnot);
    EXPECT_GT(cop, 0.5 * carnot);

    std::string out = runDemo();
    ASSERT_NE(out.find("COP (cooling)"), std::string::npos) << out;
    EXPECT_NEAR(printedValue(out, "COP (cooling)"), cop, 1e-3);
    EXPECT_NEAR(printedValue(out, "specific cooling capacity"), s1.h - s4.h, 0.1);
    EXPECT_EQ(out.find("WARNING"), std::string::npos) << out;
}
