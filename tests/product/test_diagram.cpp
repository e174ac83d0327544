// The diagrams of the vuvo tool: label placement, the labels every drawn line must carry, and cycle
// processes that follow their real paths, for the demo cycle and users' cycles in both unit systems.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "diagram.h"
#include "vuvO1233di.h"

using vuvo::Diagram;
using vuvo::DiagramKind;
using vuvo::LabelRole;
using vuvo::UnitSystem;

namespace {

// One parameter set of the suite. The design is filled in even when cycle is false, because
// build() copies all four drawing fields into the options without looking at the flag.
struct Case {
    const char* name;
    DiagramKind kind;
    UnitSystem units;
    bool cycle;
    vuvo::CycleDesign design;
};

// Cycles: the demo; a heat pump with a lossy compressor; a cold evaporator without superheat or
// subcooling and an ideal compressor; a high-lift cycle near the top of the tables.
const vuvo::CycleDesign kDemo{};
// Temperatures are in kelvin, so this cycle works between -10 and 60 °C; the last value is the
// compressor efficiency as a fraction.
const vuvo::CycleDesign kHeatPump{263.15, 333.15, 10.0, 8.0, 0.65};
// Zero subcooling matters to the path test, which then skips its check for points below the
// condensing plateau.
const vuvo::CycleDesign kCold{243.15, 303.15, 0.0, 0.0, 1.0};
const vuvo::CycleDesign kHighLift{293.15, 393.15, 15.0, 5.0, 0.7};

// Crosses two diagram kinds with two unit systems and five cycle choices (none, or one of four
// designs), so the suite gets 2 x 2 x 5 = 20 cases.
std::vector<Case> cases() {
    std::vector<Case> out;
    const std::pair<const char*, vuvo::CycleDesign> cycles[] = {
        {"demo", kDemo}, {"heat_pump", kHeatPump}, {"cold", kCold}, {"high_lift", kHighLift}};
    for (DiagramKind kind : {DiagramKind::PH, DiagramKind::TS})
        for (UnitSystem units : {UnitSystem::SI, UnitSystem::IP}) {
            out.push_back({"no_cycle", kind, units, false, kDemo});
            for (const auto& [name, design] : cycles)
                out.push_back({name, kind, units, true, design});
        }
    return out;
}

// GoogleTest finds this overload by argument-dependent lookup; without it a failing case would be
// shown as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Test names must be unique within the suite and use only letters, digits and underscores. Kind,
// units and cycle name together identify a case, as in ph_ip_heat_pump.
std::string caseName(const testing::TestParamInfo<Case>& info) {
    return std::string(info.param.kind == DiagramKind::PH ? "ph_" : "Ts_") +
           (info.param.units == UnitSystem::SI ? "si_" : "ip_") + info.param.name;
}

class DiagramLabels : public testing::TestWithParam<Case> {
  protected:
    // The library object is created once before the first case and shared through r_. build()
    // dereferences it, so it must not run before this call or after the teardown.
    static void SetUpTestSuite() { r_ = createRefrigerant(); }
    static void TearDownTestSuite() { destroyRefrigerant(r_); }
    Diagram build() const {
        vuvo::DiagramOptions o;
        o.kind = GetParam().kind;
        o.units = GetParam().units;
        o.withCycle = GetParam().cycle;
        o.cycle = GetParam().design;
        return vuvo::buildDiagram(*r_, o);
    }
    static RefrigerantProperties::RefrigerantInterface* r_;
};

RefrigerantProperties::RefrigerantInterface* DiagramLabels::r_ = nullptr;

// A label as drawn: its upright box turned by its angle about the box's centre.
struct Shape {
    double cx, cy, hw, hh, c, s;
    explicit Shape(const vuvo::Label& l)
        : cx(l.box.x + l.box.w / 2), cy(l.box.y + l.box.h / 2), hw(l.box.w / 2), hh(l.box.h / 2),
          c(std::cos(l.angle * M_PI / 180)), s(std::sin(l.angle * M_PI / 180)) {}
    // The point in the label's own frame.
    std::pair<double, double> local(double x, double y) const {
        return {(x - cx) * c + (y - cy) * s, -(x - cx) * s + (y - cy) * c};
    }
    bool contains(double x, double y) const {
        auto [u, v] = local(x, y);
        return std::fabs(u) < hw && std::fabs(v) < hh;
    }
    double distance(double x, double y) const {
        auto [u, v] = local(x, y);
        return std::hypot(std::max(0.0, std::fabs(u) - hw), std::max(0.0, std::fabs(v) - hh));
    }
    std::vector<std::pair<double, double>> corners() const {
        std::vector<std::pair<double, double>> out;
        for (double su : {-1.0, 1.0})
            for (double sv : {-1.0, 1.0})
                out.push_back({cx + su * hw * c - sv * hh * s, cy + su * hw * s + sv * hh * c});
        return out;
    }
};

bool inside(const vuvo::Label& l, const vuvo::Box& out) {
    for (auto [x, y] : Shape(l).corners())
        if (x < out.x - 1e-9 || y < out.y - 1e-9 || x > out.x + out.w + 1e-9 || y > out.y + out.h + 1e-9)
            return false;
    return true;
}

// Two convex quadrilaterals overlap unless one of their edges separates them.
bool overlap(const vuvo::Label& a, const vuvo::Label& b) {
    const Shape sa(a), sb(b);
    for (const Shape* s : {&sa, &sb}) {
        const double axes[2][2] = {{s->c, s->s}, {-s->s, s->c}};
        for (const auto& ax : axes) {
            double aLo = 1e300, aHi = -1e300, bLo = 1e300, bHi = -1e300;
            for (auto [x, y] : sa.corners()) {
                aLo = std::min(aLo, x * ax[0] + y * ax[1]);
                aHi = std::max(aHi, x * ax[0] + y * ax[1]);
            }
            for (auto [x, y] : sb.corners()) {
                bLo = std::min(bLo, x * ax[0] + y * ax[1]);
                bHi = std::max(bHi, x * ax[0] + y * ax[1]);
            }
            if (aHi <= bLo || bHi <= aLo)
                return false;
        }
    }
    return true;
}

// The points of a drawn path, every half pixel along each of its segments.
template <class F> void alongPath(const std::vector<std::pair<double, double>>& path, F visit) {
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        auto [x0, y0] = path[i];
        auto [x1, y1] = path[i + 1];
        if (!std::isfinite(x0) || !std::isfinite(x1))
            continue;
        const int n = 1 + static_cast<int>(2 * std::hypot(x1 - x0, y1 - y0));
        for (int k = 0; k <= n; ++k)
            visit(x0 + (x1 - x0) * k / n, y0 + (y1 - y0) * k / n);
    }
}

