#pragma once
// A grid of table states and their forward properties, shared by the state-solver and state-record tests.
#include <cmath>
#include <vector>

#include "solver_fixture.h"

namespace solvertest {

struct GridState {
    double p, x;                 // the state
    double T, Ts, h, s, v, dTsh; // its forward properties
};

// Pressures spread over the table in log steps, qualities from subcooled liquid (inside the valid liquid
// range of every row) through the dome to far superheated vapour.
constexpr double kGridPressures[] = {8e3, 3e4, 1e5, 3e5, 8e5, 1.5e6, 1.9e6};
constexpr double kGridQualities[] = {-0.1, 0.25, 0.5, 0.75, 1.15, 1.5, 1.9};

inline GridState gridState(const RefrigerantInterface &r, double p, double x) {
    GridState g{p, x, r.T_px(p, x), r.Ts_px(p, x), r.h_px(p, x), r.s_px(p, x), r.v_px(p, x), 0.0};
    g.dTsh = g.T - g.Ts;
    return g;
}

inline std::vector<GridState> stateGrid(const RefrigerantInterface &r) {
    std::vector<GridState> grid;
    for (double p : kGridPressures)
        for (double x : kGridQualities)
            grid.push_back(gridState(r, p, x));
    return grid;
}

inline bool twoPhase(double x) { return 0.0 < x && x < 1.0; }

inline bool recovered(double expected, double actual) {
    return std::fabs(actual - expected) <= 1e-4 * std::fabs(expected);
}

} // namespace solvertest
