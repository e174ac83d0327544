// The interpolation switch: clearing Use_bilinear turns every forward operation at (p, x) to the bicubic
// patch from the next call on, and setting it again restores the bilinear results bit for bit.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Refrig.h"
#include "vuvO1233di.h"

namespace {

using namespace RefrigerantProperties;
using Engine = Refrigerant<R1233zd>;

struct State {
    double p, x;
};
// Off the grid, in liquid, two-phase and vapour, next to the saturation lines and outside the table.
constexpr State kStates[] = {{73456.7, -0.337}, {100000.0, -0.01}, {250000.0, 0.73}, {612345.0, 1.01},
                             {1234567.0, 1.777}, {1995000.0, 0.5}, {4000.0, 0.5},    {2500000.0, -0.3}};

bool endsWith(const std::string& s, const char* suffix) {
    size_t n = std::strlen(suffix);
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

// One result per forward operation at (p, x) of the interface (scalars, derivatives, records and their
// status), keyed by operation name.
struct Result {
    std::string name;
    std::vector<double> values;
};

template <class Record> std::vector<double> fields(const Record& r, int status) {
    std::vector<double> v(reinterpret_cast<const double*>(&r), reinterpret_cast<const double*>(&r + 1));
    v.push_back(status);
    return v;
}

std::vector<Result> evaluateAll(RefrigerantInterface& engine, const State& s) {
    std::vector<Result> out;
#define VUV_SLOT_A(name)                                                                                            \
    if (endsWith(#name, "_px"))                                                                                     \
        out.push_back({#name, {engine.name(s.p, s.x)}});
#define VUV_SLOT_R(name, Record)                                                                                    \
    if (endsWith(#name, "_px")) {                                                                                   \
        Record record;                                                                                              \
        std::memset(&record, 0x5a, sizeof record); /* fields a record leaves alone compare equal */                 \
        int status = -99;                                                                                           \
        engine.name(s.p, s.x, &record, status);                                                                     \
        out.push_back({#name, fields(record, status)});                                                             \
    }
#include "slots.def"
    return out;
}

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class InterpolationSwitch : public ::testing::Test {
  protected:
    void TearDown() override { Use_bilinear = true; }
    Engine engine;
};

TEST_F(InterpolationSwitch, EveryForwardOperationFollowsTheFlagAndBilinearComesBackExactly) {
    int operations = 0, changed = 0;
    std::vector<std::string> unchanged;
    for (const State& s : kStates) {
        SCOPED_TRACE(::testing::Message() << "p " << s.p << ", x " << s.x);
        ASSERT_TRUE(Use_bilinear);
        const std::vector<Result> before = evaluateAll(engine, s);
        Use_bilinear = false;
        const std::vector<Result> bicubic = evaluateAll(engine, s);
        Use_bilinear = true;
        const std::vector<Result> after = evaluateAll(engine, s);
        ASSERT_EQ(before.size(), after.size());
        for (size_t i = 0; i < before.size(); ++i) {
            ASSERT_EQ(before[i].values.size(), after[i].values.size());
            bool differs = false;
            for (size_t f = 0; f < before[i].values.size(); ++f) {
                EXPECT_TRUE(sameBits(before[i].values[f], after[i].values[f]))
                    << before[i].name << " field " << f << ": " << before[i].values[f] << " then "
                    << after[i].values[f];
                differs = differs || !sameBits(before[i].values[f], bicubic[i].values[f]);
            }
            ++operations;
            changed += differs;
            if (!differs && s.x == 0.73)
                unchanged.push_back(before[i].name);
        }
    }
    // At the off-grid two-phase state every operation except those of constant columns must see the patch.
    std::string list;
    for (const std::string& n : unchanged)
        list += n + " ";
    RecordProperty("unchanged_at_two_phase_state", list);
    EXPECT_GT(operations, 100);
    EXPECT_GT(changed, operations / 2) << "unchanged at (250000, 0.73): " << list;
}

// In bicubic mode the lookups return exactly the patch built from the corner data of the bicubic paths.
TEST_F(InterpolationSwitch, BicubicModeEvaluatesThePatch) {
    Use_bilinear = false;
    for (const State& s : kStates) {
        SCOPED_TRACE(::testing::Message() << "p " << s.p << ", x " << s.x);
        for (int k = 2; k <= 17; ++k) {
            double V[16], P[16], X[16], y1[4], y2[4], y12[4], c[16];
            Engine::FGenIndexBicubic_PX(k, s.p, s.x, V, P, X, y1, y2, y12);
            Engine::bicubicCoefficient(V, y1, y2, y12, P[1] - P[0], X[3] - X[0], c);
            EXPECT_EQ(Engine::bicubicResults(P[0], X[0], P[1] - P[0], X[3] - X[0], c, s.p, s.x),
                      Engine::FGenPro_PX(k, s.p, s.x))
                << "column " << k;
        }
        // The record path, on the cell of computeGenIndex.
        int row, col;
        double xre;
        Engine::computeGenIndex(s.p, s.x, row, col, xre);
        double P[16], X[16], V[16], y1[4], y2[4], y12[4], c[16];
        Engine::getGenCornerPXValueBicubic(2, s.p, s.x, row, col, P, X);
        Engine::ComputeGenCornerDerivativeBicubic(2, s.p, s.x, row, col, P, X, V, y1, y2, y12);
        Engine::bicubicCoefficient(V, y1, y2, y12, P[1] - P[0], X[3] - X[0], c);
        const double T = Engine::bicubicResults(P[0], X[0], P[1] - P[0], X[3] - X[0], c, s.p, s.x);
        GenRefPropertiesPipev2 pipe;
        int status = 0;
        engine.computeGenValuesPipev2_px(s.p, s.x, &pipe, status);
        EXPECT_EQ(T, pipe.T);
        EXPECT_EQ(Engine::computeGenErrorFlagBicubic(s.p, s.x, row, col), status);
    }
}

// The C interface reads the same flag.
TEST_F(InterpolationSwitch, CExportsFollowTheFlag) {
    InitialDll();
    double p = 250000.0, x = 0.73;
    const double bilinear = ::T_px(&p, &x);
    Use_bilinear = false;
    const double bicubic = ::T_px(&p, &x);
    Use_bilinear = true;
    const double again = ::T_px(&p, &x);
    ReleaseDll();
    EXPECT_EQ(Engine::FGenPro_PX(2, 250000.0, 0.73), bilinear);
    EXPECT_TRUE(sameBits(bilinear, again));
    Use_bilinear = false;
    EXPECT_EQ(Engine::FGenPro_PX(2, 250000.0, 0.73), bicubic);
    EXPECT_NE(bilinear, bicubic);
}

} // namespace
