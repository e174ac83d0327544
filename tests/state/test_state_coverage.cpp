// Coverage of the state entry: every pair at random valid states of each region, both data sets, both
// interpolation modes. A state counts as answered when the entry says 0 or 501 and the state it returns
// gives back both inputs (evaluated with the scalar operations); as false when it says 0 or 501 and does
// not; as missed otherwise. Where the inputs fix no unique state (T or dTsh at their saturation value
// with a pressure-fixing partner, a zero superheat) the entry must say 402 instead.
#include <cmath>
#include <cstring>
#include <limits>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "interpolation_mode.h"
#include "vuvO1233di.h"
#include "RefrigerantInterface.h"

namespace {

using RefrigerantProperties::GenRefProperties;
using RefrigerantProperties::RefrigerantInterface;

const char* const kNames[] = {"p", "x", "T", "Ts", "h", "s", "v", "dTsh"};
constexpr int kQ = 8;
enum { qP, qX, qT, qTs, qH, qS, qV, qDTsh };

// The tolerance an answer must meet: max(abs, 1e-9 |y|), v relative 1e-8.
double tolerance(int q, double y) {
    const double rel = 1e-9 * std::fabs(y);
    switch (q) {
    case qH: return std::fmax(1e-3, rel);
    case qV: return 1e-8 * std::fabs(y);
    case qX: return std::fmax(1e-9, rel);
    case qP: return rel;
    default: return std::fmax(1e-6, rel);
    }
}

double quantity(RefrigerantInterface& r, int q, double p, double x) {
    switch (q) {
    case qP: return p;
    case qX: return x;
    case qT: return r.T_px(p, x);
    case qTs: return r.Ts_px(p, x);
    case qH: return r.h_px(p, x);
    case qS: return r.s_px(p, x);
    case qV: return r.v_px(p, x);
    default: return r.dTsh_px(p, x);
    }
}

struct Answer {
    double out[14];
    int status;
};

Answer stateOf(RefrigerantInterface* r, int q1, double y1, int q2, double y2) {
    Answer a{};
    double* o = a.out;
    vuvStateWith(r, kNames[q1], &y1, kNames[q2], &y2, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7],
                 &o[8], &o[9], &o[10], &o[11], &o[12], &o[13], &a.status);
    return a;
}

bool givesBack(RefrigerantInterface& r, const Answer& a, int q1, double y1, int q2, double y2) {
    const double p = a.out[0], x = a.out[1];
    return std::fabs(quantity(r, q1, p, x) - y1) <= tolerance(q1, y1) &&
           std::fabs(quantity(r, q2, p, x) - y2) <= tolerance(q2, y2);
}

enum Region { liquid, twoPhase, vapour, nearLines, edges, kRegions };
const char* const kRegionNames[] = {"liquid", "two-phase", "vapour", "next to lines", "table edges"};

struct Sample {
    double p, x;
};

// Random states whose record at (p, x) has status 0 or 501, per region.
std::vector<Sample> samples(RefrigerantInterface& r, Region region, int count, unsigned seed) {
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    std::vector<Sample> out;
    const double lp0 = std::log(5000.0), lp1 = std::log(2e6);
    while (static_cast<int>(out.size()) < count) {
        double p = std::exp(lp0 + (lp1 - lp0) * u(rng)), x = 0.0;
        switch (region) {
        case liquid: x = -2.12 * u(rng); break;
        case twoPhase: x = u(rng); break;
        case vapour: x = 1.0 + 1.12 * u(rng); break;
        case nearLines: {
            const double d = std::pow(10.0, -9.0 + 7.0 * u(rng)) * (u(rng) < 0.5 ? -1.0 : 1.0);
            x = (u(rng) < 0.5 ? 0.0 : 1.0) + d;
            break;
        }
        default: {
            // next to the pressure ends, the vapour end and the liquid bound of the valid range
            const double e = u(rng);
            if (e < 0.25) {
                p = 5000.0 * (1.0 + 1e-3 * u(rng));
                x = -0.5 + 2.6 * u(rng);
            } else if (e < 0.5) {
                p = 2e6 * (1.0 - 1e-3 * u(rng));
                x = -2.12 + 4.24 * u(rng);
            } else if (e < 0.75) {
                x = 2.12 - 0.02 * u(rng);
            } else {
                x = -2.12 * u(rng); // kept only near the liquid bound below
            }
            break;
        }
        }
        GenRefProperties rec;
        int st = 0;
        r.computeGenValues_px(p, x, &rec, st);
        if (st != 0 && st != 501)
            continue;
        if (region == edges && x < 0.0 && p > 5100.0 && p < 1.99e6) {
            // keep liquid states within one cell of the valid bound
            int st2 = 0;
            r.computeGenValues_px(p, x - 0.02, &rec, st2);
            if (st2 == 0 || st2 == 501)
                continue;
        }
        out.push_back({p, x});
    }
    return out;
}

