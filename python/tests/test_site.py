"""Cone soundings in scripts: readings, suggested layers, and those layers made a project's."""
import math
import warnings

import pytest

import quvex
from conftest import run_cli

# Sand (qc 10 MPa, fs 50 kPa) at 1 and 2 m over clay (qc 0.15 MPa, fs 8 kPa) at 3 and 4 m;
# a void sleeve friction at 2 m; the cone's area ratio 0.8 and u2 give qt = 150 + 100 x 0.2 at 3 m.
TWO_LAYERS = (
    "#GEFID= 1, 1, 0\n#TESTID= T2\n#COLUMN= 4\n#MEASUREMENTVAR= 3, 0.8, -, area ratio\n"
    "#COLUMNINFO= 1, m, depth, 1\n#COLUMNINFO= 2, MPa, qc, 2\n#COLUMNINFO= 3, kPa, fs, 3\n"
    "#COLUMNINFO= 4, kPa, u2, 6\n#COLUMNVOID= 3, -1\n#EOH=\n"
    "1.0 10 50 0\n2.0 10 -1 0\n3.0 0.15 8 100\n4.0 0.15 8 120\n")


@pytest.fixture
def sounding(tmp_path):
    path = tmp_path / "two.gef"
    path.write_text(TWO_LAYERS)
    return path


def test_read_sounding_gives_the_readings_in_kpa_with_nan_where_missing(sounding):
    r = quvex.read_sounding(sounding)
    assert list(r.columns) == ["depth", "qc", "fs", "u2", "qt"]
    assert list(r.depth) == [1.0, 2.0, 3.0, 4.0]
    assert list(r.qc) == [10000.0, 10000.0, 150.0, 150.0]
    assert r.fs[2] == 8.0 and math.isnan(r.fs[1])
    assert r.qt[2] == pytest.approx(170.0) and r.qt[3] == pytest.approx(174.0)
    assert r.attrs["sounding"] == "T2" and r.attrs["area_ratio"] == 0.8


@pytest.mark.parametrize("units,feet", [("si", 1.0), ("english", 1 / 0.3048)])
def test_suggest_layers_finds_sand_over_clay_in_either_unit_system(sounding, units, feet):
    layers = quvex.suggest_layers(quvex.read_sounding(sounding), units=units)
    assert list(layers.soil_type) == ["sand", "clay"]
    # the boundary midway between the last sand reading (2 m) and the first clay one (3 m)
    assert list(layers.top) == pytest.approx([0.0, 2.5 * feet])
    assert list(layers.bottom) == pytest.approx([2.5 * feet, 4.0 * feet])
    assert layers.attrs["units"] == units


def test_readings_without_sleeve_friction_are_classified_by_qc_with_a_warning(sounding):
    readings = quvex.read_sounding(sounding).drop(columns=["fs"])
    with pytest.warns(UserWarning, match="no sleeve friction"):
        layers = quvex.suggest_layers(readings)
    assert list(layers.soil_type) == ["sand", "clay"]


def test_the_example_pile_given_the_suggested_layers_is_the_runners_and_runs(tmp_path, examples):
    folder = examples / "cpt-profile"
    readings = quvex.read_sounding(folder / "harbour-quay-cpt07.gef")
    p = quvex.read(folder / "harbour-quay-pile.qx6d")
    p.layers.replace(quvex.suggest_layers(readings, water_depth=1.0))
    p.write(tmp_path / "pile.qx6d")
    # the runner's `cpt profile --into` made the example from the same sounding
    assert (tmp_path / "pile.qx6d").read_text() == (folder / "harbour-quay-pile.qx6d").read_text()
    assert run_cli(tmp_path / "pile.qx6d").returncode == 0
    result = quvex.run(p)
    assert result.ok, result.failure


def test_refusals_name_what_is_wrong_and_change_nothing(tmp_path, sounding, examples):
    with pytest.raises(FileNotFoundError):
        quvex.read_sounding(tmp_path / "none.gef")
    bad = tmp_path / "bad.gef"
    bad.write_text(TWO_LAYERS.replace("2.0 10 -1 0", "-2.0 10 -1 0"))
    with pytest.raises(ValueError, match=r"bad\.gef, line 12, column 1: depth -2 m is negative"):
        quvex.read_sounding(bad)
    with pytest.raises(ValueError, match="no sounding X"):
        quvex.read_sounding(sounding, sounding="X")

    readings = quvex.read_sounding(sounding)
    with pytest.raises(ValueError, match="readings row 1: depth"):
        quvex.suggest_layers(readings.iloc[[1, 0]].reset_index(drop=True))
    with pytest.raises(ValueError, match="Nkt"):
        quvex.suggest_layers(readings, nkt=0)

    p = quvex.read(examples / "steel-pipe-sand-clay.qx6d")  # English units
    before = [layer.bottom for layer in p.layers]
    with pytest.raises(ValueError, match='suggest them with units="english"'):
        p.layers.replace(quvex.suggest_layers(readings))
    layers = quvex.suggest_layers(readings, units="english")
    layers.loc[1, "bottom"] = 1.0  # above its top
    with pytest.raises(ValueError, match=r"layers\[1\]\.bottom"):
        p.layers.replace(layers)
    assert [layer.bottom for layer in p.layers] == before
