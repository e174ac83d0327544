"""Tests of the Python module against the built library (VUVO_LIBRARY points at it)."""
import math
import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
import vuvo  # noqa: E402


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
        self.assertEqual(ts, [vuvo.T_px(p, 1.2) for p in ps])
        self.assertTrue(ts[0] < ts[1] < ts[2])  # superheated vapour at fixed x warms with p
        with self.assertRaises(ValueError):
            vuvo.T_px([1e5, 2e5], [0.1, 0.2, 0.3])

    def test_wrong_argument_count(self):
        with self.assertRaises(TypeError):
            vuvo.T_px(1e5)

    def test_constants(self):
        self.assertEqual(vuvo.pbegin(), 5000.0)
        self.assertEqual(vuvo.pend(), 2000000.0)
        self.assertEqual(vuvo.Tc(), 438.75)
        self.assertEqual(vuvo.getName(), "R1233zd")

    def test_saturation_temperature_at_one_bar(self):
        self.assertAlmostEqual(vuvo.Ts_px(100000.0, 0.0), 291.1165, delta=2e-3)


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

    def test_state_round_trip_ph(self):
        h = vuvo.h_px(300000.0, 1.3)
        st = vuvo.computeGenValues_ph(300000.0, h)
        self.assertEqual(st.status, vuvo.Status.VALID)
        self.assertAlmostEqual(st.x, 1.3, delta=1e-4)
        self.assertEqual(st.p, 300000.0)

    def test_v_variant_returns_volume(self):
        v = 1.0 / vuvo.rho_px(200000.0, 1.4)
        st = vuvo.computeGenValues_pv(200000.0, v)
        self.assertTrue(hasattr(st, "v"))
        self.assertAlmostEqual(st.v, v, delta=1e-6 * v)

    def test_concentration(self):
        c = vuvo.computeConcentration_px(100000.0, 0.3)
        self.assertEqual((c.cliq, c.cvap), (1.0, 1.0))


class InterpolationSwitchTest(unittest.TestCase):
    def test_bicubic_then_back_is_exact(self):
        p, x = 123456.0, 1.234
        before = vuvo.T_px(p, x)
        vuvo.set_bicubic(True)
        try:
            bicubic = vuvo.T_px(p, x)
        finally:
            vuvo.set_bicubic(False)
        self.assertEqual(vuvo.T_px(p, x), before)
        self.assertTrue(math.isfinite(bicubic))
        self.assertAlmostEqual(bicubic, before, delta=0.05)


class DiscoveryTest(unittest.TestCase):
    def test_missing_library_is_reported(self):
        env = dict(os.environ, VUVO_LIBRARY="/nonexistent/vuvO1233di.so")
        code = "import vuvo"
        proc = subprocess.run([sys.executable, "-c", code], env=env, capture_output=True, text=True,
                              cwd=os.path.join(os.path.dirname(__file__), ".."))
        self.assertNotEqual(proc.returncode, 0)
        self.assertIn("VUVO_LIBRARY", proc.stderr)

    def test_library_path_is_the_configured_one(self):
        if "VUVO_LIBRARY" in os.environ:
            self.assertEqual(vuvo.library_path, os.path.abspath(os.environ["VUVO_LIBRARY"]))


if __name__ == "__main__":
    unittest.main()
