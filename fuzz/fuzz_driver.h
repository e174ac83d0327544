#pragma once
// Turns fuzz bytes into a short program of calls on the library: operations of both object
// interfaces by slot number, every C export, the lifecycle exports and the interpolation switch,
// with doubles that are raw bit patterns, hostile values, or plausible states slightly moved.
// Used by the libFuzzer target and by the test that replays the kept regression inputs.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "batch_layouts.h"
#include "export_list.h"
#include "hostile.h"
#include "library.h"
#include "slot_list.h"

namespace fuzzdriver {

using namespace hosttest;
using namespace reliability;

class Reader {
  public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return position_ >= size_; }
    std::uint8_t byte() { return position_ < size_ ? data_[position_++] : 0; }
    std::uint16_t word() { return static_cast<std::uint16_t>(byte() | (byte() << 8)); }
    double number() {
        static const double plausible[] = {5000.0, 20000.0, 120000.0, 300000.0, 1e6,  1999999.0, 2e6,  -2.12, -0.62,
                                           -0.15,  0.0,     0.02,     0.5,      1.0,  1.2,       2.12, 230.0, 300.0,
                                           350.0,  438.75,  2e5,      4.5e5,    1200, 1800,      7e-4, 0.07,  2.0,
                                           -5.0,   10.0,    60.0};
        constexpr int plausibleCount = static_cast<int>(sizeof(plausible) / sizeof(plausible[0]));
        switch (byte() % 4) {
        case 0: {
            std::uint64_t bits = 0;
            for (int i = 0; i < 8; ++i)
                bits |= static_cast<std::uint64_t>(byte()) << (8 * i);
            double v;
            std::memcpy(&v, &bits, sizeof(v));
            return v;
        }
        case 1: return kHostile[byte() % kHostileCount].value;
        case 2: {
            const double base = plausible[byte() % plausibleCount];
            const double shift = static_cast<std::int16_t>(word()) / 32768.0;
            return base * (1.0 + 0.5 * shift) + shift;
        }
        default: return plausible[byte() % plausibleCount];
        }
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
};

// The library and the instances one run works on.
struct Target {
    Library lib;
    void* own = nullptr;        // a host instance of the property service (original data set)
    void* ownCurrent = nullptr; // and one of the current data set
    void* unit = nullptr; // a host instance of the unit service
    void** pg = nullptr;
    void** unitGlobal = nullptr;
    bool* bilinear = nullptr;
    VoidFn initial, release, initial2, release2;
    CreateFn create, createUnit;
    FreeFn destroy, deleteUnit;
    int (*batchFind)(const char*);
    int (*batchOutputs)(int);
    int (*batchHasStatus)(int);
    int (*batchEval)(void*, int, std::size_t, const double*, std::ptrdiff_t, const double*, std::ptrdiff_t,
                     double* const*, const std::ptrdiff_t*, int*, std::ptrdiff_t);

