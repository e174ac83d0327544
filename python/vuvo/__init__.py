"""R1233zd(E) properties from the vuvO1233di library, over numpy arrays at the speed of the C library.

    >>> import vuvo, numpy as np
    >>> vuvo.T_px(100000.0, -0.5)                 # a float for scalar arguments: K at 1 bar, subcooled
    >>> vuvo.T_ph(np.full((3, 4), 2e5), 250e3)    # arrays of any shape, broadcast like a numpy ufunc
    >>> st = vuvo.computeGenValues_ph(p, h)       # a record: one array per field plus the status array
    >>> st.T, st.x, st.status
    >>> vuvo.set_dataset("current"); vuvo.set_bicubic(True)

Every numeric operation of the library is here under its own name, generated from the library's own
list of batch operations; help(vuvo.T_ph) gives the arguments and units. One call evaluates a whole
array in one pass through the library's batch interface, without the interpreter lock, so threads
working on separate arrays run in parallel. Without numpy, scalars (and lists) still work.

Units are SI (Pa, K, J/kg, J/(kg K), m3/kg, kg/m3, Pa s, W/(m K), m/s, N/m); vuvo.UNITS maps every
quantity name to its unit. The library is found through the environment variable VUVO_LIBRARY, else
where the install put it, else beside the build.
"""
import atexit
import ctypes
import enum
import os
import sys
import threading

from . import _doc
from . import _errstate
from ._errstate import OutOfRangeError, errstate, geterr, seterr

try:
    import numpy as _np
except ImportError:  # scalars and lists still work
    _np = None

__all__ = ["Status", "Record", "Refrigerant", "Error", "UNITS", "library_path", "operations", "set_bicubic",
           "bicubic", "set_interpolation", "interpolation", "set_dataset", "dataset", "errstate", "seterr", "geterr",
           "OutOfRangeError"]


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


# ctypes.CDLL (not PyDLL) releases the interpreter lock for the duration of every call.
_lib, library_path = _load()
_lib.InitialDll.restype = None
_lib.ReleaseDll.restype = None
_lib.InitialDll()
atexit.register(_lib.ReleaseDll)

if not hasattr(_lib, "vuvBatchEval"):
    raise OSError("%s has no batch interface (vuvBatchEval): a library older than this module" % library_path)


def _text_or_none(value):
    return value.decode() if value is not None else None


_lib.vuvBatchCount.restype = ctypes.c_int
_lib.vuvBatchCount.argtypes = []
for _f in ("vuvBatchName",):
    getattr(_lib, _f).restype = ctypes.c_char_p
    getattr(_lib, _f).argtypes = [ctypes.c_int]
for _f in ("vuvBatchInputName", "vuvBatchOutputName"):
    getattr(_lib, _f).restype = ctypes.c_char_p
    getattr(_lib, _f).argtypes = [ctypes.c_int, ctypes.c_int]
for _f in ("vuvBatchInputs", "vuvBatchOutputs", "vuvBatchHasStatus"):
    getattr(_lib, _f).restype = ctypes.c_int
    getattr(_lib, _f).argtypes = [ctypes.c_int]
_eval = _lib.vuvBatchEval
_eval.restype = ctypes.c_int
# pointers pass as plain integers: the cheapest conversion ctypes has
_eval.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_size_t, ctypes.c_void_p, ctypes.c_ssize_t, ctypes.c_void_p,
                  ctypes.c_ssize_t, ctypes.c_void_p, ctypes.c_void_p, ctypes.c_void_p, ctypes.c_ssize_t]

_eval_prepared = _lib["vuvBatchEval"]  # a second function object, without argument conversion
_eval_prepared.restype = ctypes.c_int
_eval_prepared.argtypes = None
# The same with every state's validity (the errstate check); None for a library without it.
_eval_checked = getattr(_lib, "vuvBatchEvalChecked", None)
if _eval_checked is not None:
    _eval_checked.restype = ctypes.c_int
    _eval_checked.argtypes = _eval.argtypes
    _eval_checked_prepared = _lib["vuvBatchEvalChecked"]
    _eval_checked_prepared.restype = ctypes.c_int
    _eval_checked_prepared.argtypes = None

