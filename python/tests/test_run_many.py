"""Many analyses on threads: order kept, the same numbers as single runs."""
import pytest

import quvex
from conftest import without_date


def variants(base, count):
    """`count` copies with lengths stepping from 40 ft and two diameters."""
    projects = []
    for i in range(count):
        p = base.copy()
        p.pile.total_length = 40 + (i % 50)
        p.pile.outside_diameter = 18 if i % 2 else 24
        p.pile.inside_diameter = p.pile.outside_diameter - 1
        projects.append(p)
    return projects


def test_two_hundred_variants_on_two_threads_equal_single_runs_in_order(examples):
    base = quvex.read(examples / "steel-pipe-sand-clay.qx6d")
    projects = variants(base, 200)
    results = quvex.run_many(projects, jobs=2)
    assert len(results) == 200
    for p, r in zip(projects, results):
        single = quvex.run(p)
        assert r.ok
        assert r.capacity.equals(single.capacity)
        assert without_date(r.report) == without_date(single.report)
        assert r.tip.depth.iloc[0] == p.pile.total_length - 2.0


def test_a_refused_project_or_missing_file_stops_no_other(examples, tmp_path):
    base = quvex.read(examples / "steel-pipe-sand-clay.qx6d")
    too_long = base.copy()
    too_long.pile.total_length = 120
    out_of_order = base.copy()
    out_of_order.layers[1].bottom = 5
    items = [base, too_long, tmp_path / "missing.qx6d", out_of_order,
             examples / "timber-tapered-fhwa.qx6d"]
    results = quvex.run_many(items, jobs=2)
    assert [r.ok for r in results] == [True, False, False, False, True]
    assert "soil profile ends above" in results[1].failure
    assert "missing.qx6d" in results[2].failure
    assert "layers[1].bottom" in results[3].failure
    assert results[4].methods == ["FHWA", "API RP-2A"]


def test_jobs_must_be_at_least_one(examples):
    with pytest.raises(ValueError, match="jobs"):
        quvex.run_many([examples / "steel-pipe-sand-clay.qx6d"], jobs=0)
