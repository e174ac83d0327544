"""vuvo.PropsSI, vuvo.PhaseSI and the C export vuvPropsSI against the library's own operations.

A table of known states (p, x) by region, each reached from the pairs of keys that fix it there: every output
must be the library's own record (computeGenValues_px and the single-property operations) at the state the
call returned, bit for bit, and that state must give back both inputs to the state entry's convergence.
"""
import ctypes
import math
import os
import re
import subprocess
import sys
import unittest
import warnings

if os.environ.get("VUVO_TEST_HIDE_NUMPY"):
    sys.modules["numpy"] = None  # as in test_vuvo: the whole suite runs as without numpy

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
import vuvo  # noqa: E402
from vuvo import _propssi  # noqa: E402

try:
    import numpy as np
except ImportError:
    np = None

README = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "README.md")

# Known states (p [Pa], x) by region.
STATES = {
    "liquid": [(1e5, -0.5), (1.5e6, -0.3), (2e4, -0.2), (6e5, -0.02)],
    "saturated": [(3e5, 0.0), (3e5, 1.0), (1.9e6, 0.0), (6e3, 1.0)],
    "two-phase": [(1e5, 0.5), (8e5, 0.2), (1.2e4, 0.93)],
    "vapour": [(2e5, 1.3), (1e6, 1.8), (1e4, 2.0), (1.7e6, 1.02)],
}
# The pairs that fix a state of each region. Liquid pairs without P or T fix p only weakly: there the state
# must give back its inputs, not the known p.
PAIRS = {
    "liquid": [("P", "T"), ("P", "H"), ("P", "S"), ("P", "D"), ("T", "Hmass"), ("H", "S"), ("T", "D"),
               ("Dmass", "Smass"), ("P", "HMOLAR")],
    "saturated": [("P", "Q"), ("T", "Q"), ("P", "H"), ("P", "S"), ("Q", "H"), ("P", "x")],
    "two-phase": [("P", "Q"), ("T", "Q"), ("P", "H"), ("P", "S"), ("p", "D"), ("H", "S"), ("T", "H"), ("T", "S"),
                  ("T", "D"), ("Ts", "Q")],
    "vapour": [("P", "T"), ("P", "H"), ("P", "S"), ("P", "D"), ("T", "H"), ("H", "S"), ("T", "S"), ("T", "D"),
               ("P", "dTsh"), ("T", "dTsh"), ("Smolar", "Dmolar")],
}
WEAK = {("T", "Hmass"), ("H", "S"), ("T", "D"), ("Dmass", "Smass")}  # in the liquid
# Keys that pin p or x on their own (Q and x, P, and T or Ts with Q): the known state to 1e-6; the others,
# vapour (T, H) near the ideal gas above all, to 1e-4.
FIXING = {"P", "p", "Q", "x"}
OUTPUTS = [k.name for k in _propssi.KEYS if k.where != "constant"]
FIELDS = ("p", "x", "T", "Ts", "v", "h", "s", "Cp", "mu", "lambda", "CpCv", "n_is", "c", "dTglide")

_lib = ctypes.CDLL(vuvo.library_path)
_c = _lib.vuvPropsSI
_c.restype = None
_c.argtypes = [ctypes.c_char_p, ctypes.c_char_p, ctypes.POINTER(ctypes.c_double), ctypes.c_char_p,
               ctypes.POINTER(ctypes.c_double), ctypes.c_char_p, ctypes.c_char_p, ctypes.POINTER(ctypes.c_double),
               ctypes.POINTER(ctypes.c_int)]


def c_props(key, n1, v1, n2, v2, fluid=None, reference=None):
    """(result, status) of the C export; without a fluid, on the data set the module uses."""
    if fluid is None:
        fluid = "R1233zd(E)::" + vuvo.dataset()
    a, b, out, status = ctypes.c_double(v1), ctypes.c_double(v2), ctypes.c_double(), ctypes.c_int(-1)
    _c(key.encode(), n1.encode(), ctypes.byref(a), n2.encode(), ctypes.byref(b), fluid.encode(),
       reference.encode() if reference is not None else None, ctypes.byref(out), ctypes.byref(status))
    return out.value, status.value


