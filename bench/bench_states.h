// States shared by the suite, the floor and the EOS benchmarks, so that every row of the report is
// measured on the same questions.
//   random: states drawn over the whole valid table, a fresh cell on nearly every call (the table does
//           not stay in L1/L2; with 32 MB of L3 it may stay there).
//   march:  the states a host asks for while marching along an evaporator pipe: pressure falling slowly,
//           quality rising from subcooled liquid to superheated vapour; consecutive calls share a cell.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Refrig.h"
#include "vuvO1233di.h"

namespace vuvbench {

using RefrigerantProperties::GenRefProperties;
using RefrigerantProperties::R1233zd;
using RefrigerantProperties::RefrigerantInterface;

enum class Access { random, march };
inline const char* accessName(Access a) { return a == Access::random ? "random" : "march"; }

// Quantities of one state, so that any input pair of an operation can be read off it.
struct State {
    double p, x, T, Ts, h, s, v, dTsh;
    bool twoPhase;
};

// The instance a host would hold: created by the library, seen only through the interface, so every
// call is a real dispatch through the operation table. Its data set follows VUVO_DATASET, as a host's does.
inline RefrigerantInterface& host() {
    static RefrigerantInterface* instance = createRefrigerant();
    return *instance;
}

// The validity table of the host's data set (both sets share the grid of R1233zd).
inline const float* validityTable() {
    const char* name = getInstanceDatasetName(&host());
    return name != nullptr && std::string(name) == "current" ? RefrigerantProperties::R1233zdCurrent::ERR
                                                             : R1233zd::ERR;
}

// Restores the interpolation mode on scope exit.
class ModeScope {
  public:
    explicit ModeScope(bool bilinear) : saved_(Use_bilinear) { Use_bilinear = bilinear; }
    ~ModeScope() { Use_bilinear = saved_; }
    ModeScope(const ModeScope&) = delete;
    ModeScope& operator=(const ModeScope&) = delete;

  private:
    bool saved_;
};

// Small deterministic generator: the states are the same in every run and on every machine.
class SplitMix {
  public:
    explicit SplitMix(std::uint64_t seed) : s_(seed) {}
    double uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

