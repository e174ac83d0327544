// The row index and the row map of the state entry (engine/state_row_index.h) from a general table:
//   vuvgen_row_index GEN.bin INDEX.bin MAP.bin
// Index: one byte per step, the last column of the row whose value is at most the step's value. Map: per row
// the pressures and Ts of the row and the next, and per phase piece the cubic of the column at T, a least
// squares fit of the two rows' mean T; then the same for s and for v (lines' values and pieces' cubics).
#include <cmath>
#include <cstdio>
#include <vector>

#include "R1233zd.h"
#include "state_row_index.h"

namespace {

using RefrigerantProperties::R1233zd;
namespace ri = RefrigerantProperties::row_index;

// The least squares cubic through (t_i, u_i): the normal equations, solved with partial pivoting.
void cubicFit(const std::vector<double> &t, const std::vector<double> &u, double (&a)[4]) {
    double m[4][5] = {};
    for (std::size_t i = 0; i < t.size(); ++i) {
        double pw[7] = {1.0};
        for (int k = 1; k < 7; ++k)
            pw[k] = pw[k - 1] * t[i];
        for (int j = 0; j < 4; ++j) {
            for (int k = 0; k < 4; ++k)
                m[j][k] += pw[j + k];
            m[j][4] += pw[j] * u[i];
        }
    }
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        for (int j = col + 1; j < 4; ++j)
            if (std::fabs(m[j][col]) > std::fabs(m[pivot][col]))
                pivot = j;
        for (int k = 0; k < 5; ++k)
            std::swap(m[col][k], m[pivot][k]);
        for (int j = 0; j < 4; ++j)
            if (j != col) {
                const double f = m[j][col] / m[col][col];
                for (int k = col; k < 5; ++k)
                    m[j][k] -= f * m[col][k];
            }
    }
    for (int j = 0; j < 4; ++j)
        a[j] = m[j][4] / m[j][j];
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s GEN.bin INDEX.bin MAP.bin\n", argv[0]);
        return 2;
    }
    constexpr int rows = R1233zd::NPGEN, columns = R1233zd::NXGEN, width = R1233zd::NGENCOL;
    static_assert(columns <= 256, "a column fits in one byte");
    std::vector<float> gen(static_cast<std::size_t>(rows) * columns * width);
    std::FILE *in = std::fopen(argv[1], "rb");
    if (in == nullptr || std::fread(gen.data(), sizeof(float), gen.size(), in) != gen.size() || std::fgetc(in) != EOF) {
        std::fprintf(stderr, "%s: cannot read a general table of %zu floats from %s\n", argv[0], gen.size(), argv[1]);
        return 1;
    }
    std::fclose(in);
    auto at = [&](int r, int c, int k) { return gen[(static_cast<std::size_t>(r) * columns + c) * width + k]; };
    std::vector<unsigned char> index(static_cast<std::size_t>(ri::kIndexed) * rows * ri::kBuckets);
    for (int q = 0; q < ri::kIndexed; ++q)
        for (int r = 0; r < rows; ++r) {
            auto value = [&](int c) {
                const double v = at(r, c, ri::kColumnOf[q]);
                return ri::kGrids[q].logarithmic ? std::log(v) : v;
            };
            int c = 0;
            for (int b = 0; b < ri::kBuckets; ++b) {
                const double y = ri::gridValue(q, b);
                while (c + 1 < columns && value(c + 1) <= y) // rows are non-decreasing
                    ++c;
                index[ri::offsetOf(q, r, rows) + b] = static_cast<unsigned char>(c);
            }
        }
    std::vector<float> map(static_cast<std::size_t>(ri::kMapBlocks) * rows * ri::kMapFloats, 0.0f);
    for (int r = 0; r + 1 < rows; ++r) {
        float *m = &map[static_cast<std::size_t>(r) * ri::kMapFloats];
        // the engine mixes these as the row's records: the same floats in every column of a row
        for (int c = 0; c < columns; ++c)
            if (at(r, c, 0) != at(r, 0, 0) || at(r, c, 3) != at(r, 0, 3)) {
                std::fprintf(stderr, "%s: row %d: p or Ts differs between columns\n", argv[0], r);
                return 1;
            }
        m[ri::kMapP] = at(r, 0, 0);
        m[ri::kMapP + 1] = at(r + 1, 0, 0);
        m[ri::kMapTs] = at(r, 0, 3);
        m[ri::kMapTs + 1] = at(r + 1, 0, 3);
        for (int piece = 0; piece < 2; ++piece) {
            const int lo = piece == 0 ? 0 : ri::kVapourLineOf<R1233zd>,
                      hi = piece == 0 ? ri::kLiquidLineOf<R1233zd> : columns - 1;
            auto meanT = [&](int c) { return 0.5 * (static_cast<double>(at(r, c, 2)) + at(r + 1, c, 2)); };
            std::vector<double> t, u;
            for (int c = lo; c <= hi; ++c) {
                t.push_back(ri::pieceVariable(piece, meanT(c)));
                u.push_back(c);
            }
            double a[4];
            cubicFit(t, u, a);
            float *p = m + ri::kMapPiece + piece * ri::kPieceFloats;
            for (int j = 0; j < 4; ++j)
                p[j] = static_cast<float>(a[j]);
        }
    }
    // The s and v blocks: the lines' values and the pieces' cubics, each piece flagged sure where its guess
    // is within one column of the crossing at the two rows and between them.
    for (int block = ri::kMapOfS; block < ri::kMapBlocks; ++block) {
        const int k = block == ri::kMapOfS ? 6 : 4;
        constexpr int liquidLine = ri::kLiquidLineOf<R1233zd>, vapourLine = ri::kVapourLineOf<R1233zd>;
        for (int r = 0; r + 1 < rows; ++r) {
            float *m = &map[ri::mapLineOf(block, r, rows)];
            m[ri::kMapP] = at(r, 0, 0);
            m[ri::kMapP + 1] = at(r + 1, 0, 0);
            m[ri::kMapLiquidLine] = at(r, liquidLine, k);
            m[ri::kMapLiquidLine + 1] = at(r + 1, liquidLine, k);
            m[ri::kMapVapourLine] = at(r, vapourLine, k);
            m[ri::kMapVapourLine + 1] = at(r + 1, vapourLine, k);
            for (int piece = 0; piece < 2; ++piece) {
                const int lo = piece == 0 ? 0 : vapourLine, hi = piece == 0 ? liquidLine : columns - 1;
                auto mean = [&](int c) { return 0.5 * (static_cast<double>(at(r, c, k)) + at(r + 1, c, k)); };
                std::vector<double> t, u;
                for (int c = lo; c <= hi; ++c) {
                    t.push_back(ri::lineVariable(block, piece, ri::lineAxis(block, mean(c))));
                    u.push_back(c);
                }
                double a[4];
                cubicFit(t, u, a);
                for (int j = 0; j < 4; ++j)
                    m[ri::kLinePiece + piece * ri::kPieceFloats + j] = static_cast<float>(a[j]);
            }
            m[ri::kMapDomeScale] =
                static_cast<float>((vapourLine - liquidLine) /
                                   (0.5 * (static_cast<double>(at(r, vapourLine, k)) + at(r + 1, vapourLine, k)) -
                                    0.5 * (static_cast<double>(at(r, liquidLine, k)) + at(r + 1, liquidLine, k))));
            auto lineT = [&](int piece, double y) { return ri::lineVariable(block, piece, ri::lineAxis(block, y)); };
            int sure = 0;
            for (int piece = 0; piece < 3; ++piece) {
                const int lo = piece == 0 ? 0 : piece == 1 ? liquidLine : vapourLine;
                const int hi = piece == 0 ? liquidLine : piece == 1 ? vapourLine : columns - 1;
                bool within = true;
                for (double fp : {0.0, 0.37, 1.0}) {
                    auto mixed = [&](int c) { return at(r, c, k) * (1.0 - fp) + at(r + 1, c, k) * fp; };
                    for (int c = lo; c < hi; ++c)
                        for (double f : {0.0, 0.5, 0.999}) {
                            const double y = mixed(c) + (mixed(c + 1) - mixed(c)) * f;
                            const double t = piece == 1 ? 0.0 : lineT(piece / 2, y);
                            const double u =
                                piece == 1
                                    ? ri::domeColumnOf<R1233zd>(y, mixed(liquidLine), m[ri::kMapDomeScale])
                                    : ri::mapColumnAt(m + ri::kLinePiece + (piece / 2) * ri::kPieceFloats, t, t * t);
                            within = within && std::fabs(u - (c + f)) < 1.0;
                        }
                }
                sure |= within ? 1 << piece : 0;
            }
            m[ri::kMapSure] = static_cast<float>(sure);
        }
    }
    std::FILE *out = std::fopen(argv[2], "wb");
    if (out == nullptr || std::fwrite(index.data(), 1, index.size(), out) != index.size() || std::fclose(out) != 0) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    out = std::fopen(argv[3], "wb");
    if (out == nullptr || std::fwrite(map.data(), sizeof(float), map.size(), out) != map.size() ||
        std::fclose(out) != 0) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[3]);
        return 1;
    }
    return 0;
}
