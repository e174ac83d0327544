"""Tests of the Python module against the built library (VUVO_LIBRARY points at it).

With VUVO_TEST_HIDE_NUMPY=1 the suite runs as on a machine without numpy: the array tests skip and
everything else must still pass.
"""
import ctypes
import math
import os
import subprocess
import sys
import threading
import unittest

if os.environ.get("VUVO_TEST_HIDE_NUMPY"):
    sys.modules["numpy"] = None  # import numpy now raises ImportError

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
import vuvo  # noqa: E402

try:
    import numpy as np
except ImportError:
    np = None

needs_numpy = unittest.skipIf(np is None, "numpy is not importable by %s" % sys.executable)
_lib = ctypes.CDLL(vuvo.library_path)


def _reference_inputs():
    """Inputs of every name at one superheated state (2 bar, x = 1.3), taken from the library itself."""
    st = vuvo.computeGenValues_px(200000.0, 1.3)
    return {"p": 200000.0, "x": 1.3, "T": st.T, "Ts": st.Ts, "h": st.h, "s": st.s, "v": st.v, "dTsh": st.T - st.Ts}


class CoverageTest(unittest.TestCase):
    def test_every_operation_of_the_library_is_a_function(self):
        names = vuvo.operations()
        self.assertEqual(len(names), _lib.vuvBatchCount())
        self.assertEqual(len(set(names)), len(names))
        for name in ("v_px", "dTdx_px", "dhsvdp_px", "px_hs", "p_hx", "x_pT", "px_Th", "x_pv", "pc",
                     "computeGenValues_ph", "computeSatValuesPipe_px", "computeConcentration_px"):
            self.assertIn(name, names)
        for name in names:
            self.assertTrue(callable(getattr(vuvo, name)), name)
            self.assertTrue(callable(getattr(vuvo.Refrigerant, name)), name)

    def test_every_operation_runs_at_a_reference_state(self):
        ref = _reference_inputs()
        for name in vuvo.operations():
            op = vuvo._BY_NAME[name]
            result = getattr(vuvo, name)(*[ref[i] for i in op.inputs])
            values = list(result) if op.is_record else [result]
            if op.has_status:
                self.assertIsInstance(values[-1], int, name)
                values = values[:-1]
            # The library's outputs, then the reciprocal counterparts (rho beside v) the module adds.
            self.assertEqual(tuple(result.fields[:len(op.outputs)]) if op.is_record else op.outputs, op.outputs, name)
            self.assertGreaterEqual(len(values), len(op.outputs), name)
            for v in values:
                self.assertIsInstance(v, float, name)

    def test_scalar_results_are_the_bits_of_the_c_exports(self):
        ref = _reference_inputs()
        compared = 0
        for name in vuvo.operations():
            op = vuvo._BY_NAME[name]
            if len(op.inputs) != 2 or op.is_record or not hasattr(_lib, name):
                continue
            fn = getattr(_lib, name)
            fn.restype = ctypes.c_double
            fn.argtypes = [ctypes.POINTER(ctypes.c_double)] * 2
            a, b = (ctypes.c_double(ref[i]) for i in op.inputs)
            expected = fn(ctypes.byref(a), ctypes.byref(b))
            got = getattr(vuvo, name)(ref[op.inputs[0]], ref[op.inputs[1]])
            self.assertEqual(struct_bits(got), struct_bits(expected), name)
            compared += 1
        self.assertGreaterEqual(compared, 50)  # the scalar exports of the flat C interface

    def test_docstrings_give_every_argument_and_field_with_its_unit(self):
        for name in vuvo.operations():
            op = vuvo._BY_NAME[name]
            doc = getattr(vuvo, name).__doc__
            self.assertTrue(doc.startswith(name + "("), name)
            for quantity in op.inputs:
                self.assertRegex(doc, r"\n    %s : [^\n]+ \[[^\]]+\]" % quantity, name)
            self.assertNotIn("[]", doc, name)  # every quantity found in the units table
            if op.is_record:
                for field in op.outputs:
                    self.assertRegex(doc, r"\n    %s : [^\n]+ \[[^\]]+\]" % field, name)

    def test_units_table(self):
        self.assertEqual(vuvo.UNITS["p"], "Pa")
        self.assertEqual(vuvo.UNITS["mu"], "Pa s")
        self.assertEqual(vuvo.UNITS["MolarMass"], "kg/mol")
        self.assertIn("J/kg", vuvo.T_ph.__doc__)
        self.assertIn("[K]", vuvo.T_ph.__doc__)
        self.assertIn("(J/(kg K))/Pa", vuvo.dCpdp_px.__doc__)  # a p-derivative carries 1/Pa
        self.assertIn("saturated-vapour specific enthalpy", vuvo.hsv_px.__doc__)
        self.assertIn("d(temperature)/dx", vuvo.computeGenDxValues_px.__doc__)


