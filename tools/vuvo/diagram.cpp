/*
 * Draws a pressure–enthalpy or temperature–entropy diagram as an SVG document, on request with a
 * cooling cycle computed from the library's states. buildDiagram() runs one of two builders, which
 * sample curves in display units and hand them to a Plot; the Plot maps them to pixels, collects
 * the SVG text and finds room for labels. Placement is greedy: an accepted label is stored in the
 * Diagram and blocks later ones, so the order of calls decides who gets the best places. Axes come
 * first, then the cycle, then the line labels, and lines must be marked on the grid before labels
 * can avoid them. checkCycle() tests a cycle design separately; buildDiagram() does not call it.
 */
#include "diagram.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace vuvo {
namespace {

using RefrigerantProperties::GenRefPropertiesAll;
using RefrigerantProperties::RefrigerantInterface;

constexpr double kPageWidth = 1120, kPageHeight = 700;
// The plot frame in page pixels. SVG's y grows downwards, so kTop is smaller than kBottom.
constexpr double kLeft = 90, kRight = 800, kTop = 50, kBottom = 610;
// The legend column starts 22 pixels right of the frame, so placed labels, which must stay inside
// the frame, cannot collide with it.
constexpr double kLegendLeft = 822;
constexpr double kLineLabelSize = 12, kTickSize = 13, kAxisSize = 15, kTitleSize = 17, kStateSize = 15;
constexpr double kLabelGap = 2;          // free pixels kept around every label
constexpr std::uint64_t kDomeFamily = 1; // bit of the saturation lines in the plot's occupancy grid

const double kNaN = std::nan("");
const char kNbsp[] = "\xc2\xa0"; // keeps a number and its unit on one legend line

struct Point {
    double a, b; // horizontal and vertical value in display units; NaN breaks the line
};

// Maps a value to a pixel coordinate, linearly or by logarithm. Vertical axes are built with
// pixelLo = kBottom and pixelHi = kTop so that larger values lie higher. On a log axis from 100 to
// 10000 the value 1000 gives t = 0.5, hence pixel 610 + 0.5 * (50 - 610) = 330. Nothing is
// clamped: values outside lo..hi land outside the frame. lo and hi must differ, and on a log axis
// both must be positive.
struct Axis {
    double lo, hi;
    bool log;
    double pixelLo, pixelHi;
    double map(double v) const {
        double t = log ? (std::log(v) - std::log(lo)) / (std::log(hi) - std::log(lo)) : (v - lo) / (hi - lo);
        return pixelLo + t * (pixelHi - pixelLo);
    }
};

// The format must hold exactly one conversion, for a double. Output beyond 63 characters is cut by
// snprintf.
std::string fmt(const char* f, double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, f, v);
    return buf;
}

// Strict comparisons let boxes touch: a box ending at 10 and one starting at 12 do not overlap
// with a gap of 2, but do with a gap of 3.
bool overlaps(const Box& a, const Box& b, double gap) {
    return a.x < b.x + b.w + gap && b.x < a.x + a.w + gap && a.y < b.y + b.h + gap && b.y < a.y + a.h + gap;
}

