// The Newton step in cells of the state entry (engine/state_newton.h): both data sets, the three interpolation
// modes, every pair it takes, states in every region of the table. From a start a few cells off a valid state,
// inside a box of cells around it, it must close on a state that gives back both inputs by the single-property
// operations (where the pair fixes the state well, on the state itself); it must never say true for a state
// that does not, that lies outside the box or outside the valid region, and must say false where the box holds
// no state with the inputs and for inputs that are not numbers.
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "interpolation_mode.h"
#include "state_newton.h"

namespace {

namespace rp = RefrigerantProperties;
namespace ss = RefrigerantProperties::state_search;
using rp::state_entry::qDTsh;
using rp::state_entry::qH;
using rp::state_entry::qS;
using rp::state_entry::qT;
using rp::state_entry::qV;
using rp::state_entry::qX;

constexpr int kQuantities[] = {qX, qT, qH, qS, qV, qDTsh};
const char *nameOf(int q) {
    return q == qX ? "x" : q == qT ? "T" : q == qH ? "h" : q == qS ? "s" : q == qV ? "v" : "dTsh";
}
constexpr Interpolation kModes[] = {Interpolation::bilinear, Interpolation::bicubic, Interpolation::accurate};
const char *nameOf(Interpolation m) {
    return m == Interpolation::bilinear ? "bilinear" : m == Interpolation::bicubic ? "bicubic" : "accurate";
}

// States by region: (p, x), x relative to the row's valid lower bound where `fromBound`.
struct Region {
    const char *name;
    double p, x;
    bool fromBound = false;
};
const Region kRegions[] = {
    {"subcooled liquid", 2e5, -0.713},
    {"subcooled liquid, high p", 1.5e6, -1.2071},
    {"liquid next to the liquid line", 6e4, -0.004},
    {"on the liquid line", 3e5, 0.0},
    {"two-phase next to the liquid line", 8e5, 0.003},
    {"two-phase", 1e5, 0.31},
    {"two-phase, low p", 9e3, 0.77},
    {"two-phase next to the vapour line", 4e5, 0.996},
    {"on the vapour line", 1.2e5, 1.0},
    {"vapour next to the vapour line", 2.5e4, 1.004},
    {"superheated vapour", 5e5, 1.45},
    {"superheated vapour, far", 3e4, 1.9},
    {"next to the lowest row", 5030.0, 0.4},
    {"next to the lowest row, vapour", 5060.0, 1.3},
    {"next to the highest row", 1.985e6, 0.6},
    {"next to the highest row, liquid", 1.99e6, -0.3093},
    {"next to the last column", 7e4, 2.105},
    {"next to the liquid bound", 2e4, 0.03, true},
    {"next to the liquid bound, high p", 1e6, 0.05, true},
};

// Starts, in (rows, columns) off the state: one to three cells away.
constexpr int kStarts[][2] = {{1, 1}, {-2, 1}, {3, -2}, {-1, -3}, {0, 2}, {2, 0}};
constexpr int kBoxRows = 4;
constexpr double kBoxX = 0.1;

template <class F> double rowPressure(int row) { return F::GEN[row * F::NXGEN * F::NGENCOL]; }
template <class F> int rowOf(double p) {
    return static_cast<int>((std::log(p) - F::logPLGEN) * F::logP_RE); // the table's geometric rows
}

template <class F> struct Box {
    int rowLo, rowHi;
    double xLo, xHi;
    bool holds(double p, double x) const {
        return p >= rowPressure<F>(rowLo) && p <= rowPressure<F>(rowHi + 1) && x >= xLo && x <= xHi;
    }
};
template <class F> Box<F> boxAround(double p, double x) {
    const int row = rowOf<F>(p);
    return {std::max(0, row - kBoxRows), std::min(F::NPGEN - 2, row + kBoxRows), std::fmax(F::XLGEN, x - kBoxX),
            std::fmin(F::XUGEN, x + kBoxX)};
}

// Inputs that fix the state only weakly (compressed liquid): there any answer that gives them back will do.
bool fixesWell(int qa, int qb, double x, Interpolation mode) {
    auto has = [&](int q) { return qa == q || qb == q; };
    // the cubics' v sags next to the liquid line: two states of one cell may share v and a partner
    if (mode != Interpolation::bilinear && has(qV) && !has(qX) && x >= -0.02 && x <= 0.0)
        return false;
    const bool dome = x >= 0.0 && x <= 1.0;
    if (has(qDTsh) && dome)
        return false; // zero superheat in the whole dome
    if (has(qT) && has(qDTsh))
        return !dome;
    // compressed liquid: every property but x barely moves with p
    if (x < 0.0 && !has(qX))
        return false;
    return true;
}

struct Tally {
    int tried = 0, converged = 0, steps = 0;
};

template <class F> void checkDataSet(const char *dataSet) {
    const rp::Refrigerant<F> r;
    for (Interpolation mode : kModes) {
        InterpolationScope scope(mode);
        for (int ia = 0; ia < 6; ++ia)
            for (int ib = ia + 1; ib < 6; ++ib) {
                const int qa = kQuantities[ia], qb = kQuantities[ib];
                Tally all, well;
                for (const Region &region : kRegions) {
                    double xStar = region.x;
                    if (region.fromBound)
                        xStar += F::ERR[rowOf<F>(region.p) * F::NERRCOL + 1] + F::XINCGEN * 3.0;
                    const double pStar = region.p;
                    if (!ss::newton_detail::validState<F>(pStar, xStar))
                        continue; // not a valid state in this mode (the wider bicubic stencil near the bound)
                    const double ya = ss::newton_detail::quantityAt(r, qa, pStar, xStar);
                    const double yb = ss::newton_detail::quantityAt(r, qb, pStar, xStar);
                    auto zero = [&](int q, double y) { return q == qDTsh && std::fabs(y) <= ss::toleranceOf(q, y); };
                    if (zero(qa, ya) || zero(qb, yb))
                        continue; // a zero superheat fixes no state (the caller answers it)
                    const bool well_ = fixesWell(qa, qb, xStar, mode);
                    const Box<F> box = boxAround<F>(pStar, xStar);
                    for (const auto &start : kStarts) {
                        SCOPED_TRACE(testing::Message()
                                     << dataSet << " " << nameOf(mode) << " (" << nameOf(qa) << ", " << nameOf(qb)
                                     << ") " << region.name << " start " << start[0] << "," << start[1]);
                        double p = pStar * std::pow(F::PINCGEN, start[0]), x = xStar + start[1] * F::XINCGEN;
                        int steps = 0;
                        const bool ok =
                            ss::newtonInCells(r, qa, ya, qb, yb, box.rowLo, box.rowHi, box.xLo, box.xHi, p, x, steps);
                        ++all.tried;
                        if (well_)
                            ++well.tried;
                        if (!ok) {
                            ADD_FAILURE() << "no convergence";
                            continue;
                        }
                        ++all.converged;
                        all.steps += steps;
                        if (well_) {
                            ++well.converged;
                            well.steps += steps;
                        }
                        // a true is always an answer: inputs back, inside the box, valid
                        EXPECT_LE(std::fabs(ss::newton_detail::quantityAt(r, qa, p, x) - ya),
                                  ss::kAim * ss::toleranceOf(qa, ya));
                        EXPECT_LE(std::fabs(ss::newton_detail::quantityAt(r, qb, p, x) - yb),
                                  ss::kAim * ss::toleranceOf(qb, yb));
                        EXPECT_TRUE(box.holds(p, x));
                        EXPECT_TRUE(ss::newton_detail::validState<F>(p, x));
                        if (well_) {
                            EXPECT_NEAR(p, pStar, 1e-5 * pStar);
                            EXPECT_NEAR(x, xStar, 1e-5);
                        }
                    }
                }
                EXPECT_GT(well.tried, 0);
                std::printf("%s %-8s (%s, %s): converged %d of %d (%.3f), well fixed %d of %d, mean steps %.2f\n",
                            dataSet, nameOf(mode), nameOf(qa), nameOf(qb), all.converged, all.tried,
                            all.tried ? static_cast<double>(all.converged) / all.tried : 0.0, well.converged,
                            well.tried, all.converged ? static_cast<double>(all.steps) / all.converged : 0.0);
            }
    }
}

TEST(StateNewton, ClosesOnTheStateFromNearbyStarts) {
    checkDataSet<rp::R1233zd>("R1233zd");
    checkDataSet<rp::R1233zdCurrent>("R1233zdCurrent");
}

// Inputs beyond everything the box holds: qa above its largest grid value in the box by ten times the box's
// spread (x beyond the box's x range). False, whatever the start.
template <class F> void checkNoStateInBox() {
    const rp::Refrigerant<F> r;
    const double p = 1e5;
    for (Interpolation mode : kModes) {
        InterpolationScope scope(mode);
        for (const double xStar : {-0.5, 0.4, 1.3}) {
            const Box<F> box = boxAround<F>(p, xStar);
            for (int qa : kQuantities)
                for (int qb : kQuantities) {
                    if (qa == qb)
                        continue;
                    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
                    for (int row = box.rowLo; row <= box.rowHi + 1; ++row)
                        for (double xg = box.xLo; xg <= box.xHi + 1e-12; xg += F::XINCGEN) {
                            const double v = ss::newton_detail::quantityAt(r, qa, rowPressure<F>(row), xg);
                            lo = std::fmin(lo, v);
                            hi = std::fmax(hi, v);
                        }
                    const double ya = qa == qX ? box.xHi + 0.05 : hi + 10.0 * (hi - lo) + 1.0;
                    const double yb = ss::newton_detail::quantityAt(r, qb, p, xStar);
                    double pn = p, xn = xStar;
                    EXPECT_FALSE(ss::newtonInCells(r, qa, ya, qb, yb, box.rowLo, box.rowHi, box.xLo, box.xHi, pn, xn))
                        << nameOf(mode) << " (" << nameOf(qa) << ", " << nameOf(qb) << ") at x " << xStar;
                }
        }
    }
}

TEST(StateNewton, FalseWhereTheBoxHoldsNoState) {
    checkNoStateInBox<rp::R1233zd>();
    checkNoStateInBox<rp::R1233zdCurrent>();
}

TEST(StateNewton, InputsAndBoxesAtTheirLimits) {
    const rp::Refrigerant<rp::R1233zd> r;
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    const Box<rp::R1233zd> box = boxAround<rp::R1233zd>(1e5, 0.4);
    const double h = r.h_px(1e5, 0.4), s = r.s_px(1e5, 0.4);
    struct Case {
        double ya, yb, p, x;
    };
    const Case cases[] = {{nan, s, 1e5, 0.4},   {h, nan, 1e5, 0.4},   {inf, s, 1e5, 0.4}, {h, -inf, 1e5, 0.4},
                          {h, s, nan, 0.4},     {h, s, 1e5, nan},     {h, s, inf, 0.4},   {h, s, 1e5, -inf},
                          {1e300, s, 1e5, 0.4}, {h, -1e300, 1e5, 0.4}};
    for (Interpolation mode : kModes) {
        InterpolationScope scope(mode);
        for (const Case &c : cases) {
            double p = c.p, x = c.x;
            EXPECT_FALSE(ss::newtonInCells(r, qH, c.ya, qS, c.yb, box.rowLo, box.rowHi, box.xLo, box.xHi, p, x))
                << nameOf(mode) << " h " << c.ya << " s " << c.yb << " from " << c.p << ", " << c.x;
        }
        // a finite start far outside the box starts from the box's edge
        for (const double start : {1e300, -1e300}) {
            double p = start, x = 0.4;
            EXPECT_TRUE(ss::newtonInCells(r, qH, h, qS, s, box.rowLo, box.rowHi, box.xLo, box.xHi, p, x));
            EXPECT_NEAR(p, 1e5, 1.0);
            p = 1e5;
            x = start;
            EXPECT_TRUE(ss::newtonInCells(r, qH, h, qS, s, box.rowLo, box.rowHi, box.xLo, box.xHi, p, x));
            EXPECT_NEAR(x, 0.4, 1e-5);
        }
        // the whole table as the box (the scan along p keeps to the rows next to the start)
        for (const double xl : {-0.45, 0.4, 1.6}) {
            const double p0 = 2.2e5, hl = r.h_px(p0, xl), sl = r.s_px(p0, xl);
            ASSERT_TRUE(ss::newton_detail::validState<rp::R1233zd>(p0, xl));
            double p = p0 * 1.01, x = xl + 0.03;
            const bool ok = ss::newtonInCells(r, qH, hl, qS, sl, 0, rp::R1233zd::NPGEN - 2, rp::R1233zd::XLGEN,
                                              rp::R1233zd::XUGEN, p, x);
            EXPECT_TRUE(ok) << nameOf(mode) << " x " << xl;
            if (ok) {
                EXPECT_LE(std::fabs(r.h_px(p, x) - hl), ss::kAim * ss::toleranceOf(qH, hl));
                EXPECT_LE(std::fabs(r.s_px(p, x) - sl), ss::kAim * ss::toleranceOf(qS, sl));
            }
        }
        // a box that is not one, and quantities it does not take
        double p = 1e5, x = 0.4;
        EXPECT_FALSE(ss::newtonInCells(r, qH, h, qS, s, box.rowHi, box.rowLo, box.xLo, box.xHi, p, x));
        EXPECT_FALSE(ss::newtonInCells(r, qH, h, qS, s, box.rowLo, box.rowHi, nan, box.xHi, p, x));
        EXPECT_FALSE(ss::newtonInCells(r, qH, h, qS, s, -1, box.rowHi, box.xLo, box.xHi, p, x));
        EXPECT_FALSE(ss::newtonInCells(r, qH, h, qH, h, box.rowLo, box.rowHi, box.xLo, box.xHi, p, x));
        EXPECT_FALSE(
            ss::newtonInCells(r, rp::state_entry::qP, 1e5, qS, s, box.rowLo, box.rowHi, box.xLo, box.xHi, p, x));
    }
}

// Threads calling at once get the answers of one thread alone: nothing is shared between calls.
TEST(StateNewton, ThreadsAtOnce) {
    const rp::Refrigerant<rp::R1233zd> r;
    InterpolationScope scope(Interpolation::bicubic);
    struct Call {
        double ya, yb, p, x;
        Box<rp::R1233zd> box;
    };
    std::vector<Call> calls;
    for (double p = 6e3; p < 1.9e6; p *= 1.37)
        for (double x = -0.4; x < 1.9; x += 0.23) {
            if (!ss::newton_detail::validState<rp::R1233zd>(p, x))
                continue;
            calls.push_back({r.h_px(p, x), r.s_px(p, x), p * 1.011, x + 0.03, boxAround<rp::R1233zd>(p, x)});
        }
    auto answer = [&](const Call &c, double &p, double &x) {
        p = c.p;
        x = c.x;
        return ss::newtonInCells(r, qH, c.ya, qS, c.yb, c.box.rowLo, c.box.rowHi, c.box.xLo, c.box.xHi, p, x);
    };
    std::vector<double> alone(2 * calls.size());
    std::vector<char> closedAlone(calls.size());
    for (std::size_t i = 0; i < calls.size(); ++i)
        closedAlone[i] = answer(calls[i], alone[2 * i], alone[2 * i + 1]);
    constexpr int kThreads = 4;
    std::vector<std::vector<double>> got(kThreads, std::vector<double>(2 * calls.size()));
    std::vector<std::vector<char>> closed(kThreads, std::vector<char>(calls.size()));
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t]() {
            for (int rep = 0; rep < 20; ++rep)
                for (std::size_t i = 0; i < calls.size(); ++i) {
                    const std::size_t k = (i + 7 * t) % calls.size(); // each thread in its own order
                    closed[t][k] = answer(calls[k], got[t][2 * k], got[t][2 * k + 1]);
                }
        });
    for (std::thread &th : threads)
        th.join();
    ASSERT_GT(calls.size(), 50u);
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(closed[t], closedAlone);
        EXPECT_EQ(got[t], alone);
    }
}

