/*
 * Converts numbers between SI and inch-pound units and writes their unit labels, given only the
 * name of a quantity. dimensionOf turns the name into a Dimension, a kind divided by zero or more
 * other kinds, and both the conversions and the labels work from that. Inputs go through toSI,
 * results through fromSI, and label gives the text that belongs to fromSI's number. The unit
 * service exists only for the inch-pound system, so the public methods test the system before they
 * reach the base conversions.
 */
#include "units.h"

#include <vector>

#include "Constant.h"
#include "vuvO1233di.h"

namespace vuvo {
namespace {

// None means the name was not recognised. The base conversions take a Kind as an int and cast it
// back, so both sides must use this same enum.
enum class Kind {
    None,
    Dimensionless,
    Pressure,
    Temperature,
    TemperatureDifference,
    Enthalpy,
    Entropy,
    Volume,
    Density,
    Viscosity,
    KinematicViscosity,
    Conductivity,
    Speed,
    SurfaceTension,
    MolarMass
};

bool oneOf(const std::string& q, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (q == n)
            return true;
    return false;
}

// Names must match exactly. hp and vp are absent because they are quotients, which dimensionOf
// handles before it asks here.
Kind kindOf(const std::string& q) {
    if (oneOf(q, {"p", "pc", "pcPseudo", "pbegin", "pend", "deltap"}))
        return Kind::Pressure;
    if (oneOf(q, {"T", "Ts", "Tc", "Tlow", "Thigh", "Tbeg", "Tend"}))
        return Kind::Temperature;
    // Kept apart from Temperature because a difference converts by scale only: 10 K is 18 R, while
    // 10 K as a temperature also needs the offset to F.
    if (oneOf(q, {"dTsh", "dTglide", "Tinc"}))
        return Kind::TemperatureDifference;
    if (oneOf(q, {"h", "hsl", "hsv", "hx", "pchlPseudo", "pchvPseudo"}))
        return Kind::Enthalpy;
    // Heat capacities share the entropy kind: both are J/(kg K), so one conversion serves them.
    if (oneOf(q, {"s", "ssl", "ssv", "Cp", "Cpsl", "Cpsv"}))
        return Kind::Entropy;
    if (oneOf(q, {"v", "vsl", "vsv", "vx"}))
        return Kind::Volume;
    if (oneOf(q, {"rho", "rhosl", "rhosv"}))
        return Kind::Density;
    if (oneOf(q, {"mu", "musl", "musv"}))
        return Kind::Viscosity;
    if (q == "nu")
        return Kind::KinematicViscosity;
    if (oneOf(q, {"lambda", "lambdasl", "lambdasv"}))
        return Kind::Conductivity;
    if (oneOf(q, {"c", "csl", "csv"}))
        return Kind::Speed;
    if (q == "sigma")
        return Kind::SurfaceTension;
    if (q == "MolarMass")
        return Kind::MolarMass;
    // Being listed here differs from being unknown: these names get the label 1, while an
    // unrecognised name gets an empty one.
    if (oneOf(q, {"x", "CpCv", "n_is", "Pr", "cliq", "cliq1", "cvap1", "xilMax", "qbegin", "qend", "qinc",
                  "FPercentPseudo", "getRefComNum"}))
        return Kind::Dimensionless;
    return Kind::None;
}

const char* siUnitOf(Kind k) {
    switch (k) {
    case Kind::Dimensionless:
        return "1";
    case Kind::Pressure:
        return "Pa";
    case Kind::Temperature:
    case Kind::TemperatureDifference:
        return "K";
    case Kind::Enthalpy:
        return "J/kg";
    case Kind::Entropy:
        return "J/(kg K)";
    case Kind::Volume:
        return "m3/kg";
    case Kind::Density:
        return "kg/m3";
    case Kind::Viscosity:
        return "Pa s";
    case Kind::KinematicViscosity:
        return "m2/s";
    case Kind::Conductivity:
        return "W/(m K)";
    case Kind::Speed:
        return "m/s";
    case Kind::SurfaceTension:
        return "N/m";
    case Kind::MolarMass:
        return "kg/mol";
    case Kind::None:
        break;
    }
    return "";
}

// The inch-pound unit, or "" where the unit service has no conversion (the value stays SI).
const char* ipUnitOf(Kind k) {
    switch (k) {
    case Kind::Dimensionless:
        return "1";
    case Kind::Pressure:
        return "psia";
    case Kind::Temperature:
        return "F";
    case Kind::TemperatureDifference:
        return "R";
    case Kind::Enthalpy:
        return "Btu/lbm";
    case Kind::Entropy:
        return "Btu/(lbm R)";
    case Kind::Volume:
        return "ft3/lbm";
    case Kind::Density:
        return "lbm/ft3";
    case Kind::Viscosity:
        return "lbm/(ft h)";
    case Kind::Conductivity:
        return "Btu/(h ft R)";
    case Kind::Speed:
        return "ft/s";
    case Kind::SurfaceTension:
        return "lbf/ft";
    // KinematicViscosity and MolarMass end up here along with None. fromSI and label both test for
    // the empty string, so number and label stay SI together.
    default:
        break;
    }
    return "";
}

// A quantity's unit as a quotient: the unit of `numerator` over those of `by` (none for a plain
// quantity; an x in the denominator is dimensionless and drops out). A derivative of a temperature
// is a temperature difference: the absolute-temperature offset never applies to it.
struct Dimension {
    Kind numerator = Kind::None;
    std::vector<Kind> by;
};

// Declared ahead because the two functions call each other: a derivative's stem is looked up like
// any other name and may itself be a derivative.
bool dimensionOf(const std::string& q, Dimension& d);

// d<stem>dx, d<stem>dp and their "2" variants (computed through v): the stem's dimension over x or p.
bool derivativeDimension(const std::string& q, Dimension& d) {
    // dTdx2 loses its 2, and the stem of dTdx is substr(1, 4 - 3) = T, giving a temperature
    // difference. drhosldp has the stem rhosl, giving density over pressure.
    std::string core = q;
    if (!core.empty() && core.back() == '2')
        core.pop_back();
    // The shortest form is a one-letter stem such as dTdx. Testing the size first also keeps the
    // index size() - 2 in range.
    if (core.size() < 4 || core[0] != 'd' || core[core.size() - 2] != 'd')
        return false;
    // The recursion ends because each stem is at least three characters shorter than the name it
    // came from.
    char by = core.back();
    if ((by != 'x' && by != 'p') || !dimensionOf(core.substr(1, core.size() - 3), d))
        return false;
    if (d.numerator == Kind::Temperature)
        d.numerator = Kind::TemperatureDifference;
    if (by == 'p')
        d.by.push_back(Kind::Pressure);
    return true;
}

bool dimensionOf(const std::string& q, Dimension& d) {
    // Resetting d drops whatever the caller had in it; when the name is unknown, d is left with
    // kind None and an empty by.
    d = Dimension{};
    struct Special {
        const char* name;
        Kind numerator, by;
    };
    // The tabulated slopes and the pipe record's density derivatives.
    static const Special specials[] = {{"hp", Kind::Enthalpy, Kind::Pressure},
                                       {"vp", Kind::Volume, Kind::Pressure},
                                       {"drhodp", Kind::Density, Kind::Pressure},
                                       {"drhodh", Kind::Density, Kind::Enthalpy}};
    // The special names go first. drhodh needs its entry, since derivativeDimension accepts only x
    // and p in the denominator.
    for (const Special& s : specials)
        if (q == s.name) {
            d.numerator = s.numerator;
            d.by = {s.by};
            return true;
        }
    Kind k = kindOf(q);
    if (k != Kind::None) {
        d.numerator = k;
        return true;
    }
    return derivativeDimension(q, d);
}

// "J/kg" over {Pa} -> "(J/kg)/Pa"; "1" over {Pa} -> "1/Pa"; over {Pa, Pa} -> ".../Pa2".
std::string quotient(const std::string& numerator, const std::vector<std::string>& by) {
    if (by.empty())
        return numerator;
    // A unit containing a slash or a space is put in parentheses, so that the outer division
    // cannot be misread.
    auto group = [](const std::string& u) {
        return u.find_first_of("/ ") == std::string::npos ? u : "(" + u + ")";
    };
    std::string den;
    if (by.size() == 2 && by[0] == by[1])
        den = group(by[0]) + "2";
    else if (by.size() == 1)
        den = group(by[0]);
    else {
        // Reached for differing units or more than two. Density over enthalpy and pressure gives
        // "(kg/m3)/((J/kg) Pa)".
        for (const std::string& u : by)
            den += (den.empty() ? "" : " ") + group(u);
        den = "(" + den + ")";
    }
    return group(numerator) + "/" + den;
}

} // namespace

// service_ is null in SI mode, and baseToSI and baseFromSI dereference it unchecked, so they may
// be called only in IP mode.
Units::Units(UnitSystem system) : system_(system), service_(system == UnitSystem::IP ? createUnit() : nullptr) {}

Units::~Units() { deleteUnit(service_); }

double Units::baseToSI(int kind, double value) const {
    ozr::unitInterface& u = *service_;
    switch (static_cast<Kind>(kind)) {
    case Kind::Pressure:
        return u.psi_to_Pa(value);
    case Kind::Temperature:
        return u.F_to_K(value);
    case Kind::TemperatureDifference:
        return u.FR_to_K(value);
    case Kind::Enthalpy:
        return u.BtuPerlbm_to_JPerkg(value);
    case Kind::Entropy:
        return u.BtuPerlbmK_to_JPerkgK(value);
    case Kind::Volume:
        return u.ft3Perlbm_to_m3Perkg(value);
    case Kind::Density:
        return u.lbmPerft3_to_kgPerm3(value);
    default:
        return value; // the service converts the others only from SI; inputs never need them
    }
}

// Covers more kinds than baseToSI, so the two are not inverses for viscosity, conductivity, speed
// and surface tension. Dimensionless values fall to the default and come back unchanged, which
// makes their scale 1 in a quotient.
double Units::baseFromSI(int kind, double value) const {
    ozr::unitInterface& u = *service_;
    switch (static_cast<Kind>(kind)) {
    case Kind::Pressure:
        return u.Pa_to_psi(value);
    case Kind::Temperature:
        return u.K_to_F(value);
    case Kind::TemperatureDifference:
        return u.FK_to_R(value);
    case Kind::Enthalpy:
        return u.JPerkg_to_BtuPerlbm(value);
    case Kind::Entropy:
        return u.JPerkgK_to_BtuPerlbmK(value);
    case Kind::Volume:
        return u.m3Perkg_to_ft3Perlbm(value);
    case Kind::Density:
        return u.kgPerm3_to_lbmPerft3(value);
    case Kind::Viscosity:
        return u.FkgPerms_to_lbmPerfthr(value);
    case Kind::Conductivity:
        return u.FWPermK_to_BtuPerhrftR(value);
    case Kind::Speed:
        return u.mPers_to_ftPers(value);
    case Kind::SurfaceTension:
        return u.NPerm_to_lbfPerft(value);
    default:
        return value;
    }
}

double Units::toSI(const std::string& quantity, double value) const {
    Dimension d;
    if (system_ == UnitSystem::SI || !dimensionOf(quantity, d) || !d.by.empty())
        return value; // no input is a derivative
    return baseToSI(static_cast<int>(d.numerator), value);
}

double Units::fromSI(const std::string& quantity, double value) const {
    Dimension d;
    if (system_ == UnitSystem::SI || !dimensionOf(quantity, d) || *ipUnitOf(d.numerator) == '\0')
        return value;
    // A plain quantity has to convert directly, because a temperature has an offset that no factor
    // can express: 273.15 K is 32 F.
    if (d.by.empty())
        return baseFromSI(static_cast<int>(d.numerator), value);
    // A quotient converts by the ratio of its units' scales; every one of them is linear through 0.
    double factor = baseFromSI(static_cast<int>(d.numerator), 1.0);
    // For drhodp, 1 kg/m3 is about 0.0624 lbm/ft3 and 1 Pa about 0.000145 psi, so the factor is
    // about 430. The linearity holds because derivativeDimension replaces Temperature by
    // TemperatureDifference and by holds only pressures and enthalpies.
    for (Kind k : d.by)
        factor /= baseFromSI(static_cast<int>(k), 1.0);
    return value * factor;
}

// Does not depend on the chosen system, so label can fall back on it. An unknown name gives an
// empty string.
std::string Units::siLabel(const std::string& quantity) {
    Dimension d;
    if (!dimensionOf(quantity, d))
        return "";
    std::vector<std::string> by;
    for (Kind k : d.by)
        by.push_back(siUnitOf(k));
    return quotient(siUnitOf(d.numerator), by);
}

std::string Units::label(const std::string& quantity) const {
    Dimension d;
    if (system_ == UnitSystem::SI || !dimensionOf(quantity, d))
        return siLabel(quantity);
    // Uses the same test as fromSI, which leaves such a value unconverted; the two must change
    // together. nu, for example, is labelled "m2/s (SI)".
    if (*ipUnitOf(d.numerator) == '\0')
        return siLabel(quantity) + " (SI)";
    std::vector<std::string> by;
    // So p itself is labelled psia, but drhodp becomes "(lbm/ft3)/psi".
    for (Kind k : d.by)
        by.push_back(k == Kind::Pressure ? "psi" : ipUnitOf(k)); // a pressure difference is not absolute
    return quotient(ipUnitOf(d.numerator), by);
}

} // namespace vuvo
