"""Projects read, changed, checked and written as the desktop program keeps them."""
import math
import os

import pytest

import quvex
from conftest import EXAMPLE_NAMES, run_cli, without_date

PILE_FIELDS = ["total_length", "stickup_length", "outside_diameter", "inside_diameter",
               "elastic_modulus", "perimeter", "tip_area", "end_section_length",
               "end_section_inside_diameter", "zero_friction_length", "taper_angle",
               "constant_area", "material", "circular", "closed_end", "area_option",
               "section_areas"]
OPTION_FIELDS = ["increment", "tension_reduction_factor", "critical_depth", "print_interval",
                 "load_direction", "plug", "critical_depth_option", "reduced_resistance",
                 "clay_drained", "load_transfer_method", "tz_depths"]
LAYER_VALUES = ["unit_weight", "friction_angle", "blow_count", "ko", "nq",
                "undrained_strength", "remolded_strength", "plasticity_index", "ysr",
                "cone_resistance", "user_side_friction", "user_end_bearing"]
LAYER_FIELDS = ["soil_type", "top", "bottom", "max_side_friction", "max_end_bearing",
                "side_factor", "end_factor"]


def plain(value):
    """A live list of the project as a plain list; any other value as it is."""
    return list(value) if isinstance(value, (quvex.TzDepths, quvex.SectionAreas)) else value


def snapshot(p):
    """Every field of a project by name, the values that do not apply left out."""
    fields = {"title": p.title, "designer": p.designer, "job_number": p.job_number,
              "unit_system": p.unit_system, "methods": list(p.methods), "cpt": list(p.cpt)}
    # The lists are live views of the project: copied, so that a snapshot keeps them.
    fields.update({"pile." + f: plain(getattr(p.pile, f)) for f in PILE_FIELDS})
    fields.update({"options." + f: plain(getattr(p.options, f)) for f in OPTION_FIELDS})
    for i, layer in enumerate(p.layers):
        for f in LAYER_FIELDS:
            fields[f"layers[{i}].{f}"] = getattr(layer, f)
        for f in LAYER_VALUES:
            try:
                fields[f"layers[{i}].{f}"] = getattr(layer, f)
            except ValueError:
                pass
    return fields


def test_an_example_reads_with_its_values_in_the_project_units(examples):
    p = quvex.read(examples / "steel-pipe-sand-clay.qx6d")
    assert p.title == "24-in Open-Ended Steel Pipe Pile in Layered Clay and Sand"
    assert p.unit_system == "English"
    assert (p.pile.total_length, p.pile.stickup_length) == (82.0, 2.0)
    assert (p.pile.outside_diameter, p.pile.inside_diameter) == (24.0, 23.0)
    assert p.pile.material == "steel pipe" and not p.pile.closed_end
    assert p.methods == ["FHWA", "USACE", "API RP-2A"]
    assert p.options.load_transfer_method == "API RP-2A"
    assert len(p.layers) == 5
    clay, sand = p.layers[0], p.layers[1]
    assert clay.soil_type == "clay" and (clay.top, clay.bottom) == (0.0, 15.0)
    assert clay.undrained_strength == (400.0, 800.0)  # psf, top and bottom
    assert sand.soil_type == "sand" and sand.blow_count == (14.0, 20.0)
    assert sand.friction_angle == (30.0, 31.0)
    assert sand.max_side_friction == 1700.0
    assert p.layers[-1].bottom == 100.0


def test_the_cpt_file_beside_a_project_is_read_in_the_project_units(examples):
    p = quvex.read(examples / "offshore-pipe-cpt.qx6d")
    assert p.unit_system == "SI"
    assert len(p.cpt) == 120
    assert p.cpt[0] == (0.5, 10300.0)  # m, kPa as in the file


@pytest.mark.parametrize("name", EXAMPLE_NAMES)
def test_read_write_read_keeps_every_field_and_the_runner_gives_the_same_report(examples, name):
    original = examples / f"{name}.qx6d"
    assert run_cli(original).returncode == 0
    report_of_original = (examples / f"{name}.qx6o").read_text()

    p = quvex.read(original)
    p.write(original)  # the same name, so the report names the same files
    again = quvex.read(original)
    assert snapshot(again) == snapshot(p)

    assert run_cli(original).returncode == 0
    assert (examples / f"{name}.qx6o").read_text() == report_of_original


