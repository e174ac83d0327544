/*
 * Draws a pressure-enthalpy or temperature-entropy diagram as SVG text, with an optional
 * four-state refrigeration cycle on it. The two diagram functions sample the library in SI units,
 * convert the points through Display and hand them to Plot, which turns them into pixels, collects
 * the SVG and records each line, label and obstacle. Label placement tests candidates against
 * those records, so a line or fixed text has to be registered before the labels that must avoid
 * it. Labels without room become notes and cycle states the library does not accept become
 * warnings; the drawing goes on in both cases.
 */
#include "diagram.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace vuvo {
namespace {

using RefrigerantProperties::GenRefPropertiesAll;
using RefrigerantProperties::RefrigerantInterface;

// All layout values are SVG pixels, with y growing downwards, so kTop is smaller than kBottom. The
// frame is 710 by 560 pixels, and the legend column starts 22 pixels to the right of it.
constexpr double kPageWidth = 1120, kPageHeight = 700;
constexpr double kLeft = 90, kRight = 800, kTop = 50, kBottom = 610;
constexpr double kLegendLeft = 822;
constexpr double kLineLabelSize = 12, kTickSize = 13, kAxisSize = 15, kTitleSize = 17, kStateSize = 15;
constexpr double kLabelGap = 2; // free pixels kept around every label

// Marks a break in a line. Test for it with std::isfinite, because NaN compares unequal even to
// itself.
const double kNaN = std::nan("");
const char kNbsp[] = "\xc2\xa0"; // keeps a number and its unit on one legend line

struct Point {
    double a, b; // horizontal and vertical value in display units; NaN breaks the line
};

// Maps a value to a pixel, linearly or by logarithm. pixelLo may exceed pixelHi, which is how the
// vertical axis is flipped: with lo 0, hi 100, pixelLo 610 and pixelHi 50, the value 25 lands at
// 610 - 0.25 * 560 = 470. Values outside lo..hi map outside the frame and are not clamped here. A
// logarithmic axis needs lo, hi and the value above zero.
struct Axis {
    double lo, hi;
    bool log;
    double pixelLo, pixelHi;
    double map(double v) const {
        double t = log ? (std::log(v) - std::log(lo)) / (std::log(hi) - std::log(lo)) : (v - lo) / (hi - lo);
        return pixelLo + t * (pixelHi - pixelLo);
    }
};

// The format must take exactly one double. Output longer than 63 bytes is cut off by snprintf.
std::string fmt(const char* f, double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, f, v);
    return buf;
}

// A label's box turned about its centre: centre, half sizes (with a gap around), direction.
struct Turned {
    double cx, cy, hw, hh, c, s;
};

// The angle is in degrees and, with y pointing down, turns clockwise on the page as SVG's rotate
// does. The gap is added to each half size, so the box grows by twice the gap in width and in
// height.
Turned turned(const Box& b, double angle, double gap) {
    const double a = angle * M_PI / 180.0;
    return {b.x + b.w / 2, b.y + b.h / 2, b.w / 2 + gap, b.h / 2 + gap, std::cos(a), std::sin(a)};
}

// Whether the segment from (x0, y0) to (x1, y1) enters the turned box: the segment in the box's own
// frame, clipped against it (Liang-Barsky).
bool crosses(const Turned& t, double x0, double y0, double x1, double y1) {
    auto local = [&](double x, double y, double& u, double& v) {
        // Shifting by the centre and turning back by the box's angle makes the box upright and
        // centred on zero, so that its sides are simply u = ±hw and v = ±hh.
        u = (x - t.cx) * t.c + (y - t.cy) * t.s;
        v = -(x - t.cx) * t.s + (y - t.cy) * t.c;
    };
    double u0, v0, u1, v1;
    local(x0, y0, u0, v0);
    local(x1, y1, u1, v1);
    double lo = 0.0, hi = 1.0;
    const double du = u1 - u0, dv = v1 - v0;
    // One p, q pair per side: the point at parameter r along the segment is within that side when
    // p * r <= q.
    const double p[4] = {-du, du, -dv, dv}, q[4] = {u0 + t.hw, t.hw - u0, v0 + t.hh, t.hh - v0};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this side, so it is either wholly outside it (q below 0) or
        // not limited by it. Skipping the rest also avoids the division by zero.
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        // A negative p means the segment is entering through this side and raises lo; a positive p
        // means it is leaving and lowers hi. For a box with half sizes 10 and 5 at the origin and
        // a segment from (-20, 0) to (20, 0), lo becomes 0.25 and hi 0.75, so it crosses. Mere
        // contact, lo equal to hi, counts as crossing.
        const double r = q[i] / p[i];
        if (p[i] < 0.0)
            lo = std::max(lo, r);
        else
            hi = std::min(hi, r);
        if (lo > hi)
            return false;
    }
    return true;
}

// Separating axes of two turned boxes.
bool overlap(const Turned& a, const Turned& b) {
    // Half the length of the box's shadow on the unit axis (ax, ay).
    auto project = [](const Turned& t, double ax, double ay) {
        return t.hw * std::fabs(t.c * ax + t.s * ay) + t.hh * std::fabs(-t.s * ax + t.c * ay);
    };
    // Two rectangles are apart exactly when a gap shows along one of their own edge directions, so
    // these four axes are enough. Boxes that just touch count as overlapping.
    const double axes[4][2] = {{a.c, a.s}, {-a.s, a.c}, {b.c, b.s}, {-b.s, b.c}};
    for (const auto& ax : axes) {
        const double d = std::fabs((b.cx - a.cx) * ax[0] + (b.cy - a.cy) * ax[1]);
        if (d > project(a, ax[0], ax[1]) + project(b, ax[0], ax[1]))
            return false;
    }
    return true;
}

bool insideTurned(const Turned& t, const Box& frame) {
    // ex and ey are the half sizes of the upright box around the turned one. With hw 30 and hh 6
    // at 90 degrees they are 6 and 30.
    const double ex = t.hw * std::fabs(t.c) + t.hh * std::fabs(t.s), ey = t.hw * std::fabs(t.s) + t.hh * std::fabs(t.c);
    return t.cx - ex >= frame.x && t.cx + ex <= frame.x + frame.w && t.cy - ey >= frame.y &&
           t.cy + ey <= frame.y + frame.h;
}

// Text anchored at its start, middle or end, baseline at y.
enum class Anchor { Start, Middle, End };

// The box reaches 0.80 em above the baseline and 0.24 em below it. Its centre is thus 0.28 em
// above the baseline, which is the offset emit() adds back; change the two together. For size 10
// and baseline 100 the box runs from 92 to 102.4 and its centre is at 97.2.
Box textBox(const std::string& text, double size, double x, double baseline, Anchor anchor) {
    double w = textWidth(text, size);
    double left = anchor == Anchor::Start ? x : anchor == Anchor::Middle ? x - w / 2 : x - w;
    return {left, baseline - 0.80 * size, w, 1.04 * size};
}

