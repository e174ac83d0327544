// Hostile arguments: every solver returns a value and a defined status for NaN, infinities, zero,
// negative and huge inputs, without allocating. (Bounded loops make hangs impossible; the ctest
// timeout would catch one.)
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "solver_fixture.h"

// Counts allocations made while a solver runs. Replacing the global operator new in the test program
// also replaces it for the library. The replacements pair malloc with free by construction, which the
// compiler cannot see through once they are inlined into their callers.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};
} // namespace

void *operator new(std::size_t size) {
    if (gCounting.load(std::memory_order_relaxed))
        gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void *operator new[](std::size_t size) { return operator new(size); }
void operator delete(void *p) noexcept { std::free(p); }
void operator delete[](void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }
void operator delete[](void *p, std::size_t) noexcept { std::free(p); }

namespace solvertest {
namespace {

constexpr double kHostile[] = {kNaN, kInf, -kInf, 0.0, -1.0, -3.0e5, 1e-300, 1e300, -1e300, 1e12};

using Scalar = double (RefrigerantInterface::*)(double, double) const;
using WithStatus = double (RefrigerantInterface::*)(double, double, int &) const;

struct ScalarSolver {
    const char *name;
    Scalar op;
    double validFirst, validSecond; // a sound argument pair to combine each hostile value with
};
const ScalarSolver kScalarSolvers[] = {
    {"x_ph", &RefrigerantInterface::x_ph, 2e5, 3e5},
    {"T_ph", &RefrigerantInterface::T_ph, 2e5, 3e5},
    {"Ts_ph", &RefrigerantInterface::Ts_ph, 2e5, 3e5},
    {"dTsh_ph", &RefrigerantInterface::dTsh_ph, 2e5, 3e5},
    {"rho_ph", &RefrigerantInterface::rho_ph, 2e5, 3e5},
    {"s_ph", &RefrigerantInterface::s_ph, 2e5, 3e5},
    {"Cp_ph", &RefrigerantInterface::Cp_ph, 2e5, 3e5},
    {"lambda_ph", &RefrigerantInterface::lambda_ph, 2e5, 3e5},
    {"mu_ph", &RefrigerantInterface::mu_ph, 2e5, 3e5},
    {"nu_ph", &RefrigerantInterface::nu_ph, 2e5, 3e5},
    {"Pr_ph", &RefrigerantInterface::Pr_ph, 2e5, 3e5},
    {"CpCv_ph", &RefrigerantInterface::CpCv_ph, 2e5, 3e5},
    {"n_is_ph", &RefrigerantInterface::n_is_ph, 2e5, 3e5},
    {"c_ph", &RefrigerantInterface::c_ph, 2e5, 3e5},
    {"drhodp_ph", &RefrigerantInterface::drhodp_ph, 2e5, 3e5},
    {"drhodh_ph", &RefrigerantInterface::drhodh_ph, 2e5, 3e5},
    {"p_Tx", &RefrigerantInterface::p_Tx, 320.0, 1.3},
    {"h_pT", &RefrigerantInterface::h_pT, 2e5, 320.0},
    {"h_ps", &RefrigerantInterface::h_ps, 2e5, 1500.0},
    {"x_pT", &RefrigerantInterface::x_pT, 2e5, 320.0},
    {"p_Tsx", &RefrigerantInterface::p_Tsx, 320.0, 0.5},
    {"p_hx", &RefrigerantInterface::p_hx, 3e5, 0.5},
    {"p_vx", &RefrigerantInterface::p_vx, 0.05, 1.2},
    {"p_dTshx", &RefrigerantInterface::p_dTshx, 5.0, 1.2},
    {"p_sx", &RefrigerantInterface::p_sx, 1500.0, 1.2},
};

struct StatusSolver {
    const char *name;
    WithStatus op;
    double validFirst, validSecond;
    std::vector<int> statuses; // the codes it may write
};

TEST(AllocationCounter, SeesAllocations) {
    gAllocations = 0;
    gCounting = true;
    auto *probe = new std::vector<double>(8);
    gCounting = false;
    delete probe;
    EXPECT_GE(gAllocations.load(), 2);
}

// In every interpolation mode (0 bilinear, 1 bicubic, 2 accurate): the lookups extrapolate differently
// outside the table.
class Hostile : public SolverTest, public ::testing::WithParamInterface<int> {
  protected:
    void SetUp() override {
        Use_bilinear = GetParam() == 0;
        Use_accurate = GetParam() == 2;
    }
    void TearDown() override {
        Use_bilinear = true;
        Use_accurate = false;
    }
};

TEST_P(Hostile, ArgumentsGiveAValueWithoutAllocating) {
    for (const ScalarSolver &s : kScalarSolvers) {
        for (int position = 0; position < 2; ++position) {
            for (double bad : kHostile) {
                const double a = position == 0 ? bad : s.validFirst;
                const double b = position == 1 ? bad : s.validSecond;
                SCOPED_TRACE(::testing::Message() << s.name << "(" << a << ", " << b << ")");
                gAllocations = 0;
                gCounting = true;
                const volatile double value = (r.*s.op)(a, b);
                gCounting = false;
                (void)value;
                EXPECT_EQ(0, gAllocations.load());
            }
        }
    }
}

TEST_P(Hostile, ArgumentsGiveADefinedStatus) {
    const StatusSolver solvers[] = {
        {"x_pv", &RefrigerantInterface::x_pv, 2e5, 0.05, {0, 302, 303, 406, 407}},
        {"x_pdTsh", &RefrigerantInterface::x_pdTsh, 2e5, 5.0, {0, 302, 303, 402, 406, 407}},
        {"x_ps", &RefrigerantInterface::x_ps, 2e5, 1500.0, {0, 302, 303, 406, 407}},
    };
    for (const StatusSolver &s : solvers) {
        for (int position = 0; position < 2; ++position) {
            for (double bad : kHostile) {
                const double a = position == 0 ? bad : s.validFirst;
                const double b = position == 1 ? bad : s.validSecond;
                SCOPED_TRACE(::testing::Message() << s.name << "(" << a << ", " << b << ")");
                int status = -77;
                gAllocations = 0;
                gCounting = true;
                const double value = (r.*s.op)(a, b, status);
                gCounting = false;
                EXPECT_EQ(0, gAllocations.load());
                EXPECT_NE(s.statuses.end(), std::find(s.statuses.begin(), s.statuses.end(), status)) << status;
                // Where the inputs are numbers the quality keeps within the solver's bounds (x_ps has none).
                if (!std::isnan(value) && s.op != &RefrigerantInterface::x_ps) {
                    EXPECT_GE(value, -10.0 - 1e-3);
                    EXPECT_LE(value, 10.0 + 1e-3);
                }
            }
        }
    }
}

std::string interpolationName(const ::testing::TestParamInfo<int> &mode) {
    return mode.param == 0 ? "bilinear" : mode.param == 1 ? "bicubic" : "accurate";
}
INSTANTIATE_TEST_SUITE_P(Interpolation, Hostile, ::testing::Values(0, 1, 2), interpolationName);

} // namespace
} // namespace solvertest
