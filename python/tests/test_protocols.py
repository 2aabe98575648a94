"""The module as Python users take it: pickling for other processes, equality, copies,
method names, units on every table, signatures, types and Jupyter display."""
import concurrent.futures
import copy
import inspect
import os
import pickle
import shutil
import subprocess
import sys
from pathlib import Path

import pytest

import quvex
from conftest import SOURCE

# (number, code, summary name) of each method, as the report and --summary name them.
METHODS = [(1, "FHWA", "FHWA"), (2, "USACE", "USACE"), (3, "Lambda", "Revised Lambda"),
           (4, "API", "API RP-2A"), (5, "User", "User-specified"), (6, "NGI", "NGI"),
           (7, "ICP", "ICP/MTD"), (8, "Fugro", "Fugro"), (9, "UWA", "UWA"),
           (10, "Unified", "Unified")]


@pytest.fixture
def pipe(examples):
    return quvex.read(examples / "steel-pipe-sand-clay.qx6d")


def test_the_method_table_names_each_method_three_ways():
    assert [tuple(m) for m in quvex.method_names()] == METHODS
    assert quvex.method_names()[3].code == "API"


@pytest.mark.parametrize("number,code,name", METHODS, ids=[m[1] for m in METHODS])
def test_a_method_is_given_and_found_by_each_of_its_names(pipe, number, code, name):
    for given in (number, code, code.lower(), name):
        pipe.methods = [given]
        assert pipe.methods == [name]
        pipe.options.load_transfer_method = given
        assert pipe.options.load_transfer_method == name


def test_a_tip_row_is_found_by_each_name_of_its_method(pipe):
    r = quvex.run(pipe)
    for number, code, name in [m for m in METHODS if m[2] in r.methods]:
        expected = r.tip.loc[name]
        for given in (number, code, name):
            assert r.tip_of(given).equals(expected)
    with pytest.raises(KeyError, match="NGI"):
        r.tip_of("NGI")


def test_every_option_of_the_unified_method_and_the_cone_data_survive_pickling(tmp_path, examples):
    # Options kept in the data file's last record, the u2 of a CPT file with
    # three values per point and the sounding it names.
    (tmp_path / "p.qx6d").write_text((examples / "steel-pipe-sand-clay.qx6d").read_text())
    (tmp_path / "p.cpt").write_text(" 1 2 3 0.75\n1.0 20000 500\n2.0 30000 800\n"
                                    "SOUNDING CPT-3\nSOURCE site.gef\n")
    p = quvex.read(tmp_path / "p.qx6d")
    p.options.unified_friction_angle = 25
    p.options.unified_sensitivity = 0.5
    again = pickle.loads(pickle.dumps(p))
    assert again == p
    assert again.options.unified_friction_angle == 25 and again.options.unified_sensitivity == 0.5
    again.write(tmp_path / "again.qx6d")
    assert (tmp_path / "again.cpt").read_text() == (
        " 1 2 3 0.75 \n  1.00E+00  2.00E+04  5.00E+02\n  2.00E+00  3.00E+04  8.00E+02\n"
        "SOUNDING CPT-3\nSOURCE site.gef\n")
    # Two projects apart only in δf are not equal.
    other = p.copy()
    other.options.unified_friction_angle = 26
    assert other != p


def test_a_project_and_a_result_survive_pickling_and_copying(pipe):
    pipe.options.tz_depths = [12.5, 40]
    pipe.cpt = [(1, 20.5), (3, 41)]
    again = pickle.loads(pickle.dumps(pipe))
    assert again == pipe and again.path == pipe.path
    assert again.cpt == [(1.0, 20.5), (3.0, 41.0)] and again.options.tz_depths == [12.5, 40.0]
    for other in (copy.copy(pipe), copy.deepcopy(pipe), pipe.copy()):
        assert other == pipe
        other.layers[2].undrained_strength = 1700
        assert other != pipe

    r = quvex.run(pipe)
    r2 = pickle.loads(pickle.dumps(r))
    assert r2 == r and r2.report == r.report and r2.capacity.equals(r.capacity)
    assert r2.load_settlement.equals(r.load_settlement)


def run_pickled(project):
    """In a worker process: the tip capacities of a pickled project."""
    result = quvex.run(project)
    return result, result.tip["ultimate"].to_dict()


