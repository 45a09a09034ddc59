"""Builds the quorrel module for pip with the project's CMake: the module's
target alone, in Release, for the interpreter that runs pip; then the
module goes into the wheel. The build folder is build-pip/."""
import re
import shutil
import subprocess
import sys
from pathlib import Path

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

SOURCE = Path(__file__).resolve().parent
BUILD = SOURCE / "build-pip"


class CMakeBuild(build_ext):
    def build_extension(self, extension):
        cmake = BUILD / "cmake"
        subprocess.run(["cmake", "-S", str(SOURCE), "-B", str(cmake), "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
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
