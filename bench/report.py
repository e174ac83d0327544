#!/usr/bin/env python3
"""Turns one vuv_bench run (--benchmark_out_format=json) into the performance table of the library.

For every operation: ns per call in the four combinations of interpolation mode (bilinear, bicubic) and
access pattern (random: a fresh cell on every call; march: the neighbouring states of a host marching
along a pipe), the multiple of the calibrated floor (one inline bilinear lookup with one std::log at the
same states), and the ratio to the equation of state answering the same question in the same run.
Then the targets, and, with --memory-host, resident memory, heap and load time of the library.

Usage: report.py results.json [--memory-host HOST LIBRARY BASELINE] [--loads N] [--build-type TYPE]
Python standard library only.
"""
import argparse
import json
import re
import subprocess
import sys

FAMILIES = [
    ("forward", "Forward scalar operations at (p, x)"),
    ("derivative", "Partial derivatives at (p, x)"),
    ("record", "Property records at (p, x)"),
    ("pipe", "Pipe records at (p, x)"),
    ("ph", "Operations at (p, h) (x_ph based)"),
    ("solver", "State solvers"),
    ("state", "State records from other input pairs"),
    ("state_entry", "State entry vuvState (any two properties)"),
]
COMBOS = [("bilinear", "random"), ("bilinear", "march"), ("bicubic", "random"), ("bicubic", "march")]

SAT_STATE_STEMS = {"hsl", "hsv", "rhosl", "rhosv", "ssl", "ssv", "Cpsl", "Cpsv", "csl", "csv"}
SAT_TRANSPORT_STEMS = {"musl", "musv", "lambdasl", "lambdasv", "sigma"}
TRANSPORT_STEMS = {"mu", "lambda", "nu", "Pr"}
NO_EOS_QUESTION = {"dTglide_p", "cliq_px", "computeConcentration_px", "drhodp_ph", "drhodh_ph"}


def eos_question(op, family):
    """The EOS row answering the same question as the operation, or None when none was measured."""
    if op in NO_EOS_QUESTION:
        return None
    stem, _, pair = op.rpartition("_")
    if family in ("record", "pipe"):
        slope = "d" if ("Dx" in op or "Dp" in op) else ""
        if "Sat" in op:
            return slope + ("sat_state_p" if "Thermal" in op else "sat_p")
        return slope + ("state_px" if "Thermal" in op else "all_px")
    if family == "derivative":
        # d<stem>d<x|p|h>[2]_px: the slope of one property
        base = re.sub(r"d[xph]2?$", "", stem)[1:]
        if base in SAT_STATE_STEMS:
            return "dsat_state_p"
        if base in SAT_TRANSPORT_STEMS:
            return "dsat_p"
        return "dall_px" if base in TRANSPORT_STEMS else "dstate_px"
    if family == "forward":
        if stem in SAT_STATE_STEMS:
            return "sat_state_p"
        if stem in SAT_TRANSPORT_STEMS:
            return "sat_p"
        return "all_px" if stem in TRANSPORT_STEMS else "state_px"
    if family == "ph":
        return "all_ph" if stem in TRANSPORT_STEMS else "state_ph"
    if family == "state" and pair in ("ph", "pT"):
        return "sat_p" if "Sat" in op else "all_" + pair
    if family == "solver" and op in ("x_pT", "h_pT"):
        return "state_pT"
    if op == "p_Tsx":
        return "sat_T"
    return None


COUNTERS = {}  # row name -> the numeric fields of its chosen run (user counters among them)


def load_rows(path):
    with open(path) as f:
        data = json.load(f)
    # With repetitions: the fastest repetition where a row computes it, else the median, else the first run.
    rank = {"min": 3, "median": 2}
    rows, best = {}, {}
    for b in data["benchmarks"]:
        if b.get("error_occurred"):
            continue
        kind = b.get("aggregate_name", "") if b.get("run_type") == "aggregate" else "run"
        if kind not in rank and kind != "run":
            continue
        name = re.sub(r"/min_time:[0-9.]+", "", b.get("run_name", b["name"]))
        scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}[b.get("time_unit", "ns")]
        level = rank.get(kind, 1)
        if best.get(name, 0) >= level:
            continue
        best[name] = level
        rows[name] = (b["cpu_time"] * scale, b.get("label", ""), b.get("floor_ns"))
        COUNTERS[name] = {k: v for k, v in b.items() if isinstance(v, (int, float))}
    return data["context"], rows