def struct_bits(value):
    return ctypes.c_uint64.from_buffer(ctypes.c_double(value)).value


class ScalarTest(unittest.TestCase):
    def test_grid_point_matches_record(self):
        # at a grid point the scalar lookup and the record agree on T and h
        rec = vuvo.computeGenValues_px(100000.0, -0.5)
        self.assertAlmostEqual(vuvo.T_px(100000.0, -0.5), rec.T, delta=1e-9 * rec.T)
        self.assertAlmostEqual(vuvo.h_px(100000.0, -0.5), rec.h, delta=1e-6)

    def test_sequences_broadcast(self):
        ps = [50000.0, 100000.0, 200000.0]
        ts = vuvo.T_px(ps, 1.2)
        self.assertEqual(len(ts), 3)
        self.assertEqual(list(ts), [vuvo.T_px(p, 1.2) for p in ps])
        self.assertTrue(ts[0] < ts[1] < ts[2])  # superheated vapour at fixed x warms with p
        self.assertIsInstance(ts, list if np is None else np.ndarray)
        with self.assertRaises(ValueError):
            vuvo.T_px([1e5, 2e5], [0.1, 0.2, 0.3])

    def test_wrong_argument_count_and_type(self):
        with self.assertRaises(TypeError):
            vuvo.T_px(1e5)
        with self.assertRaises(TypeError):
            vuvo.T_px("1e5", 0.5)
        with self.assertRaises(TypeError):
            vuvo.pc(1.0)

    def test_constants_and_texts(self):
        self.assertEqual(vuvo.pbegin(), 5000.0)
        self.assertEqual(vuvo.pend(), 2000000.0)
        self.assertEqual(vuvo.Tc(), 438.75)
        self.assertEqual(vuvo.getName(), "R1233zd")

    def test_saturation_temperature_at_one_bar(self):
        self.assertAlmostEqual(vuvo.Ts_px(100000.0, 0.0), 291.1165, delta=2e-3)

    def test_bad_numbers_give_a_number_and_a_status(self):
        for p, x in ((float("nan"), 0.5), (1e5, float("inf")), (-1e300, 0.5), (1e300, -1e300)):
            self.assertIsInstance(vuvo.T_px(p, x), float)
            st = vuvo.computeGenValues_px(p, x)
            self.assertNotEqual(st.status, vuvo.Status.VALID, (p, x))
            self.assertNotEqual(st.status, vuvo.Status.TWO_PHASE, (p, x))

    def test_version_is_the_library_version(self):
        expected = os.environ.get("VUVO_EXPECTED_VERSION")
        _lib.vuvLibraryVersion.restype = ctypes.c_char_p
        self.assertEqual(vuvo.__version__, _lib.vuvLibraryVersion().decode())
        self.assertRegex(vuvo.__version__, r"^\d+\.\d+\.\d+$")
        if expected:
            self.assertEqual(vuvo.__version__, expected)