// The inputs fix no unique state: T or dTsh at the saturation value (to its tolerance) with a partner that
// fixes the pressure, or a zero superheat with any partner.
bool ambiguous(int q1, int q2, double x, RefrigerantInterface& r, double p) {
    (void)x;
    const double dTsh = r.dTsh_px(p, x);
    if ((q1 == qDTsh || q2 == qDTsh) && std::fabs(dTsh) <= tolerance(qDTsh, dTsh))
        return true;
    const double T = r.T_px(p, x);
    auto fixesP = [](int q) { return q == qP || q == qTs || q == qDTsh; };
    return std::fabs(dTsh) <= tolerance(qT, T) && ((q1 == qT && fixesP(q2)) || (q2 == qT && fixesP(q1)));
}

struct Count {
    int answered = 0, several = 0, missed = 0, falsely = 0, ambiguousOk = 0;
};

struct Combo {
    const char* dataset;
    bool bilinear;
    bool accurate; // with bilinear false: the accurate interpolation instead of bicubic
};

// The interpolation of a combination for a scope.
class InterpolationScope {
  public:
    explicit InterpolationScope(const Combo& c) : mode_(c.bilinear), accurate_(Use_accurate) { Use_accurate = c.accurate; }
    ~InterpolationScope() { Use_accurate = accurate_; }
    InterpolationScope(const InterpolationScope&) = delete;
    InterpolationScope& operator=(const InterpolationScope&) = delete;

  private:
    ModeScope mode_;
    bool accurate_;
};

const char* modeName(const Combo& c) { return c.bilinear ? "bilinear" : (c.accurate ? "accurate" : "bicubic"); }

class StateCoverage : public ::testing::TestWithParam<Combo> {};

TEST_P(StateCoverage, EveryPairAnswersEveryValidState) {
    const Combo combo = GetParam();
    InterpolationScope mode(combo);
    RefrigerantInterface* r = createRefrigerantDataset(combo.dataset);
    ASSERT_NE(r, nullptr);
    constexpr int kPerRegion = 150;
    std::vector<Sample> regionSamples[kRegions];
    for (int g = 0; g < kRegions; ++g)
        regionSamples[g] = samples(*r, static_cast<Region>(g), kPerRegion, 1234u + g);
    std::string table;
    int totalMissed = 0, totalFalse = 0;
    for (int q1 = 0; q1 < kQ; ++q1)
        for (int q2 = q1 + 1; q2 < kQ; ++q2) {
            if (q1 == qP && q2 == qTs)
                continue;
            char line[256];
            int n = std::snprintf(line, sizeof line, "%-3s %-4s", kNames[q1], kNames[q2]);
            for (int g = 0; g < kRegions; ++g) {
                Count c;
                for (const Sample& smp : regionSamples[g]) {
                    const double y1 = quantity(*r, q1, smp.p, smp.x), y2 = quantity(*r, q2, smp.p, smp.x);
                    const Answer a = stateOf(r, q1, y1, q2, y2);
                    const bool ok = a.status == 0 || a.status == 501;
                    const bool back = givesBack(*r, a, q1, y1, q2, y2);
                    if (ambiguous(q1, q2, smp.x, *r, smp.p)) {
                        // at the edge of the band either verdict is right if the state gives back the inputs
                        if (a.status == 402 && (std::isnan(a.out[0]) || back))
                            ++c.ambiguousOk;
                        else if (ok && back)
                            ++c.answered;
                        else if (ok)
                            ++c.falsely;
                        else
                            ++c.missed;
                        continue;
                    }
                    if (ok && back)
                        ++c.answered;
                    else if (a.status >= 401 && a.status <= 405 && back)
                        ++c.several;
                    else if (ok)
                        ++c.falsely;
                    else {
                        ++c.missed;
                        if (c.missed <= 2)
                            std::printf("missed %s=%.17g %s=%.17g (p %.9g x %.9g %s): status %d p %.9g x %.9g\n",
                                        kNames[q1], y1, kNames[q2], y2, smp.p, smp.x, kRegionNames[g], a.status,
                                        a.out[0], a.out[1]);
                    }
                }
                totalMissed += c.missed;
                totalFalse += c.falsely;
                n += std::snprintf(line + n, sizeof line - n, " | %3d+%d/%d/%d", c.answered + c.ambiguousOk, c.several,
                                   c.missed, c.falsely);
            }
            table += line;
            table += "\n";
        }
    std::printf("%s %s: answered+several/missed/false per region (%s, %s, %s, %s, %s), %d states each\n%s", combo.dataset,
                modeName(combo), kRegionNames[0], kRegionNames[1], kRegionNames[2],
                kRegionNames[3], kRegionNames[4], kPerRegion, table.c_str());
    EXPECT_EQ(totalMissed, 0);
    EXPECT_EQ(totalFalse, 0);
    destroyRefrigerant(r);
}

