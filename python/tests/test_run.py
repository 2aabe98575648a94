"""Analyses run in process: the same numbers and report as the runner."""
import csv
import datetime

import pytest

import quvex
from conftest import EXAMPLE_NAMES, FIXED_TIME, run_cli, without_date


@pytest.mark.parametrize("name", EXAMPLE_NAMES)
def test_tip_capacity_and_report_equal_those_of_the_runner(examples, name):
    data = examples / f"{name}.qx6d"
    summary = examples / "summary.csv"
    assert run_cli(data, summary=summary).returncode == 0
    expected = [row for row in csv.DictReader(summary.open(newline=""))]
    report_file = (examples / f"{name}.qx6o").read_text()
    (examples / f"{name}.qx6o").unlink()
    (examples / f"{name}.qx6p").unlink()

    result = quvex.run(data)
    assert result.ok and result.failure is None
    assert without_date(result.report) == without_date(report_file)
    assert result.report != without_date(result.report)  # the date line was there
    # Nothing written beside the data file.
    assert not (examples / f"{name}.qx6o").exists()
    assert not (examples / f"{name}.qx6p").exists()

    capacity = result.capacity
    assert list(capacity.columns) == ["method", "depth", "skin_friction", "end_bearing",
                                      "ultimate", "plugged"]
    assert result.methods == [row["method_name"] for row in expected]
    for row in expected:
        tip = capacity[capacity.method == row["method_name"]].iloc[-1]
        assert f"{tip.depth:.2f}" == row["penetration"]
        assert f"{tip.skin_friction:.1f}" == row["skin_friction"]
        assert f"{tip.end_bearing:.1f}" == row["end_bearing_or_self_weight"]
        assert f"{tip.ultimate:.1f}" == row["ultimate_capacity"]
        assert int(tip.plugged) == int(row["plug_controlled"])
        assert result.tip.loc[row["method_name"], "ultimate"] == tip.ultimate
        assert result.units["depth"] == row["length_unit"]
        assert result.units["ultimate"] == row["force_unit"]


def test_a_given_time_makes_the_report_that_of_the_runner_byte_for_byte(examples):
    data = examples / "offshore-pipe-cpt.qx6d"
    assert run_cli(data).returncode == 0
    when = datetime.datetime.fromisoformat(FIXED_TIME)
    assert quvex.run(data, time=when).report == (examples / "offshore-pipe-cpt.qx6o").read_text()
    (many,) = quvex.run_many([data], jobs=1, time=when)
    assert many.report == (examples / "offshore-pipe-cpt.qx6o").read_text()
    with pytest.raises(TypeError):
        quvex.run(data, time=FIXED_TIME)


def test_a_project_runs_as_its_written_file_would(examples):
    p = quvex.read(examples / "offshore-pipe-cpt.qx6d")
    from_project = quvex.run(p)
    from_file = quvex.run(examples / "offshore-pipe-cpt.qx6d")
    assert without_date(from_project.report) == without_date(from_file.report)
    assert from_project.capacity.equals(from_file.capacity)


def test_the_steel_pipe_example_has_curves_of_the_right_shape(examples):
    r = quvex.run(examples / "steel-pipe-sand-clay.qx6d")
    # Skin friction accumulates with depth; the ultimate capacity is its sum with the tip.
    api = r.capacity[r.capacity.method == "API RP-2A"]
    assert api.depth.iloc[0] == 0.0 and api.depth.iloc[-1] == 80.0
    assert len(api) == 161  # every 0.5 ft
    assert api.skin_friction.is_monotonic_increasing
    assert ((api.skin_friction + api.end_bearing - api.ultimate).abs() < 0.11).all()
    # Ten points per t-z curve, below the ground and within the 100 ft profile.
    tz = r.tz_curves
    assert (tz.groupby("curve").size() == 10).all()
    assert tz.depth.between(0, 100).all()
    # The load-settlement and Q-w curves start at rest and then move.
    ls = r.load_settlement
    assert list(ls.columns) == ["load", "settlement"] and len(ls) == 10
    assert (ls.iloc[0].load, ls.iloc[0].settlement) == (0.0, 0.0)
    assert ls.load.is_monotonic_increasing and ls.settlement.is_monotonic_increasing
    # The Q-w curve is the one the report prints under its heading, point by point.
    qw = r.qw_curve
    assert list(qw.columns) == ["q", "w"] and len(qw) == 10
    printed = r.report.split("TIP   LOAD        TIP MOVEMENT\n")[1].split("\n")[2:12]
    assert [tuple(float(v) for v in line.split()) for line in printed] == list(
        zip(qw.q, qw.w))
    assert (qw.iloc[0].q, qw.iloc[0].w) == (0.0, 0.0) and qw.w.is_monotonic_increasing
    dist = r.load_distribution
    assert sorted(dist.tip_movement_case.unique()) == list(range(1, 10))
    assert r.units["t"] == "psi" and r.units["z"] == "in"
    assert r.extra_tz_curves.empty


def test_extra_tz_curves_come_at_the_depths_asked_for(examples):
    p = quvex.read(examples / "steel-pipe-sand-clay.qx6d")
    p.options.tz_depths = [20, 40]
    r = quvex.run(p)
    assert r.ok
    assert sorted(r.extra_tz_curves.depth.unique()) == [20.0, 40.0]


def test_a_profile_too_shallow_for_the_pile_is_refused_with_the_engines_reason(examples):
    p = quvex.read(examples / "steel-pipe-sand-clay.qx6d")
    # The soil must reach 80 ft embedded plus two diameters (4 ft).
    p.pile.total_length = 100
    r = quvex.run(p)
    assert not r.ok
    assert "soil profile ends above" in r.failure
    assert "soil profile ends above" in repr(r)
    assert "PROFILE" in r.report.upper()
    with pytest.raises(ValueError, match="refused"):
        r.capacity


def test_the_required_depth_is_the_edge_of_refusal(examples):
    # 100 ft profile, 2 ft stickup, 24 in pile: 98 ft long needs 96 + 4 = 100 ft and goes;
    # 98.01 ft needs 100.01 ft and does not.
    p = quvex.read(examples / "steel-pipe-sand-clay.qx6d")
    p.pile.total_length = 98
    assert quvex.run(p).ok
    p.pile.total_length = 98.01
    assert not quvex.run(p).ok


def test_run_refuses_what_is_neither_project_nor_path():
    with pytest.raises(TypeError):
        quvex.run(42)