class RecordTest(unittest.TestCase):
    def test_status_enum_and_meaning(self):
        two_phase = vuvo.computeGenValues_px(100000.0, 0.5)
        self.assertIs(two_phase.status, vuvo.Status.TWO_PHASE)
        self.assertIn("two-phase", two_phase.status.meaning)
        below = vuvo.computeGenValues_px(4000.0, 1.5)
        self.assertIs(below.status, vuvo.Status.PRESSURE_OUT_OF_RANGE)
        self.assertIs(vuvo.computeGenValues_px(100000.0, 1.5).status, vuvo.Status.VALID)

    def test_density_is_reciprocal_volume(self):
        rec = vuvo.computeGenValues_px(100000.0, 1.5)
        self.assertAlmostEqual(rec.rho, vuvo.rho_px(100000.0, 1.5), delta=1e-6 * rec.rho)
        self.assertEqual(rec.rho, 1.0 / rec.v)
        sat = vuvo.computeSatValues_px(100000.0, 0.5)
        self.assertEqual(sat.rhosl, 1.0 / sat.vsl)

    def test_every_record_with_a_volume_or_a_density_has_both(self):
        # The same fields as the tool's and the Octave records: v and rho (vsl, rhosl; vsv, rhosv) together.
        for name in ("computeGenValues_px", "computeGenValues_pT", "computeGenThermalValues_px",
                     "computeGenValuesPipev2_px", "computeSatValues_px", "computeSatThermalValues_px"):
            rec = getattr(vuvo, name)(100000.0, 1.5) if name != "computeGenValues_pT" else vuvo.computeGenValues_pT(1e5, 300.0)
            for volume, density in (("v", "rho"), ("vsl", "rhosl"), ("vsv", "rhosv")):
                if volume in rec.fields or density in rec.fields:
                    self.assertIn(volume, rec.fields, name)
                    self.assertIn(density, rec.fields, name)
                    self.assertEqual(rec[density], 1.0 / rec[volume], name)
            self.assertEqual(rec.fields[-1], "status", name)
        # The slopes of a derivative record have no reciprocal counterpart.
        self.assertNotIn("rho", vuvo.computeGenDxValues_px(100000.0, 1.5).fields)

    def test_fields_by_name_index_and_keyword_alias(self):
        rec = vuvo.computeGenValues_px(100000.0, 1.5)
        self.assertEqual(rec.lambda_, rec["lambda"])
        self.assertEqual(rec[0], rec.T)
        self.assertEqual(rec.fields[-1], "status")
        self.assertEqual(rec._asdict()["Ts"], rec.Ts)
        with self.assertRaises(AttributeError):
            rec.nonsense

    def test_state_round_trip_ph(self):
        h = vuvo.h_px(300000.0, 1.3)
        st = vuvo.computeGenValues_ph(300000.0, h)
        self.assertEqual(st.status, vuvo.Status.VALID)
        self.assertAlmostEqual(st.x, 1.3, delta=1e-4)
        self.assertEqual(st.p, 300000.0)

    def test_solver_record_unpacks(self):
        T, h = vuvo.T_px(300000.0, 1.3), vuvo.h_px(300000.0, 1.3)
        p, x, status = vuvo.px_Th(T, h)
        self.assertAlmostEqual(p, 300000.0, delta=1.0)
        self.assertAlmostEqual(x, 1.3, delta=1e-4)
        self.assertEqual(status, vuvo.Status.VALID)

    def test_v_variant_returns_volume(self):
        v = 1.0 / vuvo.rho_px(200000.0, 1.4)
        st = vuvo.computeGenValues_pv(200000.0, v)
        self.assertAlmostEqual(st.v, v, delta=1e-6 * v)

    def test_short_state_lists(self):
        full = vuvo.computeGenValues_TsdTsh(280.0, 10.0)
        short = vuvo.computeGenValues_TsdTsh2(280.0, 10.0)
        self.assertEqual(short.Ts, full.Ts)
        self.assertEqual(short.rho, 1.0 / full.v)
        self.assertEqual(short.status, full.status)
        self.assertEqual(vuvo.computeGenValues_vdTsh2(0.2, 10.0).v, vuvo.computeGenValues_vdTsh(0.2, 10.0).v)

    def test_concentration(self):
        c = vuvo.computeConcentration_px(100000.0, 0.3)
        self.assertEqual((c.cliq, c.cvap), (1.0, 1.0))


