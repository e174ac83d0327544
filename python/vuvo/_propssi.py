"""PropsSI-style calls: string keys, mass-based SI units, arrays, an error for a state the tables cannot give.

Every state comes from the library's state entry (vuvo.state) and every output is read or derived from the
record it returns; nothing here solves or interpolates. The C export vuvPropsSI derives the same outputs
with the same arithmetic, so both give the same bits.
"""
import functools
import sys
import warnings

_vuvo = sys.modules[__package__]  # the package, still being initialised when this module is imported

try:
    import numpy as _np
except ImportError:  # scalars still work
    _np = None

# The molar gas constant (exact since the 2019 SI), for Z only.
GAS_CONSTANT = 8.314462618


class _Key(object):
    """One key: its canonical name, accepted spellings, unit, meaning and how it is read.

    state: the state-entry name it gives as an input (None: output only); where: "any" state, "phase"
    (single-phase and saturated states only: not a property of a two-phase mixture), "dome" (saturated and
    two-phase states only) or "constant" (needs no state).
    """

    __slots__ = ("name", "aliases", "unit", "meaning", "state", "where")

    def __init__(self, name, aliases, unit, meaning, state=None, where="any"):
        self.name, self.aliases, self.unit, self.meaning, self.state, self.where = \
            name, tuple(aliases), unit, meaning, state, where


# The table of keys, in the order of the README table and help(PropsSI).
KEYS = (
    _Key("T", ("T",), "K", "temperature", "T"),
    _Key("P", ("P", "p"), "Pa", "pressure", "p"),
    _Key("H", ("H", "Hmass", "HMASS"), "J/kg", "specific enthalpy (shifted by the reference option)", "h"),
    _Key("S", ("S", "Smass", "SMASS"), "J/(kg K)", "specific entropy (shifted by the reference option)", "s"),
    _Key("D", ("D", "Dmass", "DMASS"), "kg/m3", "density, 1/v", "v"),
    _Key("U", ("U", "Umass", "UMASS"), "J/kg", "specific internal energy h - p v (shifted as h)"),
    _Key("Q", ("Q",), "kg/kg", "vapour mass fraction inside the dome (0 ... 1); -1 outside it", "x"),
    _Key("C", ("C", "Cpmass", "CPMASS"), "J/(kg K)", "isobaric heat capacity", where="phase"),
    _Key("O", ("O", "Cvmass", "CVMASS"), "J/(kg K)", "isochoric heat capacity, Cp/(Cp/Cv)", where="phase"),
    _Key("A", ("A", "speed_of_sound", "SPEED_OF_SOUND"), "m/s", "speed of sound", where="phase"),
    _Key("V", ("V", "viscosity", "VISCOSITY"), "Pa s", "dynamic viscosity", where="phase"),
    _Key("L", ("L", "conductivity", "CONDUCTIVITY"), "W/(m K)", "thermal conductivity", where="phase"),
    _Key("PRANDTL", ("Prandtl", "PRANDTL"), "1", "Prandtl number Cp mu/lambda", where="phase"),
    _Key("ISENTROPIC_EXPANSION_COEFFICIENT", ("isentropic_expansion_coefficient", "ISENTROPIC_EXPANSION_COEFFICIENT"),
         "1", "-(v/p)(dp/dv) at constant s, c^2/(p v)", where="phase"),
    _Key("I", ("I", "surface_tension", "SURFACE_TENSION"), "N/m", "surface tension at the state's pressure",
         where="dome"),
    _Key("Z", ("Z",), "1", "compressibility factor p v M/(R T)"),
    _Key("DMOLAR", ("Dmolar", "DMOLAR"), "mol/m3", "molar density", "v"),
    _Key("HMOLAR", ("Hmolar", "HMOLAR"), "J/mol", "molar enthalpy (shifted by the reference option)", "h"),
    _Key("SMOLAR", ("Smolar", "SMOLAR"), "J/(mol K)", "molar entropy (shifted by the reference option)", "s"),
    _Key("UMOLAR", ("Umolar", "UMOLAR"), "J/mol", "molar internal energy (shifted as h)"),
    _Key("CPMOLAR", ("Cpmolar", "CPMOLAR"), "J/(mol K)", "molar isobaric heat capacity", where="phase"),
    _Key("CVMOLAR", ("Cvmolar", "CVMOLAR"), "J/(mol K)", "molar isochoric heat capacity", where="phase"),
    # this library's own quantities
    _Key("Ts", ("Ts", "Tsat"), "K", "saturation temperature at the state's pressure (this library's Ts)", "Ts"),
    _Key("dTsh", ("dTsh", "superheat"), "K", "superheat T - Ts (this library's dTsh)", "dTsh"),
    _Key("x", ("x",), "1", "this library's normalised enthalpy quality (h - hl)/(hv - hl), beyond 0 ... 1 too",
         "x"),
    # constants of the fluid: no inputs needed
    _Key("TCRIT", ("Tcrit", "T_critical", "TCRIT"), "K", "critical temperature", where="constant"),
    _Key("PCRIT", ("pcrit", "p_critical", "P_critical", "PCRIT"), "Pa", "critical pressure", where="constant"),
    _Key("M", ("M", "molar_mass", "molarmass", "molemass"), "kg/mol", "molar mass", where="constant"),
    _Key("PMIN", ("pmin", "P_min", "p_min", "PMIN"), "Pa", "lowest pressure of the tables", where="constant"),
    _Key("PMAX", ("pmax", "P_max", "p_max", "PMAX"), "Pa", "highest pressure of the tables", where="constant"),
)