bool inside(const Box& inner, const Box& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// Text anchored at its start, middle or end, baseline at y.
enum class Anchor { Start, Middle, End };

// The box reaches 0.80 em above the baseline and 0.24 em below it. For size 12 and baseline 100 it
// runs from 90.4 to 102.88. emit() adds the same 0.80 em to get back to the baseline, so the two
// factors must stay equal.
Box textBox(const std::string& text, double size, double x, double baseline, Anchor anchor) {
    double w = textWidth(text, size);
    double left = anchor == Anchor::Start ? x : anchor == Anchor::Middle ? x - w / 2 : x - w;
    return {left, baseline - 0.80 * size, w, 1.04 * size};
}

// Keeps three SVG layers, joined by body() in painting order: ordinary lines, the cycle, then
// texts. Placed labels live in the Diagram, not here, so one pushed there directly also blocks
// later places. The Plot holds a reference to that Diagram, which must outlive it.
class Plot {
  public:
    Plot(Axis h, Axis v, Diagram& out) : h_(h), v_(v), out_(out) {
        out_.page = {0, 0, kPageWidth, kPageHeight};
        out_.frame = {kLeft, kTop, kRight - kLeft, kBottom - kTop};
    }

    double x(double a) const { return h_.map(a); }
    double y(double b) const { return v_.map(b); }
    const Axis& h() const { return h_; }
    const Axis& v() const { return v_; }

    // The pixel points of a line that lie inside the frame, in line order.
    std::vector<std::pair<double, double>> pixelsInFrame(const std::vector<Point>& pts) const {
        // The results serve as label anchors. Points within one pixel of the frame are dropped,
        // and breaks in the line leave no trace. Non-positive values are skipped on a log axis,
        // where they have no position.
        std::vector<std::pair<double, double>> out;
        for (const Point& p : pts) {
            if (!std::isfinite(p.a) || !std::isfinite(p.b) || (v_.log && p.b <= 0))
                continue;
            double px = x(p.a), py = y(p.b);
            if (px > kLeft + 1 && px < kRight - 1 && py > kTop + 1 && py < kBottom - 1)
                out.push_back({px, py});
        }
        return out;
    }

    // `onTop` lines (the cycle) are painted over the others; texts go over everything.
    void line(const std::vector<Point>& pts, const char* colour, double width, const char* dash = "",
              bool onTop = false) {
        // After a break the next point starts with M instead of L, so one path element can hold
        // several separate pieces.
        std::string d;
        bool open = false;
        for (const Point& p : pts) {
            if (!std::isfinite(p.a) || !std::isfinite(p.b) || (v_.log && p.b <= 0)) {
                open = false;
                continue;
            }
            // Clamping keeps far-off points to short numbers that fit the buffer. The clip path
            // hides whatever lies outside the frame.
            double px = std::clamp(x(p.a), -5000.0, 5000.0), py = std::clamp(y(p.b), -5000.0, 5000.0);
            char buf[64];
            std::snprintf(buf, sizeof buf, "%s%.1f %.1f ", open ? "L" : "M", px, py);
            d += buf;
            open = true;
            // Blocks labels with a 6 pixel square around the sample point. The segments between
            // samples are not covered, so the cycle's dense sampling is what keeps labels off its
            // line.
            if (onTop)
                obstacles_.push_back({px - 3, py - 3, 6, 6});
        }
        if (d.empty())
            return;
        (onTop ? top_ : body_) += "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"" +
                                  fmt("%.1f", width) + "\"" +
                                  (*dash ? std::string(" stroke-dasharray=\"") + dash + "\"" : "") +
                                  " clip-path=\"url(#frame)\" stroke-linejoin=\"round\"/>\n";
    }

    // Text added here is unknown to the overlap checks. A caller that wants labels to keep clear
    // must also call obstacle() or add a label entry.
    void raw(const std::string& s, bool onTop = false) { (onTop ? top_ : body_) += s; }

    // A text at a fixed place; it still counts for the overlap checks.
    void text(const std::string& s, double size, double px, double baseline, Anchor anchor, LabelRole role,
              const char* colour = "#222", const std::string& extra = "") {
        Box b = textBox(s, size, px, baseline, anchor);
        emit(s, size, b, colour, extra);
        out_.labels.push_back({s, size, b, role});
    }

    // Places a label next to one of the anchor points, trying them in order: right of the point, left
    // of it, above, below. A place must lie inside the frame and keep clear of every label and obstacle.
    // With `avoid` (bits of line families) a first pass also keeps the label off those lines; when that
    // finds nothing, or without `avoid`, lines may run under the label (the halo keeps it readable).
    bool place(const std::string& s, double size, const std::vector<std::pair<double, double>>& anchors,
               const char* colour, LabelRole role, double distance = 4, const std::string& extra = "",
               std::uint64_t avoid = 0) {
        // The first pass goes through all the anchors before the second starts, so a line-free
        // place at the last anchor beats a crossed one at the first. On false nothing has been
        // drawn or recorded.
        return (avoid != 0 && placeOnce(s, size, anchors, colour, role, distance, extra, avoid)) ||
               placeOnce(s, size, anchors, colour, role, distance, extra, 0);
    }

    // Records where the lines of a family run, on a grid of kCell pixels over the frame.
    void markLine(const std::vector<Point>& pts, std::uint64_t family) {
        // Tells whether px0 and py0 hold a usable previous point. A break clears it, so no marks
        // are laid across a gap, and an isolated point marks nothing.
        bool have = false;
        double px0 = 0, py0 = 0;
        for (const Point& p : pts) {
            if (!std::isfinite(p.a) || !std::isfinite(p.b) || (v_.log && p.b <= 0)) {
                have = false;
                continue;
            }
            double px = x(p.a), py = y(p.b);
            if (have) {
                double length = std::hypot(px - px0, py - py0);
                // Marks lie at most half a cell, 1.5 pixels, apart: a 30 pixel segment gets 21
                // steps. The cap bounds the work for segments that run far outside the frame;
                // beyond about 6000 pixels the marks get sparser.
                int steps = std::min(4000, static_cast<int>(length / (0.5 * kCell)) + 1);
                for (int k = 0; k <= steps; ++k)
                    mark(px0 + (px - px0) * k / steps, py0 + (py - py0) * k / steps, family);
            }
            px0 = px;
            py0 = py;
            have = true;
        }
    }

  private:
    static constexpr double kCell = 3;
    // The added one holds the partly filled last cell: 710 / 3 gives 236 whole cells, so 237
    // columns, and 560 / 3 gives 187 rows.
    static constexpr int kGridWidth = static_cast<int>((kRight - kLeft) / kCell) + 1;
    static constexpr int kGridHeight = static_cast<int>((kBottom - kTop) / kCell) + 1;

    // Points outside the grid are ignored. Families are combined with OR, so a cell crossed by
    // several lines remembers them all.
    void mark(double px, double py, std::uint64_t family) {
        int i = static_cast<int>((px - kLeft) / kCell), j = static_cast<int>((py - kTop) / kCell);
        if (i >= 0 && i < kGridWidth && j >= 0 && j < kGridHeight)
            lines_[static_cast<std::size_t>(j) * kGridWidth + i] |= family;
    }

    // Checks the cells the box touches, with the index range clamped to the grid. The row-by-row
    // index must match the one in mark().
    bool clearOfLines(const Box& b, std::uint64_t avoid) const {
        if (avoid == 0)
            return true;
        int i0 = std::max(0, static_cast<int>((b.x - kLeft) / kCell)),
            i1 = std::min(kGridWidth - 1, static_cast<int>((b.x + b.w - kLeft) / kCell));
        int j0 = std::max(0, static_cast<int>((b.y - kTop) / kCell)),
            j1 = std::min(kGridHeight - 1, static_cast<int>((b.y + b.h - kTop) / kCell));
        for (int j = j0; j <= j1; ++j)
            for (int i = i0; i <= i1; ++i)
                if (lines_[static_cast<std::size_t>(j) * kGridWidth + i] & avoid)
                    return false;
        return true;
    }

    bool placeOnce(const std::string& s, double size, const std::vector<std::pair<double, double>>& anchors,
                   const char* colour, LabelRole role, double distance, const std::string& extra, std::uint64_t avoid) {
        double w = textWidth(s, size);
        for (const auto& [ax, ay] : anchors) {
            // 0.52 em is half the box height, which centres the first two places on the anchor
            // vertically. After right, left, above and below come the corners: upper right, lower
            // right, upper left, lower left.
            const Box tries[] = {
                {ax + distance, ay - 0.52 * size, w, 1.04 * size},
                {ax - distance - w, ay - 0.52 * size, w, 1.04 * size},
                {ax - w / 2, ay - distance - 1.04 * size, w, 1.04 * size},
                {ax - w / 2, ay + distance, w, 1.04 * size},
                {ax + distance, ay - distance - 1.04 * size, w, 1.04 * size},
                {ax + distance, ay + distance, w, 1.04 * size},
                {ax - distance - w, ay - distance - 1.04 * size, w, 1.04 * size},
                {ax - distance - w, ay + distance, w, 1.04 * size},
            };
            // All eight places of an anchor are tried before the next anchor, so the order of the
            // anchors outweighs the preferred side.
            for (const Box& b : tries)
                if (free(b) && clearOfLines(b, avoid)) {
                    // Drawing and recording belong together: without the entry in out_.labels a
                    // later label could land on top of this one.
                    emit(s, size, b, colour, extra);
                    out_.labels.push_back({s, size, b, role});
                    return true;
                }
        }
        return false;
    }

  public:
    void obstacle(const Box& b) { obstacles_.push_back(b); }
    std::string body() const { return body_ + top_ + texts_; }

  private:
    // The frame is shrunk by the label gap so that texts do not touch its edge. Obstacles are
    // tested without a gap because their boxes already include a margin.
    bool free(const Box& b) const {
        Box frame{kLeft + kLabelGap, kTop + kLabelGap, kRight - kLeft - 2 * kLabelGap, kBottom - kTop - 2 * kLabelGap};
        if (!inside(b, frame))
            return false;
        for (const Label& l : out_.labels)
            if (overlaps(b, l.box, kLabelGap))
                return false;
        for (const Box& o : obstacles_)
            if (overlaps(b, o, 0))
                return false;
        return true;
    }

    void emit(const std::string& s, double size, const Box& b, const char* colour, const std::string& extra) {
        // The baseline sits 0.80 em below the top of the box; a white halo keeps the text readable over lines.
        texts_ += "<text x=\"" + fmt("%.1f", b.x) + "\" y=\"" + fmt("%.1f", b.y + 0.80 * size) + "\" font-size=\"" +
                  fmt("%g", size) + "\" fill=\"" + colour +
                  "\" stroke=\"white\" stroke-width=\"3\" stroke-linejoin=\"round\" paint-order=\"stroke\"" + extra +
                  ">" + s + "</text>\n";
    }

    Axis h_, v_;
    Diagram& out_;
    std::string body_, top_, texts_;
    std::vector<Box> obstacles_;
    // One mask of family bits per cell, all zero at the start. Avoiding lines therefore has no
    // effect until markLine() has run.
    std::vector<std::uint64_t> lines_ = std::vector<std::uint64_t>(static_cast<std::size_t>(kGridWidth) * kGridHeight);
};

// Steps of 1, 2, 2.5 or 5 times a power of ten giving about `count` ticks.
std::vector<double> linearTicks(double lo, double hi, int count) {
    // For -60 to 500 and 10 ticks, raw is 56 and power 10. The multiples 10 to 50 are too small,
    // so the step becomes 100 and the ticks are 0, 100, up to 500. hi must be greater than lo, or
    // the logarithm has no finite value.
    double raw = (hi - lo) / count, power = std::pow(10.0, std::floor(std::log10(raw))), step = power;
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (m * power >= raw) {
            step = m * power;
            break;
        }
    std::vector<double> ticks;
    // The tolerance keeps a tick that lies on hi when repeated addition has pushed it slightly
    // past. Values that are zero but for rounding are set to exactly 0, so they are not printed as
    // something like 1e-14.
    for (double t = std::ceil(lo / step) * step; t <= hi + 1e-9 * step; t += step)
        ticks.push_back(std::fabs(t) < 1e-9 * step ? 0.0 : t);
    return ticks;
}

// Gives 1, 2 and 5 times each power of ten, starting in the decade at or below lo. From 30 to 300
// the ticks are 50, 100 and 200. lo must be positive. The small factors admit ticks that miss a
// limit by rounding.
std::vector<double> logTicks(double lo, double hi) {
    std::vector<double> ticks;
    for (double decade = std::pow(10.0, std::floor(std::log10(lo))); decade <= hi; decade *= 10)
        for (double m : {1.0, 2.0, 5.0})
            if (m * decade >= lo * (1 - 1e-9) && m * decade <= hi * (1 + 1e-9))
                ticks.push_back(m * decade);
    return ticks;
}

// A negative zero prints with its sign, so it is mapped to a plain 0.
std::string tickText(double v) {
    std::string s = fmt("%.6g", v);
    return s == "-0" ? "0" : s;
}

// Must run before other drawing on the plot: it defines the clip path that line() refers to, and
// its grid lines have to come first in the body layer to lie under the curves.
void drawAxes(Plot& plot, Diagram& out, const std::vector<double>& hTicks, const std::vector<double>& vTicks,
              const std::string& hTitle, const std::string& vTitle, const std::string& title) {
    std::string s = "<defs><clipPath id=\"frame\"><rect x=\"" + fmt("%.0f", kLeft) + "\" y=\"" + fmt("%.0f", kTop) +
                    "\" width=\"" + fmt("%.0f", kRight - kLeft) + "\" height=\"" + fmt("%.0f", kBottom - kTop) +
                    "\"/></clipPath></defs>\n";
    for (double t : hTicks) {
        double x = plot.x(t);
        s += "<line x1=\"" + fmt("%.1f", x) + "\" y1=\"" + fmt("%.0f", kBottom) + "\" x2=\"" + fmt("%.1f", x) +
             "\" y2=\"" + fmt("%.0f", kTop) + "\" stroke=\"#e4e4e4\"/>\n";
    }
    for (double t : vTicks) {
        double y = plot.y(t);
        s += "<line x1=\"" + fmt("%.0f", kLeft) + "\" y1=\"" + fmt("%.1f", y) + "\" x2=\"" + fmt("%.0f", kRight) +
             "\" y2=\"" + fmt("%.1f", y) + "\" stroke=\"#e4e4e4\"/>\n";
    }
    plot.raw(s);
    for (double t : hTicks)
        plot.text(tickText(t), kTickSize, plot.x(t), kBottom + 19, Anchor::Middle, LabelRole::Tick);
    // A baseline 0.36 em below the grid line, 4.7 pixels at size 13, centres the digits on it.
    for (double t : vTicks)
        plot.text(tickText(t), kTickSize, kLeft - 7, plot.y(t) + 0.36 * kTickSize, Anchor::End, LabelRole::Tick);
    plot.text(hTitle, kAxisSize, (kLeft + kRight) / 2, kBottom + 46, Anchor::Middle, LabelRole::Axis);
    // The vertical title is rotated; its box is the rotated one.
    double w = textWidth(vTitle, kAxisSize), cy = (kTop + kBottom) / 2;
    plot.raw("<text transform=\"translate(28 " + fmt("%.0f", cy) + ") rotate(-90)\" font-size=\"" +
             fmt("%g", kAxisSize) + "\" text-anchor=\"middle\" fill=\"#222\">" + vTitle + "</text>\n");
    // raw() records nothing, so the label is entered by hand. Turned by 90 degrees, the text width
    // becomes the box height. The box starts at 28 - 0.8 * 15 = 16 and is 15.6 pixels wide.
    out.labels.push_back({vTitle, kAxisSize, {28 - 0.8 * kAxisSize, cy - w / 2, 1.04 * kAxisSize, w}, LabelRole::Axis});
    plot.text(title, kTitleSize, (kLeft + kRight) / 2, 30, Anchor::Middle, LabelRole::Title);
}

// Display units of the diagram and the conversion from the library's SI values.
struct Display {
    // SI diagrams use kPa, kJ/kg and kJ/(kg·K), reached here by a factor of 1000. In IP the
    // conversion is left to Units.
    explicit Display(UnitSystem system) : units(system), ip(system == UnitSystem::IP) {}
    Units units;
    bool ip;
    double p(double pa) const { return ip ? units.fromSI("p", pa) : pa * 1e-3; }
    double h(double jkg) const { return ip ? units.fromSI("h", jkg) : jkg * 1e-3; }
    double s(double jkgk) const { return ip ? units.fromSI("s", jkgk) : jkgk * 1e-3; }
    double T(double k) const { return ip ? units.fromSI("T", k) : k; }
    // A difference goes through "dTsh" instead of "T", because a Fahrenheit temperature has an
    // offset that a difference must not get: 10 K of superheat are 18 °F, while a temperature of
    // 10 K is -441.67 °F.
    double dT(double k) const { return ip ? units.fromSI("dTsh", k) : k; }
    // The inverse conversions let the builders choose curve levels that are round in display units
    // and still call the library in SI.
    double pFromDisplay(double v) const { return ip ? units.toSI("p", v) : v * 1e3; }
    double TFromDisplay(double v) const { return ip ? units.toSI("T", v) : v; }
    double sFromDisplay(double v) const { return ip ? units.toSI("s", v) : v * 1e3; }
    const char* pUnit() const { return ip ? "psia" : "kPa"; }
    const char* hUnit() const { return ip ? "Btu/lbm" : "kJ/kg"; }
    const char* sUnit() const { return ip ? "Btu/(lbm·°R)" : "kJ/(kg·K)"; }
    const char* TUnit() const { return ip ? "°F" : "K"; }
    const char* dTUnit() const { return ip ? "°F" : "K"; }
    // In SI, 278.15 becomes "278.15 K (5.0 °C)". The space before the parenthesis is an ordinary
    // one, so the legend may break the line there but not between a number and its unit.
    std::string temperature(double k) const {
        return ip ? fmt("%.1f\xc2\xa0°F", T(k))
                  : fmt("%.2f\xc2\xa0K", k) + " (" + fmt("%.1f\xc2\xa0°C", k - 273.15) + ")";
    }
};

// Pressures from the bottom to the top of the tables, evenly spaced in ln p.
std::vector<double> pressures(RefrigerantInterface& r, int n) {
    // Returns n + 1 values; 10 to 1000 with n = 2 would give 10, 100, 1000. The last one is set to
    // hi directly, since a rounded power could end just above the tables.
    std::vector<double> ps;
    const double lo = r.pbegin(), hi = r.pend();
    for (int i = 0; i <= n; ++i)
        ps.push_back(i == n ? hi : lo * std::pow(hi / lo, static_cast<double>(i) / n));
    return ps;
}

// The two statuses that stand for a usable state, single-phase and two-phase. Others are treated
// as failures here.
bool valid(int status) { return status == 0 || status == 501; }

struct State {
    double p, h, T, s;
};

// Indices start at zero: point[0] and status[0] belong to state 1, and process[k] starts at
// point[k]. Values are in the library's SI units.
struct Cycle {
    GenRefPropertiesAll point[4];
    int status[4];
    std::vector<State> process[4]; // 1->2, 2->3, 3->4, 4->1
};

State stateOf(const GenRefPropertiesAll& g) { return {g.p, g.h, g.T, g.s}; }

// Fills p, x, T, h and s; the other fields of the record stay zero. The status is dropped, so a
// caller that needs it has to ask the library itself, as pointPT() does.
GenRefPropertiesAll atPx(RefrigerantInterface& r, double p, double x) {
    GenRefPropertiesAll g{};
    RefrigerantProperties::GenRefProperties gen{};
    int status = 0;
    r.computeGenValues_px(p, x, &gen, status);
    g.p = p;
    g.x = x;
    g.T = gen.T;
    g.h = gen.h;
    g.s = gen.s;
    return g;
}

// The isobar at p from quality xFrom to xTo, through the saturation lines it crosses, so that
// desuperheating, condensation at constant temperature and subcooling (or evaporation and superheat)
// follow the library's states.
void isobarPath(RefrigerantInterface& r, double p, double xFrom, double xTo, std::vector<State>& out) {
    // Each stretch (superheated, two-phase, subcooled) gets its own samples, however short it is.
    std::vector<double> breaks = {xFrom};
    // The edges are listed in the direction of travel. From 1.3 to -0.1 the breaks are 1.3, 1, 0,
    // -0.1, which gives 31 + 30 + 30 = 91 points. The strict comparisons leave out an edge that
    // coincides with an end, which would add a stretch of no length.
    for (double edge : xFrom > xTo ? std::vector<double>{1.0, 0.0} : std::vector<double>{0.0, 1.0})
        if (edge > std::min(xFrom, xTo) && edge < std::max(xFrom, xTo))
            breaks.push_back(edge);
    breaks.push_back(xTo);
    const int n = 30;
    // Later stretches start at i = 1, because their first point is the last one of the stretch
    // before.
    for (std::size_t k = 0; k + 1 < breaks.size(); ++k)
        for (int i = k == 0 ? 0 : 1; i <= n; ++i) {
            double x = breaks[k] + (breaks[k + 1] - breaks[k]) * i / n;
            out.push_back(stateOf(atPx(r, p, x)));
        }
}

// xIfSaturated names the line to use when T equals the saturation temperature: 1 for the suction
// state without superheat, 0 for the condenser outlet without subcooling.
GenRefPropertiesAll pointPT(RefrigerantInterface& r, double p, double T, double xIfSaturated, int& status) {
    GenRefPropertiesAll g{};
    status = 0;
    if (std::fabs(T - r.Ts_px(p, xIfSaturated)) < 1e-9) {
        // At the saturation temperature (p, T) does not fix the state; the saturated line does.
        RefrigerantProperties::GenRefProperties gen{};
        // This call is made for its status; atPx() then computes the state again and fills the
        // record.
        r.computeGenValues_px(p, xIfSaturated, &gen, status);
        g = atPx(r, p, xIfSaturated);
        return g;
    }
    r.computeGenValues_pT(p, T, &g, status);
    return g;
}

// Expects a design that passes checkCycle(): the efficiency is a divisor, and the condensing
// temperature must lie above the evaporating one. A state the library flags does not stop the
// calculation; its status is kept for addCycleWarnings().
Cycle computeCycle(RefrigerantInterface& r, const CycleDesign& c) {
    Cycle cy{};
    // The evaporating pressure is taken on the saturated vapour line and the condensing pressure
    // on the saturated liquid line, the same lines pointPT() uses for states 1 and 3.
    const double pe = r.p_Tx(c.evaporatingT, 1.0), pc = r.p_Tx(c.condensingT, 0.0);
    GenRefPropertiesAll& s1 = cy.point[0];
    GenRefPropertiesAll& s2 = cy.point[1];
    GenRefPropertiesAll& s3 = cy.point[2];
    GenRefPropertiesAll& s4 = cy.point[3];
    s1 = pointPT(r, pe, c.evaporatingT + c.superheat, 1.0, cy.status[0]);
    GenRefPropertiesAll s2s{};
    int st = 0;
    // First the state an ideal compressor would reach at the same entropy, then the real one from
    // h2 = h1 + (h2s - h1) / efficiency. With h1 = 400, h2s = 430 and an efficiency of 0.75, h2 is
    // 440.
    r.computeGenValues_ps(pc, s1.s, &s2s, st);
    cy.status[1] = 0;
    r.computeGenValues_ph(pc, s1.h + (s2s.h - s1.h) / c.efficiency, &s2, cy.status[1]);
    // If the isentropic step failed, h2 rests on a doubtful value even when the second call
    // succeeds, so the failure is passed on to state 2.
    if (!valid(st) && valid(cy.status[1]))
        cy.status[1] = st;
    s3 = pointPT(r, pc, c.condensingT - c.subcooling, 0.0, cy.status[2]);
    cy.status[3] = 0;
    // Throttling keeps the enthalpy, so state 4 is found from h3 at the evaporating pressure.
    r.computeGenValues_ph(pe, s3.h, &s4, cy.status[3]);

    // Compression: at each intermediate pressure the state the same efficiency would give there.
    const int n = 60;
    for (int i = 0; i <= n; ++i) {
        double p = pe * std::pow(pc / pe, static_cast<double>(i) / n);
        // The ends are copied from the computed states, not recalculated, so that the curve meets
        // the state points exactly.
        if (i == 0 || i == n) {
            cy.process[0].push_back(stateOf(i == 0 ? s1 : s2));
            continue;
        }
        GenRefPropertiesAll isentropic{}, actual{};
        int a = 0, b = 0;
        r.computeGenValues_ps(p, s1.s, &isentropic, a);
        r.computeGenValues_ph(p, s1.h + (isentropic.h - s1.h) / c.efficiency, &actual, b);
        // A sample that cannot be computed becomes NaN, which breaks the drawn line there instead
        // of sending it to a wrong place.
        cy.process[0].push_back(valid(a) && valid(b) ? stateOf(actual) : State{kNaN, kNaN, kNaN, kNaN});
    }
    // The path is sampled by quality, and its ends are then overwritten with states 2 and 3, so
    // that neighbouring processes join without a gap from rounding.
    isobarPath(r, pc, s2.x, s3.x, cy.process[1]);
    cy.process[1].front() = stateOf(s2);
    cy.process[1].back() = stateOf(s3);
    // Throttling at constant enthalpy: the states (p, h3) on the way down.
    for (int i = 0; i <= n; ++i) {
        double p = pc * std::pow(pe / pc, static_cast<double>(i) / n);
        GenRefPropertiesAll g{};
        int status = 0;
        r.computeGenValues_ph(p, s3.h, &g, status);
        cy.process[2].push_back(i == 0 ? stateOf(s3) : i == n ? stateOf(s4) : stateOf(g));
    }
    // The quality rises here, from the wet mixture behind the throttle to the suction state, so
    // isobarPath() passes its edges in the opposite order to condensation.
    isobarPath(r, pe, s4.x, s1.x, cy.process[3]);
    cy.process[3].front() = stateOf(s4);
    cy.process[3].back() = stateOf(s1);
    return cy;
}

const char* const kStateNames[4] = {"compressor suction", "compressor discharge", "condenser outlet",
                                    "evaporator inlet"};

// A width of 0 marks an entry of text alone: drawLegend() draws no line sample for it and its
// colour has no effect.
struct LegendEntry {
    const char* colour;
    double width;
    const char* dash;
    std::string text;
};

// Breaks a text into lines that fit the legend column.
std::vector<std::string> wrap(const std::string& text, double size, double width) {
    std::vector<std::string> lines;
    std::string line, word;
    // Adds the finished word to the current line, or starts a new line when the estimated width
    // would be exceeded. A word wider than the column gets a line to itself instead of an empty
    // line before it.
    auto flush = [&] {
        if (word.empty())
            return;
        std::string tryLine = line.empty() ? word : line + " " + word;
        if (textWidth(tryLine, size) > width && !line.empty()) {
            lines.push_back(line);
            line = word;
        } else
            line = tryLine;
        word.clear();
    };
    // Only ordinary spaces separate words, so text joined by kNbsp stays together. Repeated spaces
    // collapse, because an empty word is ignored.
    for (char c : text) {
        if (c == ' ')
            flush();
        else
            word += c;
    }
    flush();
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

void drawLegend(Plot& plot, const std::vector<LegendEntry>& entries, const std::vector<std::string>& notes) {
    // Entry texts start at 858 and may be 254 pixels wide, which leaves 8 pixels at the page edge.
    // Notes have no line sample and use the full 290 pixels from kLegendLeft.
    const double size = 12.5, step = 19, textLeft = kLegendLeft + 36, width = kPageWidth - 8 - textLeft;
    // y is the baseline of the next text line and moves down as lines are written: 16 pixels per
    // line and 5 more after an entry. Wrapped texts therefore push the later entries down.
    double y = kTop + 12;
    plot.text("Legend", 14, kLegendLeft, y, Anchor::Start, LabelRole::Legend, "#222", " font-weight=\"bold\"");
    y += step + 2;
    for (const LegendEntry& e : entries) {
        std::vector<std::string> lines = wrap(e.text, size, width);
        if (e.width > 0)
            plot.raw("<line x1=\"" + fmt("%.0f", kLegendLeft) + "\" y1=\"" + fmt("%.1f", y - 4) + "\" x2=\"" +
                     fmt("%.0f", kLegendLeft + 28) + "\" y2=\"" + fmt("%.1f", y - 4) + "\" stroke=\"" + e.colour +
                     "\" stroke-width=\"" + fmt("%.1f", e.width) + "\"" +
                     (*e.dash ? std::string(" stroke-dasharray=\"") + e.dash + "\"" : "") + "/>\n");
        for (const std::string& l : lines) {
            plot.text(l, size, textLeft, y, Anchor::Start, LabelRole::Legend);
            y += step - 3;
        }
        y += 5;
    }
    y += 8;
    for (const std::string& note : notes) {
        for (const std::string& l : wrap(note, size, kPageWidth - 8 - kLegendLeft)) {
            plot.text(l, size, kLegendLeft, y, Anchor::Start, LabelRole::Note, "#444");
            y += step - 3;
        }
        y += 8;
    }
}

// One curve with its label. line is in display units, while anchors are page pixels in order of
// preference. name selects the bit on the occupancy grid.
struct Family {
    std::string name;
    std::vector<Point> line;
    std::vector<std::pair<double, double>> anchors;
    std::string label;
    const char* colour;
    const char* labelColour;
    double width;
    const char* dash;
};

// The bits must differ from each other and from kDomeFamily, which is 1. A name not tested for
// here shares bit 8.
std::uint64_t familyBit(const std::string& name) {
    return name == "quality" ? 2 : name == "isentrope" ? 4 : 8; // isotherms and isobars share one
}

void drawAndLabel(Plot& plot, Diagram& out, std::vector<Family>& lines) {
    // All curves are drawn and marked before the first label is placed. In a single loop an early
    // label would not know of the lines that come after it.
    for (Family& f : lines) {
        plot.line(f.line, f.colour, f.width, f.dash);
        plot.markLine(f.line, familyBit(f.name));
    }
    for (Family& f : lines) {
        out.lines.push_back({f.name, f.label});
        // Quality labels sit inside the dome, where the flat isotherms or isobars would cross them.
        const std::uint64_t avoid = f.name == "quality" ? ~familyBit(f.name) : 0;
        // The result is not used: a label without room is dropped and its line stays unlabelled.
        // Labels of families other than quality pass 0 and may lie over lines.
        plot.place(f.label, kLineLabelSize, f.anchors, f.labelColour, LabelRole::Line, 4, "", avoid);
    }
}

// Adds the cycle to the plot, its points in display units to out.cycle, and its legend entries to
// a list that the caller appends after the general ones.
void drawCycle(Plot& plot, const Cycle& cy, bool ph, const Display& d, const CycleDesign& design, Diagram& out,
               std::vector<LegendEntry>& legend) {
    auto toPoint = [&](const State& s) { return ph ? Point{d.h(s.h), d.p(s.p)} : Point{d.s(s.s), d.T(s.T)}; };
    for (const std::vector<State>& process : cy.process) {
        std::vector<Point> pts;
        out.cycle.emplace_back();
        for (const State& s : process) {
            pts.push_back(toPoint(s));
            out.cycle.back().push_back({pts.back().a, pts.back().b});
        }
        plot.line(pts, "#e07000", 2.6, "", true);
    }
    // The circles of all four states become obstacles before any number is placed; otherwise the
    // number of state 1 could cover the circle of state 2.
    std::vector<std::pair<double, double>> centres;
    for (const GenRefPropertiesAll& g : cy.point) {
        Point p = toPoint(stateOf(g));
        double px = plot.x(p.a), py = plot.y(p.b);
        centres.push_back({px, py});
        plot.raw("<circle cx=\"" + fmt("%.1f", px) + "\" cy=\"" + fmt("%.1f", py) +
                     "\" r=\"4\" fill=\"#e07000\" stroke=\"white\" stroke-width=\"1\"/>\n",
                 true);
        plot.obstacle({px - 5, py - 5, 10, 10});
    }
    // The distance of 7 pixels clears the obstacle around the circle, which reaches 5 pixels from
    // its centre. Each number has its own state as the single anchor, so a missing place is
    // reported in the notes.
    for (int i = 0; i < 4; ++i)
        if (!plot.place(std::to_string(i + 1), kStateSize, {centres[i]}, "#b04a00", LabelRole::State, 7,
                        " font-weight=\"bold\""))
            out.notes.push_back("no room in the frame for the label of state " + std::to_string(i + 1));
    // Heat taken up in the evaporator over compressor work: with h1 = 400, h4 = 250 and h2 = 440
    // it is 150 / 40 = 3.75. States 1 and 2 must differ in enthalpy.
    const double cop = (cy.point[0].h - cy.point[3].h) / (cy.point[1].h - cy.point[0].h);
    legend.push_back({"#e07000", 2.6, "",
                      "cycle: 1→2 compression (η_is " + fmt("%.2f", design.efficiency) +
                          "), 2→3 desuperheating, "
                          "condensation, subcooling, 3→4 throttling at constant h, 4→1 evaporation, superheat"});
    legend.push_back({"#ffffff", 0, "",
                      "evaporating " + d.temperature(design.evaporatingT) + ", superheat " +
                          fmt("%.1f", d.dT(design.superheat)) + kNbsp + d.dTUnit()});
    legend.push_back({"#ffffff", 0, "",
                      "condensing " + d.temperature(design.condensingT) + ", subcooling " +
                          fmt("%.1f", d.dT(design.subcooling)) + kNbsp + d.dTUnit()});
    legend.push_back({"#ffffff", 0, "", "COP (cooling) " + fmt("%.2f", cop)});
}

// A flagged state is still drawn. The warning names it and gives its pressure, quality and status,
// so a reader can tell which part of the cycle to doubt.
void addCycleWarnings(const Cycle& cy, const Display& d, Diagram& out) {
    for (int i = 0; i < 4; ++i)
        if (!valid(cy.status[i]))
            out.warnings.push_back("state " + std::to_string(i + 1) + " (" + kStateNames[i] +
                                   ", p = " + fmt("%.6g ", d.p(cy.point[i].p)) + d.pUnit() +
                                   ", x = " + fmt("%.4g", cy.point[i].x) + ") has status " +
                                   std::to_string(cy.status[i]) + ": the library flags it as outside its tables");
}

std::string cutNote(RefrigerantInterface& r, const Display& d) {
    return "The tables end at " + fmt("%.4g", d.p(r.pend())) + kNbsp + d.pUnit() + ", below the critical point (" +
           fmt("%.4g", d.p(r.pc())) + kNbsp + d.pUnit() + ", " + fmt("%.5g", d.T(r.Tc())) + kNbsp + d.TUnit() +
           "): the dome is cut there (dashed).";
}

// The anchors from a fraction of the way along the line, then the ones before it.
std::vector<std::pair<double, double>> fromFraction(std::vector<std::pair<double, double>> v, double fraction) {
    // Ten points and a fraction of 0.25 start at index 2 and end with indices 0 and 1. An empty
    // list stays empty. The fraction must lie between 0 and 1 to keep the iterator in range.
    std::rotate(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(fraction * v.size()), v.end());
    return v;
}

std::vector<std::string> notes(RefrigerantInterface& r, const Display& d, const DiagramOptions& o) {
    std::vector<std::string> out = {cutNote(r, d), "h = s = 0 for saturated liquid at 233.15 K."};
    if (!o.dataset.empty())
        out.push_back("Data set: " + o.dataset + ".");
    return out;
}

std::vector<std::pair<double, double>> reversed(std::vector<std::pair<double, double>> v) {
    std::reverse(v.begin(), v.end());
    return v;
}

void phDiagram(RefrigerantInterface& r, const DiagramOptions& o, Diagram& out) {
    Display d(o.units);
    const double pLo = d.p(r.pbegin()), pHi = d.p(r.pend());
    const double hLo = d.h(-60e3), hHi = d.h(500e3);
    // The vertical axis spans exactly the pressure range of the tables, while the enthalpy range
    // is fixed at -60 to 500 kJ/kg.
    Plot plot({hLo, hHi, false, kLeft, kRight}, {pLo, pHi, true, kBottom, kTop}, out);
    drawAxes(plot, out, linearTicks(hLo, hHi, 10), logTicks(pLo, pHi),
             std::string("specific enthalpy h [") + d.hUnit() + "]", std::string("pressure p [") + d.pUnit() + "]",
             "R1233zd(E) pressure–enthalpy diagram");
    const std::vector<double> ps = pressures(r, 240);
    std::vector<LegendEntry> legend;
    Cycle cy{};
    // The cycle is handled before the curves so that its state numbers get first choice of places.
    // It still appears above the curves, because it is written to the top layer.
    if (o.withCycle) {
        cy = computeCycle(r, o.cycle);
        drawCycle(plot, cy, true, d, o.cycle, out, legend);
        addCycleWarnings(cy, d, out);
    }

    std::vector<Family> lines;
    for (int i = 1; i <= 9; ++i) {
        double x = i / 10.0;
        Family f{"quality", {}, {}, fmt("x = %.1f", x), "#6aa884", "#2f7050", 0.8, "4 3"};
        for (double p : ps)
            f.line.push_back({d.h(r.h_px(p, x)), d.p(p)});
        // Starting a little way along the line moves the first choice away from the frame's edge,
        // while the skipped points remain as a last resort.
        f.anchors = fromFraction(plot.pixelsInFrame(f.line), 0.05);
        lines.push_back(f);
    }
    // Isotherms: vapour below the saturation pressure, the flat two-phase stretch, liquid above it.
    const double TsLo = r.Ts_px(r.pbegin(), 0.0), TsHi = r.Ts_px(r.pend(), 0.0);
    const double TFirst = o.units == UnitSystem::IP ? -20 : 240, TStep = o.units == UnitSystem::IP ? 40 : 20;
    // The levels are round in display units, but the upper limit is tested in kelvin. In SI the
    // lines run from 240 to 500 K.
    for (double Td = TFirst; d.TFromDisplay(Td) <= 505.0; Td += TStep) {
        const double T = d.TFromDisplay(Td);
        Family f{"isotherm", {}, {}, fmt("%g ", Td) + d.TUnit(), "#c84848", "#a02828", 0.9, ""};
        const double psat = T > TsLo && T < TsHi ? r.p_Tx(T, 0.0) : (T <= TsLo ? 0.0 : 1e300);
        std::vector<Point> vapour;
        bool crossed = false;
        for (double p : ps) {
            // Pressures rise, so the first one at or above saturation is where the line crosses
            // the dome. The saturated vapour and liquid points are added once, in that order, and
            // form the flat stretch between the branches.
            if (p >= psat && !crossed && psat > 0.0 && psat < 1e300) {
                f.line.push_back({d.h(r.hsv_px(psat, 0.0)), d.p(psat)});
                f.line.push_back({d.h(r.hsl_px(psat, 0.0)), d.p(psat)});
                crossed = true;
            }
            if (std::fabs(p / psat - 1.0) < 1e-3)
                continue;
            GenRefPropertiesAll g{};
            int status = 0;
            r.computeGenValues_pT(p, T, &g, status);
            Point pt = valid(status) ? Point{d.h(g.h), d.p(p)} : Point{kNaN, kNaN};
            f.line.push_back(pt);
            if (p < psat)
                vapour.push_back(pt);
        }
        // Labels sit on the vapour branch, lowest pressures first; isotherms with no vapour in the
        // frame fall back to the whole line.
        f.anchors = plot.pixelsInFrame(vapour.empty() ? f.line : vapour);
        lines.push_back(f);
    }
    const double sFirst = o.units == UnitSystem::IP ? 0.22 : 0.9, sStep = o.units == UnitSystem::IP ? 0.02 : 0.1;
    // Eight lines, from 0.9 to 1.6 kJ/(kg·K) or from 0.22 to 0.36 Btu/(lbm·°R). The level is
    // computed from i, so rounding errors do not add up.
    for (int i = 0; i < 8; ++i) {
        const double sd = sFirst + i * sStep, s = d.sFromDisplay(sd);
        Family f{"isentrope", {}, {}, fmt("%.2f ", sd) + d.sUnit(), "#4a6ccc", "#2a4aa0", 0.9, "7 3"};
        for (double p : ps) {
            GenRefPropertiesAll g{};
            int status = 0;
            r.computeGenValues_ps(p, s, &g, status);
            f.line.push_back(valid(status) ? Point{d.h(g.h), d.p(p)} : Point{kNaN, kNaN});
        }
        f.anchors = reversed(plot.pixelsInFrame(f.line)); // from the top down
        lines.push_back(f);
    }
    std::vector<Point> liquid, vapour;
    for (double p : ps) {
        liquid.push_back({d.h(r.hsl_px(p, 0.0)), d.p(p)});
        vapour.push_back({d.h(r.hsv_px(p, 0.0)), d.p(p)});
    }
    // The dome is marked before drawAndLabel() so that quality labels can avoid it, but drawn
    // after it so that its black line lies over the coloured ones.
    plot.markLine(liquid, kDomeFamily);
    plot.markLine(vapour, kDomeFamily);
    const double top = d.p(r.pend());
    // The last sampled pressure is exactly the table limit, so back() gives the two open ends of
    // the dome that this dashed line joins.
    plot.line({{liquid.back().a, top}, {vapour.back().a, top}}, "#000", 1.6, "5 4");
    double midX = plot.x((liquid.back().a + vapour.back().a) / 2), yTop = plot.y(top);
    std::vector<std::pair<double, double>> near;
    // Candidate places fan out below the cut: 30 rows, 6 pixels apart, with the offsets nearest
    // the middle tried first in each row.
    for (int k = 0; k < 30; ++k)
        for (double dx : {0.0, -60.0, 60.0, -120.0, 120.0, -180.0, 180.0, -240.0, 240.0})
            near.push_back({midX + dx, yTop + 8 + 6 * k});
    plot.place("dome cut at the " + fmt("%.4g ", d.p(r.pend())) + d.pUnit() + " table limit", kLineLabelSize, near,
               "#222", LabelRole::Line);

    drawAndLabel(plot, out, lines);
    plot.line(liquid, "#000", 2.2);
    plot.line(vapour, "#000", 2.2);
    std::vector<LegendEntry> entries = {
        {"#000", 2.2, "", "saturated liquid and vapour"},
        {"#000", 1.6, "5 4", "dome cut at the top of the tables"},
        {"#6aa884", 0.8, "4 3", "constant quality x"},
        {"#c84848", 0.9, "", std::string("isotherms every ") + fmt("%g ", TStep) + d.TUnit()},
        {"#4a6ccc", 0.9, "7 3", std::string("isentropes [") + d.sUnit() + "]"},
    };
    // The cycle's entries were collected earlier but belong after the general ones.
    entries.insert(entries.end(), legend.begin(), legend.end());
    drawLegend(plot, entries, notes(r, d, o));
    out.svg = plot.body();
}

// Follows the same sequence as phDiagram(), with both axes linear and isobars in place of
// isotherms and isentropes.
void tsDiagram(RefrigerantInterface& r, const DiagramOptions& o, Diagram& out) {
    Display d(o.units);
    const double sLo = d.s(-300.0), sHi = d.s(1750.0), TLo = d.T(190.0), THi = d.T(520.0);
    Plot plot({sLo, sHi, false, kLeft, kRight}, {TLo, THi, false, kBottom, kTop}, out);
    drawAxes(plot, out, linearTicks(sLo, sHi, 9), linearTicks(TLo, THi, 9),
             std::string("specific entropy s [") + d.sUnit() + "]", std::string("temperature T [") + d.TUnit() + "]",
             "R1233zd(E) temperature–entropy diagram");
    const std::vector<double> ps = pressures(r, 240);
    std::vector<LegendEntry> legend;
    if (o.withCycle) {
        Cycle cy = computeCycle(r, o.cycle);
        drawCycle(plot, cy, false, d, o.cycle, out, legend);
        addCycleWarnings(cy, d, out);
    }
    std::vector<Family> lines;
    for (int i = 1; i <= 9; ++i) {
        double x = i / 10.0;
        Family f{"quality", {}, {}, fmt("x = %.1f", x), "#6aa884", "#2f7050", 0.8, "4 3"};
        // Pressure is the running parameter here, not a coordinate: each table pressure gives one
        // point from its entropy and temperature at the fixed quality.
        for (double p : ps)
            f.line.push_back({d.s(r.s_px(p, x)), d.T(r.Ts_px(p, x))});
        f.anchors = fromFraction(plot.pixelsInFrame(f.line), 0.06);
        lines.push_back(f);
    }
    const std::vector<double> isobars = o.units == UnitSystem::IP ? std::vector<double>{1, 3, 10, 30, 100, 250}
                                                                  : std::vector<double>{5, 20, 100, 300, 1000, 2000};
    for (double pd : isobars) {
        const double p = d.pFromDisplay(pd);
        Family f{"isobar", {}, {}, fmt("%g ", pd) + d.pUnit(), "#c84848", "#a02828", 0.9, ""};
        std::vector<Point> superheated;
        // Stepping in x from -2.12 to 2.12 traces subcooled liquid, two-phase region and
        // superheated vapour in one go; stepping in temperature would miss the flat part. Where x
        // is outside the valid range of this pressure the line breaks.
        for (int k = 0; k <= 424; ++k) {
            double x = -2.12 + 0.01 * k;
            RefrigerantProperties::GenRefProperties g{};
            int status = 0;
            r.computeGenValues_px(p, x, &g, status);
            Point pt = valid(status) ? Point{d.s(g.s), d.T(g.T)} : Point{kNaN, kNaN};
            f.line.push_back(pt);
            // Labels are meant for the superheated branch, so just the samples beyond the
            // saturated vapour line are kept as anchors.
            if (x > 1.0)
                superheated.push_back(pt);
        }
        // From a quarter of the way down from the hot end, so that the labels of neighbouring isobars
        // land at different heights.
        f.anchors = fromFraction(reversed(plot.pixelsInFrame(superheated)), 0.25);
        lines.push_back(f);
    }
    std::vector<Point> liquid, vapour;
    for (double p : ps) {
        liquid.push_back({d.s(r.ssl_px(p, 0.0)), d.T(r.Ts_px(p, 0.0))});
        vapour.push_back({d.s(r.ssv_px(p, 0.0)), d.T(r.Ts_px(p, 0.0))});
    }
    plot.markLine(liquid, kDomeFamily);
    plot.markLine(vapour, kDomeFamily);
    plot.line(liquid, "#000", 2.2);
    plot.line(vapour, "#000", 2.2);
    const Point cutL = liquid.back(), cutV = vapour.back();
    plot.line({cutL, cutV}, "#000", 1.6, "5 4");
    double midX = plot.x((cutL.a + cutV.a) / 2), yCut = plot.y(cutL.b);
    std::vector<std::pair<double, double>> near;
    // Here the rows go upwards from the cut, into the space above the dome.
    for (int k = 0; k < 30; ++k)
        for (double dx : {0.0, -60.0, 60.0, -120.0, 120.0, -180.0, 180.0, -240.0, 240.0})
            near.push_back({midX + dx, yCut - 4 - 6 * k});
    plot.place("tables end at " + fmt("%.4g ", d.p(r.pend())) + d.pUnit(), kLineLabelSize, near, "#222",
               LabelRole::Line);

    drawAndLabel(plot, out, lines);
    std::vector<LegendEntry> entries = {
        {"#000", 2.2, "", "saturated liquid and vapour"},
        {"#000", 1.6, "5 4", "dome cut at the top of the tables"},
        {"#6aa884", 0.8, "4 3", "constant quality x"},
        {"#c84848", 0.9, "", std::string("isobars [") + d.pUnit() + "]"},
    };
    entries.insert(entries.end(), legend.begin(), legend.end());
    drawLegend(plot, entries, notes(r, d, o));
    out.svg = plot.body();
}

// The background and the frame come before the body, so curves and texts are painted over the
// frame's outline. The body must bring the clip path definition, which drawAxes() writes.
std::string document(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
           fmt("%.0f", kPageWidth) + "\" height=\"" + fmt("%.0f", kPageHeight) + "\" viewBox=\"0 0 " +
           fmt("%.0f", kPageWidth) + " " + fmt("%.0f", kPageHeight) +
           "\" font-family=\"DejaVu Sans, Verdana, sans-serif\">\n<rect width=\"100%\" height=\"100%\" "
           "fill=\"white\"/>\n<rect x=\"" +
           fmt("%.0f", kLeft) + "\" y=\"" + fmt("%.0f", kTop) + "\" width=\"" + fmt("%.0f", kRight - kLeft) +
           "\" height=\"" + fmt("%.0f", kBottom - kTop) + "\" fill=\"none\" stroke=\"#222\"/>\n" + body + "</svg>\n";
}

} // namespace

// Advance widths of DejaVu Sans in em, rounded up; other fonts of the family list are narrower.
double textWidth(const std::string& utf8, double size) {
    double em = 0.0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        // Plain char may be signed, in which case the bytes of a multi-byte character would be
        // negative and fail the test against 0x80.
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c >= 0x80) {
            // A multi-byte character (°, ·, η, →, –): count it once, generously.
            std::size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
            // The arrow → is encoded as E2 86 92, so the second byte tells it from other
            // three-byte characters such as the dash. "1→2" at size 10 counts 0.64 + 0.84 + 0.64
            // em, or 21.2 pixels.
            bool arrow = len == 3 && i + 2 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) == 0x86;
            em += arrow ? 0.84 : 0.64;
            // The loop adds one more, so this skips just the remaining bytes of the character.
            i += len - 1;
            continue;
        }
        if (c >= '0' && c <= '9')
            em += 0.64;
        else if (c == ' ' || c == '.' || c == ',' || c == ':' || c == ';' || c == 'i' || c == 'l' || c == 'j' ||
                 c == '\'' || c == '|' || c == '!')
            em += 0.33;
        else if (c == 'f' || c == 't' || c == 'r' || c == '(' || c == ')' || c == '/' || c == '-' || c == 'I' ||
                 c == 'J')
            em += 0.43;
        else if (c == 'm' || c == 'w' || c == 'M' || c == 'W' || c == '=' || c == '+')
            em += 0.98;
        else if (c >= 'A' && c <= 'Z')
            em += 0.78;
        else
            em += 0.64;
    }
    return em * size;
}