class InterpolationSwitchTest(unittest.TestCase):
    def test_bicubic_then_back_is_exact(self):
        p, x = 123456.0, 1.234
        before = vuvo.T_px(p, x)
        vuvo.set_bicubic(True)
        try:
            self.assertTrue(vuvo.bicubic())
            bicubic = vuvo.T_px(p, x)
        finally:
            vuvo.set_bicubic(False)
        self.assertFalse(vuvo.bicubic())
        self.assertEqual(vuvo.T_px(p, x), before)
        self.assertNotEqual(bicubic, before)
        self.assertAlmostEqual(bicubic, before, delta=0.05)

    def test_accurate_blends_the_saturated_volumes_next_to_the_bubble_line(self):
        # 100000 Pa is a table row, where the saturated volumes are the stored ones: inside the dome the
        # accurate mode gives their blend by x, where the bicubic cubic sags across the kink.
        p, x = 100000.0, 5e-5
        sat = vuvo.computeSatValues_px(p, 0.5)
        blend = sat.vsl + x * (sat.vsv - sat.vsl)
        try:
            vuvo.set_interpolation("accurate")
            self.assertEqual(vuvo.interpolation(), "accurate")
            self.assertFalse(vuvo.bicubic())
            accurate = vuvo.v_px(p, x)
            vuvo.set_interpolation("bicubic")
            self.assertTrue(vuvo.bicubic())
            bicubic = vuvo.v_px(p, x)
        finally:
            vuvo.set_interpolation("bilinear")
        self.assertEqual(vuvo.interpolation(), "bilinear")
        self.assertAlmostEqual(accurate / blend, 1.0, delta=1e-12)
        self.assertGreater(abs(bicubic / blend - 1.0), 1e-4)

    def test_unknown_interpolation_is_refused(self):
        with self.assertRaises(ValueError):
            vuvo.set_interpolation("cubic")
        self.assertEqual(vuvo.interpolation(), "bilinear")


class DatasetTest(unittest.TestCase):
    def tearDown(self):
        vuvo.set_dataset("original")

    def test_switch_changes_the_numbers(self):
        vuvo.set_dataset("original")
        self.assertEqual(vuvo.dataset(), "original")
        original = vuvo.mu_px(100000.0, -0.5)
        vuvo.set_dataset("current")
        self.assertEqual(vuvo.dataset(), "current")
        current = vuvo.mu_px(100000.0, -0.5)
        # the two sets' liquid viscosity models differ by tens of percent here
        self.assertGreater(abs(current - original) / original, 0.2)
        self.assertEqual(vuvo.Refrigerant("original").mu_px(100000.0, -0.5), original)
        self.assertEqual(vuvo.Refrigerant("current").dataset, "current")

    def test_environment_selects_the_set_of_the_global_instance(self):
        env = dict(os.environ, VUVO_DATASET="current")
        code = "import vuvo; print(vuvo.dataset(), repr(vuvo.mu_px(1e5, -0.5)))"
        proc = subprocess.run([sys.executable, "-c", code], env=env, capture_output=True, text=True,
                              cwd=os.path.join(os.path.dirname(__file__), ".."), check=True)
        name, value = proc.stdout.split()
        self.assertEqual(name, "current")
        self.assertEqual(float(value), vuvo.Refrigerant("current").mu_px(1e5, -0.5))

    def test_unknown_set_changes_nothing(self):
        vuvo.set_dataset("current")
        with self.assertRaises(ValueError):
            vuvo.set_dataset("no such set")
        self.assertEqual(vuvo.dataset(), "current")
        with self.assertRaises(ValueError):
            vuvo.Refrigerant("")


