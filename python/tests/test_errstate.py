"""Values of states outside the tables are flagged numpy-style, and the statuses the bindings report are the
library's own: the reproducers of false valid results, one row each."""
import math
import os
import subprocess
import sys
import threading
import unittest
import warnings

if os.environ.get("VUVO_TEST_HIDE_NUMPY"):
    sys.modules["numpy"] = None

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
import vuvo  # noqa: E402

try:
    import numpy as np
except ImportError:
    np = None

# (operation, inputs, what the warning must name; None: inside the tables, no warning)
CASES = [
    ("T_ph", (1e5, -9e5), "quality x outside the valid range"),
    ("p_Tx", (500.0, 0.5), "saturation temperature outside the tables"),
    ("T_px", (100.0, 1.2), "pressure outside the tables (5000 to 2e+06 Pa)"),
    ("hsl_px", (3e6, 0.0), "pressure outside the tables"),
    ("h_pT", (5e6, 487.0), "no valid state found"),
    ("T_px", (1e5, 1.2), None),
    ("T_ph", (1e5, 2.5e5), None),
    ("p_Tx", (300.0, 0.5), None),
]


def call(name, args, mode):
    """The value and the warnings of one call under errstate(out_of_range=mode)."""
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        with vuvo.errstate(out_of_range=mode):
            value = getattr(vuvo, name)(*args)
    return value, [w for w in caught if issubclass(w.category, RuntimeWarning)]


def same(a, b):
    return a == b or (math.isnan(a) and math.isnan(b))


class OutOfRange(unittest.TestCase):
    def test_warn_names_the_operation_the_count_and_the_range(self):
        for name, args, reason in CASES:
            with self.subTest(name=name, args=args):
                value, caught = call(name, args, "warn")
                if reason is None:
                    self.assertEqual([], caught)
                    continue
                self.assertEqual(1, len(caught))
                text = str(caught[0].message)
                self.assertIn("vuvo.%s: 1 of 1 state outside the tables" % name, text)
                self.assertIn(reason, text)
                self.assertEqual(__file__, caught[0].filename)  # points at the caller's line

    def test_each_mode(self):
        for name, args, reason in CASES:
            with self.subTest(name=name, args=args):
                plain, none = call(name, args, "ignore")
                self.assertEqual([], none)
                warned, _ = call(name, args, "warn")
                self.assertTrue(same(plain, warned))  # the value itself is unchanged
                nan, quiet = call(name, args, "nan")
                self.assertEqual([], quiet)
                if reason is None:
                    self.assertTrue(same(plain, nan))
                    self.assertTrue(same(plain, call(name, args, "raise")[0]))
                    continue
                self.assertTrue(math.isnan(nan))
                with self.assertRaises(vuvo.OutOfRangeError) as raised, vuvo.errstate(out_of_range="raise"):
                    getattr(vuvo, name)(*args)
                self.assertIn(reason, str(raised.exception))
                self.assertIsInstance(raised.exception, FloatingPointError)

    def test_arrays_count_their_states_and_nan_replaces_only_those(self):
        p = [100.0, 1e5, 1e5, 3e6]
        x = [1.2, 1.2, -0.5, 1.2]
        if np is None:  # lists: one state per call
            _, caught = call("T_px", (p, x), "warn")
            self.assertEqual(2, len(caught))
            return
        p, x = np.array(p), np.array(x)
        plain, _ = call("T_px", (p, x), "ignore")
        _, caught = call("T_px", (p, x), "warn")
        self.assertEqual(1, len(caught))
        self.assertIn("vuvo.T_px: 2 of 4 states outside the tables", str(caught[0].message))
        self.assertIn("2 with pressure outside the tables", str(caught[0].message))
        nan, _ = call("T_px", (p, x), "nan")
        np.testing.assert_array_equal(np.isnan(nan), [True, False, False, True])
        np.testing.assert_array_equal(nan[1:3], plain[1:3])
        # the block-loop path (T_ph over many states) flags exactly what the records say
        rng = np.random.default_rng(5)
        pp = np.exp(rng.uniform(np.log(1e3), np.log(3e6), 5000))
        hh = rng.uniform(-3e5, 6e5, 5000)
        nan, _ = call("T_ph", (pp, hh), "nan")
        with vuvo.errstate(out_of_range="ignore"):
            xs = vuvo.x_ph(pp, hh)
        inside = np.isin(vuvo.computeGenValues_px(pp, xs).status, (0, 501))
        np.testing.assert_array_equal(~np.isnan(nan), inside)

    def test_module_default_and_threads(self):
        self.assertEqual({"out_of_range": "warn"}, vuvo.geterr())
        old = vuvo.seterr(out_of_range="nan")
        try:
            self.assertEqual({"out_of_range": "warn"}, old)
            self.assertTrue(math.isnan(vuvo.T_px(100.0, 1.2)))
            seen = []
            with vuvo.errstate(out_of_range="ignore"):
                worker = threading.Thread(target=lambda: seen.append(vuvo.T_px(100.0, 1.2)))
                worker.start()
                worker.join()
                self.assertFalse(math.isnan(vuvo.T_px(100.0, 1.2)))
            self.assertTrue(math.isnan(seen[0]))  # the block applies to its own thread only
        finally:
            vuvo.seterr(**old)
        with self.assertRaises(ValueError):
            vuvo.seterr(out_of_range="loud")
        with self.assertRaises(ValueError), vuvo.errstate(out_of_range="loud"):
            pass


