#pragma once
// Conversion of the tool's inputs and outputs between SI and inch-pound units, through the
// library's own unit service. A quantity is named by its property stem ("T", "hsl", "rho", ...).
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

    double toSI(const std::string& quantity, double value) const;
    double fromSI(const std::string& quantity, double value) const;
    const char* label(const std::string& quantity) const;

  private:
    UnitSystem system_;
    ozr::unitInterface* service_;
};

} // namespace vuvo