@needs_numpy
class ArrayTest(unittest.TestCase):
    def assertElementwise(self, fn, *args):
        """fn over arrays equals fn at every broadcast element, bit for bit."""
        got = fn(*args)
        grids = np.broadcast_arrays(*[np.asarray(a, dtype=float) for a in args])
        self.assertEqual(got.shape, grids[0].shape)
        expected = [fn(*[float(g[i]) for g in grids]) for i in np.ndindex(grids[0].shape)]
        np.testing.assert_array_equal(got.ravel(), expected)

    def test_shapes_and_broadcasting(self):
        p = np.linspace(6e4, 1.5e6, 12)
        cases = [
            (p.reshape(3, 4), 1.3),                      # 2-d with a scalar
            (p.reshape(3, 4)[:, :1], np.linspace(-1, 2, 5)),  # (3,1) with (5,)
            (p.reshape(3, 4).T, np.full((4, 3), 0.7)),   # transposed: not contiguous
            (p[::-3], p[::3] * 1e-6),                     # negative and positive strides
            (np.arange(1, 7, dtype=np.int64) * 100000, 1.1),  # integers
            (np.broadcast_to(2e5, (2, 3)), np.arange(6.0).reshape(2, 3) / 3),  # zero strides
        ]
        for p_, x_ in cases:
            with self.subTest(shape=np.shape(p_)):
                self.assertElementwise(vuvo.T_px, p_, x_)

    def test_scalars_stay_scalars(self):
        self.assertIsInstance(vuvo.T_px(np.float64(1e5), 0.5), float)
        self.assertIsInstance(vuvo.T_px(np.array(1e5), np.array(0.5)), float)
        self.assertEqual(vuvo.T_px(np.int64(100000), np.float32(0.5)), vuvo.T_px(1e5, 0.5))
        rec = vuvo.computeGenValues_px(np.array(1e5), 0.5)
        self.assertIsInstance(rec.T, float)
        self.assertIs(rec.status, vuvo.Status.TWO_PHASE)
        self.assertIsInstance(vuvo.pc(), float)

    def test_empty_and_mismatched(self):
        self.assertEqual(vuvo.T_ph(np.empty((0, 3)), 2e5).shape, (0, 3))
        self.assertEqual(vuvo.computeGenValues_ph(np.empty(0), 2e5).status.shape, (0,))
        with self.assertRaises(ValueError):
            vuvo.T_ph(np.ones(3), np.ones(4))
        with self.assertRaises(TypeError):
            vuvo.T_ph(np.array(["a", "b"]), 2e5)

    def test_records_are_one_array_per_field(self):
        p = np.array([[5e4, 1e5, 2e5], [4e3, 5e5, 1e6]])
        h = np.array([150e3, 250e3, 450e3])
        rec = vuvo.computeGenValues_ph(p, h)
        self.assertEqual(rec.status.dtype, np.int32)
        for field in rec.fields:
            self.assertEqual(rec[field].shape, (2, 3), field)
        for i in np.ndindex(2, 3):
            one = vuvo.computeGenValues_ph(float(p[i]), float(h[i[1]]))
            for field in rec.fields:
                self.assertEqual(rec[field][i], one[field], (field, i))
        self.assertEqual(rec.status[1, 0], vuvo.Status.PRESSURE_OUT_OF_RANGE)  # 4 kPa is below the tables
        table = rec.to_array()
        self.assertEqual(table.shape, (2, 3))
        np.testing.assert_array_equal(table["T"], rec.T)
        np.testing.assert_array_equal(table["status"], rec.status)

    def test_solvers_over_arrays(self):
        p = np.geomspace(2e4, 1.5e6, 7)
        x = np.linspace(0.2, 1.8, 7)  # (T, h) pins p only where h varies with p: two-phase and vapour
        states = vuvo.px_Th(vuvo.T_px(p, x), vuvo.h_px(p, x))
        np.testing.assert_allclose(states.p, p, rtol=1e-5)
        np.testing.assert_allclose(states.x, x, atol=1e-4)
        np.testing.assert_array_equal(states.status, 0)  # the solver's own status: found
        q = vuvo.x_pv(p, vuvo.v_px(p, x))
        np.testing.assert_allclose(q.x, x, atol=1e-4)
        self.assertEqual(q.fields, ("x", "status"))

    def test_bad_numbers_in_arrays(self):
        p = np.array([np.nan, np.inf, -np.inf, 0.0, 1e5])
        rec = vuvo.computeGenValues_px(p, 1.5)
        self.assertTrue(np.all(rec.status[:4] == vuvo.Status.PRESSURE_OUT_OF_RANGE), rec.status)
        self.assertEqual(rec.status[4], vuvo.Status.VALID)

    def test_threads_on_separate_arrays_get_the_same_numbers(self):
        rng = np.random.default_rng(7)
        p = rng.uniform(2e4, 1.8e6, (4, 20000))
        h = rng.uniform(2e5, 4.8e5, (4, 20000))
        expected = vuvo.T_ph(p, h)
        got = [None] * 4

        def work(k):
            got[k] = vuvo.T_ph(p[k], h[k])

        threads = [threading.Thread(target=work, args=(k,)) for k in range(4)]
        for t in threads:
            t.start()
        for t in threads:
            t.join()
        np.testing.assert_array_equal(np.stack(got), expected)