class HonestStatuses(unittest.TestCase):
    # (operation, inputs, status)
    RECORDS = [
        ("computeDpSatValuesPipe_px", (float("nan"), 0.5), 302),
        ("computeDpSatValuesPipe_px", (-1.0, 0.5), 302),
        ("computeDxSatValuesPipe_px", (3e6, 0.5), 302),
        ("computeDxSatValuesPipe_px", (1e300, 0.5), 302),
        ("computeSatValuesPipe_px", (1e5, float("nan")), 303),
        ("computeGenValues_Tx", (230.0, 0.5), 304),
        ("computeGenValues_Tx", (440.0, 0.5), 304),
        ("computeDpGenValuesPipev2_px", (1e5, 0.5), 1),
        ("x_pv", (5000.0, 0.00070812742044912302), 0),
        ("px_hs", (246741.26562500003, 1059.6038818359377), 0),
    ]

    def test_records_and_solvers(self):
        for name, args, status in self.RECORDS:
            with self.subTest(name=name, args=args):
                self.assertEqual(status, getattr(vuvo, name)(*args).status)
        self.assertIs(vuvo.Status.DERIVATIVES_DELIVERED, vuvo.computeDxGenValuesPipev2_px(1e5, 1.2).status)
        self.assertIn("derivatives delivered", vuvo.Status.DERIVATIVES_DELIVERED.meaning)
        self.assertEqual("valid state", vuvo.Status.VALID.meaning.split(" (")[0])

    def test_dataset_names_with_a_nul_are_refused(self):
        before = vuvo.dataset()
        for name in ("current\x00x", "\x00", "original\x00"):
            with self.subTest(name=repr(name)), self.assertRaises(ValueError):
                vuvo.set_dataset(name)
        self.assertEqual(before, vuvo.dataset())

    def test_unknown_dataset_variable_warns_at_import(self):
        here = os.path.join(os.path.dirname(__file__), "..")
        for value, warned in (("bogus", True), ("current", False), ("", False)):
            with self.subTest(value=value):
                env = dict(os.environ, VUVO_DATASET=value, PYTHONPATH=here)
                run = subprocess.run([sys.executable, "-W", "always", "-c", "import vuvo; print(vuvo.dataset())"],
                                     env=env, capture_output=True, text=True, timeout=60)
                self.assertEqual(0, run.returncode, run.stderr)
                self.assertEqual(warned, "RuntimeWarning: VUVO_DATASET='bogus'" in run.stderr, run.stderr)
                self.assertEqual("current" if value == "current" else "original", run.stdout.strip())


if __name__ == "__main__":
    unittest.main()
