// A host's own implementation of the interface: the batch exports serve it through its dispatch
// table, with the bits of the library's instance it forwards to.
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "RefrigerantInterface.h"
#include "vuvO1233di.h"

namespace {

using namespace RefrigerantProperties;

// Forwards every operation to an instance of the library and counts the calls it sees.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class Forwarding final : public RefrigerantInterface {
  public:
    // Borrows the target without taking ownership, so the instance must outlive every call made
    // through this object. The test keeps that order by destroying the library instance as its
    // last step.
    explicit Forwarding(RefrigerantInterface* target) : target_(target) {}
    // Mutable because most forwarded operations are const yet still have to count. It is a plain
    // long with no locking, which is enough while one thread drives the object.
    mutable long calls = 0;

// Each macro generates one forwarding override for one signature, and the slots.def include below
// the last of them supplies the names. Because the bodies say override, a name given the wrong
// shape or constness fails to compile instead of quietly adding an unrelated method.
#define VUV_SLOT_A(name)                                                                                               \
    double name(double a, double b) const override {                                                                  \
        ++calls;                                                                                                       \
        return target_->name(a, b);                                                                                    \
    }
#define VUV_SLOT_B(name)                                                                                               \
    double name(double a) const override {                                                                            \
        ++calls;                                                                                                       \
        return target_->name(a);                                                                                       \
    }
#define VUV_SLOT_C(name)                                                                                               \
    double name() const override {                                                                                    \
        ++calls;                                                                                                       \
        return target_->name();                                                                                        \
    }
// The status travels by reference straight into the target, so the caller sees the code the target
// set and nothing is translated on the way.
#define VUV_SLOT_X(name)                                                                                               \
    double name(double a, double b, int& status) const override {                                                     \
        ++calls;                                                                                                       \
        return target_->name(a, b, status);                                                                            \
    }
// The record type is a parameter because these operations fill different structures. The method is
// non-const here; the const form with the same argument list needs the separate macro below.
#define VUV_SLOT_R(name, Record)                                                                                       \
    void name(double a, double b, Record* r, int& status) override {                                                  \
        ++calls;                                                                                                       \
        target_->name(a, b, r, status);                                                                                \
    }
#define VUV_SLOT_PC(name)                                                                                              \
    void name(double a, double b, pxProperties* r, int& status) const override {                                      \
        ++calls;                                                                                                       \
        target_->name(a, b, r, status);                                                                                \
    }
// The non-const pxProperties case is the record macro with its type fixed.
#define VUV_SLOT_PN(name) VUV_SLOT_R(name, pxProperties)
#include "slots.def"

    // This and the other plain forwards below leave the counter alone, so calls covers property
    // evaluations only, not names, versions or composition.
    void getRefComposition(const char** names) override { target_->getRefComposition(names); }
    // Written by hand because it takes a record but no status, a shape none of the macros above
    // produces. It still counts as an evaluation.
    void computeConcentration_px(double p, double x, Concentration* r) override {
        ++calls;
        target_->computeConcentration_px(p, x, r);
    }
    const char* getName() const override { return target_->getName(); }
    void getVersion(versionControl* v) override { target_->getVersion(v); }
    int getRefComNum() const override { return target_->getRefComNum(); }
    const char* getVersionInfo() const override { return target_->getVersionInfo(); }
    const char* getUnitInfo() const override { return target_->getUnitInfo(); }
    const char* getFldFileInfo() const override { return target_->getFldFileInfo(); }

  private:
    RefrigerantInterface* target_;
};
#pragma GCC diagnostic pop

// Runs each operation twice over the same input columns, once through the forwarding object and
// once directly on the instance behind it. The arithmetic is the same both times, so a difference
// can only come from how the batch code reaches the object.
TEST(BatchForeign, AHostsOwnImplementationIsServedThroughItsDispatchTable) {
    RefrigerantInterface* library = createRefrigerant();
    Forwarding host(library);
    // states over the table, two-phase, past its edges and not a number
    std::vector<double> a, b;
    // The first input grows quadratically and the second linearly: i = 0 gives 6000 and -2.3, i =
    // 39 gives 6000 * 305.2 = 1831200 and 2.38. The points therefore lie closer together at the
    // low end of the first input.
    for (int i = 0; i < 40; ++i) {
        a.push_back(6000.0 * (1.0 + 0.2 * i * i));
        b.push_back(-2.3 + 0.12 * i);
    }
    a.push_back(__builtin_nan(""));
    b.push_back(0.5);
    // Taken after the NaN pair is appended, so n is 41 and the NaN state is part of every count
    // and comparison below.
    const std::size_t n = a.size();
    for (bool bilinear : {true, false}) {
        // This is a global switch, not a property of either object, so both evaluations in a pass
        // see the same setting. It is put back to true after the loop.
        Use_bilinear = bilinear;
        for (int op = 0; op < vuvBatchCount(); ++op) {
            // the state entry serves only this library's instances (its test covers the foreign case)
            if (std::strncmp(vuvBatchName(op), "state_", 6) == 0)
                continue;
            // the (p, x) states serve as they are for every pair: only the agreement matters here
            const int outputs = vuvBatchOutputs(op);
            // Both sets of columns get their full size here, before their addresses are collected,
            // and are not resized afterwards, so the raw pointers stay valid through both calls.
            std::vector<std::vector<double>> viaHost(outputs, std::vector<double>(n)),
                viaLibrary(outputs, std::vector<double>(n));
            std::vector<double*> hostColumns, libraryColumns;
            for (int k = 0; k < outputs; ++k) {
                hostColumns.push_back(viaHost[k].data());
                libraryColumns.push_back(viaLibrary[k].data());
            }
            // Strides are in bytes, one for each output column; sizeof(double) means tightly
            // packed values. The literal 8 passed for the two inputs is the same spacing.
            const std::vector<std::ptrdiff_t> strides(outputs, sizeof(double));
            // Both status columns start at -1, so a state whose status only one route replaces
            // with another value shows up in the comparison.
            std::vector<int> hostStatus(n, -1), libraryStatus(n, -1);
            // The counter runs on across operations and both interpolation passes, so only the
            // difference from this snapshot belongs to the current batch.
            const long before = host.calls;
            ASSERT_EQ(0, vuvBatchEval(&host, op, n, a.data(), 8, b.data(), 8, hostColumns.data(), strides.data(),
                                      hostStatus.data(), sizeof(int)));
            // Exactly 41 calls must arrive, one for each state including the NaN one. Fewer would
            // mean states answered without asking the host, more would mean repeated evaluation.
            EXPECT_EQ(static_cast<long>(n), host.calls - before) << vuvBatchName(op) << ": one call per state";
            ASSERT_EQ(0, vuvBatchEval(library, op, n, a.data(), 8, b.data(), 8, libraryColumns.data(),
                                      strides.data(), libraryStatus.data(), sizeof(int)));
            // Bytes are compared instead of values because NaN never equals itself under ==, while
            // 0.0 and -0.0 do. Here equal NaN patterns pass and a changed sign of zero fails.
            for (int k = 0; k < outputs; ++k)
                EXPECT_EQ(0, std::memcmp(viaHost[k].data(), viaLibrary[k].data(), n * sizeof(double)))
                    << vuvBatchName(op) << " output " << vuvBatchOutputName(op, k);
            EXPECT_EQ(hostStatus, libraryStatus) << vuvBatchName(op);
        }
    }
    Use_bilinear = true;
    destroyRefrigerant(library);
}

} // namespace
