// The status sweep: every state record and every solver with a status, fed with inputs taken from
// valid states on a grid and with a coarse grid over the whole input space (impossible combinations
// included), and every answer that comes back 0 or 501 judged from outside: the state must lie inside the
// tables, give back both inputs to the tolerance of the search that found it, and a record's fields must be
// finite and physical. The judge knows only the interface's forward operations and the validity table.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "../golden/operations.h"

namespace vuvsweep {

using namespace vuvgolden;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct Counts {
    long calls = 0;
    long trusted = 0; // came back 0 or 501
    long wrong = 0;   // of those, broke the promise
};

struct Violation {
    std::string op;
    bool bilinear;
    double a, b;
    int status;
    std::string why;
};

// One input that the state must give back, as a stem of the pair and its value.
struct Input {
    std::string stem;
    double value;
};

class Judge {
  public:
    // err: the validity table, rows of (p, xlow, xhigh) over the pressure axis.
    Judge(RefrigerantInterface &r, const float *err, int rows) : r_(r), err_(err), rows_(rows) {}

    double pLow() const { return err_[0]; }
    double pHigh() const { return err_[(rows_ - 1) * 3]; }

    // Lowest valid quality at p, interpolated between the rows around it.
    double xLowAt(double p) const {
        int lo = 0, hi = rows_ - 1;
        while (hi - lo > 1) {
            const int mid = (lo + hi) / 2;
            (err_[mid * 3] <= p ? lo : hi) = mid;
        }
        const double pS = err_[lo * 3], pN = err_[hi * 3];
        const double f = (p - pS) / (pN - pS);
        return err_[lo * 3 + 1] + f * (err_[hi * 3 + 1] - err_[lo * 3 + 1]);
    }
    double xHighAt(double) const { return err_[2]; }

    bool inside(double p, double x) const {
        // The bounds are stored as floats: a quality on the bound within their rounding is on it.
        return p >= pLow() && p <= pHigh() && x >= xLowAt(p) - 1e-6 && x <= 2.12 && x >= -2.12;
    }

    double quantity(const std::string &stem, double p, double x) const {
        if (stem == "T")
            return r_.T_px(p, x);
        if (stem == "Ts")
            return r_.Ts_px(p, x);
        if (stem == "h")
            return r_.h_px(p, x);
        if (stem == "s")
            return r_.s_px(p, x);
        if (stem == "v")
            return r_.v_px(p, x);
        if (stem == "dTsh")
            return r_.T_px(p, x) - r_.Ts_px(p, x);
        if (stem == "p")
            return p;
        return x;
    }

    // Tolerance of the search that meets `stem` for the pair, as (relative, absolute).
    static void tolerance(const std::string &pair, bool saturated, const std::string &stem, double &rel, double &abs) {
        rel = 0.0;
        abs = 0.0;
        if (stem == "T") {
            if (pair == "Th")
                abs = 5e-5;
            else if (pair == "Tx" || (pair == "pT" && saturated))
                abs = 0.001;
            else if (pair == "Tv")
                rel = 1e-6;
            else if (pair == "TsdTsh")
                abs = 0.001, rel = 1e-5;
            else
                rel = 1e-5;
        } else if (stem == "Ts") {
            abs = 0.001;
        } else if (stem == "h") {
            rel = 1e-6, abs = 0.1;
        } else if (stem == "s") {
            rel = pair == "Ts" || pair == "sx" ? 1e-3 : 1e-6;
            abs = 1e-5;
        } else if (stem == "v") {
            rel = 1e-6;
        } else if (stem == "dTsh") {
            if (pair == "hdTsh" || pair == "sdTsh")
                rel = 1e-3;
            else if (pair == "pdTsh")
                rel = 1e-6, abs = 1e-6;
            else
                rel = 1e-6;
        }
    }

    // The inputs as the state must give them back; a superheat paired with a temperature becomes the
    // saturation temperature (or temperature) it implies.
    static std::vector<Input> inputsOf(const std::string &pair, double a, double b) {
        std::string first, second;
        splitPair(pair, first, second);
        if (pair == "TdTsh")
            return {{"T", a}, {"Ts", a - b}};
        if (pair == "TsdTsh")
            return {{"Ts", a}, {"T", a + b}};
        return {{first, a}, {second, b}};
    }

