"""Building the module with a Python that lacks what the build needs says
which Debian packages it lacks and how to build with Debian's own Python,
before anything else fails."""
import subprocess
import sys
from pathlib import Path

SETUP = Path(__file__).resolve().parents[2] / "setup.py"


def test_a_python_without_the_build_packages_is_told_what_is_missing():
    # -S leaves site-packages out: no setuptools, wheel or NumPy.
    result = subprocess.run([sys.executable, "-S", str(SETUP), "bdist_wheel"], capture_output=True, text=True,
                            cwd=SETUP.parent, timeout=60)
    assert result.returncode == 1
    assert "python3-setuptools, python3-wheel, python3-numpy" in result.stderr
    assert "/usr/bin/python3 -m venv --system-site-packages env" in result.stderr
    assert "Traceback" not in result.stderr