def _fold(name):
    """Spellings of one character are case-sensitive (V is the viscosity, not a volume); longer ones are not."""
    return name if len(name) == 1 else name.lower()


_BY_SPELLING = {}
for _k in KEYS:
    for _a in _k.aliases:
        assert _BY_SPELLING.get(_fold(_a), _k) is _k, _a
        _BY_SPELLING[_fold(_a)] = _k

_KEY = {k.name: k for k in KEYS}
_INPUT_KEYS = ", ".join(k.name for k in KEYS if k.state is not None)
_OUTPUT_KEYS = ", ".join(k.name for k in KEYS)


def _key(name, role):
    if not isinstance(name, str):
        raise TypeError("a PropsSI key is a str, got %r" % (type(name).__name__,))
    key = _BY_SPELLING.get(_fold(name.strip()))
    if key is None:
        hint = " (this library's specific volume is 1/D; V is the viscosity)" if name.strip() == "v" else ""
        raise ValueError("unknown %s key %r%s; the keys are %s" % (role, name, hint,
                                                                  _INPUT_KEYS if role == "input" else _OUTPUT_KEYS))
    if role == "input" and key.state is None:
        raise ValueError("%s (%s) is an output only; the input keys are %s" % (name, key.meaning, _INPUT_KEYS))
    return key


# ---- fluid names, data sets, reference states ----

_FLUIDS = ("r1233zde", "r1233zd", "hfo1233zde")  # after folding; "R1233zd" is the library's own getName()
DATASETS = ("original", "current")


def _fold_fluid(name):
    return "".join(ch for ch in name.lower() if ch not in " -_()")


