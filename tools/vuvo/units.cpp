#include "units.h"

#include "Constant.h"
#include "vuvO1233di.h"

namespace vuvo {
namespace {

enum class Kind { None, Pressure, Temperature, TemperatureDifference, Enthalpy, Entropy, Volume, Density, Viscosity,
                  Conductivity, Speed, SurfaceTension };

Kind kindOf(const std::string& q) {
    if (q == "p")
        return Kind::Pressure;
    if (q == "T" || q == "Ts")
        return Kind::Temperature;
    if (q == "dTsh" || q == "dTglide")
        return Kind::TemperatureDifference;
    if (q == "h" || q == "hsl" || q == "hsv" || q == "hx")
        return Kind::Enthalpy;
    if (q == "s" || q == "ssl" || q == "ssv" || q == "Cp" || q == "Cpsl" || q == "Cpsv")
        return Kind::Entropy;
    if (q == "v" || q == "vsl" || q == "vsv")
        return Kind::Volume;
    if (q == "rho" || q == "rhosl" || q == "rhosv")
        return Kind::Density;
    if (q == "mu" || q == "musl" || q == "musv")
        return Kind::Viscosity;
    if (q == "lambda" || q == "lambdasl" || q == "lambdasv")
        return Kind::Conductivity;
    if (q == "c" || q == "csl" || q == "csv")
        return Kind::Speed;
    if (q == "sigma")
        return Kind::SurfaceTension;
    return Kind::None;
}

} // namespace

Units::Units(UnitSystem system) : system_(system), service_(system == UnitSystem::IP ? createUnit() : nullptr) {}

Units::~Units() { deleteUnit(service_); }

double Units::toSI(const std::string& quantity, double value) const {
    if (system_ == UnitSystem::SI)
        return value;
    ozr::unitInterface& u = *service_;
    switch (kindOf(quantity)) {
    case Kind::Pressure: return u.psi_to_Pa(value);
    case Kind::Temperature: return u.F_to_K(value);
    case Kind::TemperatureDifference: return u.FR_to_K(value);
    case Kind::Enthalpy: return u.BtuPerlbm_to_JPerkg(value);
    case Kind::Entropy: return u.BtuPerlbmK_to_JPerkgK(value);
    case Kind::Volume: return u.ft3Perlbm_to_m3Perkg(value);
    case Kind::Density: return u.lbmPerft3_to_kgPerm3(value);
    default: return value; // the service converts these only from SI
    }
}

double Units::fromSI(const std::string& quantity, double value) const {
    if (system_ == UnitSystem::SI)
        return value;
    ozr::unitInterface& u = *service_;
    switch (kindOf(quantity)) {
    case Kind::Pressure: return u.Pa_to_psi(value);
    case Kind::Temperature: return u.K_to_F(value);
    case Kind::TemperatureDifference: return u.FK_to_R(value);
    case Kind::Enthalpy: return u.JPerkg_to_BtuPerlbm(value);
    case Kind::Entropy: return u.JPerkgK_to_BtuPerlbmK(value);
    case Kind::Volume: return u.m3Perkg_to_ft3Perlbm(value);
    case Kind::Density: return u.kgPerm3_to_lbmPerft3(value);
    case Kind::Viscosity: return u.FkgPerms_to_lbmPerfthr(value);
    case Kind::Conductivity: return u.FWPermK_to_BtuPerhrftR(value);
    case Kind::Speed: return u.mPers_to_ftPers(value);
    case Kind::SurfaceTension: return u.NPerm_to_lbfPerft(value);
    default: return value;
    }
}

const char* Units::label(const std::string& quantity) const {
    bool ip = system_ == UnitSystem::IP;
    switch (kindOf(quantity)) {
    case Kind::Pressure: return ip ? "psia" : "Pa";
    case Kind::Temperature: return ip ? "F" : "K";
    case Kind::TemperatureDifference: return ip ? "R" : "K";
    case Kind::Enthalpy: return ip ? "Btu/lbm" : "J/kg";
    case Kind::Entropy: return ip ? "Btu/(lbm R)" : "J/(kg K)";
    case Kind::Volume: return ip ? "ft3/lbm" : "m3/kg";
    case Kind::Density: return ip ? "lbm/ft3" : "kg/m3";
    case Kind::Viscosity: return ip ? "lbm/(ft h)" : "Pa s";
    case Kind::Conductivity: return ip ? "Btu/(h ft R)" : "W/(m K)";
    case Kind::Speed: return ip ? "ft/s" : "m/s";
    case Kind::SurfaceTension: return ip ? "lbf/ft" : "N/m";
    default: return ip ? "(SI)" : "";
    }
}

} // namespace vuvo
