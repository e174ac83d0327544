#pragma once
// Physical and material constants offered to hosts alongside the conversions; the library itself
// uses none of them. Internal linkage: visible to every includer, never exported.

namespace ozr {
namespace constants {

namespace material {
constexpr double lambdaCopper = 401.0;   // W/(m K)
constexpr double rhoCopper = 8940.0;     // kg/m3
constexpr double cpCopper = 384.6;       // J/(kg K)
constexpr double lambdaAluminum = 237.0; // W/(m K)
constexpr double rhoAluminum = 2700.0;   // kg/m3
constexpr double cpAluminum = 896.9;     // J/(kg K)
} // namespace material

namespace air {
constexpr double R = 8314.472;                    // universal gas constant, J/(kmol K)
constexpr double M_air = 28.966;                  // dry air, kg/kmol
constexpr double M_wat = 18.015268;               // water vapour, kg/kmol
constexpr double Cp_air = 1006.0;                 // J/(kg K)
constexpr double Cp_wat = 1860.0;                 // J/(kg K)
constexpr double hlv_wat = 2501000.0;             // latent heat of water, J/kg
constexpr double rmw = 0.621945;                  // M_wat / M_air
constexpr double R_air = 287.042463577988;        // J/(kg K)
constexpr double R_wat = 461.5236365065455;       // J/(kg K)
constexpr double rwm = 1.6078592158470606;        // M_air / M_wat
constexpr double v_std = 0.8333508457309545;      // standard air, m3/kg
constexpr double rho_std = 1.1999747826773643;    // standard air, kg/m3
} // namespace air

namespace nature {
constexpr double c = 299792458.0;  // speed of light, m/s
constexpr double g_n = 9.80665;    // standard gravity, m/s2
constexpr double G = 6.6742e-11;   // gravitational constant, m3/(kg s2)
constexpr double T_zero = -273.15; // absolute zero, degC
constexpr double rho_wat = 1000.0; // kg/m3
} // namespace nature

namespace math {
constexpr double e = 2.718281828459045;
constexpr double pi = 3.141592653589793;
constexpr double D2R = 0.017453292519943295; // degrees to radians
constexpr double R2D = 57.29577951308232;    // radians to degrees
constexpr double EpsilonVar = 1e-06;
} // namespace math

} // namespace constants
} // namespace ozr
