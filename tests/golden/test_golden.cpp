// Golden sample: a few thousand calls of every property operation of the operation table (forward values,
// derivatives, records, pipe records, solvers, state records) in both interpolation modes, compared bit
// for bit with the results recorded in golden_sample.txt. An optimisation of a hot path is result-neutral
// exactly when this test still passes.
//
// The file records the inputs as well as the outputs, so a change anywhere shows at the operation that
// changed. It also records a digest of the four tables: results are only comparable with the same tables.
//
// Regenerate (only after a deliberate change of results, and say why in the commit message):
//   cmake --build <build> --target vuv_test_golden
//   <build>/tests/golden/vuv_test_golden --regenerate <source>/tests/golden/golden_sample.txt
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Refrig.h"
#include "operations.h"
#include "vuvO1233di.h"

namespace {

using namespace RefrigerantProperties;
using namespace vuvgolden;

const Operation* findOperation(const std::string& name) {
    static const std::map<std::string, const Operation*> byName = [] {
        std::map<std::string, const Operation*> m;
        for (const Operation& op : operations())
            m[op.name] = &op;
        return m;
    }();
    const auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second;
}

RefrigerantInterface& instance() {
    static RefrigerantInterface* r = createRefrigerant();
    return *r;
}

std::uint64_t bitsOf(double v) {
    std::uint64_t u;
    std::memcpy(&u, &v, sizeof u);
    return u;
}

double fromBits(std::uint64_t u) {
    double v;
    std::memcpy(&v, &u, sizeof v);
    return v;
}

// FNV-1a over the bytes of the four tables: results are comparable only with the same tables.
std::string tablesDigest() {
    auto fnv = [](const float* data, std::size_t count) {
        std::uint64_t h = 0xcbf29ce484222325ULL;
        const auto* bytes = reinterpret_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < count * sizeof(float); ++i)
            h = (h ^ bytes[i]) * 0x100000001b3ULL;
        return h;
    };
    using F = R1233zd;
    char text[128];
    std::snprintf(text, sizeof text, "%016" PRIx64 "-%016" PRIx64 "-%016" PRIx64 "-%016" PRIx64,
                  fnv(F::GEN, sizeof F::GEN / sizeof(float)), fnv(F::SAT, sizeof F::SAT / sizeof(float)),
                  fnv(F::CON, sizeof F::CON / sizeof(float)), fnv(F::ERR, sizeof F::ERR / sizeof(float)));
    return text;
}

// A build configured with placeholder tables (all zero) cannot reproduce any recorded result.
bool placeholderTables() {
    for (float v : R1233zd::GEN)
        if (v != 0.0f)
            return false;
    return true;
}

struct Entry {
    std::string op;
    bool bilinear;
    double a, b;
    int status;
    std::vector<double> out;
};

Entry evaluate(const Operation& op, bool bilinear, double a, double b) {
    const bool saved = Use_bilinear;
    Use_bilinear = bilinear;
    double out[kMaxOutputs] = {};
    int status = 0;
    op.run(instance(), a, b, out, status);
    Use_bilinear = saved;
    return Entry{op.name, bilinear, a, b, status, std::vector<double>(out, out + op.outputs)};
}

std::string format(const Entry& e) {
    std::ostringstream line;
    char word[64];
    line << e.op << (e.bilinear ? " bil" : " bic");
    std::snprintf(word, sizeof word, " %016" PRIx64 " %016" PRIx64 " %d", bitsOf(e.a), bitsOf(e.b), e.status);
    line << word;
    for (double v : e.out) {
        std::snprintf(word, sizeof word, " %016" PRIx64, bitsOf(v));
        line << word;
    }
    return line.str();
}

bool parse(const std::string& line, Entry& e) {
    std::istringstream in(line);
    std::string mode, a, b;
    if (!(in >> e.op >> mode >> a >> b >> e.status) || (mode != "bil" && mode != "bic"))
        return false;
    e.bilinear = mode == "bil";
    e.a = fromBits(std::stoull(a, nullptr, 16));
    e.b = fromBits(std::stoull(b, nullptr, 16));
    std::string word;
    e.out.clear();
    while (in >> word)
        e.out.push_back(fromBits(std::stoull(word, nullptr, 16)));
    return true;
}

