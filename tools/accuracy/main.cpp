// vuv_accuracy: how closely the interpolated properties follow the reference models between the grid points.
//
// Draws states off the grid in the subcooled liquid, the two-phase region and the superheated vapour over the
// whole valid range: a share of them on the saturation lines (x = 0 and x = 1 exactly) and in the cells at the
// table edges (first and last pressure rows, the row's lowest valid x, the largest x), where the interpolation
// is worst, the rest anywhere inside. It evaluates each at the same (p, h) three ways: the reference equation of state
// (flash at p, h; linear mixing of the saturated values inside the dome, as the tables define it), the
// library with bilinear interpolation and the library with bicubic interpolation. Prints, per region and
// property, the median and the largest relative deviation of each mode from the reference.
//
//   vuv_accuracy [--dataset original|current] [--samples N] [--seed S] [--worst]
//
// Each data set is compared with the models it was generated from.
//
// Three library paths are reported: the (p, h) state record, which includes the quality solver; the forward
// record at (p, x) with x taken from the reference saturated enthalpies; and the single-property accessors at
// the same (p, x), whose single-column lookup treats the saturation lines differently for some columns.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Refrig.h"
#include "vuvO1233di.h"
#include "eos.h"
#include "transport.h"

namespace {

using RefrigerantProperties::GenRefProperties;
using RefrigerantProperties::GenRefPropertiesAll;
using RefrigerantProperties::R1233zd;
using RefrigerantProperties::R1233zdCurrent;
using Engine = RefrigerantProperties::RefrigerantInterface;

// The data set under test: its reference models and its validity table (both sets share the grid of R1233zd).
struct DataSetUnderTest {
    const vuvgen::Model* model;
    const float* err;
};
DataSetUnderTest gSet{nullptr, nullptr};

enum Property { T, V, H, S, Cp, CpCv, C, Mu, Lambda, kProperties };
const char* const kPropertyNames[kProperties] = {"T", "v", "h", "s", "Cp", "CpCv", "c", "mu", "lambda"};

enum Region { Liquid, TwoPhase, Vapour, kRegions };
const char* const kRegionNames[kRegions] = {"liquid", "two-phase", "vapour"};

struct Values {
    double v[kProperties];
};

enum Where { Interior, SaturationLine, TableEdge, NearLine };
const char* const kWhereNames[] = {"inside", "on the saturation line", "at the table edge", "next to a line"};

// The interpolation modes, in the order of the report's columns.
enum Mode { Bilinear, Bicubic, Accurate, kModes };
const char* const kModeNames[kModes] = {"bilin", "bicub", "accur"};
void setMode(int mode) {
    Use_bilinear = mode == Bilinear;
    Use_accurate = mode == Accurate;
}

struct Sample {
    double p, h, x; // x from the reference saturated enthalpies
    Where where;
    Values reference;
};

class Random {
  public:
    explicit Random(std::uint64_t seed) : s_(seed ? seed : 1) {}
    double uniform() {
        s_ ^= s_ << 13, s_ ^= s_ >> 7, s_ ^= s_ << 17;
        return static_cast<double>(s_ >> 11) * 0x1.0p-53;
    }