// Holds the axes, the SVG text in three layers and the geometry that label placement checks.
// Painting and recording are separate: line() paints a curve and addLine() records it for the
// checks, so a curve that labels must avoid needs both calls. The Diagram is held by reference and
// has to outlive the Plot.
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
        std::vector<std::pair<double, double>> out;
        for (const Point& p : pts) {
            // Besides the NaN breaks, values at or below zero are dropped on a logarithmic axis,
            // where they have no position.
            if (!std::isfinite(p.a) || !std::isfinite(p.b) || (v_.log && p.b <= 0))
                continue;
            double px = x(p.a), py = y(p.b);
            // The margin of one pixel matches inFrame(), so that a point returned here also counts
            // as inside there.
            if (px > kLeft + 1 && px < kRight - 1 && py > kTop + 1 && py < kBottom - 1)
                out.push_back({px, py});
        }
        return out;
    }

    // `onTop` lines (the cycle) are painted over the others; texts go over everything.
    void line(const std::vector<Point>& pts, const char* colour, double width, const char* dash = "",
              bool onTop = false) {
        std::string d;
        bool open = false;
        for (const Point& p : pts) {
            // Closing the subpath makes the next usable point start with "M" instead of "L", which
            // leaves a visible gap rather than a stroke across the missing states.
            if (!std::isfinite(p.a) || !std::isfinite(p.b) || (v_.log && p.b <= 0)) {
                open = false;
                continue;
            }
            // Points outside the frame are kept, so that the line runs up to the border where the
            // clip path cuts it. The clamp bounds the coordinates, which keeps the text short
            // enough for buf.
            double px = std::clamp(x(p.a), -5000.0, 5000.0), py = std::clamp(y(p.b), -5000.0, 5000.0);
            char buf[64];
            std::snprintf(buf, sizeof buf, "%s%.1f %.1f ", open ? "L" : "M", px, py);
            d += buf;
            open = true;
            // Each vertex of a line on top becomes a 6 by 6 pixel obstacle. Labels placed with
            // kAnyLines skip the line test but are still kept off these spots.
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

    void raw(const std::string& s, bool onTop = false) { (onTop ? top_ : body_) += s; }

    // A text at a fixed place; it still counts for the overlap checks.
    void text(const std::string& s, double size, double px, double baseline, Anchor anchor, LabelRole role,
              const char* colour = "#222", const std::string& extra = "") {
        put({s, size, textBox(s, size, px, baseline, anchor), role}, colour, extra);
    }

    // Records a drawn line's path for the label checks; returns its index in Diagram::lines.
    int addLine(const std::vector<Point>& pts, const std::string& family, const std::string& label) {
        // The path keeps one entry per input point, with NaN for unusable ones, so that breaks
        // survive for the crossing test and for the walk along the line in placeOnLine().
        DrawnLine l{family, label, {}};
        for (const Point& p : pts) {
            if (!std::isfinite(p.a) || !std::isfinite(p.b) || (v_.log && p.b <= 0))
                l.path.push_back({kNaN, kNaN});
            else
                l.path.push_back({std::clamp(x(p.a), -5000.0, 5000.0), std::clamp(y(p.b), -5000.0, 5000.0)});
        }
        // The start values are reversed extremes. If a line has no finite point, x stays at 1e300
        // and the width becomes negative, so the quick rejection in free() skips the line.
        Box bounds{1e300, 1e300, -2e300, -2e300};
        double x1 = -1e300, y1 = -1e300;
        for (const auto& [px, py] : l.path)
            if (std::isfinite(px)) {
                bounds.x = std::min(bounds.x, px);
                bounds.y = std::min(bounds.y, py);
                x1 = std::max(x1, px);
                y1 = std::max(y1, py);
            }
        bounds.w = x1 - bounds.x;
        bounds.h = y1 - bounds.y;
        out_.lines.push_back(l);
        // Pushed together with the line, because free() uses one index for both vectors. Adding to
        // Diagram::lines anywhere else would break that match.
        bounds_.push_back(bounds);
        return static_cast<int>(out_.lines.size()) - 1;
    }

    // Places a label beside one of the anchor points, trying them in order: right of the point, left
    // of it, above, below. A place must lie inside the frame and keep clear of every label and obstacle,
    // and, unless `own` is kAnyLines, of every line but line `own`.
    static constexpr int kAnyLines = -2;
    bool place(const std::string& s, double size, const std::vector<std::pair<double, double>>& anchors,
               const char* colour, LabelRole role, double distance = 4, const std::string& extra = "",
               int own = -1) {
        // The height is the same 1.04 em as in textBox(), which emit() counts on when it derives
        // the baseline from the box.
        const double w = textWidth(s, size), h = 1.04 * size;
        for (const auto& [ax, ay] : anchors) {
            // The four straight neighbours come first and the four diagonal ones after them. All
            // eight are tried at one anchor before the next anchor is considered.
            const Box tries[] = {
                {ax + distance, ay - h / 2, w, h},          {ax - distance - w, ay - h / 2, w, h},
                {ax - w / 2, ay - distance - h, w, h},      {ax - w / 2, ay + distance, w, h},
                {ax + distance, ay - distance - h, w, h},   {ax + distance, ay + distance, w, h},
                {ax - distance - w, ay - distance - h, w, h}, {ax - distance - w, ay + distance, w, h},
            };
            for (const Box& b : tries)
                if (free(b, 0.0, own)) {
                    // With the default own of -1 no line index matches, so every recorded line is
                    // tested. kAnyLines is also stored as -1, because the label then belongs to no
                    // line.
                    put({s, size, b, role, 0.0, own >= 0 ? own : -1}, colour, extra);
                    return true;
                }
        }
        return false;
    }

    // Places the label of line `own` on the line itself, along it, centred on one of the anchor points
    // (tried in order) where the line runs straight for the label's length, or else just beyond one of
    // the line's ends in its direction. It must cross no other line and no label.
    bool placeOnLine(const std::string& s, double size, int own, const std::vector<std::pair<double, double>>& anchors,
                     const char* colour) {
        // own must be an index returned by addLine(). The reference stays valid during the search
        // because put() appends to the labels, not to the lines.
        const std::vector<std::pair<double, double>>& path = out_.lines[static_cast<std::size_t>(own)].path;
        const double w = textWidth(s, size), h = 1.04 * size;
        // Beyond the end, the label keeps further from the family's other lines than from its own.
        auto tryAt = [&](double cx, double cy, double dx, double dy, double familyGap = kLabelGap) {
            // Readable from below or from the right: a steep line's label reads upwards.
            double angle = std::atan2(dy, dx) * 180.0 / M_PI;
            // Brings the angle into the range above -100 up to 80 degrees, so that the text is
            // never upside down. A line heading straight down has angle 90 and becomes -90, which
            // reads upwards; 170 becomes -10.
            if (angle > 80.0)
                angle -= 180.0;
            else if (angle <= -100.0)
                angle += 180.0;
            const Box b{cx - w / 2, cy - h / 2, w, h};
            if (!free(b, angle, own, familyGap))
                return false;
            put({s, size, b, LabelRole::Line, angle, own}, colour, "");
            return true;
        };
        for (const auto& [ax, ay] : anchors) {
            // An anchor with no vertex of this line close by yields path.size() and is passed
            // over.
            std::size_t k = nearestVertex(path, ax, ay);
            if (k == path.size())
                continue;
            // Walk half the label's length (and a little) each way along the line.
            std::size_t lo = k, hi = k;
            double back = 0.0, ahead = 0.0;
            // The walk stops at a break or at the end of the path. The two extra pixels make the
            // stretch a little longer than the text where the line allows it.
            while (back < w / 2 + 2 && lo > 0 && std::isfinite(path[lo - 1].first)) {
                back += std::hypot(path[lo].first - path[lo - 1].first, path[lo].second - path[lo - 1].second);
                --lo;
            }
            while (ahead < w / 2 + 2 && hi + 1 < path.size() && std::isfinite(path[hi + 1].first)) {
                ahead += std::hypot(path[hi + 1].first - path[hi].first, path[hi + 1].second - path[hi].second);
                ++hi;
            }
            // The line ends or breaks before it has covered half the label on one side, so the
            // text would stick out past it.
            if (back < w / 2 || ahead < w / 2)
                continue;
            const double x0 = path[lo].first, y0 = path[lo].second, x1 = path[hi].first, y1 = path[hi].second;
            const double len = std::hypot(x1 - x0, y1 - y0);
            // Straight enough: the line stays within a third of the text height of the chord.
            bool straight = len > 0.8 * w;
            // The cross product divided by the chord length is a vertex's distance from the chord.
            // For text of size 12 the height is 12.48, so the limit is 4.16 pixels. A chord of
            // length zero never reaches the division, because straight is already false then.
            for (std::size_t i = lo; straight && i <= hi; ++i)
                straight = std::fabs((path[i].first - x0) * (y1 - y0) - (path[i].second - y0) * (x1 - x0)) / len <
                           h / 3;
            // The label is centred on the middle of the chord, which need not be the anchor
            // itself, and takes the chord's direction.
            if (straight && tryAt((x0 + x1) / 2, (y0 + y1) / 2, x1 - x0, y1 - y0))
                return true;
        }
        // The ends of the line's pieces inside the frame: the label continues the line there.
        for (std::size_t i = 0; i < path.size(); ++i) {
            if (!std::isfinite(path[i].first) || !inFrame(path[i]))
                continue;
            for (int dir : {-1, 1}) {
                // A vertex is an end, in direction dir, when its neighbour there is absent, is a
                // break or lies outside the frame. A line that leaves and re-enters the frame
                // therefore has several ends to try.
                const bool end = (dir < 0 && (i == 0 || !std::isfinite(path[i - 1].first) || !inFrame(path[i - 1]))) ||
                                 (dir > 0 && (i + 1 == path.size() || !std::isfinite(path[i + 1].first) ||
                                              !inFrame(path[i + 1])));
                if (!end)
                    continue;
                // The direction is taken over three vertices back into the line, which evens out
                // short last segments. Near the ends of the path the index is limited to a valid
                // one.
                const std::size_t in = dir < 0 ? std::min(i + 3, path.size() - 1) : (i >= 3 ? i - 3 : 0);
                double dx = path[i].first - path[in].first, dy = path[i].second - path[in].second;
                const double len = std::hypot(dx, dy);
                // Written as a negation so that NaN is caught as well: the inner vertex may be a
                // break. A length of zero, as for a single vertex, gives no direction either.
                if (!(len > 0) || !std::isfinite(len))
                    continue;
                dx /= len;
                dy /= len;
                // Moving the centre by half the text width plus 4 leaves 4 pixels between the
                // line's end and the start of the label. The gap of 8 keeps the label from seeming
                // to belong to a neighbour of the same family.
                if (tryAt(path[i].first + dx * (w / 2 + 4), path[i].second + dy * (w / 2 + 4), dx, dy, 8))
                    return true;
                // Upright, just beyond the end: above or below a steep line, beside a flat one.
                const bool steep = std::fabs(dy) > std::fabs(dx);
                // One of the two offsets is zero: a steep line moves the label up or down by half
                // its height plus 3, a flat one moves it sideways by half its width plus 3. The
                // direction (1, 0) passed below gives angle 0.
                const double ox = steep ? 0.0 : (dx > 0 ? 1.0 : -1.0) * (w / 2 + 3);
                const double oy = steep ? (dy > 0 ? 1.0 : -1.0) * (h / 2 + 3) : 0.0;
                if (tryAt(path[i].first + ox, path[i].second + oy, 1.0, 0.0, 8))
                    return true;
            }
        }
        return false;
    }

    void obstacle(const Box& b) { obstacles_.push_back(b); }
    // SVG paints in document order, so this sequence puts the cycle over the other curves and the
    // texts over both.
    std::string body() const { return body_ + top_ + texts_; }

  private:
    static bool inFrame(const std::pair<double, double>& p) {
        return p.first > kLeft + 1 && p.first < kRight - 1 && p.second > kTop + 1 && p.second < kBottom - 1;
    }

    // Returns path.size() when no vertex is closer than 4 pixels. Breaks cannot win, because a
    // comparison with NaN is false.
    static std::size_t nearestVertex(const std::vector<std::pair<double, double>>& path, double x, double y) {
        std::size_t best = path.size();
        double bestD = 4.0; // pixels: an anchor is a point of the line
        for (std::size_t i = 0; i < path.size(); ++i) {
            const double d = std::hypot(path[i].first - x, path[i].second - y);
            if (d < bestD) {
                bestD = d;
                best = i;
            }
        }
        return best;
    }

    // Decides whether a label may stand at this box and angle. It has to lie in the frame and
    // clear the labels, the obstacles and, unless own is kAnyLines, the lines other than its own.
    // The answer depends on what has been registered so far, so earlier labels have the better
    // choice of places.
    bool free(const Box& b, double angle, int own, double familyGap = kLabelGap) const {
        // Three sizes of the same box: bare for the frame and the obstacles, with the normal gap
        // for labels and lines of other families, and with the wider gap for lines of its own
        // family. The max keeps the family gap from falling below the normal one.
        const Turned t = turned(b, angle, 0.0), withGap = turned(b, angle, kLabelGap),
                     familyBox = turned(b, angle, std::max(kLabelGap, familyGap));
        const std::string* family = own >= 0 ? &out_.lines[static_cast<std::size_t>(own)].family : nullptr;
        const Box frame{kLeft + kLabelGap, kTop + kLabelGap, kRight - kLeft - 2 * kLabelGap,
                        kBottom - kTop - 2 * kLabelGap};
        if (!insideTurned(t, frame))
            return false;
        for (const Label& l : out_.labels)
            if (overlap(withGap, turned(l.box, l.angle, 0.0)))
                return false;
        for (const Box& o : obstacles_)
            if (overlap(t, turned(o, 0.0, 0.0)))
                return false;
        if (own == kAnyLines)
            return true;
        for (std::size_t k = 0; k < out_.lines.size(); ++k) {
            if (static_cast<int>(k) == own)
                continue;
            const Turned& box = family && out_.lines[k].family == *family ? familyBox : withGap;
            // hw + hh is at least the half extent of the box at any angle, so this cheap test
            // never rejects a line that really crosses. It saves walking through the segments of
            // lines that are far away.
            const double ex = box.hw + box.hh; // bounds the turned box
            const Box& lb = bounds_[k];
            if (box.cx + ex < lb.x || box.cx - ex > lb.x + lb.w || box.cy + ex < lb.y || box.cy - ex > lb.y + lb.h)
                continue;
            const auto& path = out_.lines[k].path;
            // A segment with a break at either end is not drawn, so it cannot block a label.
            for (std::size_t i = 0; i + 1 < path.size(); ++i)
                if (std::isfinite(path[i].first) && std::isfinite(path[i + 1].first) &&
                    crosses(box, path[i].first, path[i].second, path[i + 1].first, path[i + 1].second))
                    return false;
        }
        return true;
    }

    // Writes the text and records its box in one step, without testing for space; place() and
    // placeOnLine() have called free() before. Later labels then keep clear of it.
    void put(const Label& l, const char* colour, const std::string& extra) {
        emit(l, colour, extra);
        out_.labels.push_back(l);
    }

    // The baseline sits 0.28 em below the box's centre. A white halo hides what runs beneath (the label's
    // own line).
    void emit(const Label& l, const char* colour, const std::string& extra) {
        const double cx = l.box.x + l.box.w / 2, cy = l.box.y + l.box.h / 2;
        // An upright text starts at its box, so that a column of them is aligned on the left.
        const std::string at = l.angle == 0.0 ? "<text x=\"" + fmt("%.1f", l.box.x) + "\""
                                              : "<text x=\"" + fmt("%.1f", cx) + "\" text-anchor=\"middle\"";
        // The rotation is about the box's centre, the same point turned() uses, so the drawn text
        // and the tested box agree.
        const std::string turn = l.angle == 0.0 ? std::string()
                                                : " transform=\"rotate(" + fmt("%.1f", l.angle) + " " +
                                                      fmt("%.1f", cx) + " " + fmt("%.1f", cy) + ")\"";
        texts_ += at + " y=\"" + fmt("%.1f", cy + 0.28 * l.size) + "\" font-size=\"" + fmt("%g", l.size) + "\" fill=\"" + colour +
                  "\" stroke=\"white\" stroke-width=\"3\" stroke-linejoin=\"round\" paint-order=\"stroke\"" + turn +
                  extra + ">" + l.text + "</text>\n";
    }

    Axis h_, v_;
    Diagram& out_;
    std::string body_, top_, texts_;
    // Boxes from the cycle's vertices and state markers. They are tested without a gap, so any
    // clearance has to be part of the box.
    std::vector<Box> obstacles_;
    std::vector<Box> bounds_; // of each line in Diagram::lines
};

// Steps of 1, 2, 2.5 or 5 times a power of ten giving about `count` ticks.
std::vector<double> linearTicks(double lo, double hi, int count) {
    // raw is the exact spacing and power the power of ten at or below it. For 190 to 520 with
    // count 9, raw is 36.7 and power 10; 10, 20 and 25 are too small, so the step is 50 and the
    // ticks run from 200 to 500. hi must be greater than lo, since the logarithm is taken of their
    // difference.
    double raw = (hi - lo) / count, power = std::pow(10.0, std::floor(std::log10(raw))), step = power;
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (m * power >= raw) {
            step = m * power;
            break;
        }
    std::vector<double> ticks;
    // The small tolerance keeps a last tick that rounding has pushed just past hi. A value that is
    // zero but for rounding is stored as exactly 0, so that it is not printed as a tiny number.
    for (double t = std::ceil(lo / step) * step; t <= hi + 1e-9 * step; t += step)
        ticks.push_back(std::fabs(t) < 1e-9 * step ? 0.0 : t);
    return ticks;
}

// Collects 1, 2 and 5 times each power of ten within the range, with a slight tolerance at both
// ends. For 5 to 200 this gives 5, 10, 20, 50, 100, 200. lo must be above zero.
std::vector<double> logTicks(double lo, double hi) {
    std::vector<double> ticks;
    for (double decade = std::pow(10.0, std::floor(std::log10(lo))); decade <= hi; decade *= 10)
        for (double m : {1.0, 2.0, 5.0})
            if (m * decade >= lo * (1 - 1e-9) && m * decade <= hi * (1 + 1e-9))
                ticks.push_back(m * decade);
    return ticks;
}

std::string tickText(double v) {
    std::string s = fmt("%.6g", v);
    return s == "-0" ? "0" : s;
}

// Defines the clip path "frame" that every curve from Plot::line() refers to, and paints the grid.
// It is called before any curve, so the grid lies beneath them, and the tick texts and titles are
// recorded as labels from the start.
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
    for (double t : vTicks)
        plot.text(tickText(t), kTickSize, kLeft - 7, plot.y(t) + 0.36 * kTickSize, Anchor::End, LabelRole::Tick);
    plot.text(hTitle, kAxisSize, (kLeft + kRight) / 2, kBottom + 46, Anchor::Middle, LabelRole::Axis);
    // The vertical title is rotated; its box is the rotated one.
    double w = textWidth(vTitle, kAxisSize), cy = (kTop + kBottom) / 2;
    plot.raw("<text transform=\"translate(28 " + fmt("%.0f", cy) + ") rotate(-90)\" font-size=\"" +
             fmt("%g", kAxisSize) + "\" text-anchor=\"middle\" fill=\"#222\">" + vTitle + "</text>\n");
    // raw() records nothing, so this label is entered by hand. Turned by -90 degrees, the text has
    // its baseline at x = 28 and its height to the left of it, hence a box from 16 with the text's
    // height as width and its length as height.
    out.labels.push_back({vTitle, kAxisSize, {28 - 0.8 * kAxisSize, cy - w / 2, 1.04 * kAxisSize, w}, LabelRole::Axis});
    plot.text(title, kTitleSize, (kLeft + kRight) / 2, 30, Anchor::Middle, LabelRole::Title);
}

