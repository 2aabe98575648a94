"""Shared fixtures: the bundled examples copied into a fresh folder, and the runner."""
import os
import shutil
import subprocess
from pathlib import Path

import pytest

SOURCE = Path(os.environ.get("QUVEX_SOURCE", Path(__file__).resolve().parents[2]))
EXAMPLES = SOURCE / "examples"
EXAMPLE_NAMES = ["steel-pipe-sand-clay", "timber-tapered-fhwa", "offshore-pipe-cpt"]
FIXED_TIME = "2014-03-05T09:07:03"


@pytest.fixture
def examples(tmp_path):
    """A private copy of the examples folder (data files and CPT files)."""
    folder = tmp_path / "examples"
    shutil.copytree(EXAMPLES, folder)
    return folder


def run_cli(*paths, summary=None):
    """Runs `quvex run` on the files at a fixed time; returns the completed process."""
    command = [os.environ["QUVEX_CLI"], "run", "--time", FIXED_TIME]
    if summary:
        command += ["--summary", str(summary)]
    return subprocess.run(command + [str(p) for p in paths], capture_output=True, text=True,
                          check=False)


def without_date(report):
    """The report text without its date-and-time line."""
    return "".join(line for line in report.splitlines(keepends=True)
                   if not ("Date:" in line and "Time:" in line))