// ---- the sample ----

struct Quantities {
    double p, x, T, Ts, h, s, v, dTsh;
    bool twoPhase;
};

Quantities quantitiesAt(double p, double x) {
    const bool saved = Use_bilinear;
    Use_bilinear = true;
    GenRefProperties rec{};
    int status = 0;
    instance().computeGenValues_px(p, x, &rec, status);
    Use_bilinear = saved;
    return Quantities{p, x, rec.T, rec.Ts, rec.h, rec.s, rec.v, rec.T - rec.Ts, 0.0 < x && x < 1.0};
}

bool stemValue(const Quantities& q, const std::string& stem, double& out) {
    const std::map<std::string, double> values = {{"p", q.p}, {"x", q.x}, {"T", q.T}, {"Ts", q.Ts},
                                                  {"h", q.h}, {"s", q.s}, {"v", q.v}, {"dTsh", q.dTsh}};
    const auto it = values.find(stem);
    if (it == values.end())
        return false;
    out = it->second;
    return true;
}

// States across the table: liquid, dome and vapour at low, middle and high pressure; for the operations at
// (p, x) also the edges, a stored row pressure, the x that scale just below a grid column, and states
// outside the table that are extrapolated.
const double kValidStates[][2] = {{6000.0, -1.0},    {20000.0, 0.3},   {50000.0, 1.5},   {100000.0, -0.5},
                                  {250000.0, 0.73},  {300000.0, 1.2},  {600000.0, -0.2}, {1000000.0, 0.5},
                                  {1500000.0, 1.05}, {1900000.0, -0.1}};
const double kEdgeStates[][2] = {{5000.0, -2.12},     {2000000.0, 2.12}, {4000.0, 0.5},   {2500000.0, -0.5},
                                 {80929.28125, 0.58}, {100000.0, -1.12}, {100000.0, 2.5}, {300000.0, -2.5}};

std::vector<Entry> sample() {
    std::vector<Entry> entries;
    for (const Operation& op : operations()) {
        std::string first, second;
        const bool atPx = op.pair == "px" || op.pair == "p";
        if (!atPx && !splitPair(op.pair, first, second)) {
            std::fprintf(stderr, "input pair of %s not understood\n", op.name.c_str());
            continue;
        }
        std::vector<std::pair<double, double>> inputs;
        for (const auto& st : kValidStates) {
            if (atPx) {
                inputs.push_back({st[0], st[1]});
                continue;
            }
            const Quantities q = quantitiesAt(st[0], st[1]);
            double a = 0.0, b = 0.0;
            stemValue(q, first, a);
            stemValue(q, second, b);
            inputs.push_back({a, b});
        }
        // Edge states: all of them at (p, x); for the solvers three extrapolated states, where markers and
        // failure codes are made.
        for (std::size_t i = 0; i < std::size(kEdgeStates); ++i) {
            const auto& st = kEdgeStates[i];
            if (atPx) {
                inputs.push_back({st[0], st[1]});
            } else if (i == 2 || i == 3 || i == 6) {
                const Quantities q = quantitiesAt(st[0], st[1]);
                double a = 0.0, b = 0.0;
                stemValue(q, first, a);
                stemValue(q, second, b);
                inputs.push_back({a, b});
            }
        }
        for (bool bilinear : {true, false})
            for (const auto& in : inputs)
                entries.push_back(evaluate(op, bilinear, in.first, in.second));
    }
    return entries;
}

std::string goldenPath() { return VUV_GOLDEN_FILE; }

struct Golden {
    std::string digest;
    std::vector<Entry> entries;
    bool readable = false;
};

