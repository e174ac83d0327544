#pragma once
// The engine as a host of the object interface sees it, plus the table constants the solver tests use.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "Refrig.h"

namespace solvertest {

using RefrigerantProperties::pxProperties;
using RefrigerantProperties::RefrigerantInterface;
using Engine = RefrigerantProperties::Refrigerant<RefrigerantProperties::R1233zd>;
using Fluid = RefrigerantProperties::R1233zd;

constexpr double kNoState = 777777777.0;
constexpr double kManyStates = 999999999.0;
constexpr double kContradiction = 88888888.0;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

class SolverTest : public ::testing::Test {
  protected:
    Engine engine;
    // Calls go through the dispatch table, as a host's do.
    const RefrigerantInterface &r = engine;
};

} // namespace solvertest
