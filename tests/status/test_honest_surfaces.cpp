// The reproducers of states that came back looking valid and were not (or were valid and came back
// rejected), through the batch interface that Python, Octave and Fortran use: each row is one call and the
// status it must now give, with the check of its values where the status alone does not tell.
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "vuvO1233di.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct Outcome {
    int rc = 0;
    int status = -99;
    std::vector<double> out;
};

// One state of operation `name` through vuvBatchEval.
Outcome batchAt(vuv_refrigerant_handle instance, const char* name, double a, double b) {
    const int op = vuvBatchFind(name);
    Outcome o;
    if (op < 0) {
        o.rc = -100;
        return o;
    }
    o.out.assign(static_cast<std::size_t>(vuvBatchOutputs(op)), kNaN);
    std::vector<double*> columns;
    for (double& v : o.out)
        columns.push_back(&v);
    const std::vector<std::ptrdiff_t> strides(o.out.size(), sizeof(double));
    o.rc = vuvBatchEval(instance, op, 1, &a, 0, &b, 0, columns.data(), strides.data(), &o.status, sizeof(int));
    return o;
}

double field(const char* name, const Outcome& o, const char* output) {
    const int op = vuvBatchFind(name);
    for (int k = 0; k < vuvBatchOutputs(op); ++k)
        if (std::strcmp(vuvBatchOutputName(op, k), output) == 0)
            return o.out[static_cast<std::size_t>(k)];
    ADD_FAILURE() << name << " has no output " << output;
    return kNaN;
}

using Check = std::function<void(vuv_refrigerant_handle, const Outcome&)>;

struct Case {
    const char* what;
    const char* dataset;
    bool bilinear;
    const char* op;
    double a, b;
    int status; // -99: an operation without status
    Check check;
};

void allFinite(vuv_refrigerant_handle, const Outcome& o) {
    for (double v : o.out)
        EXPECT_TRUE(std::isfinite(v)) << v;
}