def test_projects_run_in_a_process_pool_as_they_run_here(pipe):
    variants = []
    for length in (50, 70, 90):
        v = pipe.copy()
        v.pile.total_length = length
        variants.append(v)
    with concurrent.futures.ProcessPoolExecutor(max_workers=2) as pool:
        remote = list(pool.map(run_pickled, variants))
    for v, (result, tips) in zip(variants, remote):
        here = quvex.run(v)
        assert tips == here.tip["ultimate"].to_dict()
        assert result.capacity.equals(here.capacity)


def test_every_table_carries_its_units(pipe):
    pipe.options.tz_depths = [30]
    r = quvex.run(pipe)
    for name in ("capacity", "tip", "tz_curves", "extra_tz_curves", "qw_curve",
                 "load_settlement", "load_distribution"):
        frame = getattr(r, name)
        units = frame.attrs["units"]
        assert set(frame.columns) <= set(units), name
        for column, unit in units.items():
            assert unit == r.units.get(column, ""), (name, column)
    assert r.tip.attrs["units"]["ultimate"] == "kips" and r.tz_curves.attrs["units"]["t"] == "psi"

    pipe.unit_system = "SI"
    si = quvex.run(pipe)
    assert si.capacity.attrs["units"]["depth"] == "m"
    assert si.capacity.attrs["units"]["ultimate"] == "kN"


def test_a_table_for_display_names_each_column_with_its_unit(pipe):
    r = quvex.run(pipe)
    shown = r.table("tip", units="columns")
    assert list(shown.columns) == ["depth_ft", "skin_friction_kips", "end_bearing_kips",
                                   "ultimate_kips", "plugged"]
    assert shown["ultimate_kips"].equals(r.tip["ultimate"])
    assert r.table("capacity").equals(r.capacity)
    assert list(r.table("tz_curves", units="columns").columns) == ["curve", "depth_ft", "z_in",
                                                                   "t_psi"]
    with pytest.raises(ValueError, match="no table"):
        r.table("tips")


def test_the_units_of_a_project_name_what_its_values_hold(examples, pipe):
    u = pipe.units
    # 82 ft long, 24 in across; 45 pcf and 400 psf at the top of the clay;
    # the sand below has qc 140 ksf at its top, held as 140000 psf.
    assert (pipe.pile.total_length, u["pile.total_length"]) == (82.0, "ft")
    assert (pipe.pile.outside_diameter, u["pile.outside_diameter"]) == (24.0, "in")
    assert (pipe.layers[0].unit_weight[0], u["layers.unit_weight"]) == (45.0, "pcf")
    assert (pipe.layers[0].undrained_strength[0], u["layers.undrained_strength"]) == (400.0,
                                                                                     "psf")
    assert (pipe.layers[1].cone_resistance[0], u["layers.cone_resistance"]) == (140000.0, "psf")
    assert u["cpt.qc"] == "ksf" and u["layers.friction_angle"] == "degrees"

    offshore = quvex.read(examples / "offshore-pipe-cpt.qx6d")
    # The sounding's first point: 10.3 MPa at 0.5 m.
    assert (offshore.cpt[0], offshore.units["cpt.depth"], offshore.units["cpt.qc"]) == (
        (0.5, 10300.0), "m", "kPa")
    assert offshore.units["layers.unit_weight"] == "kN/m3"


def test_every_property_states_its_meaning_and_each_quantity_its_unit():
    units = quvex.Project().units
    for cls, prefix in ((quvex.Pile, "pile."), (quvex.Options, "options."),
                        (quvex.Layer, "layers."), (quvex.Project, ""), (quvex.Result, "")):
        for name, member in vars(cls).items():
            if isinstance(member, property) and not name.startswith("_"):
                doc = member.__doc__ or ""
                assert len(doc) > 10, f"{cls.__name__}.{name}"
                unit = units.get(prefix + name, "")
                if unit:
                    assert f"{unit} (English)" in doc or unit in doc, f"{cls.__name__}.{name}"


def test_the_functions_give_their_signatures():
    assert str(inspect.signature(quvex.run)) == "(project, *, time=None)"
    assert list(inspect.signature(quvex.run_many).parameters) == ["projects", "jobs", "time"]
    assert str(inspect.signature(quvex.Project.write)) == "(self, path)"
    assert str(inspect.signature(quvex.Result.tip_of)) == "(self, method)"
    assert "time: datetime.datetime | None" in quvex.run.__doc__
    for doc in (quvex.run.__doc__, quvex.read.__doc__, quvex.Layers.append.__doc__):
        assert "handle" not in doc and "object" not in doc.split("\n\n")[0]