_ERRORS = {-1: "unknown operation", -2: "no instance (the library's global instance is not installed)",
           -3: "no states", -4: "a null array", -5: "an output overlaps an input partly"}


class Error(RuntimeError):
    """A call the library refused (no instance, an unknown operation)."""


try:
    _lib.vuvLibraryVersion.restype = ctypes.c_char_p
    _lib.vuvLibraryVersion.argtypes = []
    __version__ = _lib.vuvLibraryVersion().decode()
except AttributeError:  # a library that predates the version export
    __version__ = "unknown"


class Status(enum.IntEnum):
    """Status codes of the records and solvers."""

    VALID = 0
    DERIVATIVES_DELIVERED = 1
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
    Status.VALID: "valid state (single-phase from a record; the solvers give it to two-phase states too)",
    Status.DERIVATIVES_DELIVERED: "derivatives delivered (the derivative pipe records give no verdict on the state)",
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

UNITS = {name: unit for name, (_, unit) in _doc.QUANTITIES.items()}
UNITS.update({name: unit for name, (_, unit) in _doc.CONSTANTS.items()})

# Every host's records carry both of these pairs: a record holding one gets the other, its reciprocal,
# before the status. Not the derivative records (Dx, Dp), whose fields are slopes.
_COUNTERPARTS = (("v", "rho"), ("vsl", "rhosl"), ("vsv", "rhosv"))


def _reciprocal(value):
    if _np is not None and isinstance(value, _np.ndarray):
        with _np.errstate(divide="ignore", invalid="ignore"):
            return 1.0 / value
    return 1.0 / value if value != 0.0 else float("inf")


def _with_counterparts(name, fields, values):
    if "Dx" in name or "Dp" in name:
        return tuple(fields), tuple(values)
    fields, values = list(fields), list(values)
    at = fields.index("status") if "status" in fields else len(fields)
    for pair in _COUNTERPARTS:
        for have, add in (pair, pair[::-1]):
            if have in fields and add not in fields:
                values.insert(at, _reciprocal(values[fields.index(have)]))
                fields.insert(at, add)
                at += 1
    return tuple(fields), tuple(values)


class Record(object):
    """The result of a record or solver: one value (or array) per field plus the status.

    Fields are attributes (rec.T; rec.lambda_ for lambda), items (rec["lambda"], rec[0]) and the
    sequence order (T, Ts, v = vuvo.computeGenValues_px(p, x)[:3]). A record holding a specific volume
    also has rho (and rhosl / rhosv beside vsl / vsv), and one holding a density has v, as in every
    host. rec.to_array() gives a numpy structured array.
    """

    __slots__ = ("_name", "_fields", "_values")

    def __init__(self, name, fields, values):
        self._name = name
        self._fields, self._values = _with_counterparts(name, fields, values)

    def __getattr__(self, key):
        fields = object.__getattribute__(self, "_fields")
        values = object.__getattribute__(self, "_values")
        if key.endswith("_") and key[:-1] in fields:
            key = key[:-1]
        if key in fields:
            return values[fields.index(key)]
        raise AttributeError("%s has no field %r (fields: %s)" % (self._name, key, ", ".join(fields)))

    def __getitem__(self, key):
        if isinstance(key, str):
            return self.__getattr__(key)
        return self._values[key]

    def __iter__(self):
        return iter(self._values)

    def __len__(self):
        return len(self._values)

    def __eq__(self, other):
        if not isinstance(other, Record) or self._fields != other._fields:
            return NotImplemented
        if _np is not None:
            return all(_np.array_equal(a, b) for a, b in zip(self._values, other._values))
        return self._values == other._values

    def __repr__(self):
        return "%s(%s)" % (self._name, ", ".join("%s=%r" % fv for fv in zip(self._fields, self._values)))

    @property
    def fields(self):
        return self._fields

    def _asdict(self):
        return dict(zip(self._fields, self._values))

    def to_array(self):
        """A numpy structured array of the broadcast shape with one named column per field."""
        columns = [_np.asarray(v) for v in self._values]
        dtype = [(f, _np.int32 if f == "status" else _np.float64) for f in self._fields]
        out = _np.empty(columns[0].shape, dtype=dtype)
        for f, c in zip(self._fields, columns):
            out[f] = c
        return out