def floors(w, rows, lib):
    """How far the targets above can be reached with every result bit kept: the lookups' and the solvers'
    least cost from the Floor rows of bench_floors.cpp, measured in the same run."""
    def ns(name):
        return rows.get(name, (None,))[0]

    bil, bic, flat = (ns("Floor/%s/independent" % c) for c in ("bilinear_cell", "bicubic_cell", "bicubic_cell_flat_x"))
    step = ns("Floor/newton_step_bilinear/chained")
    if not (bil and bic):
        return
    w("")
    w("== Floors with every bit kept (bench_floors.cpp, same run) ==")
    differing = COUNTERS.get("Floor/bicubic_cell/independent", {}).get("differing_from_kernel")
    w("arithmetic of one value, cell data in L1: bilinear %.1f ns, bicubic %.1f ns (its bits differ from the"
      " kernel's on %s of 64 cells), rows constant in x %s ns" % (bil, bic, "%d" % differing if differing is not None
                                                                   else "?", "%.1f" % flat if flat else "-"))
    if step:
        w("one Newton step of x_pT at a fixed row, each step waiting for the last: %.1f ns" % step)

    def bound(title, items, limit):
        # items: (op, access, least ns, denominator ns)
        worst = None
        for op, acc, least, den in items:
            if least is None or not den:
                continue
            r = least / den
            worst = r if worst is None else max(worst, r)
            w("    %-28s %-7s at least %7.1f ns = %5.2fx" % (op, acc, least, r))
        verdict = "-" if worst is None else ("reachable" if worst <= limit else "NOT reachable")
        w("%-58s %s (target %.1fx, least %s)" % (title, verdict, limit, "-" if worst is None else "%.2fx" % worst))

    def t(op, mode, acc):
        return lib.get(op, {}).get((mode, acc))

    # Bicubic T_px: the bilinear lookup with its arithmetic replaced by the bicubic one; nothing else is dearer.
    items = [("T_px", acc, t("T_px", "bilinear", acc) - bil + bic, t("T_px", "bilinear", acc))
             for acc in ("random", "march") if t("T_px", "bilinear", acc)]
    bound("bicubic T_px against bilinear", items, 2.0)
    # Bicubic x_ph: at least the saturated-vapour value in full (rows constant in x) on top of the bilinear
    # form without its two values; the liquid value at x = 0 is taken as free.
    if flat:
        items = [("x_ph", acc, t("x_ph", "bilinear", acc) - 2 * bil + flat, t("x_ph", "bilinear", acc))
                 for acc in ("random", "march") if t("x_ph", "bilinear", acc)]
        bound("bicubic x_ph against bilinear", items, 2.5)
    # Bilinear (p, T): x_pT's counted steps, each at least one chained step, then the (p, x) operation.
    if step:
        items = []
        for op, follow in (("h_pT", "h_px"), ("computeGenValues_pT", "computeGenValues_px")):
            for acc in ("random", "march"):
                steps = COUNTERS.get("Floor/x_pT_steps/" + acc, {}).get("steps")
                mismatches = COUNTERS.get("Floor/x_pT_steps/" + acc, {}).get("mismatches")
                f, h = t(follow, "bilinear", acc), t("h_px", "bilinear", acc)
                if steps is None or not f or not h:
                    continue
                if mismatches:
                    w("    (x_pT's steps at %s states are counted by a loop that differs from it on %d states)"
                      % (acc, mismatches))
                items.append((op, acc, steps * step + f, h))
        if items:
            w("  x_pT steps per solve: random %s, march %s" % tuple(
                "%.2f" % COUNTERS.get("Floor/x_pT_steps/" + a, {}).get("steps", float("nan"))
                for a in ("random", "march")))
        bound("bilinear h_pT and computeGenValues_pT against h_px", items, 3.0)


def cpu_model():
    info = {}
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                key, _, value = line.partition(":")
                key = key.strip()
                if key in ("model name", "cpu family", "model", "stepping") and key not in info:
                    info[key] = value.strip()
    except OSError:
        return "unknown CPU"
    return "%s (family %s, model %s, stepping %s)" % (
        info.get("model name", "?"), info.get("cpu family", "?"), info.get("model", "?"), info.get("stepping", "?"))


def fmt_ns(ns):
    if ns is None:
        return "-"
    if ns >= 1e5:
        return "%.0fk" % (ns / 1e3)
    if ns >= 1e3:
        return "%.2fk" % (ns / 1e3)
    return "%.1f" % ns