def parse_fluid(fluid, dataset=None):
    """The data set a fluid argument selects ("original", "current" or None for the module's choice).

    "R1233zd(E)", "R1233ZDE", "R-1233zd(E)", "HFO-1233zd(E)" (any case) name the fluid; "R1233zd(E)::current"
    or the keyword dataset="current" choose the data set. Any other fluid is refused.
    """
    if not isinstance(fluid, str):
        raise TypeError("the fluid is a str such as 'R1233zd(E)', got %r" % (type(fluid).__name__,))
    name, sep, chosen = fluid.partition("::")
    folded = _fold_fluid(name)
    if folded not in _FLUIDS:
        if folded == "r1233zdz" or folded == "hfo1233zdz":
            why = "the cis isomer R1233zd(Z) is another fluid"
        else:
            why = "unknown fluid"
        raise ValueError("%r: %s; this library gives R1233zd(E) only ('R1233zd(E)', 'R1233ZDE', "
                         "'R1233zd(E)::current')" % (fluid, why))
    chosen = chosen.strip().lower() if sep else None
    if sep and chosen not in DATASETS:
        raise ValueError("%r: unknown data set %r after '::' (data sets: %s)" % (fluid, chosen, ", ".join(DATASETS)))
    if dataset is not None:
        if not isinstance(dataset, str) or dataset.lower() not in DATASETS:
            raise ValueError("unknown data set %r (data sets: %s)" % (dataset, ", ".join(DATASETS)))
        if chosen is not None and chosen != dataset.lower():
            raise ValueError("%r and dataset=%r name different data sets" % (fluid, dataset))
        chosen = dataset.lower()
    return chosen


_parse_fluid_cached = functools.lru_cache(maxsize=64)(parse_fluid)  # a pure function of two texts

# The keys whose values need the molar mass.
_MOLAR = ("DMOLAR", "HMOLAR", "SMOLAR", "UMOLAR", "CPMOLAR", "CVMOLAR", "Z")

# name -> (the defining state as state-entry inputs, h there [J/kg], s there [J/(kg K)]): saturated liquid.
REFERENCES = {
    "ASHRAE": ({"T": 233.15, "x": 0.0}, 0.0, 0.0),
    "IIR": ({"T": 273.15, "x": 0.0}, 200000.0, 1000.0),
    "NBP": ({"p": 101325.0, "x": 0.0}, 0.0, 0.0),
}


def _reference_name(reference):
    if reference is None:
        return None
    if isinstance(reference, str) and reference.upper() in REFERENCES:
        return reference.upper()
    raise ValueError("unknown reference %r: None (this library's own: h = s = 0 for saturated liquid at "
                     "233.15 K), 'ASHRAE', 'IIR' or 'NBP'" % (reference,))


def reference_offsets(reference, handle=None):
    """(dh [J/kg], ds [J/(kg K)]) that a reference option adds to h, u and s of the library's own.

    Computed from the library's own saturated-liquid h and s at the defining state, through the state entry,
    for the interpolation mode and data set in use.
    """
    name = _reference_name(reference)
    if name is None:
        return 0.0, 0.0
    if handle is None:  # the data set vuvo.set_dataset chose (None there too: the global instance)
        handle = _vuvo._default["handle"]
    inputs, h0, s0 = REFERENCES[name]
    rec = _state_record(handle, inputs)
    if int(rec.status) not in (0, 501):
        raise _vuvo.Error("the %s reference state %r gave status %d" % (name, inputs, int(rec.status)))
    return h0 - rec.h, s0 - rec.s


# ---- the state entry and the outputs ----

# The state entry's quantities in the order its batch operations name their pairs ("state_pT", "state_hs").
_QUANTITIES = ("p", "x", "T", "Ts", "h", "s", "v", "dTsh")


def _state_record(handle, inputs):
    """The state entry's record for {name: value, name: value} on an instance (None: the global one): the
    batch operation of the pair, as vuvo.state calls it."""
    (a, first), (b, second) = sorted(inputs.items(), key=lambda item: _QUANTITIES.index(item[0]))
    op = _vuvo._BY_NAME.get("state_" + a + b)
    if op is None:  # p with Ts: Ts is a function of p alone
        raise ValueError("%s and %s never fix a state (the saturation temperature is a function of the pressure)"
                         % (a, b))
    return _vuvo._evaluate(op, handle, (first, second))