# Values of each input quantity far outside the tables (5 kPa to 2 MPa, x within +-2.12, 195 to 550 K).
OUTSIDE = {"p": (100.0, 1e8), "x": (-50.0, 50.0), "T": (50.0, 2000.0), "Ts": (50.0, 2000.0), "h": (-1e8, 1e9),
           "s": (-1e6, 1e7), "v": (1e-9, 1e6), "dTsh": (-1000.0, 5000.0)}


class StatusTest(unittest.TestCase):
    def test_no_status_calls_a_hostile_state_valid(self):
        """Every operation with a status: a NaN, an infinity or a value far outside the tables in either input,
        the other sane, never comes back VALID (0) or TWO_PHASE (501), in any mode, on either data set."""
        ref = _reference_inputs()
        lies, checked = [], 0
        try:
            for dataset in ("original", "current"):
                instance = vuvo.Refrigerant(dataset)
                for mode in ("bilinear", "bicubic", "accurate"):
                    vuvo.set_interpolation(mode)
                    for name in vuvo.operations():
                        op = vuvo._BY_NAME[name]
                        if not op.has_status or len(op.inputs) != 2:
                            continue
                        for k, quantity in enumerate(op.inputs):
                            hostile = [math.nan, math.inf, -math.inf] + list(OUTSIDE[quantity])
                            if k == 1 and name.endswith("_px") and "Sat" in name:
                                hostile = [math.nan]  # a saturated record is the phases at p: x only clamped
                            for value in hostile:
                                args = [ref[q] for q in op.inputs]
                                args[k] = value
                                status = getattr(instance, name)(*args).status
                                checked += 1
                                if status in (vuvo.Status.VALID, vuvo.Status.TWO_PHASE):
                                    lies.append("%s %s %s%r: %d" % (dataset, mode, name, tuple(args), status))
        finally:
            vuvo.set_interpolation("bilinear")
        self.assertEqual(lies[:20], [], "%d of %d hostile states called valid" % (len(lies), checked))
        self.assertGreater(checked, 2000)


