#include "diagram.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace vuvo {
namespace {

using RefrigerantProperties::GenRefPropertiesAll;
using RefrigerantProperties::RefrigerantInterface;

struct Point {
    double a, b; // horizontal and vertical data coordinates
};

struct Axis {
    double lo, hi;
    bool log;
    double pixelLo, pixelHi;
    double map(double v) const {
        double t = log ? (std::log(v) - std::log(lo)) / (std::log(hi) - std::log(lo)) : (v - lo) / (hi - lo);
        return pixelLo + t * (pixelHi - pixelLo);
    }
};

constexpr double kWidth = 900, kHeight = 640, kLeft = 90, kRight = 860, kTop = 40, kBottom = 570;

class Svg {
  public:
    Svg(Axis h, Axis v) : h_(h), v_(v) {}
    void polyline(const std::vector<Point>& pts, const char* colour, double width, const char* dash = "") {
        std::string d;
        bool open = false;
        for (const Point& p : pts) {
            if (!std::isfinite(p.a) || !std::isfinite(p.b) || p.a < h_.lo || p.a > h_.hi || p.b < v_.lo ||
                p.b > v_.hi || (v_.log && p.b <= 0)) {
                open = false;
                continue;
            }
            char buf[64];
            std::snprintf(buf, sizeof buf, "%s%.1f %.1f ", open ? "L" : "M", h_.map(p.a), v_.map(p.b));
            d += buf;
            open = true;
        }
        if (d.empty())
            return;
        body_ += "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"" +
                 std::to_string(width) + "\"" + (*dash ? std::string(" stroke-dasharray=\"") + dash + "\"" : "") +
                 "/>\n";
    }
    void text(double a, double b, const std::string& s, const char* colour, int size = 11) {
        if (!std::isfinite(a) || !std::isfinite(b) || a < h_.lo || a > h_.hi || b < v_.lo || b > v_.hi)
            return;
        char buf[160];
        std::snprintf(buf, sizeof buf, "<text x=\"%.1f\" y=\"%.1f\" font-size=\"%d\" fill=\"%s\">", h_.map(a),
                      v_.map(b), size, colour);
        body_ += buf + s + "</text>\n";
    }
    void raw(const std::string& s) { body_ += s; }
    const Axis& h() const { return h_; }
    const Axis& v() const { return v_; }
    const std::string& body() const { return body_; }

  private:
    Axis h_, v_;
    std::string body_;
};

std::string fmt(const char* f, double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, f, v);
    return buf;
}

void axes(Svg& svg, const std::vector<double>& hTicks, double hScale, const std::vector<double>& vTicks,
          double vScale, const std::string& hLabel, const std::string& vLabel, const std::string& title) {
    std::string s = "<rect x=\"" + fmt("%.0f", kLeft) + "\" y=\"" + fmt("%.0f", kTop) + "\" width=\"" +
                    fmt("%.0f", kRight - kLeft) + "\" height=\"" + fmt("%.0f", kBottom - kTop) +
                    "\" fill=\"none\" stroke=\"#222\"/>\n";
    for (double t : hTicks) {
        double x = svg.h().map(t);
        s += "<line x1=\"" + fmt("%.1f", x) + "\" y1=\"" + fmt("%.0f", kBottom) + "\" x2=\"" + fmt("%.1f", x) +
             "\" y2=\"" + fmt("%.0f", kTop) + "\" stroke=\"#ddd\"/>\n";
        s += "<text x=\"" + fmt("%.1f", x) + "\" y=\"" + fmt("%.0f", kBottom + 18) +
             "\" font-size=\"12\" text-anchor=\"middle\">" + fmt("%g", t * hScale) + "</text>\n";
    }
    for (double t : vTicks) {
        double y = svg.v().map(t);
        s += "<line x1=\"" + fmt("%.0f", kLeft) + "\" y1=\"" + fmt("%.1f", y) + "\" x2=\"" + fmt("%.0f", kRight) +
             "\" y2=\"" + fmt("%.1f", y) + "\" stroke=\"#ddd\"/>\n";
        s += "<text x=\"" + fmt("%.0f", kLeft - 8) + "\" y=\"" + fmt("%.1f", y + 4) +
             "\" font-size=\"12\" text-anchor=\"end\">" + fmt("%g", t * vScale) + "</text>\n";
    }
    s += "<text x=\"" + fmt("%.0f", (kLeft + kRight) / 2) + "\" y=\"" + fmt("%.0f", kBottom + 45) +
         "\" font-size=\"14\" text-anchor=\"middle\">" + hLabel + "</text>\n";
    s += "<text transform=\"translate(25 " + fmt("%.0f", (kTop + kBottom) / 2) +
         ") rotate(-90)\" font-size=\"14\" text-anchor=\"middle\">" + vLabel + "</text>\n";
    s += "<text x=\"" + fmt("%.0f", (kLeft + kRight) / 2) + "\" y=\"25\" font-size=\"16\" text-anchor=\"middle\">" +
         title + "</text>\n";
    svg.raw(s);
}