// Display units of the diagram and the conversion from the library's SI values.
struct Display {
    // With ip set, conversions go through Units; otherwise pressures, enthalpies and entropies are
    // scaled by a thousand and temperatures stay in kelvin. Each FromDisplay method has to remain
    // the inverse of its counterpart.
    explicit Display(UnitSystem system) : units(system), ip(system == UnitSystem::IP) {}
    Units units;
    bool ip;
    double p(double pa) const { return ip ? units.fromSI("p", pa) : pa * 1e-3; }
    double h(double jkg) const { return ip ? units.fromSI("h", jkg) : jkg * 1e-3; }
    double s(double jkgk) const { return ip ? units.fromSI("s", jkgk) : jkgk * 1e-3; }
    double T(double k) const { return ip ? units.fromSI("T", k) : k; }
    // A temperature difference goes through the quantity "dTsh" and not "T", because it must not
    // pick up the offset of the Fahrenheit scale: 5 K of superheat is 9 °F.
    double dT(double k) const { return ip ? units.fromSI("dTsh", k) : k; }
    double pFromDisplay(double v) const { return ip ? units.toSI("p", v) : v * 1e3; }
    double TFromDisplay(double v) const { return ip ? units.toSI("T", v) : v; }
    double sFromDisplay(double v) const { return ip ? units.toSI("s", v) : v * 1e3; }
    const char* pUnit() const { return ip ? "psia" : "kPa"; }
    const char* hUnit() const { return ip ? "Btu/lbm" : "kJ/kg"; }
    const char* sUnit() const { return ip ? "Btu/(lbm·°R)" : "kJ/(kg·K)"; }
    const char* TUnit() const { return ip ? "°F" : "K"; }
    const char* dTUnit() const { return ip ? "°F" : "K"; }
    // The SI form gives both scales, for example "278.15 K (5.0 °C)". The non-breaking spaces keep
    // wrap() from parting a number from its unit.
    std::string temperature(double k) const {
        return ip ? fmt("%.1f\xc2\xa0°F", T(k))
                  : fmt("%.2f\xc2\xa0K", k) + " (" + fmt("%.1f\xc2\xa0°C", k - 273.15) + ")";
    }
};

