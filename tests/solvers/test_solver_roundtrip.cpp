// Round trips: forward properties at a grid of states (p, x), then each solver recovers p or x, on both data
// sets (same grid, same code: the same floors hold for both).
// A miss is either another state with the same inputs (the target is met twice along the line and the
// solver's selection rule picks the other one: a right answer) or a failure. Every state must be recovered
// or be such another state, except the known failures named in kKnownFailures.
#include <cstdio>
#include <string>
#include <vector>

#include "solver_fixture.h"

namespace solvertest {
namespace {

struct State {
    double p, x;
};

// Pressures spread over the table, from just above PLGEN to just below PUGEN, log-spaced.
std::vector<double> gridPressures() {
    std::vector<double> ps;
    constexpr int kCount = 14;
    for (int i = 0; i < kCount; ++i)
        ps.push_back(5500.0 * std::pow(1.9e6 / 5500.0, i / double(kCount - 1)));
    return ps;
}

constexpr double kLiquidX[] = {-2.0, -1.4, -0.9, -0.5, -0.2, -0.07};
constexpr double kDomeX[] = {0.05, 0.25, 0.5, 0.75, 0.95};
constexpr double kVapourX[] = {1.07, 1.2, 1.5, 1.8, 2.05};

using CurrentEngine = RefrigerantProperties::Refrigerant<RefrigerantProperties::R1233zdCurrent>;

struct Mode {
    bool bicubic;
    bool current;          // data set
    bool accurate = false; // the accurate interpolation, held to bicubic's known failures (bicubic is then false)
};

// The engine of a data set and its general-table column lookup (v straight from the table, no band rule).
struct SetEngine {
    Engine original;
    CurrentEngine current;
    RefrigerantInterface &of(bool isCurrent) {
        return isCurrent ? static_cast<RefrigerantInterface &>(current) : static_cast<RefrigerantInterface &>(original);
    }
    static double column(bool isCurrent, int k, double p, double x) {
        return isCurrent ? CurrentEngine::FGenPro_PX(k, p, x) : Engine::FGenPro_PX(k, p, x);
    }
};

// The grid states inside the valid range of their pressure row (the deep-liquid corner of the table,
// below the valid x of the low rows, holds no states of the fluid).
std::vector<State> states(bool isCurrent, bool liquid, bool dome, bool vapour) {
    SetEngine engines;
    RefrigerantInterface &engine = engines.of(isCurrent);
    std::vector<State> out;
    auto add = [&](double p, double x) {
        RefrigerantProperties::GenRefProperties record;
        int status = -1;
        engine.computeGenValues_px(p, x, &record, status);
        if (status == 0 || status == RefrigerantProperties::ErrorFlagNum::NoDefinition::twoPhaseNoDefinition)
            out.push_back({p, x});
    };
    for (double p : gridPressures()) {
        if (liquid)
            for (double x : kLiquidX)
                add(p, x);
        if (dome)
            for (double x : kDomeX)
                add(p, x);
        if (vapour)
            for (double x : kVapourX)
                add(p, x);
    }
    return out;
}

bool samePressure(double expected, double actual) { return std::fabs(actual - expected) <= 1e-4 * expected; }
// Qualities near 0 are compared on the scale of the dome width.
bool sameQuality(double expected, double actual) {
    return std::fabs(actual - expected) <= 1e-4 * std::max(1.0, std::fabs(expected));
}

enum class Outcome { recovered, otherState, failed };

// The grid states a solver fails on today, by name: a pressure range and a quality range of the grid, on a
// data set (or both) in one mode. A failure elsewhere fails the test; a named state that is recovered again
// is reported, so that the list can shrink.
enum Set { kOriginal = 1, kCurrent = 2, kBoth = 3 };
struct KnownFailure {
    const char* solver;
    int sets;
    bool bicubic;
    double pLow, pHigh, xLow, xHigh;
    bool accurateOnly = false; // an entry of the accurate mode alone, which also has every bicubic entry
};
constexpr KnownFailure kKnownFailures[] = {
    // the deep liquid at the top row: the bicubic searches along p at fixed T or s leave the valid x
    {"h_ps", kBoth, true, 1.8e6, 2e6, -2.0, -2.0},
    {"x_ps", kBoth, true, 1.8e6, 2e6, -2.0, -2.0},
    {"x_pdTsh", kCurrent, true, 1.8e6, 2e6, -2.0, -2.0},
    // superheat along a quality line is nearly flat in p at the low pressures: bicubic finds no state there
    {"p_dTshx", kBoth, true, 5000.0, 3.2e5, -0.5, 2.05},
    // near the vapour line s(p) is met at every searched pressure: 999999999 with no second root found
    {"p_sx", kOriginal, false, 3.1e5, 3.2e5, 0.95, 0.95},
    {"p_sx", kCurrent, false, 4.9e5, 7.8e5, 0.95, 0.95},
    // bicubic: which of the two searches settles inside the dome moves with the last bits of the tables
    {"p_sx", kOriginal, true, 1.3e4, 7.8e5, -0.9, 2.05},
    {"p_sx", kCurrent, true, 3.3e4, 5e5, -0.9, 2.05},
    // accurate: inside the dome s is the exact blend in x, as bilinear's, and at 0.77 MPa near the vapour line
    // it is met at every searched pressure, as bilinear's is (it recovers 89 % of p_sx against bicubic's 75 %)
    {"p_sx", kCurrent, false, 7.7e5, 7.8e5, 0.95, 0.95, true},
};

// Runs with bilinear, bicubic and accurate interpolation (the solvers see the host's choice) on each data set.
class RoundTrip : public ::testing::TestWithParam<Mode> {
  protected:
    void SetUp() override {
        Use_bilinear = !GetParam().bicubic && !GetParam().accurate;
        Use_accurate = GetParam().accurate;
    }
    void TearDown() override {
        Use_bilinear = true;
        Use_accurate = false;
    }