  private:
    std::uint64_t next() {
        std::uint64_t z = (s_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    std::uint64_t s_;
};

// Quantities at (p, x) from the library itself in the given mode (bilinear unless said); false when the state
// is not valid in that mode.
inline bool describe(double p, double x, State& st, bool bilinearMode = true) {
    ModeScope mode(bilinearMode);
    GenRefProperties rec{};
    int status = 0;
    host().computeGenValues_px(p, x, &rec, status);
    if (status != 0 && status != 501)
        return false;
    st = State{p, x, rec.T, rec.Ts, rec.h, rec.s, rec.v, rec.T - rec.Ts, status == 501};
    return std::isfinite(rec.T) && std::isfinite(rec.h) && std::isfinite(rec.s) && std::isfinite(rec.v);
}

constexpr std::size_t kRandomStates = 1u << 16; // 4 MB of state quantities, far beyond L2 with the table
constexpr std::size_t kMarchStates = 4096;

inline std::vector<State> makeRandomStates() {
    std::vector<State> out;
    out.reserve(kRandomStates);
    SplitMix rng(0x1233);
    const double logLow = std::log(R1233zd::PLGEN * 1.001), logHigh = std::log(R1233zd::PUGEN * 0.999);
    while (out.size() < kRandomStates) {
        const double p = std::exp(logLow + (logHigh - logLow) * rng.uniform());
        // The valid x range of the two rows around p, from the validity table, kept off its edges.
        const int row = static_cast<int>((std::log(p) - R1233zd::logPLGEN) * R1233zd::logP_RE);
        const float* south = &validityTable()[row * R1233zd::NERRCOL];
        const float* north = south + R1233zd::NERRCOL;
        const double lo = std::fmax(south[1], north[1]) + 0.02;
        const double hi = std::fmin(south[2], north[2]) - 0.02;
        if (!(hi > lo))
            continue;
        State st{};
        if (describe(p, lo + (hi - lo) * rng.uniform(), st))
            out.push_back(st);
    }
    return out;
}

// Evaporator pipe: 300 kPa falling to 280 kPa by friction while x rises from -0.4 to 1.4.
inline std::vector<State> makeMarchStates() {
    std::vector<State> out;
    out.reserve(kMarchStates);
    for (std::size_t i = 0; i < kMarchStates; ++i) {
        const double t = static_cast<double>(i) / kMarchStates;
        State st{};
        if (describe(300000.0 - 20000.0 * t, -0.4 + 1.8 * t, st))
            out.push_back(st);
    }
    return out;
}

inline const std::vector<State>& states(Access a) {
    static const std::vector<State> randomStates = makeRandomStates();
    static const std::vector<State> marchStates = makeMarchStates();
    return a == Access::random ? randomStates : marchStates;
}

// The same (p, x) with their quantities from the bicubic interpolant (those valid there): a search that
// takes its inputs must be asked the bicubic state's own values, since where a pair fixes p only weakly
// (subcooled liquid) the modes' differences in the last digits move its state far or out of the tables.
inline const std::vector<State>& bicubicStates(Access a) {
    auto redescribe = [](const std::vector<State>& in) {
        std::vector<State> out;
        out.reserve(in.size());
        for (const State& st : in) {
            State again{};
            if (describe(st.p, st.x, again, false))
                out.push_back(again);
        }
        return out;
    };
    static const std::vector<State> randomStates = redescribe(states(Access::random));
    static const std::vector<State> marchStates = redescribe(states(Access::march));
    return a == Access::random ? randomStates : marchStates;
}

// One input of an operation taking two doubles.
struct Pair {
    double a, b;
};

// Reads a quantity of a state by its stem in an operation name.
inline bool quantity(const State& st, const std::string& stem, double& out) {
    if (stem == "p")
        out = st.p;
    else if (stem == "x")
        out = st.x;
    else if (stem == "T")
        out = st.T;
    else if (stem == "Ts")
        out = st.Ts;
    else if (stem == "h")
        out = st.h;
    else if (stem == "s")
        out = st.s;
    else if (stem == "v")
        out = st.v;
    else if (stem == "dTsh")
        out = st.dTsh;
    else
        return false;
    return true;
}

// Splits an input-pair suffix (e.g. "TsdTsh") into its two stems, longest stem first.
inline bool splitPair(const std::string& pair, std::string& first, std::string& second) {
    static const char* const stems[] = {"dTsh", "Ts", "T", "p", "x", "h", "s", "v"};
    for (const char* stem : stems) {
        const std::string s(stem);
        if (pair.compare(0, s.size(), s) != 0)
            continue;
        const std::string rest = pair.substr(s.size());
        for (const char* tail : stems)
            if (rest == tail) {
                first = s;
                second = rest;
                return true;
            }
    }
    return false;
}

// Inside the dome T = Ts and dTsh = 0 do not fix a state, and (p, T) does not fix the quality: such
// pairs are asked only at single-phase states, as a host would.
inline bool needsSinglePhase(const std::string& first, const std::string& second) {
    auto has = [&](const char* s) { return first == s || second == s; };
    return has("dTsh") || (has("T") && has("Ts")) || (has("p") && has("T"));
}

// The inputs of an operation with the given pair suffix at every state of the access pattern (quantities
// from the bilinear interpolant, or from the bicubic one).
inline std::vector<Pair> inputsFor(const std::string& pair, Access access, bool bilinearStates = true) {
    std::string first, second;
    std::vector<Pair> out;
    if (!splitPair(pair, first, second))
        return out;
    const bool singlePhase = needsSinglePhase(first, second);
    for (const State& st : bilinearStates ? states(access) : bicubicStates(access)) {
        if (singlePhase && (st.twoPhase || st.x == 0.0 || st.x == 1.0))
            continue;
        Pair in{};
        quantity(st, first, in.a);
        quantity(st, second, in.b);
        out.push_back(in);
    }
    return out;
}

constexpr double kMinTime = 0.05; // seconds per row: ~900 rows in a few minutes

} // namespace vuvbench
