// Constants of a fluid class that depend on its data set's models, computed from the models and the tables.
#pragma once

#include <string>

#include "tables.h"

namespace vuvgen {

struct FluidConstants {
    double M;          // kg/mol, of the equation of state
    double TC;         // K, critical temperature of the equation
    double PC;         // Pa, p(Tc, rhoc) of the equation, to 0.1 kPa
    double PSEUDO;     // Pa, where the latent heat is 25 % of that at the lowest table pressure
    double HLPSEUDO;   // J/kg, saturated-liquid h at PSEUDO
    double HVPSEUDO;   // J/kg, saturated-vapour h at PSEUDO
    double PC_NEAR;    // Pa, 1.14 PC
    double MAXLIQFRAC; // largest liquid-phase fraction in CON
    double logPSEUDO, logPC_NEAR, logPs;
};

// Throws SolveError when the pseudo-critical pressure cannot be bracketed.
FluidConstants compute_constants(const Model &m, const Tables &tables);

// The constants as static constexpr members, to be included inside the fluid class; exact decimal round trip.
std::string constants_header(const Model &m, const FluidConstants &c);

} // namespace vuvgen