def test_a_changed_project_survives_writing_and_reading(tmp_path, examples):
    p = quvex.read(examples / "steel-pipe-sand-clay.qx6d")
    p.title = "Trial 3"
    p.pile.total_length = 70.5
    p.pile.closed_end = True
    p.methods = ["api", "Lambda", "NGI"]
    p.options.load_direction = "tension"
    p.options.tension_reduction_factor = 0.7
    p.options.tz_depths = [10, 20.5]
    p.layers[1].friction_angle = 33
    p.layers[0].undrained_strength = (450, 900)
    p.layers.append("silt", 110, unit_weight=60, undrained_strength=2000, blow_count=30)
    p.write(tmp_path / "trial.qx6d")
    q = quvex.read(tmp_path / "trial.qx6d")
    assert snapshot(q) == snapshot(p)
    assert q.methods == ["Revised Lambda", "API RP-2A", "NGI"]
    assert q.layers[1].friction_angle == (33.0, 33.0)
    assert q.layers[5].top == 100.0 and q.layers[5].blow_count == (30.0, 30.0)
    assert q.options.tz_depths == [10.0, 20.5]
    assert q.path == str(tmp_path / "trial.qx6d")


def test_copy_is_independent_of_its_original(examples):
    p = quvex.read(examples / "steel-pipe-sand-clay.qx6d")
    q = p.copy()
    q.pile.total_length = 50
    q.layers[0].unit_weight = 99
    del q.layers[4]
    assert p.pile.total_length == 82.0
    assert p.layers[0].unit_weight == (45.0, 45.0)
    assert len(p.layers) == 5 and len(q.layers) == 4


def test_switching_units_converts_every_value_and_back(examples):
    p = quvex.read(examples / "steel-pipe-sand-clay.qx6d")
    p.unit_system = "SI"
    assert p.pile.total_length == pytest.approx(82 * 0.3048)
    assert p.pile.outside_diameter == pytest.approx(24 * 25.4)
    assert p.layers[-1].bottom == pytest.approx(30.48)
    # 400 psf = 19.152 kPa
    assert p.layers[0].undrained_strength[0] == pytest.approx(400 * 0.04788026, rel=1e-5)
    p.unit_system = "English"
    assert p.pile.total_length == pytest.approx(82.0)
    assert p.layers[0].undrained_strength[0] == pytest.approx(400.0)


# The field named in the message, the assignment, and a word of the reason.
BAD_VALUES = [
    ("pile.total_length", lambda p: setattr(p.pile, "total_length", -5), "greater than 0"),
    ("pile.outside_diameter", lambda p: setattr(p.pile, "outside_diameter", math.nan), "finite"),
    ("pile.stickup_length", lambda p: setattr(p.pile, "stickup_length", -1), "0 ft or more"),
    ("pile.material", lambda p: setattr(p.pile, "material", "bamboo"), "one of"),
    ("methods[1]", lambda p: setattr(p, "methods", ["API", "APX"]), "unknown method"),
    ("options.increment", lambda p: setattr(p.options, "increment", 0), "greater than 0"),
    ("options.load_transfer_method",
     lambda p: setattr(p.options, "load_transfer_method", "Meyerhof"), "unknown method"),
    ("options.tension_reduction_factor",
     lambda p: setattr(p.options, "tension_reduction_factor", 11), "from 0.001 to 10"),
    ("options.print_interval", lambda p: setattr(p.options, "print_interval", 2.5), "whole"),
    ("unit_system", lambda p: setattr(p, "unit_system", "metric"), "one of"),
    ("layers[0].friction_angle", lambda p: setattr(p.layers[0], "friction_angle", 30),
     "does not apply to a clay layer"),
    ("layers[1].blow_count", lambda p: setattr(p.layers[1], "blow_count", 120), "0 to 100"),
    ("layers[1].unit_weight", lambda p: setattr(p.layers[1], "unit_weight", (1, 2, 3)),
     "(top, bottom)"),
    ("layers[2].bottom", lambda p: setattr(p.layers[2], "bottom", "deep"), "number"),
    ("title", lambda p: setattr(p, "title", "two\nlines"), "one line"),
    # The project file's limit, as in the desktop program's Title dialog.
    ("title", lambda p: setattr(p, "title", "é" * 81), "at most 80 characters, not 81"),
    ("layers[5].bottom", lambda p: p.layers.append("sand", -3), "greater than 0"),
]


