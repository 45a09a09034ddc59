"""Builds the quorrel module for pip with the project's CMake: the module's
target alone, for the interpreter that runs pip; then the module goes into
the wheel. The build folder is build-pip/. The build type is Release unless
the environment's CMAKE_BUILD_TYPE names another."""
import importlib.util
import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

# What building needs from the Python that runs pip, with the Debian
# packages that bring it; said in words before anything else fails.
NEEDED = (("setuptools", "python3-setuptools"), ("wheel", "python3-wheel"), ("numpy", "python3-numpy"))
missing = [package for module, package in NEEDED if importlib.util.find_spec(module) is None]
if missing:
    sys.exit(f"quorrel cannot be built with {sys.executable}: this Python lacks {', '.join(missing)}.\n"
             "Build it with Debian's own Python, which has them once scripts/install-deps program python\n"
             "has run, in an environment that sees Debian's packages:\n"
             "    /usr/bin/python3 -m venv --system-site-packages env\n"
             "    env/bin/pip install --no-build-isolation .")

from setuptools import Extension, setup  # noqa: E402
from setuptools.command.build_ext import build_ext  # noqa: E402

SOURCE = Path(__file__).resolve().parent
BUILD = SOURCE / "build-pip"


def build_type():
    return os.environ.get("CMAKE_BUILD_TYPE") or "Release"


class CMakeBuild(build_ext):
    def build_extension(self, extension):
        cmake = BUILD / "cmake"
        subprocess.run(["cmake", "-S", str(SOURCE), "-B", str(cmake), "-G", "Ninja", f"-DCMAKE_BUILD_TYPE={build_type()}",
                        "-DQUORREL_BUILD_TESTS=OFF", "-DQUORREL_BUILD_PYTHON=ON",
                        f"-DPython3_EXECUTABLE={sys.executable}"], check=True)
        subprocess.run(["cmake", "--build", str(cmake), "--target", "quorrel"], check=True)
        module = Path(self.get_ext_fullpath(extension.name))
        module.parent.mkdir(parents=True, exist_ok=True)
        shutil.copy(cmake / "python" / module.name, module)


def project_version():
    cmake_lists = (SOURCE / "CMakeLists.txt").read_text(encoding="utf-8")
    return re.search(r"project\(\w+ VERSION ([0-9.]+)", cmake_lists).group(1)


BUILD.mkdir(exist_ok=True)
setup(
    version=project_version(),
    # The module is all there is: no package of Python files.
    packages=[],
    ext_modules=[Extension("quorrel", sources=[])],
    cmdclass={"build_ext": CMakeBuild},
    options={"build": {"build_base": str(BUILD)}, "egg_info": {"egg_base": str(BUILD)}},
)