def bits(value):
    return ctypes.c_uint64.from_buffer(ctypes.c_double(value)).value


def same(a, b):
    """Bit for bit, NaN equal to NaN."""
    return (math.isnan(a) and math.isnan(b)) or bits(a) == bits(b)


def library_value(key, p, x, M):
    """The output of key from the library's own record at (p, x) (and sigma_px), or NaN where it has none."""
    r = vuvo.computeGenValues_px(p, x)
    two_phase, in_dome = 0.0 < x < 1.0, 0.0 <= x <= 1.0
    u = r.h - p * r.v
    values = {
        "T": r.T, "P": p, "H": r.h, "S": r.s, "D": r.rho, "U": u, "Q": x if in_dome else -1.0, "C": r.Cp,
        "O": r.Cp / r.CpCv, "A": r.c, "V": r.mu, "L": r.lambda_, "PRANDTL": r.Cp * r.mu / r.lambda_,
        "ISENTROPIC_EXPANSION_COEFFICIENT": r.c * r.c / (p * r.v), "I": vuvo.sigma_px(p, x),
        "Z": (p * r.v) * M / (_propssi.GAS_CONSTANT * r.T), "DMOLAR": r.rho / M, "HMOLAR": r.h * M,
        "SMOLAR": r.s * M, "UMOLAR": u * M, "CPMOLAR": r.Cp * M, "CVMOLAR": r.Cp / r.CpCv * M, "Ts": r.Ts,
        "dTsh": r.T - r.Ts, "x": x,
    }
    key = _propssi._BY_SPELLING[_propssi._fold(key)]
    if (key.where == "phase" and two_phase) or (key.where == "dome" and not in_dome):
        return float("nan")
    return values[key.name]


# Every input key: its state-entry quantity and its value from that quantity's value.
INPUTS = {"P": ("p", 1.0), "p": ("p", 1.0), "T": ("T", 1.0), "H": ("h", 1.0), "Hmass": ("h", 1.0), "S": ("s", 1.0),
          "Smass": ("s", 1.0), "D": ("v", -1.0), "Dmass": ("v", -1.0), "Q": ("x", 1.0), "x": ("x", 1.0),
          "Ts": ("Ts", 1.0), "dTsh": ("dTsh", 1.0), "HMOLAR": ("h", "M"), "Smolar": ("s", "M"),
          "Dmolar": ("v", "1/M")}
# The state entry's give-back tolerance of a quantity: max(abs, 1e-9 |value|); v relative 1e-8.
ENTRY_TOLERANCE = {"p": 0.0, "T": 1e-6, "Ts": 1e-6, "dTsh": 1e-6, "h": 1e-3, "s": 1e-6, "x": 1e-9}


def scalar_values(p, x):
    """Each quantity of the state entry at (p, x) as the library's single-property operations give it."""
    return {"p": p, "x": x, "T": vuvo.T_px(p, x), "Ts": vuvo.Ts_px(p, x), "dTsh": vuvo.dTsh_px(p, x),
            "h": vuvo.h_px(p, x), "s": vuvo.s_px(p, x), "v": vuvo.v_px(p, x)}


def input_value(key, quantities, M):
    quantity, how = INPUTS[key]
    value = quantities[quantity]
    if how == -1.0:
        return 1.0 / value
    if how == "M":
        return value * M
    if how == "1/M":
        return 1.0 / value / M
    return value


def gives_back(key, wanted, at, M):
    """The quantity of an input key, evaluated at the state found, is the input to the entry's tolerance."""
    quantity = INPUTS[key][0]
    got = input_value(key, at, M)
    if quantity == "v":
        return abs(1.0 / got - 1.0 / wanted) <= 1e-8 * abs(1.0 / wanted) * (1 + 1e-9)
    scale = M if key in ("HMOLAR", "Smolar") else 1.0
    return abs(got - wanted) <= max(ENTRY_TOLERANCE[quantity] * scale, 1e-9 * abs(wanted)) * (1 + 1e-9)