@pytest.mark.parametrize("field,change,reason", BAD_VALUES, ids=[b[0] for b in BAD_VALUES])
def test_a_bad_value_is_refused_naming_its_field_and_changes_nothing(examples, field, change,
                                                                     reason):
    p = quvex.read(examples / "steel-pipe-sand-clay.qx6d")
    before = snapshot(p)
    with pytest.raises(ValueError) as refused:
        change(p)
    assert field in str(refused.value) and reason in str(refused.value)
    assert snapshot(p) == before


def test_a_title_of_80_characters_is_kept_whole(tmp_path, examples):
    p = quvex.read(examples / "steel-pipe-sand-clay.qx6d")
    p.title = "é" * 79 + "x"
    p.write(tmp_path / "pile.qx6d")
    assert quvex.read(tmp_path / "pile.qx6d").title == "é" * 79 + "x"


def test_layer_and_cpt_cone_resistance_units_match_the_values(examples):
    # The steel pipe's second layer has qc 140 ksf at its top, the offshore
    # sounding 10.3 MPa at 0.5 m.
    english = quvex.read(examples / "steel-pipe-sand-clay.qx6d")
    assert english.input_units["cone_resistance"] == "psf"
    assert english.layers[1].cone_resistance[0] == pytest.approx(140000.0)
    assert english.input_units["cpt"] == "ksf"
    offshore = quvex.read(examples / "offshore-pipe-cpt.qx6d")
    offshore.unit_system = "English"
    # 10,300 kPa = 215.12 ksf
    assert offshore.cpt[0][1] == pytest.approx(10300 / 47.880259, rel=1e-4)


def test_layers_out_of_order_are_refused_before_anything_is_written(tmp_path, examples):
    p = quvex.read(examples / "steel-pipe-sand-clay.qx6d")
    p.layers[2].bottom = 12  # above its top at 35 ft
    target = tmp_path / "bad.qx6d"
    with pytest.raises(ValueError, match=r"layers\[2\]\.bottom"):
        p.write(target)
    assert not target.exists()
    with pytest.raises(ValueError, match=r"layers\[2\]\.bottom"):
        quvex.run(p)


def test_a_missing_file_raises_file_not_found_naming_it(tmp_path):
    missing = tmp_path / "nowhere.qx6d"
    for call in (quvex.read, quvex.run):
        with pytest.raises(FileNotFoundError, match="nowhere.qx6d"):
            call(missing)


@pytest.mark.parametrize("cut", [40, 400, 900])
def test_a_truncated_data_file_is_refused_naming_file_and_line(tmp_path, examples, cut):
    text = (examples / "steel-pipe-sand-clay.qx6d").read_text()
    damaged = tmp_path / "damaged.qx6d"
    damaged.write_text(text[:cut])
    with pytest.raises(ValueError, match=r"damaged\.qx6d, line \d+"):
        quvex.read(damaged)


@pytest.mark.parametrize("value,reason", [
    ("nan", 'line 5, item 6: record 5: TotalLength must be a number, found "nan"'),
    ("1e999", 'line 5, item 6: record 5: TotalLength "1e999" is out of range'),
])
def test_a_value_that_is_not_a_number_is_refused_naming_line_and_item(tmp_path, examples,
                                                                      value, reason):
    lines = (examples / "steel-pipe-sand-clay.qx6d").read_text().splitlines(keepends=True)
    lines[4] = lines[4].replace("82.0", value)
    damaged = tmp_path / "damaged.qx6d"
    damaged.write_text("".join(lines))
    with pytest.raises(ValueError) as refused:
        quvex.read(damaged)
    assert str(refused.value) == f"{damaged}, {reason}"