// Pressures from the bottom to the top of the tables, evenly spaced in ln p.
std::vector<double> pressures(RefrigerantInterface& r, int n) {
    std::vector<double> ps;
    const double lo = r.pbegin(), hi = r.pend();
    for (int i = 0; i <= n; ++i)
        ps.push_back(i == n ? hi : lo * std::pow(hi / lo, static_cast<double>(i) / n));
    return ps;
}

// Two-phase results carry status 501 and are as usable for drawing as status 0. Where the curves
// and the compression path are sampled, other codes become a break in the line.
bool valid(int status) { return status == 0 || status == 501; }

struct State {
    double p, h, T, s;
};

// Index i holds state i + 1 in point and status, and process[i] starts at that state. Values stay
// in SI units until drawCycle() converts them.
struct Cycle {
    GenRefPropertiesAll point[4];
    int status[4];
    std::vector<State> process[4]; // 1->2, 2->3, 3->4, 4->1
};

State stateOf(const GenRefPropertiesAll& g) { return {g.p, g.h, g.T, g.s}; }

// Fills p, x, T, h and s; the remaining members of the record stay zero. The status is dropped, so
// a caller that needs it has to ask the library itself, as pointPT() does.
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
    // The saturation limits are added in the direction of travel and only if they lie strictly
    // between the ends. From 1.2 to -0.1 the breaks are 1.2, 1, 0, -0.1, which gives three
    // stretches and 3 * 30 + 1 = 91 points.
    for (double edge : xFrom > xTo ? std::vector<double>{1.0, 0.0} : std::vector<double>{0.0, 1.0})
        if (edge > std::min(xFrom, xTo) && edge < std::max(xFrom, xTo))
            breaks.push_back(edge);
    breaks.push_back(xTo);
    const int n = 30;
    // Later stretches start at i = 1, because their first point is the last point of the stretch
    // before. At least one stretch always exists, so the caller may overwrite the front and back
    // of the result.
    for (std::size_t k = 0; k + 1 < breaks.size(); ++k)
        for (int i = k == 0 ? 0 : 1; i <= n; ++i) {
            double x = breaks[k] + (breaks[k + 1] - breaks[k]) * i / n;
            out.push_back(stateOf(atPx(r, p, x)));
        }
}