class Modes(object):
    """Both data sets, every interpolation mode."""

    def each_mode(self):
        for dataset in ("original", "current"):
            for interpolation in ("bilinear", "bicubic", "accurate"):
                vuvo.set_dataset(dataset)
                vuvo.set_interpolation(interpolation)
                try:
                    yield "%s %s" % (dataset, interpolation)
                finally:
                    vuvo.set_interpolation("bilinear")
                    vuvo.set_dataset("original")


class KnownStateTest(unittest.TestCase, Modes):
    def test_every_output_at_every_pair_is_the_librarys_record_at_the_state_found(self):
        checked = 0
        for mode in self.each_mode():
            M = vuvo.MolarMass()
            for region, states in STATES.items():
                for p, x in states:
                    known = scalar_values(p, x)
                    for n1, n2 in PAIRS[region]:
                        v1, v2 = input_value(n1, known, M), input_value(n2, known, M)
                        with self.subTest(mode=mode, region=region, p=p, x=x, pair=(n1, n2)):
                            if region == "liquid" and (n1, n2) in WEAK and self.refused(n1, v1, n2, v2):
                                continue
                            got = dict(zip(OUTPUTS, self.all_outputs(n1, v1, n2, v2)))
                            p_found, x_found = got["P"], got["x"]
                            for key in OUTPUTS:  # the library's own record at the state found: the same bits
                                expected = library_value(key, p_found, x_found, M)
                                self.assertTrue(same(got[key], expected), (key, got[key], expected))
                                value, status = c_props(key, n1, v1, n2, v2)
                                self.assertTrue(same(value, got[key]), ("C export", key, value, got[key]))
                                answered = 501 if 0.0 < x_found < 1.0 else 0
                                self.assertEqual(status, 605 if math.isnan(expected) else answered, key)
                                checked += 1
                            at = scalar_values(p_found, x_found)  # converged: the inputs given back
                            for key, wanted in ((n1, v1), (n2, v2)):
                                self.assertTrue(gives_back(key, wanted, at, M), (key, wanted, at))
                            if not (region == "liquid" and (n1, n2) in WEAK):  # the known state recovered
                                close = 1e-6 if {n1, n2} & FIXING else 1e-4
                                self.assertLessEqual(abs(p_found - p), close * p)
                                self.assertLessEqual(abs(x_found - x), close)
        self.assertGreater(checked, 10000)

    def refused(self, n1, v1, n2, v2):
        """Where a weak liquid pair fits several states, the entry says so and PropsSI raises with its meaning."""
        status = vuvo.state(**{INPUTS[n1][0]: _propssi._input_value(_propssi._key(n1, "input"), v1, self.ctx()),
                               INPUTS[n2][0]: _propssi._input_value(_propssi._key(n2, "input"), v2, self.ctx())}).status
        if status not in (401, 405):
            return False
        with self.assertRaises(ValueError) as raised:
            vuvo.PropsSI("H", n1, v1, n2, v2)
        self.assertIn("%s (status %d)" % (vuvo.Status(status).meaning, status), str(raised.exception))
        self.assertEqual(c_props("H", n1, v1, n2, v2)[1], status)
        return True

    @staticmethod
    def ctx():
        ctx = _propssi._Context()
        ctx.dh, ctx.ds, ctx.M, ctx.handle = 0.0, 0.0, vuvo.MolarMass(), None
        return ctx

    def all_outputs(self, n1, v1, n2, v2):
        """Every output as one call would give it, or NaN where it has no value (PropsSI raises there)."""
        values = []
        for key in OUTPUTS:
            try:
                values.append(vuvo.PropsSI(key, n1, v1, n2, v2, "R1233zd(E)"))
            except ValueError as error:  # an output without a value at this state says why
                self.assertRegex(str(error), "two-phase mixture|saturated and two-phase states only")
                values.append(float("nan"))
        return values

    def test_isentropic_expansion_coefficient_is_the_tables_exponent_where_they_hold_it(self):
        # c^2/(p v) from the record against the tables' own n_is column, which holds that quantity in the vapour
        # and on the saturation lines (in the liquid it keeps the saturated liquid's value)
        for p, x in STATES["vapour"] + STATES["saturated"]:
            with self.subTest(p=p, x=x):
                k = vuvo.PropsSI("isentropic_expansion_coefficient", "P", p, "x", x)
                self.assertAlmostEqual(k, vuvo.computeGenValues_px(p, x).n_is, delta=1e-4 * k)

    def test_several_outputs_in_one_call_are_the_single_calls(self):
        keys = ["T", "P", "H", "S", "D", "U", "Q", "C", "A", "Z", "x"]
        both = vuvo.PropsSI(keys, "P", 2e5, "T", 300.0)
        self.assertEqual(both, [vuvo.PropsSI(k, "P", 2e5, "T", 300.0) for k in keys])

    def test_constants(self):
        for key, op in (("Tcrit", vuvo.Tc), ("pcrit", vuvo.pc), ("M", vuvo.MolarMass), ("pmin", vuvo.pbegin),
                        ("PMAX", vuvo.pend), ("molar_mass", vuvo.MolarMass), ("T_critical", vuvo.Tc)):
            self.assertEqual(vuvo.PropsSI(key, "R1233zd(E)"), op())
            self.assertEqual(vuvo.PropsSI(key, "", 0, "", 0, "R1233zd(E)"), op())
            self.assertEqual(c_props(key, "", 0.0, "", 0.0), (op(), 0))
        self.assertEqual(vuvo.PropsSI("Tcrit", "R1233zd(E)::current"), vuvo.Refrigerant("current").Tc())