const Case kCases[] = {
    // Saturated pipe derivative records: the status of the saturated derivative record, never an invented 0.
    {"DpSatPipe p not a number", "original", true, "computeDpSatValuesPipe_px", kNaN, 0.5, 302, nullptr},
    {"DpSatPipe p negative", "original", true, "computeDpSatValuesPipe_px", -1.0, 0.5, 302, nullptr},
    {"DpSatPipe p above the tables", "original", true, "computeDpSatValuesPipe_px", 3e6, 0.5, 302, nullptr},
    {"DxSatPipe p huge", "original", false, "computeDxSatValuesPipe_px", 1e300, 0.5, 302, nullptr},
    {"DxSatPipe x not a number", "original", true, "computeDxSatValuesPipe_px", 1e5, kNaN, 303, nullptr},
    {"DpSatPipe inside", "current", true, "computeDpSatValuesPipe_px", 1e5, 0.5, 0, allFinite},
    {"SatPipe x not a number", "original", true, "computeSatValuesPipe_px", 1e5, kNaN, 303, nullptr},
    {"SatPipe x not a number, bicubic", "original", false, "computeSatValuesPipe_px", 1e5, kNaN, 303, nullptr},
    // Bicubic saturated derivative records at huge or infinite x: on the grid, finite.
    {"SatDp x infinite", "original", false, "computeSatDpValues_px", 1e5, kInf, 0, allFinite},
    {"SatDx x huge", "original", false, "computeSatDxValues_px", 1e5, 1e200, 0, allFinite},
    {"SatDp x minus huge", "current", false, "computeSatDpValues_px", 1e5, -1e200, 0, allFinite},
    // Dome temperatures outside Ts(5 kPa) ... Ts(2 MPa): 304 at both ends.
    {"Tx 230 K", "original", true, "computeGenValues_Tx", 230.0, 0.5, 304, nullptr},
    {"Tx 231 K", "original", false, "computeGenValues_Tx", 231.0, 0.5, 304, nullptr},
    {"Tx 440 K", "original", true, "computeGenValues_Tx", 440.0, 0.5, 304, nullptr},
    {"Tx 406 K", "original", true, "computeGenValues_Tx", 406.0, 0.5, 304, nullptr},
    {"Tx 410 K", "current", false, "computeGenValues_Tx", 410.0, 0.5, 304, nullptr},
    {"Sat Tx 230 K", "original", true, "computeSatValues_Tx", 230.0, 0.5, 304, nullptr},
    // Status 1: derivatives delivered.
    {"DpGenPipev2", "original", true, "computeDpGenValuesPipev2_px", 1e5, 0.5, 1, allFinite},
    {"DxGenPipev2", "original", false, "computeDxGenValuesPipev2_px", 1e5, 1.2, 1, allFinite},
    // Converged quality searches next to the bubble line, judged in x.
    {"x_pv at 5 kPa", "original", true, "x_pv", 5000.0, 0.00070812742044912302, 0, nullptr},
    {"pv record at 10 kPa", "original", true, "computeGenValues_pv", 10000.0, 0.00072015576042719158, 0, nullptr},
    {"px_Tsv", "original", true, "px_Tsv", 237.45581687001547, 0.00071448139293763273, 0, nullptr},
    {"x_pv bicubic", "original", false, "x_pv", 20777.284326545079, 0.00077936709791640154, 0, nullptr},
    // End-row saturation temperatures one ulp outside Ts_px(PLGEN, 0) and Ts_px(PUGEN, 0).
    {"px_Tsh on the first row", "original", true, "px_Tsh", 231.56031799316403, -32031.703249658203, 0, nullptr},
    {"px_TTs on the first row", "original", true, "px_TTs", 207.03775946998593, 231.56031799316403, 0, nullptr},
    {"Tsx on the last row", "original", true, "computeGenValues_Tsx", 405.67431640625006, -0.153589, 0, nullptr},
    {"Tx on the first row", "original", true, "computeGenValues_Tx", 231.56031799316403, 1e-9, 501, nullptr},
    // A search that ends within its tolerance below 5 kPa ends on the edge.
    {"px_hs at the edge", "original", true, "px_hs", 246741.26562500003, 1059.6038818359377, 0,
     [](vuv_refrigerant_handle, const Outcome& o) { EXPECT_EQ(5000.0, field("px_hs", o, "p")); }},
    {"px_hs at the edge, bicubic", "original", false, "px_hs", 246741.26562500003, 1059.6038818359377, 0,
     [](vuv_refrigerant_handle, const Outcome& o) { EXPECT_EQ(5000.0, field("px_hs", o, "p")); }},
    // h_pT: the compressed liquid just below saturation at 5 kPa has its enthalpy; no state, no number.
    {"h_pT just below saturation", "original", true, "h_pT", 5000.0, 231.55753926934815, -99,
     [](vuv_refrigerant_handle r, const Outcome& o) {
         const Outcome x = batchAt(r, "x_pT", 5000.0, 231.55753926934815);
         EXPECT_LT(x.out[0], 0.0);
         EXPECT_GT(x.out[0], -0.01);
         EXPECT_EQ(batchAt(r, "h_px", 5000.0, x.out[0]).out[0], o.out[0]);
         EXPECT_NEAR(231.55753926934815, batchAt(r, "T_px", 5000.0, x.out[0]).out[0], 1e-3);
     }},
    {"h_pT where x_pT gives its step-limit marker", "original", true, "h_pT", 5e6, 487.0, -99,
     [](vuv_refrigerant_handle r, const Outcome& o) {
         EXPECT_EQ(-10.0, batchAt(r, "x_pT", 5e6, 487.0).out[0]);
         EXPECT_TRUE(std::isnan(o.out[0])) << o.out[0];
     }},
    // Current set, bicubic: compressed liquid at 1.9 MPa and 224 K, as bilinear answers it.
    {"pT compressed liquid, current bicubic", "current", false, "computeGenValues_pT", 1912780.5, 223.984, 0,
     [](vuv_refrigerant_handle r, const Outcome& o) {
         Use_bilinear = true;
         const Outcome reference = batchAt(r, "computeGenValues_pT", 1912780.5, 223.984);
         Use_bilinear = false;
         EXPECT_EQ(0, reference.status);
         const char* op = "computeGenValues_pT";
         EXPECT_NEAR(field(op, reference, "x"), field(op, o, "x"), 1e-3);
         EXPECT_NEAR(field(op, reference, "h"), field(op, o, "h"), 5.0);
         EXPECT_NEAR(223.984, field(op, o, "T"), 1e-3);
     }},
};