# The operations the batch interface evaluates in block loops of their own (bilinear), 32 states a chunk.
BLOCK_LOOP_OPERATIONS = (
    "T_px", "Ts_px", "v_px", "rho_px", "h_px", "s_px", "Cp_px", "mu_px", "lambda_px", "CpCv_px", "n_is_px", "c_px",
    "T_ph", "Ts_ph", "rho_ph", "s_ph", "Cp_ph", "mu_ph", "lambda_ph", "CpCv_ph", "n_is_ph", "c_ph", "x_ph",
    "computeGenValues_ph", "computeGenValues_px", "computeGenValues2_px")


def _bits(values):
    return np.ascontiguousarray(values, dtype=np.float64).view(np.uint64)


@needs_numpy
class LayoutTest(unittest.TestCase):
    """The block-loop operations over 96 states (three full chunks) in the layouts numpy hands over, in every
    mode and on both data sets, bit for bit against one call per state."""

    def states(self):
        rng = np.random.default_rng(24)
        p = 8000.0 * (1.9e6 / 8000.0) ** rng.uniform(size=96)
        x = rng.uniform(-1.5, 2.0, size=96)
        return p, x, 250000.0 + 120000.0 * x

    def layouts(self, p, q):
        """(what, first, second): 96 states in each."""
        wide_p, wide_q = np.repeat(p, 3), np.repeat(q, 2)
        return (
            ("second a broadcast scalar", p, float(q[5])),
            ("first a broadcast scalar", float(p[5]), q),
            ("non-contiguous views", wide_p[::3], wide_q[1::2]),
            ("backwards", p[::-1], q[::-1]),
            ("Fortran order", np.asfortranarray(p.reshape(8, 12)), np.asfortranarray(q.reshape(8, 12))),
            ("transposed", p.reshape(12, 8).T, q.reshape(12, 8).T),
            ("a column against a row", p[:8, None], q[None, :12]),
        )

    def assertSameAsOneCallPerState(self, fn, first, second, what):
        got = fn(first, second)
        grids = np.broadcast_arrays(np.asarray(first, dtype=float), np.asarray(second, dtype=float))
        self.assertGreaterEqual(grids[0].size, 64)
        singles = [fn(float(grids[0][i]), float(grids[1][i])) for i in np.ndindex(grids[0].shape)]
        if isinstance(got, vuvo.Record):
            for k, field in enumerate(got.fields):
                want = [one[k] for one in singles]
                if field == "status":
                    np.testing.assert_array_equal(got.status.ravel(), want, err_msg=what)
                else:
                    np.testing.assert_array_equal(_bits(got[field]).ravel(), _bits(want), err_msg="%s %s" % (what, field))
        else:
            self.assertEqual(got.shape, grids[0].shape, what)
            np.testing.assert_array_equal(_bits(got).ravel(), _bits(singles), err_msg=what)

    def test_block_loops_in_every_layout(self):
        p, x, h = self.states()
        p[40], x[40], h[40] = np.nan, 0.5, 0.5  # a hostile state among them
        p[53] = 1000.0
        try:
            for dataset in ("original", "current"):
                instance = vuvo.Refrigerant(dataset)
                for mode in ("bilinear", "bicubic", "accurate"):
                    vuvo.set_interpolation(mode)
                    for name in BLOCK_LOOP_OPERATIONS:
                        second = h if name.endswith("_ph") else x
                        for what, a, b in self.layouts(p, second):
                            self.assertSameAsOneCallPerState(getattr(instance, name), a, b, "%s %s %s %s" % (
                                dataset, mode, name, what))
        finally:
            vuvo.set_interpolation("bilinear")