class ReferenceTest(unittest.TestCase, Modes):
    def test_each_reference_at_its_own_state(self):
        for mode in self.each_mode():
            for reference, (n1, v1), h0, s0 in (("IIR", ("T", 273.15), 200000.0, 1000.0),
                                                 ("ASHRAE", ("T", 233.15), 0.0, 0.0),
                                                 ("NBP", ("P", 101325.0), 0.0, 0.0)):
                with self.subTest(mode=mode, reference=reference):
                    h, s = vuvo.PropsSI(["H", "S"], n1, v1, "Q", 0.0, reference=reference)
                    self.assertLessEqual(abs(h - h0), 1e-9 * 200000.0)
                    self.assertLessEqual(abs(s - s0), 1e-9 * 1000.0)
                    self.assertEqual(c_props("H", n1, v1, "Q", 0.0, reference=reference.lower()), (h, 0))

    def test_references_against_each_other(self):
        # at every state the options differ by the same offsets on h, u and s, and on nothing else
        for mode in self.each_mode():
            offsets = {}
            for region, states in STATES.items():
                for p, x in states:
                    T = vuvo.T_px(p, x)
                    pair = ("P", p, "Q", x) if 0.0 <= x <= 1.0 else ("P", p, "T", T)
                    keys = ["H", "S", "U", "T", "D", "Q", "x"]
                    base = vuvo.PropsSI(keys, *pair)
                    for reference in ("ASHRAE", "IIR", "NBP"):
                        with self.subTest(mode=mode, state=(p, x), reference=reference):
                            shifted = vuvo.PropsSI(keys, *pair, reference=reference)
                            dh, ds, du = shifted[0] - base[0], shifted[1] - base[1], shifted[2] - base[2]
                            first = offsets.setdefault(reference, (dh, ds))
                            self.assertAlmostEqual(dh, first[0], delta=1e-9 * (abs(base[0]) + 2e5))
                            self.assertAlmostEqual(du, first[0], delta=1e-9 * (abs(base[2]) + 2e5))
                            self.assertAlmostEqual(ds, first[1], delta=1e-9 * (abs(base[1]) + 1e3))
                            for b, s in zip(base[3:], shifted[3:]):
                                self.assertTrue(same(b, s))
            # this library's own reference is ASHRAE's, up to the table's rounding at 233.15 K
            self.assertLess(abs(offsets["ASHRAE"][0]), 0.1)
            self.assertLess(abs(offsets["ASHRAE"][1]), 1e-3)
            # IIR minus ASHRAE: 200 kJ/kg less the saturated-liquid enthalpy rise from -40 C to 0 C
            rise = vuvo.PropsSI("H", "T", 273.15, "Q", 0.0) - vuvo.PropsSI("H", "T", 233.15, "Q", 0.0)
            self.assertAlmostEqual(offsets["IIR"][0] - offsets["ASHRAE"][0], 200000.0 - rise, delta=1e-6)

    def test_shifted_inputs_reach_the_same_state(self):
        # round trips through a shifted H or S: to the entry's tolerance plus, in bilinear mode, the
        # difference between a record's fields and the single-property operations (up to 0.02 J/kg in h)
        for reference in ("ASHRAE", "IIR", "NBP"):
            with self.subTest(reference=reference):
                h, s = vuvo.PropsSI(["H", "S"], "P", 3e5, "T", 330.0, reference=reference)
                plain = vuvo.PropsSI("T", "P", 3e5, "H", h - (h - vuvo.PropsSI("H", "P", 3e5, "T", 330.0)))
                self.assertAlmostEqual(vuvo.PropsSI("T", "P", 3e5, "H", h, reference=reference), plain, delta=1e-9)
                self.assertAlmostEqual(vuvo.PropsSI("T", "P", 3e5, "S", s, reference=reference), 330.0, delta=5e-5)
                self.assertAlmostEqual(vuvo.PropsSI("T", "H", h, "S", s, reference=reference), 330.0, delta=5e-5)


