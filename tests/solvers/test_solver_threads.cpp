// The solvers keep all their working state in locals: several threads on one instance get exactly
// the results of a single thread.
#include <thread>
#include <vector>

#include "solver_fixture.h"

namespace solvertest {
namespace {

// Each forward property is fed straight into the solver that inverts it, and the results are
// appended in a fixed order. Index i therefore stands for the same call in every run: 24
// pressures, 3 qualities and 7 calls give 504 values.
std::vector<double> solveAll(const RefrigerantInterface &r) {
    std::vector<double> out;
    for (int i = 0; i < 24; ++i) {
        // Geometric steps from 6000 at i = 0 to 1.9e6 at i = 23.
        const double p = 6000.0 * std::pow(1.9e6 / 6000.0, i / 23.0);
        for (double x : {-0.3, 0.4, 1.3}) {
            int status = 0;
            out.push_back(r.p_Tx(r.T_px(p, x), x));
            out.push_back(r.x_ph(p, r.h_px(p, x)));
            out.push_back(r.p_hx(r.h_px(p, x), x));
            out.push_back(r.h_ps(p, r.s_px(p, x)));
            // Adding the status makes a differing code show up as a differing value.
            out.push_back(r.x_pv(p, 1.0 / r.rho_px(p, x), status) + status);
            out.push_back(r.p_sx(r.s_px(p, x), x));
            out.push_back(r.p_dTshx(r.dTsh_px(p, x), x));
        }
    }
    return out;
}

TEST_F(SolverTest, ThreadsOnOneInstanceAgreeWithOneThread) {
    const std::vector<double> expected = solveAll(r);
    constexpr int kThreads = 4;
    // Sized before any thread starts, so each thread assigns only its own element and the outer
    // vector never reallocates.
    std::vector<std::vector<double>> results(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([this, &results, t] { results[t] = solveAll(r); });
    for (std::thread &th : threads)
        th.join();
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(expected.size(), results[t].size());
        // Equality is exact; two NaNs count as agreement because NaN never equals itself.
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_TRUE(expected[i] == results[t][i] || (std::isnan(expected[i]) && std::isnan(results[t][i])))
                << "thread " << t << " result " << i;
    }
}

} // namespace
} // namespace solvertest