def test_a_hostile_cpt_file_refuses_the_project_naming_it(tmp_path, examples):
    data = tmp_path / "pile.qx6d"
    data.write_text((examples / "offshore-pipe-cpt.qx6d").read_text())
    (tmp_path / "pile.cpt").write_text(" 2 5000\n 1.0E+00 2.0E+03\n")
    with pytest.raises(ValueError, match=r"pile\.cpt, line 1, item 2: record 1: CPT point count 5000 is more than the 1 lines"):
        quvex.read(data)
    (tmp_path / "pile.cpt").write_text(" 2 3\n 1.0E+00 2.0E+03\n 2.0E+00 nan\n 3.0 1.0\n")
    with pytest.raises(ValueError, match=r"pile\.cpt, line 3, item 2"):
        quvex.read(data)


def test_a_new_project_writes_a_file_the_runner_analyses(tmp_path):
    p = quvex.Project()
    p.title = "Scripted pile"
    p.pile.total_length = 40
    p.pile.outside_diameter = 18
    p.pile.inside_diameter = 17
    p.pile.elastic_modulus = 29e6
    p.layers[0].soil_type = "sand"
    p.layers[0].bottom = 50
    p.layers[0].unit_weight = 60
    p.layers[0].friction_angle = 32
    p.layers[0].ko = 0.8
    p.layers[0].nq = 20
    p.write(tmp_path / "new.qx6d")
    assert run_cli(tmp_path / "new.qx6d").returncode == 0
    result = quvex.run(p)
    assert result.ok, result.failure
    assert without_date(result.report) == without_date((tmp_path / "new.qx6o").read_text())


@pytest.mark.parametrize("text,points", [
    # A record may run on over two lines; what follows its values on its line is ignored.
    (" 1 2\n 1.0, 2000 extra words\n 2.0\n 3.5E+03\n", [(1.0, 2.0), (2.0, 3.5)]),
    (" 1 0\n", []),
    ("1\t1\r\n5.0E-01\t1.25E+04\r\n", [(0.5, 12.5)]),
    # Metres and kPa in an English project: 1 m = 3.2808399 ft, 100 kPa = 2.0885434 ksf.
    (" 2 1\n 1.0 100.0\n", [(pytest.approx(3.2808399), pytest.approx(2.0885434))]),
], ids=["free-format", "no-points", "tabs-and-crlf", "si-file"])
def test_a_cpt_file_is_read_as_the_desktop_program_reads_it(tmp_path, examples, text, points):
    data = tmp_path / "pile.qx6d"
    data.write_text((examples / "steel-pipe-sand-clay.qx6d").read_text())
    (tmp_path / "pile.cpt").write_text(text)
    assert quvex.read(data).cpt == points


@pytest.mark.parametrize("text,where", [
    ("", ""),  # nothing to read: no line to name
    (" 1 3\n 1.0 2000\n 2.0 3000\n", "line 1, item 2"),
    (" 1 1.5\n", "line 1, item 2"),
    (" 3 1\n 1.0 2000\n", "line 1, item 1"),
    (" 1 1\n 1.0 inf\n", "line 2, item 2"),
])
def test_a_damaged_cpt_file_refuses_the_project_naming_file_and_place(tmp_path, examples, text,
                                                                        where):
    data = tmp_path / "pile.qx6d"
    data.write_text((examples / "steel-pipe-sand-clay.qx6d").read_text())
    (tmp_path / "pile.cpt").write_text(text)
    with pytest.raises(ValueError) as refused:
        quvex.read(data)
    place = f", {where}" if where else ""
    assert str(refused.value).startswith(f"{tmp_path / 'pile.cpt'}{place}: ")



