"""R1233zd(E) properties from the vuvO1233di library, through its flat C interface (ctypes only).

    >>> import vuvo
    >>> vuvo.T_px(100000.0, -0.5)           # K at 1 bar, subcooled liquid
    >>> vuvo.T_px([1e5, 2e5], 1.2)          # sequences give lists
    >>> st = vuvo.computeGenValues_ph(1e5, 250e3)
    >>> st.T, st.x, st.status, st.status.meaning

Units are SI (Pa, K, J/kg, J/(kg K), m3/kg, kg/m3, Pa s, W/(m K), m/s, N/m). The library is found
through the environment variable VUVO_LIBRARY, else where the install put it, else beside the build.
"""
import atexit
import ctypes
import enum
import os
from collections import namedtuple

__all__ = ["Status", "library_path", "set_bicubic"]


def _candidates():
    env = os.environ.get("VUVO_LIBRARY")
    if env:
        yield env
        return
    here = os.path.dirname(os.path.abspath(__file__))
    try:
        from . import _install  # written by the install step

        yield _install.LIBRARY
    except ImportError:
        pass
    # a source checkout: python/vuvo -> ../../build
    for build in ("build", "build-release", "build-dev"):
        yield os.path.join(here, "..", "..", build, "vuvO1233di.so")


def _load():
    tried = []
    for path in _candidates():
        if os.path.exists(path):
            return ctypes.CDLL(os.path.abspath(path)), os.path.abspath(path)
        tried.append(path)
    raise OSError("vuvO1233di.so not found (set VUVO_LIBRARY); looked at: " + ", ".join(tried))


_lib, library_path = _load()
_lib.InitialDll.restype = None
_lib.ReleaseDll.restype = None
_lib.InitialDll()
atexit.register(_lib.ReleaseDll)


class Status(enum.IntEnum):
    """Status codes of the record exports."""

    VALID = 0
    PRESSURE_OUT_OF_RANGE = 302
    X_OUT_OF_RANGE = 303
    SATURATION_TEMPERATURE_OUT_OF_RANGE = 304
    MULTIPLE_LIQUID = 401
    MULTIPLE_TWO_PHASE = 402
    MULTIPLE_VAPOUR = 403
    MULTIPLE_SUPERHEATED = 404
    MULTIPLE_PHASES = 405
    ITERATION_LIMIT = 406
    NO_SOLUTION = 407
    TWO_PHASE = 501

    @property
    def meaning(self):
        return _MEANINGS[self]

    @classmethod
    def of(cls, code):
        """The enum member for a code; an undocumented code stays a plain int."""
        try:
            return cls(code)
        except ValueError:
            return code


_MEANINGS = {
    Status.VALID: "valid single-phase state",
    Status.PRESSURE_OUT_OF_RANGE: "pressure outside the tables",
    Status.X_OUT_OF_RANGE: "x outside the valid range of its pressure",
    Status.SATURATION_TEMPERATURE_OUT_OF_RANGE: "saturation temperature out of range",
    Status.MULTIPLE_LIQUID: "several solutions (liquid)",
    Status.MULTIPLE_TWO_PHASE: "several solutions (two-phase)",
    Status.MULTIPLE_VAPOUR: "several solutions (vapour)",
    Status.MULTIPLE_SUPERHEATED: "several solutions (superheated)",
    Status.MULTIPLE_PHASES: "several solutions in different phases",
    Status.ITERATION_LIMIT: "iteration limit reached",
    Status.NO_SOLUTION: "no solution",
    Status.TWO_PHASE: "two-phase state: mixture values",
}

# Markers the solvers return in place of a pressure or quality.
NO_STATE = 777777777.0
SEVERAL_PRESSURES = 999999999.0
CONTRADICTORY = 88888888.0

_SCALARS = (
    "T_px Ts_px dTsh_px h_px rho_px s_px Cp_px lambda_px mu_px nu_px Pr_px CpCv_px n_is_px c_px "
    "x_ph T_ph Ts_ph dTsh_ph rho_ph s_ph Cp_ph lambda_ph mu_ph nu_ph Pr_ph CpCv_ph n_is_ph c_ph drhodp_ph drhodh_ph "
    "hsl_px hsv_px rhosl_px rhosv_px ssl_px ssv_px Cpsl_px Cpsv_px musl_px musv_px csl_px csv_px lambdasl_px "
    "lambdasv_px sigma_px cliq_px p_Tx p_Tsx h_pT h_ps"
).split()

_CONSTANTS = (
    "pc pcPseudo pchlPseudo pchvPseudo Tc xilMax MolarMass qbegin qend pbegin pend qinc deltap Tlow Thigh Tbeg Tend "
    "Tinc FPercentPseudo"
).split()


