// Every C export with hostile values in every pointer position, and in both input positions at
// once: each call returns, the status is a documented code, input-only positions keep what the
// host put there and nothing next to the arguments is written.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "export_list.h"
#include "hostile.h"
#include "library.h"
#include "states.h"

namespace {

using namespace hosttest;
using namespace reliability;

// What each position of a record export holds: a quantity name, "out" for an output, "status".
std::vector<std::string> positionsOf(Layout layout) {
    // Seven state quantities come first (p at 0 to s at 6), then seven outputs (7 to 13). dTsh,
    // where present, is 14 and the status is last, giving 15 or 16 positions. inputPositions and
    // inputOnlyPositions rely on the same indices, so the three must change together.
    switch (layout) {
    case Layout::General:
    case Layout::GeneralV:
    case Layout::GeneralDTsh:
    case Layout::GeneralDTshV: {
        std::vector<std::string> p = {"p", "x", "T", "Ts", "h", layout == Layout::GeneralV || layout == Layout::GeneralDTshV ? "v" : "rho",
                                      "s", "out", "out", "out", "out", "out", "out", "out"};
        if (layout == Layout::GeneralDTsh || layout == Layout::GeneralDTshV)
            p.push_back("dTsh");
        p.push_back("status");
        return p;
    }
    // The short lists have one temperature cell instead of two, which moves h and what follows
    // down by one: dTsh sits at 13 here, not 14.
    case Layout::Short:
    case Layout::ShortTs:
    case Layout::ShortV:
        return {"p",   "x",   "T_or_Ts", "h",   layout == Layout::ShortV ? "v" : "rho", "s", "out", "out", "out",
                "out", "out", "out",     "out", "dTsh",                                  "status"};
    // The first two cells hold whichever pair belongs to the export, so they are called a and b,
    // and the sweep supplies their values.
    case Layout::Saturated:
        return {"a", "b", "out", "out", "out", "out", "out", "out", "out", "out", "out", "out", "out", "out", "out",
                "out", "out", "status"};
    case Layout::GenThermal: return {"p", "x", "out", "out", "out", "out", "out", "out", "status"};
    case Layout::GenTransport: return {"p", "x", "out", "out", "out", "out", "out", "out", "out", "status"};
    case Layout::SatThermal: return {"p", "x", "out", "out", "out", "out", "out", "out", "status"};
    // This layout and the next end without a status cell.
    case Layout::GenValues2: return {"p", "x", "out", "out", "out", "out", "out", "out"};
    case Layout::Concentration: return {"p", "x", "out", "out"};
    case Layout::None: break;
    }
    // An empty list makes the size assertion in the sweep stop on a record export that has
    // arguments but no layout described here.
    return {};
}

// The two positions an export reads its inputs from.
void inputPositions(const Export& e, int& first, int& second) {
    const std::string name = e.name;
    first = 0;
    second = 1;
    // These exports take their inputs in the first two cells whatever the quantities are, so the
    // defaults stand.
    if (e.layout == Layout::Saturated || name.size() < 3 || name.compare(name.size() - 3, 3, "_px") == 0)
        return;
    std::string trimmed = name;
    // The trailing digit would hide the pair at the end of the name: a name ending in _ph2 is
    // looked up as one ending in _ph.
    if (trimmed.back() == '2')
        trimmed.pop_back(); // the short-list twins
    const char* q1;
    const char* q2;
    // Storage handed to inputPair; it stays in scope until q1 and q2 have been turned into
    // positions.
    char buffer[2][8];
    if (!inputPair(trimmed.c_str(), q1, q2, buffer))
        return;
    const bool isShort = e.layout == Layout::Short || e.layout == Layout::ShortTs || e.layout == Layout::ShortV;
    // Turns a quantity name into its index in positionsOf. The pair p and h gives 0 and 4 in the
    // general layouts, 0 and 3 in the short ones. A name that matches nothing is taken as dTsh, so
    // a new quantity needs its own line.
    auto position = [&](const std::string& q) {
        if (q == "p") return 0;
        if (q == "x") return 1;
        if (isShort) {
            if (q == "T" || q == "Ts") return 2;
            if (q == "h") return 3;
            if (q == "v") return 4;
            if (q == "s") return 5;
            return 13; // dTsh
        }
        if (q == "T") return 2;
        if (q == "Ts") return 3;
        if (q == "h") return 4;
        if (q == "v") return 5;
        if (q == "s") return 6;
        return 14; // dTsh
    };
    first = position(q1);
    second = position(q2);
}

// Positions an export reads but must never write.
std::vector<int> inputOnlyPositions(const Export& e) {
    const std::string name = e.name;
    const bool atPx = name.compare(name.size() - 3, 3, "_px") == 0;
    std::vector<int> keep;
    // Inputs are listed only where they are cells 0 and 1. For other pairs, such as p and h, they
    // are cells of the state record itself and are not required to stay unchanged.
    if (e.layout == Layout::Saturated || atPx) {
        keep = {0, 1};
        // This export must leave six further cells alone, so its list runs from 0 to 7.
        if (name == "computeSatTransportValues_px")
            keep.insert(keep.end(), {2, 3, 4, 5, 6, 7});
        if (e.layout == Layout::Concentration)
            keep = {0, 1}; // what lands in positions 3 and 4 is the library's choice
    }
    if (e.layout == Layout::GeneralDTsh || e.layout == Layout::GeneralDTshV)
        keep.push_back(14);
    if (e.layout == Layout::Short || e.layout == Layout::ShortTs || e.layout == Layout::ShortV)
        keep.push_back(13);
    return keep;
}

// Supplies what a cell holds before hostile values go in, taken from one reference state. Density
// is the reciprocal of the specific volume, so v = 0.05 gives 20. Output cells match no name and
// get the filler 12345.
double baselineOf(const std::string& what, const ReferenceState& s, double a, double b) {
    if (what == "p") return s.p;
    if (what == "x") return s.x;
    if (what == "T" || what == "T_or_Ts") return s.T;
    if (what == "Ts") return s.Ts;
    if (what == "h") return s.h;
    if (what == "rho") return 1.0 / s.v;
    if (what == "v") return s.v;
    if (what == "s") return s.s;
    if (what == "dTsh") return s.dTsh;
    if (what == "a") return a;
    if (what == "b") return b;
    return 12345.0;
}

// Argument cells with a guard word on each side of every argument.
struct Frame {
    static constexpr std::uint64_t kGuard = 0x7ff4dead5eedbeefULL;
    // Guards are the even cells and arguments the odd ones: argument 3 is cell 7, between guards 6
    // and 8. Room for 18 arguments takes 37 cells. args points into this object, so a copied Frame
    // would still point at the first one's cells.
    double cells[2 * 18 + 1];
    int statusCells[3];
    void* args[18];
    explicit Frame(int count, int statusPosition) {
        for (double& c : cells)
            std::memcpy(&c, &kGuard, sizeof(double));
        // The status is an int, so it has its own small array with a guard on each side.
        statusCells[0] = statusCells[2] = 0x5eed;
        statusCells[1] = 0;
        for (int i = 0; i < count; ++i)
            args[i] = i == statusPosition ? static_cast<void*>(&statusCells[1]) : static_cast<void*>(&cells[2 * i + 1]);
    }
    // For the status position this is an unused double, not the status itself, which is why
    // callers skip that index.
    double& at(int i) { return cells[2 * i + 1]; }
    bool guardsIntact() const {
        for (int i = 0; i < 2 * 18 + 1; i += 2)
            if (std::memcmp(&cells[i], &kGuard, sizeof(double)) != 0)
                return false;
        return statusCells[0] == 0x5eed && statusCells[2] == 0x5eed;
    }
};

TEST(HostileExports, EveryExportReturnsAndWritesOnlyWhereItMay) {
    Library lib;
    lib.need<VoidFn>("InitialDll")();
    // InitialDll2 may be absent. The pointer is kept so that ReleaseDll2 is called only when its
    // counterpart ran.
    auto initialUnits = lib.function<VoidFn>("InitialDll2");
    if (initialUnits != nullptr)
        initialUnits();
    // Read after InitialDll, because the pointer is copied here and used for the whole sweep.
    void* object = *lib.data<void*>("pgRefrigerant");
    std::vector<std::string> findings;
    long calls = 0;
    auto note = [&](const std::string& what) {
        // The list stops growing at 60 entries, so a final count of 60 means at least 60 findings.
        if (findings.size() < 60)
            findings.push_back(what);
    };
    std::vector<double> values;
    for (const Hostile& h : kHostile)
        values.push_back(h.value);

    // One superheated vapour and one subcooled liquid, so the sweep starts from both sides of the
    // dome.
    for (const StatePoint& point : {StatePoint{300000.0, 1.2}, StatePoint{120000.0, -0.15}}) {
        const ReferenceState state = referenceState(object, point.p, point.x);
        for (const Export& e : kExports) {
            void* symbol = lib.address(e.name);
            if (symbol == nullptr)
                continue;
            if (e.kind == Kind::Scalar || e.kind == Kind::Unit1 || e.kind == Kind::Unit2) {
                // The sane value joins each list, so hostile values also meet one good partner.
                // With 27 hostile values that makes 28 x 28 = 784 calls for a two-argument export
                // at each state.
                std::vector<double> firsts = values, seconds = values;
                const bool isUnit = e.kind != Kind::Scalar;
                int slot = isUnit ? -1 : slotOf(e.name);
                Arguments sane = slot >= 0 ? saneArguments(state, slot) : Arguments{100.0, 130.0};
                firsts.push_back(sane.a);
                seconds.push_back(sane.b);
                for (double a : firsts) {
                    for (double b : seconds) {
                        // The call gets copies, while a and b remain as the reference. Comparing
                        // bytes lets a NaN match itself and tells -0 from +0.
                        double x = a, y = b;
                        if (e.kind == Kind::Scalar)
                            lib.function<ScalarFn>(e.name)(&x, &y);
                        else if (e.kind == Kind::Unit1)
                            lib.function<Unit1Fn>(e.name)(&x);
                        else
                            lib.function<Unit2Fn>(e.name)(&x, &y);
                        ++calls;
                        if (std::memcmp(&x, &a, sizeof(double)) != 0 || std::memcmp(&y, &b, sizeof(double)) != 0)
                            note(std::string(e.name) + " wrote an input");
                        // A one-argument conversion does not take b, so one pass of the inner loop
                        // is enough.
                        if (e.kind == Kind::Unit1)
                            break;
                    }
                }
                continue;
            }
            if (e.kind != Kind::Record)
                continue;
            const std::vector<std::string> positions = positionsOf(e.layout);
            // A mismatch must stop the test here, since the loops below index positions by e.args.
            ASSERT_EQ(static_cast<std::size_t>(e.args), positions.size()) << e.name;
            const int statusPosition = e.hasStatus ? e.args - 1 : -1;
            int first, second;
            inputPositions(e, first, second);
            const std::vector<int> keep = inputOnlyPositions(e);
            // the sane inputs of the saturated family come from the pair in the name
            Arguments pair{state.p, state.x};
            if (e.layout == Layout::Saturated) {
                int slot = slotOf(e.name);
                if (slot >= 0)
                    pair = saneArguments(state, slot);
            }
            // Makes one call with up to two cells replaced; an index of -1 leaves the baseline in
            // place.
            auto run = [&](int i, double vi, int j, double vj) {
                Frame frame(e.args, statusPosition);
                for (int k = 0; k < e.args; ++k)
                    if (k != statusPosition)
                        frame.at(k) = baselineOf(positions[k], state, pair.a, pair.b);
                if (i >= 0)
                    frame.at(i) = vi;
                if (j >= 0)
                    frame.at(j) = vj;
                // The snapshot is taken after the replacements, so a hostile value placed in an
                // input-only cell must itself survive the call.
                double before[18];
                for (int k = 0; k < e.args; ++k)
                    before[k] = k == statusPosition ? 0.0 : frame.at(k);
                callRecordExport(symbol, e.args, frame.args);
                ++calls;
                const std::string where = std::string(e.name) + " with " + (i >= 0 ? describe(vi) : "") +
                                          (i >= 0 ? " at " + std::to_string(i + 1) : "") +
                                          (j >= 0 ? ", " + describe(vj) + " at " + std::to_string(j + 1) : "");
                if (!frame.guardsIntact())
                    note(where + ": wrote outside its arguments");
                if (e.hasStatus && !documentedStatus(frame.statusCells[1]))
                    note(where + ": status " + std::to_string(frame.statusCells[1]));
                for (int k : keep)
                    if (std::memcmp(&before[k], &frame.at(k), sizeof(double)) != 0)
                        note(where + ": wrote input-only position " + std::to_string(k + 1));
            };
            // The plain baseline runs first, then each cell but the status takes each hostile
            // value, then both inputs are hostile together. With 16 positions that is 1 + 15 x 27
            // + 27 x 27 = 1135 calls per state.
            run(-1, 0, -1, 0);
            for (int i = 0; i < e.args; ++i)
                if (i != statusPosition)
                    for (double v : values)
                        run(i, v, -1, 0);
            for (double a : values)
                for (double b : values)
                    run(first, a, second, b);
        }
    }
    std::printf("hostile sweep of the C exports: %ld calls\n", calls);
    // Released in the reverse order of initialisation.
    if (initialUnits != nullptr)
        lib.need<VoidFn>("ReleaseDll2")();
    lib.need<VoidFn>("ReleaseDll")();
    std::string list;
    for (const std::string& f : findings)
        list += "\n  " + f;
    EXPECT_TRUE(findings.empty()) << findings.size() << " findings:" << list;
}

// The text exports copy exactly their text and its terminator, nothing beyond.
TEST(HostileExports, TextExportsWriteTheirTextAndNothingBeyond) {
    Library lib;
    lib.need<VoidFn>("InitialDll")();
    struct Text {
        const char* name;
        const char* text;
    };
    for (const Text& t : {Text{"getName", "R1233zd"}, Text{"getVersionInfo", "2.1.12.835"}, Text{"getUnitInfo", "SI"},
                          Text{"getFldFileInfo", "Tesk_20210102"}, Text{"getRefComposition", "R1233zd"}}) {
        char buffer[256];
        // The fill character occurs in none of the expected texts, so text written past the
        // terminator shows up against it.
        std::memset(buffer, '#', sizeof(buffer));
        lib.need<TextFn>(t.name)(buffer);
        const std::size_t n = std::strlen(t.text);
        // Comparing n + 1 bytes includes the terminator. For SI, n is 2: three bytes must match
        // and the other 253 must still hold the fill.
        EXPECT_EQ(0, std::memcmp(buffer, t.text, n + 1)) << t.name;
        EXPECT_EQ(std::string(sizeof(buffer) - n - 1, '#'), std::string(buffer + n + 1, sizeof(buffer) - n - 1))
            << t.name << " wrote past its terminator";
    }
    lib.need<VoidFn>("ReleaseDll")();
}

} // namespace