def _constant(key, handle):
    ops = {"TCRIT": "Tc", "PCRIT": "pc", "M": "MolarMass", "PMIN": "pbegin", "PMAX": "pend"}
    return _vuvo._evaluate(_vuvo._BY_NAME[ops[key.name]], handle, ())


class _Context(object):
    __slots__ = ("dh", "ds", "M", "handle")


def _value(key, r, ctx):
    """The output of one key from a state record r (floats or arrays), in the arithmetic vuvPropsSI uses."""
    name = key.name
    if name == "T":
        return r.T
    if name == "P":
        return r.p
    if name == "H" or name == "HMOLAR":
        h = r.h + ctx.dh if ctx.dh != 0.0 else r.h
        return h * ctx.M if name == "HMOLAR" else h
    if name == "S" or name == "SMOLAR":
        s = r.s + ctx.ds if ctx.ds != 0.0 else r.s
        return s * ctx.M if name == "SMOLAR" else s
    if name == "D":
        return 1.0 / r.v
    if name == "DMOLAR":
        return (1.0 / r.v) / ctx.M
    if name == "U" or name == "UMOLAR":
        u = r.h - r.p * r.v
        if ctx.dh != 0.0:
            u = u + ctx.dh
        return u * ctx.M if name == "UMOLAR" else u
    if name == "Q":
        x = r.x
        if _np is not None and isinstance(x, _np.ndarray):
            return _np.where((x >= 0.0) & (x <= 1.0), x, -1.0)
        return x if 0.0 <= x <= 1.0 else -1.0
    if name == "C":
        return r.Cp
    if name == "CPMOLAR":
        return r.Cp * ctx.M
    if name == "O":
        return r.Cp / r.CpCv
    if name == "CVMOLAR":
        return (r.Cp / r.CpCv) * ctx.M
    if name == "A":
        return r.c
    if name == "V":
        return r.mu
    if name == "L":
        return r["lambda"]
    if name == "PRANDTL":
        return (r.Cp * r.mu) / r["lambda"]
    if name == "ISENTROPIC_EXPANSION_COEFFICIENT":
        return (r.c * r.c) / (r.p * r.v)
    if name == "I":  # at answered states inside the tables; the others become NaN after
        with _vuvo.errstate(out_of_range="ignore"):
            return _vuvo._evaluate(_vuvo._BY_NAME["sigma_px"], ctx.handle, (r.p, r.x))
    if name == "Z":
        return (r.p * r.v) * ctx.M / (GAS_CONSTANT * r.T)
    if name == "Ts":
        return r.Ts
    if name == "dTsh":
        return r.T - r.Ts
    if name == "x":
        return r.x
    raise AssertionError(name)


def _refusal(key, x):
    """Why key gives no value at a state of quality x (an answered state), or None."""
    if key.where == "phase" and 0.0 < x < 1.0:
        return "%s is not a property of a two-phase mixture (use the saturated-phase records)" % key.name
    if key.where == "dome" and not 0.0 <= x <= 1.0:
        return "%s is defined at saturated and two-phase states only" % key.name
    return None


def _status_text(code):
    status = _vuvo.Status.of(int(code))
    meaning = status.meaning if isinstance(status, _vuvo.Status) else "undocumented status"
    return "%s (status %d)" % (meaning, int(code))


def _describe_value(value):
    if not _is_scalar(value):
        return "<array of shape %s>" % (_np.shape(value),) if _np is not None else "<sequence>"
    return repr(value)


def _describe_call(outputs, n1, v1, n2, v2, fluid, caller=None):
    inputs = "%r, %s, %r, %s, %r" % (n1, _describe_value(v1), n2, _describe_value(v2), fluid)
    if caller is not None:
        return "%s(%s)" % (caller, inputs)
    return "PropsSI(%r, %s)" % (outputs if isinstance(outputs, str) else list(outputs), inputs)


def _is_scalar(value):
    return _vuvo._is_scalar(value)