// Returns an empty string for a usable design, otherwise the message for the first rule it breaks.
// Limits are compared in kelvin and converted only for the message.
std::string checkCycle(RefrigerantInterface& r, const CycleDesign& c, const Units& units) {
    auto T = [&](double k) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.2f %s", units.fromSI("T", k), units.label("T").c_str());
        return std::string(buf);
    };
    const double TsLo = r.Ts_px(r.pbegin(), 0.0), TsHi = r.Ts_px(r.pend(), 0.0);
    // The conditions are written as negated comparisons so that NaN is rejected: a comparison with
    // NaN is false, and its negation is true.
    if (!(c.efficiency > 0.0 && c.efficiency <= 1.0))
        return "the compressor efficiency must lie in (0, 1]";
    if (!(c.superheat >= 0.0) || !(c.subcooling >= 0.0) || c.superheat > 150.0 || c.subcooling > 150.0)
        return "superheat and subcooling must be at least 0 and at most 150 K";
    // The bounds themselves are excluded, so both pressures lie strictly within the tables.
    if (!(c.evaporatingT > TsLo && c.evaporatingT < TsHi) || !(c.condensingT > TsLo && c.condensingT < TsHi))
        return "evaporating and condensing temperatures must lie between " + T(TsLo) + " and " + T(TsHi) +
               ", the saturation temperatures at the ends of the tables";
    if (!(c.condensingT > c.evaporatingT))
        return "the condensing temperature must lie above the evaporating temperature";
    return "";
}

// A requested cycle is taken as it is, so its design should have passed checkCycle() first. The
// builder leaves the bare drawing in out.svg, and document() then turns it into a complete file.
Diagram buildDiagram(RefrigerantInterface& r, const DiagramOptions& options) {
    Diagram out;
    if (options.kind == DiagramKind::PH)
        phDiagram(r, options, out);
    else
        tsDiagram(r, options, out);
    out.svg = document(out.svg);
    return out;
}

} // namespace vuvo
