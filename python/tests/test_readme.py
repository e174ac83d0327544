"""The README's Python example runs as written."""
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


class ReadmeTest(unittest.TestCase):
    @unittest.skipIf(numpy is None, "the example uses numpy")
    def test_python_example_runs(self):
        with open(README, encoding="utf-8") as f:
            text = f.read()
        section = text[text.index("## A first Python call"):]
        code = re.search(r"```python\n(.*?)```", section, re.S).group(1)
        scope = {}
        try:
            exec(compile(code, "README.md", "exec"), scope)
        finally:
            vuvo.set_bicubic(False)
            vuvo.set_dataset("original")
        self.assertEqual(scope["T"].shape, (50, 40))
        self.assertEqual(scope["st"].status.shape, (50, 1))


if __name__ == "__main__":
    unittest.main()