TEST_P(DiagramLabels, NoTwoLabelsOverlapAndEveryLabelIsInsideItsFrame) {
    Diagram d = build();
    ASSERT_GT(d.labels.size(), 20u);
    for (std::size_t i = 0; i < d.labels.size(); ++i) {
        const vuvo::Label& a = d.labels[i];
        SCOPED_TRACE(a.text);
        EXPECT_TRUE(inside(a, d.page));
        if (a.role == LabelRole::Line || a.role == LabelRole::State) {
            EXPECT_TRUE(inside(a, d.frame));
        }
        EXPECT_GE(a.size, 11.0); // readable at the image's own size
        for (std::size_t j = i + 1; j < d.labels.size(); ++j)
            EXPECT_FALSE(overlap(a, d.labels[j])) << "'" << a.text << "' overlaps '" << d.labels[j].text << "'";
    }
}

// Every line label is on its own line or at its end, crosses no other line, and is nearer to its own
// line than to any other of its family: it can be read against no other line.
TEST_P(DiagramLabels, EveryLineLabelSitsOnItsOwnLineAndCrossesNoOther) {
    Diagram d = build();
    int checked = 0;
    for (const vuvo::Label& l : d.labels) {
        if (l.role != LabelRole::Line)
            continue;
        SCOPED_TRACE(l.text);
        ASSERT_GE(l.line, 0);
        ASSERT_LT(l.line, static_cast<int>(d.lines.size()));
        const vuvo::DrawnLine& own = d.lines[static_cast<std::size_t>(l.line)];
        EXPECT_EQ(own.label, l.text);
        const Shape shape(l);
        double ownDistance = 1e300;
        alongPath(own.path, [&](double x, double y) { ownDistance = std::min(ownDistance, shape.distance(x, y)); });
        // (0 on the line; a few pixels from its end.)
        EXPECT_LE(ownDistance, 6.0) << "the label is not on or at the end of its line";
        auto boxDistance = [&](const vuvo::DrawnLine& line) {
            double best = 1e300;
            alongPath(line.path, [&](double x, double y) { best = std::min(best, shape.distance(x, y)); });
            return best;
        };
        for (std::size_t k = 0; k < d.lines.size(); ++k) {
            if (static_cast<int>(k) == l.line)
                continue;
            const vuvo::DrawnLine& other = d.lines[k];
            bool crossed = false;
            alongPath(other.path, [&](double x, double y) { crossed = crossed || shape.contains(x, y); });
            EXPECT_FALSE(crossed) << "crosses the " << other.family << " '" << other.label << "'";
            if (other.family == own.family) {
                EXPECT_LT(ownDistance, boxDistance(other))
                    << "nearer to the " << other.family << " '" << other.label << "'";
            }
        }
        ++checked;
    }
    EXPECT_GE(checked, 15);
}