class HonestSurfaces : public testing::Test {
  protected:
    void SetUp() override {
        original_ = createRefrigerantDataset("original");
        current_ = createRefrigerantDataset("current");
        saved_ = Use_bilinear;
    }
    void TearDown() override {
        Use_bilinear = saved_;
        destroyRefrigerant(original_);
        destroyRefrigerant(current_);
    }
    vuv_refrigerant_handle of(const char* dataset) const {
        return std::strcmp(dataset, "current") == 0 ? current_ : original_;
    }
    vuv_refrigerant_handle original_ = nullptr, current_ = nullptr;
    bool saved_ = true;
};

TEST_F(HonestSurfaces, EachReproducerGivesItsStatus) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        Use_bilinear = c.bilinear;
        const Outcome o = batchAt(of(c.dataset), c.op, c.a, c.b);
        ASSERT_EQ(0, o.rc);
        EXPECT_EQ(c.status, o.status);
        if (c.check)
            c.check(of(c.dataset), o);
    }
}

// The whole region where the bicubic (p, T) search of the current set used to cycle: every state that the
// bilinear search answers is answered in bicubic mode too, at nearly the same quality.
TEST_F(HonestSurfaces, BicubicCompressedLiquidOfTheCurrentSetIsAnswered) {
    long answered = 0;
    for (int i = 0; i <= 12; ++i)
        for (int j = 0; j <= 20; ++j) {
            const double p = 1.77e6 + i * (2e6 - 1.77e6) / 12.0, T = 203.0 + j * 2.0;
            Use_bilinear = true;
            const Outcome bilinear = batchAt(current_, "computeGenValues_pT", p, T);
            Use_bilinear = false;
            const Outcome bicubic = batchAt(current_, "computeGenValues_pT", p, T);
            if (bilinear.status != 0)
                continue;
            ++answered;
            EXPECT_EQ(0, bicubic.status) << p << " " << T;
            EXPECT_NEAR(field("computeGenValues_pT", bilinear, "x"), field("computeGenValues_pT", bicubic, "x"), 5e-3)
                << p << " " << T;
        }
    EXPECT_GT(answered, 200);
}

// An output that starts one element past an input reads what the loop wrote: refused; in place is fine.
TEST_F(HonestSurfaces, PartialOverlapIsRefusedAndInPlaceAnswers) {
    constexpr std::size_t n = 97;
    std::vector<double> p(n + 1), h(n + 1);
    for (std::size_t i = 0; i <= n; ++i) {
        p[i] = 1e5 + 1e4 * static_cast<double>(i);
        h[i] = 2e5 + 1e3 * static_cast<double>(i);
    }
    const int op = vuvBatchFind("T_ph");
    const std::ptrdiff_t stride = sizeof(double);
    std::vector<double> expected(n);
    double* column = expected.data();
    ASSERT_EQ(0, vuvBatchEval(original_, op, n, p.data(), 8, h.data(), 8, &column, &stride, nullptr, 0));
    double* shifted = h.data() + 1;
    EXPECT_EQ(VUV_BATCH_EOVERLAP, vuvBatchEval(original_, op, n, p.data(), 8, h.data(), 8, &shifted, &stride, nullptr, 0));
    double* before = p.data() + 1;
    EXPECT_EQ(VUV_BATCH_EOVERLAP, vuvBatchEval(original_, op, n, p.data() + 2, 8, h.data(), 8, &before, &stride, nullptr, 0));
    std::vector<double> inPlace(h.begin(), h.begin() + n);
    double* same = inPlace.data();
    ASSERT_EQ(0, vuvBatchEval(original_, op, n, p.data(), 8, inPlace.data(), 8, &same, &stride, nullptr, 0));
    EXPECT_EQ(0, std::memcmp(expected.data(), inPlace.data(), n * sizeof(double)));
}

} // namespace
