// Golden sample: a few thousand calls of every property operation of the operation table (forward values,
// derivatives, records, pipe records, solvers, state records) in both interpolation modes, compared bit
// for bit with the results recorded in golden_sample.txt. An optimisation of a hot path is result-neutral
// exactly when this test still passes.
//
// The file records the inputs as well as the outputs, so a change anywhere shows at the operation that
// changed. It also records a digest of the four tables. The tables are generated at build time with the
// build machine's maths library, and another one may round the last bit of some table values otherwise;
// then the digest differs, the test says so, and the results must agree to a tight relative tolerance
// (kTolerance) and in every status code instead of bit for bit.
//
// The original data set is recorded in golden_sample.txt, the current one in golden_sample_current.txt.
//
// Regenerate (only after a deliberate change of results, and say why in the commit message):
//   cmake --build <build> --target vuv_test_golden
//   <build>/tests/golden/vuv_test_golden --regenerate <source>/tests/golden/golden_sample.txt
//   <build>/tests/golden/vuv_test_golden --regenerate <source>/tests/golden/golden_sample_current.txt current
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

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

// The data set being recorded or compared: the original (golden_sample.txt) or the current one
// (golden_sample_current.txt), each with an instance of its own.
enum class Dataset { Original, Current };
Dataset gDataset = Dataset::Original;

RefrigerantInterface& instance() {
    static RefrigerantInterface* original = createRefrigerantDataset("original");
    static RefrigerantInterface* current = createRefrigerantDataset("current");
    return gDataset == Dataset::Original ? *original : *current;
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

// FNV-1a over the bytes of the four tables of fluid class F: results are comparable only with the same tables.
template <class F> std::string digestOf() {
    auto fnv = [](const float* data, std::size_t count) {
        std::uint64_t h = 0xcbf29ce484222325ULL;
        const auto* bytes = reinterpret_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < count * sizeof(float); ++i)
            h = (h ^ bytes[i]) * 0x100000001b3ULL;
        return h;
    };
    char text[128];
    std::snprintf(text, sizeof text, "%016" PRIx64 "-%016" PRIx64 "-%016" PRIx64 "-%016" PRIx64,
                  fnv(F::GEN, sizeof F::GEN / sizeof(float)), fnv(F::SAT, sizeof F::SAT / sizeof(float)),
                  fnv(F::CON, sizeof F::CON / sizeof(float)), fnv(F::ERR, sizeof F::ERR / sizeof(float)));
    return text;
}

std::string tablesDigest() {
    return gDataset == Dataset::Original ? digestOf<R1233zd>() : digestOf<R1233zdCurrent>();
}

// A build configured with placeholder tables (all zero) cannot reproduce any recorded result.
template <class F> bool placeholder() {
    for (float v : F::GEN)
        if (v != 0.0f)
            return false;
    return true;
}
bool placeholderTables() { return gDataset == Dataset::Original ? placeholder<R1233zd>() : placeholder<R1233zdCurrent>(); }

struct Entry {
    std::string op;
    bool bilinear;
    double a, b;
    int status;
    std::vector<double> out;
};

// The saturated pipe derivative records leave the caller's status as it was; every other surface (batch,
// Python, Octave, Fortran, the tool) reports for them the status of the batch, which the sample records.
int surfaceStatus(const Operation& op, double a, double b, int status) {
    if (op.name != "computeDpSatValuesPipe_px" && op.name != "computeDxSatValuesPipe_px")
        return status;
    const int index = vuvBatchFind(op.name.c_str());
    double fields[kMaxOutputs];
    double* outputs[kMaxOutputs];
    std::ptrdiff_t strides[kMaxOutputs] = {};
    for (int k = 0; k < kMaxOutputs; ++k)
        outputs[k] = &fields[k];
    int batchStatus = -1;
    if (vuvBatchEval(&instance(), index, 1, &a, 0, &b, 0, outputs, strides, &batchStatus, 0) != 0)
        return -1;
    return batchStatus;
}