class _Operation(object):
    """One batch operation: its index, inputs, outputs and whether it reports a status."""

    __slots__ = ("index", "name", "inputs", "outputs", "has_status", "record_fields", "checked")

    def __init__(self, index):
        self.index = index
        self.name = _lib.vuvBatchName(index).decode()
        self.inputs = tuple(_lib.vuvBatchInputName(index, k).decode() for k in range(_lib.vuvBatchInputs(index)))
        self.outputs = tuple(_lib.vuvBatchOutputName(index, k).decode() for k in range(_lib.vuvBatchOutputs(index)))
        self.has_status = _lib.vuvBatchHasStatus(index) == 1
        self.record_fields = self.outputs + (("status",) if self.has_status else ())
        # a value of a state (not a constant, not a record or solver with its own status): errstate applies
        self.checked = not self.has_status and len(self.outputs) == 1 and len(self.inputs) > 0

    @property
    def is_record(self):
        return len(self.outputs) > 1 or self.has_status


_OPERATIONS = [_Operation(i) for i in range(_lib.vuvBatchCount())]
_BY_NAME = {op.name: op for op in _OPERATIONS}


def operations():
    """Names of every operation, in the library's order."""
    return [op.name for op in _OPERATIONS]


def _check(rc):
    if rc != 0:
        raise Error(_ERRORS.get(rc, "error %d" % rc))


def _is_scalar(value):
    return isinstance(value, (int, float)) and not isinstance(value, bool) or \
        (_np is not None and isinstance(value, _np.generic) and value.dtype.kind in "iuf")


class _ScalarBuffers(object):
    """The ctypes cells of a one-state call, made once per thread and operation."""

    __slots__ = ("inputs", "results", "pointers", "strides", "status", "args", "checked_args")

    def __init__(self, op):
        nout = len(op.outputs)
        self.inputs = (ctypes.c_double * 2)()
        self.results = (ctypes.c_double * nout)()
        base = ctypes.addressof(self.results)
        self.pointers = (ctypes.c_void_p * nout)(*[base + 8 * k for k in range(nout)])
        self.strides = (ctypes.c_ssize_t * nout)()
        self.status = ctypes.c_int(0)
        first = ctypes.addressof(self.inputs)
        # prepared ctypes objects: the call then needs no argument conversion (the bulk of its cost)
        zero = ctypes.c_ssize_t(0)
        self.args = (ctypes.c_int(op.index), ctypes.c_size_t(1), ctypes.c_void_p(first), zero,
                     ctypes.c_void_p(first + 8), zero, ctypes.byref(self.pointers), ctypes.byref(self.strides),
                     ctypes.byref(self.status) if op.has_status else None, zero)
        self.checked_args = self.args[:8] + (ctypes.byref(self.status), zero)


_per_thread = threading.local()


def _eval_scalar(op, handle, args):
    """One state through ctypes alone (no numpy needed)."""
    try:
        buffers = _per_thread.buffers[op.index]
    except AttributeError:
        _per_thread.buffers = [None] * len(_OPERATIONS)
        buffers = None
    except IndexError:
        buffers = None
    if buffers is None:
        buffers = _per_thread.buffers[op.index] = _ScalarBuffers(op)
    cells = buffers.inputs
    for k, a in enumerate(args):
        cells[k] = a
    how = _errstate.mode() if op.checked and _eval_checked is not None else "ignore"
    if how != "ignore":
        outside = _eval_checked_prepared(handle if handle is None else ctypes.c_void_p(handle), *buffers.checked_args)
        _check(min(outside, 0))
        if outside:
            return _out_of_range(op, handle, how, [buffers.status.value], 1, buffers.results[0])
        return buffers.results[0]
    _check(_eval_prepared(handle if handle is None else ctypes.c_void_p(handle), *buffers.args))
    if not op.is_record:
        return buffers.results[0]
    values = buffers.results[:] + ([Status.of(buffers.status.value)] if op.has_status else [])
    return Record(op.name, op.record_fields, values)