INSTANTIATE_TEST_SUITE_P(DataSetsAndModes, StateCoverage,
                         ::testing::Values(Combo{"original", true, false}, Combo{"original", false, false},
                                           Combo{"original", false, true}, Combo{"current", true, false},
                                           Combo{"current", false, false}, Combo{"current", false, true}),
                         [](const ::testing::TestParamInfo<Combo>& p) {
                             const char* mode = p.param.bilinear ? "Bilinear" : (p.param.accurate ? "Accurate" : "Bicubic");
                             return std::string(p.param.dataset) + mode;
                         });

// An answer's record is computeGenValues_px's at the answer's (p, x), bit for bit: the pairs with p, whose
// road shares its interpolation with the record, in every region, data set and mode.
TEST_P(StateCoverage, RecordIsTheLookupsAtTheAnswer) {
    const Combo combo = GetParam();
    InterpolationScope mode(combo);
    RefrigerantInterface* r = createRefrigerantDataset(combo.dataset);
    ASSERT_NE(r, nullptr);
    int compared = 0, differing = 0;
    for (int g = 0; g < kRegions; ++g)
        for (const Sample& smp : samples(*r, static_cast<Region>(g), 60, 99u + g))
            for (int q : {qX, qT, qH, qS, qV, qDTsh}) {
                const double y = quantity(*r, q, smp.p, smp.x);
                const Answer a = stateOf(r, qP, smp.p, q, y);
                if (a.status != 0 && a.status != 501)
                    continue;
                GenRefProperties rec;
                int st = -1;
                r->computeGenValues_px(a.out[0], a.out[1], &rec, st);
                const double fields[12] = {rec.T,  rec.Ts,     rec.v,    rec.h,    rec.s, rec.Cp,
                                           rec.mu, rec.lambda, rec.CpCv, rec.n_is, rec.c, rec.dTglide};
                ++compared;
                if (std::memcmp(fields, a.out + 2, sizeof fields) != 0 || st != a.status)
                    ++differing;
            }
    EXPECT_GT(compared, 1000);
    EXPECT_EQ(0, differing) << "of " << compared;
    destroyRefrigerant(r);
}

// States outside the tables, and requests that fix no state, get a failure status and no state.
TEST(StateFailures, StatusNamesWhy) {
    RefrigerantInterface* r = createRefrigerantDataset("original");
    ASSERT_NE(r, nullptr);
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char *n1;
        double v1;
        const char *n2;
        double v2;
        int status;
    };
    const Case cases[] = {
        {"p", 4000.0, "h", 2e5, 302},       // pressure below the tables
        {"p", 2.5e6, "x", 0.5, 302},        // above
        {"Ts", 150.0, "x", 0.5, 304},       // saturation temperature below the line
        {"T", 600.0, "Ts", 450.0, 304},     // above
        {"p", 1e5, "h", 1e7, 303},          // no such enthalpy on the row
        {"p", 1e5, "x", 2.5, 303},          // x beyond the vapour edge
        {"h", 1e7, "s", 1e4, 407},          // no state has both
        {"T", 100.0, "v", 1.0, 407},        // far below the tables' temperatures
        {"p", 1e5, "Ts", 290.0, 407},       // Ts is a function of p
        {"h", 2e5, "h", 2e5, 407},          // one quantity twice
        {"H", 2e5, "s", 900.0, 407},        // unknown name (names are case-sensitive)
        {"h", nan, "s", 900.0, 407},        // not a number
        {"h", 2e5, "s", inf, 407},          // infinite
        {"h", 2e5, "dTsh", 0.0, 402},       // zero superheat: a line of states
        {"p", 1e5, "T", 0.0, 303},          // no such temperature on the row
    };
    for (const Case& c : cases) {
        double o[14];
        int status = -1;
        vuvStateWith(r, c.n1, &c.v1, c.n2, &c.v2, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7], &o[8],
                     &o[9], &o[10], &o[11], &o[12], &o[13], &status);
        EXPECT_EQ(c.status, status) << c.n1 << "=" << c.v1 << " " << c.n2 << "=" << c.v2;
        EXPECT_TRUE(std::isnan(o[0]) && std::isnan(o[1])) << c.n1 << " " << c.n2 << ": no state is returned";
    }
    // a null name or value pointer is a bad request, not a crash
    double o[14];
    int status = -1;
    const double h = 2e5;
    vuvStateWith(r, nullptr, &h, "s", nullptr, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7], &o[8], &o[9],
                 &o[10], &o[11], &o[12], &o[13], &status);
    EXPECT_EQ(407, status);
    destroyRefrigerant(r);
}

