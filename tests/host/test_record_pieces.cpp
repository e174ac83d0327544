// A host of the object interface that declares the record-path pieces itself, as ordinary members of
// the template (the instance comes first, in the register of `this`), links against the library and
// combines them on an instance. Declared with the wrong kind (class-level instead of member) the
// arguments would arrive shifted by one register and the pieces would read through a wild pointer.
#include <gtest/gtest.h>

#include "vuvO1233di.h"

namespace RefrigerantProperties {
class R1233zd;
template <class Fluid> class Refrigerant {
  public:
    static void computeGenIndex(double p, double x, int &row, int &col, double &xre);
    void getGenSWCornerPXValue(int row, int col, double *buf);
    void computeGenFrac(double *buf, double p, double x, double xre, double &fx, double &fp);
    void getGenGridPointValues(int k, int row, int col, double *v);
    double bilinear(double *v, double fx, double fp);

    static void computeSatIndex(double p, double x, int &row, int &col);
    void getSatSWCornerPXValue(int row, int col, double *buf);
    void computeSatFrac(double *buf, double p, double x, double &fx, double &fp);
    void getSatGridPointValues(int k, int row, int col, double *v);
    void getConGridPointValues(int k, int row, int col, double *v);
};
} // namespace RefrigerantProperties

namespace {

using Engine = RefrigerantProperties::Refrigerant<RefrigerantProperties::R1233zd>;

// Column numbers of the tables, in their published order.
constexpr int kGenT = 2, kGenH = 5, kSatHsl = 4, kSatSigma = 16, kConLiquid = 2;

// The pieces run on a host-owned instance, the record exports (for comparison) on the global one. The
// interface is the first base and the template adds no data, so the handle addresses the object.
class RecordPieces : public testing::Test {
  protected:
    void SetUp() override {
        InitialDll();
        handle_ = createRefrigerant();
        ASSERT_NE(handle_, nullptr);
        engine_ = reinterpret_cast<Engine *>(handle_);
        wasBilinear_ = Use_bilinear;
        Use_bilinear = true; // the pieces are the bilinear record path
    }
    void TearDown() override {
        Use_bilinear = wasBilinear_;
        destroyRefrigerant(handle_);
        ReleaseDll();
    }
    vuv_refrigerant_handle handle_ = nullptr;
    Engine *engine_ = nullptr;
    bool wasBilinear_ = true;
};

struct State {
    double p, x;
};
constexpr State kStates[] = {{100000.0, 0.73}, {250000.0, -0.61}, {5000.0, 1.37}, {1500000.0, 0.05}};

TEST_F(RecordPieces, GeneralPiecesRebuildTheRecordFields) {
    for (const State &s : kStates) {
        SCOPED_TRACE(testing::Message() << "p = " << s.p << ", x = " << s.x);
        int row = -1, col = -1;
        double xre = 0.0;
        Engine::computeGenIndex(s.p, s.x, row, col, xre);
        double buf[7] = {}, corner[4] = {}, fx = -9.0, fp = -9.0;
        engine_->getGenSWCornerPXValue(row, col, buf);
        EXPECT_LE(buf[4], s.p);
        EXPECT_GE(buf[6], s.p);
        EXPECT_LE(buf[5], s.x);
        engine_->computeGenFrac(buf, s.p, s.x, xre, fx, fp);
        EXPECT_GE(fx, 0.0);
        EXPECT_LE(fx, 1.0);
        EXPECT_GE(fp, 0.0);
        EXPECT_LE(fp, 1.0);

        double p = s.p, x = s.x, T, Ts, h, rho, sv, Cp, mu, lambda, CpCv, n_is, c, dTglide;
        int status = -1;
        computeGenValues_px(&p, &x, &T, &Ts, &h, &rho, &sv, &Cp, &mu, &lambda, &CpCv, &n_is, &c, &dTglide, &status);
        engine_->getGenGridPointValues(kGenT, row, col, corner);
        EXPECT_EQ(engine_->bilinear(corner, fx, fp), T);
        engine_->getGenGridPointValues(kGenH, row, col, corner);
        EXPECT_EQ(engine_->bilinear(corner, fx, fp), h);
    }
}

TEST_F(RecordPieces, SaturatedAndConcentrationPiecesRebuildTheRecordFields) {
    for (const State &s : kStates) {
        SCOPED_TRACE(testing::Message() << "p = " << s.p << ", x = " << s.x);
        int row = -1, col = -1;
        Engine::computeSatIndex(s.p, s.x, row, col);
        double buf[7] = {}, corner[4] = {}, fx = -9.0, fp = -9.0;
        engine_->getSatSWCornerPXValue(row, col, buf);
        EXPECT_LE(buf[4], s.p);
        EXPECT_GE(buf[6], s.p);
        engine_->computeSatFrac(buf, s.p, s.x, fx, fp);
        EXPECT_GE(fx, 0.0); // held to the cell on this path
        EXPECT_LE(fx, 1.0);

        double p = s.p, x = s.x, rhosl, rhosv, hsl, hsv, ssl, ssv, Cpsl, Cpsv, musl, musv, lambdasl, lambdasv, sigma,
               csl, csv;
        int status = -1;
        computeSatValues_px(&p, &x, &rhosl, &rhosv, &hsl, &hsv, &ssl, &ssv, &Cpsl, &Cpsv, &musl, &musv, &lambdasl,
                            &lambdasv, &sigma, &csl, &csv, &status);
        engine_->getSatGridPointValues(kSatHsl, row, col, corner);
        EXPECT_EQ(engine_->bilinear(corner, fx, fp), hsl);
        engine_->getSatGridPointValues(kSatSigma, row, col, corner);
        EXPECT_EQ(engine_->bilinear(corner, fx, fp), sigma);

        double cliq = -1.0, cvap = -1.0;
        p = s.p;
        x = s.x;
        computeConcentration_px(&p, &x, &cliq, &cvap);
        engine_->getConGridPointValues(kConLiquid, row, col, corner);
        EXPECT_EQ(engine_->bilinear(corner, fx, fp), cliq);
    }
}

} // namespace
