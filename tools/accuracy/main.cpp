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

enum Where { Interior, SaturationLine, TableEdge };
const char* const kWhereNames[] = {"inside", "on the saturation line", "at the table edge"};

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
constexpr double kSaturationLineShare = 0.1, kEdgeShare = 0.1;

bool drawSample(Region region, Random& rnd, Sample& out) {
    const double pLow = R1233zd::PLGEN, pHigh = R1233zd::PUGEN, cell = R1233zd::PINCGEN;
    const double which = rnd.uniform();
    const Where where = which < kSaturationLineShare ? SaturationLine
                        : which < kSaturationLineShare + kEdgeShare ? TableEdge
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
        else if (where == TableEdge && !edgeInP)
            x = lo + xCell * rnd.uniform(); // the row's first valid cell
        else
            x = lo + (0.0 - lo) * rnd.uniform();
        break;
    }
    case TwoPhase:
        x = where == SaturationLine ? (rnd.uniform() < 0.5 ? 0.0 : 1.0) : rnd.uniform();
        break;
    default:
        if (where == SaturationLine)
            x = 1.0 + 1e-9; // just above the dew line
        else if (where == TableEdge && !edgeInP)
            x = R1233zd::XUGEN - xCell * rnd.uniform(); // the last cell
        else
            x = 1.0 + (R1233zd::XUGEN - 1.0) * rnd.uniform();
        break;
    }
    try {
        const vuvgen::Saturation sat = vuvgen::saturation_p(*gSet.model, p);
        const double hl = sat.liquid.h, hv = sat.vapour.h;
        const double h = hl + x * (hv - hl);
        out.p = p;
        out.h = h;
        out.x = x;
        out.where = where;
        if (region == TwoPhase) {
            const Values l = singlePhase(sat.liquid), g = singlePhase(sat.vapour);
            for (int k = 0; k < kProperties; ++k)
                out.reference.v[k] = (1.0 - x) * l.v[k] + x * g.v[k];
            out.reference.v[T] = sat.T;
            out.reference.v[H] = h;
        } else {
            out.reference = singlePhase(vuvgen::flash_ph(*gSet.model, p, h, region == Liquid));
        }
    } catch (const std::exception&) {
        return false;
    }
    return true;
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
    Statistic stat[kPaths][2][kRegions][kProperties]; // [path][bicubic][region][property]
    int flagged[kPaths][2][kRegions] = {};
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

void evaluate(Engine& engine, const Sample& s, Region region, Tally& tally) {
    for (int mode = 0; mode < 2; ++mode) {
        Use_bilinear = mode == 0;
        for (int path = 0; path < kPaths; ++path) {
            int status = 0;
            Values lib;
            if (path == ByPH) {
                GenRefPropertiesAll rec;
                engine.computeGenValues_ph(s.p, s.h, &rec, status);
                lib = fromRecord(rec);
            } else if (path == ByPX) {
                GenRefProperties rec;
                engine.computeGenValues_px(s.p, s.x, &rec, status);
                lib = fromRecord(rec);
            } else {
                // The accessors report no status; take the record's.
                GenRefProperties rec;
                engine.computeGenValues_px(s.p, s.x, &rec, status);
                lib.v[T] = engine.T_px(s.p, s.x), lib.v[V] = engine.v_px(s.p, s.x), lib.v[H] = engine.h_px(s.p, s.x);
                lib.v[S] = engine.s_px(s.p, s.x), lib.v[Cp] = engine.Cp_px(s.p, s.x);
                lib.v[CpCv] = engine.CpCv_px(s.p, s.x), lib.v[C] = engine.c_px(s.p, s.x);
                lib.v[Mu] = engine.mu_px(s.p, s.x), lib.v[Lambda] = engine.lambda_px(s.p, s.x);
            }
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
    Use_bilinear = true;
}

void printReport(Tally& tally, const std::vector<Sample> (&samples)[kRegions], bool worst) {
    for (int path = 0; path < kPaths; ++path) {
        std::printf("\n%s\n", kPathNames[path]);
        std::printf("%-10s %-7s %12s %12s %12s %12s   %s\n", "region", "prop", "bilin med", "bilin max",
                    "bicub med", "bicub max", "bicubic vs bilinear (median, max)");
        for (int region = 0; region < kRegions; ++region) {
            for (int k = 0; k < kProperties; ++k) {
                Statistic& bl = tally.stat[path][0][region][k];
                Statistic& bc = tally.stat[path][1][region][k];
                const double m0 = bl.median(), x0 = bl.max(), m1 = bc.median(), x1 = bc.max();
                auto verdict = [](double bilinear, double bicubic) {
                    if (bicubic < bilinear)
                        return "better";
                    if (bicubic > bilinear)
                        return "worse";
                    return "same";
                };
                std::printf("%-10s %-7s %12.3e %12.3e %12.3e %12.3e   %s, %s\n", kRegionNames[region],
                            kPropertyNames[k], m0, x0, m1, x1, verdict(m0, m1), verdict(x0, x1));
                if (worst && !bl.dev.empty() && !bc.dev.empty()) {
                    const Sample* w0 = bl.at[bl.worst()];
                    const Sample* w1 = bc.at[bc.worst()];
                    std::printf("%-18s worst bilinear at p %.6g Pa, x %.5f (%s); bicubic at p %.6g Pa, x %.5f (%s)\n",
                                "", w0->p, w0->x, kWhereNames[w0->where], w1->p, w1->x, kWhereNames[w1->where]);
                }
            }
        }
        for (int region = 0; region < kRegions; ++region)
            std::printf("%s: %zu states; status not %d (left out): bilinear %d, bicubic %d\n", kRegionNames[region],
                        samples[region].size(), region == TwoPhase ? 501 : 0, tally.flagged[path][0][region],
                        tally.flagged[path][1][region]);
    }
}

} // namespace

int main(int argc, char** argv) {
    int perRegion = 100000;
    std::uint64_t seed = 20261222;
    bool worst = false;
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
        else {
            std::fprintf(stderr, "usage: %s [--dataset original|current] [--samples N] [--seed S] [--worst]\n",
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
    destroyRefrigerant(engine);

    std::printf("vuvO1233di interpolation accuracy against the reference models, data set \"%s\" (%s): "
                "%d states per region, seed %llu\n",
                set->name, set->eos.source, perRegion, static_cast<unsigned long long>(seed));
    std::printf("p log-uniform in [%.0f, %.0f] Pa; liquid x from the valid bound to 0, two-phase x in [0, 1],\n"
                "vapour x in [1, %.2f]; %.0f %% of each region on the saturation lines (x = 0 and 1) and %.0f %% in the\n"
                "edge cells (first and last pressure rows, lowest valid x, largest x).\n"
                "Relative deviation |lib - ref| / |ref|; h and s relative to |h| + 1e5 J/kg and |s| + 1e3 J/(kg K)\n"
                "(their zero is a convention). Inside the dome the reference is the linear mix of the saturated values,\n"
                "as in the tables.\n",
                R1233zd::PLGEN, R1233zd::PUGEN, R1233zd::XUGEN, 100 * kSaturationLineShare, 100 * kEdgeShare);
    if (failedSolves)
        std::printf("reference solves that failed and were redrawn: %d\n", failedSolves);
    printReport(tally, samples, worst);
    return 0;
}