// The batch operations and the global entry give the bits of vuvStateWith, state for state.
TEST(StateBatch, BitIdenticalToTheEntry) {
    InitialDll();
    RefrigerantInterface* current = createRefrigerantDataset("current");
    for (bool bilinear : {true, false}) {
        ModeScope mode(bilinear);
        for (RefrigerantInterface* r : {static_cast<RefrigerantInterface*>(pgRefrigerant), current}) {
            const std::vector<Sample> states = samples(*r, vapour, 4, 7u);
            std::vector<Sample> all = samples(*r, liquid, 4, 8u);
            all.insert(all.end(), states.begin(), states.end());
            const std::vector<Sample> dome = samples(*r, twoPhase, 4, 9u);
            all.insert(all.end(), dome.begin(), dome.end());
            for (int q1 = 0; q1 < kQ; ++q1)
                for (int q2 = q1 + 1; q2 < kQ; ++q2) {
                    if (q1 == qP && q2 == qTs)
                        continue;
                    const std::string name = std::string("state_") + kNames[q1] + kNames[q2];
                    const int op = vuvBatchFind(name.c_str());
                    ASSERT_GE(op, 0) << name;
                    std::vector<double> a, b;
                    for (const Sample& smp : all) {
                        a.push_back(quantity(*r, q1, smp.p, smp.x));
                        b.push_back(quantity(*r, q2, smp.p, smp.x));
                    }
                    a.push_back(std::numeric_limits<double>::quiet_NaN());
                    b.push_back(1.0);
                    const std::size_t n = a.size();
                    std::vector<std::vector<double>> out(14, std::vector<double>(n));
                    std::vector<double*> columns;
                    for (auto& c : out)
                        columns.push_back(c.data());
                    const std::vector<std::ptrdiff_t> strides(14, sizeof(double));
                    std::vector<int> status(n);
                    ASSERT_EQ(0, vuvBatchEval(r, op, n, a.data(), sizeof(double), b.data(), sizeof(double),
                                              columns.data(), strides.data(), status.data(), sizeof(int)));
                    for (std::size_t i = 0; i < n; ++i) {
                        Answer e = stateOf(r, q1, a[i], q2, b[i]);
                        if (r == pgRefrigerant) { // the global entry is the same call
                            Answer g{};
                            double* o = g.out;
                            vuvState(kNames[q2], &b[i], kNames[q1], &a[i], &o[0], &o[1], &o[2], &o[3], &o[4], &o[5],
                                     &o[6], &o[7], &o[8], &o[9], &o[10], &o[11], &o[12], &o[13], &g.status);
                            EXPECT_EQ(0, std::memcmp(g.out, e.out, sizeof e.out)) << name << " state " << i;
                            EXPECT_EQ(g.status, e.status) << name << " state " << i;
                        }
                        for (int k = 0; k < 14; ++k)
                            EXPECT_EQ(0, std::memcmp(&out[k][i], &e.out[k], sizeof(double)))
                                << name << " state " << i << " field " << vuvBatchOutputName(op, k);
                        EXPECT_EQ(e.status, status[i]) << name << " state " << i;
                    }
                }
        }
    }
    destroyRefrigerant(current);
    ReleaseDll();
}

// Without a global instance nothing is read or written.
TEST(StateFailures, NoInstanceWritesNothing) {
    ASSERT_EQ(pgRefrigerant, nullptr);
    double o[14];
    for (double& v : o)
        v = -7.0;
    int status = -9;
    const double h = 2e5, s = 900.0;
    vuvState("h", &h, "s", &s, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7], &o[8], &o[9], &o[10], &o[11],
             &o[12], &o[13], &status);
    EXPECT_EQ(-9, status);
    for (double v : o)
        EXPECT_EQ(-7.0, v);
}

} // namespace