    Target()
        : initial(lib.need<VoidFn>("InitialDll")), release(lib.need<VoidFn>("ReleaseDll")),
          initial2(lib.need<VoidFn>("InitialDll2")), release2(lib.need<VoidFn>("ReleaseDll2")),
          create(lib.need<CreateFn>("createRefrigerant")), createUnit(lib.need<CreateFn>("createUnit")),
          destroy(lib.need<FreeFn>("destroyRefrigerant")), deleteUnit(lib.need<FreeFn>("deleteUnit")),
          batchFind(lib.need<int (*)(const char*)>("vuvBatchFind")),
          batchOutputs(lib.need<int (*)(int)>("vuvBatchOutputs")),
          batchHasStatus(lib.need<int (*)(int)>("vuvBatchHasStatus")),
          batchEval(lib.need<decltype(batchEval)>("vuvBatchEval")) {
        pg = lib.data<void*>("pgRefrigerant");
        unitGlobal = lib.data<void*>("unitRefrigerant");
        bilinear = lib.data<bool>("Use_bilinear");
        own = create();
        ownCurrent = lib.need<void* (*)(const char*)>("createRefrigerantDataset")("current");
        unit = createUnit();
    }
    ~Target() {
        destroy(own);
        destroy(ownCurrent);
        deleteUnit(unit);
    }
};

constexpr int kSpecialOperations = 6;
constexpr int kMaxCallsPerInput = 32;

inline std::string callExport(Target& t, const Export& e, Reader& in) {
    void* symbol = t.lib.address(e.name);
    if (symbol == nullptr || e.kind == Kind::Global || e.kind == Kind::Lifecycle || e.kind == Kind::Create ||
        e.kind == Kind::Free)
        return {};
    const bool isUnit = e.kind == Kind::Unit1 || e.kind == Kind::Unit2;
    // Without its instance an export must not touch its pointers: hand it none.
    const bool inert = (isUnit ? *t.unitGlobal : *t.pg) == nullptr;
    constexpr std::uint64_t kGuard = 0x7ff4dead5eedbeefULL;
    double cells[2 * 18 + 1];
    for (double& c : cells)
        std::memcpy(&c, &kGuard, sizeof(double));
    int status[3] = {0x5eed, 0, 0x5eed};
    void* args[18] = {};
    for (int i = 0; i < e.args && !inert; ++i) {
        cells[2 * i + 1] = in.number();
        args[i] = &cells[2 * i + 1];
    }
    if (e.hasStatus && !inert)
        args[e.args - 1] = &status[1];
    char text[8][256];
    switch (e.kind) {
    case Kind::Scalar:
        t.lib.function<ScalarFn>(e.name)(static_cast<double*>(args[0]), static_cast<double*>(args[1]));
        break;
    case Kind::Unit1: t.lib.function<Unit1Fn>(e.name)(static_cast<double*>(args[0])); break;
    case Kind::Unit2:
        t.lib.function<Unit2Fn>(e.name)(static_cast<double*>(args[0]), static_cast<double*>(args[1]));
        break;
    case Kind::Record: callRecordExport(symbol, e.args, args); break;
    case Kind::Text:
    case Kind::Composition: t.lib.function<TextFn>(e.name)(inert ? nullptr : text[0]); break;
    case Kind::Version:
        if (inert)
            t.lib.function<VersionFn>(e.name)(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        else
            t.lib.function<VersionFn>(e.name)(text[0], text[1], text[2], text[3], text[4], text[5], text[6]);
        break;
    case Kind::Count: t.lib.function<CountFn>(e.name)(); break;
    case Kind::Constant: t.lib.function<ConstantFn>(e.name)(); break;
    default: break;
    }
    for (int i = 0; i < 2 * 18 + 1; i += 2)
        if (std::memcmp(&cells[i], &kGuard, sizeof(double)) != 0)
            return std::string(e.name) + " wrote outside its arguments";
    if (status[0] != 0x5eed || status[2] != 0x5eed)
        return std::string(e.name) + " wrote beside its status";
    if (e.hasStatus && !inert && !documentedStatus(status[1]))
        return std::string(e.name) + " left status " + std::to_string(status[1]);
    return {};
}

// The batch form of slot `slot` over (a, b) and a few states derived from it (no input bytes are
// read, so kept inputs keep their meaning) must give the bits of one call per state, in a few layouts.
inline std::string checkBatch(Target& t, void* object, int slot, double a, double b) {
    const int op = t.batchFind(kSlots[slot].name);
    if (op < 0)
        return {};
    // the fields a call writes are those that do not keep what the record held before
    const bool record =
        kSlots[slot].shape == Shape::R || kSlots[slot].shape == Shape::P || kSlots[slot].shape == Shape::Conc;
    SlotResult first, second;
    callSlot(object, slot, a, b, first, 1.25e300, 0);
    callSlot(object, slot, a, b, second, -3.5e-300, 0);
    std::vector<int> fields;
    for (int f = 0; f < (record ? first.count : 1); ++f)
        if (!record || (first.values[f] != 1.25e300 && second.values[f] != -3.5e-300))
            fields.push_back(f);
    const int outputs = t.batchOutputs(op);
    if (static_cast<int>(fields.size()) != outputs)
        return std::string("batch ") + kSlots[slot].name + " has " + std::to_string(outputs) +
               " outputs, the call wrote " + std::to_string(fields.size());
    const std::vector<double> in0 = {a, a, a * (1.0 + 1e-9), a, b}, in1 = {b, b, b, b + 1e-3, a};
    const batchcheck::Operation operation{std::string("batch ") + kSlots[slot].name, outputs,
                                          t.batchHasStatus(op) == 1};
    void* instance = object == *t.pg ? nullptr : object;
    const batchcheck::Batch batch = [&](const batchcheck::Call& c) {
        return t.batchEval(instance, op, c.n, c.in0, c.in0Stride, c.in1, c.in1Stride, c.outputs, c.outputStrides,
                           c.status, c.statusStride);
    };
    const batchcheck::OneCall one = [&](double x, double y, double* out, int& status) {
        SlotResult r;
        callSlot(object, slot, x, y, r, 0.0, 0);
        for (std::size_t k = 0; k < fields.size(); ++k)
            out[k] = r.values[fields[k]];
        status = batchStatusOf(object, slot, x, y, r);
    };
    return batchcheck::compareLayouts(operation, in0, in1, batchcheck::shortLayouts(), batch, one).first;
}

// Runs one input. Returns the first broken rule, or an empty string. The run leaves the library as
// it found it: no global instance, bilinear interpolation.
inline std::string run(Target& t, const std::uint8_t* data, std::size_t size) {
    Reader in(data, size);
    std::string problem;
    const int operations = kSlotCount + kUnitSlotCount + kExportCount + kSpecialOperations;
    for (int call = 0; call < kMaxCallsPerInput && !in.empty() && problem.empty(); ++call) {
        int op = in.word() % operations;
        if (op < kSlotCount) {
            // on one of the host's instances (either data set) or, when installed, the global one
            const std::uint8_t choice = in.byte();
            void* object = (choice & 1) != 0 && *t.pg != nullptr ? *t.pg : (choice & 2) != 0 ? t.ownCurrent : t.own;
            const double a = in.number(), b = in.number();
            SlotResult r;
            callSlot(object, op, a, b, r, 0.0, 0);
            const Shape shape = kSlots[op].shape;
            if ((shape == Shape::X || shape == Shape::R || shape == Shape::P) &&
                !statusAllowed(kSlots[op].name, r.status, 0))
                problem = std::string(kSlots[op].name) + "(" + describe(a) + ", " + describe(b) + ") left status " +
                          std::to_string(r.status);
            if (problem.empty())
                problem = checkBatch(t, object, op, a, b);
            continue;
        }
        op -= kSlotCount;
        if (op < kUnitSlotCount) {
            const double a = in.number(), b = in.number();
            callUnitSlot(t.unit, op, a, b);
            continue;
        }
        op -= kUnitSlotCount;
        if (op < kExportCount) {
            problem = callExport(t, kExports[op], in);
            continue;
        }
        op -= kExportCount;
        switch (op) {
        case 0: { // a host replacing the global instance frees the one it held
            void* previous = *t.pg;
            t.initial();
            t.destroy(previous);
            break;
        }
        case 1: t.release(); break;
        case 2: {
            void* previous = *t.unitGlobal;
            t.initial2();
            t.deleteUnit(previous);
            break;
        }
        case 3: t.release2(); break;
        case 4: *t.bilinear = !*t.bilinear; break;
        default: t.destroy(t.create()); break;
        }
    }
    t.release();
    t.release2();
    *t.bilinear = true;
    return problem;
}

} // namespace fuzzdriver
