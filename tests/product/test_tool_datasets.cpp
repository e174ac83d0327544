// The vuvo tool and the demo host on either data set: the numbers they print are those of the chosen
// set's own instance, and the sets differ where their models do.
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <sys/wait.h>

#include <gtest/gtest.h>

#include "RefrigerantInterface.h"
#include "vuvO1233di.h"

namespace {

std::string run(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    if (pipe == nullptr)
        return out;
    std::array<char, 512> buf;
    while (fgets(buf.data(), buf.size(), pipe))
        out += buf.data();
    pclose(pipe);
    return out;
}

// "mu_px = 0.0038 Pa s" -> 0.0038
double printed(const std::string& out, const std::string& label) {
    std::size_t at = out.find(label);
    return at == std::string::npos ? std::nan("") : std::atof(out.c_str() + at + label.size());
}

double viaTool(const std::string& options) {
    return printed(run(std::string(VUVO_PATH) + " mu_px 100000 -0.5 " + options), "mu_px = ");
}

// An unknown VUVO_DATASET: the library falls back for C hosts, the tool refuses (usage error, exit 2), and
// an empty value means the default.
TEST(ToolDatasets, AnUnknownDatasetVariableIsRefused) {
    struct Case {
        const char* value;
        int exit;
    };
    for (const Case& c : {Case{"bogus", 2}, Case{"current\\x", 2}, Case{"", 0}, Case{"current", 0}}) {
        const std::string command =
            "VUVO_DATASET='" + std::string(c.value) + "' " + VUVO_PATH + " T_px 100000 0.5 >/dev/null 2>&1";
        const int rc = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(rc)) << command;
        EXPECT_EQ(c.exit, WEXITSTATUS(rc)) << command;
    }
}

double fromLibrary(const char* dataset) {
    auto* r = createRefrigerantDataset(dataset);
    double mu = r->mu_px(100000.0, -0.5);
    destroyRefrigerant(r);
    return mu;
}

TEST(ToolDatasets, TheToolPrintsTheChosenSetsLiquidViscosity) {
    const double original = viaTool("--dataset original"), current = viaTool("--dataset current");
    EXPECT_NEAR(original, fromLibrary("original"), 1e-9 * fromLibrary("original"));
    EXPECT_NEAR(current, fromLibrary("current"), 1e-9 * fromLibrary("current"));
    // Liquid viscosity at 100 kPa is where the current reference model departs most from the original.
    EXPECT_GT(std::fabs(original - current) / original, 0.2) << original << " vs " << current;
    // Without the option the default set, or the one the environment names.
    EXPECT_EQ(viaTool(""), original);
    EXPECT_EQ(printed(run("VUVO_DATASET=current " + std::string(VUVO_PATH) + " mu_px 100000 -0.5"), "mu_px = "),
              current);
}

TEST(ToolDatasets, DiagramAndDemoNameTheirSetAndUseIt) {
    const std::string svg = std::string(VUVO_WORK) + "/current.svg";
    run(std::string(VUVO_PATH) + " diagram ph --cycle --dataset current --out " + svg);
    FILE* f = std::fopen(svg.c_str(), "r");
    ASSERT_NE(f, nullptr);
    std::string text;
    std::array<char, 4096> buf;
    for (std::size_t n; (n = std::fread(buf.data(), 1, buf.size(), f)) > 0;)
        text.append(buf.data(), n);
    std::fclose(f);
    EXPECT_NE(text.find("Data set: current."), std::string::npos);

    const std::string original = run(std::string(VUV_DEMO_PATH) + " --dataset original");
    const std::string current = run(std::string(VUV_DEMO_PATH) + " --dataset current");
    EXPECT_NE(original.find("data set original;"), std::string::npos) << original;
    EXPECT_NE(current.find("data set current;"), std::string::npos) << current;
    const double copOriginal = printed(original, "COP (cooling)"), copCurrent = printed(current, "COP (cooling)");
    EXPECT_GT(copOriginal, 5.0);
    EXPECT_GT(copCurrent, 5.0);
    EXPECT_NE(copOriginal, copCurrent);
}

} // namespace