def fmt_mult(m):
    if m is None:
        return "-"
    return "%.1f" % m if m < 100 else "%.0f" % m


def fmt_eos(lib, eos):
    """lib/EOS as 1/N while the library is faster; as a plain multiple (e.g. 1.6) where it is slower."""
    if lib is None or eos is None:
        return "-"
    if lib >= eos:
        return "%.1f" % (lib / eos)
    return "1/%.0f" % (eos / lib)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("results")
    ap.add_argument("--memory-host", nargs=3, metavar=("HOST", "LIBRARY", "BASELINE"))
    ap.add_argument("--loads", type=int, default=300)
    ap.add_argument("--build-type", default="")
    args = ap.parse_args()

    context, rows = load_rows(args.results)
    # The floor rows of bench_forward.cpp, by name: cold (random states) and warm (a few cells in L1).
    named_floor = {acc: rows.get("Forward/floor_bilinear_log/" + name, (None, "", None))[0]
                   for acc, name in (("random", "cold"), ("march", "warm"))}
    floor = dict(named_floor)
    local_floor = {}  # op -> {combo: the floor the row measured next to itself}
    eos = {}
    lib = {}  # op -> {combo: ns}
    family_of = {}
    order = []
    exports = {}
    others = {}
    for name, (ns, label, row_floor) in rows.items():
        parts = name.split("/")
        if parts[0] == "Lib" and len(parts) == 4:
            op = parts[1]
            if op not in lib:
                lib[op] = {}
                order.append(op)
            lib[op][(parts[2], parts[3])] = ns
            local_floor.setdefault(op, {})[(parts[2], parts[3])] = row_floor
            family_of[op] = label
        elif parts[0] == "EOS" and len(parts) == 3:
            eos[(parts[1], parts[2])] = ns
        elif parts[0] == "C" and len(parts) == 4:
            exports.setdefault(parts[1], {})[(parts[2], parts[3])] = ns
        elif not name.startswith("Forward/floor_bilinear_log/"):
            others[name] = ns

    for acc in ("random", "march"):
        if not floor[acc]:
            seen = sorted(f for op in local_floor for (m, a), f in local_floor[op].items() if a == acc and f)
            floor[acc] = seen[len(seen) // 2] if seen else None

    out = []
    w = out.append
    w("vuvO1233di performance report")
    w("machine: %s, %s CPUs at %s MHz" % (cpu_model(), context.get("num_cpus"), context.get("mhz_per_cpu")))
    caches = ", ".join("L%d %s %d KiB" % (c["level"], c["type"], c["size"] // 1024) for c in context.get("caches", []))
    w("caches: " + caches)
    w("load average at start: %s%s" % (", ".join("%.2f" % v for v in context.get("load_avg", [])),
                                       "  (other work was running: expect noise)"
                                       if context.get("load_avg", [0])[0] > 1.0 else ""))
    try:
        with open("/proc/loadavg") as f:
            w("load average at end:   " + ", ".join(f.read().split()[:3]))
    except OSError:
        pass
    if args.build_type:
        w("library build type: " + args.build_type)
    w("run: %s" % context.get("date", "?"))
    w("")
    w("floor: one bilinear lookup with one std::log, written inline, in a table of GEN's size")
    w("  rows Forward/floor_bilinear_log (bench_forward.cpp, its own states): cold %s ns, warm %s ns"
      % (fmt_ns(named_floor["random"]), fmt_ns(named_floor["march"])))
    spread = {}
    for op in local_floor:
        for (mode, acc), f in local_floor[op].items():
            if f:
                spread.setdefault(acc, []).append(f)
    if spread:
        w("  each Lib row measures the same floor next to itself at its own states; its multiple uses that one."
          " Range over the run: "
          + ", ".join("%s %.1f..%.1f ns" % (acc, min(v), max(v)) for acc, v in sorted(spread.items())))
    eos_names = sorted({q for q, _ in eos})
    w("equation of state (generator models, same states): " + ", ".join(
        "%s %s/%s us" % (q, fmt_ns(eos.get((q, "random"), 0) / 1e3), fmt_ns(eos.get((q, "march"), 0) / 1e3))
        for q in eos_names) + "  (random/march)")
    w("")
    w("columns: ns per call and multiple of the floor at the same access pattern; lib/EOS is the library's time")
    w("over the equation of state's for the same question (bilinear random, bilinear march; then bicubic).")
    head = "%-30s" % "operation" + "".join("| %-17s" % ("%s %s" % c) for c in COMBOS) + "| %-12s %s" % (
        "EOS question", "lib/EOS bil r, m | bic r, m")
    sub = "%-30s" % "" + "| %8s %8s" % ("ns", "xfloor") * 4 + "|"

    def ratio(op, combo):
        ns = lib[op].get(combo)
        f = local_floor.get(op, {}).get(combo) or floor.get(combo[1])
        return None if ns is None or not f else ns / f

    for fam, title in FAMILIES:
        ops = [op for op in order if family_of[op] == fam]
        if not ops:
            continue
        w("")
        w("== %s (%d) ==" % (title, len(ops)))
        w(head)
        w(sub)
        for op in ops:
            cells = "".join("| %8s %8s" % (fmt_ns(lib[op].get(c)), fmt_mult(ratio(op, c))) for c in COMBOS)
            q = eos_question(op, fam)
            eos_cells = "-"
            if q:
                eos_cells = "%s, %s | %s, %s" % tuple(
                    fmt_eos(lib[op].get(c), eos.get((q, c[1]))) for c in COMBOS)
            w("%-30s%s| %-12s %s" % (op, cells, q or "-", eos_cells))

    if exports:
        w("")
        w("== C exports (pointer arguments, global instance), bilinear ==")
        for op, t in exports.items():
            w("%-30s| random %8s ns %6s xfloor | march %8s ns %6s xfloor" % (
                "C " + op, fmt_ns(t.get(("bilinear", "random"))),
                fmt_mult(t.get(("bilinear", "random"), 0) / floor["random"] if floor["random"] else None),
                fmt_ns(t.get(("bilinear", "march"))),
                fmt_mult(t.get(("bilinear", "march"), 0) / floor["march"] if floor["march"] else None)))
    if others:
        w("")
        w("== Other benchmarks of the program (their own state sets) ==")
        w("   Forward/*/cold|warm against the floor row at the same states; the rest against the march floor")
        for name, ns in others.items():
            parts = name.split("/")
            f = floor["march"]
            if parts[0] == "Forward" and len(parts) == 3:
                f = named_floor["random" if parts[2] == "cold" else "march"]
            w("%-58s %10s ns %8s xfloor" % (name, fmt_ns(ns), fmt_mult(ns / f if f else None)))

    # Targets, in bilinear mode (the default); bicubic is shown for information.
    w("")
    w("== Targets (bilinear, both access patterns) ==")

    def check(title, items, limit, fmt):
        bad = [(op, acc, v) for op, acc, v in items if v is None or not v <= limit]
        status = "MET" if items and not bad else ("NOT MET" if items else "NOT MEASURED")
        worst = max((v for _, _, v in items if v is not None), default=None)
        w("%-58s %-8s worst %s" % (title, status, fmt(worst) if worst is not None else "-"))
        for op, acc, v in bad:
            w("    %-40s %-7s %s" % (op, acc, fmt(v) if v is not None else "missing"))

    fwd = [op for op in order if family_of[op] == "forward"]
    check("every forward scalar op within 2x of the floor",
          [(op, acc, ratio(op, ("bilinear", acc))) for op in fwd for acc in ("random", "march")], 2.0,
          lambda v: "%.2fx" % v)
    if "computeGenValues_px" in lib:
        check("computeGenValues_px below 12x the floor",
              [("computeGenValues_px", acc, ratio("computeGenValues_px", ("bilinear", acc)))
               for acc in ("random", "march")], 12.0, lambda v: "%.2fx" % v)
    if "T_ph" in lib:
        check("T_ph within 3x of the floor",
              [("T_ph", acc, ratio("T_ph", ("bilinear", acc))) for acc in ("random", "march")], 3.0,
              lambda v: "%.2fx" % v)
    recs = [op for op in order if family_of[op] in ("record", "pipe") and eos_question(op, family_of[op])]
    items = []
    for op in recs:
        q = eos_question(op, family_of[op])
        for acc in ("random", "march"):
            l, e = lib[op].get(("bilinear", acc)), eos.get((q, acc))
            items.append((op, acc, None if not l or not e else l / e))
    check("every (p, x)-record at least 100x faster than the EOS", items, 0.01, lambda v: "1/%.0f" % (1 / v))
    items_bic = []
    for op in recs:
        q = eos_question(op, family_of[op])
        for acc in ("random", "march"):
            l, e = lib[op].get(("bicubic", acc)), eos.get((q, acc))
            items_bic.append((op, acc, None if not l or not e else l / e))
    w("  (bicubic, for information:)")
    check("  every (p, x)-record at least 100x faster than the EOS, bicubic", items_bic, 0.01,
          lambda v: "1/%.0f" % (1 / v))

    # Bicubic against bilinear, and the (p, T) operations against a lookup, in the same run.
    w("")
    w("== Targets: bicubic cost against bilinear, (p, T) against (p, x) (same run, both access patterns) ==")

    def mode_ratio(op, num, den):
        items = []
        for acc in ("random", "march"):
            a, b = lib.get(op, {}).get((num, acc)), lib.get(op, {}).get((den, acc))
            items.append((op, acc, a / b if a and b else None))
        return items

    for ops, limit in ((("T_px",), 2.0), (("x_ph", "T_ph"), 2.5),
                       (("computeGenValues_px", "computeGenValuesPipePH_px"), 5.0),
                       (("h_pT", "computeGenValues_pT"), 3.0)):
        present = [op for op in ops if op in lib]
        if present:
            check("bicubic %s within %.1fx of bilinear" % (" and ".join(present), limit),
                  [i for op in present for i in mode_ratio(op, "bicubic", "bilinear")], limit,
                  lambda v: "%.2fx" % v)
    if "h_px" in lib:
        items = []
        for op in ("h_pT", "computeGenValues_pT"):
            for acc in ("random", "march"):
                a, b = lib.get(op, {}).get(("bilinear", acc)), lib["h_px"].get(("bilinear", acc))
                items.append((op, acc, a / b if a and b else None))
        check("bilinear h_pT and computeGenValues_pT within 3x of h_px", items, 3.0, lambda v: "%.2fx" % v)

    floors(w, rows, lib)

    if args.memory_host:
        host, library, baseline = args.memory_host
        res = subprocess.run([host, library, baseline, str(args.loads)], capture_output=True, text=True)
        if res.returncode != 0:
            w("memory host failed: " + res.stderr.strip())
        else:
            m = {}
            for line in res.stdout.splitlines():
                k, _, v = line.partition(":")
                m[k.strip()] = v.strip()
            w("")
            w("== Memory and load (C host, dlopen %s) ==" % library)

            def kb(k):
                return int(m.get(k, "-1"))

            w("tables: %.1f MB" % (int(m["tables_bytes"]) / 1e6))
            w("%-26s %9s %9s %9s" % ("VmRSS kB", "total", "anon", "file"))
            for when in ("before_dlopen", "after_dlopen", "after_InitialDll", "after_calls", "after_touching_tables"):
                w("%-26s %9d %9d %9d" % (when, kb("rss_%s_kB" % when), kb("rss_anon_%s_kB" % when),
                                         kb("rss_file_%s_kB" % when)))
            if "baseline_dlopen_rss_growth_kB" in m:
                w("dlopen of the loader baseline alone adds %s kB resident (%s kB anonymous) and %s B of heap"
                  % (m["baseline_dlopen_rss_growth_kB"], m["baseline_dlopen_rss_anon_growth_kB"],
                     m["baseline_dlopen_heap_growth_bytes"]))
            w("heap in use: before dlopen %s B, after dlopen %s B, after InitialDll %s B, after 200k calls %s B"
              % (m["heap_before_dlopen_bytes"], m["heap_after_dlopen_bytes"], m["heap_after_InitialDll_bytes"],
                 m["heap_after_calls_bytes"]))
            w("table mapping: %s %s kB of %s: resident %s kB, private clean %s kB, private dirty %s kB, anonymous %s kB"
              % (m.get("gen_mapping_perms"), m.get("gen_mapping_kB"), m.get("gen_mapping_file"),
                 m.get("gen_mapping_rss_kB"), m.get("gen_mapping_private_clean_kB"),
                 m.get("gen_mapping_private_dirty_kB"), m.get("gen_mapping_anonymous_kB")))
            w("  (dirty pages of a file-backed read-only mapping mean the file is fresh in the page cache, not a copy)")
            w("load (dlopen + InitialDll in a fresh process, %d loads): min %s us, median %s us" % (
                args.loads, m["library_load_us_min"], m["library_load_us_median"]))
            w("loader baseline (empty object, same dependencies):      min %s us, median %s us" % (
                m["baseline_load_us_min"], m["baseline_load_us_median"]))
    print("\n".join(out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