    SetEngine engines;
    // Calls go through the dispatch table, as a host's do.
    RefrigerantInterface &r = engines.of(GetParam().current);
    std::vector<State> states(bool liquid, bool dome, bool vapour) const {
        return solvertest::states(GetParam().current, liquid, dome, vapour);
    }
    double volume(double p, double x) const { return SetEngine::column(GetParam().current, 4, p, x); }
    // The accurate mode is held to bicubic's list and its own entries.
    bool knownFailure(const char *solver, const State &st) const {
        const int set = GetParam().current ? kCurrent : kOriginal;
        for (const KnownFailure &k : kKnownFailures)
            if (std::string(k.solver) == solver && (k.sets & set) != 0 &&
                (GetParam().accurate ? k.bicubic || k.accurateOnly : !k.accurateOnly && k.bicubic == GetParam().bicubic) &&
                st.p >= k.pLow && st.p <= k.pHigh && st.x >= k.xLow && st.x <= k.xHigh)
                return true;
        return false;
    }

    // Runs `solve` on every state, prints the rates and the misses, and fails on a failure not named in
    // kKnownFailures.
    template <class Solve> void check(const char *solver, const std::vector<State> &grid, Solve solve) {
        int recovered = 0, other = 0, failed = 0, unexpected = 0, recoveredKnown = 0, shownOther = 0;
        std::string otherLines, failedLines;
        for (const State &st : grid) {
            std::string why;
            const Outcome outcome = solve(st, why);
            const bool known = knownFailure(solver, st);
            if (outcome == Outcome::recovered) {
                ++recovered;
                recoveredKnown += known ? 1 : 0;
                continue;
            }
            const bool isOther = outcome == Outcome::otherState;
            (isOther ? other : failed) += 1;
            if (!isOther && !known)
                ++unexpected;
            if (isOther ? shownOther++ < 5 : !known) {
                char line[240];
                std::snprintf(line, sizeof line, "\n    p %.6g x %.4g: %s %s", st.p, st.x, why.c_str(),
                              isOther ? "(another state fits)" : "(failed, not a known failure)");
                (isOther ? otherLines : failedLines) += line;
            }
        }
        const std::string misses = failedLines + otherLines;
        const double n = double(grid.size());
        std::printf("[ round trip ] %-8s %-8s %s %4zu states: recovered %.4f, other state %.4f, failed %.4f "
                    "(%d known failures recovered)%s\n",
                    solver, GetParam().current ? "current" : "original", GetParam().accurate ? "accurate" : GetParam().bicubic ? "bicubic " : "bilinear",
                    grid.size(), recovered / n, other / n, failed / n, recoveredKnown, misses.c_str());
        EXPECT_EQ(0, unexpected) << solver << misses;
        EXPECT_GT(recovered, 0) << solver;
    }

