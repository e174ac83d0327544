"""How weakly the liquid pairs fix the pressure: the README's figures.

For each pair (a, b) of T, h, s, v, at subcooled states over the table, the largest pressure change
that leaves both inputs unchanged to within da and db:
    dp = (da |b_x| + db |a_x|) / |a_p b_x - a_x b_p|
with the partial derivatives along p and x taken from the library by central differences, for two
choices of da, db: the table's accuracy (the 7 significant digits of the 32-bit floats it stores: 1e-7
of the value, of 1e5 J/kg for h and 1e3 J/(kg K) for s near zero) and the state entry's tolerance
(1e-6 K, 1e-3 J/kg, 1e-6 J/(kg K), 1e-8 of v). Prints the median and the 10 % and 90 % quantiles of
dp per pair.

    VUVO_LIBRARY=build/vuvO1233di.so /usr/bin/python3 bench/liquid_pairs.py
"""
import os
import sys

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "python"))
import vuvo  # noqa: E402

PAIRS = [("T", "h"), ("T", "v"), ("h", "s"), ("h", "v"), ("v", "s"), ("T", "s")]
SCALE = {"T": 0.0, "h": 1e5, "s": 1e3, "v": 0.0}


def quantity(name, p, x):
    return {"T": vuvo.T_px, "h": vuvo.h_px, "s": vuvo.s_px, "v": vuvo.v_px}[name](p, x)


def main():
    rng = np.random.default_rng(20)
    p = np.exp(rng.uniform(np.log(1e4), np.log(1.9e6), 20000))
    x = rng.uniform(-1.5, -0.02, p.size)
    ok = np.isin(vuvo.computeGenValues_px(p, x).status, (0,))
    # keep states whose neighbourhood is valid too
    for dp, dx in ((1.01, 0.0), (0.99, 0.0), (1.0, 0.01), (1.0, -0.01)):
        ok &= np.isin(vuvo.computeGenValues_px(p * dp, x + dx).status, (0,))
    p, x = p[ok], x[ok]
    ep, ex = 1e-3, 1e-3
    print("subcooled states: %d (p 10 kPa..1.9 MPa, x -1.5..-0.02), %s mode" % (p.size, vuvo.interpolation()))
    print("dp in kPa, median [10 %..90 %], and the median relative to p")
    print("%-6s | %-36s | %-36s" % ("pair", "to the table's 7 digits", "to the entry's tolerance"))
    for a, b in PAIRS:
        d = {}
        for q in (a, b):
            d[q + "p"] = (quantity(q, p * (1 + ep), x) - quantity(q, p * (1 - ep), x)) / (2 * ep * p)
            d[q + "x"] = (quantity(q, p, x + ex) - quantity(q, p, x - ex)) / (2 * ex)
            value = np.abs(quantity(q, p, x))
            d[q] = np.maximum(value, SCALE[q]) * 1e-7
            d[q + "tol"] = value * 1e-8 if q == "v" else np.full(p.size, {"T": 1e-6, "h": 1e-3, "s": 1e-6}[q])
        det = np.abs(d[a + "p"] * d[b + "x"] - d[a + "x"] * d[b + "p"])
        cells = []
        for suffix in ("", "tol"):
            dp = (d[a + suffix] * np.abs(d[b + "x"]) + d[b + suffix] * np.abs(d[a + "x"])) / det
            q10, q50, q90 = np.percentile(dp, (10, 50, 90))
            cells.append("%8.3f [%7.3f..%8.3f] %8.1e" % (q50 / 1e3, q10 / 1e3, q90 / 1e3, np.median(dp / p)))
        print("%-6s | %s | %s" % (a + "," + b, cells[0], cells[1]))


if __name__ == "__main__":
    main()