// Pressures from the bottom to the top of the tables, evenly spaced in ln p.
std::vector<double> pressures(int n) {
    std::vector<double> ps;
    for (int i = 0; i <= n; ++i)
        ps.push_back(5000.0 * std::pow(400.0, static_cast<double>(i) / n));
    return ps;
}

struct CycleState {
    double p, T, h, s;
};

// The demo chiller: evaporating 6 C (+2 K superheat), condensing 38 C (-3 K subcooling), eta_is 0.8.
std::vector<CycleState> demoCycle(RefrigerantInterface& r) {
    const double pe = r.p_Tx(279.15, 1.0), pc = r.p_Tx(311.15, 0.0);
    GenRefPropertiesAll s1{}, s2s{}, s2{}, s3{}, s4{};
    int st = 0;
    r.computeGenValues_pT(pe, 281.15, &s1, st);
    r.computeGenValues_ps(pc, s1.s, &s2s, st);
    r.computeGenValues_ph(pc, s1.h + (s2s.h - s1.h) / 0.8, &s2, st);
    r.computeGenValues_pT(pc, 308.15, &s3, st);
    r.computeGenValues_ph(pe, s3.h, &s4, st);
    std::vector<CycleState> out;
    for (const GenRefPropertiesAll* g : {&s1, &s2, &s3, &s4})
        out.push_back({g->p, g->T, g->h, g->s});
    return out;
}

std::string finish(const Svg& svg) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
           fmt("%.0f", kWidth) + "\" height=\"" + fmt("%.0f", kHeight) + "\" viewBox=\"0 0 " + fmt("%.0f", kWidth) +
           " " + fmt("%.0f", kHeight) + "\" font-family=\"sans-serif\">\n<rect width=\"100%\" height=\"100%\" " +
           "fill=\"white\"/>\n" + svg.body() + "</svg>\n";
}

std::string phDiagram(RefrigerantInterface& r, bool withCycle) {
    Svg svg({-20e3, 520e3, false, kLeft, kRight}, {5000.0, 2.0e6, true, kBottom, kTop});
    axes(svg, {0, 100e3, 200e3, 300e3, 400e3, 500e3}, 1e-3, {5e3, 1e4, 2e4, 5e4, 1e5, 2e5, 5e5, 1e6, 2e6}, 1e-3,
         "specific enthalpy h [kJ/kg]", "pressure p [kPa]", "R1233zd(E) pressure-enthalpy diagram");
    std::vector<double> ps = pressures(240);
    for (double x = 0.1; x < 0.95; x += 0.1) {
        std::vector<Point> line;
        for (double p : ps)
            line.push_back({r.h_px(p, x), p});
        svg.polyline(line, "#7a9", 0.8, "4 3");
        if (static_cast<int>(std::lround(x * 10)) % 2 == 0)
            svg.text(line[40].a, line[40].b, fmt("x=%.1f", x), "#486", 9);
    }
    for (double T = 240.0; T <= 500.0; T += 20.0) {
        std::vector<Point> line;
        double psat = r.p_Tx(T, 0.0);
        for (double p : ps) {
            if (T < 405.6 && p > psat && line.size() && p / psat < 1.03) {
                line.push_back({r.hsv_px(psat, 0.0), psat}); // the isotherm is flat across the dome
                line.push_back({r.hsl_px(psat, 0.0), psat});
            }
            line.push_back({r.h_pT(p, T), p});
        }
        svg.polyline(line, "#c55", 0.9);
        if (static_cast<int>(T) % 40 == 0)
            svg.text(r.h_pT(5600.0, T) + 2e3, 5600.0, fmt("%.0f K", T), "#a33", 10);
    }
    for (double s = 900.0; s <= 1500.0; s += 100.0) {
        std::vector<Point> line;
        for (double p : ps)
            line.push_back({r.h_ps(p, s), p});
        svg.polyline(line, "#46c", 0.9, "6 2");
        svg.text(r.h_ps(1.0e6, s) + 2e3, 1.0e6, fmt("s=%.0f", s), "#349", 9);
    }
    std::vector<Point> dome;
    for (double p : ps)
        dome.push_back({r.hsl_px(p, 0.0), p});
    for (auto it = ps.rbegin(); it != ps.rend(); ++it)
        dome.push_back({r.hsv_px(*it, 0.0), *it});
    svg.polyline(dome, "#000", 2.0);
    if (withCycle) {
        std::vector<CycleState> c = demoCycle(r);
        std::vector<Point> loop;
        for (const CycleState& st : c)
            loop.push_back({st.h, st.p});
        loop.push_back(loop.front());
        svg.polyline(loop, "#e80", 2.5);
        for (std::size_t i = 0; i < c.size(); ++i)
            svg.text(c[i].h, c[i].p, std::to_string(i + 1), "#c60", 14);
    }
    return finish(svg);
}