class ErrorTest(unittest.TestCase):
    CASES = [  # (arguments, keyword arguments, words the message must hold, C status or None)
        (("H", "P", 1e7, "T", 300.0), {}, ["'P', 10000000.0", "'T', 300.0", "pressure", "302"], 302),
        (("H", "P", 1e5, "T", float("nan")), {}, ["nan", "status 407"], 407),
        (("H", "P", 1e5, "T", vuvo.Ts_px(1e5, 0.5)), {}, ["several solutions", "402"], 402),
        (("V", "P", 1e5, "Q", 0.3), {}, ["two-phase"], 605),
        (("I", "P", 1e5, "T", 250.0), {}, ["saturated and two-phase"], 605),
        (("H", "P", 1e5, "Q", 1.3), {}, ["Q = 1.3", "0 ... 1"], 604),
        (("H", "P", 1e5, "Q", -1.0), {}, ["Q = -1.0"], 604),
        (("H", "P", 1e5, "T", 300.0, "Water"), {}, ["'Water'", "unknown fluid"], 602),
        (("H", "P", 1e5, "T", 300.0, "R1233zd(Z)"), {}, ["isomer"], 602),
        (("H", "P", 1e5, "T", 300.0, "R1233zd(E)::REFPROP"), {}, ["unknown data set"], 602),
        (("H", "P", 1e5, "T", 300.0, "R1233zd(E)::current"), {"dataset": "original"}, ["different data sets"], None),
        (("H", "v", 1e5, "T", 300.0), {}, ["'v'", "V is the viscosity"], 601),
        (("H", "P", 1e5, "C", 1000.0), {}, ["output only"], 601),
        (("T", "H", 1e5, "Hmass", 1000.0), {}, ["Hmass", "twice"], 601),
        (("Hmass", "H", 1e5, "HMOLAR", 1000.0), {}, ["twice"], 601),
        (("NOPE", "P", 1e5, "T", 300.0), {}, ["unknown output key 'NOPE'"], 601),
        (("H", "P", 1e5, "T", 300.0), {"reference": "DEF"}, ["unknown reference"], None),
    ]

    def test_scalar_errors_name_the_inputs_and_why(self):
        for args, kwargs, words, code in self.CASES:
            with self.subTest(args=args, kwargs=kwargs):
                with self.assertRaises(ValueError) as raised:
                    vuvo.PropsSI(*args, **kwargs)
                for word in words:
                    self.assertIn(word, str(raised.exception))
                if code is not None:
                    value, status = c_props(*args)
                    self.assertEqual(status, code)
                    self.assertTrue(math.isnan(value))

    def test_c_export_refusals(self):
        self.assertEqual(c_props("H", "P", 1e5, "T", 300.0, reference="SOMETHING")[1], 603)
        self.assertEqual(c_props("H", "P", 1e5, "T", 300.0, fluid="R1233zd(E)::original")[1], 0)
        self.assertEqual(c_props("H", "P", 1e5, "T", 300.0, fluid="  r-1233ZD(e) :: Current ")[1], 0)

    def test_c_export_without_a_global_instance(self):
        # a named data set needs no instance; without one the global instance must be there
        code = ("import sys; sys.path.insert(0, %r); import test_propssi as t, vuvo; vuvo._lib.ReleaseDll(); "
                "print(t.c_props('H', 'P', 1e5, 'T', 300.0, 'R1233zd(E)')[1], "
                "t.c_props('H', 'P', 1e5, 'T', 300.0, 'R1233zd(E)::original')[0] == %r)"
                % (os.path.dirname(os.path.abspath(__file__)), c_props("H", "P", 1e5, "T", 300.0, "R1233zd(E)")[0]))
        proc = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, check=True)
        self.assertEqual(proc.stdout.split(), ["606", "True"])

    def test_case_of_keys(self):
        for spelling in ("HMASS", "hmass", "Hmass", "h"):
            if spelling == "h":
                with self.assertRaises(ValueError):
                    vuvo.PropsSI(spelling, "P", 1e5, "T", 300.0)
            else:
                self.assertEqual(vuvo.PropsSI(spelling, "P", 1e5, "T", 300.0), vuvo.PropsSI("H", "P", 1e5, "T", 300.0))
        self.assertEqual(vuvo.PropsSI("V", "P", 1e5, "T", 300.0), vuvo.PropsSI("viscosity", "P", 1e5, "T", 300.0))

    def test_every_spelling_reaches_its_key_in_python_and_c(self):
        for key in _propssi.KEYS:
            for spelling in key.aliases:
                with self.subTest(spelling=spelling):
                    expected = vuvo.PropsSI(key.name, "P", 2e5, "Q", 1.0)
                    self.assertTrue(same(vuvo.PropsSI(spelling, "P", 2e5, "Q", 1.0), expected))
                    self.assertTrue(same(c_props(spelling, "P", 2e5, "Q", 1.0)[0], expected))


