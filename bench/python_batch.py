#!/usr/bin/env python3
"""Speed of the Python module against the C batch call it wraps, and its scaling over threads.

    VUVO_LIBRARY=build/vuvO1233di.so PYTHONPATH=python /usr/bin/python3 bench/python_batch.py [--states 1000000]

Times T_ph over random in-table states: the bare vuvBatchEval call on prepared arrays (the C cost) and
vuvo.T_ph(p, h) on numpy arrays (argument checks, broadcasting, output allocation included), best of
several repeats, with the out-of-range check skipped (errstate "ignore") and as by default; then the same work split over 1, 2 and 4 threads.
"""
import argparse
import ctypes
import os
import sys
import threading
import time
import warnings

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


def states(n, seed=11):
    rng = np.random.default_rng(seed)
    p = np.exp(rng.uniform(np.log(1e4), np.log(1.9e6), 2 * n))
    x = rng.uniform(-1.0, 2.0, 2 * n)
    inside = np.isin(vuvo.computeGenValues2_px(p, x).status, (0, 501))  # x inside the valid range of its p
    p, x = p[inside][:n], x[inside][:n]
    with vuvo.errstate(out_of_range="raise"):
        return p, vuvo.h_px(p, x)  # in-table enthalpies of those pressures


def c_batch_call(p, h):
    lib = ctypes.CDLL(vuvo.library_path)
    lib.vuvBatchFind.argtypes = [ctypes.c_char_p]
    op = lib.vuvBatchFind(b"T_ph")
    out = np.empty_like(p)
    pointers = (ctypes.c_void_p * 1)(out.ctypes.data)
    strides = (ctypes.c_ssize_t * 1)(8)
    fn = lib.vuvBatchEval
    fn.restype = ctypes.c_int
    fn.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_size_t, ctypes.c_void_p, ctypes.c_ssize_t,
                   ctypes.c_void_p, ctypes.c_ssize_t, ctypes.c_void_p, ctypes.c_void_p, ctypes.c_void_p,
                   ctypes.c_ssize_t]
    args = (None, op, p.size, p.ctypes.data, 8, h.ctypes.data, 8, ctypes.addressof(pointers),
            ctypes.addressof(strides), None, 0)

    def call(_keep=(pointers, strides)):  # the arrays behind the addresses must outlive every call
        rc = fn(*args)
        assert rc == 0, rc

    call()
    return call, out


def threaded(p, h, nthreads):
    parts = list(zip(np.array_split(p, nthreads), np.array_split(h, nthreads)))

    def run():
        threads = [threading.Thread(target=vuvo.T_ph, args=part) for part in parts]
        for t in threads:
            t.start()
        for t in threads:
            t.join()

    return run


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--states", type=int, default=1000000)
    parser.add_argument("--repeats", type=int, default=9)
    args = parser.parse_args()
    n = args.states
    p, h = states(n)
    c_call, c_out = c_batch_call(p, h)
    np.testing.assert_array_equal(vuvo.T_ph(p, h), c_out)  # the module gives the bits of the C call

    t_c = best(c_call, args.repeats)
    with vuvo.errstate(out_of_range="ignore"):
        t_py = best(lambda: vuvo.T_ph(p, h), args.repeats)
    # the default: every state's validity checked, a warning where some lie outside the tables (shown once)
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", RuntimeWarning)
        t_checked = best(lambda: vuvo.T_ph(p, h), args.repeats)
    few = 20000
    t_scalar = best(lambda: [vuvo.T_ph(a, b) for a, b in zip(p[:few].tolist(), h[:few].tolist())], 3) / few
    print("T_ph, %d random in-table states (%s, numpy %s, library %s)" % (n, sys.executable, np.__version__,
                                                                          vuvo.__version__))
    print("  C batch call (vuvBatchEval)      %8.2f ms  %6.1f ns/state" % (t_c * 1e3, t_c / n * 1e9))
    print("  vuvo.T_ph(p, h) on numpy arrays  %8.2f ms  %6.1f ns/state  %.2fx the C call" % (t_py * 1e3,
                                                                                          t_py / n * 1e9,
                                                                                          t_py / t_c))
    print("  vuvo.T_ph(p, h) checked (default) %7.2f ms  %6.1f ns/state  %+.0f %% for the out-of-range check"
          % (t_checked * 1e3, t_checked / n * 1e9, (t_checked / t_py - 1.0) * 100.0))
    print("  vuvo.T_ph(p, h) one float pair   %8.2f us per call" % (t_scalar * 1e6))

    big_p, big_h = states(4 * n, seed=12)
    one = best(threaded(big_p, big_h, 1), 3)
    print("T_ph, %d states split over threads (the interpreter lock is released during each call):" % (4 * n))
    for k in (1, 2, 4):
        t = one if k == 1 else best(threaded(big_p, big_h, k), 3)
        print("  %d thread%s  %8.2f ms  speed-up %.2f" % (k, " " if k == 1 else "s", t * 1e3, one / t))


if __name__ == "__main__":
    main()