def test_user_unit_values_are_refused_unless_their_method_gives_the_load_transfers(examples):
    p = quvex.read(examples / "steel-pipe-sand-clay.qx6d")
    with pytest.raises(ValueError, match=r"layers\[0\]\.user_side_friction.*User-specified"):
        p.layers[0].user_side_friction = 500
    p.options.load_transfer_method = "User"
    p.layers[0].user_side_friction = (500, 800)
    p.layers[0].user_end_bearing = 20000
    p.write(examples / "user.qx6d")
    again = quvex.read(examples / "user.qx6d")
    assert again.layers[0].user_side_friction == (500.0, 800.0)
    assert again.layers[0].user_end_bearing == (20000.0, 20000.0)


def test_a_project_that_cannot_be_written_raises_os_error_naming_it(tmp_path, examples):
    p = quvex.read(examples / "steel-pipe-sand-clay.qx6d")
    target = tmp_path / "no-such-folder" / "pile.qx6d"
    with pytest.raises(OSError, match="no-such-folder"):
        p.write(target)
    assert not target.parent.exists()


def older_layout(text):
    """The steel-pipe example in the older .qxd layout: no stickup in record 5,
    no reduced-resistance flag in record 7, no method flags, no reduction factors
    on sand and clay points, no critical-depth record."""
    lines = text.splitlines()
    out = lines[:4]
    out.append(" ".join(lines[4].split()[:-1]))       # record 5 without the stickup
    out.append(lines[5])                               # record 6
    out.append(" ".join(lines[6].split()[:-1]))       # record 7 without its last flag
    out.append(lines[8])                               # record 9 (record 8 left out)
    points = lines[9:29]
    for a, b in zip(points[0::2], points[1::2]):
        out.append(a)
        out.append(" ".join(b.split()[:-2]))           # no reduction factors
    out.extend(lines[29:-1])                           # records 11 to 14
    return "\n".join(out) + "\n"


def test_an_older_qxd_project_is_imported_as_the_desktop_program_imports_it(tmp_path, examples):
    current = quvex.read(examples / "steel-pipe-sand-clay.qx6d")
    old = tmp_path / "steel.qxd"
    old.write_text(older_layout((examples / "steel-pipe-sand-clay.qx6d").read_text()))
    p = quvex.read(old)
    assert p.pile.stickup_length == 0.0 and p.pile.total_length == 82.0
    # All methods of the older program but the user's own, which follows the load-transfer
    # method.
    assert p.methods == [m.name for m in quvex.method_names()
                         if m.name not in ("User-specified", "Unified")]
    assert [layer.bottom for layer in p.layers] == [layer.bottom for layer in current.layers]
    assert p.layers[1].friction_angle == current.layers[1].friction_angle
    assert p.layers[1].side_factor == 1.0
    p.write(tmp_path / "steel.qx6d")
    assert quvex.run(tmp_path / "steel.qx6d").ok


def test_texts_in_latin_1_read_without_an_exception(tmp_path, examples):
    # A title written by a program that used Latin-1: "Caf\xe9 pier" is not UTF-8.
    data = (examples / "steel-pipe-sand-clay.qx6d").read_bytes().split(b"\n")
    data[0] = b"Caf\xe9 pier"
    path = tmp_path / "latin.qx6d"
    path.write_bytes(b"\n".join(data))
    project = quvex.read(path)
    assert project.title == "Caf\u00e9 pier"
    assert "Caf\u00e9 pier" in repr(project)
    assert "Caf\u00e9 pier" in project._repr_html_()
    result = quvex.run(project)
    assert "Caf\u00e9 pier" in result.report
    assert "Caf\u00e9 pier" in quvex.run(path).report


def test_a_path_like_giving_bytes_names_the_file_it_gives(tmp_path, examples):
    class BytesPath:
        def __init__(self, path):
            self.path = path

        def __fspath__(self):
            return self.path

    project = quvex.read(BytesPath(os.fsencode(examples / "steel-pipe-sand-clay.qx6d")))
    (tmp_path / "out").mkdir()
    target = os.fsencode(tmp_path / "out" / "pb.qx6d")
    project.write(BytesPath(target))
    assert sorted(os.listdir(tmp_path / "out")) == ["pb.cpt", "pb.qx6d"]
    assert quvex.read(target).title == project.title
    assert quvex.run(BytesPath(target)).ok