class FluidTest(unittest.TestCase):
    def tearDown(self):
        vuvo.set_dataset("original")

    def test_names_and_data_sets(self):
        original = vuvo.Refrigerant("original")
        current = vuvo.Refrigerant("current")
        expected = {"original": original.computeGenValues_pT(2e5, 330.0).h,
                    "current": current.computeGenValues_pT(2e5, 330.0).h}
        for fluid, kwargs, dataset in (("R1233zd(E)", {}, "original"), ("R1233ZDE", {}, "original"),
                                       ("r1233zd(e)", {}, "original"), ("HFO-1233zd(E)", {}, "original"),
                                       ("R1233zd", {}, "original"), ("R1233zd(E)::current", {}, "current"),
                                       ("R1233ZDE::CURRENT", {}, "current"), ("R1233zd(E)", {"dataset": "current"},
                                                                              "current"),
                                       ("R1233zd(E)::original", {"dataset": "original"}, "original")):
            with self.subTest(fluid=fluid, kwargs=kwargs):
                h = vuvo.PropsSI("H", "P", 2e5, "T", 330.0, fluid, **kwargs)
                self.assertLessEqual(abs(h - expected[dataset]), 1e-3)
                self.assertEqual(c_props("H", "P", 2e5, "T", 330.0, fluid)[0] if not kwargs else h, h)
        self.assertGreater(abs(expected["current"] - expected["original"]), 10.0)  # the sets differ here
        vuvo.set_dataset("current")  # without a data set named, the module's choice
        self.assertEqual(vuvo.PropsSI("H", "P", 2e5, "T", 330.0),
                         vuvo.PropsSI("H", "P", 2e5, "T", 330.0, "R1233zd(E)::current"))