def _input_value(key, value, ctx):
    """The state-entry value of an input in the key's units."""
    name = key.name
    if name in ("H", "HMOLAR"):
        h = value / ctx.M if name == "HMOLAR" else value
        return h - ctx.dh if ctx.dh != 0.0 else h
    if name in ("S", "SMOLAR"):
        s = value / ctx.M if name == "SMOLAR" else value
        return s - ctx.ds if ctx.ds != 0.0 else s
    if name == "D":
        return 1.0 / value
    if name == "DMOLAR":
        return 1.0 / (value * ctx.M)
    return value


def _q_outside(value):
    """Q inputs outside 0 ... 1 (or not a number) as a bool or a mask."""
    if _np is not None and isinstance(value, _np.ndarray):
        return ~((value >= 0.0) & (value <= 1.0))
    return not 0.0 <= value <= 1.0


def _errstate_mode():
    """What an array call does with its states without a value, after vuvo.errstate: "warn" (the default) or
    "raise"; "ignore" and "nan" leave the NaN without a word."""
    mode = _vuvo._errstate.mode()
    return "ignore" if mode == "nan" else mode


def PropsSI(output, name1=None, value1=None, name2=None, value2=None, fluid="R1233zd(E)", dataset=None,
            reference=None):
    return _props(output, name1, value1, name2, value2, fluid, dataset, reference, 4)


def _props(output, name1, value1, name2, value2, fluid, dataset, reference, stacklevel, caller=None):
    if value1 is None and name2 is None and isinstance(name1, str):
        fluid, name1 = name1, None  # the constants' short form PropsSI("Tcrit", "R1233zd(E)")
    chosen = _parse_fluid_cached(fluid, dataset) if isinstance(fluid, str) and (
        dataset is None or isinstance(dataset, str)) else parse_fluid(fluid, dataset)
    handle = _vuvo._instance_for(chosen) if chosen is not None else _vuvo._default["handle"]
    several = not isinstance(output, str)
    keys = [_key(o, "output") for o in ([output] if not several else output)]
    if several and not keys:
        raise ValueError("no output keys")
    given1, given2 = value1, value2
    call = lambda: _describe_call(output, name1, given1, name2, given2, fluid, caller)  # noqa: E731

    if all(k.where == "constant" for k in keys):
        values = [_constant(k, handle) for k in keys]
        return values if several else values[0]

    if name1 is None or name2 is None:
        raise TypeError("%s: two input keys and values are needed" % call())
    k1, k2 = _key(name1, "input"), _key(name2, "input")
    if k1.state == k2.state:
        raise ValueError("%s: %s and %s give the same quantity twice; a state needs two different ones"
                         % (call(), name1, name2))
    ctx = _Context()
    ctx.handle = handle
    ctx.dh, ctx.ds = reference_offsets(reference, handle)
    molar = any(k.name in _MOLAR for k in keys + [k1, k2])
    ctx.M = _constant(_KEY["M"], handle) if molar else float("nan")

    scalar = _is_scalar(value1) and _is_scalar(value2)
    if not scalar and _np is not None:  # a 0-d array is a number, as everywhere in the module
        value1, value2 = (float(v) if isinstance(v, _np.ndarray) and v.ndim == 0 else v for v in (value1, value2))
        scalar = _is_scalar(value1) and _is_scalar(value2)
    if not scalar and _np is None:
        raise TypeError("%s: arrays need numpy (without it, give numbers)" % call())
    if not scalar:
        value1 = _np.asarray(value1, dtype=_np.float64)
        value2 = _np.asarray(value2, dtype=_np.float64)
    raw = {k1.name: value1, k2.name: value2}
    inputs = {k1.state: _input_value(k1, value1, ctx), k2.state: _input_value(k2, value2, ctx)}

    if scalar:
        for k, v in ((k1, value1), (k2, value2)):
            if k.name == "Q" and _q_outside(v):
                raise ValueError("%s: Q = %r lies outside 0 ... 1 (Q is the vapour fraction inside the dome; "
                                 "the key x is this library's quality beyond it)" % (call(), v))
        rec = _state_record(handle, inputs)
        if int(rec.status) not in (0, 501):
            raise ValueError("%s: no state: %s" % (call(), _status_text(rec.status)))
        values = []
        for k in keys:
            why = _refusal(k, rec.x) if k.where != "constant" else None
            if why is not None:
                raise ValueError("%s: %s" % (call(), why))
            values.append(_constant(k, handle) if k.where == "constant" else _value(k, rec, ctx))
        return values if several else values[0]

    outside = None
    if "Q" in raw:
        outside = _np.broadcast_to(_q_outside(raw["Q"]), _np.broadcast_shapes(value1.shape, value2.shape))
        if outside.any():
            inputs["x"] = _np.where(outside, _np.nan, inputs["x"])
        else:
            outside = None
    rec = _state_record(handle, inputs)
    status = _np.asarray(rec.status)
    failed = (status != 0) & (status != 501)
    x = _np.asarray(rec.x)
    reasons = {}
    if failed.any():
        by_status = failed if outside is None else failed & ~outside
        for code in _np.unique(status[by_status]):
            reasons[_status_text(code)] = int((status[by_status] == code).sum())
        if outside is not None:
            reasons["Q outside 0 ... 1"] = int(outside.sum())
            failed = failed | outside
    columns = []
    for k in keys:
        if k.where == "constant":
            column = _np.full(status.shape, _constant(k, handle))
        else:
            column = _np.asarray(_value(k, rec, ctx), dtype=_np.float64)  # fresh arrays of this call's record
            bad = failed
            if k.where == "phase":
                refused = (x > 0.0) & (x < 1.0) & ~failed
            elif k.where == "dome":
                refused = ~((x >= 0.0) & (x <= 1.0)) & ~failed
            else:
                refused = None
            if refused is not None and refused.any():
                reasons[_refusal(k, 0.5 if k.where == "phase" else 2.0)] = int(refused.sum())
                bad = failed | refused
            if bad.any():
                column[bad] = _np.nan
        columns.append(column)
    if reasons:
        _report(call, status.size, reasons, stacklevel)
    if several:
        return _np.stack(columns) if columns[0].ndim else _np.array(columns)
    return columns[0]