Entry evaluate(const Operation& op, bool bilinear, double a, double b) {
    const bool saved = Use_bilinear;
    Use_bilinear = bilinear;
    double out[kMaxOutputs] = {};
    int status = 0;
    op.run(instance(), a, b, out, status);
    status = surfaceStatus(op, a, b, status);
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

std::string goldenPath() { return gDataset == Dataset::Original ? VUV_GOLDEN_FILE : VUV_GOLDEN_CURRENT_FILE; }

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

// Results of tables whose values differ in their last bits (another maths library) agree with the recording
// to these distances, relative to the size of each output, at states inside the tables; a real change of
// results lies far outside them. Measured with one value in 64 changed in its last bit: 1.3e-6 for values
// (a state solved from a small superheat), 5.3e-4 for derivatives.
constexpr double kTolerance = 1e-5;
constexpr double kDerivativeTolerance = 3e-3;

bool agree(double want, double got, double tolerance, double scale) {
    if (want == got)
        return true;
    if (std::isnan(want) || std::isnan(got))
        return std::isnan(want) && std::isnan(got);
    if (std::isinf(want) || std::isinf(got))
        return want == got;
    return std::fabs(got - want) <= tolerance * scale;
}

// Derivatives come from differences of neighbouring table values, so a last-bit change of a value moves them
// by far more, relatively, than the values themselves.
bool isDerivative(const std::string& op) {
    static const std::set<std::string> columnDerivatives = {"hp_px", "hx_px", "vp_px", "vx_px", "drhodh_px",
                                                            "drhodp_px", "drhodp_ph", "drhodh_ph"};
    if (columnDerivatives.count(op) || op.find("Dx") != std::string::npos || op.find("Dp") != std::string::npos)
        return true;
    const std::size_t cut = op.rfind('_');
    const std::string stem = op.substr(0, cut);
    return stem.size() > 2 && stem[0] == 'd' && (stem.find("dx", 1) != std::string::npos || stem.find("dp", 1) != std::string::npos) &&
           op.substr(cut) == "_px";
}

using StateKey = std::tuple<std::string, bool, std::uint64_t, std::uint64_t>;

// The status of the general state record of each recorded input pair and state: the sample calls every
// operation of a pair at the same inputs, so it tells which calls lie inside the tables.
std::map<StateKey, int> recordStatuses(const std::vector<Entry>& recorded) {
    std::map<StateKey, int> statuses;
    for (const Entry& e : recorded)
        if (e.op.rfind("computeGenValues_", 0) == 0)
            statuses[{e.op.substr(17), e.bilinear, bitsOf(e.a), bitsOf(e.b)}] = e.status;
    return statuses;
}

// Inside the tables: the state record of the call's inputs reports a valid single-phase or two-phase state.
// Outside, results are extrapolated, which magnifies any change of the table values without bound.
bool insideTables(const Entry& e, const Operation& op, const std::map<StateKey, int>& statuses) {
    const std::string pair = op.pair == "p" ? "px" : op.pair;
    const auto it = statuses.find({pair, e.bilinear, bitsOf(e.a), bitsOf(e.b)});
    return it != statuses.end() && (it->second == 0 || it->second == 501);
}

struct Comparison {
    std::size_t compared = 0;
    std::size_t comparedInside = 0; // a tolerance comparison leaves out the calls outside the tables
    std::map<std::string, int> mismatchesPerOperation;
    std::vector<std::string> shown; // the first differences, spelled out
    double largestValueDifference = 0.0;      // relative, inside the tables
    double largestDerivativeDifference = 0.0; // relative, inside the tables
};

// Evaluates every recorded call again and compares it with the recording: every call bit for bit, or the
// calls inside the tables with the same status and outputs within the tolerance of their kind.
Comparison compareWithRecording(const std::vector<Entry>& recorded, bool bitForBit) {
    const std::map<StateKey, int> statuses = recordStatuses(recorded);
    // Each output's scale: its largest finite magnitude over the operation's recorded calls inside the tables.
    // A difference of two close values (superheat, glide) or a value near zero is then judged against the
    // size of the quantity, not against its own smallness.
    std::map<std::pair<std::string, std::size_t>, double> scales;
    for (const Entry& e : recorded) {
        const Operation* op = findOperation(e.op);
        if (op == nullptr || !insideTables(e, *op, statuses))
            continue;
        for (std::size_t i = 0; i < e.out.size(); ++i)
            if (std::isfinite(e.out[i]) && std::fabs(e.out[i]) < 1e8) // not a marker value
                scales[{e.op, i}] = std::max(scales[{e.op, i}], std::fabs(e.out[i]));
    }
    Comparison c;
    for (const Entry& want : recorded) {
        const Operation* op = findOperation(want.op);
        if (op == nullptr) {
            ADD_FAILURE() << "golden sample names an unknown operation " << want.op;
            continue;
        }
        const Entry got = evaluate(*op, want.bilinear, want.a, want.b);
        ++c.compared;
        const bool inside = insideTables(want, *op, statuses);
        const bool derivative = isDerivative(want.op);
        if (!bitForBit && !inside)
            continue; // extrapolated: any table change shows magnified, and so may a solver's outcome there
        const double tolerance = derivative ? kDerivativeTolerance : kTolerance;
        c.comparedInside += inside ? 1 : 0;
        std::vector<std::size_t> differing;
        for (std::size_t i = 0; i < std::min(got.out.size(), want.out.size()); ++i) {
            const double w = want.out[i], g = got.out[i];
            const double scale = std::max({scales[{want.op, i}], std::fabs(w), 1e-300});
            if (bitForBit ? bitsOf(w) != bitsOf(g) : !agree(w, g, tolerance, scale))
                differing.push_back(i);
            if (inside && std::isfinite(w) && std::isfinite(g)) {
                double& largest = derivative ? c.largestDerivativeDifference : c.largestValueDifference;
                largest = std::max(largest, std::fabs(g - w) / scale);
            }
        }
        if (got.status == want.status && got.out.size() == want.out.size() && differing.empty())
            continue;
        ++c.mismatchesPerOperation[want.op];
        if (c.shown.size() < 20) {
            std::ostringstream diff;
            diff.precision(17);
            diff << want.op << (want.bilinear ? " bilinear" : " bicubic") << " at (" << want.a << ", " << want.b
                 << ")" << (inside ? "" : " outside the tables") << ": status " << want.status << " -> "
                 << got.status;
            for (std::size_t i : differing)
                diff << "; [" << i << "] " << want.out[i] << " -> " << got.out[i];
            c.shown.push_back(diff.str());
        }
    }
    return c;
}

std::string summary(const Comparison& c) {
    std::ostringstream text;
    for (const auto& [name, count] : c.mismatchesPerOperation)
        text << " " << name << "(" << count << ")";
    for (const std::string& line : c.shown)
        text << "\n  " << line;
    return text.str();
}

// How the recording is compared with this build, in words for the test log.
std::string comparisonNote(const std::string& recordedDigest, const std::string& buildDigest) {
    if (recordedDigest == buildDigest)
        return "tables identical to the recorded ones (digest " + buildDigest + "): results compared bit for bit";
    std::ostringstream note;
    note << "the table digest differs from the recorded one (recorded " << recordedDigest << ", this build "
         << buildDigest << "), as when another maths library generated the tables: the calls inside the tables "
         << "compared with exact status codes and outputs within " << kTolerance << " (derivatives "
         << kDerivativeTolerance << ") of their size; extrapolated calls not compared";
    return note.str();
}

// Changes the last bit of half the values of the four tables in place, as another maths library may when it
// generates them, and restores the tables when it goes out of scope. Which values change depends on the value
// alone, as with a different rounding: equal values (a temperature and its saturation temperature in the
// dome, a row's pressure) stay equal.
class TablesWithOtherLastBits {
  public:
    TablesWithOtherLastBits() {
        using F = R1233zd;
        regions_ = {{const_cast<float*>(F::GEN), std::size(F::GEN)},
                    {const_cast<float*>(F::SAT), std::size(F::SAT)},
                    {const_cast<float*>(F::CON), std::size(F::CON)},
                    {const_cast<float*>(F::ERR), std::size(F::ERR)}};
        for (const Region& r : regions_)
            saved_.emplace_back(r.data, r.data + r.count);
        protect(PROT_READ | PROT_WRITE);
        for (const Region& r : regions_)
            for (std::size_t i = 0; i < r.count; ++i)
                if (std::isfinite(r.data[i]) && r.data[i] != 0.0f) {
                    std::uint32_t bits;
                    std::memcpy(&bits, &r.data[i], sizeof bits);
                    bits ^= ((bits * 0x9E3779B1u) >> 26) == 0 ? 1u : 0u; // one value in 64
                    std::memcpy(&r.data[i], &bits, sizeof bits);
                }
    }
    ~TablesWithOtherLastBits() {
        for (std::size_t k = 0; k < regions_.size(); ++k)
            std::copy(saved_[k].begin(), saved_[k].end(), regions_[k].data);
        protect(PROT_READ);
    }
    bool writable() const { return writable_; }
    TablesWithOtherLastBits(const TablesWithOtherLastBits&) = delete;
    TablesWithOtherLastBits& operator=(const TablesWithOtherLastBits&) = delete;

  private:
    struct Region {
        float* data;
        std::size_t count;
    };
    void protect(int flags) {
        const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
        for (const Region& r : regions_) {
            const auto begin = reinterpret_cast<std::uintptr_t>(r.data) & ~(page - 1);
            const auto end = reinterpret_cast<std::uintptr_t>(r.data + r.count);
            writable_ = mprotect(reinterpret_cast<void*>(begin), end - begin, flags) == 0;
            if (!writable_)
                return;
        }
    }
    std::vector<Region> regions_;
    std::vector<std::vector<float>> saved_;
    bool writable_ = false;
};

template <Dataset D> class GoldenSampleOf : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        gDataset = D;
        golden_ = new Golden(readGolden(goldenPath()));
        gDataset = Dataset::Original;
    }
    static void TearDownTestSuite() {
        delete golden_;
        golden_ = nullptr;
    }
    void SetUp() override {
        gDataset = D;
        ASSERT_FALSE(placeholderTables()) << "built with placeholder tables: no recorded result can be reproduced";
        ASSERT_TRUE(golden_->readable) << goldenPath() << " is missing";
        ASSERT_GT(golden_->entries.size(), 1000u) << "the golden sample is too small to prove anything";
    }
    void TearDown() override { gDataset = Dataset::Original; }
    static Golden* golden_;
};
template <Dataset D> Golden* GoldenSampleOf<D>::golden_ = nullptr;
using GoldenSample = GoldenSampleOf<Dataset::Original>;
using GoldenSampleCurrent = GoldenSampleOf<Dataset::Current>;