    bool givesBack(const std::string &pair, bool saturated, const Input &in, double p, double x) const {
        if (in.stem == "p")
            return std::fabs(p - in.value) <= 1e-7 * std::fabs(in.value);
        if (in.stem == "x")
            return x == in.value;
        if (!std::isfinite(in.value)) // an infinite tolerance would accept anything
            return false;
        double rel = 0.0, abs = 0.0;
        tolerance(pair, saturated, in.stem, rel, abs);
        const double error = std::fabs(quantity(in.stem, p, x) - in.value);
        if (error <= std::max(abs, rel * std::fabs(in.value)))
            return true;
        // The quality searches from (p, v) and (Ts, v) converge in x (steps below 1e-8): there a state
        // within 1e-7 of the exact x is an answer, however steep v is in x next to the bubble line.
        if (in.stem == "v" && (pair == "pv" || pair == "Tsv")) {
            const double slope = (quantity("v", p, x + 1e-3) - quantity("v", p, x)) * 1e3;
            return error <= 1e-7 * std::fabs(slope);
        }
        return false;
    }

    // A state (p, x) answers the pair's question: inside the tables and giving back both inputs.
    bool answers(const std::string &pair, bool saturated, double a, double b, double p, double x,
                 std::string &why) const {
        if (!std::isfinite(p) || !std::isfinite(x)) {
            why = "state not finite";
            return false;
        }
        if (!inside(p, x)) {
            why = "state outside the tables";
            return false;
        }
        for (const Input &in : inputsOf(pair, a, b))
            if (!givesBack(pair, saturated, in, p, x)) {
                why = "does not give back " + in.stem;
                return false;
            }
        return true;
    }

    static bool positive(double v) { return v > 0.0 && std::isfinite(v); }

    static bool physical(const GenRefPropertiesAll &g) {
        return positive(g.T) && positive(g.Ts) && positive(g.v) && positive(g.Cp) && positive(g.mu) &&
               positive(g.lambda) && positive(g.c) && std::isfinite(g.h) && std::isfinite(g.s) &&
               std::isfinite(g.CpCv) && std::isfinite(g.n_is) && std::isfinite(g.dTglide);
    }
    static bool physical(const SatRefProperties &s) {
        return positive(s.vsl) && positive(s.vsv) && positive(s.Cpsl) && positive(s.Cpsv) && positive(s.musl) &&
               positive(s.musv) && positive(s.lambdasl) && positive(s.lambdasv) && positive(s.csl) && positive(s.csv) &&
               std::isfinite(s.sigma) && s.sigma >= 0.0 && std::isfinite(s.hsl) && std::isfinite(s.hsv) &&
               std::isfinite(s.ssl) && std::isfinite(s.ssv);
    }

    // The pressure inside the tables whose saturated-vapour volume the record holds, or NaN when none has.
    double pressureOfSaturatedRecord(const SatRefProperties &rec) const {
        auto vsvAt = [this](double p) {
            SatRefProperties s{};
            int status = 0;
            r_.computeSatValues_px(p, 0.5, &s, status);
            return s.vsv;
        };
        double lo = std::log(pLow()), hi = std::log(pHigh());
        if (!(rec.vsv <= vsvAt(pLow()) && rec.vsv >= vsvAt(pHigh())))
            return kNaN;
        for (int i = 0; i < 80; ++i) { // vsv falls with p
            const double mid = 0.5 * (lo + hi);
            (vsvAt(std::exp(mid)) > rec.vsv ? lo : hi) = mid;
        }
        const double p = std::exp(0.5 * (lo + hi));
        return std::fabs(vsvAt(p) - rec.vsv) <= 1e-9 * rec.vsv ? p : kNaN;
    }

    // Whether some valid state at pressure p gives back both inputs of the pair.
    bool someStateAt(const std::string &pair, double a, double b, double p) const {
        const std::vector<Input> inputs = inputsOf(pair, a, b);
        auto all = [&](double x) {
            for (const Input &in : inputs)
                if (!givesBack(pair, true, in, p, x))
                    return false;
            return true;
        };
        for (const Input &in : inputs)
            if (in.stem == "x")
                return inside(p, in.value) && all(in.value);
        // The quality from each input in turn (the other one then decides), or any quality when the inputs
        // are saturation temperatures only.
        std::vector<const Input *> leads;
        for (const Input &in : inputs)
            if (in.stem != "Ts" && in.stem != "p")
                leads.push_back(&in);
        const double xLow = xLowAt(p);
        const int n = static_cast<int>((2.12 - xLow) / 0.005);
        auto gridX = [&](int i) { return i == n ? 2.12 : xLow + (2.12 - xLow) * i / n; };
        for (int i = 0; i <= n; ++i)
            if (all(gridX(i)))
                return true;
        for (const Input *lead : leads) {
            double fPrev = 0.0;
            for (int i = 0; i <= n; ++i) {
                const double f = quantity(lead->stem, p, gridX(i)) - lead->value;
                if (i > 0 && ((fPrev < 0.0) != (f < 0.0))) {
                    double lo = gridX(i - 1), hi = gridX(i), flo = fPrev;
                    for (int k = 0; k < 60; ++k) {
                        const double mid = 0.5 * (lo + hi);
                        const double fm = quantity(lead->stem, p, mid) - lead->value;
                        if ((fm < 0.0) == (flo < 0.0))
                            lo = mid, flo = fm;
                        else
                            hi = mid;
                    }
                    if (all(lo) || all(hi))
                        return true;
                }
                fPrev = f;
            }
        }
        return false;
    }