  private:
    std::uint64_t s_;
};

double specificVolume(const vuvgen::Props& st) { return st.v; }

Values singlePhase(const vuvgen::Props& st) {
    const vuvgen::Transport tr = vuvgen::transport(*gSet.model, st.T, st.rho);
    Values r;
    r.v[T] = st.T;
    r.v[V] = specificVolume(st);
    r.v[H] = st.h;
    r.v[S] = st.s;
    r.v[Cp] = st.cp;
    r.v[CpCv] = st.cp / st.cv;
    r.v[C] = st.w;
    r.v[Mu] = tr.eta;
    r.v[Lambda] = tr.lambda;
    return r;
}

// Lowest valid x at p: the larger xlow of the cell's two rows, so that the state is valid on both.
double lowestValidX(double p) {
    const int row = std::clamp(static_cast<int>((std::log(p) - R1233zd::logPLGEN) * R1233zd::logP_RE), 0,
                               R1233zd::NPGEN - 2);
    return std::max(gSet.err[row * R1233zd::NERRCOL + 1], gSet.err[(row + 1) * R1233zd::NERRCOL + 1]);
}

// One reference state of the region, or false when a reference solve fails.
// Shares of the samples of each region drawn on the saturation lines and in the table's edge cells.
constexpr double kSaturationLineShare = 0.1, kEdgeShare = 0.1, kNearLineShare = 0.1;

// The models' values at (p, x): in the dome the mass blend of the saturated phases, as the tables hold it.
// False where the models give no state there.
bool referenceAt(double p, double x, bool twoPhase, bool liquid, Sample& out) {
    try {
        const vuvgen::Saturation sat = vuvgen::saturation_p(*gSet.model, p);
        const double hl = sat.liquid.h, hv = sat.vapour.h, h = hl + x * (hv - hl);
        out.p = p;
        out.h = h;
        out.x = x;
        if (twoPhase) {
            const Values l = singlePhase(sat.liquid), g = singlePhase(sat.vapour);
            for (int k = 0; k < kProperties; ++k)
                out.reference.v[k] = (1.0 - x) * l.v[k] + x * g.v[k];
            out.reference.v[T] = sat.T;
            out.reference.v[H] = h;
        } else {
            out.reference = singlePhase(vuvgen::flash_ph(*gSet.model, p, h, liquid));
        }
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

bool drawSample(Region region, Random& rnd, Sample& out) {
    const double pLow = R1233zd::PLGEN, pHigh = R1233zd::PUGEN, cell = R1233zd::PINCGEN;
    const double which = rnd.uniform();
    const Where where = which < kSaturationLineShare                                ? SaturationLine
                        : which < kSaturationLineShare + kEdgeShare                 ? TableEdge
                        : which < kSaturationLineShare + kEdgeShare + kNearLineShare ? NearLine
                                                                                    : Interior;
    // Pressures log-uniform over the table; at the edge in its first or last row of cells.
    double p = pLow * std::pow(pHigh / pLow, rnd.uniform());
    const bool edgeInP = where == TableEdge && rnd.uniform() < 0.5;
    if (edgeInP)
        p = rnd.uniform() < 0.5 ? pLow * std::pow(cell, rnd.uniform()) : pHigh / std::pow(cell, rnd.uniform());
    const double xCell = R1233zd::XINCGEN;
    double x;
    switch (region) {
    case Liquid: {
        const double lo = lowestValidX(p);
        if (where == SaturationLine)
            x = -1e-9; // just below the bubble line
        else if (where == NearLine)
            x = -xCell * rnd.uniform(); // the cell next to the line
        else if (where == TableEdge && !edgeInP)
            x = lo + xCell * rnd.uniform(); // the row's first valid cell
        else
            x = lo + (0.0 - lo) * rnd.uniform();
        break;
    }
    case TwoPhase:
        if (where == NearLine)
            x = rnd.uniform() < 0.5 ? xCell * rnd.uniform() : 1.0 - xCell * rnd.uniform();
        else
            x = where == SaturationLine ? (rnd.uniform() < 0.5 ? 0.0 : 1.0) : rnd.uniform();
        break;
    default:
        if (where == SaturationLine)
            x = 1.0 + 1e-9; // just above the dew line
        else if (where == NearLine)
            x = 1.0 + xCell * rnd.uniform();
        else if (where == TableEdge && !edgeInP)
            x = R1233zd::XUGEN - xCell * rnd.uniform(); // the last cell
        else
            x = 1.0 + (R1233zd::XUGEN - 1.0) * rnd.uniform();
        break;
    }
    out.where = where;
    return referenceAt(p, x, region == TwoPhase, region == Liquid, out);
}

Values fromRecord(const GenRefPropertiesAll& r) {
    Values v;
    v.v[T] = r.T, v.v[V] = r.v, v.v[H] = r.h, v.v[S] = r.s, v.v[Cp] = r.Cp, v.v[CpCv] = r.CpCv, v.v[C] = r.c;
    v.v[Mu] = r.mu, v.v[Lambda] = r.lambda;
    return v;
}
Values fromRecord(const GenRefProperties& r) {
    Values v;
    v.v[T] = r.T, v.v[V] = r.v, v.v[H] = r.h, v.v[S] = r.s, v.v[Cp] = r.Cp, v.v[CpCv] = r.CpCv, v.v[C] = r.c;
    v.v[Mu] = r.mu, v.v[Lambda] = r.lambda;
    return v;
}

// Deviation relative to the reference; for h and s, whose zero is a convention, relative to the
// magnitude of the latent heat or the saturated-vapour entropy scale instead (see scale()).
double deviation(const Values& lib, const Values& ref, int k, double scale) {
    return std::fabs(lib.v[k] - ref.v[k]) / scale;
}

struct Statistic {
    std::vector<double> dev;
    std::vector<const Sample*> at;
    double median() {
        if (dev.empty())
            return NAN;
        std::vector<double> d = dev;
        std::nth_element(d.begin(), d.begin() + d.size() / 2, d.end());
        return d[d.size() / 2];
    }
    size_t worst() const { return std::max_element(dev.begin(), dev.end()) - dev.begin(); }
    double max() const { return dev.empty() ? NAN : dev[worst()]; }
};

enum Path { ByPH, ByPX, ByScalar, kPaths };
const char* const kPathNames[kPaths] = {
    "state record at (p, h): computeGenValues_ph (quality solver included)",
    "forward record at (p, x): computeGenValues_px, x from the reference hl, hv",
    "single-property accessors at (p, x): T_px, v_px, h_px, ... (single-column lookup path)"};

struct Tally {
    Statistic stat[kPaths][kModes][kRegions][kProperties]; // [path][mode][region][property]
    int flagged[kPaths][kModes][kRegions] = {};
};

// h and s have an arbitrary zero (h = s = 0 for saturated liquid at 233.15 K): deviations are taken relative
// to |h| + latent heat scale and |s| + 1000 J/(kg K) so that states near the zero do not blow up.
double scale(int k, const Values& ref) {
    if (k == H)
        return std::fabs(ref.v[H]) + 1.0e5;
    if (k == S)
        return std::fabs(ref.v[S]) + 1.0e3;
    return std::fabs(ref.v[k]);
}

// The library's values at a sample by one path, with the status of its record (the accessors report
// none: the (p, x) record's).
Values libraryValues(Engine& engine, const Sample& s, int path, int& status) {
    Values lib;
    if (path == ByPH) {
        GenRefPropertiesAll rec;
        engine.computeGenValues_ph(s.p, s.h, &rec, status);
        return fromRecord(rec);
    }
    GenRefProperties rec;
    engine.computeGenValues_px(s.p, s.x, &rec, status);
    if (path == ByPX)
        return fromRecord(rec);
    lib.v[T] = engine.T_px(s.p, s.x), lib.v[V] = engine.v_px(s.p, s.x), lib.v[H] = engine.h_px(s.p, s.x);
    lib.v[S] = engine.s_px(s.p, s.x), lib.v[Cp] = engine.Cp_px(s.p, s.x);
    lib.v[CpCv] = engine.CpCv_px(s.p, s.x), lib.v[C] = engine.c_px(s.p, s.x);
    lib.v[Mu] = engine.mu_px(s.p, s.x), lib.v[Lambda] = engine.lambda_px(s.p, s.x);
    return lib;
}

void evaluate(Engine& engine, const Sample& s, Region region, Tally& tally) {
    for (int mode = 0; mode < kModes; ++mode) {
        setMode(mode);
        for (int path = 0; path < kPaths; ++path) {
            int status = 0;
            const Values lib = libraryValues(engine, s, path, status);
            // On a saturation line the library may see the state on either side of it.
            const bool accepted = s.where == SaturationLine ? (status == 0 || status == 501)
                                                            : status == (region == TwoPhase ? 501 : 0);
            if (!accepted) {
                ++tally.flagged[path][mode][region];
                continue;
            }
            for (int k = 0; k < kProperties; ++k) {
                Statistic& st = tally.stat[path][mode][region][k];
                st.dev.push_back(deviation(lib, s.reference, k, scale(k, s.reference)));
                st.at.push_back(&s);
            }
        }
    }
    setMode(Bilinear);
}

void printReport(Tally& tally, const std::vector<Sample> (&samples)[kRegions], bool worst) {
    for (int path = 0; path < kPaths; ++path) {
        std::printf("\n%s\n", kPathNames[path]);
        std::printf("%-10s %-7s", "region", "prop");
        for (int mode = 0; mode < kModes; ++mode)
            std::printf(" %9s med %9s max", kModeNames[mode], kModeNames[mode]);
        std::printf("\n");
        for (int region = 0; region < kRegions; ++region) {
            for (int k = 0; k < kProperties; ++k) {
                std::printf("%-10s %-7s", kRegionNames[region], kPropertyNames[k]);
                for (int mode = 0; mode < kModes; ++mode) {
                    Statistic& st = tally.stat[path][mode][region][k];
                    std::printf(" %13.3e %13.3e", st.median(), st.max());
                }
                std::printf("\n");
                if (!worst)
                    continue;
                for (int mode = 0; mode < kModes; ++mode) {
                    const Statistic& st = tally.stat[path][mode][region][k];
                    if (st.dev.empty())
                        continue;
                    const Sample* w = st.at[st.worst()];
                    std::printf("%-18s worst %s at p %.6g Pa, x %.6f (%s)\n", "", kModeNames[mode], w->p, w->x,
                                kWhereNames[w->where]);
                }
            }
        }
        for (int region = 0; region < kRegions; ++region) {
            std::printf("%s: %zu states; status not %d (left out):", kRegionNames[region], samples[region].size(),
                        region == TwoPhase ? 501 : 0);
            for (int mode = 0; mode < kModes; ++mode)
                std::printf(" %s %d", kModeNames[mode], tally.flagged[path][mode][region]);
            std::printf("\n");
        }
    }
}


// ---- the near-line census: the four cells next to the saturation lines of every row ----

enum LineCell { LiquidCell, DomeAtLiquid, DomeAtVapour, VapourCell, kLineCells };
const char* const kLineCellNames[kLineCells] = {"[-0.02, 0]", "[0, 0.02]", "[0.98, 1]", "[1, 1.02]"};

// A state of the cell: half of them uniform over it, half at a distance from its line log-uniform from 2e-7 to
// 0.02, so that the slivers next to the line are well covered.
bool drawLineSample(LineCell cell, Random& rnd, Sample& out) {
    const double p = R1233zd::PLGEN * std::pow(R1233zd::PUGEN / R1233zd::PLGEN, rnd.uniform());
    const double width = R1233zd::XINCGEN;
    const double d = rnd.uniform() < 0.5 ? width * rnd.uniform() : width * std::pow(10.0, -5.0 * rnd.uniform());
    const double line = cell <= DomeAtLiquid ? 0.0 : 1.0;
    const bool below = cell == LiquidCell || cell == DomeAtVapour;
    const double x = below ? line - d : line + d;
    out.where = NearLine;
    return referenceAt(p, x, cell == DomeAtLiquid || cell == DomeAtVapour, cell == LiquidCell, out);
}

// The largest deviation of the three paths at one state, in one mode, and the path that gives it.
struct Worst {
    double dev[kProperties];
    int path[kProperties];
};
Worst worstOfPaths(Engine& engine, const Sample& s) {
    Worst w{};
    for (int path = 0; path < kPaths; ++path) {
        int status = 0;
        const Values lib = libraryValues(engine, s, path, status);
        for (int k = 0; k < kProperties; ++k) {
            const double d = deviation(lib, s.reference, k, scale(k, s.reference));
            // A result that is not a number is the worst there is.
            if (path == 0 || !(d <= w.dev[k])) {
                w.dev[k] = std::isnan(d) ? INFINITY : d;
                w.path[k] = path;
            }
        }
    }
    return w;
}

const char* const kPathShort[kPaths] = {"(p,h) record", "(p,x) record", "accessor"};

void printCensus(Engine& engine, int perCell, Random& rnd) {
    std::printf("\nNear-line census: %d states per cell, p log-uniform over the table; per state the largest\n"
                "deviation of the three paths ((p, h) record, (p, x) record, accessors).\n",
                perCell);
    std::vector<Sample> samples[kLineCells];
    for (int cell = 0; cell < kLineCells; ++cell) {
        int failed = 0;
        while (static_cast<int>(samples[cell].size()) < perCell && failed <= perCell) {
            Sample s;
            if (drawLineSample(static_cast<LineCell>(cell), rnd, s))
                samples[cell].push_back(s);
            else
                ++failed;
        }
    }
    for (int mode : {Bicubic, Accurate}) {
        setMode(mode);
        std::printf("\n%s\n%-11s %-7s %9s %9s %11s   %s\n", mode == Bicubic ? "bicubic" : "accurate", "cell", "prop",
                    ">1e-4", ">1e-3", "max", "where");
        for (int cell = 0; cell < kLineCells; ++cell) {
            long above4[kProperties] = {}, above3[kProperties] = {};
            double largest[kProperties] = {};
            const Sample* at[kProperties] = {};
            int atPath[kProperties] = {};
            for (const Sample& s : samples[cell]) {
                const Worst w = worstOfPaths(engine, s);
                for (int k = 0; k < kProperties; ++k) {
                    above4[k] += w.dev[k] > 1e-4;
                    above3[k] += w.dev[k] > 1e-3;
                    if (at[k] == nullptr || w.dev[k] > largest[k]) {
                        largest[k] = w.dev[k];
                        at[k] = &s;
                        atPath[k] = w.path[k];
                    }
                }
            }
            for (int k = 0; k < kProperties; ++k)
                std::printf("%-11s %-7s %9ld %9ld %11.3e   p %.6g Pa, x %.7f, %s\n", kLineCellNames[cell],
                            kPropertyNames[k], above4[k], above3[k], largest[k], at[k]->p, at[k]->x,
                            kPathShort[atPath[k]]);
        }
    }
    setMode(Bilinear);
}

} // namespace

int main(int argc, char** argv) {
    int perRegion = 100000;
    std::uint64_t seed = 20261222;
    bool worst = false;
    int censusPerCell = 0;
    const char* dataset = "original";
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--dataset") && i + 1 < argc)
            dataset = argv[++i];
        else if (!std::strcmp(argv[i], "--samples") && i + 1 < argc)
            perRegion = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--seed") && i + 1 < argc)
            seed = std::strtoull(argv[++i], nullptr, 10);
        else if (!std::strcmp(argv[i], "--worst"))
            worst = true;
        else if (!std::strcmp(argv[i], "--census") && i + 1 < argc)
            censusPerCell = std::atoi(argv[++i]);
        else {
            std::fprintf(stderr, "usage: %s [--dataset original|current] [--samples N] [--seed S] [--worst] [--census N]\n",
                         argv[0]);
            return 2;
        }
    }
    const vuvgen::DataSet* set = vuvgen::find_data_set(dataset);
    Engine* engine = createRefrigerantDataset(dataset);
    if (set == nullptr || engine == nullptr) {
        std::fprintf(stderr, "unknown data set \"%s\" (known: original, current)\n", dataset);
        return 2;
    }
    gSet = {&vuvgen::model(*set), std::strcmp(dataset, "current") == 0 ? R1233zdCurrent::ERR : R1233zd::ERR};
    if (perRegion < 1) {
        std::fprintf(stderr, "--samples must be positive\n");
        return 2;
    }

    Random rnd(seed);
    std::vector<Sample> samples[kRegions];
    int failedSolves = 0;
    for (int region = 0; region < kRegions; ++region) {
        samples[region].reserve(perRegion);
        while (static_cast<int>(samples[region].size()) < perRegion) {
            Sample s;
            if (drawSample(static_cast<Region>(region), rnd, s))
                samples[region].push_back(s);
            else if (++failedSolves > perRegion)
                break;
        }
    }

    Tally tally;
    for (int region = 0; region < kRegions; ++region)
        for (const Sample& s : samples[region])
            evaluate(*engine, s, static_cast<Region>(region), tally);

    std::printf("vuvO1233di interpolation accuracy against the reference models, data set \"%s\" (%s): "
                "%d states per region, seed %llu\n",
                set->name, set->eos.source, perRegion, static_cast<unsigned long long>(seed));
    std::printf("p log-uniform in [%.0f, %.0f] Pa; liquid x from the valid bound to 0, two-phase x in [0, 1],\n"
                "vapour x in [1, %.2f]; %.0f %% of each region on the saturation lines (x = 0 and 1), %.0f %% in the\n"
                "edge cells (first and last pressure rows, lowest valid x, largest x) and %.0f %% in the cells next to\n"
                "the lines (x within 0.02 of 0 or 1).\n"
                "Relative deviation |lib - ref| / |ref|; h and s relative to |h| + 1e5 J/kg and |s| + 1e3 J/(kg K)\n"
                "(their zero is a convention). Inside the dome the reference is the linear mix of the saturated values,\n"
                "as in the tables.\n",
                R1233zd::PLGEN, R1233zd::PUGEN, R1233zd::XUGEN, 100 * kSaturationLineShare, 100 * kEdgeShare,
                100 * kNearLineShare);
    if (failedSolves)
        std::printf("reference solves that failed and were redrawn: %d\n", failedSolves);
    printReport(tally, samples, worst);
    if (censusPerCell > 0)
        printCensus(*engine, censusPerCell, rnd);
    destroyRefrigerant(engine);
    return 0;
}