void expectEveryOperationRecorded(const Golden& golden) {
    std::set<std::pair<std::string, bool>> recorded;
    for (const Entry& e : golden.entries)
        recorded.insert({e.op, e.bilinear});
    for (const Operation& op : operations())
        for (bool bilinear : {true, false})
            EXPECT_TRUE(recorded.count({op.name, bilinear}))
                << op.name << (bilinear ? " (bilinear)" : " (bicubic)") << " has no golden results: regenerate";
}

// Bit for bit with the recorded tables; to kTolerance when this build's tables differ in their last bits.
void expectResultsMatch(const Golden& golden);

TEST_F(GoldenSample, EveryOperationIsRecordedInBothModes) { expectEveryOperationRecorded(*golden_); }
TEST_F(GoldenSample, ResultsMatchTheRecording) { expectResultsMatch(*golden_); }
TEST_F(GoldenSampleCurrent, EveryOperationIsRecordedInBothModes) { expectEveryOperationRecorded(*golden_); }
TEST_F(GoldenSampleCurrent, ResultsMatchTheRecording) { expectResultsMatch(*golden_); }

void expectResultsMatch(const Golden& golden) {
    const Golden* golden_ = &golden;
    const std::string buildDigest = tablesDigest();
    const bool sameTables = golden_->digest == buildDigest;
    const std::string note = comparisonNote(golden_->digest, buildDigest);
    std::printf("%s\n", note.c_str());
    ::testing::Test::RecordProperty("comparison", note);
    const Comparison c = compareWithRecording(golden_->entries, sameTables);
    std::printf("%zu calls evaluated, %zu compared\n", c.compared, sameTables ? c.compared : c.comparedInside);
    EXPECT_EQ(golden_->entries.size(), c.compared);
    EXPECT_TRUE(c.mismatchesPerOperation.empty()) << note << "\noperations whose results changed:" << summary(c);
}

