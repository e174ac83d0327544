#pragma once
// Conversion factors between SI and inch-pound units. Each is a constant of its own, kept exactly
// as published with the data set; the reciprocal and derived ones (R_to_K, ft3_to_m3, Pa_to_psi,
// ...) are deliberately not recomputed from the others, so results match the original digits.
// Internal linkage: visible to every includer, never exported from the library.

namespace ozr {
namespace conversion {

constexpr double min_to_s = 60.0;
constexpr double hr_to_s = 3600.0;
constexpr double s_to_hr = 0.0002777777777777778;
constexpr double K_to_R = 1.8;
constexpr double ft_to_m = 0.3048;
constexpr double in_to_m = 0.0254;
constexpr double psi_to_Pa = 6894.75729317831;
constexpr double Btu_to_J = 1055.05585262;
constexpr double lbm_to_kg = 0.45359237;
constexpr double g_to_l = 3.785411784; // US gallon to litre
constexpr double lbf_to_N = 4.448;
constexpr double ft_to_inch = 12.0;
constexpr double ft2_to_inch2 = 144.0;
constexpr double lbf_to_lbm = 32.174049;
constexpr double inH2O_to_PSIG = 0.0361272918274;
constexpr double inH2O_to_Pa = 249.0889088097473;
constexpr double mmH2O_to_Pa = 9.8066486;
constexpr double R_to_K = 0.5555555555555556;
constexpr double ft2_to_m2 = 0.09290304;
constexpr double ft3_to_m3 = 0.028316846592000004;
constexpr double in2_to_m2 = 0.00064516;
constexpr double in3_to_m3 = 1.6387064e-05;
constexpr double lbmPerft2s_to_kgPerm2s = 4.88242763638305;
constexpr double lbmPerft2hr_to_kgPerm2s = 0.0013562298989952916;
constexpr double lbmPerft3_to_kgPerm3 = 16.018463373960138;
constexpr double lbmPerfthr_to_kgPerms = 0.00041337887321376497;
constexpr double BtuPerhr_to_W = 0.2930710701722222;
constexpr double BtuPerhrftR_to_WPermK = 1.730734666371391;
constexpr double BtuPerhrft2R_to_WPerm2K = 5.678263341113487;
constexpr double BtuPerhrR_to_WperK = 0.52752792631;
constexpr double lbmPerfts_to_Pas = 1.4881639435695537;
constexpr double lbmPerhr_to_kgPers = 0.00012599788055555556;
constexpr double BtuPerlbm_to_JPerkg = 2326.0;
constexpr double BtuPerlbmR_to_JPerkgK = 4186.799999999999;
constexpr double lbfPerft_to_NPerm = 14.593903138406128;
constexpr double cfm_to_m3Pers = 0.0004719474432000001;
constexpr double m_to_ft = 3.280839895013123;
constexpr double m_to_in = 39.37007874015748;
constexpr double m2_to_ft2 = 10.76391041670972;
constexpr double m3_to_ft3 = 35.31466672148858;
constexpr double kg_to_lbm = 2.2046226218487757;
constexpr double Pa_to_psi = 0.00014503773772999993;
constexpr double Pa_to_inH2O = 0.004014630778939236;
constexpr double J_to_Btu = 0.0009478171203133172;
constexpr double kgPers_to_lbmPerhr = 7936.6414386555925;
constexpr double kgPerms_to_lbmPerfthr = 2419.088310502225;
constexpr double kgPerm2s_to_lbmPerft2hr = 737.3381170410781;
constexpr double W_to_BtuPerhr = 3.4121416331279417;
constexpr double W_to_ton = 0.0002843451360939682;
constexpr double WPermK_to_BtuPerhrftR = 0.5777893165429981;
constexpr double WPerm2K_to_BtuPerhrft2R = 0.17611018368230588;
constexpr double hp_to_W = 745.699872;
constexpr double W_to_hp = 0.0013410220888438076;
constexpr double kPa_to_Pa = 1000.0;
constexpr double uPas_to_Pas = 1e-06;
constexpr double Pa_to_kPa = 0.001;
constexpr double g_to_kg = 0.001;
constexpr double NPerm_to_dynPercm = 1000.0;

} // namespace conversion
} // namespace ozr
