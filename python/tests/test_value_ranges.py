"""One set of valid ranges: a value the engine refuses is refused by the setters too,
and every way of running a project gives the same numbers and the same refusal."""
import pytest

import quvex
from conftest import run_cli, without_date

FEET_PER_METRE = 3.280839895
PSF_PER_KPA = 0.2248089237 / FEET_PER_METRE ** 2 * 1000  # 20.88543243


# The field, the assignment, and the valid range the message gives.
OUT_OF_RANGE = [
    ("layers[1].friction_angle", lambda p: setattr(p.layers[1], "friction_angle", 95),
     "must be from 0 to 60 degrees, got 95"),
    ("layers[1].unit_weight", lambda p: setattr(p.layers[1], "unit_weight", 250),
     "must be from 0 to 200 pcf, got 250"),
    ("layers[0].cone_resistance", lambda p: setattr(p.layers[0], "cone_resistance", -100),
     "must be 0 psf or more, got -100"),
    ("layers[0].undrained_strength", lambda p: setattr(p.layers[0], "undrained_strength", -1),
     "must be 0 psf or more"),
    ("layers[0].side_factor", lambda p: setattr(p.layers[0], "side_factor", -0.5),
     "must be 0 or more"),
    ("pile.inside_diameter", lambda p: setattr(p.pile, "inside_diameter", 25),
     "must be less than the outside diameter 24"),
    ("pile.taper_angle", lambda p: setattr(p.pile, "taper_angle", -1), "0 degrees or more"),
    ("options.tension_reduction_factor",
     lambda p: setattr(p.options, "tension_reduction_factor", 0), "from 0.001 to 10"),
    ("pile.section_areas[1]", lambda p: setattr(p.pile, "section_areas", [(0, 30), (10, -1)]),
     "greater than 0 in2"),
    ("pile.section_areas[1]", lambda p: setattr(p.pile, "section_areas", [(10, 30), (5, 31)]),
     "must not decrease"),
    # The points are in ksf; the range is the .cpt file's, in psf.
    ("cpt[1]", lambda p: setattr(p, "cpt", [(0, 10), (5, -1)]),
     "qc must be 0 psf or more as the .cpt file holds it, got -1.0 ksf"),
]


@pytest.mark.parametrize("field,change,words", OUT_OF_RANGE, ids=[c[0] for c in OUT_OF_RANGE])
def test_a_value_out_of_its_range_is_refused_with_the_range(examples, field, change, words):
    p = quvex.read(examples / "steel-pipe-sand-clay.qx6d")
    with pytest.raises(ValueError) as refused:
        change(p)
    assert str(refused.value).startswith(field + ": ") and words in str(refused.value)


def test_values_with_a_meaning_stay_accepted(examples):
    p = quvex.read(examples / "steel-pipe-sand-clay.qx6d")
    p.layers[0].plasticity_index = -1          # no data
    p.options.tension_reduction_factor = 5     # the runner runs it
    p.layers[1].friction_angle = 60
    p.layers[1].blow_count = 100
    p.unit_system = "SI"
    p.layers[1].unit_weight = 31.4             # kN/m3, the top of its range
    assert quvex.run(p).ok


def test_an_outside_diameter_set_below_the_inside_one_is_refused_before_a_run(examples, tmp_path):
    p = quvex.read(examples / "steel-pipe-sand-clay.qx6d")
    p.pile.outside_diameter = 18  # the inside diameter is still 23
    with pytest.raises(ValueError,
                       match="pile.inside_diameter: must be less than the outside diameter 18"):
        quvex.run(p)
    with pytest.raises(ValueError, match="pile.inside_diameter"):
        p.write(tmp_path / "pile.qx6d")
    assert not (tmp_path / "pile.qx6d").exists()


def test_a_file_with_an_impossible_value_is_refused_alike_through_every_door(examples):
    data = examples / "steel-pipe-sand-clay.qx6d"
    lines = data.read_text().split("\n")
    assert lines[13].startswith("15.0 1 0.8 58.0 30.0")
    lines[13] = lines[13].replace("58.0 30.0", "58.0 95.0")
    data.write_text("\n".join(lines))
    reason = "friction angle must be from 0 to 60 degrees, found 95"

    cli = run_cli(data)
    assert cli.returncode == 1
    assert reason in (examples / "steel-pipe-sand-clay.qx6o").read_text()
    from_path = quvex.run(data)
    assert not from_path.ok and reason in from_path.failure
    from_project = quvex.run(quvex.read(data))
    assert not from_project.ok and reason in from_project.failure
    assert from_project.failure.split(": ", 1)[1] == from_path.failure.split(": ", 1)[1]


def english_cpt(points):
    """The CPT file text of S.I. points written in ft and psf (unit flag 1)."""
    rows = "".join(f"{z * FEET_PER_METRE:.10g} {q * PSF_PER_KPA:.10g}\n" for z, q in points)
    return f" 1 {len(points)}\n" + rows


def test_cone_points_in_the_other_unit_system_give_one_result_through_every_door(examples):
    data = examples / "offshore-pipe-cpt.qx6d"
    p = quvex.read(data)
    points = p.cpt
    for layer in p.layers:   # the cone methods take the sounding, not the layers' qc
        layer.cone_resistance = 0
    p.write(data)
    si = quvex.run(data)
    (examples / "offshore-pipe-cpt.cpt").write_text(english_cpt(points))
    from_path = quvex.run(data)
    from_project = quvex.run(quvex.read(data))
    assert si.ok and from_path.ok and from_project.ok
    for method in si.methods:
        expected = si.tip.loc[method, "ultimate"]
        assert from_path.tip.loc[method, "ultimate"] == pytest.approx(expected, rel=1e-6)
        assert from_project.tip.loc[method, "ultimate"] == pytest.approx(expected, rel=1e-6)
    assert without_date(from_path.report).count("COMPUTATION RESULT") == 1


# One check table for every door: the setter, the runner and quvex.run of the file.
# (setter, file line and item as the file holds them, the value, whether it is valid)
DOORS = [
    (lambda p, v: setattr(p.layers[1], "friction_angle", v), 13, 4, 61, False),
    (lambda p, v: setattr(p.layers[1], "friction_angle", v), 13, 4, 60, True),
    (lambda p, v: setattr(p.layers[1], "unit_weight", v), 13, 3, 201, False),
    (lambda p, v: setattr(p.pile, "inside_diameter", v), 4, 3, 24.5, False),
    (lambda p, v: setattr(p.options, "tension_reduction_factor", v), 30, 1, 11, False),
    (lambda p, v: setattr(p.options, "tension_reduction_factor", v), 30, 1, 5, True),
    (lambda p, v: setattr(p.options, "tension_reduction_factor", v), 30, 1, 0.0005, False),
]


@pytest.mark.parametrize("change,line,item,value,valid", DOORS,
                         ids=[f"line{d[1] + 1}-{d[3]}" for d in DOORS])
def test_a_value_refused_by_one_door_is_refused_by_all(examples, change, line, item, value,
                                                       valid):
    data = examples / "steel-pipe-sand-clay.qx6d"
    p = quvex.read(data)
    if valid:
        change(p, value)
    else:
        with pytest.raises(ValueError):
            change(p, value)

    lines = data.read_text().split("\n")
    items = lines[line].split()
    items[item] = str(value)
    lines[line] = " ".join(items) + " "
    data.write_text("\n".join(lines))
    assert (run_cli(data).returncode == 0) == valid
    assert quvex.run(data).ok == valid
    if valid:
        assert quvex.run(quvex.read(data)).ok
