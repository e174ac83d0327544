"""Units and descriptions of every quantity the library names, and the docstrings built from them.

Keys are the names the library uses for inputs, outputs and record fields; derivatives (dTdx, dhsldp),
saturated-phase variants (hsl, rhosv) and the record families are derived from them.
"""

# quantity name -> (description, SI unit)
QUANTITIES = {
    "p": ("pressure", "Pa"),
    "x": ("normalised enthalpy quality (h - hl)/(hv - hl)", "1"),
    "T": ("temperature", "K"),
    "Ts": ("saturation temperature", "K"),
    "dTsh": ("superheat T - Ts", "K"),
    "h": ("specific enthalpy", "J/kg"),
    "s": ("specific entropy", "J/(kg K)"),
    "v": ("specific volume", "m3/kg"),
    "rho": ("density", "kg/m3"),
    "Cp": ("isobaric heat capacity", "J/(kg K)"),
    "CpCv": ("heat capacity ratio Cp/Cv", "1"),
    "mu": ("dynamic viscosity", "Pa s"),
    "nu": ("kinematic viscosity", "m2/s"),
    "lambda": ("thermal conductivity", "W/(m K)"),
    "Pr": ("Prandtl number", "1"),
    "c": ("speed of sound", "m/s"),
    "n_is": ("isentropic exponent", "1"),
    "sigma": ("surface tension", "N/m"),
    "dTglide": ("temperature glide", "K"),
    "hp": ("dh/dp at constant x", "(J/kg)/Pa"),
    "hx": ("dh/dx at constant p (the latent heat)", "J/kg"),
    "vp": ("dv/dp at constant x", "(m3/kg)/Pa"),
    "vx": ("dv/dx at constant p", "m3/kg"),
    "drhodp": ("d(rho)/dp at constant h", "(kg/m3)/Pa"),
    "drhodh": ("d(rho)/dh at constant p", "(kg/m3)/(J/kg)"),
    "cliq": ("liquid-phase concentration of the component", "1"),
    "cvap": ("vapour-phase concentration of the component", "1"),
}

# fluid constants: name -> (description, unit)
CONSTANTS = {
    "pc": ("critical pressure", "Pa"),
    "pcPseudo": ("pseudo-critical pressure", "Pa"),
    "pchlPseudo": ("saturated-liquid enthalpy at the pseudo-critical pressure", "J/kg"),
    "pchvPseudo": ("saturated-vapour enthalpy at the pseudo-critical pressure", "J/kg"),
    "Tc": ("critical temperature", "K"),
    "xilMax": ("largest liquid-phase fraction", "1"),
    "MolarMass": ("molar mass", "kg/mol"),
    "qbegin": ("first x of the general table", "1"),
    "qend": ("last x of the general table", "1"),
    "pbegin": ("first pressure of the tables", "Pa"),
    "pend": ("last pressure of the tables", "Pa"),
    "qinc": ("x step of the general table", "1"),
    "deltap": ("pressure step near the critical point and of the solvers' differences", "Pa"),
    "Tlow": ("lower temperature limit", "K"),
    "Thigh": ("upper temperature limit", "K"),
    "Tbeg": ("lower end of the stated temperature range", "K"),
    "Tend": ("upper end of the stated temperature range", "K"),
    "Tinc": ("temperature increment", "K"),
    "FPercentPseudo": ("latent heat at the pseudo-critical pressure over that at the lowest pressure", "1"),
}

_PHASES = {"sl": "saturated-liquid", "sv": "saturated-vapour"}


def _per(unit, by):
    """unit / by, bracketed where needed."""
    if by == "1":
        return unit
    top = unit if unit.isalnum() or unit.startswith("(") else "(%s)" % unit
    return "1/%s" % by if unit == "1" else "%s/%s" % (top, by)


def quantity(name, derivative=None):
    """(description, unit) of a quantity name; derivative "x" or "p" for the record families Dx and Dp."""
    base = None
    if name in QUANTITIES:
        base = QUANTITIES[name]
    elif name[-2:] in _PHASES and name[:-2] in QUANTITIES:
        description, unit = QUANTITIES[name[:-2]]
        base = ("%s %s" % (_PHASES[name[-2:]], description), unit)
    elif name.startswith("d") and name.rstrip("2")[-2:] in ("dx", "dp"):
        stem, by = name.rstrip("2")[1:-2], name.rstrip("2")[-1]
        inner = quantity(stem) if stem else None
        if inner and inner[1]:
            other = "p" if by == "x" else "x"
            return ("d(%s)/d%s at constant %s" % (inner[0], by, other), _per(inner[1], "Pa" if by == "p" else "1"))
    if base is None:
        return ("", "")
    if derivative:
        other = "p" if derivative == "x" else "x"
        return ("d(%s)/d%s at constant %s" % (base[0], derivative, other),
                _per(base[1], "Pa" if derivative == "p" else "1"))
    return base


def _argument(name):
    description, unit = quantity(name)
    return "%s : %s [%s]" % (name, description, unit)


def _family(name):
    """The derivative a record family holds ("x", "p") or None."""
    if "Dx" in name:
        return "x"
    if "Dp" in name:
        return "p"
    return None


def docstring(name, inputs, outputs, has_status):
    """The docstring of an operation from its name, input and output names."""
    call = "%s(%s)" % (name, ", ".join(inputs))
    lines = []
    if not inputs and name in CONSTANTS:
        description, unit = CONSTANTS[name]
        lines.append("%s -> %s [%s]" % (call, description, unit))
        lines.append("")
        lines.append("A constant of the fluid (the same at every state).")
        return "\n".join(lines)
    derivative = _family(name)
    if len(outputs) == 1 and not has_status:
        stem = name.rsplit("_", 1)[0] if "_" in name else name
        description, unit = quantity(stem)
        if not description:
            description, unit = quantity(outputs[0])
        lines.append("%s -> %s [%s]" % (call, description, unit))
    else:
        kind = "record" if name.startswith("compute") else "state"
        lines.append("%s -> %s with the fields %s%s" % (call, kind, ", ".join(outputs),
                                                       " and status" if has_status else ""))
    lines.append("")
    if inputs:
        lines.append("Arguments (numbers or arrays of any shape, broadcast together like a numpy ufunc):")
        lines.extend("    " + _argument(i) for i in inputs)
    if len(outputs) > 1 or has_status:
        lines.append("Fields (one array per field, of the broadcast shape; scalars for scalar arguments):")
        for out in outputs:
            description, unit = quantity(out, derivative)
            lines.append("    %s : %s [%s]" % (out, description, unit))
        if has_status:
            lines.append("    status : status code per state (vuvo.Status; 0 valid, 501 two-phase, 3xx/4xx see Status)")
    else:
        lines.append("Returns a numpy array of the broadcast shape (a float for scalar arguments).")
    return "\n".join(lines)
