"""Out-of-range values flagged the way numpy flags floating-point errors.

A value operation (T_ph, p_Tx, T_px, ...) answers at a state: (p, x) itself, (p, x_ph(p, h)), or the state a
search finds. Where that state lies outside the tables the number is extrapolated, and the library says so in
the state's validity (vuvBatchEvalChecked). What happens then is chosen with

    vuvo.seterr(out_of_range="warn")              # the module default: "ignore", "warn", "raise" or "nan"
    with vuvo.errstate(out_of_range="raise"):     # for a block, in this thread
        ...

"warn" (the default) issues one RuntimeWarning per call naming the operation, how many of its states lie
outside the tables and the range they left; "raise" raises vuvo.OutOfRangeError with that text; "nan" puts
NaN in place of those values; "ignore" does nothing and skips the check. Records and solvers carry their
status and are not affected.
"""
import contextlib
import threading
import warnings

MODES = ("ignore", "warn", "raise", "nan")

_default = {"out_of_range": "warn"}
_local = threading.local()


class OutOfRangeError(FloatingPointError):
    """Values of states outside the tables, under errstate(out_of_range="raise")."""


def _check_mode(mode):
    if mode not in MODES:
        raise ValueError("out_of_range must be one of %s, got %r" % (", ".join(repr(m) for m in MODES), mode))
    return mode


def mode():
    """The out_of_range mode in force in this thread."""
    stack = getattr(_local, "stack", None)
    return stack[-1] if stack else _default["out_of_range"]


def geterr():
    """The out_of_range mode in force, as a dict (like numpy.geterr)."""
    return {"out_of_range": mode()}


def seterr(out_of_range=None):
    """Sets the module default (for every thread without an errstate block); returns the previous settings."""
    old = {"out_of_range": _default["out_of_range"]}
    if out_of_range is not None:
        _default["out_of_range"] = _check_mode(out_of_range)
    return old


@contextlib.contextmanager
def errstate(out_of_range):
    """Within the block, values of states outside the tables are handled as out_of_range says, in this thread."""
    _check_mode(out_of_range)
    stack = getattr(_local, "stack", None)
    if stack is None:
        stack = _local.stack = []
    stack.append(out_of_range)
    try:
        yield
    finally:
        stack.pop()


# What each status says about the range a state left.
_RANGES = {
    302: "pressure outside the tables ({plow:g} to {phigh:g} Pa)",
    303: "quality x outside the valid range of its pressure (at most {xlow:g} to {xhigh:g})",
    304: "saturation temperature outside the tables ({tlow:.6g} to {thigh:.6g} K)",
}


def message(name, statuses, total, limits):
    """The text of a warning or error: the operation, the count and the ranges left, by status."""
    counts = {}
    for s in statuses:
        counts[s] = counts.get(s, 0) + 1
    parts = []
    for s in sorted(counts):
        what = _RANGES.get(s, "no valid state found (status %d)" % s).format(**limits)
        parts.append("%d with %s" % (counts[s], what))
    n = sum(counts.values())
    return "vuvo.%s: %d of %d state%s outside the tables, the value%s extrapolated: %s" % (
        name, n, total, "" if total == 1 else "s", " is" if n == 1 else "s are", "; ".join(parts))


def handle(name, how, statuses, total, limits, stacklevel=2):
    """Warns or raises for the out-of-range states of one call (how is "warn" or "raise")."""
    text = message(name, statuses, total, limits)
    if how == "raise":
        raise OutOfRangeError(text)
    warnings.warn(text, RuntimeWarning, stacklevel=stacklevel)