// Finds a state from pressure and temperature. xIfSaturated names the saturated line to use when
// there is no superheat or subcooling: 1 for the compressor suction, 0 for the condenser outlet.
GenRefPropertiesAll pointPT(RefrigerantInterface& r, double p, double T, double xIfSaturated, int& status) {
    GenRefPropertiesAll g{};
    status = 0;
    if (std::fabs(T - r.Ts_px(p, xIfSaturated)) < 1e-9) {
        // At the saturation temperature (p, T) does not fix the state; the saturated line does.
        RefrigerantProperties::GenRefProperties gen{};
        // Made for its status alone, as atPx() does not pass one on.
        r.computeGenValues_px(p, xIfSaturated, &gen, status);
        g = atPx(r, p, xIfSaturated);
        return g;
    }
    r.computeGenValues_pT(p, T, &g, status);
    return g;
}

// Computes the four corner states first and then the paths between them. The design should have
// passed checkCycle(): the efficiency is a divisor here, and the two temperatures must have
// saturation pressures within the tables.
Cycle computeCycle(RefrigerantInterface& r, const CycleDesign& c) {
    Cycle cy{};
    // The evaporating temperature is taken on the saturated-vapour side and the condensing
    // temperature on the saturated-liquid side. For a fluid with temperature glide the two sides
    // would give different pressures.
    const double pe = r.p_Tx(c.evaporatingT, 1.0), pc = r.p_Tx(c.condensingT, 0.0);
    GenRefPropertiesAll& s1 = cy.point[0];
    GenRefPropertiesAll& s2 = cy.point[1];
    GenRefPropertiesAll& s3 = cy.point[2];
    GenRefPropertiesAll& s4 = cy.point[3];
    s1 = pointPT(r, pe, c.evaporatingT + c.superheat, 1.0, cy.status[0]);
    GenRefPropertiesAll s2s{};
    int st = 0;
    // State 2 takes two steps: the enthalpy after an ideal compression at the entropy of state 1,
    // then the real enthalpy h1 + (h2s - h1) / efficiency. With h1 = 400, h2s = 430 and efficiency
    // 0.75, h2 is 440.
    r.computeGenValues_ps(pc, s1.s, &s2s, st);
    cy.status[1] = 0;
    r.computeGenValues_ph(pc, s1.h + (s2s.h - s1.h) / c.efficiency, &s2, cy.status[1]);
    // A problem in the ideal step also makes state 2 doubtful, so its status is handed on, unless
    // state 2 already has a failing status of its own.
    if (!valid(st) && valid(cy.status[1]))
        cy.status[1] = st;
    s3 = pointPT(r, pc, c.condensingT - c.subcooling, 0.0, cy.status[2]);
    cy.status[3] = 0;
    r.computeGenValues_ph(pe, s3.h, &s4, cy.status[3]);

    // Compression: at each intermediate pressure the state the same efficiency would give there.
    const int n = 60;
    for (int i = 0; i <= n; ++i) {
        double p = pe * std::pow(pc / pe, static_cast<double>(i) / n);
        // The end points reuse the corner states, so that the curve meets the markers exactly.
        if (i == 0 || i == n) {
            cy.process[0].push_back(stateOf(i == 0 ? s1 : s2));
            continue;
        }
        GenRefPropertiesAll isentropic{}, actual{};
        int a = 0, b = 0;
        r.computeGenValues_ps(p, s1.s, &isentropic, a);
        r.computeGenValues_ph(p, s1.h + (isentropic.h - s1.h) / c.efficiency, &actual, b);
        cy.process[0].push_back(valid(a) && valid(b) ? stateOf(actual) : State{kNaN, kNaN, kNaN, kNaN});
    }
    isobarPath(r, pc, s2.x, s3.x, cy.process[1]);
    // isobarPath() computed its ends from p and x. Putting in the solved corner states closes any
    // small difference to the neighbouring processes.
    cy.process[1].front() = stateOf(s2);
    cy.process[1].back() = stateOf(s3);
    // Throttling at constant enthalpy: the states (p, h3) on the way down.
    for (int i = 0; i <= n; ++i) {
        // Falls from pc to pe by a constant ratio, the reverse of the compression's spacing, which
        // makes the steps even on a logarithmic pressure axis.
        double p = pc * std::pow(pe / pc, static_cast<double>(i) / n);
        GenRefPropertiesAll g{};
        int status = 0;
        r.computeGenValues_ph(p, s3.h, &g, status);
        cy.process[2].push_back(i == 0 ? stateOf(s3) : i == n ? stateOf(s4) : stateOf(g));
    }
    isobarPath(r, pe, s4.x, s1.x, cy.process[3]);
    cy.process[3].front() = stateOf(s4);
    cy.process[3].back() = stateOf(s1);
    return cy;
}

