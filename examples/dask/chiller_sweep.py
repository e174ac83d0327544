#!/usr/bin/env python3
"""A chiller cycle over a grid of evaporating and condensing temperatures, evaluated with dask arrays.

The grid (1e7 cycles by default) is cut into chunks; each chunk goes to a worker process, which runs
the whole cycle for it through the vuvo module's array calls. The cycle: saturated evaporation at Te,
superheat at the compressor inlet, compression with an isentropic efficiency, condensation at Tc,
subcooling, isenthalpic expansion.

    python3 examples/dask/chiller_sweep.py                        # local cluster, 4 worker processes
    python3 examples/dask/chiller_sweep.py --workers 1 2 4        # the same sweep timed on 1, 2, 4 workers
    python3 examples/dask/chiller_sweep.py --scheduler tcp://head:8786   # a running dask cluster
    python3 examples/dask/chiller_sweep.py --check --grid 120x100 # small run compared with one process

On a cluster every worker needs the vuvo module on its Python path and VUVO_LIBRARY (or an installed
library); the script itself only talks to the scheduler.
"""
import argparse
import logging
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE_MODULE = os.path.join(HERE, "..", "..", "python")

SUPERHEAT = 5.0  # K at the compressor inlet
SUBCOOLING = 3.0  # K at the condenser outlet
ETA_IS = 0.7  # isentropic efficiency of the compressor
OUTPUTS = ("COP", "q_evap", "w_comp", "T_discharge", "x_evap_in")


def cycle(Te, Tc):
    """The cycle at evaporating temperatures Te and condensing temperatures Tc [K] (arrays that broadcast).

    Returns an array stacking COP [1], q_evap and w_comp [J/kg], T_discharge [K] and the quality at the
    evaporator inlet x_evap_in [1] along a new first axis.
    """
    import numpy as np
    import vuvo

    p_evap = vuvo.p_Tx(Te, 1.0)  # saturation pressures (the same at x = 0 and 1 for this pure fluid)
    p_cond = vuvo.p_Tx(Tc, 0.0)
    h1 = vuvo.h_pT(p_evap, Te + SUPERHEAT)  # compressor inlet
    s1 = vuvo.s_ph(p_evap, h1)
    h2 = h1 + (vuvo.h_ps(p_cond, s1) - h1) / ETA_IS  # compressor outlet
    h3 = vuvo.h_pT(p_cond, Tc - SUBCOOLING)  # condenser outlet = evaporator inlet enthalpy
    q_evap, w_comp = h1 - h3, h2 - h1
    return np.stack([q_evap / w_comp, q_evap, w_comp, vuvo.T_ph(p_cond, h2), vuvo.x_ph(p_evap, h3)])


def cycle_block(Te, Tc):
    """One chunk: Te of shape (m, 1), Tc of shape (1, k) -> (5, m, k)."""
    return cycle(Te, Tc)


def parse_grid(text):
    n_e, n_c = (int(v) for v in text.lower().split("x"))
    return n_e, n_c


def axes(n_e, n_c):
    """Evaporating temperatures down a column, condensing temperatures along a row [K]."""
    import numpy as np

    return np.linspace(250.0, 290.0, n_e)[:, None], np.linspace(300.0, 340.0, n_c)[None, :]


def sweep(da, n_e, n_c, chunk):
    """The lazy (5, n_e, n_c) result of the grid, chunk x chunk cycles per task."""
    Te, Tc = (da.from_array(axis, chunks=chunk) for axis in axes(n_e, n_c))
    return da.map_blocks(cycle_block, Te, Tc, new_axis=0, chunks=((len(OUTPUTS),), Te.chunks[0], Tc.chunks[1]),
                         dtype=float)


def summarise(result):
    """Reductions done on the cluster: only a few numbers travel back."""
    import dask

    cop = result[0]
    return dask.compute(cop.mean(), cop.min(), cop.max(), result[3].max(), (~(cop > 0)).sum())


