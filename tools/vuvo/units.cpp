/*
 * Converts values and names their units by first sorting a quantity name into a Kind and then
 * switching on that Kind. toSI, fromSI and label each have their own switch, and these must agree:
 * a Kind converted in fromSI needs its inch-pound text in label, or the number and its unit part
 * ways. Names without a Kind, mainly derivatives, keep their SI value, and siLabel composes a unit
 * for them from the name. The conversion service exists only in inch-pound mode, so both
 * conversions return early in SI mode before touching it.
 */
#include "units.h"

#include "Constant.h"
#include "vuvO1233di.h"

namespace vuvo {
namespace {

// Temperature and TemperatureDifference share the unit K but not the conversion: 18 read as a
// temperature in F is about 265.37 K, while as a difference it is 10 K. None marks a name that has
// no direct entry, which is not the same as Dimensionless.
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

// Compares contents, not pointers, and only whole names, so "T" does not match "Ts".
bool oneOf(const std::string& q, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (q == n)
            return true;
    return false;
}

// No name appears in two groups, so the order of the tests has no effect. A name that is added
// must keep to one group.
Kind kindOf(const std::string& q) {
    if (oneOf(q, {"p", "pc", "pcPseudo", "pbegin", "pend", "deltap"}))
        return Kind::Pressure;
    if (oneOf(q, {"T", "Ts", "Tc", "Tlow", "Thigh", "Tbeg", "Tend"}))
        return Kind::Temperature;
    if (oneOf(q, {"dTsh", "dTglide", "Tinc"}))
        return Kind::TemperatureDifference;
    // hx has the plain enthalpy unit because x is dimensionless. Its counterpart hp is left out on
    // purpose of this list, as its unit has a pressure in it and is spelled out in siLabel; vx and
    // vp are treated the same way.
    if (oneOf(q, {"h", "hsl", "hsv", "hx", "pchlPseudo", "pchvPseudo"}))
        return Kind::Enthalpy;
    // The heat capacities belong here because they have the same unit as entropy, J/(kg K), and
    // therefore the same factor.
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
    if (oneOf(q, {"x", "CpCv", "n_is", "Pr", "cliq", "cliq1", "cvap1", "xilMax", "qbegin", "qend", "qinc",
                  "FPercentPseudo", "getRefComNum"}))
        return Kind::Dimensionless;
    return Kind::None;
}

// The switch has no default, so compilers that check enum switches can point out a Kind added
// without a unit. None falls through to the empty string.
const char* siUnitOf(Kind k) {
    switch (k) {
    case Kind::Dimensionless:
        return "-";
    case Kind::Pressure:
        return "Pa";
    case Kind::Temperature:
        return "K";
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

// d<stem>dx_px, d<stem>dp_px and the "2" variants: the stem and the variable, or false.
bool splitDerivative(const std::string& q, std::string& stem, char& by) {
    // Works on a copy with one trailing "2" removed, so "drhodx2" is read as "drhodx" and gives
    // stem "rho" and variable 'x'. The "_px" part has to be gone already: "dTdx_px" ends in "px"
    // rather than "dx" and is refused.
    std::string core = q;
    if (!core.empty() && core.back() == '2')
        core.pop_back();
    // The length test comes first because it guards the unsigned size() - 2. Four characters is
    // the shortest form, as in "dTdp".
    if (core.size() < 4 || core[0] != 'd' || core[core.size() - 2] != 'd')
        return false;
    by = core.back();
    // The variable has been written by this point even if the answer is false, so the outputs mean
    // something only after a true return.
    if (by != 'x' && by != 'p')
        return false;
    stem = core.substr(1, core.size() - 3);
    // A stem is accepted only if siLabel can name its unit directly, which limits the recursion
    // there to one level. hp and vp have no Kind and must be admitted by name.
    return kindOf(stem) != Kind::None || stem == "hp" || stem == "vp";
}

} // namespace

Units::Units(UnitSystem system) : system_(system), service_(system == UnitSystem::IP ? createUnit() : nullptr) {}

// Released through deleteUnit because the interface has no virtual destructor, so a plain delete
// through this pointer would be undefined. Copying is disabled in the class, which keeps one owner
// per service.
Units::~Units() { deleteUnit(service_); }

// The SI return must stay ahead of the dereference, since service_ is null in that mode. In
// inch-pound mode a "T" of 212 becomes 373.15 K, while a "dTsh" of 18 becomes 10 K.
double Units::toSI(const std::string& quantity, double value) const {
    if (system_ == UnitSystem::SI)
        return value;
    ozr::unitInterface& u = *service_;
    switch (kindOf(quantity)) {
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

// Handles more kinds than toSI: viscosity, conductivity, speed and surface tension are converted
// only in this direction, so they do not survive a round trip through both methods.
double Units::fromSI(const std::string& quantity, double value) const {
    if (system_ == UnitSystem::SI)
        return value;
    ozr::unitInterface& u = *service_;
    switch (kindOf(quantity)) {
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

std::string Units::siLabel(const std::string& quantity) {
    Kind k = kindOf(quantity);
    if (k != Kind::None)
        return siUnitOf(k);
    if (quantity == "hp")
        return "J/(kg Pa)";
    if (quantity == "vp")
        return "m3/(kg Pa)";
    // The density derivatives are matched before the general split. splitDerivative refuses
    // "drhodh" because of its final 'h', and it would turn "drhodp" into "(kg/m3)/Pa".
    if (quantity == "drhodh")
        return "kg2/(m3 J)";
    if (quantity == "drhodp")
        return "kg/(m3 Pa)";
    std::string stem;
    char by = 0;
    if (splitDerivative(quantity, stem, by)) {
        std::string unit = siLabel(stem);
        if (by == 'x')
            return unit; // per unit of the dimensionless x
        if (unit == "-")
            return "1/Pa";
        // A unit that already has a slash is bracketed first: "dhsldp" gives "(J/kg)/Pa", while
        // "dTdp" gives "K/Pa".
        return (unit.find('/') != std::string::npos ? "(" + unit + ")" : unit) + "/Pa";
    }
    return "";
}

// The kinds listed are those fromSI converts, plus Dimensionless. The others fall to the end, so
// "nu" is labelled "m2/s (SI)" and an unknown name just "(SI)".
std::string Units::label(const std::string& quantity) const {
    if (system_ == UnitSystem::SI)
        return siLabel(quantity);
    switch (kindOf(quantity)) {
    case Kind::Dimensionless:
        return "-";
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
    default:
        break;
    }
    std::string si = siLabel(quantity);
    return si.empty() ? "(SI)" : si + " (SI)";
}

} // namespace vuvo