def _report(call, n, reasons, stacklevel):
    mode = _errstate_mode()
    if mode == "ignore":
        return
    text = "%s: %s; those values are NaN" % (
        call(), "; ".join("%d of %d states: %s" % (count, n, why) for why, count in sorted(reasons.items())))
    if mode == "raise":
        raise _vuvo.OutOfRangeError(text)
    warnings.warn(text, RuntimeWarning, stacklevel=stacklevel)


_PHASES = ("liquid", "twophase", "gas", "supercritical_gas")


def PhaseSI(name1, value1, name2, value2, fluid="R1233zd(E)", dataset=None):
    """PhaseSI(name1, value1, name2, value2, fluid="R1233zd(E)") -> "liquid", "twophase", "gas" or
    "supercritical_gas".

    The phase of the state the inputs give (keys as for PropsSI): "twophase" for 0 <= x <= 1 (the saturated
    lines included), "liquid" below, "gas" above, "supercritical_gas" above the critical temperature (the
    tables end at 2 MPa, below the critical pressure). Arrays give an array of these texts, "unknown" where
    the inputs give no state (with one warning); a number without a state raises ValueError.
    """
    chosen = parse_fluid(fluid, dataset)
    handle = _vuvo._instance_for(chosen) if chosen is not None else _vuvo._default["handle"]
    x, T = _props(["x", "T"], name1, value1, name2, value2, fluid, dataset, None, 5, "PhaseSI")
    Tc = _constant(_KEY["TCRIT"], handle)
    if _np is not None and isinstance(x, _np.ndarray):
        phase = _np.full(x.shape, "unknown", dtype="<U17")
        phase[x < 0.0] = "liquid"
        phase[(x >= 0.0) & (x <= 1.0)] = "twophase"
        phase[x > 1.0] = "gas"
        phase[(x > 1.0) & (T > Tc)] = "supercritical_gas"
        return phase
    if x < 0.0:
        return "liquid"
    if x <= 1.0:
        return "twophase"
    return "supercritical_gas" if T > Tc else "gas"