def _is_sequence(value):
    return hasattr(value, "__len__") and not isinstance(value, (str, bytes))


def _vectorise(fn, nargs):
    """Calls fn element-wise when any argument is a sequence (scalars are broadcast)."""

    def wrapper(*args):
        if len(args) != nargs:
            raise TypeError("%s takes %d arguments, got %d" % (fn.__name__, nargs, len(args)))
        lengths = {len(a) for a in args if _is_sequence(a)}
        if not lengths:
            return fn(*args)
        if len(lengths) > 1:
            raise ValueError("sequences of different lengths")
        n = lengths.pop()
        columns = [a if _is_sequence(a) else [a] * n for a in args]
        return [fn(*row) for row in zip(*columns)]

    wrapper.__name__ = fn.__name__
    wrapper.__doc__ = fn.__doc__
    return wrapper


def _scalar(name):
    cfn = getattr(_lib, name)
    cfn.restype = ctypes.c_double
    cfn.argtypes = [ctypes.POINTER(ctypes.c_double)] * 2

    def call(a, b):
        x, y = ctypes.c_double(a), ctypes.c_double(b)
        return cfn(ctypes.byref(x), ctypes.byref(y))

    call.__name__ = name
    call.__doc__ = "%s(%s, %s) from the library's export of the same name." % ((name,) + tuple(_inputs(name)))
    return _vectorise(call, 2)


def _inputs(name):
    quantities = ("dTsh", "Ts", "p", "x", "T", "h", "s", "v")
    suffix = name.rsplit("_", 1)[1]
    for i in range(1, len(suffix)):
        if suffix[:i] in quantities and suffix[i:] in quantities:
            return suffix[:i], suffix[i:]
    return "a", "b"


for _name in _SCALARS:
    globals()[_name] = _scalar(_name)
    __all__.append(_name)

_dTglide = _lib.dTglide_p
_dTglide.restype = ctypes.c_double
_dTglide.argtypes = [ctypes.POINTER(ctypes.c_double), ctypes.c_void_p]


def _dTglide_p(p):
    """Temperature glide at p [K] (0 for this pure fluid)."""
    v = ctypes.c_double(p)
    return _dTglide(ctypes.byref(v), None)


_dTglide_p.__name__ = "dTglide_p"
dTglide_p = _vectorise(_dTglide_p, 1)
__all__.append("dTglide_p")

for _name in _CONSTANTS:
    _fn = getattr(_lib, _name)
    _fn.restype = ctypes.c_double
    _fn.argtypes = []
    globals()[_name] = _fn
    __all__.append(_name)

# ---- records ----
_GEN = "p x T Ts h rho s Cp mu lambda_ CpCv n_is c dTglide".split()
_GENV = [("v" if f == "rho" else f) for f in _GEN]
_SAT = "a b rhosl rhosv hsl hsv ssl ssv Cpsl Cpsv musl musv lambdasl lambdasv sigma csl csv".split()
_SHORT = "p x T h rho s Cp mu lambda_ CpCv n_is c dTglide dTsh".split()

GenValues = namedtuple("GenValues", _GEN[2:] + ["status"])
SatValues = namedtuple("SatValues", _SAT[2:] + ["status"])
State = namedtuple("State", _GEN + ["status"])
StateV = namedtuple("StateV", _GENV + ["status"])
ShortState = namedtuple("ShortState", _SHORT[:-1] + ["status"])
# two members of the short list carry Ts in place of T, or v in place of rho
_SHORT_TYPES = {
    "TsdTsh": namedtuple("ShortStateTs", [("Ts" if f == "T" else f) for f in _SHORT[:-1]] + ["status"]),
    "vdTsh": namedtuple("ShortStateV", [("v" if f == "rho" else f) for f in _SHORT[:-1]] + ["status"]),
}
GenThermal = namedtuple("GenThermal", "T Ts h rho s dTsh status")
GenTransport = namedtuple("GenTransport", "Cp mu lambda_ CpCv n_is c dTglide status")
SatThermal = namedtuple("SatThermal", "rhosl rhosv hsl hsv ssl ssv status")
GenShort = namedtuple("GenShort", "T Ts h v dTsh s")
Concentrations = namedtuple("Concentrations", "cliq cvap")
__all__ += ["GenValues", "SatValues", "State", "StateV", "ShortState", "GenThermal", "GenTransport", "SatThermal"]