class PhaseTest(unittest.TestCase):
    def test_phases(self):
        for args, phase in ((("P", 1e5, "T", 250.0), "liquid"), (("P", 1e5, "Q", 0.0), "twophase"),
                            (("P", 1e5, "Q", 0.4), "twophase"), (("P", 1e5, "Q", 1.0), "twophase"),
                            (("P", 1e5, "T", 320.0), "gas"), (("P", 1e5, "T", 450.0), "supercritical_gas")):
            with self.subTest(args=args):
                self.assertEqual(vuvo.PhaseSI(*args), phase)
        with self.assertRaises(ValueError) as raised:
            vuvo.PhaseSI("P", 1e7, "T", 300.0)
        self.assertIn("PhaseSI('P', 10000000.0, 'T', 300.0", str(raised.exception))


class ArrayTest(unittest.TestCase):
    """With numpy: arrays give the scalar calls' bits, NaN and one warning where those raise."""

    def test_arrays(self):
        if np is None:
            with self.assertRaises(TypeError):
                vuvo.PropsSI("H", "P", [1e5, 2e5], "T", 300.0)
            return
        p = np.array([[1e5, 2e5, 1e7], [5e4, 3e5, 8e5]])
        T = np.array([250.0, 330.0, 300.0])
        with warnings.catch_warnings(record=True) as caught:
            warnings.simplefilter("always")
            got = vuvo.PropsSI(["H", "S", "V"], "P", p, "T", T)
        self.assertEqual(got.shape, (3, 2, 3))
        self.assertEqual(len(caught), 1)
        self.assertIn("1 of 6 states", str(caught[0].message))
        self.assertIn("status 302", str(caught[0].message))
        for i in np.ndindex(p.shape):
            for k, key in enumerate(("H", "S", "V")):
                try:
                    expected = vuvo.PropsSI(key, "P", float(p[i]), "T", float(T[i[1]]))
                except ValueError:
                    expected = float("nan")
                self.assertTrue(same(got[(k,) + i], expected), (key, i))

    def test_errstate_modes(self):
        if np is None:
            return self.assertRaises(ValueError, vuvo.PropsSI, "H", "P", 1e7, "T", 300.0)
        p = np.array([1e5, 1e7])
        for mode, warned in (("warn", 1), ("ignore", 0), ("nan", 0)):
            with self.subTest(mode=mode), warnings.catch_warnings(record=True) as caught:
                warnings.simplefilter("always")
                with vuvo.errstate(out_of_range=mode):
                    h = vuvo.PropsSI("H", "P", p, "T", 300.0)
                self.assertEqual(len(caught), warned)
                self.assertTrue(np.isnan(h[1]))
                self.assertEqual(h[0], vuvo.PropsSI("H", "P", 1e5, "T", 300.0))
        with vuvo.errstate(out_of_range="raise"), self.assertRaises(vuvo.OutOfRangeError) as raised:
            vuvo.PropsSI("H", "P", p, "T", 300.0)
        self.assertIn("1 of 2 states: pressure outside the tables (status 302)", str(raised.exception))
        with vuvo.errstate(out_of_range="ignore"), self.assertRaises(ValueError):
            vuvo.PropsSI("H", "P", 1e7, "T", 300.0)  # a number without a state is always an error
        with warnings.catch_warnings(record=True) as caught:  # the surface tension of states without one
            warnings.simplefilter("always")
            sigma = vuvo.PropsSI("I", "P", np.array([1e5, 1e7, 1e5]), "Q", np.array([0.5, 0.5, 2.0]))
        self.assertEqual(len(caught), 1)
        self.assertEqual(sigma[0], vuvo.sigma_px(1e5, 0.5))
        self.assertTrue(np.isnan(sigma[1:]).all())

    def test_zero_dimensional_arrays_are_numbers(self):
        if np is None:
            return self.assertIsInstance(vuvo.PropsSI("H", "P", 2e5, "T", 330.0), float)
        h = vuvo.PropsSI("H", "P", np.array(2e5), "T", np.float64(330.0))
        self.assertIsInstance(h, float)
        self.assertEqual(h, vuvo.PropsSI("H", "P", 2e5, "T", 330.0))
        with self.assertRaises(ValueError):
            vuvo.PropsSI("H", "P", np.array(1e7), "T", 330.0)

    def test_two_phase_refusal_and_q_in_arrays(self):
        if np is None:
            return self.assertRaises(TypeError, vuvo.PropsSI, "A", "P", [1e5], "Q", 0.5)
        q = np.array([0.0, 0.5, 1.0, 1.5])
        with warnings.catch_warnings(record=True) as caught:
            warnings.simplefilter("always")
            c = vuvo.PropsSI("A", "P", 1e5, "Q", q)
        self.assertEqual(len(caught), 1)
        self.assertIn("two-phase", str(caught[0].message))
        self.assertIn("Q outside", str(caught[0].message))
        self.assertEqual(c[0], vuvo.csl_px(1e5, 0.0))
        self.assertTrue(np.isnan(c[1]) and np.isnan(c[3]))
        self.assertEqual(c[2], vuvo.c_px(1e5, 1.0))

    def test_phases_of_arrays(self):
        if np is None:
            return
        with warnings.catch_warnings(record=True) as caught:
            warnings.simplefilter("always")
            phase = vuvo.PhaseSI("P", np.array([1e5, 1e5, 1e5, 1e7]), "T", np.array([250.0, 320.0, 450.0, 300.0]))
        self.assertEqual(list(phase), ["liquid", "gas", "supercritical_gas", "unknown"])
        self.assertEqual(len(caught), 1)
        self.assertTrue(str(caught[0].message).startswith("PhaseSI('P', <array of shape (4,)>, 'T'"))


