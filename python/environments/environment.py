# SPDX-License-Identifier: MIT
"""Makes one of the two Python environments the package is tested in, fresh, in a folder.

    environment.py current --python python3 --dir build/python/env-current
    environment.py oldest --python /usr/bin/python3 --dir build/python/env-oldest

current: a venv of the given Python with today's releases pinned in current.txt (numpy 2,
pandas 3, pyarrow, Polars, DuckDB, Dask), into which the package goes as a wheel: built by
``python -m build --wheel``, repaired by auditwheel for a manylinux tag and installed with its
extras. The wheel stays in <dir>/wheelhouse.

oldest: a venv of Debian's /usr/bin/python3 that sees Debian's packages (numpy 1.24, pandas 1.5,
pytest, Dask), into which ``pip install ./python`` builds and installs the package, as the
README says.

Both builds take their tools (scikit-build-core, pybind11) from the package index in an
isolated build environment, pinned by build.txt through PIP_CONSTRAINT. ctest runs this as the
fixture of the tests that use the environment, once a run.
"""

import argparse
import os
import shutil
import subprocess
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
PACKAGE = HERE.parent  # python/, with pyproject.toml
CURRENT = ["numpy", "pandas", "pyarrow", "polars", "duckdb", "duckdb-cli", "dask[dataframe]", "distributed",
           "pytest", "hypothesis", "convertdate", "atheris", "build", "auditwheel", "patchelf"]


def run(*command, **kwargs) -> subprocess.CompletedProcess:
    """Runs a command, echoing it, and fails with its output if it fails."""
    print("+", " ".join(str(c) for c in command), flush=True)
    return subprocess.run([str(c) for c in command], check=True, **kwargs)


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("kind", choices=["current", "oldest"])
    parser.add_argument("--python", required=True, help="the Python whose venv this is")
    parser.add_argument("--dir", required=True, type=Path, help="the venv's folder (made anew)")
    args = parser.parse_args()

    constraints = [HERE / "build.txt"] + ([HERE / "current.txt"] if args.kind == "current" else [])
    os.environ["PIP_CONSTRAINT"] = " ".join(str(c) for c in constraints)
    os.environ.setdefault("CMAKE_BUILD_PARALLEL_LEVEL", "4")  # beside the other tests
    os.environ["PIP_DISABLE_PIP_VERSION_CHECK"] = "1"

    venv = args.dir
    if venv.exists():
        shutil.rmtree(venv)
    python = venv / "bin" / "python"
    os.environ["PATH"] = f"{venv / 'bin'}{os.pathsep}{os.environ.get('PATH', '')}"  # patchelf
    pip = [python, "-m", "pip", "install", "--quiet"]
    if args.kind == "current":
        run(args.python, "-m", "venv", venv)
        run(*pip, *CURRENT)
        dist, wheelhouse = venv / "dist", venv / "wheelhouse"
        run(python, "-m", "build", "--wheel", "--outdir", dist, PACKAGE)
        (wheel,) = dist.glob("persiandate-*.whl")
        run(python, "-m", "auditwheel", "repair", "--wheel-dir", wheelhouse, wheel)
        (repaired,) = wheelhouse.glob("persiandate-*manylinux*.whl")
        print("wheel:", repaired.name, flush=True)
        run(*pip, f"persiandate[polars,duckdb,dask] @ {repaired.as_uri()}")
    else:
        run(args.python, "-m", "venv", "--system-site-packages", venv)
        run(*pip, PACKAGE)
    run(python, "-c", "import persiandate, numpy; print('persiandate', persiandate.__version__, "
        "'from', persiandate.__file__, 'with numpy', numpy.__version__)", cwd=venv)
    return 0


if __name__ == "__main__":
    sys.exit(main())
