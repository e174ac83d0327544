// The two data sets. Every coefficient carries its source; the equations they enter are in eos.cpp and
// transport.cpp.
#include "dataset.h"

#include <cstring>
#include <limits>

namespace vuvgen {
namespace {

// Supplies the model coefficients of the two data sets as plain numbers; apart from two small
// products and quotients nothing is calculated here. Each set is filled by its own make function
// on first use and then kept in a static inside its accessor, so the references and pointers
// handed out stay valid until the program ends. find_data_set maps a name to one of these shared
// objects. The sets fill the same structure, so selectors such as psi_form tell how their
// coefficients are to be read.
constexpr double kNone = std::numeric_limits<double>::infinity();

DataSet make_original() {
    // This declaration leaves the plain number members indeterminate, so each of them has to be
    // assigned below, including those that are zero.
    DataSet s;
    s.name = "original";
    // Mondejar, McLinden and Lemmon (2013), preliminary formulation: the equation behind the original tables.
    s.eos.source = "Mondejar-McLinden-Lemmon 2013 (preliminary)";
    s.eos.R = 8.314472;
    s.eos.M = 0.1304961896;
    s.eos.Tc = 438.75;
    s.eos.rhoc = 3670.0;
    s.eos.T_triple = 195.15;
    s.eos.rho_max_liquid = 11410.0;
    // Columns are n, t, d, l, eta, beta, gamma, epsilon. A row with l and eta both zero is a pure
    // power term. At delta = tau = 1 the first bell, n = 1.335117, has the exponent -1.215 *
    // 0.23^2 - 1.27 * 0.32^2 = -0.194, so it contributes 1.335117 * 0.823 = 1.099.
    s.eos.terms = {
        {0.03920261, 1.0, 4, 0, 0, 0, 0, 0},
        {1.639052, 0.24, 1, 0, 0, 0, 0, 0},
        {-1.997147, 0.83, 1, 0, 0, 0, 0, 0},
        {-0.6603372, 1.17, 2, 0, 0, 0, 0, 0},
        {0.1498682, 0.6, 3, 0, 0, 0, 0, 0},
        {-1.408791, 2.2, 1, 2, 0, 0, 0, 0},
        {-0.7920426, 2.88, 3, 2, 0, 0, 0, 0},
        {0.8549678, 1.1, 2, 1, 0, 0, 0, 0},
        {-0.5301920, 2.0, 2, 2, 0, 0, 0, 0},
        {-0.01408562, 1.07, 7, 1, 0, 0, 0, 0},
        {1.335117, 1.27, 1, 0, 1.215, 1.27, 1.32, 0.77},
        {-0.5441797, 1.94, 1, 0, 1.5, 0.82, 0.82, 0.976},
        {-0.05862723, 2.0, 3, 0, 1.1, 0.94, 0.66, 1.08},
        {-0.04123614, 1.5, 2, 0, 2.52, 20.0, 0.66, 0.62},
        {-0.6619106, 1.0, 3, 0, 4.55, 32.0, 1.39, 0.61},
    };
    // ideal_v and ideal_u pair up by index. Each bracket tends to 1 at high temperature, so cp0/R
    // rises from 4 towards 4 + 8.962 + 11.94 = 24.902.
    s.eos.ideal_v[0] = 8.962;
    s.eos.ideal_v[1] = 11.94;
    s.eos.ideal_u[0] = 400.0;
    s.eos.ideal_u[1] = 1900.0;
    // Only a first guess for the solver: at 300 K it gives 3.57e6 * exp(7.05 * (1 - 438.75/300)),
    // about 0.137 MPa.
    s.eos.start_p = 3.57e6;
    s.eos.start_slope = 7.05;

    // Fitted to the original tables in the forms of Huber, Laesecke and Perkins (2003) and Neufeld et al. (1972).
    s.viscosity.source = "ECS onto R134a, fitted to the original tables";
    s.viscosity.dilute_prefactor = 0.0266958;
    s.viscosity.sigma_nm = 0.516647;
    s.viscosity.epsilon_k = 362.827;
    s.viscosity.neufeld_sine_term = true;
    s.viscosity.psi_form = ViscosityModel::Psi::linear_in_density;
    // The linear form has three coefficients, so the fourth is zero. The form and the array must
    // change together, because c2 multiplies Tr rho_r here but rho_r^2 in the cubic form.
    const double psi[4] = {1.16292, -0.0440115, 0.00677997, 0.0};
    // Built-in arrays cannot be assigned, hence the copy. The size is that of the local array,
    // which must match the member's length.
    std::memcpy(s.viscosity.psi, psi, sizeof psi);

    s.conductivity.source = "polynomial + Olchowy-Sengers, fitted to the original tables";
    const double l0[3] = {-0.0102417, 0.0293256, 0.0014455};
    std::memcpy(s.conductivity.dilute, l0, sizeof l0);
    s.conductivity.dilute_T_reducing = 438.75;
    const double b1[6] = {0.00884483, 0.00569769, -0.00373226, 0.0014524, 0.0, 0.0};
    std::memcpy(s.conductivity.residual_b1, b1, sizeof b1);
    // With every B2 at zero the residual part depends on density alone; at rho_r = 1 it is the sum
    // of the B1 values, 0.01226 W/(m K).
    for (double &b : s.conductivity.residual_b2)
        b = 0.0;
    s.conductivity.residual_T_reducing = 438.75;
    s.conductivity.residual_rho_reducing = 3670.0;
    s.conductivity.R0 = 1.03;
    s.conductivity.nu = 0.63;
    s.conductivity.gamma = 1.239;
    s.conductivity.xi0 = 0.194e-9;
    s.conductivity.Gamma0 = 0.0496;
    s.conductivity.qd_inverse = 0.5e-9;

    s.surface_tension = {"one-term power law of the original tables", 0.085251, 1.682, 438.75};
    s.table_T_low = 195.15;
    return s;
}

DataSet make_current() {
    DataSet s;
    s.name = "current";
    // Akasaka and Lemmon, J. Phys. Chem. Ref. Data 51, 023101 (2022).
    s.eos.source = "Akasaka-Lemmon 2022";
    s.eos.R = 8.314462618;
    s.eos.M = 0.1304962;
    s.eos.Tc = 438.86;
    s.eos.rhoc = 3704.0;
    s.eos.T_triple = 165.75;
    // Infinity means no upper density limit, since no finite density exceeds it.
    s.eos.rho_max_liquid = kNone;
    // Same column order as in the other set, with eight bells instead of five. The bell with beta
    // 1061.4 is steep: 0.05 away from its centre in tau, exp(-1061.4 * 0.0025) leaves about 7 % of
    // its height.
    s.eos.terms = {
        {0.04394257, 1.0, 4, 0, 0, 0, 0, 0},
        {1.062919, 0.182, 1, 0, 0, 0, 0, 0},
        {-1.2879140374971, 0.865, 1, 0, 0, 0, 0, 0},
        {-0.8088618920845, 1.0924, 2, 0, 0, 0, 0, 0},
        {0.2372427, 0.49, 3, 0, 0, 0, 0, 0},
        {-1.9403, 1.958, 1, 2, 0, 0, 0, 0},
        {-2.831967, 2.05, 3, 2, 0, 0, 0, 0},
        {0.373421, 0.658, 2, 1, 0, 0, 0, 0},
        {-1.515798, 2.051, 2, 2, 0, 0, 0, 0},
        {-0.02755627, 0.862, 7, 1, 0, 0, 0, 0},
        {4.24023, 1.852, 1, 0, 1.532, 0.2912, 1.7171, 0.8834},
        {-0.03152671, 1.92, 2, 0, 0.635, 0.6245, 0.63, 1.386},
        {-1.366494, 1.936, 3, 0, 1.4056, 0.669, 0.7852, 0.5196},
        {2.647143, 1.515, 1, 0, 1.451, 0.5798, 2.251, 1.133},
        {-2.325463, 2.668, 1, 0, 1.395, 0.4643, 1.821, 0.9788},
        {-0.2541521, 1.755, 1, 0, 2.259, 2.449, 2.074, 1.166},
        {0.1330834, 0.526, 1, 0, 24.3, 1061.4, 1.0797, 0.9244}, // narrow bells inside the dome near 405 K
        {-0.1569217, 2.98, 1, 0, 23.6, 917.8, 1.084, 0.9372},
    };
    s.eos.ideal_v[0] = 13.7;
    s.eos.ideal_v[1] = 7.0974;
    s.eos.ideal_u[0] = 761.0;
    s.eos.ideal_u[1] = 2870.0;
    s.eos.start_p = 3.6e6;
    s.eos.start_slope = 7.25;

    // NISTIR 8209 (Huber 2018) extended corresponding states, the viscosity model of REFPROP 10.
    s.viscosity.source = "NISTIR 8209 ECS onto R134a";
    // The dilute viscosity is proportional to this product, 0.02482, so the factor 0.93 lowers it
    // by 7 %.
    s.viscosity.dilute_prefactor = 0.93 * 0.026692;
    s.viscosity.sigma_nm = 0.524;
    s.viscosity.epsilon_k = 349.1;
    s.viscosity.neufeld_sine_term = false;
    s.viscosity.psi_form = ViscosityModel::Psi::cubic_in_density;
    // At rho_r = 1 the four coefficients simply add up, giving psi = 0.7356.
    const double psi[4] = {-0.0848988, 1.22693, -0.463275, 0.0568798};
    std::memcpy(s.viscosity.psi, psi, sizeof psi);

    // Perkins and Huber, J. Chem. Eng. Data 62, 2659 (2017), with its own reducing constants.
    s.conductivity.source = "Perkins-Huber 2017";
    const double l0[3] = {-0.0140033, 0.0378160, -0.00245832};
    std::memcpy(s.conductivity.dilute, l0, sizeof l0);
    s.conductivity.dilute_T_reducing = 439.6;
    const double b1[6] = {0.862816e-2, -0.208988e-1, 0.511968e-1, -0.349076e-1, 0.975727e-2, -0.926484e-3};
    const double b2[6] = {0.914709e-3, -0.407914e-2, 0.845668e-2, -0.108985e-1, 0.538262e-2, -0.806009e-3};
    std::memcpy(s.conductivity.residual_b1, b1, sizeof b1);
    std::memcpy(s.conductivity.residual_b2, b2, sizeof b2);
    s.conductivity.residual_T_reducing = 439.6;
    // Converts a mass density to the molar unit of the member, about 3679.9 mol/m^3, so M must be
    // set before this line. The result differs from the equation's rhoc of 3704 and must not be
    // replaced by it.
    s.conductivity.residual_rho_reducing = 480.219 / s.eos.M; // 480.219 kg/m^3
    s.conductivity.R0 = 1.02;
    s.conductivity.nu = 0.63;
    s.conductivity.gamma = 1.239;
    s.conductivity.xi0 = 0.213e-9;
    s.conductivity.Gamma0 = 0.059;
    s.conductivity.qd_inverse = 0.598e-9;

    // Kondou et al., Int. J. Refrig. 53, 80 (2015), with the authors' Tc.
    s.surface_tension = {"Kondou 2015", 0.06195, 1.277, 438.75};
    // The equation reaches down to 165.75 K, but the liquid side of the tables ends 29.4 K higher,
    // at the same temperature as in the other set.
    s.table_T_low = 195.15;
    return s;
}

} // namespace

// A static inside the function is built on the first call, and the language guarantees that this
// happens once even when threads race for it.
const DataSet &original_data_set() {
    static const DataSet set = make_original();
    return set;
}

const DataSet &current_data_set() {
    static const DataSet set = make_current();
    return set;
}

const DataSet *find_data_set(const char *name) {
    if (name == nullptr)
        return nullptr;
    // The match is exact and case-sensitive, so "Current" is not found. Listing both addresses
    // builds both sets, whichever name is wanted.
    for (const DataSet *s : {&original_data_set(), &current_data_set()})
        if (std::strcmp(s->name, name) == 0)
            return s;
    return nullptr;
}

} // namespace vuvgen