std::string TsDiagram(RefrigerantInterface& r, bool withCycle) {
    Svg svg({-100.0, 1700.0, false, kLeft, kRight}, {220.0, 540.0, false, kBottom, kTop});
    axes(svg, {0, 250, 500, 750, 1000, 1250, 1500}, 1.0, {220, 260, 300, 340, 380, 420, 460, 500, 540}, 1.0,
         "specific entropy s [J/(kg K)]", "temperature T [K]", "R1233zd(E) temperature-entropy diagram");
    std::vector<double> ps = pressures(240);
    for (double x = 0.1; x < 0.95; x += 0.1) {
        std::vector<Point> line;
        for (double p : ps)
            line.push_back({r.s_px(p, x), r.Ts_px(p, x)});
        svg.polyline(line, "#7a9", 0.8, "4 3");
    }
    for (double p : {5e3, 2e4, 1e5, 3e5, 1e6, 2e6}) {
        std::vector<Point> line;
        for (double x = -2.0; x <= 2.12; x += 0.01)
            line.push_back({r.s_px(p, x), r.T_px(p, x)});
        svg.polyline(line, "#c55", 0.9);
        svg.text(r.s_px(p, 2.0), r.T_px(p, 2.0), fmt("%g kPa", p * 1e-3), "#a33", 9);
    }
    std::vector<Point> dome;
    for (double p : ps)
        dome.push_back({r.ssl_px(p, 0.0), r.Ts_px(p, 0.0)});
    for (auto it = ps.rbegin(); it != ps.rend(); ++it)
        dome.push_back({r.ssv_px(*it, 0.0), r.Ts_px(*it, 0.0)});
    svg.polyline(dome, "#000", 2.0);
    if (withCycle) {
        std::vector<CycleState> c = demoCycle(r);
        std::vector<Point> loop;
        for (const CycleState& st : c)
            loop.push_back({st.s, st.T});
        loop.push_back(loop.front());
        svg.polyline(loop, "#e80", 2.5);
        for (std::size_t i = 0; i < c.size(); ++i)
            svg.text(c[i].s, c[i].T, std::to_string(i + 1), "#c60", 14);
    }
    return finish(svg);
}

} // namespace

int writeDiagram(RefrigerantInterface& r, const std::string& kind, const std::string& path, bool withCycle) {
    std::string svg;
    if (kind == "ph")
        svg = phDiagram(r, withCycle);
    else if (kind == "Ts")
        svg = TsDiagram(r, withCycle);
    else {
        std::fprintf(stderr, "vuvo: unknown diagram '%s' (ph or Ts)\n", kind.c_str());
        return 2;
    }
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (f == nullptr) {
        std::fprintf(stderr, "vuvo: cannot write '%s'\n", path.c_str());
        return 1;
    }
    bool ok = std::fwrite(svg.data(), 1, svg.size(), f) == svg.size();
    ok = std::fclose(f) == 0 && ok;
    if (!ok) {
        std::fprintf(stderr, "vuvo: writing '%s' failed\n", path.c_str());
        return 1;
    }
    return 0;
}

} // namespace vuvo
