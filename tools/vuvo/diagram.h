#pragma once
// p-h and T-s diagrams of R1233zd(E) as SVG, drawn from the library's own states: the saturation
// dome, isotherms or isobars, isentropes, lines of constant quality and, on request, a simple
// chiller cycle whose every process follows its real path.
#include <string>
#include <vector>

#include "RefrigerantInterface.h"
#include "units.h"

namespace vuvo {

enum class DiagramKind { PH, TS };

// SI: temperatures in K, temperature differences in K.
struct CycleDesign {
    double evaporatingT = 279.15, condensingT = 311.15;
    double superheat = 2.0, subcooling = 3.0;
    double efficiency = 0.8; // isentropic efficiency of the compressor
};

struct DiagramOptions {
    DiagramKind kind = DiagramKind::PH;
    UnitSystem units = UnitSystem::SI;
    bool withCycle = false;
    CycleDesign cycle;
    std::string dataset; // named in the legend when not empty
};

// Pixels, y downwards.
struct Box {
    double x, y, w, h;
};

enum class LabelRole { Title, Axis, Tick, Line, State, Legend, Note };

// A text as drawn: `box` is the upright box of the text, turned by `angle` degrees (clockwise, as SVG
// turns) about its centre.
struct Label {
    std::string text;
    double size; // font size, px
    Box box;
    LabelRole role;
    double angle = 0.0;
    int line = -1; // the index in Diagram::lines of the line it labels, or -1
};

// A line drawn, with the label it must carry (e.g. an isotherm and "280 K"; none for the saturation
// lines and the cycle) and its path in pixels (pieces separated by NaN points).
struct DrawnLine {
    std::string family, label;
    std::vector<std::pair<double, double>> path;
};

struct Diagram {
    std::string svg;
    Box page, frame; // the whole image; the plot area inside the axes
    std::vector<Label> labels;
    std::vector<DrawnLine> lines;
    std::vector<std::string> warnings; // cycle states the library flags as outside its tables
    std::vector<std::string> notes;    // what could not be drawn, e.g. a label with no room left
    // The cycle's processes 1->2, 2->3, 3->4, 4->1 as drawn, in display units (h, p) or (s, T).
    std::vector<std::vector<std::pair<double, double>>> cycle;
};

// Empty when the cycle can be drawn, else what is wrong with it in the unit system's terms.
std::string checkCycle(RefrigerantProperties::RefrigerantInterface& r, const CycleDesign& cycle, const Units& units);

Diagram buildDiagram(RefrigerantProperties::RefrigerantInterface& r, const DiagramOptions& options);

// The width in pixels that the tool reserves for a text in the diagram font.
double textWidth(const std::string& utf8, double size);

} // namespace vuvo
