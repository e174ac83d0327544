// The state entry's inverse maps (pair_index/<data set>.bin, embedded as generated): the rows a map names for the values of
// a valid state always reach the state's pressure, at every valid table node and at random valid states,
// for every pair, in both data sets, in bilinear and bicubic mode, with the values of the scalar operations.
// A map that left out a state would make the entry miss it.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RefrigerantInterface.h"
#include "interpolation_mode.h"
#include "state_pair_index.h"
#include "vuvO1233di.h"

namespace {

namespace L = RefrigerantProperties::state_pair_layout;
namespace I = RefrigerantProperties::state_pair_index;
using RefrigerantProperties::GenRefProperties;
using RefrigerantProperties::R1233zd;
using RefrigerantProperties::RefrigerantInterface;

// Checks the map files by exhaustive sampling. States are taken from the table nodes and a seeded
// random sequence, and those that computeGenValues_px accepts get their quantities from the scalar
// calls. Each pair of quantities is then looked up through rowsIn, and the pressure span of the
// returned rows must contain the state's own pressure. Data set, map file and interpolation mode
// come from the Combo and have to match.
std::vector<std::uint32_t> readMaps(const std::string &path) {
    std::vector<std::uint32_t> words;
    if (std::FILE *f = std::fopen(path.c_str(), "rb")) {
        // One word more than expected is requested, so an overlong file gives kWords + 1 words and
        // fails the size check; a short or absent file fails it too.
        words.resize(L::kWords + 1);
        words.resize(std::fread(words.data(), sizeof(std::uint32_t), words.size(), f));
        std::fclose(f);
    }
    return words;
}

double quantity(RefrigerantInterface &r, int q, double p, double x) {
    switch (q) {
    case L::lX:
        return x;
    case L::lT:
        return r.T_px(p, x);
    case L::lH:
        return r.h_px(p, x);
    case L::lS:
        return r.s_px(p, x);
    case L::lV:
        return r.v_px(p, x);
    default:
        return r.dTsh_px(p, x);
    }
}

double rowPressure(int row) { return static_cast<double>(R1233zd::GEN[row * R1233zd::NXGEN * R1233zd::NGENCOL]); }

// The file name starts with a slash because it is appended directly to the directory.
struct Combo {
    const char *dataset;
    const char *file;
    bool bilinear;
};

class PairMaps : public ::testing::TestWithParam<Combo> {};

TEST_P(PairMaps, EveryValidStateLiesInItsRows) {
    const Combo combo = GetParam();
    const std::vector<std::uint32_t> words = readMaps(std::string(VUV_PAIR_INDEX_DIR) + combo.file);
    ASSERT_EQ(words.size(), static_cast<std::size_t>(L::kWords)) << combo.file;
    ModeScope mode(combo.bilinear);
    const bool accurate = Use_accurate;
    Use_accurate = false;
    RefrigerantInterface *r = createRefrigerantDataset(combo.dataset);
    ASSERT_NE(r, nullptr);
    const int family = combo.bilinear ? 0 : 1;
    // valid states: every table node, and random states between them
    std::vector<std::pair<double, double>> states;
    for (int row = 0; row < R1233zd::NPGEN; ++row)
        for (int c = 0; c < R1233zd::NXGEN; ++c)
            states.emplace_back(rowPressure(row), R1233zd::GEN[(row * R1233zd::NXGEN + c) * R1233zd::NGENCOL + 1]);
    std::mt19937_64 rng(20);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    // Drawing evenly in log p spreads the states over the pressure decades: u = 0.5 gives the
    // geometric mean of PLGEN and PUGEN.
    const double lp0 = std::log(R1233zd::PLGEN), lp1 = std::log(R1233zd::PUGEN);
    for (int k = 0; k < 100000; ++k)
        states.emplace_back(std::exp(lp0 + (lp1 - lp0) * u(rng)),
                            R1233zd::XLGEN + (R1233zd::XUGEN - R1233zd::XLGEN) * u(rng));
    int checked = 0, left = 0;
    for (const auto &[p, x] : states) {
        GenRefProperties rec;
        int status = 0;
        r->computeGenValues_px(p, x, &rec, status);
        // Nodes and random qualities can fall outside the valid region; such states are skipped
        // and not counted.
        if (status != 0 && status != 501)
            continue;
        double y[L::lDTsh + 1];
        // Ts gets a placeholder, since quantity() has no case for it and would return the
        // superheat.
        for (int q = L::lX; q <= L::lDTsh; ++q)
            y[q] = q == L::lTs ? 0.0 : quantity(*r, q, p, x);
        for (int k = 0; k < L::kPairs; ++k) {
            const int a = L::kPairA[k], b = L::kPairB[k];
            int lo = 0, hi = 0;
            const I::Box box = I::rowsIn(words.data(), family, a, y[a], b, y[b], lo, hi);
            // Row hi stands for the interval up to row hi + 1: lo = hi = 4 covers the pressures of
            // rows 4 to 5. An answer other than Box::rows counts as a miss.
            const bool inside = box == I::Box::rows && rowPressure(lo) <= p && p <= rowPressure(hi + 1);
            ++checked;
            // Every miss is counted, but only the first five are printed.
            if (!inside && ++left <= 5)
                ADD_FAILURE() << combo.dataset << " pair " << a << "," << b << " p " << p << " x " << x << ": box "
                              << static_cast<int>(box) << " rows " << lo << ".." << hi;
        }
    }
    EXPECT_EQ(left, 0) << "of " << checked;
    // Guards against passing on too few states: with 14 pairs, 2,100,000 lookups need more than
    // 150,000 accepted states, so the random ones alone cannot suffice.
    EXPECT_GT(checked, 14 * 150000);
    destroyRefrigerant(r);
    Use_accurate = accurate;
}

INSTANTIATE_TEST_SUITE_P(DataSetsAndModes, PairMaps,
                         ::testing::Values(Combo{"original", "/original.bin", true},
                                           Combo{"original", "/original.bin", false},
                                           Combo{"current", "/current.bin", true},
                                           Combo{"current", "/current.bin", false}),
                         [](const ::testing::TestParamInfo<Combo> &p) {
                             // Gives test names such as originalBilinear; GoogleTest needs them
                             // unique and alphanumeric.
                             return std::string(p.param.dataset) + (p.param.bilinear ? "Bilinear" : "Bicubic");
                         });

} // namespace
