"""The length study of the examples folder runs and draws its chart."""
import os
import subprocess
import sys

import pytest

from conftest import SOURCE


def test_length_study_writes_its_png(tmp_path):
    pytest.importorskip("matplotlib")
    out = tmp_path / "length-study.png"
    script = SOURCE / "examples" / "python" / "length_study.py"
    done = subprocess.run([sys.executable, str(script), "--out", str(out)],
                          capture_output=True, text=True, env=dict(os.environ), check=False)
    assert done.returncode == 0, done.stderr
    assert out.read_bytes()[:8] == b"\x89PNG\r\n\x1a\n"
    assert out.stat().st_size > 20000
