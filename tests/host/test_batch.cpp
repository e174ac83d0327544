// The batch exports seen from a host: the catalogue follows the dispatch table, every operation over
// arrays gives the bits of one call per state through the dispatch table (both interpolation modes,
// any strides), errors are reported without touching the arrays, and threads on disjoint arrays agree
// with a single-threaded run.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "batch_layouts.h"
#include "library.h"
#include "slot_list.h"
#include "states.h"

namespace {

using namespace hosttest;

using CountOpsFn = int (*)();
using FindFn = int (*)(const char*);
using NameFn = const char* (*)(int);
using IntOfOpFn = int (*)(int);
using NameOfFn = const char* (*)(int, int);
using EvalFn = int (*)(void*, int, std::size_t, const double*, std::ptrdiff_t, const double*, std::ptrdiff_t,
                       double* const*, const std::ptrdiff_t*, int*, std::ptrdiff_t);

// A small deterministic generator, the same states on every run.
class SplitMix {
  public:
    // The seed is the whole starting state, so two generators built from the same seed give the
    // same sequence.
    explicit SplitMix(std::uint64_t seed) : s_(seed) {}
    // Advances the state by a fixed odd increment and mixes a copy of it, leaving the state itself
    // unmixed. The arithmetic is unsigned, so overflow wraps modulo 2^64 by definition instead of
    // being undefined.
    double uniform() {
        std::uint64_t z = (s_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        // Dropping 11 bits leaves 53, the precision of a double, so the conversion is exact.
        // Scaling by 2^-53 gives values from 0 up to 1 - 2^-53; 1.0 itself cannot occur.
        return static_cast<double>((z ^ (z >> 31)) >> 11) * 0x1.0p-53;
    }

  private:
    std::uint64_t s_;
};

// The order is relied on below: instances[0] is reported under the first name and instances[1]
// under the second.
constexpr const char* kDatasets[] = {"original", "current"};

// Negative return codes of eval as the tests expect them; 0 means success.
constexpr int kEOp = -1, kENoInstance = -2, kEEmpty = -3, kENull = -4;

// The batch entry points, looked up by export name once at construction. Batch keeps bare function
// pointers and no reference to the Library, so the tests declare the Library first and it is
// destroyed after the Batch.
struct Batch {
    explicit Batch(const Library& lib)
        : count(lib.need<CountOpsFn>("vuvBatchCount")), find(lib.need<FindFn>("vuvBatchFind")),
          name(lib.need<NameFn>("vuvBatchName")), inputs(lib.need<IntOfOpFn>("vuvBatchInputs")),
          outputs(lib.need<IntOfOpFn>("vuvBatchOutputs")), inputName(lib.need<NameOfFn>("vuvBatchInputName")),
          outputName(lib.need<NameOfFn>("vuvBatchOutputName")), hasStatus(lib.need<IntOfOpFn>("vuvBatchHasStatus")),
          eval(lib.need<EvalFn>("vuvBatchEval")) {}
    CountOpsFn count;
    FindFn find;
    NameFn name;
    IntOfOpFn inputs, outputs;
    NameOfFn inputName, outputName;
    IntOfOpFn hasStatus;
    // Takes the instance, operation number and state count, then both inputs with a stride after
    // each, the list of output columns with the list of their strides, and the status array with
    // its stride. Strides count bytes, not elements, as the callers' sizeof arguments show.
    EvalFn eval;
};

// Decides which slots take part in the catalogue. The tests number operations by counting the
// slots accepted here in table order, so a wrong answer for one shape would shift the number of
// each later operation.
bool numeric(Shape s) {
    return s == Shape::A || s == Shape::B || s == Shape::C || s == Shape::X || s == Shape::R || s == Shape::P ||
           s == Shape::Conc;
}

// Meaningful just for shapes that numeric() accepts: anything other than C and B falls through to
// 2.
int inputCount(Shape s) { return s == Shape::C ? 0 : s == Shape::B ? 1 : 2; }

// The record fields a slot writes: those that come back the same whatever the record held before.
std::vector<int> writtenFields(void* object, int slot, double a, double b) {
    // The same call runs twice with two different fill values for the record. A field counts as
    // written when it differs from the fill in both runs, so a result that happens to equal one
    // fill value is the single kind that would be missed.
    SlotResult first, second;
    callSlot(object, slot, a, b, first, 1.25e300);
    callSlot(object, slot, a, b, second, -3.5e-300);
    std::vector<int> out;
    // A plain value needs no comparison: its result is field 0. The record shapes go through the
    // comparison below even when they report one field or none.
    if (first.count <= 1 && (kSlots[slot].shape != Shape::R && kSlots[slot].shape != Shape::P &&
                             kSlots[slot].shape != Shape::Conc)) {
        out.push_back(0);
        return out;
    }
    // NaN compares unequal to both fill values, so a field written as NaN still counts. The
    // indices come out ascending, which lets callers pair the k-th entry with batch output k.
    for (int k = 0; k < first.count; ++k)
        if (first.values[k] != 1.25e300 && second.values[k] != -3.5e-300)
            out.push_back(k);
    return out;
}

// Whether a slot writes its status argument (at a sane state and at a NaN one).
bool setsStatus(void* object, int slot) {
    const Arguments args = saneArguments(referenceState(object, 300000.0, 1.2), slot);
    for (double a : {args.a, std::numeric_limits<double>::quiet_NaN()}) {
        SlotResult r;
        callSlot(object, slot, a, args.b, r, 0.0, -777);
        if (r.status != -777)
            return true;
    }
    return false;
}

// Inputs of every operation: its pair at states across the table and the dome, then hostile values.
struct Inputs {
    // Parallel arrays: a[i] and b[i] together are the two inputs of state i.
    std::vector<double> a, b;
};

// Builds 18 states: 12 points converted to the slot's own input pair, then 6 raw hostile pairs.
// Entry 0 has to stay an ordinary state, because the comparison test uses it to find the fields
// the operation writes.
Inputs inputsFor(void* object, int slot) {
    static const StatePoint points[] = {{300000.0, 1.2},  {120000.0, -0.15}, {800000.0, 0.4},  {1800000.0, 1.6},
                                        {6000.0, 0.05},   {45000.0, 0.95},   {250000.0, 2.0},  {1500000.0, -1.0},
                                        {90000.0, 0.0},   {90000.0, 1.0},    {600000.0, 1.05}, {20000.0, -1.9}};
    Inputs in;
    for (const StatePoint& point : points) {
        // The point is given as (p, x) and translated through the library's forward operations.
        // For T_ph at (300000, 1.2) this yields a = 300000 and b = the enthalpy h_px returns
        // there. A slot whose name has no underscore, such as pc, gets (0, 0).
        const Arguments args = saneArguments(referenceState(object, point.p, point.x), slot);
        in.a.push_back(args.a);
        in.b.push_back(args.b);
    }
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    // These pairs are used as they stand, whatever quantities the slot takes. What matters is that
    // batch and single call agree on them, not that the result has a physical meaning.
    const double hostile[][2] = {{nan, 0.5}, {300000.0, nan}, {inf, -inf}, {1e300, 1e-300}, {-5.0, 0.3}, {0.0, 0.0}};
    for (const auto& h : hostile) {
        in.a.push_back(h[0]);
        in.b.push_back(h[1]);
    }
    return in;
}

TEST(Batch, CatalogueFollowsTheDispatchTable) {
    Library lib;
    Batch batch(lib);
    lib.need<VoidFn>("InitialDll")();
    void* object = *lib.data<void*>("pgRefrigerant");
    int op = 0;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const Slot& s = kSlots[slot];
        if (!numeric(s.shape)) {
            EXPECT_EQ(-1, batch.find(s.name)) << s.name << " is not a numeric operation";
            continue;
        }
        ASSERT_LT(op, batch.count());
        EXPECT_STREQ(s.name, batch.name(op));
        EXPECT_EQ(op, batch.find(s.name));
        EXPECT_EQ(inputCount(s.shape), batch.inputs(op)) << s.name;
        // A status wherever the operation sets one; a record that leaves its status as it was may have none in
        // the batch (Batch.NoStatusCallsAHostileStateValid judges what it reports where it has one).
        const bool status = s.shape == Shape::X || s.shape == Shape::R || s.shape == Shape::P;
        if (!status) {
            EXPECT_EQ(0, batch.hasStatus(op)) << s.name;
        } else if (setsStatus(object, slot)) {
            EXPECT_EQ(1, batch.hasStatus(op)) << s.name;
        }
        // the outputs are exactly the fields the operation writes
        const Arguments args = saneArguments(referenceState(object, 300000.0, 1.2), slot);
        EXPECT_EQ(static_cast<int>(writtenFields(object, slot, args.a, args.b).size()), batch.outputs(op)) << s.name;
        for (int k = 0; k < batch.outputs(op); ++k)
            EXPECT_NE(nullptr, batch.outputName(op, k)) << s.name << " output " << k;
        EXPECT_EQ(nullptr, batch.outputName(op, batch.outputs(op)));
        // the input names spell the operation's suffix
        if (batch.inputs(op) == 2) {
            const char* q1;
            const char* q2;
            char buffer[2][8];
            ASSERT_TRUE(inputPair(s.name, q1, q2, buffer)) << s.name;
            EXPECT_STREQ(q1, batch.inputName(op, 0)) << s.name;
            EXPECT_STREQ(q2, batch.inputName(op, 1)) << s.name;
        }
        EXPECT_EQ(nullptr, batch.inputName(op, batch.inputs(op)));
        ++op;
    }
    // then the state entry, one operation per pair: "state_" and the two input names, in quantity order
    const char* const quantities[] = {"p", "x", "T", "Ts", "h", "s", "v", "dTsh"};
    for (int i = 0; i < 8; ++i)
        for (int j = i + 1; j < 8; ++j) {
            if (i == 0 && j == 3)
                continue; // p with Ts never fixes a state
            const std::string name = std::string("state_") + quantities[i] + quantities[j];
            ASSERT_LT(op, batch.count());
            EXPECT_EQ(name, batch.name(op));
            EXPECT_EQ(op, batch.find(name.c_str()));
            EXPECT_STREQ(quantities[i], batch.inputName(op, 0)) << name;
            EXPECT_STREQ(quantities[j], batch.inputName(op, 1)) << name;
            EXPECT_EQ(14, batch.outputs(op)) << name;
            EXPECT_EQ(1, batch.hasStatus(op)) << name;
            ++op;
        }
    EXPECT_EQ(op, batch.count());
    lib.need<VoidFn>("ReleaseDll")();
}

// Checks names against literal lists instead of deriving them from the slot name, so a mistake
// shared by inputPair and the library would still show. No instance is installed first: these
// queries are expected to answer without one.
TEST(Batch, NamesOfInputsAndOutputs) {
    Library lib;
    Batch batch(lib);
    // The order within in and out matters: it is the order in which eval takes the input arrays
    // and output columns.
    struct Case {
        const char* op;
        std::vector<std::string> in, out;
    };
    const Case cases[] = {
        {"T_px", {"p", "x"}, {"T"}},
        {"dTglide_p", {"p"}, {"dTglide"}},
        {"pc", {}, {"pc"}},
        {"dcsvdx_px", {"p", "x"}, {"dcsvdx"}},
        {"x_pv", {"p", "v"}, {"x"}},
        {"px_Ts", {"T", "s"}, {"p", "x"}},
        {"px_Tsh", {"Ts", "h"}, {"p", "x"}},
        {"computeGenValues_dTshx", {"dTsh", "x"}, {"p", "x", "T", "Ts", "v", "h", "s", "Cp", "mu", "lambda", "CpCv",
                                                   "n_is", "c", "dTglide"}},
        {"computeGenValues2_px", {"p", "x"}, {"T", "Ts", "v", "h", "s"}},
        {"computeSatTransportValues_px", {"p", "x"},
         {"Cpsl", "Cpsv", "musl", "musv", "lambdasl", "lambdasv", "sigma", "csl", "csv"}},
        {"computeGenValuesPipePH_px", {"p", "x"}, {"T", "Ts", "rho", "Cp", "mu", "lambda", "drhodp", "drhodh"}},
        {"computeConcentration_px", {"p", "x"}, {"cliq", "cvap"}},
    };
    for (const Case& c : cases) {
        const int op = batch.find(c.op);
        ASSERT_GE(op, 0) << c.op;
        // The counts are asserted before the names are read, because an index past the end yields
        // a null pointer and comparing a std::string with null is undefined behaviour.
        ASSERT_EQ(static_cast<int>(c.in.size()), batch.inputs(op)) << c.op;
        for (std::size_t k = 0; k < c.in.size(); ++k)
            EXPECT_EQ(c.in[k], batch.inputName(op, static_cast<int>(k))) << c.op;
        ASSERT_EQ(static_cast<int>(c.out.size()), batch.outputs(op)) << c.op;
        for (std::size_t k = 0; k < c.out.size(); ++k)
            EXPECT_EQ(c.out[k], batch.outputName(op, static_cast<int>(k))) << c.op;
    }
    // Covers the three cases: a record without status, a record with status and a plain value
    // without status.
    EXPECT_EQ(0, batch.hasStatus(batch.find("computeConcentration_px")));
    EXPECT_EQ(1, batch.hasStatus(batch.find("computeGenValues_ph")));
    EXPECT_EQ(0, batch.hasStatus(batch.find("T_ph")));
}

// The batch form of one slot on one instance (null: the global one) and one call per state through the
// dispatch table, in the terms of the shared comparison.
struct Checked {
    batchcheck::Operation op;
    batchcheck::Batch batch;
    batchcheck::OneCall one;
};

Checked checked(const Batch& b, void* object, bool global, int slot, double a, double bInput) {
    const int op = b.find(kSlots[slot].name);
    const std::vector<int> fields = writtenFields(object, slot, a, bInput);
    Checked c{{kSlots[slot].name, b.outputs(op), b.hasStatus(op) == 1}, {}, {}};
    EXPECT_EQ(static_cast<int>(fields.size()), c.op.outputs) << kSlots[slot].name;
    const EvalFn eval = b.eval;
    c.batch = [eval, object, global, op](const batchcheck::Call& k) {
        return eval(global ? nullptr : object, op, k.n, k.in0, k.in0Stride, k.in1, k.in1Stride, k.outputs,
                    k.outputStrides, k.status, k.statusStride);
    };
    c.one = [object, slot, fields](double x, double y, double* out, int& status) {
        SlotResult expected;
        callSlot(object, slot, x, y, expected);
        for (std::size_t k = 0; k < fields.size(); ++k)
            out[k] = expected.values[fields[k]];
        status = batchStatusOf(object, slot, x, y, expected);
    };
    return c;
}

const char* modeName(bool bilinear) { return bilinear ? "bilinear" : "bicubic"; }

// Every operation in both modes and on both data sets: the batch over all states at once equals one call
// per state through the dispatch table, values and statuses bit for bit, in a few layouts.
TEST(Batch, EveryOperationMatchesOneCallPerStateInBothModesAndDataSets) {
    Library lib;
    Batch batch(lib);
    auto createDataset = lib.need<void* (*)(const char*)>("createRefrigerantDataset");
    auto destroy = lib.need<FreeFn>("destroyRefrigerant");
    lib.need<VoidFn>("InitialDll")();
    bool& bilinear = *lib.data<bool>("Use_bilinear");
    long compared = 0;
    for (const char* dataset : kDatasets) {
        // the global instance (a null instance argument) for the default set, an own instance for the other
        const bool global = std::strcmp(dataset, "original") == 0;
        void* object = global ? *lib.data<void*>("pgRefrigerant") : createDataset(dataset);
        ASSERT_NE(nullptr, object) << dataset;
        for (bool mode : {true, false}) {
            bilinear = mode;
            for (int slot = 0; slot < kSlotCount; ++slot) {
                if (!numeric(kSlots[slot].shape))
                    continue;
                const Inputs in = inputsFor(object, slot);
                const Checked c = checked(batch, object, global, slot, in.a[0], in.b[0]);
                const batchcheck::Result r =
                    batchcheck::compareLayouts(c.op, in.a, in.b, batchcheck::shortLayouts(), c.batch, c.one);
                EXPECT_EQ(0, r.mismatches) << dataset << " " << modeName(mode) << ": " << r.first;
                compared += r.compared;
            }
        }
        if (!global)
            destroy(object);
    }
    bilinear = true;
    std::printf("compared %ld batch values and statuses with one call per state\n", compared);
    lib.need<VoidFn>("ReleaseDll")();
}

// The operations with block loops of their own, bilinear by default and bicubic through the plain loop.
const char* const kBlockLoopOperations[] = {
    "T_px",      "Ts_px",    "v_px",  "rho_px",  "h_px",     "s_px",      "Cp_px",  "mu_px",  "lambda_px",
    "CpCv_px",   "n_is_px",  "c_px",  "T_ph",    "Ts_ph",    "rho_ph",    "s_ph",   "Cp_ph",  "mu_ph",
    "lambda_ph", "CpCv_ph",  "n_is_ph", "c_ph",  "x_ph",     "computeGenValues_ph", "computeGenValues_px",
    "computeGenValues2_px"};

bool atPh(const char* op) { return std::strcmp(op + std::strlen(op) - 3, "_ph") == 0; }

// Many states of the block-loop operations: random states over the table and past its edges, the
// pressures of the table rows and their neighbouring doubles (where the row index turns over), the x of
// the table columns, and states that are not numbers, in both modes, against one call per state.
TEST(Batch, BlockLoopsMatchOneCallPerStateOverManyStates) {
    Library lib;
    Batch batch(lib);
    auto createDataset = lib.need<void* (*)(const char*)>("createRefrigerantDataset");
    void* instances[] = {createDataset(kDatasets[0]), createDataset(kDatasets[1])};
    ASSERT_NE(nullptr, instances[0]);
    ASSERT_NE(nullptr, instances[1]);
    bool& bilinear = *lib.data<bool>("Use_bilinear");
    lib.need<VoidFn>("InitialDll")(); // the constant exports answer through the global instance
    const double pLow = lib.need<ConstantFn>("pbegin")(), pHigh = lib.need<ConstantFn>("pend")();
    const double xLow = lib.need<ConstantFn>("qbegin")(), xHigh = lib.need<ConstantFn>("qend")();
    const double xStep = lib.need<ConstantFn>("qinc")();
    std::vector<double> p, x;
    SplitMix rng(0x5eed);
    for (int i = 0; i < 60000; ++i) {
        p.push_back(pLow * 0.9 * std::pow(pHigh * 1.1 / (pLow * 0.9), rng.uniform()));
        x.push_back(xLow - 0.2 + (xHigh - xLow + 0.4) * rng.uniform());
    }
    // rows spaced by a constant ratio from pbegin to pend, and the doubles around each row pressure
    const int rows = 1077;
    for (int r = 0; r < rows; ++r) {
        const double pr = pLow * std::pow(pHigh / pLow, static_cast<double>(r) / (rows - 1));
        double below = pr, above = pr;
        for (int k = 0; k < 3; ++k) {
            below = std::nextafter(below, 0.0);
            above = std::nextafter(above, 1e300);
            for (double q : {below, pr, above}) {
                p.push_back(q);
                x.push_back(xLow + xStep * static_cast<double>((r * 7 + k) % 213));
            }
        }
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (double q : {nan, 0.0, -1.0, pHigh, std::nextafter(pHigh, 0.0), pLow, 1e308}) {
        p.push_back(q);
        x.push_back(0.5);
        p.push_back(3e5);
        x.push_back(q == pHigh ? xHigh : q == pLow ? xLow : q);
    }
    ASSERT_TRUE(std::isfinite(p[0]) && std::isfinite(x[0]));
    // enthalpies from deep liquid to far vapour for the (p, h) operations, the hostile x kept as they are
    std::vector<double> h(p.size());
    for (std::size_t i = 0; i < p.size(); ++i)
        h[i] = std::isfinite(x[i]) && std::fabs(x[i]) < 10.0 ? 250000.0 + 200000.0 * x[i] : x[i];
    const std::vector<batchcheck::Layout> contiguous = {{"contiguous", 1, 1, 1, 1, 0}};
    for (void* instance : instances)
        for (bool mode : {true, false}) {
            bilinear = mode;
            // bicubic is slow: a tenth of the states
            std::vector<batchcheck::Layout> layouts = contiguous;
            layouts[0].states = mode ? p.size() : p.size() / 10;
            for (const char* name : kBlockLoopOperations) {
                const std::vector<double>& second = atPh(name) ? h : x;
                const Checked c = checked(batch, instance, false, slotOf(name), p[0], second[0]);
                const batchcheck::Result r = batchcheck::compareLayouts(c.op, p, second, layouts, c.batch, c.one);
                EXPECT_EQ(0, r.mismatches) << (instance == instances[0] ? kDatasets[0] : kDatasets[1]) << " "
                                           << modeName(mode) << ": " << r.mismatches << " states differ, first "
                                           << r.first;
            }
        }
    bilinear = true;
    lib.need<VoidFn>("ReleaseDll")();
    for (void* instance : instances)
        lib.need<FreeFn>("destroyRefrigerant")(instance);
}

// The block-loop operations in every layout a host uses (a broadcast scalar, strided and backward inputs,
// outputs in records of 16 doubles and backwards, a chunk's tail), every mode and both data sets: 135
// states inside the tables, where the block loops answer themselves, with a few hostile ones among them.
TEST(Batch, BlockLoopsMatchOneCallPerStateInEveryLayout) {
    Library lib;
    Batch batch(lib);
    auto createDataset = lib.need<void* (*)(const char*)>("createRefrigerantDataset");
    bool& bilinear = *lib.data<bool>("Use_bilinear");
    bool& accurate = *lib.data<bool>("Use_accurate");
    constexpr std::size_t kStates = 135;
    std::vector<double> p, x, h;
    SplitMix rng(0xb17e);
    for (std::size_t i = 0; i < kStates; ++i) {
        p.push_back(8000.0 * std::pow(1.9e6 / 8000.0, rng.uniform()));
        x.push_back(-1.5 + 3.5 * rng.uniform());
    }
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    const double hostile[][2] = {{nan, 0.5}, {3e5, nan}, {inf, 1.2}, {-inf, -0.3}, {1000.0, 1.2}, {3e6, 0.5}};
    for (std::size_t k = 0; k < std::size(hostile); ++k) {
        p[40 + 13 * k] = hostile[k][0];
        x[40 + 13 * k] = hostile[k][1];
    }
    for (double q : x)
        h.push_back(std::isfinite(q) ? 250000.0 + 120000.0 * q : q);
    long compared = 0;
    for (const char* dataset : kDatasets) {
        void* instance = createDataset(dataset);
        ASSERT_NE(nullptr, instance);
        for (const char* mode : {"bilinear", "bicubic", "accurate"}) {
            bilinear = std::strcmp(mode, "bilinear") == 0;
            accurate = std::strcmp(mode, "accurate") == 0;
            for (const char* name : kBlockLoopOperations) {
                const std::vector<double>& second = atPh(name) ? h : x;
                const Checked c = checked(batch, instance, false, slotOf(name), p[0], second[0]);
                const batchcheck::Result r =
                    batchcheck::compareLayouts(c.op, p, second, batchcheck::allLayouts(), c.batch, c.one);
                EXPECT_EQ(0, r.mismatches) << dataset << " " << mode << ": " << r.mismatches
                                           << " differences, first " << r.first;
                compared += r.compared;
            }
        }
        lib.need<FreeFn>("destroyRefrigerant")(instance);
    }
    bilinear = true;
    accurate = false;
    std::printf("compared %ld values and statuses in %zu layouts\n", compared, batchcheck::allLayouts().size());
}

// Columns of the caller's own packed structures: inputs, one output and the statuses misaligned behind a
// float, the other outputs in plain columns.
TEST(Batch, ColumnsOfTheCallersPackedStructures) {
    Library lib;
    Batch batch(lib);
    void* instance = lib.need<CreateFn>("createRefrigerant")();
    struct Cell {
        double p;
        float pad;
        double h; // misaligned behind the float of a packed record
        double T;
        int status;
    } __attribute__((packed));
    const double hs[] = {150000.0, 250000.0, 400000.0, 460000.0, 520000.0};
    constexpr std::size_t n = sizeof(hs) / sizeof(hs[0]);
    Cell cells[n];
    for (std::size_t i = 0; i < n; ++i)
        cells[i] = Cell{250000.0 + 1000.0 * static_cast<double>(i), 0.0f, hs[i], 0.0, 0};

    const int op = batch.find("computeGenValues_ph");
    ASSERT_GE(op, 0);
    std::vector<std::vector<double>> out(batch.outputs(op), std::vector<double>(n));
    std::vector<double*> pointers;
    for (auto& column : out)
        pointers.push_back(column.data());
    std::vector<std::ptrdiff_t> strides(pointers.size(), sizeof(double));
    // T (output 2) into the structures, the rest into plain columns
    pointers[2] = reinterpret_cast<double*>(reinterpret_cast<char*>(&cells[0]) + offsetof(Cell, T));
    strides[2] = sizeof(Cell);
    ASSERT_EQ(0, batch.eval(instance, op, n, reinterpret_cast<const double*>(&cells[0]), sizeof(Cell),
                            reinterpret_cast<const double*>(reinterpret_cast<const char*>(&cells[0]) + offsetof(Cell, h)),
                            sizeof(Cell), pointers.data(), strides.data(),
                            reinterpret_cast<int*>(reinterpret_cast<char*>(&cells[0]) + offsetof(Cell, status)),
                            sizeof(Cell)));
    const int slot = slotOf("computeGenValues_ph");
    for (std::size_t i = 0; i < n; ++i) {
        SlotResult expected;
        callSlot(instance, slot, cells[i].p, cells[i].h, expected);
        for (int k = 0; k < batch.outputs(op); ++k) {
            const double got = k == 2 ? cells[i].T : out[k][i];
            EXPECT_TRUE(batchcheck::sameBits(expected.values[k], got))
                << "state " << i << " output " << batch.outputName(op, k) << ": " << got << " instead of "
                << expected.values[k];
        }
        EXPECT_EQ(expected.status, cells[i].status) << i;
        EXPECT_EQ(hs[i], cells[i].h) << "an input is not written";
    }
    lib.need<FreeFn>("destroyRefrigerant")(instance);
}

// Values of each input quantity far outside the tables (5 kPa to 2 MPa, x within +-2.12, 195 to 550 K).
struct Outside {
    const char* quantity;
    double low, high;
};
constexpr Outside kOutside[] = {{"p", 100.0, 1e8},     {"x", -50.0, 50.0},  {"T", 50.0, 2000.0},  {"Ts", 50.0, 2000.0},
                                {"h", -1e8, 1e9},      {"s", -1e6, 1e7},    {"v", 1e-9, 1e6},     {"dTsh", -1000.0, 5000.0}};

bool saturatedAtPx(const std::string& name) {
    return name.size() > 3 && name.compare(name.size() - 3, 3, "_px") == 0 && name.find("Sat") != std::string::npos;
}

// Every operation with a status, through the batch: a NaN, an infinity or a value far outside the tables in
// either input, the other one sane, never comes back 0 (valid) or 501 (two-phase), in any mode, on either
// data set. The status is the only sign a host gets that the numbers are extrapolated or meaningless.
TEST(Batch, NoStatusCallsAHostileStateValid) {
    Library lib;
    Batch batch(lib);
    auto createDataset = lib.need<void* (*)(const char*)>("createRefrigerantDataset");
    bool& bilinear = *lib.data<bool>("Use_bilinear");
    bool& accurate = *lib.data<bool>("Use_accurate");
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    long checked = 0;
    std::vector<std::string> lies;
    for (const char* dataset : kDatasets) {
        void* object = createDataset(dataset);
        ASSERT_NE(nullptr, object);
        for (const char* mode : {"bilinear", "bicubic", "accurate"}) {
            bilinear = std::strcmp(mode, "bilinear") == 0;
            accurate = std::strcmp(mode, "accurate") == 0;
            // every operation of the batch: the slots' and those after them (the state entry)
            const ReferenceState reference = referenceState(object, 300000.0, 1.2);
            for (int op = 0; op < batch.count(); ++op) {
                if (batch.hasStatus(op) != 1 || batch.inputs(op) != 2)
                    continue;
                const char* name = batch.name(op);
                const char* q[2] = {batch.inputName(op, 0), batch.inputName(op, 1)};
                const Arguments sane{quantityOf(reference, q[0]), quantityOf(reference, q[1])};
                std::vector<double> a, b;
                for (int k = 0; k < 2; ++k) {
                    // A saturated record at (p, x) is the two phases at p: x chooses nothing in a pure fluid and is
                    // only clamped, so only a NaN x makes its state unknown.
                    if (k == 1 && saturatedAtPx(name)) {
                        a.push_back(sane.a);
                        b.push_back(nan);
                        continue;
                    }
                    std::vector<double> hostile = {nan, inf, -inf};
                    for (const Outside& o : kOutside)
                        if (std::strcmp(o.quantity, q[k]) == 0) {
                            hostile.push_back(o.low);
                            hostile.push_back(o.high);
                        }
                    for (double v : hostile) {
                        a.push_back(k == 0 ? v : sane.a);
                        b.push_back(k == 1 ? v : sane.b);
                    }
                }
                const std::size_t n = a.size();
                std::vector<std::vector<double>> out(batch.outputs(op), std::vector<double>(n));
                std::vector<double*> pointers;
                for (auto& column : out)
                    pointers.push_back(column.data());
                const std::vector<std::ptrdiff_t> strides(pointers.size(), sizeof(double));
                std::vector<int> status(n, -99);
                ASSERT_EQ(0, batch.eval(object, op, n, a.data(), 8, b.data(), 8, pointers.data(), strides.data(),
                                        status.data(), sizeof(int)));
                for (std::size_t i = 0; i < n; ++i, ++checked)
                    if (status[i] == 0 || status[i] == 501)
                        lies.push_back(std::string(dataset) + " " + mode + " " + name + "(" +
                                       batchcheck::number(a[i]) + ", " + batchcheck::number(b[i]) + "): status " +
                                       std::to_string(status[i]));
            }
        }
        lib.need<FreeFn>("destroyRefrigerant")(object);
    }
    bilinear = true;
    accurate = false;
    std::string shown;
    for (std::size_t i = 0; i < lies.size() && i < 25; ++i)
        shown += "\n  " + lies[i];
    std::printf("%ld hostile states through every operation with a status\n", checked);
    EXPECT_TRUE(lies.empty()) << lies.size() << " of " << checked << " hostile states called valid:" << shown;
    EXPECT_GT(checked, 2000);
}

TEST(Batch, ErrorsAreReportedAndNothingIsWritten) {
    // The first check below needs a library in which no global instance has been installed yet.
    Library lib(Library::Load::FreshCopy);
    Batch batch(lib);
    const int tph = batch.find("T_ph");
    const int rec = batch.find("computeGenValues_ph");
    const int pc = batch.find("pc");
    ASSERT_GE(tph, 0);
    double in[2] = {300000.0, 400000.0};
    double out[2] = {-7.0, -7.0};
    double* outs[16];
    std::ptrdiff_t strides[16];
    static double columns[16][2];
    for (int k = 0; k < 16; ++k) {
        columns[k][0] = columns[k][1] = -7.0;
        outs[k] = columns[k];
        strides[k] = sizeof(double);
    }
    double* one[] = {out};
    const std::ptrdiff_t stride[] = {sizeof(double)};
    int status[2] = {-99, -99};
    // Captures by reference, so each call sees the current contents. It samples the first and last
    // corner of columns and holds until the successful calls near the end overwrite out.
    auto untouched = [&] {
        return out[0] == -7.0 && out[1] == -7.0 && status[0] == -99 && status[1] == -99 && columns[0][0] == -7.0 &&
               columns[15][1] == -7.0;
    };

    // no instance installed and none given
    EXPECT_EQ(kENoInstance, batch.eval(nullptr, tph, 2, in, 8, in, 8, one, stride, status, 4));
    EXPECT_TRUE(untouched());
    lib.need<VoidFn>("InitialDll")();

    // The fields follow the argument order of eval; the strides of the inputs and the status are
    // fixed in the call below.
    struct Case {
        const char* what;
        int expected;
        int op;
        std::size_t n;
        const double* in0;
        const double* in1;
        double* const* outputs;
        const std::ptrdiff_t* strides;
        int* status;
    };
    double* nullColumn[16] = {};
    const Case cases[] = {
        {"op -1", kEOp, -1, 2, in, in, one, stride, status},
        {"op past the end", kEOp, batch.count(), 2, in, in, one, stride, status},
        {"n 0", kEEmpty, tph, 0, in, in, one, stride, status},
        {"null first input", kENull, tph, 2, nullptr, in, one, stride, status},
        {"null second input", kENull, tph, 2, in, nullptr, one, stride, status},
        {"null output list", kENull, tph, 2, in, in, nullptr, stride, status},
        {"null output", kENull, tph, 2, in, in, nullColumn, stride, status},
        {"null strides", kENull, tph, 2, in, in, one, nullptr, status},
        {"null status of a record", kENull, rec, 2, in, in, outs, strides, nullptr},
        {"null last field of a record", kENull, rec, 2, in, in, nullColumn, strides, status},
    };
    for (const Case& c : cases) {
        // The null instance now resolves to the one InitialDll installed, so these cases get past
        // the check made above.
        EXPECT_EQ(c.expected, batch.eval(nullptr, c.op, c.n, c.in0, 8, c.in1, 8, c.outputs, c.strides, c.status, 4))
            << c.what;
        EXPECT_TRUE(untouched()) << c.what;
    }
    // a record with one output missing among the others
    outs[13] = nullptr;
    // The outputs before index 13 are valid, so an implementation that filled columns before
    // checking the later pointers would change columns[0] and be caught by untouched().
    EXPECT_EQ(kENull, batch.eval(nullptr, rec, 2, in, 8, in, 8, outs, strides, status, 4));
    EXPECT_TRUE(untouched());
    outs[13] = columns[13];

    // what an operation does not read may be null: a constant has no inputs, a value no status
    EXPECT_EQ(0, batch.eval(nullptr, pc, 2, nullptr, 0, nullptr, 0, one, stride, nullptr, 0));
    EXPECT_EQ(lib.need<ConstantFn>("pc")(), out[0]);
    EXPECT_EQ(out[0], out[1]);
    // This operation reads one input, so the second may be null even though the argument is still
    // part of the call.
    EXPECT_EQ(0, batch.eval(nullptr, batch.find("dTglide_p"), 2, in, 8, nullptr, 0, one, stride, nullptr, 0));

    // the metadata queries out of range
    EXPECT_EQ(-1, batch.find(nullptr));
    EXPECT_EQ(-1, batch.find("no_such_operation"));
    EXPECT_EQ(-1, batch.find("getName"));
    EXPECT_EQ(nullptr, batch.name(-1));
    EXPECT_EQ(nullptr, batch.name(batch.count()));
    EXPECT_EQ(-1, batch.inputs(-1));
    EXPECT_EQ(-1, batch.outputs(batch.count()));
    EXPECT_EQ(-1, batch.hasStatus(-5));
    // T_ph has inputs 0 and 1 and the single output 0, so the indices 2 and 1 tested below are the
    // first ones out of range.
    EXPECT_EQ(nullptr, batch.inputName(tph, -1));
    EXPECT_EQ(nullptr, batch.inputName(tph, 2));
    EXPECT_EQ(nullptr, batch.outputName(batch.count(), 0));
    EXPECT_EQ(nullptr, batch.outputName(tph, 1));
    lib.need<VoidFn>("ReleaseDll")();
}

// Threads on disjoint slices of the same arrays and a shared instance give the single-threaded bits.
TEST(Batch, ThreadsOnDisjointArraysMatchOneThread) {
    Library lib;
    Batch batch(lib);
    lib.need<VoidFn>("InitialDll")();
    void* object = *lib.data<void*>("pgRefrigerant");
    const char* const ops[] = {"T_px", "h_px", "T_ph", "computeGenValues_ph", "px_Th", "computeSatValues_px"};
    constexpr std::size_t kStates = 4096;
    constexpr int kThreads = 8;
    for (const char* name : ops) {
        const int op = batch.find(name);
        ASSERT_GE(op, 0) << name;
        const int slot = slotOf(name);
        // 64 states across the table, repeated in a shuffled order
        constexpr std::size_t kDistinct = 64;
        std::vector<double> a(kStates), b(kStates);
        for (std::size_t i = 0; i < kDistinct; ++i) {
            // Spaced evenly in the logarithm: i = 0 gives 8000, i = 32 about 113000, and i = 63
            // stays below 1600000.
            const double p = 8000.0 * std::pow(200.0, static_cast<double>(i) / kDistinct);
            // 37 is odd and so shares no factor with 64, which means i * 37 % 64 takes each value
            // from 0 to 63 once. x thus runs from -1 to 1.953125 without rising along with p; i =
            // 2 gives 10 and x = -0.53125.
            const double x = -1.0 + 3.0 * static_cast<double>((i * 37) % kDistinct) / kDistinct;
            const Arguments args = saneArguments(referenceState(object, p, x), slot);
            a[i] = args.a;
            b[i] = args.b;
        }
        for (std::size_t i = kDistinct; i < kStates; ++i) {
            // The source index is below kDistinct, so it reads entries already filled. 13 is odd
            // too, so each further run of 64 holds the same 64 states: i = 64 copies state 0 and i
            // = 65 state 13.
            a[i] = a[(i * 13) % kDistinct];
            b[i] = b[(i * 13) % kDistinct];
        }
        const int outputs = batch.outputs(op);
        // Evaluates count states starting at element from, shifting inputs, outputs and status by
        // the same offset. Threads given ranges that do not overlap therefore write to different
        // elements, while a and b are just read.
        auto runSlice = [&](std::vector<std::vector<double>>& out, std::vector<int>& status, std::size_t from,
                            std::size_t count) {
            std::vector<double*> pointers;
            for (auto& column : out)
                pointers.push_back(column.data() + from);
            const std::vector<std::ptrdiff_t> strides(outputs, sizeof(double));
            return batch.eval(object, op, count, a.data() + from, sizeof(double), b.data() + from, sizeof(double),
                              pointers.data(), strides.data(), status.data() + from, sizeof(int));
        };
        std::vector<std::vector<double>> single(outputs, std::vector<double>(kStates));
        std::vector<int> singleStatus(kStates);
        // One call over the whole range in this thread gives the reference for the passes below.
        ASSERT_EQ(0, runSlice(single, singleStatus, 0, kStates));
        for (int pass = 0; pass < 3; ++pass) {
            // Fresh zeroed arrays in each pass, so results left from an earlier pass cannot hide a
            // missing write.
            std::vector<std::vector<double>> shared(outputs, std::vector<double>(kStates));
            std::vector<int> sharedStatus(kStates);
            std::vector<std::thread> threads;
            // Starts at -1, so a slice that did not run is not taken for success. Each thread
            // writes its own int, which needs no lock because separate elements are separate
            // memory locations.
            std::vector<int> results(kThreads, -1);
            // t is captured by value because the loop changes it while threads are running. With
            // 4096 states and 8 threads a slice is 512 states, so thread 3 covers 1536 to 2047.
            for (int t = 0; t < kThreads; ++t)
                threads.emplace_back([&, t] {
                    const std::size_t slice = kStates / kThreads;
                    results[t] = runSlice(shared, sharedStatus, slice * t, slice);
                });
            // Joining before the comparisons makes the threads' writes visible here and ends their
            // use of the local arrays.
            for (std::thread& th : threads)
                th.join();
            for (int t = 0; t < kThreads; ++t)
                EXPECT_EQ(0, results[t]);
            for (int k = 0; k < outputs; ++k)
                EXPECT_EQ(0, std::memcmp(single[k].data(), shared[k].data(), kStates * sizeof(double)))
                    << name << " output " << k;
            // For an operation without a status both vectors keep their zeros, so this comparison
            // says something just for those that have one.
            EXPECT_EQ(singleStatus, sharedStatus) << name;
        }
    }
    lib.need<VoidFn>("ReleaseDll")();
}

} // namespace