Golden readGolden(const std::string& path) {
    Golden g;
    std::ifstream in(path);
    if (!in)
        return g;
    g.readable = true;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("# tables ", 0) == 0)
            g.digest = line.substr(9);
        if (line.empty() || line[0] == '#')
            continue;
        Entry e;
        if (parse(line, e))
            g.entries.push_back(e);
        else
            ADD_FAILURE() << "unreadable golden line: " << line;
    }
    return g;
}

class GoldenSample : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { golden_ = new Golden(readGolden(goldenPath())); }
    static void TearDownTestSuite() {
        delete golden_;
        golden_ = nullptr;
    }
    void SetUp() override {
        if (placeholderTables())
            GTEST_SKIP() << "built with placeholder tables";
        ASSERT_TRUE(golden_->readable) << goldenPath() << " is missing";
        ASSERT_EQ(golden_->digest, tablesDigest())
            << "the tables differ from the ones the golden sample was recorded with: a generator change, not an "
               "engine change; regenerate the sample (see the head of this file)";
    }
    static Golden* golden_;
};
Golden* GoldenSample::golden_ = nullptr;

TEST_F(GoldenSample, EveryOperationIsRecordedInBothModes) {
    std::set<std::pair<std::string, bool>> recorded;
    for (const Entry& e : golden_->entries)
        recorded.insert({e.op, e.bilinear});
    for (const Operation& op : operations())
        for (bool bilinear : {true, false})
            EXPECT_TRUE(recorded.count({op.name, bilinear}))
                << op.name << (bilinear ? " (bilinear)" : " (bicubic)") << " has no golden results: regenerate";
}

TEST_F(GoldenSample, ResultsAreBitIdentical) {
    std::map<std::string, int> mismatchesPerOperation;
    int shown = 0;
    for (const Entry& want : golden_->entries) {
        const Operation* op = findOperation(want.op);
        if (op == nullptr) {
            ADD_FAILURE() << "golden sample names an unknown operation " << want.op;
            continue;
        }
        const Entry got = evaluate(*op, want.bilinear, want.a, want.b);
        bool same = got.status == want.status && got.out.size() == want.out.size();
        for (std::size_t i = 0; same && i < got.out.size(); ++i)
            same = bitsOf(got.out[i]) == bitsOf(want.out[i]);
        if (same)
            continue;
        ++mismatchesPerOperation[want.op];
        if (shown++ < 20) {
            std::ostringstream diff;
            diff.precision(17);
            diff << want.op << (want.bilinear ? " bilinear" : " bicubic") << " at (" << want.a << ", " << want.b
                 << "): status " << want.status << " -> " << got.status;
            for (std::size_t i = 0; i < std::min(got.out.size(), want.out.size()); ++i)
                if (bitsOf(got.out[i]) != bitsOf(want.out[i]))
                    diff << "; [" << i << "] " << want.out[i] << " -> " << got.out[i];
            ADD_FAILURE() << diff.str();
        }
    }
    std::ostringstream summary;
    for (const auto& [name, count] : mismatchesPerOperation)
        summary << " " << name << "(" << count << ")";
    EXPECT_TRUE(mismatchesPerOperation.empty()) << "operations whose results changed:" << summary.str();
    EXPECT_GT(golden_->entries.size(), 1000u) << "the golden sample is too small to prove anything";
}

int regenerate(const std::string& path) {
    if (placeholderTables()) {
        std::fprintf(stderr, "refusing to record results of placeholder tables\n");
        return 1;
    }
    const std::vector<Entry> entries = sample();
    std::ofstream out(path);
    out << "# Golden results of vuvO1233di: operation, mode, the two inputs, status and outputs as IEEE-754 bits.\n"
        << "# Written by vuv_test_golden --regenerate; do not edit.\n"
        << "# tables " << tablesDigest() << "\n";
    for (const Entry& e : entries)
        out << format(e) << "\n";
    std::printf("%zu calls written to %s\n", entries.size(), path.c_str());
    return out ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--regenerate")
        return regenerate(argv[2]);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