// Another maths library: tables whose values differ in their last bits give results that differ from the
// recording, a bit-for-bit comparison would fail the build, and the tolerance comparison passes it.
TEST_F(GoldenSample, TablesWithOtherLastBitsPassWithinTheTolerance) {
    const std::string ownDigest = tablesDigest();
    TablesWithOtherLastBits otherLibm;
    ASSERT_TRUE(otherLibm.writable()) << "cannot make the tables writable to change their last bits";
    const std::string buildDigest = tablesDigest();
    ASSERT_NE(ownDigest, buildDigest);
    ASSERT_NE(golden_->digest, buildDigest);
    EXPECT_NE(std::string::npos, comparisonNote(golden_->digest, buildDigest).find("table digest differs"));

    const Comparison bitForBit = compareWithRecording(golden_->entries, true);
    EXPECT_GT(bitForBit.mismatchesPerOperation.size(), 100u) << "changed tables must change many results";
    const Comparison tolerant = compareWithRecording(golden_->entries, false);
    EXPECT_TRUE(tolerant.mismatchesPerOperation.empty())
        << "operations outside the tolerance with last-bit table changes:" << summary(tolerant);
    EXPECT_GT(tolerant.comparedInside, tolerant.compared / 2) << "most calls must be compared to a tolerance";
    std::printf("last-bit table changes: %zu operations differ bit for bit; inside the tables (%zu of %zu calls) the "
                "largest relative difference is %.3g for values and %.3g for derivatives\n",
                bitForBit.mismatchesPerOperation.size(), tolerant.comparedInside, tolerant.compared,
                tolerant.largestValueDifference, tolerant.largestDerivativeDifference);
}