TEST_P(DiagramLabels, EveryDrawnLineCarriesItsLabel) {
    Diagram d = build();
    std::map<std::string, int> placed;
    for (const vuvo::Label& l : d.labels)
        if (l.role == LabelRole::Line)
            ++placed[l.text];
    std::map<std::string, int> families;
    for (const vuvo::DrawnLine& line : d.lines) {
        ++families[line.family];
        if (line.family == "dome" || line.family == "cycle")
            continue; // unlabelled: the legend says what they are
        EXPECT_GT(placed[line.label]--, 0) << line.family << " drawn without its label '" << line.label << "'";
    }
    const bool ph = GetParam().kind == DiagramKind::PH, ip = GetParam().units == UnitSystem::IP;
    EXPECT_EQ(families["quality"], 9);
    if (ph) {
        EXPECT_GE(families["isotherm"], 10);
        EXPECT_EQ(families["isentrope"], 8);
    } else
        EXPECT_EQ(families["isobar"], 6);
    // Every line label says its unit.
    for (const vuvo::DrawnLine& line : d.lines) {
        if (line.family == "isotherm") {
            EXPECT_NE(line.label.find(ip ? "°F" : " K"), std::string::npos) << line.label;
        }
        if (line.family == "isentrope") { // a number; the legend gives the unit
            EXPECT_EQ(line.label.find_first_not_of("0123456789."), std::string::npos) << line.label;
            bool legend = false;
            for (const vuvo::Label& l : d.labels)
                legend = legend || (l.role == LabelRole::Legend && l.text.find("isentropes") != std::string::npos &&
                                    l.text.find(ip ? "Btu/(lbm·°R)" : "kJ/(kg·K)") != std::string::npos);
            EXPECT_TRUE(legend);
        }
        if (line.family == "isobar") {
            EXPECT_NE(line.label.find(ip ? "psia" : "kPa"), std::string::npos) << line.label;
        }
    }
}

TEST_P(DiagramLabels, HasALegendAndTheNoteWhereTheDomeIsCut) {
    Diagram d = build();
    bool legend = false, note = false, cutLabel = false;
    for (const vuvo::Label& l : d.labels) {
        legend = legend || (l.role == LabelRole::Legend && l.text == "Legend");
        note = note || (l.role == LabelRole::Note && l.text.find("The tables end at") != std::string::npos);
        cutLabel = cutLabel || (l.role == LabelRole::Line && l.text.find("table") != std::string::npos);
    }
    EXPECT_TRUE(legend);
    EXPECT_TRUE(note);
    EXPECT_TRUE(cutLabel);
    EXPECT_NE(d.svg.find("</svg>"), std::string::npos);
    // The streamed message is evaluated only when the expectation fails, so front() is not reached
    // on an empty list.
    EXPECT_TRUE(d.warnings.empty()) << d.warnings.front();
    EXPECT_TRUE(d.notes.empty()) << d.notes.front();
}

