# SPDX-License-Identifier: MIT
"""Builds the persiandate package for pip: the extension through the project's own CMake.

    pip install --no-build-isolation ./python

takes everything from the system (Debian: python3-setuptools, python3-wheel, python3-dev,
pybind11-dev, python3-numpy, cmake, ninja-build, g++) and downloads nothing. The extension is
the CMake target persiandate_python, built against the calendar library of this source tree
(the folder above this one) with the Python that runs pip.
"""

import os
import shutil
import subprocess
import sys
from pathlib import Path

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

HERE = Path(__file__).resolve().parent
SOURCE = HERE.parent  # the project's root, whose CMakeLists.txt builds the library too


def project_version() -> str:
    """The project's version, from the project() line of the top-level CMakeLists.txt."""
    for line in (SOURCE / "CMakeLists.txt").read_text(encoding="utf-8").splitlines():
        if line.startswith("project(PersianDate VERSION "):
            return line.split()[2]
    raise RuntimeError("no project(PersianDate VERSION ...) line in CMakeLists.txt")


class CMakeBuild(build_ext):
    """Configures the project with only the library and the Python module, and builds the module."""

    def build_extension(self, ext: Extension) -> None:
        """Configures and builds in the build folder, and copies the module where setuptools wants it."""
        build = Path(self.build_temp).resolve() / "cmake"
        generator = ["-G", "Ninja"] if shutil.which("ninja") else []
        subprocess.run(
            ["cmake", "-S", str(SOURCE), "-B", str(build), *generator,
             "-DCMAKE_BUILD_TYPE=Release",
             "-DPERSIANDATE_PYTHON=ON", f"-DPERSIANDATE_PYTHON_EXECUTABLE={sys.executable}",
             "-DPERSIANDATE_BUILD_TESTS=OFF", "-DPERSIANDATE_BUILD_WINDOW=OFF",
             "-DPERSIANDATE_BUILD_BENCHMARKS=OFF", "-DPERSIANDATE_BUILD_PDATE=OFF",
             "-DPERSIANDATE_BUILD_EXAMPLES=OFF", "-DPERSIANDATE_INSTALL=OFF"],
            check=True)
        subprocess.run(["cmake", "--build", str(build), "--target", "persiandate_python"],
                       check=True, env={**os.environ})
        built = next((build / "python" / "persiandate").glob("_persiandate*.so"))
        target = Path(self.get_ext_fullpath(ext.name))
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(built, target)


setup(
    name="persiandate",
    version=project_version(),
    description="Persian (Solar Hijri) dates, observed and arithmetic, for Python and pandas",
    license="MIT",
    packages=["persiandate"],
    package_data={"persiandate": ["py.typed", "*.pyi"]},
    ext_modules=[Extension("persiandate._persiandate", sources=[])],
    cmdclass={"build_ext": CMakeBuild},
    python_requires=">=3.9",
    install_requires=["numpy"],
    zip_safe=False,
)