// The tolerance does not hide a real change: one output moved by 1e-4 relative, or one status changed, fails.
TEST_F(GoldenSample, TheToleranceStillCatchesAChangedResult) {
    std::vector<Entry> recorded;
    for (const Entry& e : golden_->entries)
        if (e.op == "computeGenValues_Th" || e.op == "T_px" || e.op == "computeGenValues_px")
            recorded.push_back(e);
    ASSERT_FALSE(recorded.empty());
    ASSERT_TRUE(compareWithRecording(recorded, false).mismatchesPerOperation.empty());

    std::vector<Entry> movedValue = recorded;
    auto withValue = std::find_if(movedValue.begin(), movedValue.end(),
                                  [](const Entry& e) { return e.op == "T_px" && e.a == 100000.0 && e.b == -0.5; });
    ASSERT_NE(movedValue.end(), withValue);
    withValue->out[0] *= 1.0 + 1e-4;
    const Comparison value = compareWithRecording(movedValue, false);
    EXPECT_EQ((std::map<std::string, int>{{"T_px", 1}}), value.mismatchesPerOperation) << summary(value);

    std::vector<Entry> movedStatus = recorded;
    auto record = std::find_if(movedStatus.begin(), movedStatus.end(),
                               [](const Entry& e) { return e.op == "computeGenValues_Th" && e.status == 0; });
    ASSERT_NE(movedStatus.end(), record);
    record->status = 501;
    const Comparison status = compareWithRecording(movedStatus, false);
    EXPECT_EQ((std::map<std::string, int>{{"computeGenValues_Th", 1}}), status.mismatchesPerOperation)
        << summary(status);
}

int regenerate(const std::string& path, const std::string& dataset) {
    if (dataset != "original" && dataset != "current") {
        std::fprintf(stderr, "unknown data set '%s' (original or current)\n", dataset.c_str());
        return 2;
    }
    gDataset = dataset == "original" ? Dataset::Original : Dataset::Current;
    if (placeholderTables()) {
        std::fprintf(stderr, "refusing to record results of placeholder tables\n");
        return 1;
    }
    const std::vector<Entry> entries = sample();
    std::ofstream out(path);
    out << "# Golden results of vuvO1233di" << (gDataset == Dataset::Current ? ", current data set" : "")
        << ": operation, mode, the two inputs, status and outputs as IEEE-754 bits.\n"
        << "# Written by vuv_test_golden --regenerate; do not edit.\n"
        << "# tables " << tablesDigest() << "\n";
    for (const Entry& e : entries)
        out << format(e) << "\n";
    std::printf("%zu calls written to %s\n", entries.size(), path.c_str());
    return out ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if ((argc == 3 || argc == 4) && std::string(argv[1]) == "--regenerate")
        return regenerate(argv[2], argc == 4 ? argv[3] : "original");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
