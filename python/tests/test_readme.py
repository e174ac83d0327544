"""The README's Python example runs as written and gives what its comments say."""
import ast
import os
import re
import sys
import unittest

if os.environ.get("VUVO_TEST_HIDE_NUMPY"):
    sys.modules["numpy"] = None  # as in test_vuvo: the whole suite runs as without numpy

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
import vuvo  # noqa: E402

README = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "README.md")

try:
    import numpy  # noqa: F401
except ImportError:
    numpy = None


def _statements(code):
    """The example's statements with the comment that says what each gives, in order."""
    tree = ast.parse(code)
    lines = code.split("\n")
    for node in tree.body:
        line = lines[node.lineno - 1]
        yield node, line.split("#", 1)[1].strip() if "#" in line else ""


class ReadmeTest(unittest.TestCase):
    @unittest.skipIf(numpy is None, "the example uses numpy")
    def test_python_example_gives_what_it_says(self):
        with open(README, encoding="utf-8") as f:
            text = f.read()
        section = text[text.index("## A first Python call"):]
        code = re.search(r"```python\n(.*?)```", section, re.S).group(1)
        scope, values = {}, []
        try:
            for node, comment in _statements(code):
                if isinstance(node, ast.Expr):  # an expression the comment describes: keep its value
                    values.append((comment, eval(compile(ast.Expression(node.value), "README.md", "eval"), scope)))
                else:
                    exec(compile(ast.Module([node], []), "README.md", "exec"), scope)
            dataset, version = vuvo.dataset(), vuvo.__version__
        finally:
            vuvo.set_bicubic(False)
            vuvo.set_dataset("original")
        np = numpy
        said = dict(values)
        # the printed value, to the digits the comment gives
        self.assertTrue(said["211.28... K"] > 211.28 and said["211.28... K"] < 211.29, said["211.28... K"])
        self.assertEqual(said["211.28... K"], vuvo.T_px(100000.0, -0.5))
        # arrays of the broadcast shape whose elements are the calls at each pair
        p, T, st = scope["p"], scope["T"], scope["st"]
        self.assertEqual(T.shape, (50, 40))
        h = np.linspace(2e5, 4.5e5, 40)
        for i, j in ((0, 0), (17, 23), (49, 39)):
            self.assertEqual(T[i, j], vuvo.T_ph(float(p[i, 0]), float(h[j])))
            one = vuvo.computeGenValues_ph(float(p[i, 0]), 250e3)
            self.assertEqual((st.T[i, 0], st.x[i, 0], st.lambda_[i, 0], st.status[i, 0]),
                             (one.T, one.x, one["lambda"], one.status))
        table = said["the same as one numpy structured array"]
        for field in st.fields:
            np.testing.assert_array_equal(table[field], st[field])
        # the solver's answer is a valid state that gives back its inputs
        px = [v for c, v in values if c.startswith("px_hs(")][0]
        self.assertEqual(px.status, vuvo.Status.VALID)
        self.assertAlmostEqual(vuvo.h_px(px.p, px.x), 260000.0, delta=1.0)
        self.assertAlmostEqual(vuvo.s_px(px.p, px.x), 950.0, delta=0.01)
        self.assertEqual(dataset, "current")
        self.assertEqual(version, vuvo.__version__)


if __name__ == "__main__":
    unittest.main()