def _key_table():
    width = max(len(", ".join(k.aliases)) for k in KEYS)
    units = max(len(k.unit) for k in KEYS) + 2
    lines = []
    for k in KEYS:
        role = "in/out" if k.state is not None else ("const" if k.where == "constant" else "out")
        lines.append("    %-*s  %-*s %-6s %s" % (width, ", ".join(k.aliases), units, "[%s]" % k.unit, role, k.meaning))
    return "\n".join(lines)


PropsSI.__doc__ = """PropsSI(output, name1, value1, name2, value2, fluid="R1233zd(E)", dataset=None, reference=None)

The property output at the state that two inputs give, as in that habit: keys are strings, units mass-based SI.

    >>> vuvo.PropsSI("H", "P", 2e5, "T", 300.0, "R1233zd(E)")        # J/kg
    >>> h, s = vuvo.PropsSI(["H", "S"], "P", p_array, "Q", 1.0)        # several outputs: one row each
    >>> vuvo.PropsSI("D", "T", T, "Q", 0.0, "R1233zd(E)::current", reference="IIR")

value1 and value2 are numbers or numpy arrays (broadcast together); several outputs (a list of keys) give a
list for numbers, else an array of shape (len(outputs),) + the broadcast shape. The state comes from the
library's state entry (vuvo.state), so any two of T, P, H, S, D, Q, Ts, dTsh and x that fix a state work.

Keys (one-character keys are case-sensitive, longer ones are not; in/out: input or output):
%s

Q is the vapour mass fraction inside the dome, the saturated lines included (0 <= Q <= 1; as an input it must
lie there); for a single-phase state, liquid or vapour alike, the output Q is -1, as that habit returns. The key
x is this library's quality, which goes on below 0 (subcooled) and above 1 (superheated). Inside the dome the
records hold blends of the two phases for Cp, Cp/Cv, the speed of sound, mu and lambda, which are not
properties of the mixture: C, O, A, V, L, PRANDTL, ISENTROPIC_EXPANSION_COEFFICIENT, CPMOLAR and CVMOLAR give
no value for 0 < Q < 1 (use computeSatValues_px for the phases). I, the surface tension, has a value at
saturated and two-phase states only. Z uses R = %.9f J/(mol K).

fluid: "R1233zd(E)" in any spelling of case, hyphens and brackets ("R1233ZDE", "HFO-1233zd(E)"), optionally
"::original" or "::current" for the data set (or dataset=...; default: the one vuvo.set_dataset chose). Any
other fluid raises ValueError.

reference: None, this library's own (h = 0, s = 0 for saturated liquid at 233.15 K); "ASHRAE" (h = 0, s = 0
for saturated liquid at -40 C); "IIR" (h = 200 kJ/kg, s = 1 kJ/(kg K) for saturated liquid at 0 C); "NBP"
(h = 0, s = 0 for saturated liquid at 101325 Pa). Each is an offset added to h, u and s (and subtracted from
H and S inputs), computed from the library's own saturated-liquid h and s at that state; nothing else changes.

Errors: for numbers, a state the tables cannot give (outside them, no unique state, no state with those
inputs) or an output without a value there raises ValueError naming the inputs and the status meaning. For
arrays those states are NaN and one RuntimeWarning per call says how many and why; under
vuvo.errstate(out_of_range="raise") that is a vuvo.OutOfRangeError, under "ignore" or "nan" nothing is said.
Unknown keys, fluids and references always raise ValueError.
""" % (_key_table(), GAS_CONSTANT)