def _record(name, nd, inputs, tuple_type, out_slice, with_status=True, nargs=2):
    """A record export with nd double pointers (and a status pointer); inputs maps argument order to positions."""
    cfn = getattr(_lib, name)
    cfn.restype = None
    cfn.argtypes = [ctypes.POINTER(ctypes.c_double)] * nd + ([ctypes.POINTER(ctypes.c_int)] if with_status else [])

    def call(*args):
        cells = [ctypes.c_double(0.0) for _ in range(nd)]
        for value, position in zip(args, inputs):
            cells[position - 1].value = value
        status = ctypes.c_int(0)
        refs = [ctypes.byref(c) for c in cells] + ([ctypes.byref(status)] if with_status else [])
        cfn(*refs)
        values = [c.value for c in cells[out_slice]]
        if with_status:
            values.append(Status.of(status.value))
        return tuple_type(*values)

    call.__name__ = name
    call.__doc__ = "%s: returns %s" % (name, tuple_type.__name__)
    globals()[name] = _vectorise(call, nargs)
    __all__.append(name)


for _n in ("computeGenValues_px", "computeGenDxValues_px", "computeGenDpValues_px"):
    _record(_n, 14, (1, 2), GenValues, slice(2, 14))
for _n in ("computeSatValues_px", "computeSatDxValues_px", "computeSatDpValues_px", "computeSatTransportValues_px"):
    _record(_n, 17, (1, 2), SatValues, slice(2, 17))
for _pair in ("pT ph pv pdTsh ps Tx Tsx hx vx dTshx sx TTs Th TdTsh Ts Tsh Tsv Tv TsdTsh Tss hv hdTsh hs vdTsh vs "
              "sdTsh").split():
    _record("computeSatValues_" + _pair, 17, (1, 2), SatValues, slice(2, 17))
_record("computeGenThermalValues_px", 8, (1, 2), GenThermal, slice(2, 8))
_record("computeGenTransportValues_px", 9, (1, 2), GenTransport, slice(2, 9))
_record("computeSatThermalValues_px", 8, (1, 2), SatThermal, slice(2, 8))
_record("computeGenValues2_px", 8, (1, 2), GenShort, slice(2, 8), with_status=False)

_POSITION = {"p": 1, "x": 2, "T": 3, "Ts": 4, "h": 5, "v": 6, "s": 7}
for _pair in "pT ph pv ps Tx Tsx hx vx sx TTs Th Ts Tsh Tsv Tv Tss hv hs vs".split():
    _a, _b = _inputs("_" + _pair)
    _record("computeGenValues_" + _pair, 14, (_POSITION[_a], _POSITION[_b]), StateV if "v" in (_a, _b) else State,
            slice(0, 14))
for _pair in "pdTsh dTshx TdTsh TsdTsh hdTsh vdTsh sdTsh".split():
    _a, _b = _inputs("_" + _pair)
    _pos = [15 if q == "dTsh" else _POSITION[q] for q in (_a, _b)]
    _record("computeGenValues_" + _pair, 15, _pos, StateV if "v" in (_a, _b) else State, slice(0, 14))
    _short = {"p": 1, "x": 2, "T": 3, "Ts": 3, "h": 4, "v": 5, "s": 6, "dTsh": 14}
    _record("computeGenValues_" + _pair + "2", 14, [_short[q] for q in (_a, _b)], _SHORT_TYPES.get(_pair, ShortState),
            slice(0, 13))

_conc = _lib.computeConcentration_px
_conc.restype = None
_conc.argtypes = [ctypes.POINTER(ctypes.c_double)] * 4


def _concentration(p, x):
    """Liquid and vapour concentration of the (single) component."""
    cells = [ctypes.c_double(v) for v in (p, x, 0.0, 0.0)]
    _conc(*[ctypes.byref(c) for c in cells])
    return Concentrations(cells[2].value, cells[3].value)


_concentration.__name__ = "computeConcentration_px"
computeConcentration_px = _vectorise(_concentration, 2)
__all__.append("computeConcentration_px")

# ---- texts ----
for _name, _size in (("getName", 64), ("getVersionInfo", 64), ("getUnitInfo", 64), ("getFldFileInfo", 64)):
    def _text(_fn=getattr(_lib, _name), _size=_size):
        buf = ctypes.create_string_buffer(_size)
        _fn(buf)
        return buf.value.decode()

    _text.__name__ = _name
    globals()[_name] = _text
    __all__.append(_name)

_bilinear = ctypes.c_bool.in_dll(_lib, "Use_bilinear")


def set_bicubic(enabled=True):
    """Switches every lookup to bicubic interpolation (or back to bilinear) from the next call."""
    _bilinear.value = not enabled
