#pragma once
// Conversion of the tool's inputs and outputs between SI and inch-pound units, through the
// library's own unit service. A quantity is named by its property stem ("T", "hsl", "rho", ...),
// a constant's name ("pc", "Tinc") or a derivative's stem ("dTdp", "drhodx2"). A derivative's unit is
// the quotient of its quantities' units, "K/Pa" or "(J/kg)/Pa" (a derivative along x has its
// property's unit), and converts by the quotient of their scales, with no temperature offset.
#include <string>

namespace ozr {
class unitInterface;
}

namespace vuvo {

enum class UnitSystem { SI, IP };

class Units {
  public:
    explicit Units(UnitSystem system);
    ~Units();
    Units(const Units&) = delete;
    Units& operator=(const Units&) = delete;

    UnitSystem system() const { return system_; }
    double toSI(const std::string& quantity, double value) const;
    double fromSI(const std::string& quantity, double value) const;
    // The unit the value is printed in: "1" for a dimensionless quantity; in inch-pound mode a
    // quantity the unit service cannot convert keeps its SI value and says so, e.g. "m2/s (SI)".
    std::string label(const std::string& quantity) const;
    // The SI unit whatever the mode.
    static std::string siLabel(const std::string& quantity);

  private:
    double baseToSI(int kind, double value) const;
    double baseFromSI(int kind, double value) const;

    UnitSystem system_;
    ozr::unitInterface* service_;
};

} // namespace vuvo