// The model a step evaluates is the single-property operation, bit for bit: the bilinear cell's corners, the
// bicubic patch in every cut of the cells next to the lines (so the model's residual is the answer's).
template <class F, template <class> class Model> int compareModel(Interpolation mode) {
    const rp::Refrigerant<F> r;
    InterpolationScope scope(mode);
    int compared = 0;
    // every pair (one pass over several columns off the lines), and each quantity with x
    const int pairs[][2] = {{qT, qX}, {qH, qX}, {qS, qX}, {qV, qX}, {qDTsh, qX}, {qT, qH},   {qT, qS},
                            {qT, qV}, {qH, qS}, {qH, qV}, {qS, qV}, {qH, qDTsh}, {qV, qDTsh}};
    // pressures inside rows and at their edges, asked of one model in turn (it keeps the last row found)
    std::vector<double> pressures = {5000.0, 5200.0, 4.1e4, 3.3e5, 1.7e6, 1.9999e6};
    for (int row : {0, 1, 417, F::NPGEN - 2}) {
        const double lo = rowPressure<F>(row), hi = rowPressure<F>(row + 1);
        for (double p : {lo, lo * (1.0 + 1e-7), lo * (1.0 + 2e-6), 0.5 * (lo + hi), hi * (1.0 - 2e-6),
                         hi * (1.0 - 1e-7), std::nextafter(hi, 0.0), hi})
            pressures.push_back(p);
    }
    for (const auto &pair : pairs) {
        Model<F> model(pair[0], pair[1]);
        for (double p : pressures)
            for (double x = -2.1; x <= 2.1; x += 0.0213)
                for (double xx : {x, 0.0, -1e-4, -0.5e-4, 1e-4, 0.5e-4, 1.0, 1.0001, 1.00005, -0.02, 0.02}) {
                    ss::newton_detail::Local out[2];
                    model.at(p, xx, out);
                    for (int i = 0; i < 2; ++i) {
                        EXPECT_EQ(out[i].value, ss::newton_detail::quantityAt(r, pair[i], p, xx))
                            << nameOf(mode) << " " << nameOf(pair[i]) << " with " << nameOf(pair[1 - i]) << " at " << p
                            << ", " << xx;
                        ++compared;
                    }
                }
    }
    return compared;
}

TEST(StateNewton, ModelIsTheOperation) {
    using ss::newton_detail::BilinearModel;
    using ss::newton_detail::PatchModel;
    EXPECT_GT((compareModel<rp::R1233zd, BilinearModel>(Interpolation::bilinear)), 1000);
    EXPECT_GT((compareModel<rp::R1233zd, PatchModel>(Interpolation::bicubic)), 1000);
    EXPECT_GT((compareModel<rp::R1233zd, PatchModel>(Interpolation::accurate)), 1000);
    EXPECT_GT((compareModel<rp::R1233zdCurrent, BilinearModel>(Interpolation::bilinear)), 1000);
    EXPECT_GT((compareModel<rp::R1233zdCurrent, PatchModel>(Interpolation::bicubic)), 1000);
    EXPECT_GT((compareModel<rp::R1233zdCurrent, PatchModel>(Interpolation::accurate)), 1000);
}

} // namespace
