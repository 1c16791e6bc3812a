# SPDX-License-Identifier: MIT
"""The package as users get it: the README's install commands in a fresh venv, as written (Debian's
/usr/bin/python3) and with the machine's default python3 (build isolation: the build's tools come
from the package index), and the wheel that the current environment was made from (python -m
build, auditwheel)."""

import os
import re
import subprocess
import sys
import zipfile
from pathlib import Path

import pytest


def project_version(source_dir: Path) -> str:
    """The C++ project's version, from the top-level CMakeLists.txt."""
    text = (source_dir / "CMakeLists.txt").read_text(encoding="utf-8")
    return re.search(r"^project\(PersianDate VERSION ([0-9.]+)", text, re.M).group(1)


def readme_commands(source_dir: Path) -> list[str]:
    """The install commands of the README's Python section, comments dropped."""
    readme = (source_dir / "README.md").read_text(encoding="utf-8")
    section = readme[readme.index("## Python and pandas"):]
    block = re.search(r"```sh\n(.*?)```", section, re.S).group(1)
    return [line.split("#")[0].strip() for line in block.splitlines() if line.split("#")[0].strip()]


@pytest.mark.install
@pytest.mark.parametrize("python", ["as written", "the default python3"])
def test_readme_install_commands_in_a_fresh_venv(tmp_path, source_dir, python):
    commands = readme_commands(source_dir)
    assert commands == ["/usr/bin/python3 -m venv env", "env/bin/pip install ./python"]
    if python != "as written":
        # The base interpreter of the environment this runs in: the machine's default python3.
        commands[0] = commands[0].replace("/usr/bin/python3", getattr(sys, "_base_executable", sys.executable))
    venv = tmp_path / "env"
    env = {**os.environ, "CMAKE_BUILD_PARALLEL_LEVEL": "4"}
    env.pop("PYTHONPATH", None)
    env["PIP_CONSTRAINT"] = str(source_dir / "python" / "environments" / "build.txt")
    for command in commands:  # from the source tree, env/ being the temporary folder
        words = [str(venv) + w[3:] if w == "env" or w.startswith("env/") else w for w in command.split()]
        subprocess.run(words, cwd=source_dir, env=env, check=True)
    python_exe = venv / "bin" / "python"
    check = (
        "import datetime, pathlib, persiandate\n"
        "package = pathlib.Path(persiandate.__file__).parent\n"
        "assert (package / '__init__.pyi').exists() and (package / 'py.typed').exists()\n"
        "assert str(persiandate.Date.from_date(datetime.date(2025, 3, 20))) == '1403/12/30'\n"
        "print(package, persiandate.__version__)\n"
    )
    # From an empty folder, with no PYTHONPATH: only the installed package can be imported.
    result = subprocess.run([str(python_exe), "-c", check], cwd=tmp_path, env=env,
                            capture_output=True, text=True)
    assert result.returncode == 0, result.stderr
    package, version = result.stdout.split()
    assert Path(package).is_relative_to(venv)
    assert version == project_version(source_dir)
    # The core package needs numpy only: no pandas came with it.
    result = subprocess.run([str(python_exe), "-c", "import pandas"], cwd=tmp_path, env=env,
                            capture_output=True)
    assert result.returncode != 0


def the_wheel() -> Path:
    """The repaired wheel of the current environment, where these tests run in it."""
    environment = os.environ.get("PERSIANDATE_ENVIRONMENT")
    wheels = sorted(Path(environment).glob("wheelhouse/persiandate-*.whl")) if environment else []
    if not wheels:
        pytest.skip("not run in the current environment, which is made from the wheel")
    return wheels[0]


def test_wheel_is_manylinux_and_has_stubs_and_version(source_dir):
    wheel = the_wheel()
    version = project_version(source_dir)
    # persiandate-1.0.0-cp311-cp311-manylinux_2_35_x86_64.whl and the like.
    assert re.fullmatch(rf"persiandate-{re.escape(version)}-cp3\d+-cp3\d+-manylinux_2_\d+_x86_64"
                        r"(\.manylinux\w+)*\.whl", wheel.name), wheel.name
    with zipfile.ZipFile(wheel) as archive:
        names = set(archive.namelist())
        metadata = archive.read(f"persiandate-{version}.dist-info/METADATA").decode()
    for name in ("__init__.py", "__init__.pyi", "_accessor.pyi", "py.typed"):
        assert f"persiandate/{name}" in names
    assert any(re.fullmatch(r"persiandate/_persiandate\.cpython-3\d+-x86_64-linux-gnu\.so", n)
               for n in names)
    assert f"\nVersion: {version}\n" in metadata
    # numpy is the one dependency that is no extra's.
    required = [line for line in metadata.splitlines() if line.startswith("Requires-Dist:")]
    assert [r for r in required if "extra ==" not in r] == ["Requires-Dist: numpy>=1.24"]
    assert {"polars", "duckdb", "dask"} <= set(re.findall(r'extra == "(\w+)"', metadata))


def test_a_build_that_reads_numpy_1_arrays_only_is_refused_under_numpy_2():
    """The build tree's module is made with Debian's pybind11 (2.10), which reads numpy 1's array
    descriptors: under numpy 2 it would read every element's size wrongly (2024-03-20 came out
    1404/1/1), so it refuses to load there; a build with a newer pybind11 answers rightly."""
    import numpy as np
    import sysconfig

    tree = os.environ.get("PERSIANDATE_BUILD_TREE")
    if not tree or np.__version__.startswith("1."):
        pytest.skip("needs numpy 2 and the build tree's module (PERSIANDATE_BUILD_TREE)")
    if not (Path(tree) / "persiandate" / f"_persiandate{sysconfig.get_config_var('EXT_SUFFIX')}").exists():
        pytest.skip("the build tree's module is for another Python")
    probe = ("import numpy, persiandate; "
             "print(persiandate.to_persian(numpy.array(['2024-03-20'], 'datetime64[D]'))[0][0])")
    run = subprocess.run([sys.executable, "-c", probe], capture_output=True, text=True,
                         env={**os.environ, "PYTHONPATH": tree})
    if run.returncode == 0:
        assert run.stdout.strip() == "1403"
    else:
        assert "ImportError: persiandate: this build was made with pybind11 2." in run.stderr
        assert f"this Python has numpy {np.__version__}; build it against pybind11 2.12 or later" in run.stderr