def _input(value, shape, n):
    """An input as (array keeping it alive, pointer, stride in bytes) for n states of the broadcast shape."""
    if value.size == 1:
        return value, value.ctypes.data, 0
    if value.shape == shape:
        if value.ndim == 1:
            return value, value.ctypes.data, value.strides[0]
        if value.flags.c_contiguous:
            return value, value.ctypes.data, 8
    flat = _np.ascontiguousarray(_np.broadcast_to(value, shape)).reshape(n)
    return flat, flat.ctypes.data, 8


def _as_float_array(value):
    array = _np.asarray(value)
    if array.dtype.kind not in "biuf":
        raise TypeError("expected numbers, got an array of %s" % array.dtype)
    return array.astype(_np.float64, copy=False)


def _eval_array(op, handle, args):
    arrays = [_as_float_array(a) for a in args]
    shape = _np.broadcast_shapes(*[a.shape for a in arrays]) if arrays else ()
    n = 1
    for extent in shape:
        n *= extent
    nout = len(op.outputs)
    block = _np.empty((nout, n))
    how = _errstate.mode() if op.checked and _eval_checked is not None else "ignore"
    status = _np.zeros(n, dtype=_np.int32) if op.has_status else (_np.empty(n, dtype=_np.int32) if how != "ignore"
                                                                   else None)
    if n:
        keep = [_input(a, shape, n) for a in arrays] + [(None, None, 0)] * (2 - len(arrays))
        pointers = (ctypes.c_void_p * nout)(*[block.ctypes.data + 8 * n * k for k in range(nout)])
        strides = (ctypes.c_ssize_t * nout)(*([8] * nout))
        call = _eval_checked if how != "ignore" else _eval
        outside = call(handle, op.index, n, keep[0][1], keep[0][2], keep[1][1], keep[1][2], ctypes.addressof(pointers),
                       ctypes.addressof(strides), status.ctypes.data if status is not None else None, 4)
        _check(min(outside, 0))
        if how != "ignore" and outside:
            bad = (status != 0) & (status != 501)
            if how == "nan":
                block[0][bad] = _np.nan
            else:
                _out_of_range(op, handle, how, status[bad].tolist(), n, None)
    if shape == ():
        values = [float(block[k, 0]) for k in range(nout)]
        if not op.is_record:
            return values[0]
        if op.has_status:
            values.append(Status.of(int(status[0])))
        return Record(op.name, op.record_fields, values)
    outputs = [block[k].reshape(shape) for k in range(nout)]
    if not op.is_record:
        return outputs[0]
    if op.has_status:
        outputs.append(status.reshape(shape))
    return Record(op.name, op.record_fields, outputs)


def _out_of_range(op, handle, how, statuses, total, value):
    """The errstate action for the states of one call outside the tables; the value (or NaN) of a scalar."""
    if how == "nan":
        return float("nan")
    _errstate.handle(op.name, how, statuses, total, _limits(handle), stacklevel=6)
    return value


def _limits(handle):
    """The tables' pressure range and the saturation temperatures at its ends, for the messages."""
    def value(name, *args):
        with _errstate.errstate("ignore"):
            return _evaluate(_BY_NAME[name], handle, args)

    plow, phigh = value("pbegin"), value("pend")
    return {"plow": plow, "phigh": phigh, "tlow": value("Ts_px", plow, 0.0), "thigh": value("Ts_px", phigh, 0.0),
            "xlow": value("qbegin"), "xhigh": value("qend")}


def _is_sequence(value):
    return hasattr(value, "__len__") and not isinstance(value, (str, bytes))