    static std::string got(double value, int status = 0) {
        char text[80];
        std::snprintf(text, sizeof text, "got %.9g status %d", value, status);
        return text;
    }

    // A pressure result: recovered, or another pressure whose state reproduces the target as the solver
    // itself accepts it.
    template <class Forward>
    static Outcome pressureOutcome(const State &st, double p, double target, double tolerance, Forward forward) {
        if (samePressure(st.p, p))
            return Outcome::recovered;
        if (p > 0.0 && p < 1e8 && std::fabs(forward(p) - target) <= tolerance)
            return Outcome::otherState;
        return Outcome::failed;
    }

    // True when the quality line meets the target at a pressure of the table well away from pTrue too:
    // a sign change of forward - target on a fine log grid outside pTrue +- 1 %.
    template <class Forward> static bool anotherPressureFits(double pTrue, double target, Forward forward) {
        constexpr int kSteps = 4000;
        double pPrev = Fluid::PLGEN;
        double dPrev = forward(pPrev) - target;
        for (int i = 1; i <= kSteps; ++i) {
            const double p = Fluid::PLGEN * std::pow(Fluid::PUGEN / Fluid::PLGEN, i / double(kSteps));
            const double d = forward(p) - target;
            if ((d == 0.0 || d * dPrev < 0.0) && (p < 0.99 * pTrue || pPrev > 1.01 * pTrue))
                return true;
            pPrev = p;
            dPrev = d;
        }
        return false;
    }
};

TEST_P(RoundTrip, QualityFromPressureAndEnthalpy) {
    check("x_ph", states(true, true, true), [&](const State &st, std::string &why) {
        const double x = r.x_ph(st.p, r.h_px(st.p, st.x));
        why = got(x);
        return sameQuality(st.x, x) ? Outcome::recovered : Outcome::failed;
    });
}

TEST_P(RoundTrip, PressureFromTemperatureAndQuality) {
    check("p_Tx", states(true, true, true), [&](const State &st, std::string &why) {
        const double T = r.T_px(st.p, st.x);
        const double p = r.p_Tx(T, st.x);
        why = got(p);
        return pressureOutcome(st, p, T, 0.001, [&](double q) { return r.T_px(q, st.x); });
    });
}

TEST_P(RoundTrip, PressureFromSaturationTemperature) {
    check("p_Tsx", states(true, true, true), [&](const State &st, std::string &why) {
        const double p = r.p_Tsx(r.Ts_px(st.p, st.x), st.x);
        why = got(p);
        return samePressure(st.p, p) ? Outcome::recovered : Outcome::failed;
    });
}

TEST_P(RoundTrip, QualityFromPressureAndTemperature) {
    // Inside the dome T does not fix x.
    check("x_pT", states(true, false, true), [&](const State &st, std::string &why) {
        const double x = r.x_pT(st.p, r.T_px(st.p, st.x));
        why = got(x);
        return sameQuality(st.x, x) ? Outcome::recovered : Outcome::failed;
    });
}

TEST_P(RoundTrip, EnthalpyFromPressureAndTemperature) {
    check("h_pT", states(true, false, true), [&](const State &st, std::string &why) {
        const double h = r.h_pT(st.p, r.T_px(st.p, st.x));
        why = got(h);
        const double latent = std::fabs(r.hsv_px(st.p, 1.0) - r.hsl_px(st.p, 0.0));
        return std::fabs(h - r.h_px(st.p, st.x)) <= 1e-4 * latent ? Outcome::recovered : Outcome::failed;
    });
}

TEST_P(RoundTrip, EnthalpyFromPressureAndEntropy) {
    check("h_ps", states(true, true, true), [&](const State &st, std::string &why) {
        const double h = r.h_ps(st.p, r.s_px(st.p, st.x));
        why = got(h);
        const double latent = std::fabs(r.hsv_px(st.p, 1.0) - r.hsl_px(st.p, 0.0));
        return std::fabs(h - r.h_px(st.p, st.x)) <= 1e-4 * latent ? Outcome::recovered : Outcome::failed;
    });
}

TEST_P(RoundTrip, PressureFromEnthalpyAndQuality) {
    check("p_hx", states(true, true, true), [&](const State &st, std::string &why) {
        const double h = r.h_px(st.p, st.x);
        const double p = r.p_hx(h, st.x);
        why = got(p);
        return pressureOutcome(st, p, h, 1e-6 * std::fabs(h), [&](double q) { return r.h_px(q, st.x); });
    });
}

TEST_P(RoundTrip, PressureFromVolumeAndQuality) {
    check("p_vx", states(true, true, true), [&](const State &st, std::string &why) {
        const double v = volume(st.p, st.x);
        const double p = r.p_vx(v, st.x);
        why = got(p);
        return pressureOutcome(st, p, v, 1e-6 * v, [&](double q) { return volume(q, st.x); });
    });
}

TEST_P(RoundTrip, PressureFromSuperheatAndQuality) {
    // Superheat is zero on the dome, so only single-phase qualities are recoverable.
    check("p_dTshx", states(true, false, true),
          [&](const State &st, std::string &why) {
        const double dTsh = r.dTsh_px(st.p, st.x);
        const double p = r.p_dTshx(dTsh, st.x);
        why = got(p);
        return pressureOutcome(st, p, dTsh, 1e-6 * std::fabs(dTsh), [&](double q) { return r.dTsh_px(q, st.x); });
    });
}

TEST_P(RoundTrip, PressureFromEntropyAndQuality) {
    // Along the quality lines near the vapour line s(p) has a minimum, so one entropy is met twice. The
    // searches are not clamped, so a second root on the extrapolation below PLGEN also counts as distinct.
    check("p_sx", states(true, true, true),
          [&](const State &st, std::string &why) {
        const double s = r.s_px(st.p, st.x);
        const double p = r.p_sx(s, st.x);
        why = got(p);
        auto entropy = [&](double q) { return r.s_px(q, st.x); };
        if (p == kManyStates && anotherPressureFits(st.p, s, entropy))
            return Outcome::otherState;
        return pressureOutcome(st, p, s, 0.001 * std::fabs(s), entropy);
    });
}

TEST_P(RoundTrip, QualityFromPressureAndVolume) {
    check("x_pv", states(true, true, true), [&](const State &st, std::string &why) {
        int status = -77;
        const double x = r.x_pv(st.p, volume(st.p, st.x), status);
        why = got(x, status);
        return status == 0 && sameQuality(st.x, x) ? Outcome::recovered : Outcome::failed;
    });
}

TEST_P(RoundTrip, QualityFromPressureAndSuperheat) {
    check("x_pdTsh", states(true, false, true),
          [&](const State &st, std::string &why) {
        int status = -77;
        const double x = r.x_pdTsh(st.p, r.dTsh_px(st.p, st.x), status);
        why = got(x, status);
        return status == 0 && sameQuality(st.x, x) ? Outcome::recovered : Outcome::failed;
    });
}

TEST_P(RoundTrip, QualityFromPressureAndEntropy) {
    check("x_ps", states(true, true, true), [&](const State &st, std::string &why) {
        int status = -77;
        const double x = r.x_ps(st.p, r.s_px(st.p, st.x), status);
        why = got(x, status);
        return status == 0 && sameQuality(st.x, x) ? Outcome::recovered : Outcome::failed;
    });
}

std::string modeName(const ::testing::TestParamInfo<Mode> &mode) {
    return std::string(mode.param.current ? "current_" : "original_") +
           (mode.param.accurate ? "accurate" : mode.param.bicubic ? "bicubic" : "bilinear");
}
INSTANTIATE_TEST_SUITE_P(Interpolation, RoundTrip,
                         ::testing::Values(Mode{false, false}, Mode{true, false}, Mode{false, true}, Mode{true, true},
                                           Mode{false, false, true}, Mode{false, true, true}),
                         modeName);

} // namespace
} // namespace solvertest