const char* const kStateNames[4] = {"compressor suction", "compressor discharge", "condenser outlet",
                                    "evaporator inlet"};

// A width of 0 marks an entry without a line sample, used for the cycle's data. The pointers are
// not owned, so they have to refer to strings that outlive the entry, such as literals.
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
    // Ends the current word and puts it on the current line, or on a new line if it would not fit.
    // The test for an empty word makes repeated spaces count as one. A word wider than the column
    // gets a line to itself and is not split.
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
    // Only the plain space separates words; the two bytes of a non-breaking space are added to the
    // word like any others.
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

// Lists the entries and then the notes down the column right of the frame, with y as the baseline
// of the next text line. The texts start 36 pixels in, beside a 28 pixel sample, which leaves 1120
// - 8 - 858 = 254 pixels for wrapping.
void drawLegend(Plot& plot, const std::vector<LegendEntry>& entries, const std::vector<std::string>& notes) {
    const double size = 12.5, step = 19, textLeft = kLegendLeft + 36, width = kPageWidth - 8 - textLeft;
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

// One curve with its label, ready for drawing. Curves that share a name count as one family, and a
// label placed beyond its line's end keeps a wider gap to them. anchors are pixel positions in
// order of preference.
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

// Works in two passes: every curve must be recorded before the first label is placed, or early
// labels could end up on curves that come later. A label without room is left out and reported in
// the notes.
void drawAndLabel(Plot& plot, Diagram& out, std::vector<Family>& lines) {
    std::vector<int> index;
    for (Family& f : lines) {
        plot.line(f.line, f.colour, f.width, f.dash);
        index.push_back(plot.addLine(f.line, f.name, f.label));
    }
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!plot.placeOnLine(lines[i].label, kLineLabelSize, index[i], lines[i].anchors, lines[i].labelColour))
            out.notes.push_back("no room on its line for the label '" + lines[i].label + "'");
}

void drawCycle(Plot& plot, const Cycle& cy, bool ph, const Display& d, const CycleDesign& design, Diagram& out,
               std::vector<LegendEntry>& legend) {
    // The one place where the diagram type matters for the cycle: (h, p) for pressure-enthalpy,
    // (s, T) for temperature-entropy, both in display units.
    auto toPoint = [&](const State& s) { return ph ? Point{d.h(s.h), d.p(s.p)} : Point{d.s(s.s), d.T(s.T)}; };
    for (const std::vector<State>& process : cy.process) {
        std::vector<Point> pts;
        out.cycle.emplace_back();
        for (const State& s : process) {
            pts.push_back(toPoint(s));
            out.cycle.back().push_back({pts.back().a, pts.back().b});
        }
        plot.line(pts, "#e07000", 2.6, "", true);
        // Recorded with an empty label, so that the curves' labels, placed later, stay off the
        // cycle.
        plot.addLine(pts, "cycle", "");
    }
    std::vector<std::pair<double, double>> centres;
    for (const GenRefPropertiesAll& g : cy.point) {
        Point p = toPoint(stateOf(g));
        double px = plot.x(p.a), py = plot.y(p.b);
        centres.push_back({px, py});
        plot.raw("<circle cx=\"" + fmt("%.1f", px) + "\" cy=\"" + fmt("%.1f", py) +
                     "\" r=\"4\" fill=\"#e07000\" stroke=\"white\" stroke-width=\"1\"/>\n",
                 true);
        // The marker's radius of 4 plus a pixel for its outline. All four are registered before
        // the first number is placed, so a number avoids every marker and not just its own.
        plot.obstacle({px - 5, py - 5, 10, 10});
    }
    // The numbers ignore crossing lines, because other curves pass close to the states almost
    // anywhere. The distance of 7 pixels takes them clear of their own marker's obstacle, which
    // reaches 5.
    for (int i = 0; i < 4; ++i)
        if (!plot.place(std::to_string(i + 1), kStateSize, {centres[i]}, "#b04a00", LabelRole::State, 7,
                        " font-weight=\"bold\"", Plot::kAnyLines))
            out.notes.push_back("no room in the frame for the label of state " + std::to_string(i + 1));
    // Heat taken up in the evaporator over compressor work, (h1 - h4) / (h2 - h1). With 400, 250
    // and 440 for h1, h4 and h2 it is 150 / 40 = 3.75.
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

// Covers the four corner states. A state that fails inside the compression path only leaves a gap
// in the drawn line.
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
    // Rotates the order without dropping anything: 10 anchors with fraction 0.25 start at the
    // third, as 2.5 is cut to 2, and the first two come last. The fraction must lie between 0 and
    // 1; an empty list stays empty.
    std::rotate(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(fraction * v.size()), v.end());
    return v;
}

