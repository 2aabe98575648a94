"""The unified CPT-based method from scripts: chosen by name, its options kept in the
data file, its capacity equal to the worked example computed by hand."""
import pytest

import quvex
from conftest import run_cli


def sand_example(tmp_path):
    """Open pipe D = 1 m, t = 25 mm, L = 20 m in sand with qt = 10 MPa + 0.5 MPa/m."""
    p = quvex.Project()
    p.unit_system = "SI"
    p.pile.total_length = 20
    p.pile.outside_diameter = 1000
    p.pile.inside_diameter = 950
    p.pile.elastic_modulus = 2.0e8
    p.options.increment = 0.5
    layer = p.layers[0]
    layer.soil_type = "sand"
    layer.bottom = 22
    layer.unit_weight = 10
    layer.friction_angle = 30
    layer.ko = 0.8
    layer.nq = 20
    p.cpt = [(0.0, 10000.0), (22.0, 21000.0)]
    p.methods = ["API", "Unified"]
    return p


def test_the_sand_worked_example_gives_the_hand_computed_capacity(tmp_path):
    p = sand_example(tmp_path)
    assert p.methods == ["API RP-2A", "Unified"]
    result = quvex.run(p)
    assert result.ok, result.failure
    tip = result.tip.loc["Unified"]
    # 3877 kN of shaft and 2934 kN of base: 6810 kN.
    assert tip.skin_friction == pytest.approx(3877, abs=0.5)
    assert tip.end_bearing == pytest.approx(2934, abs=0.5)
    assert tip.ultimate == pytest.approx(6810, abs=1.0)
    assert "UNIFIED CPT-BASED METHOD (2022)" in result.report


def test_options_and_pore_pressures_survive_writing_and_reading(tmp_path):
    p = sand_example(tmp_path)
    p.options.load_transfer_method = "Unified"
    p.options.unified_plug_length_ratio = 0.9
    p.options.unified_friction_angle = 28
    p.options.unified_base_averaging = "1.5Deq"
    p.options.unified_sensitivity = 0.7
    p.cpt_pore_pressure = [0.0, 200.0]
    p.cone_area_ratio = 0.75
    p.write(tmp_path / "unified.qx6d")
    text = (tmp_path / "unified.qx6d").read_text()
    assert text.splitlines()[-2:] == ["UNIFIED 1 1 0.9 28 2 1 ", "0.7 "]
    assert (tmp_path / "unified.cpt").read_text().splitlines()[0] == " 2 2 3 0.75 "

    q = quvex.read(tmp_path / "unified.qx6d")
    assert q.methods == ["API RP-2A", "Unified"]
    assert q.options.load_transfer_method == "Unified"
    assert q.options.unified_plug_length_ratio == 0.9
    assert q.options.unified_friction_angle == 28.0
    assert q.options.unified_base_averaging == "1.5Deq"
    assert q.options.unified_sensitivity == 0.7
    assert q.cpt_pore_pressure == [0.0, 200.0]
    assert q.cone_area_ratio == 0.75
    assert run_cli(tmp_path / "unified.qx6d").returncode == 0
    q.write(tmp_path / "again.qx6d")
    assert (tmp_path / "again.qx6d").read_text() == text


def test_a_project_without_the_method_writes_no_record(tmp_path, examples):
    p = quvex.read(examples / "offshore-pipe-cpt.qx6d")
    p.write(tmp_path / "plain.qx6d")
    assert "UNIFIED" not in (tmp_path / "plain.qx6d").read_text()
    assert p.options.unified_plug_length_ratio is None
    assert p.options.unified_friction_angle == 29.0
    assert p.options.unified_sensitivity == 1.0
    assert p.cpt_pore_pressure is None


@pytest.mark.parametrize("field,value,message", [
    ("unified_plug_length_ratio", 1.2, "must be at most 1"),
    ("unified_friction_angle", 60, "must be from 5 to 45 degrees"),
    ("unified_base_averaging", "2D", "must be one of"),
    ("unified_sensitivity", 0.05, "must be from 0.1 to 1"),
    ("unified_sensitivity", [0.5, 0.5], "one per layer (1)"),
])
def test_a_bad_option_is_refused_naming_it(tmp_path, field, value, message):
    p = sand_example(tmp_path)
    with pytest.raises(ValueError, match=f"options.{field}: .*{message}".replace("(", r"\(")
                       .replace(")", r"\)")):
        setattr(p.options, field, value)


def test_pore_pressures_need_one_value_a_point_and_go_with_new_points(tmp_path):
    p = sand_example(tmp_path)
    with pytest.raises(ValueError, match="cpt_pore_pressure: give one value per CPT point"):
        p.cpt_pore_pressure = [1.0]
    p.cpt_pore_pressure = [0.0, 10.0]
    p.cpt = [(0.0, 10000.0), (22.0, 21000.0)]   # the same points keep their pressures
    assert p.cpt_pore_pressure == [0.0, 10.0]
    p.cpt.append((25.0, 22000.0))                # changed points drop them
    assert p.cpt_pore_pressure is None


def test_a_damaged_record_refuses_the_project_naming_line(tmp_path, examples):
    text = (examples / "offshore-pipe-cpt.qx6d").read_text()
    (tmp_path / "bad.qx6d").write_text(text + "UNIFIED 1 0 1 29 7 1\n1\n")
    with pytest.raises(ValueError, match="bad.qx6d.*BaseAveraging must be 1 to 2"):
        quvex.read(tmp_path / "bad.qx6d")


def test_a_run_of_all_ten_methods_gives_its_curves(tmp_path):
    # Ten capacity blocks in the plot data: the nine of the data file's method
    # record and the unified method.
    p = sand_example(tmp_path)
    p.methods = ["User", "FHWA", "USACE", "Lambda", "API", "NGI", "MTD", "Fugro", "UWA", "Unified"]
    result = quvex.run(p)
    assert result.ok, result.failure
    assert result.plot_data.split()[:2] == ["10", "41"]
    # 20 m at 0.5 m: 41 rows, the segments of the load distribution.
    assert len(result.load_distribution) == 9 * 41
    assert (result.tz_curves.groupby("curve").size() == 10).all()
    assert len(result.load_settlement) == 10
