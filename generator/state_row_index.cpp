// The row index of the state entry (engine/state_row_index.h) from a general table:
//   vuvgen_row_index GEN.bin OUT.bin
// One byte per step: the last column of the row whose value is at most the step's value.
#include <cmath>
#include <cstdio>
#include <vector>

#include "R1233zd.h"
#include "state_row_index.h"

int main(int argc, char **argv) {
    using RefrigerantProperties::R1233zd;
    namespace ri = RefrigerantProperties::row_index;
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s GEN.bin OUT.bin\n", argv[0]);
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
    std::vector<unsigned char> index(static_cast<std::size_t>(ri::kIndexed) * rows * ri::kBuckets);
    for (int q = 0; q < ri::kIndexed; ++q)
        for (int r = 0; r < rows; ++r) {
            auto value = [&](int c) {
                const double v = gen[(static_cast<std::size_t>(r) * columns + c) * width + ri::kColumnOf[q]];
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
    std::FILE *out = std::fopen(argv[2], "wb");
    if (out == nullptr || std::fwrite(index.data(), 1, index.size(), out) != index.size() || std::fclose(out) != 0) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