TEST_P(DiagramLabels, CycleProcessesFollowTheirRealPaths) {
    Diagram d = build();
    if (!GetParam().cycle) {
        EXPECT_TRUE(d.cycle.empty());
        for (const vuvo::Label& l : d.labels)
            EXPECT_NE(l.role, LabelRole::State) << l.text;
        return;
    }
    // Processes are stored in flow order: compression, condensation, throttling, evaporation. The
    // size is asserted because the checks below index up to 3.
    ASSERT_EQ(d.cycle.size(), 4u);
    for (const auto& process : d.cycle)
        EXPECT_GT(process.size(), 20u); // sampled states, not a chord between two ends
    int labels = 0;
    for (const vuvo::Label& l : d.labels)
        labels += l.role == LabelRole::State;
    EXPECT_EQ(labels, 4);
    if (GetParam().kind == DiagramKind::PH) {
        // Throttling keeps h; condensation and evaporation keep p.
        for (const auto& [h, p] : d.cycle[2])
            EXPECT_NEAR(h, d.cycle[2].front().first, 0.02); // kJ/kg or Btu/lbm: the solver's tolerance
        // The pressure tolerance is relative, so it means the same in either unit system; a value
        // of 100 may move by 1e-7.
        for (int process : {1, 3})
            for (const auto& [h, p] : d.cycle[process])
                EXPECT_NEAR(p, d.cycle[process].front().second, 1e-9 * d.cycle[process].front().second);
        return;
    }
    // T-s: the condenser path has a plateau at the condensing temperature, with desuperheating above
    // it and subcooling below it (when asked for); throttling gains entropy all the way down.
    const vuvo::CycleDesign& c = GetParam().design;
    const bool ip = GetParam().units == UnitSystem::IP;
    // The points are in plotted units, so the design temperature is converted before comparing:
    // 303.15 K becomes 30 x 1.8 + 32 = 86 °F.
    auto display = [&](double kelvin) { return ip ? (kelvin - 273.15) * 1.8 + 32.0 : kelvin; };
    int plateau = 0, above = 0, below = 0;
    for (const auto& [s, T] : d.cycle[1]) {
        // Each comparison adds 0 or 1. The 0.05 band is in plotted degrees, and points beyond it
        // count as above or below.
        plateau += std::abs(T - display(c.condensingT)) < 0.05;
        above += T > display(c.condensingT) + 0.05;
        below += T < display(c.condensingT) - 0.05;
    }
    EXPECT_GT(plateau, 10);
    EXPECT_GT(above, 3);
    if (c.subcooling > 0) {
        EXPECT_GT(below, 0);
    }
    // A step may fall by 1e-9 for rounding. The loop alone would accept constant entropy, so the
    // last check asks for a real rise from end to end.
    for (std::size_t i = 1; i < d.cycle[2].size(); ++i)
        EXPECT_GE(d.cycle[2][i].first, d.cycle[2][i - 1].first - 1e-9);
    EXPECT_GT(d.cycle[2].back().first, d.cycle[2].front().first);
}

INSTANTIATE_TEST_SUITE_P(AllKinds, DiagramLabels, testing::ValuesIn(cases()), caseName);

TEST(DiagramCycle, ACycleOutsideTheTablesIsRefusedWithTheRange) {
    auto* r = createRefrigerant();
    vuvo::Units si(UnitSystem::SI);
    // An empty string means the cycle is accepted. The demo is checked first, so that each later
    // refusal comes from the one field changed in its copy.
    EXPECT_EQ(vuvo::checkCycle(*r, kDemo, si), "");
    vuvo::CycleDesign hot = kDemo;
    hot.condensingT = 420.0; // above the saturation temperature at the top of the tables
    EXPECT_NE(vuvo::checkCycle(*r, hot, si).find("between"), std::string::npos);
    vuvo::CycleDesign inverted = kDemo;
    inverted.evaporatingT = 320.0;
    EXPECT_NE(vuvo::checkCycle(*r, inverted, si), "");
    vuvo::CycleDesign lossless = kDemo;
    // An efficiency above 1 would mean less work than ideal compression. Only some message is
    // required here, not its wording.
    lossless.efficiency = 1.2;
    EXPECT_NE(vuvo::checkCycle(*r, lossless, si), "");
    destroyRefrigerant(r);
}

} // namespace