  private:
    RefrigerantInterface &r_;
    const float *err_;
    int rows_;
};

// The quality at a given pressure from a second property, with a status: x_pv, x_pdTsh, x_ps.
inline bool isQualitySolver(const Operation &op) {
    return op.name == "x_pv" || op.name == "x_pdTsh" || op.name == "x_ps";
}

inline bool inScope(const Operation &op) {
    const bool record = op.name.rfind("computeGenValues_", 0) == 0 || op.name.rfind("computeSatValues_", 0) == 0;
    const bool solver = op.name.rfind("px_", 0) == 0 && op.outputs == 2 && op.name != "px_4px";
    return record || solver || isQualitySolver(op);
}

inline bool trustedCode(int status) { return status == 0 || status == 501; }

// Judges one answer that came back 0 or 501; returns false with a reason when it breaks the promise.
inline bool judge(const Judge &j, const Operation &op, double a, double b, const double *out, std::string &why) {
    const bool general = op.name.rfind("computeGenValues_", 0) == 0;
    const bool saturated = op.name.rfind("computeSatValues_", 0) == 0;
    if (op.name == "computeSatValues_px") { // saturated values at p: the quality only picks the phase
        if (!(a >= j.pLow() && a <= j.pHigh())) {
            why = "pressure outside the tables";
            return false;
        }
    } else if (op.pair == "px") {
        if (!j.inside(a, b)) {
            why = "state outside the tables";
            return false;
        }
    } else if (isQualitySolver(op)) {
        return j.answers(op.pair, false, a, b, a, out[0], why);
    } else if (!saturated) {
        if (!j.answers(op.pair, false, a, b, out[0], out[1], why))
            return false;
    }
    if (general) {
        GenRefPropertiesAll g{};
        if (op.pair == "px") { // GenRefProperties: the fields from T on
            std::memcpy(&g.T, out, sizeof(GenRefProperties));
            g.p = a;
            g.x = b;
        } else {
            std::memcpy(&g, out, sizeof g);
        }
        if (!Judge::physical(g)) {
            why = "unphysical field";
            return false;
        }
    }
    if (saturated) {
        SatRefProperties s{};
        std::memcpy(&s, out, sizeof s);
        if (!Judge::physical(s)) {
            why = "unphysical field";
            return false;
        }
        if (op.pair == "px")
            return true;
        const double p = j.pressureOfSaturatedRecord(s);
        if (std::isnan(p)) {
            why = "saturated values of no pressure inside the tables";
            return false;
        }
        if (!j.someStateAt(op.pair, a, b, p)) {
            why = "no valid state at its pressure gives back the inputs";
            return false;
        }
    }
    return true;
}

// Grid values of each stem over (and beyond) its whole range, impossible values included.
inline const std::vector<double> &coarseValues(const std::string &stem) {
    static const std::map<std::string, std::vector<double>> values = {
        {"p", {-1.0, 0.0, 1000.0, 4999.0, 5000.0, 2e4, 1e5, 6e5, 1.5e6, 2e6, 2.5e6, 3.2e6, 1e7, kNaN, kInf}},
        {"x", {-12.0, -2.5, -2.12, -1.0, -0.2, 0.0, 0.3, 1.0, 1.5, 2.12, 2.5, 12.0, kNaN}},
        {"T", {0.0, 60.0, 150.0, 231.0, 260.0, 300.0, 340.0, 380.0, 405.0, 420.0, 480.0, 700.0, kNaN, kInf}},
        {"Ts", {0.0, 60.0, 150.0, 231.0, 260.0, 300.0, 340.0, 380.0, 405.0, 420.0, 480.0, 700.0, kNaN, kInf}},
        {"h", {-1e6, -3e5, -5e4, 0.0, 1e5, 2e5, 3e5, 4e5, 5e5, 7e5, 2e6, kNaN, -kInf, kInf}},
        {"s", {-5000.0, -1000.0, -100.0, 0.0, 500.0, 1000.0, 1500.0, 1800.0, 2200.0, 5000.0, kNaN, kInf}},
        {"v", {-1.0, 0.0, 1e-5, 5e-4, 7.5e-4, 1e-3, 5e-3, 0.03, 0.3, 3.0, 100.0, kNaN, kInf}},
        {"dTsh", {-1000.0, -150.0, -40.0, -5.0, -1e-3, 0.0, 1e-3, 5.0, 40.0, 150.0, 1000.0, kNaN, kInf}},
    };
    return values.at(stem);
}

// A grid of valid states: pressures log-spaced over the tables, qualities over the valid range of each.
inline std::vector<std::pair<double, double>> validStates(const Judge &j, int np, int nx) {
    std::vector<std::pair<double, double>> states;
    for (int i = 0; i < np; ++i) {
        const double p = j.pLow() * std::pow(j.pHigh() / j.pLow(), (i + 0.37) / np);
        const double xLow = j.xLowAt(p) + 1e-3;
        for (int k = 0; k < nx; ++k)
            states.push_back({p, xLow + (2.1 - xLow) * (k + 0.5) / nx});
    }
    return states;
}

struct SweepResult {
    std::map<std::string, Counts> counts; // by operation, both modes and both kinds of input together
    std::map<std::string, Counts> fromValidStates, fromGrid;
    std::vector<Violation> violations;
    std::FILE *log = nullptr; // when set, one line per call: operation, mode, inputs, status, verdict
};

// Runs every operation in scope on the valid-state inputs and the coarse grid, in the current mode.
inline void sweepMode(RefrigerantInterface &r, const Judge &j, bool bilinear, int np, int nx, SweepResult &result) {
    const std::vector<std::pair<double, double>> states = validStates(j, np, nx);
    for (const Operation &op : operations()) {
        if (!inScope(op))
            continue;
        std::string first, second;
        if (op.pair == "px") {
            first = "p";
            second = "x";
        } else if (!splitPair(op.pair, first, second)) {
            continue;
        }
        std::vector<std::pair<double, double>> inputs;
        for (const auto &st : states) {
            if (op.pair == "px") {
                inputs.push_back(st);
                continue;
            }
            inputs.push_back({j.quantity(first, st.first, st.second), j.quantity(second, st.first, st.second)});
        }
        for (double a : coarseValues(first))
            for (double b : coarseValues(second))
                inputs.push_back({a, b});
        Counts &c = result.counts[op.name];
        for (size_t n = 0; n < inputs.size(); ++n) {
            const auto &in = inputs[n];
            Counts &kind = n < states.size() ? result.fromValidStates[op.name] : result.fromGrid[op.name];
            double out[kMaxOutputs] = {};
            int status = 0;
            op.run(r, in.first, in.second, out, status);
            ++c.calls;
            ++kind.calls;
            std::string why;
            const bool right = judge(j, op, in.first, in.second, out, why);
            if (result.log != nullptr)
                std::fprintf(result.log, "%s %d %.17g %.17g %d %d\n", op.name.c_str(), bilinear ? 1 : 0, in.first,
                             in.second, status, right ? 1 : 0);
            if (!trustedCode(status))
                continue;
            ++c.trusted;
            ++kind.trusted;
            if (right)
                continue;
            ++c.wrong;
            ++kind.wrong;
            if (result.violations.size() < 200)
                result.violations.push_back({op.name, bilinear, in.first, in.second, status, why});
        }
    }
}

inline void printCounts(const SweepResult &result, std::FILE *f) {
    Counts total, valid, grid;
    auto add = [](Counts &to, const Counts &c) {
        to.calls += c.calls;
        to.trusted += c.trusted;
        to.wrong += c.wrong;
    };
    std::fprintf(f, "%-26s | %-22s | %-22s | %-22s\n", "", "valid-state inputs", "coarse grid", "together");
    std::fprintf(f, "%-26s | %6s %7s %7s | %6s %7s %7s | %6s %7s %7s\n", "operation", "calls", "0/501", "wrong",
                 "calls", "0/501", "wrong", "calls", "0/501", "wrong");
    auto row = [f](const char *name, const Counts &a, const Counts &b, const Counts &c) {
        std::fprintf(f, "%-26s | %6ld %7ld %7ld | %6ld %7ld %7ld | %6ld %7ld %7ld\n", name, a.calls, a.trusted, a.wrong,
                     b.calls, b.trusted, b.wrong, c.calls, c.trusted, c.wrong);
    };
    for (const auto &[name, c] : result.counts) {
        const Counts &a = result.fromValidStates.at(name);
        const Counts &b = result.fromGrid.at(name);
        row(name.c_str(), a, b, c);
        add(valid, a);
        add(grid, b);
        add(total, c);
    }
    row("total", valid, grid, total);
}

} // namespace vuvsweep