class DocumentationTest(unittest.TestCase):
    def test_help_and_readme_list_every_key_with_its_unit(self):
        doc = vuvo.PropsSI.__doc__
        with open(README, encoding="utf-8") as f:
            readme = f.read()
        section = readme[readme.index("## PropsSI-style calls"):]
        rows = dict(re.findall(r"^\| `([^`]+)`[^|]*\| ([^|]+) \|", section, re.M))
        for key in _propssi.KEYS:
            self.assertRegex(doc, r"\n    %s\s+\[%s\]" % (re.escape(", ".join(key.aliases)), re.escape(key.unit)))
            self.assertEqual(rows.get(key.aliases[0], "").strip(), key.unit, key.name)

    def test_readme_c_example_is_the_built_one(self):
        with open(README, encoding="utf-8") as f:
            section = f.read().split("## PropsSI-style calls", 1)[1].split("\n## ", 1)[0]
        with open(os.path.join(os.path.dirname(README), "examples", "propssi_call.c"), encoding="utf-8") as f:
            self.assertEqual(re.search(r"```c\n(.*?)```", section, re.S).group(1), f.read())

    def test_readme_cycle_example_runs_and_agrees_with_the_librarys_operations(self):
        with open(README, encoding="utf-8") as f:
            section = f.read().split("## PropsSI-style calls", 1)[1]
        code = re.search(r"```python\n(.*?)```", section, re.S).group(1)
        scope = {}
        exec(compile(code, "README.md", "exec"), scope)
        evaporating = vuvo.computeGenValues_Tx(278.15, 1.0)
        p2 = vuvo.computeGenValues_Tx(313.15, 0.0).p
        h2 = vuvo.computeGenValues_ps(p2, evaporating.s).h
        h3 = vuvo.computeGenValues_px(p2, 0.0).h
        cop = (evaporating.h - h3) / (h2 - evaporating.h)
        self.assertAlmostEqual(scope["cop"], cop, delta=1e-6 * cop)
        iir = _propssi.reference_offsets("IIR")[0]
        self.assertAlmostEqual(scope["h1"] - iir, evaporating.h, delta=1e-3)  # the habit's enthalpies


if __name__ == "__main__":
    unittest.main()