def test_the_html_of_a_project_and_of_a_result_shows_units_and_refusals(pipe):
    html = pipe._repr_html_()
    assert "length 82.0 ft" in html and "<th>Su (psf)</th>" in html
    assert html.count("<tr><td>") == 5 and "FHWA, USACE, API RP-2A" in html
    r = quvex.run(pipe)
    html = r._repr_html_()
    assert "<th>ultimate (kips)</th>" in html
    api = r.tip.loc["API RP-2A"]
    assert f"<td>API RP-2A</td><td>{api.depth:.2f}</td>" in html
    assert f"<td>{api.ultimate:.1f}</td>" in html
    pipe.pile.total_length = 120
    refused = quvex.run(pipe)._repr_html_()
    assert "Refused" in refused and "soil profile ends above" in refused


def stub_folder(tmp_path):
    """The stubs of the build, apart from the module, for mypy."""
    folder = tmp_path / "stubs"
    folder.mkdir()
    built = Path(quvex.__file__).with_name("quvex.pyi")
    shutil.copy(built, folder / "quvex.pyi")
    (tmp_path / "mypy.ini").write_text(
        "[mypy]\n[mypy-pandas.*,matplotlib.*]\nignore_missing_imports = True\n")
    return folder


def mypy(tmp_path, *args):
    env = dict(os.environ, MYPYPATH=str(stub_folder(tmp_path)))
    return subprocess.run([sys.executable, "-m", "mypy", "--config-file",
                           str(tmp_path / "mypy.ini"), "--cache-dir", str(tmp_path / "cache"),
                           *args], capture_output=True, text=True, env=env, check=False)


def test_the_examples_pass_a_strict_type_check(tmp_path):
    pytest.importorskip("mypy")
    examples = sorted(str(p) for p in (SOURCE / "examples" / "python").glob("*.py"))
    done = mypy(tmp_path, "--strict", *examples)
    assert done.returncode == 0, done.stdout + done.stderr


def test_a_wrong_call_fails_the_type_check(tmp_path):
    pytest.importorskip("mypy")
    script = tmp_path / "wrong.py"
    script.write_text("import quvex\n"
                      "p = quvex.read('a.qx6d')\n"
                      "p.pile.total_length = 'long'\n"
                      "r: int = quvex.run(p)\n")
    done = mypy(tmp_path, "--strict", str(script))
    assert done.returncode == 1
    assert "wrong.py:3" in done.stdout and "wrong.py:4" in done.stdout


def test_the_stubs_match_the_module(tmp_path):
    pytest.importorskip("mypy")
    stubs = stub_folder(tmp_path)
    # pybind11's classes have their own metaclass and a constructor taking anything.
    allow = tmp_path / "allow.txt"
    allow.write_text("quvex\\.\\w+\nquvex\\.\\w+\\.__init__\n")
    env = dict(os.environ, MYPYPATH=str(stubs),
               PYTHONPATH=str(Path(quvex.__file__).resolve().parent))
    done = subprocess.run([sys.executable, "-m", "mypy.stubtest", "quvex", "--mypy-config-file",
                           str(tmp_path / "mypy.ini"), "--allowlist", str(allow)],
                          capture_output=True, text=True, env=env, check=False, cwd=tmp_path)
    assert done.returncode == 0, done.stdout + done.stderr


def test_a_result_whose_plot_data_is_damaged_names_the_line_and_item(pipe):
    # A pickle carries the plot data text; one damaged on its way is refused
    # when its curves are asked for, the capacities staying readable.
    r = quvex.run(pipe)
    state = list(r.__getstate__())
    lines = state[8].decode().splitlines(keepends=True)
    lines[1] = lines[1].replace(" 0.0 ", " x ", 1)  # the skin friction at the ground
    state[8] = "".join(lines).encode()
    damaged = quvex.Result.__new__(quvex.Result)
    damaged.__setstate__(tuple(state))
    with pytest.raises(RuntimeError, match=r"plot data, line 2, item 2: the skin friction of row 1"):
        damaged.tz_curves
    assert damaged.capacity.equals(r.capacity)