class DiscoveryTest(unittest.TestCase):
    def test_missing_library_is_reported(self):
        env = dict(os.environ, VUVO_LIBRARY="/nonexistent/vuvO1233di.so")
        proc = subprocess.run([sys.executable, "-c", "import vuvo"], env=env, capture_output=True, text=True,
                              cwd=os.path.join(os.path.dirname(__file__), ".."))
        self.assertNotEqual(proc.returncode, 0)
        self.assertIn("VUVO_LIBRARY", proc.stderr)

    def test_a_released_global_instance_is_a_clear_error(self):
        code = ("import vuvo\nvuvo._lib.ReleaseDll()\n"
                "for args in ((1e5, 0.5), ([1e5, 2e5], 0.5)):\n"
                "    try:\n        vuvo.T_px(*args)\n    except vuvo.Error as e:\n        print(e)\n"
                "print(vuvo.Refrigerant('original').T_px(1e5, 0.5) > 0)")
        proc = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, check=True,
                              cwd=os.path.join(os.path.dirname(__file__), ".."))
        lines = proc.stdout.split("\n")
        self.assertIn("no instance", lines[0])
        self.assertIn("no instance", lines[1])
        self.assertEqual(lines[2], "True")  # an instance of its own still works

    def test_library_path_is_the_configured_one(self):
        if "VUVO_LIBRARY" in os.environ:
            self.assertEqual(vuvo.library_path, os.path.abspath(os.environ["VUVO_LIBRARY"]))


class StateTest(unittest.TestCase):
    """vuvo.state against the C entry vuvState, bit for bit."""

    FIELDS = ("p", "x", "T", "Ts", "v", "h", "s", "Cp", "mu", "lambda", "CpCv", "n_is", "c", "dTglide")

    def c_state(self, n1, v1, n2, v2):
        fn = _lib.vuvState
        fn.restype = None
        out = (ctypes.c_double * 14)()
        status = ctypes.c_int(-1)
        a, b = ctypes.c_double(v1), ctypes.c_double(v2)
        fn(n1.encode(), ctypes.byref(a), n2.encode(), ctypes.byref(b),
           *[ctypes.byref(out, 8 * k) for k in range(14)], ctypes.byref(status))
        return list(out), status.value

    def test_state_is_the_c_entry_bit_for_bit(self):
        for p, x in ((200000.0, 1.3), (80000.0, 0.4), (1500000.0, -0.3)):
            st = vuvo.computeGenValues_px(p, x)
            ref = {"p": p, "x": x, "T": st.T, "Ts": st.Ts, "h": st.h, "s": st.s, "v": st.v, "dTsh": st.T - st.Ts}
            for a, b in (("h", "s"), ("T", "x"), ("p", "h"), ("v", "s"), ("Ts", "h"), ("s", "dTsh")):
                rec = vuvo.state(**{a: ref[a], b: ref[b]})
                values, status = self.c_state(a, ref[a], b, ref[b])
                self.assertEqual(int(rec.status), status, (a, b, p, x))
                for name, value in zip(self.FIELDS, values):
                    self.assertEqual(struct_bits(rec[name]), struct_bits(value), (a, b, p, x, name))

    @needs_numpy
    def test_state_over_arrays_is_one_state_at_a_time(self):
        h = np.array([[2.4e5, 2.6e5, 2.8e5], [1.0e5, 2.0e5, 3.0e5]])
        rec = vuvo.state(h=h, p=np.array([1e5, 3e5, 6e5]))
        self.assertEqual(rec.T.shape, (2, 3))
        for i in range(2):
            for j in range(3):
                one = vuvo.state(p=[1e5, 3e5, 6e5][j], h=float(h[i, j]))
                self.assertEqual(struct_bits(rec.T[i, j]), struct_bits(one.T))
                self.assertEqual(int(rec.status[i, j]), int(one.status))

    def test_state_names(self):
        self.assertRaises(TypeError, vuvo.state, h=2e5)
        self.assertRaises(ValueError, vuvo.state, h=2e5, H=900.0)
        self.assertRaises(ValueError, vuvo.state, p=1e5, Ts=290.0)
        self.assertIn("dTsh", vuvo.state.__doc__)


if __name__ == "__main__":
    unittest.main()