def _eval_lists(op, handle, args):
    """Without numpy: lists of results, scalars repeated along the sequences."""
    for a in args:
        if not (_is_scalar(a) or _is_sequence(a)):
            raise TypeError("%s: expected numbers or sequences of numbers, got %r" % (op.name, type(a).__name__))
    lengths = {len(a) for a in args if _is_sequence(a)}
    if len(lengths) > 1:
        raise ValueError("sequences of different lengths")
    n = lengths.pop()
    columns = [a if _is_sequence(a) else [a] * n for a in args]
    return [_eval_scalar(op, handle, row) for row in zip(*columns)]


def _evaluate(op, handle, args):
    if len(args) != len(op.inputs):
        raise TypeError("%s takes %d argument%s (%s), got %d" % (op.name, len(op.inputs),
                                                                  "" if len(op.inputs) == 1 else "s",
                                                                  ", ".join(op.inputs), len(args)))
    for a in args:
        if type(a) is not float and not _is_scalar(a):
            break
    else:
        return _eval_scalar(op, handle, args)
    if _np is not None:
        return _eval_array(op, handle, args)
    return _eval_lists(op, handle, args)


# ---- instances and data sets ----
def _declare(name, restype, argtypes):
    fn = getattr(_lib, name, None)
    if fn is not None:
        fn.restype = restype
        fn.argtypes = argtypes
    return fn


_create_dataset = _declare("createRefrigerantDataset", ctypes.c_void_p, [ctypes.c_char_p])
_instance_dataset = _declare("getInstanceDatasetName", ctypes.c_char_p, [ctypes.c_void_p])
_global_dataset = _declare("getDatasetName", ctypes.c_char_p, [])
_destroy = _declare("destroyRefrigerant", None, [ctypes.c_void_p])

# Instances are created once per data set and live until exit, so a thread still computing with a
# previous set never meets a freed instance.
_instances = {}
_instances_lock = threading.Lock()


def _instance_for(name):
    if _create_dataset is None:
        raise Error("%s has no data-set selection" % library_path)
    if not isinstance(name, str):
        raise TypeError("a data-set name is a str")
    if "\x00" in name:  # the library reads a C string: the name would end there
        raise ValueError("unknown data set %r: a name has no NUL character" % name)
    with _instances_lock:
        handle = _instances.get(name)
        if handle is None:
            handle = _create_dataset(name.encode())
            if not handle:
                raise ValueError("unknown data set %r" % name)
            _instances[name] = handle
        return handle


@atexit.register
def _release_instances():
    if _destroy is not None:
        for handle in _instances.values():
            _destroy(handle)
    _instances.clear()


class Refrigerant(object):
    """An instance of the library's property service on one data set, with every operation as a method.

        >>> cur = vuvo.Refrigerant("current")
        >>> cur.mu_px(1e5, -0.5), cur.dataset
    """

    def __init__(self, dataset):
        self._handle = _instance_for(dataset)

    @property
    def dataset(self):
        return _instance_dataset(self._handle).decode()


_default = {"handle": None}  # None: the library's global instance (InitialDll, VUVO_DATASET)


def set_dataset(name):
    """Makes the module-level functions use data set name ("original", "current", ...) from the next call.

    Raises ValueError for a set the library does not know (nothing changes then).
    """
    _default["handle"] = _instance_for(name)


def _check_dataset_variable():
    """The library falls back to the original set for a VUVO_DATASET it does not know; say so once, here."""
    value = os.environ.get("VUVO_DATASET")
    if not value:
        return
    try:
        _instance_for(value)
    except (ValueError, Error):
        import warnings

        warnings.warn("VUVO_DATASET=%r names no data set this library knows (original or current): vuvo uses %r"
                      % (value, dataset()), RuntimeWarning, stacklevel=3)


def dataset():
    """Name of the data set the module-level functions use."""
    handle = _default["handle"]
    if handle is not None:
        return _instance_dataset(handle).decode()
    if _global_dataset is None:
        return ""
    return _global_dataset().decode()


def _module_function(op):
    def call(*args):
        return _evaluate(op, _default["handle"], args)

    call.__name__ = call.__qualname__ = op.name
    call.__doc__ = _doc.docstring(op.name, op.inputs, op.outputs, op.has_status)
    return call


