# SPDX-License-Identifier: MIT
"""The package as pip installs it: built offline from python/ into a virtual environment that
sees the system's packages (numpy, setuptools), then imported from elsewhere."""

import subprocess
import sys

import pytest


@pytest.mark.install
def test_pip_installs_the_package_offline(tmp_path, source_dir):
    venv = tmp_path / "venv"
    subprocess.run([sys.executable, "-m", "venv", "--system-site-packages", "--without-pip", str(venv)], check=True)
    python = venv / "bin" / "python"
    # The system's pip, seen through the system's packages, installs into the environment;
    # --no-index: nothing is downloaded, and a missing dependency fails instead.
    subprocess.run(
        [str(python), "-m", "pip", "install", "--no-build-isolation", "--no-index", "--quiet", str(source_dir / "python")],
        check=True,
    )
    check = (
        "import pathlib, persiandate\n"
        "package = pathlib.Path(persiandate.__file__).parent\n"
        "assert str(package).startswith(%r), package\n"
        "assert (package / '__init__.pyi').exists() and (package / 'py.typed').exists()\n"
        "import datetime, pandas\n"
        "assert str(persiandate.Date.from_date(datetime.date(2025, 3, 20))) == '1403/12/30'\n"
        "assert pandas.Series(pandas.to_datetime(['2025-03-21'])).persian.day[0] == 1\n"
        "print('ok')\n" % str(venv)
    )
    # From an empty folder, with no PYTHONPATH: only the installed package can be imported.
    env = {"PATH": "/usr/bin:/bin"}
    result = subprocess.run([str(python), "-c", check], cwd=tmp_path, env=env, capture_output=True, text=True)
    assert result.returncode == 0, result.stderr
    assert result.stdout.strip() == "ok"
