"""The project's lists are live: a change made through them is a change of the project,
checked as a whole assignment is, and kept when the project is written."""
import pytest

import quvex


@pytest.fixture
def pipe(examples):
    return quvex.read(examples / "steel-pipe-sand-clay.qx6d")


# What a script does to a list, and the list it must give afterwards (and after
# writing and reading the project). The example selects FHWA, USACE and API RP-2A.
CHANGES = [
    ("methods.append", lambda p: p.methods.append("NGI"), lambda p: p.methods,
     ["FHWA", "USACE", "API RP-2A", "NGI"]),
    ("methods.remove by code", lambda p: p.methods.remove("API"), lambda p: p.methods,
     ["FHWA", "USACE"]),
    ("methods del slice", lambda p: p.methods.__delitem__(slice(0, 2)), lambda p: p.methods,
     ["API RP-2A"]),
    ("methods += numbers", lambda p: p.methods.__iadd__([6, 9]), lambda p: p.methods,
     ["FHWA", "USACE", "API RP-2A", "NGI", "UWA"]),
    ("methods.pop", lambda p: p.methods.pop(), lambda p: p.methods, ["FHWA", "USACE"]),
    ("tz_depths.append", lambda p: p.options.tz_depths.append(30), lambda p: p.options.tz_depths,
     [30.0]),
    ("tz_depths.extend then insert",
     lambda p: (p.options.tz_depths.extend([10, 50]), p.options.tz_depths.insert(1, 20)),
     lambda p: p.options.tz_depths, [10.0, 20.0, 50.0]),
    ("cpt.append", lambda p: (p.cpt.append((1, 20)), p.cpt.append((2.5, 35))),
     lambda p: p.cpt, [(1.0, 20.0), (2.5, 35.0)]),
    ("section_areas item", lambda p: p.pile.section_areas.__setitem__(1, (40, 36.5)),
     lambda p: p.pile.section_areas, [(0.0, 36.91), (40.0, 36.5)]),
]


@pytest.mark.parametrize("name,change,items,expected", CHANGES, ids=[c[0] for c in CHANGES])
def test_a_change_through_a_list_is_a_change_of_the_project(tmp_path, pipe, name, change, items,
                                                            expected):
    change(pipe)
    assert list(items(pipe)) == expected
    assert items(pipe) == expected
    pipe.write(tmp_path / "changed.qx6d")
    assert list(items(quvex.read(tmp_path / "changed.qx6d"))) == expected


def test_an_appended_method_is_computed(pipe):
    # Before the lists were live this append changed a copy and nothing else.
    pipe.methods.append("USACE" if "USACE" not in pipe.methods else "NGI")
    assert quvex.run(pipe).methods == ["FHWA", "USACE", "API RP-2A", "NGI"]


# A change the checks refuse, the field the message names, a word of the reason.
REFUSED = [
    (lambda p: p.methods.append("Meyerhof"), "methods[3]", "unknown method"),
    (lambda p: p.methods.append("API RP-2A"), "methods[3]", "given twice"),
    (lambda p: p.options.tz_depths.append(-3), "options.tz_depths[0]", "not be negative"),
    (lambda p: p.cpt.extend([(2, 10), (1, 12)]), "cpt[1].depth", "is above the depth 2"),
    (lambda p: p.cpt.append(5), "cpt[0]", "(depth, qc) pair"),
    (lambda p: p.pile.section_areas.insert(0, (50, 30)), "pile.section_areas[1]",
     "must not decrease"),
    (lambda p: p.layers.append("sand", 90), "layers[5].bottom", "not below the layer's top 100"),
    (lambda p: p.layers.insert(1, "silt", 40), "layers[1].bottom", "not above the bottom 35"),
    (lambda p: p.layers.append("sand", 120, friction_angle=200), "layers[5].friction_angle",
     "from 0 to 60 degrees"),
]


@pytest.mark.parametrize("change,field,reason", REFUSED, ids=[r[1] + " " + r[2] for r in REFUSED])
def test_a_refused_change_raises_and_leaves_the_project_as_it_was(pipe, change, field, reason):
    before = pipe.copy()
    with pytest.raises(ValueError) as refused:
        change(pipe)
    assert str(refused.value).startswith(field + ": ") and reason in str(refused.value)
    assert pipe == before


def test_layers_slice_insert_and_delete(pipe):
    assert [layer.soil_type for layer in pipe.layers[1:3]] == ["sand", "clay"]
    assert pipe.layers[-1].bottom == 100.0
    silt = pipe.layers.insert(1, "silt", 25, unit_weight=50, undrained_strength=900)
    assert (silt.top, silt.bottom) == (15.0, 25.0)
    assert pipe.layers[2].top == 25.0 and pipe.layers[2].soil_type == "sand"
    del pipe.layers[1::2]   # the silt and the clay from 35 ft go, and the last sand
    assert [layer.bottom for layer in pipe.layers] == [15.0, 35.0, 75.0]
    assert [layer.soil_type for layer in pipe.layers] == ["clay", "sand", "sand"]
    with pytest.raises(ValueError, match="at least one layer"):
        del pipe.layers[:]
    assert len(pipe.layers) == 3


def test_lists_compare_with_lists_and_each_other(pipe):
    other = pipe.copy()
    assert pipe.methods == other.methods == ["FHWA", "USACE", "API RP-2A"]
    assert pipe.methods == ["FHWA", "USACE", "API"]  # any of a method's names
    assert "api" in pipe.methods and 4 in pipe.methods and "NGI" not in pipe.methods
    assert pipe.layers == other.layers and pipe.layers[0] == other.layers[0]
    other.layers[0].unit_weight = 46
    assert pipe.layers != other.layers and pipe.layers[0] != other.layers[0]
    assert pipe.methods != "FHWA"


def test_a_new_project_is_written_and_its_first_layer_is_the_first_one_added(tmp_path):
    p = quvex.Project()
    p.write(tmp_path / "new.qx6d")          # as the desktop program saves a new pile
    again = quvex.read(tmp_path / "new.qx6d")
    assert again == p and len(again.layers) == 1
    with pytest.raises(ValueError) as missing:
        quvex.run(p)
    for field in ("pile.total_length", "pile.outside_diameter", "pile.elastic_modulus",
                  "layers[0].bottom"):
        assert field in str(missing.value)

    p.pile.total_length, p.pile.outside_diameter, p.pile.inside_diameter = 40, 18, 17
    p.pile.elastic_modulus = 29e6
    p.layers.append("clay", 30, unit_weight=50, undrained_strength=(600, 1200))
    p.layers.append("sand", 60, unit_weight=60, friction_angle=32, blow_count=20)
    assert [(layer.top, layer.bottom) for layer in p.layers] == [(0, 30), (30, 60)]
    r = quvex.run(p)
    assert r.ok, r.failure
    assert r.methods == ["API RP-2A"] and r.tip_of("API").depth == 40.0


def test_two_cone_readings_at_one_depth_are_kept_as_every_reader_keeps_them(tmp_path, pipe):
    pipe.cpt = [(1.0, 10.0), (1.0, 12.0), (2.0, 13.0)]
    pipe.write(tmp_path / "same-depth.qx6d")
    assert quvex.read(tmp_path / "same-depth.qx6d").cpt == [(1.0, 10.0), (1.0, 12.0), (2.0, 13.0)]
    assert quvex.run(pipe).ok