def worker_environment():
    """Lets worker processes started here import vuvo from the source tree when it is not installed."""
    try:
        import vuvo  # noqa: F401
    except ImportError:
        sys.path.insert(0, SOURCE_MODULE)
        import vuvo  # noqa: F401
    module_dir = os.path.dirname(os.path.dirname(os.path.abspath(vuvo.__file__)))
    path = os.environ.get("PYTHONPATH", "")
    if module_dir not in path.split(os.pathsep):
        os.environ["PYTHONPATH"] = module_dir + (os.pathsep + path if path else "")
    os.environ.setdefault("VUVO_LIBRARY", vuvo.library_path)


def check(result, n_e, n_c):
    """The gathered grid equals one in-process evaluation, bit for bit, and behaves like a chiller."""
    import numpy as np

    got = result.compute()
    Te, Tc = axes(n_e, n_c)
    expected = cycle(Te, Tc)
    if not np.array_equal(got, expected):
        raise SystemExit("check failed: the cluster's grid differs from the in-process one (%d of %d values)"
                         % (np.count_nonzero(got != expected), got.size))
    cop = got[0]
    if not (np.all(np.diff(cop, axis=0) > 0) and np.all(np.diff(cop, axis=1) < 0)):
        raise SystemExit("check failed: COP should rise with Te and fall with Tc")
    if not (np.all(got[3] > Tc) and np.all((got[4] > 0) & (got[4] < 1))):
        raise SystemExit("check failed: discharge above Tc and a two-phase evaporator inlet expected")
    print("check: %d cycles equal the in-process evaluation bit for bit; COP %.3f .. %.3f" % (cop.size, cop.min(),
                                                                                           cop.max()))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--grid", default="4000x2500", help="evaporating x condensing points (default 4000x2500)")
    parser.add_argument("--chunk", type=int, default=500, help="cycles per chunk side (default 500)")
    parser.add_argument("--workers", type=int, nargs="+", default=[4], help="worker processes; several: time each")
    parser.add_argument("--scheduler", help="address of a running dask scheduler instead of a local cluster")
    parser.add_argument("--check", action="store_true", help="compare with an in-process evaluation (small grids)")
    args = parser.parse_args()
    # Skipped only where the packages are not installed at all; an installed one that fails to import is an error.
    import importlib.util
    absent = [name for name in ("dask", "distributed") if importlib.util.find_spec(name) is None]
    if absent:
        print("skipped: %s not installed for %s; scripts/deps.sh installs python3-dask python3-distributed"
              % (" and ".join(absent), sys.executable))
        raise SystemExit(77)
    import dask.array as da
    from dask.distributed import Client, LocalCluster
    worker_environment()
    n_e, n_c = parse_grid(args.grid)
    result = sweep(da, n_e, n_c, args.chunk)
    print("grid %d x %d = %d cycles in %d chunks" % (n_e, n_c, n_e * n_c, result.npartitions))

    runs = [None] if args.scheduler else args.workers
    for workers in runs:
        if args.scheduler:
            cluster, client = None, Client(args.scheduler)
            workers = len(client.scheduler_info()["workers"])
        else:
            cluster = LocalCluster(n_workers=workers, threads_per_worker=1, processes=True, dashboard_address=":0",
                                   silence_logs=logging.ERROR)
            client = Client(cluster)
        try:
            client.run(lambda: __import__("vuvo").__version__)  # every worker loads the library before timing
            start = time.perf_counter()
            mean, low, high, t_max, bad = summarise(result)
            elapsed = time.perf_counter() - start
            print("%d worker%s: %.2f s, %.2f M cycles/s; COP mean %.3f (%.3f .. %.3f), discharge up to %.1f K, "
                  "%d cycles without a COP" % (workers, "" if workers == 1 else "s", elapsed,
                                               n_e * n_c / elapsed / 1e6, mean, low, high, t_max, bad))
            if args.check:
                check(result, n_e, n_c)
                pids = set(client.run(os.getpid).values())
                if len(pids) != workers or os.getpid() in pids:
                    raise SystemExit("check failed: expected %d worker processes, got %s" % (workers, pids))
        finally:
            client.close()
            if cluster is not None:
                cluster.close()


if __name__ == "__main__":
    main()
