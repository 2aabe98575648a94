"""The manual's Python reference is the module's own help: made from the docstrings."""
import os
import subprocess
import sys
from pathlib import Path

import quvex
from conftest import SOURCE


def test_the_manual_holds_the_reference_the_docstrings_give():
    env = dict(os.environ, PYTHONPATH=str(Path(quvex.__file__).resolve().parent))
    made = subprocess.run([sys.executable, str(SOURCE / "scripts" / "python-reference")],
                          capture_output=True, text=True, env=env, check=True).stdout
    manual = (SOURCE / "doc" / "users-manual.md").read_text()
    assert made in manual, ("the manual's section 8.6 differs from the module's docstrings: "
                            "run scripts/python-reference --write")
    for name in ("Project", "Pile", "Options", "Layers", "Layer", "Methods", "Result"):
        assert f"**`quvex.{name}`**" in made
    # Each documented quantity with its unit in both systems.
    assert "| `total_length` | ft / m |" in made
    assert "| `undrained_strength` | psf / kPa |" in made
    assert "| `ultimate` | kips / kN |" in made