std::vector<std::string> notes(RefrigerantInterface& r, const Display& d, const DiagramOptions& o) {
    std::vector<std::string> out = {cutNote(r, d), "h = s = 0 for saturated liquid at " +
                                                        (d.ip ? fmt("%.4g", d.T(233.15)) + kNbsp + "°F"
                                                              : std::string("233.15") + kNbsp + "K") +
                                                        "."};
    if (!o.dataset.empty())
        out.push_back("Data set: " + o.dataset + ".");
    return out;
}

std::vector<std::pair<double, double>> reversed(std::vector<std::pair<double, double>> v) {
    std::reverse(v.begin(), v.end());
    return v;
}

// Draws the diagram with pressure on a logarithmic axis. The steps run in a fixed order: axes,
// cycle, sampling of the curve families, dome and cut, labels, legend. The finished SVG is read
// from the Plot at the very end.
void phDiagram(RefrigerantInterface& r, const DiagramOptions& o, Diagram& out) {
    Display d(o.units);
    const double pLo = d.p(r.pbegin()), pHi = d.p(1.3 * r.pend());
    const double hLo = d.h(-60e3), hHi = d.h(500e3);
    // The vertical axis receives kBottom as its low pixel and kTop as its high one, which makes
    // pressure rise up the page.
    Plot plot({hLo, hHi, false, kLeft, kRight}, {pLo, pHi, true, kBottom, kTop}, out);
    drawAxes(plot, out, linearTicks(hLo, hHi, 10), logTicks(pLo, pHi),
             std::string("specific enthalpy h [") + d.hUnit() + "]", std::string("pressure p [") + d.pUnit() + "]",
             "R1233zd(E) pressure–enthalpy diagram");
    const std::vector<double> ps = pressures(r, 240);
    std::vector<LegendEntry> legend;
    Cycle cy{};
    // The cycle comes before the curves so that its numbers get their places first and the curves'
    // labels have to give way. It is still painted on top, since it goes into the upper layer.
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
        f.anchors = fromFraction(plot.pixelsInFrame(f.line), 0.05);
        lines.push_back(f);
    }
    // Isotherms: vapour below the saturation pressure, the flat two-phase stretch, liquid above it.
    const double TsLo = r.Ts_px(r.pbegin(), 0.0), TsHi = r.Ts_px(r.pend(), 0.0);
    // First value and step are in display units, to give round labels. In SI the loop yields 240,
    // 260 and so on up to 500 K, because the limit of 505 is compared in kelvin.
    const double TFirst = o.units == UnitSystem::IP ? -20 : 240, TStep = o.units == UnitSystem::IP ? 40 : 20;
    for (double Td = TFirst; d.TFromDisplay(Td) <= 505.0; Td += TStep) {
        const double T = d.TFromDisplay(Td);
        Family f{"isotherm", {}, {}, fmt("%g ", Td) + d.TUnit(), "#c84848", "#a02828", 0.9, ""};
        // Outside the saturation range psat becomes a marker: 0 makes every pressure count as
        // liquid and 1e300 makes every pressure count as vapour. The test for the flat stretch
        // leaves out both.
        const double psat = T > TsLo && T < TsHi ? r.p_Tx(T, 0.0) : (T <= TsLo ? 0.0 : 1e300);
        std::vector<Point> vapour;
        bool crossed = false;
        for (double p : ps) {
            // Pressures rise, so the first one at or above psat is where the isotherm condenses.
            // The saturated vapour and liquid points are inserted once, in that order, which draws
            // the horizontal stretch between them.
            if (p >= psat && !crossed && psat > 0.0 && psat < 1e300) {
                f.line.push_back({d.h(r.hsv_px(psat, 0.0)), d.p(psat)});
                f.line.push_back({d.h(r.hsl_px(psat, 0.0)), d.p(psat)});
                crossed = true;
            }
            // Within 0.1 percent of the saturation pressure, p and T hardly fix the state. The two
            // inserted points already stand for this spot.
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
        // Labels sit on the vapour branch, lowest pressures first, else on the liquid branch, where only
        // the other isotherms run.
        f.anchors = plot.pixelsInFrame(vapour);
        for (const auto& a : reversed(plot.pixelsInFrame(f.line)))
            f.anchors.push_back(a);
        lines.push_back(f);
    }
    const double sFirst = o.units == UnitSystem::IP ? 0.22 : 0.9, sStep = o.units == UnitSystem::IP ? 0.02 : 0.1;
    for (int i = 0; i < 8; ++i) {
        const double sd = sFirst + i * sStep, s = d.sFromDisplay(sd);
        // The number alone: a label with its unit would not fit between the isotherms it runs across.
        Family f{"isentrope", {}, {}, fmt("%.2f", sd), "#4a6ccc", "#2a4aa0", 0.9, "7 3"};
        // Along each isentrope the states the library does not accept become breaks, so the curve
        // shows only where the tables cover it.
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
    // The dome is recorded now, so that labels avoid it, but painted after the families, so that
    // its thick line lies over their thin ones.
    plot.addLine(liquid, "dome", "");
    plot.addLine(vapour, "dome", "");
    // The frame reaches above the tables' end, so that the cut's label sits above the cut, where no
    // line runs.
    const double top = d.p(r.pend());
    const std::string cutLabel = "tables end at " + fmt("%.4g ", top) + d.pUnit();
    // The last sample is taken at r.pend(), so these two points join the upper ends of the dome's
    // branches.
    const std::vector<Point> cut = {{liquid.back().a, top}, {vapour.back().a, top}};
    plot.line(cut, "#000", 1.6, "5 4");
    const int cutLine = plot.addLine(cut, "cut", cutLabel);
    double midX = plot.x((liquid.back().a + vapour.back().a) / 2), yTop = plot.y(top);
    std::vector<std::pair<double, double>> near;
    // Gives 21 anchors: three rows going up in steps of 2 pixels, each tried from the middle
    // outwards.
    for (int k = 0; k < 3; ++k)
        for (double dx : {0.0, -30.0, 30.0, -60.0, 60.0, -90.0, 90.0})
            near.push_back({midX + dx, yTop - 1 - 2 * k});

    drawAndLabel(plot, out, lines);
    // After the lines' own labels, which have fewer places to go.
    if (!plot.place(cutLabel, kLineLabelSize, near, "#222", LabelRole::Line, 2, "", cutLine))
        out.notes.push_back("no room for the label '" + cutLabel + "'");
    plot.line(liquid, "#000", 2.2);
    plot.line(vapour, "#000", 2.2);
    std::vector<LegendEntry> entries = {
        {"#000", 2.2, "", "saturated liquid and vapour"},
        {"#000", 1.6, "5 4", "dome cut at the top of the tables"},
        {"#6aa884", 0.8, "4 3", "constant quality x"},
        {"#c84848", 0.9, "", std::string("isotherms every ") + fmt("%g ", TStep) + d.TUnit()},
        {"#4a6ccc", 0.9, "7 3", std::string("isentropes, s in ") + d.sUnit()},
    };
    // The cycle's entries were gathered earlier but are listed after those for the curves.
    entries.insert(entries.end(), legend.begin(), legend.end());
    drawLegend(plot, entries, notes(r, d, o));
    out.svg = plot.body();
}

// Follows the same order as phDiagram(), with two linear axes and isobars in place of isotherms
// and isentropes.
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
        for (double p : ps)
            f.line.push_back({d.s(r.s_px(p, x)), d.T(r.Ts_px(p, x))});
        f.anchors = fromFraction(plot.pixelsInFrame(f.line), 0.06);
        lines.push_back(f);
    }
    // Chosen as round numbers in the display unit; the loop converts each one back to SI before
    // asking the library.
    const std::vector<double> isobars = o.units == UnitSystem::IP ? std::vector<double>{1, 3, 10, 30, 100, 250}
                                                                  : std::vector<double>{5, 20, 100, 300, 1000, 2000};
    for (double pd : isobars) {
        const double p = d.pFromDisplay(pd);
        Family f{"isobar", {}, {}, fmt("%g ", pd) + d.pUnit(), "#c84848", "#a02828", 0.9, ""};
        std::vector<Point> superheated;
        // Traces the isobar by quality from -2.12 to 2.12 in steps of 0.01, through subcooled,
        // two-phase and superheated states in one sweep. Qualities outside the valid range at this
        // pressure become breaks.
        for (int k = 0; k <= 424; ++k) {
            double x = -2.12 + 0.01 * k;
            RefrigerantProperties::GenRefProperties g{};
            int status = 0;
            r.computeGenValues_px(p, x, &g, status);
            Point pt = valid(status) ? Point{d.s(g.s), d.T(g.T)} : Point{kNaN, kNaN};
            f.line.push_back(pt);
            // Only the superheated part supplies anchors, so a label on the line itself stays off
            // the liquid side, where s and T bring the isobars close together.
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
    plot.addLine(liquid, "dome", "");
    plot.addLine(vapour, "dome", "");
    plot.line(liquid, "#000", 2.2);
    plot.line(vapour, "#000", 2.2);
    // Both points use Ts_px at x = 0, so the cut is a horizontal line and the height of one end
    // serves for the label.
    const Point cutL = liquid.back(), cutV = vapour.back();
    const std::string cutLabel = "tables end at " + fmt("%.4g ", d.p(r.pend())) + d.pUnit();
    plot.line({cutL, cutV}, "#000", 1.6, "5 4");
    const int cutLine = plot.addLine({cutL, cutV}, "cut", cutLabel);
    double midX = plot.x((cutL.a + cutV.a) / 2), yCut = plot.y(cutL.b);
    std::vector<std::pair<double, double>> near;
    // Here the search climbs further than in the other diagram: 30 rows 3 pixels apart, up to 88
    // pixels above the cut, with nine horizontal positions in each row.
    for (int k = 0; k < 30; ++k)
        for (double dx : {0.0, -30.0, 30.0, -60.0, 60.0, -90.0, 90.0, -120.0, 120.0})
            near.push_back({midX + dx, yCut - 1 - 3 * k});

    drawAndLabel(plot, out, lines);
    // After the lines' own labels, which have fewer places to go.
    if (!plot.place(cutLabel, kLineLabelSize, near, "#222", LabelRole::Line, 2, "", cutLine))
        out.notes.push_back("no room for the label '" + cutLabel + "'");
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

// Wraps the collected drawing in an SVG root. The white background and the frame's outline are
// written first, so everything in body is painted over them.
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
    // Adds up widths in em and scales them at the end. "p = 5" is 0.64 + 0.33 + 0.98 + 0.33 + 0.64
    // = 2.92 em, or about 35 pixels at size 12.
    double em = 0.0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c >= 0x80) {
            // A multi-byte character (°, ·, η, →, –): count it once, generously.
            std::size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
            // In UTF-8 the arrows start with the bytes E2 86, so the second byte tells them from
            // other three-byte characters such as the dash.
            bool arrow = len == 3 && i + 2 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) == 0x86;
            em += arrow ? 0.84 : 0.64;
            // Skips the continuation bytes; the loop's own increment accounts for the remaining
            // one.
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

// Returns an empty string for a usable design and otherwise the first problem found, worded for
// the user with temperatures in the chosen units.
std::string checkCycle(RefrigerantInterface& r, const CycleDesign& c, const Units& units) {
    auto T = [&](double k) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.2f %s", units.fromSI("T", k), units.label("T").c_str());
        return std::string(buf);
    };
    const double TsLo = r.Ts_px(r.pbegin(), 0.0), TsHi = r.Ts_px(r.pend(), 0.0);
    // This and the following range tests are phrased so that NaN fails them: a comparison with NaN
    // is false, and the negation turns that into an error.
    if (!(c.efficiency > 0.0 && c.efficiency <= 1.0))
        return "the compressor efficiency must lie in (0, 1]";
    if (!(c.superheat >= 0.0) || !(c.subcooling >= 0.0) || c.superheat > 150.0 || c.subcooling > 150.0)
        return "superheat and subcooling must be at least 0 and at most 150 K";
    if (!(c.evaporatingT > TsLo && c.evaporatingT < TsHi) || !(c.condensingT > TsLo && c.condensingT < TsHi))
        return "evaporating and condensing temperatures must lie between " + T(TsLo) + " and " + T(TsHi) +
               ", the saturation temperatures at the ends of the tables";
    // Keeps the condensing pressure above the evaporating one, which computeCycle() takes for
    // granted when it steps through the compression.
    if (!(c.condensingT > c.evaporatingT))
        return "the condensing temperature must lie above the evaporating temperature";
    return "";
}

// Runs the chosen diagram and then wraps its SVG body into a whole document. It does not call
// checkCycle(), so a caller that wants a cycle has to check the design first.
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
