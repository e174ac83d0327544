#pragma once
#include <string>

#include "RefrigerantInterface.h"

namespace vuvo {

// Writes a p-h ("ph") or T-s ("Ts") diagram as SVG: the saturation dome, isotherms or isobars,
// isentropes, lines of constant quality, and optionally the demo chiller cycle. Returns the exit code.
int writeDiagram(RefrigerantProperties::RefrigerantInterface& r, const std::string& kind, const std::string& path,
                 bool withCycle);

} // namespace vuvo