def _method(op):
    def call(self, *args):
        return _evaluate(op, self._handle, args)

    call.__name__ = op.name
    call.__qualname__ = "Refrigerant." + op.name
    call.__doc__ = _doc.docstring(op.name, op.inputs, op.outputs, op.has_status)
    return call


for _op in _OPERATIONS:
    globals()[_op.name] = _module_function(_op)
    setattr(Refrigerant, _op.name, _method(_op))
    __all__.append(_op.name)


# ---- the short state lists of the C exports (..._2): the full record, laid out as those exports do ----
def _short_state(full_name, temperature, density):
    full = globals()[full_name]
    fields = ("p", "x", temperature, "h", density, "s", "Cp", "mu", "lambda", "CpCv", "n_is", "c", "dTglide",
              "status")

    def call(a, b):
        rec = full(a, b)
        return Record(full_name + "2", fields, [rec[f] for f in fields])

    call.__name__ = full_name + "2"
    call.__doc__ = ("%s2(%s) -> record with the fields %s\n\nThe state as the C export %s2 lists it: the "
                    "record of %s with %s as its temperature and %s.") % (
                        full_name, ", ".join(_BY_NAME[full_name].inputs), ", ".join(fields), full_name, full_name,
                        temperature, "the density" if density == "rho" else "the specific volume")
    return call


for _pair, _t, _d in (("pdTsh", "T", "rho"), ("dTshx", "T", "rho"), ("TdTsh", "T", "rho"), ("TsdTsh", "Ts", "rho"),
                      ("hdTsh", "T", "rho"), ("vdTsh", "T", "v"), ("sdTsh", "T", "rho")):
    if "computeGenValues_" + _pair in _BY_NAME:
        globals()["computeGenValues_%s2" % _pair] = _short_state("computeGenValues_" + _pair, _t, _d)
        __all__.append("computeGenValues_%s2" % _pair)

# ---- texts ----
for _name, _size in (("getName", 64), ("getVersionInfo", 64), ("getUnitInfo", 64), ("getFldFileInfo", 64)):
    def _text(_fn=getattr(_lib, _name), _size=_size):
        buf = ctypes.create_string_buffer(_size)
        _fn(buf)
        return buf.value.decode()

    _text.__name__ = _name
    _text.__doc__ = "%s() -> the library's text of that name." % _name
    globals()[_name] = _text
    __all__.append(_name)

# ---- interpolation switch ----
_bilinear = ctypes.c_bool.in_dll(_lib, "Use_bilinear")
_accurate = ctypes.c_bool.in_dll(_lib, "Use_accurate")
_MODES = ("bilinear", "bicubic", "accurate")


def set_interpolation(mode):
    """Selects the interpolation of every lookup from the next call: "bilinear" (the default, fastest),
    "bicubic", or "accurate" (bicubic without its errors next to the saturation lines; see the README).

    The switches are the library's globals Use_bilinear and Use_accurate: set them while no other thread
    is computing.
    """
    if mode not in _MODES:
        raise ValueError("interpolation must be one of %s, not %r" % (", ".join(_MODES), mode))
    _bilinear.value = mode == "bilinear"
    _accurate.value = mode == "accurate"


def interpolation():
    """The interpolation in use: "bilinear", "bicubic" or "accurate"."""
    if _bilinear.value:
        return "bilinear"
    return "accurate" if _accurate.value else "bicubic"


def set_bicubic(enabled=True):
    """Switches every lookup to bicubic interpolation (or back to bilinear) from the next call: the same as
    set_interpolation("bicubic") or set_interpolation("bilinear").
    """
    set_interpolation("bicubic" if enabled else "bilinear")


def bicubic():
    """True while lookups interpolate bicubically (not in the accurate mode)."""
    return interpolation() == "bicubic"


# ---- the state from any two properties ----
from . import _state  # noqa: E402

state = _state.install(sys.modules[__name__])
__all__.append("state")

# ---- PropsSI-style calls (string keys, mass-based SI) on the state entry ----
from ._propssi import PropsSI, PhaseSI  # noqa: E402

__all__ += ["PropsSI", "PhaseSI"]

_check_dataset_variable()
