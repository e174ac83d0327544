#!/usr/bin/env python3
"""Cost of one vuvo.PropsSI call on an array against the batch call of the state entry it rests on.

    VUVO_LIBRARY=build/vuvO1233di.so PYTHONPATH=python /usr/bin/python3 bench/python_propssi.py [--states 1000000]

For each case, random valid states (inside the tables, a record status 0 or 501): the bare vuvBatchEval call of the state entry's operation on prepared
arrays (the C cost, every field of the record) and vuvo.PropsSI(key, name1, value1, name2, value2) on numpy
arrays (key parsing, the status check, the output's derivation and the arrays included), best of several
repeats, in each interpolation mode. The results are compared with the batch call's field first.
"""
import argparse
import ctypes
import os
import sys
import time

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "python"))
import vuvo  # noqa: E402


def best(fn, repeats):
    times = []
    for _ in range(repeats):
        start = time.perf_counter()
        fn()
        times.append(time.perf_counter() - start)
    return min(times)


def valid_states(n, single_phase, seed=23):
    """(p, x) of n random states inside the valid region of the mode in use (record status 0 or 501), p
    log-uniform, x over liquid, dome and vapour; only liquid and vapour where single_phase."""
    rng = np.random.default_rng(seed)
    ps, xs, count = [], [], 0
    while count < n:
        p = np.exp(rng.uniform(np.log(5e3), np.log(2e6), 2 * n))
        x = rng.uniform(-2.12, 2.12, 2 * n)
        status = vuvo.computeGenValues_px(p, x).status
        keep = (status == 0) | (status == 501)
        if single_phase:
            keep &= (x < 0.0) | (x > 1.0)
        ps.append(p[keep])
        xs.append(x[keep])
        count += int(keep.sum())
    return np.concatenate(ps)[:n], np.concatenate(xs)[:n]


def c_batch_call(op_name, a, b):
    """The bare batch call of op_name on (a, b): a function doing it, and its outputs by field name."""
    lib = ctypes.CDLL(vuvo.library_path)
    lib.vuvBatchFind.argtypes = [ctypes.c_char_p]
    op = lib.vuvBatchFind(op_name.encode())
    assert op >= 0, op_name
    nout = lib.vuvBatchOutputs(op)
    lib.vuvBatchOutputName.restype = ctypes.c_char_p
    names = [lib.vuvBatchOutputName(op, k).decode() for k in range(nout)]
    out = np.empty((nout, a.size))
    status = np.empty(a.size, dtype=np.int32)
    pointers = (ctypes.c_void_p * nout)(*[out[k].ctypes.data for k in range(nout)])
    strides = (ctypes.c_ssize_t * nout)(*([8] * nout))
    fn = lib.vuvBatchEval
    fn.restype = ctypes.c_int
    fn.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_size_t, ctypes.c_void_p, ctypes.c_ssize_t,
                   ctypes.c_void_p, ctypes.c_ssize_t, ctypes.c_void_p, ctypes.c_void_p, ctypes.c_void_p,
                   ctypes.c_ssize_t]
    args = (None, op, a.size, a.ctypes.data, 8, b.ctypes.data, 8, ctypes.addressof(pointers),
            ctypes.addressof(strides), status.ctypes.data, 4)

    def call(_keep=(pointers, strides, out, status, a, b)):  # what the addresses point at outlives every call
        rc = fn(*args)
        assert rc == 0, rc

    call()
    return call, dict(zip(names, out)), status


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--states", type=int, default=1000000)
    parser.add_argument("--repeats", type=int, default=5)
    args = parser.parse_args()
    n = args.states
    print("one PropsSI call on %d random valid states against the state entry's batch call (%s, numpy %s, "
          "library %s)" % (n, sys.executable, np.__version__, vuvo.__version__))
    for mode in ("bilinear", "bicubic"):
        vuvo.set_interpolation(mode)
        p, x = valid_states(n, single_phase=False)
        ps, xs = valid_states(n, single_phase=True)  # (p, T) fixes no state inside the dome
        T, h, s = vuvo.T_px(ps, xs), vuvo.h_px(p, x), vuvo.s_px(p, x)
        few = max(n // 100, 1)  # the (h, s) search costs tens of microseconds a state: fewer states
        cases = [("H", "P", ps, "T", T, "state_pT", "h"),
                 ("T", "P", p, "H", h, "state_ph", "T"),
                 ("D", "P", p, "S", s, "state_ps", "v"),
                 ("T", "H", h[:few], "S", s[:few], "state_hs", "T")]
        print("%s:" % mode)
        for key, n1, a, n2, b, op, field in cases:
            c_call, c_out, c_status = c_batch_call(op, a, b)
            got = vuvo.PropsSI(key, n1, a, n2, b)
            ok = (c_status == 0) | (c_status == 501)
            expected = 1.0 / c_out[field] if key == "D" else c_out[field]
            np.testing.assert_array_equal(got[ok], expected[ok])  # the bits of the batch call
            assert np.isnan(got[~ok]).all()
            t_c = best(c_call, args.repeats)
            t_py = best(lambda: vuvo.PropsSI(key, n1, a, n2, b), args.repeats)
            print("  PropsSI(%r, %r, .., %r, ..)  batch %-9s %9.2f ms  PropsSI %9.2f ms  %.3fx  (%d of %d "
                  "answered)" % (key, n1, n2, op, t_c * 1e3, t_py * 1e3, t_py / t_c, int(ok.sum()), a.size))
    vuvo.set_interpolation("bilinear")


if __name__ == "__main__":
    import warnings

    warnings.simplefilter("ignore", RuntimeWarning)  # states the entry does not answer are NaN, as intended
    main()
