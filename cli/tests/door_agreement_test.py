#!/usr/bin/env python3
"""One project, one result, whichever door it goes through: the runner (`quvex run`), the
desktop program's Run Analysis (`quvex_desktop_save analyse`: Open, Save, run), Python's
`quvex.run(path)` and `quvex.run(quvex.read(path))`, and `quvex export`, which runs the
project itself for its package. Each door works on its own copy of the files; their
reports are the same bytes apart from the date and time line, their plot data files the
same bytes, and the package's table of the capacity at the tip shows the report's last
row of every method. A file that cannot be run is refused by every door, each naming the
file, line and item and giving the same reason.

The cases are the examples and odd inputs made from them: cone data in the other unit
system, two readings at one depth, pore pressures, records over two lines with words after
their values, CR LF line ends, the older .qxd layout, a long title, the unified method,
tension loading, and two refusals. A file whose layers hold what the project cannot keep (a
layer's top not where the layer above ends, values its soil type has no place for, another
layer-wide value at its top, user unit values while another method governs) is run as written
by the runner, Python's run of the path and the package, alike; the desktop program and
quvex.read warn of each such value by line and item and run the project as they keep it, alike.

Environment: QUVEX_BIN (the runner), QUVEX_DESKTOP_SAVE (the desktop program's Open, Save
and Run Analysis without windows), QUVEX_EXAMPLES, PYTHONPATH holding the quvex module."""
import datetime
import os
import re
import shutil
import subprocess
import tempfile
import unittest
import warnings

import quvex

from saved_files import normalised

QUVEX = os.environ["QUVEX_BIN"]
DESKTOP = os.environ["QUVEX_DESKTOP_SAVE"]
EXAMPLES = os.environ["QUVEX_EXAMPLES"]
WHEN = datetime.datetime(2014, 3, 5, 9, 7, 3)
DOORS = ["runner", "desktop", "python path", "python project", "export"]
FEET_PER_METRE = 3.280839895
PSF_PER_KPA = 20.88543423  # 1000 / 47.88026


def example(name):
    with open(os.path.join(EXAMPLES, name), "rb") as f:
        return f.read().decode("utf-8")


def lines_of(text):
    return text.split("\n")


def edited(text, changes):
    """The text with its lines (0-based) replaced: {index: new text}."""
    lines = lines_of(text)
    for index, line in changes.items():
        lines[index] = line
    return "\n".join(lines)


def cpt_points(text):
    """The header words and the (depth, qc) points of a CPT file."""
    lines = [l.split() for l in text.splitlines() if l.strip()]
    return lines[0], [(float(d), float(q)) for d, q in (l[:2] for l in lines[1:])]


def cpt_text(flag, points, extra=""):
    """A CPT file: unit flag, count (and `extra` header words), then one point a line."""
    rows = ["  ".join("%.6E" % v for v in p) for p in points]
    return "\n".join([" %d %d %s" % (flag, len(points), extra)] + rows) + "\n"


OFFSHORE_CPT = cpt_points(example("offshore-pipe-cpt.cpt"))[1]


def in_feet_and_psf(points):
    return [(d * FEET_PER_METRE, q * PSF_PER_KPA) for d, q in points]


def older_layout(text):
    """A .qx6d of circular piles in the older .qxd layout: no stickup, no factored-resistance
    flag, no method flags (all but the user's method are run), no LRFD factors on sand and
    clay points, no critical depth."""
    lines = lines_of(text)
    out = lines[:4]
    out.append(" ".join(lines[4].split()[:6]))           # record 5 without the stickup
    out.append(lines[5])                                 # record 6
    out.append(" ".join(lines[6].split()[:6]))           # record 7 without the flag
    out.append(lines[8])                                 # record 9 (record 8 dropped)
    points = int(lines[3].split()[2])
    at = 9
    for _ in range(points):
        out.append(lines[at])
        b = lines[at + 1].split()
        out.append(" ".join(b[:9] if lines[at].split()[1] != "3" else b))
        at += 2
    out.extend(l for l in lines[at:at + 6] if l.strip())  # records 11 to 14a
    return "\n".join(out) + "\n"


FIRST = example("first-pile.qx6d")
STEEL = example("steel-pipe-sand-clay.qx6d")
OFFSHORE = example("offshore-pipe-cpt.qx6d")
SOUNDING = example("offshore-pipe-sounding.qx6d")
# first-pile.qx6d with NGI selected beside API and FHWA: its layers carry no qc, so NGI
# takes the cone data's.
FIRST_NGI = edited(FIRST, {7: "1 0 0 1 0 1 0 0 0 "})
# Longer than the 72 characters the report prints, with characters of two bytes on both
# sides of the cut.
TITLE_80 = "Ø 1500 mm pile — a title longer than the 72 characters the report prints: ØØØØØØ"
assert len(TITLE_80) == 80
# The unified method selected, with its options.
UNIFIED = "UNIFIED 1 0 0.5 29 1 1 1.0\n"
ENGLISH_CPT = in_feet_and_psf([(d, q) for d, q in OFFSHORE_CPT if d <= 24.0])

# name: ({file name: text}, refusal): refusal is None when every door runs the project, else
# (file, line, item, reason, doors that refuse it); line and item 0 when not tied to one.
OLDER_LAYOUT = ("the data file is in the older .qxd layout, which the analysis does not read: "
                "open it in the desktop program, or read it with quvex.read(), and save it as a "
                ".qx6d file")
CASES = {
    "first pile": ({"x.qx6d": FIRST}, None),
    "steel pipe": ({"x.qx6d": STEEL}, None),
    "timber": ({"x.qx6d": example("timber-tapered-fhwa.qx6d")}, None),
    "offshore with CPT": ({"x.qx6d": OFFSHORE, "x.cpt": example("offshore-pipe-cpt.cpt")},
                          None),
    "offshore sounding": ({"x.qx6d": SOUNDING}, None),
    "harbour quay": ({"x.qx6d": example("cpt-profile/harbour-quay-pile.qx6d"),
                      "x.cpt": example("cpt-profile/harbour-quay-pile.cpt")}, None),
    "English cone data, English project": ({"x.qx6d": FIRST_NGI, "x.cpt": cpt_text(1, ENGLISH_CPT)},
                                           None),
    "S.I. cone data, English project": (
        {"x.qx6d": FIRST_NGI,
         "x.cpt": cpt_text(2, [(d, q) for d, q in OFFSHORE_CPT if d <= 24.0])}, None),
    "S.I. cone data, S.I. project": (
        {"x.qx6d": SOUNDING, "x.cpt": cpt_text(2, OFFSHORE_CPT)}, None),
    "English cone data, S.I. project": (
        {"x.qx6d": SOUNDING, "x.cpt": cpt_text(1, in_feet_and_psf(OFFSHORE_CPT))}, None),
    "two readings at one depth": (
        {"x.qx6d": SOUNDING,
         "x.cpt": cpt_text(2, sorted(OFFSHORE_CPT + [(20.0, 31000.0), (45.0, 12000.0)],
                                     key=lambda p: p[0]))}, None),
    # The unified method takes qt = qc + (1 - a) u2 from them.
    "pore pressures": (
        {"x.qx6d": SOUNDING + UNIFIED,
         "x.cpt": cpt_text(2, [(d, q, 6.0 * d + 0.02 * q) for d, q in OFFSHORE_CPT],
                           "3 0.75")}, None),
    "records over two lines with words after them": (
        {"x.qx6d": edited(FIRST, {
            3: "1 4\n4 0    open-ended pipe, clay over sand",
            4: "0 0 24 23\n29000000 62 2 ft and in",
            7: "1 0 0 1 0\n0 0 0 0 FHWA and API",
            10: "0 0 500\n200 0 0 0 0 0 1 1 soft clay top",
            16: "0 0 0.0 0 0.0 0.0 0 0 0\n1 1 sand bottom"})}, None),
    "CR LF line ends": (
        {"x.qx6d": OFFSHORE.replace("\n", "\r\n"),
         "x.cpt": example("offshore-pipe-cpt.cpt").replace("\n", "\r\n")}, None),
    # Read as the current layout, its values would land in the wrong places: the doors that
    # hand the file to the analysis as it is refuse it; the desktop program and quvex.read
    # take it in its own layout and run it as FILE.qx6d.
    "older .qxd layout": ({"x.qxd": older_layout(FIRST)},
                          ("x.qxd", 0, 0, OLDER_LAYOUT, ["runner", "python path", "export"])),
    "title of 80 characters": ({"x.qx6d": edited(FIRST, {0: TITLE_80})}, None),
    "unified method": (
        {"x.qx6d": edited(OFFSHORE, {6: "0 0.25 1 0 10 1 0 "}) + UNIFIED,
         "x.cpt": example("offshore-pipe-cpt.cpt")}, None),
    "tension loading": ({"x.qx6d": edited(STEEL, {lines_of(STEEL).index("0 1.0 "): "1 0.7 "})},
                        None),
    "depths going upward": (
        {"x.qx6d": SOUNDING,
         "x.cpt": cpt_text(2, OFFSHORE_CPT[:5] + [(2.0, 11000.0)] + OFFSHORE_CPT[5:])},
        ("x.cpt", 7, 1, "CPT point 6: depth 2 is above the depth 2.5 of the point before it",
         DOORS)),
    "friction angle 95": (
        {"x.qx6d": edited(FIRST, {13: "20 1 0.8 60 95 20 "})},
        ("x.qx6d", 14, 5, "record 10, soil point 3, record A: friction angle must be from 0 "
                          "to 60 degrees, found 95", DOORS)),
}


# Files holding what the project's layers cannot keep: the runner, Python's run of the path
# and the package run the file as written, alike; the desktop program and quvex.read warn,
# naming the line and item, and run the project as they keep it, alike.
# name: ({file name: text}, (line, item, words of the warning)).
SILT = {9: "0.0 3 0.5 50 28 0.0", 10: "0 0 500 5 1.5 20 800 0 0 1 1",
        11: "20 3 0.5 50 29 0.0", 12: "0 0 900 8 1.5 20 900 0 0 1 1"}
NOT_KEPT = {
    "a layer's top below the bottom above": (
        {"x.qx6d": edited(FIRST, {13: "25 1 0.8 60 32 20 "})},
        (14, 1, "layer 2: its top depth 25 is not 20, where the layer above ends")),
    "silt values its layer has no place for": (
        {"x.qx6d": edited(FIRST, SILT)},
        (11, 7, "layer 1, top point: the qc, 800, has no place in a silt layer")),
    "another maximum side friction at a layer's top": (
        {"x.qx6d": edited(FIRST, {10: "2000 0 500 200 0 0 0 0 0 1 1"})},
        (11, 1, "layer 1: the maximum unit side friction of its top point, 2000, differs from "
                "its bottom point's, 0")),
    "user unit values while API governs": (
        {"x.qx6d": edited(FIRST, {7: "1 0 0 1 1 0 0 0 0 ", 10: "0 0 500 200 0 0 0 0.3 10 1 1",
                                  12: "0 0 900 350 0 0 0 0.5 20 1 1"})},
        (11, 8, "layer 1, top point: the user unit side friction, 0.3, is kept only while the "
                "user-specified method governs")),
}
AS_WRITTEN = ["runner", "python path", "export"]
AS_KEPT = ["desktop", "python project"]


class Outcome:
    """What a door gave: whether it ran, the messages it showed, its report and plot data
    (normalised bytes, None when it wrote none)."""

    def __init__(self, ok, message, report=None, plot=None):
        self.ok, self.message, self.report, self.plot = ok, message, report, plot


def output_files(folder, data):
    stem = os.path.splitext(os.path.join(folder, data))[0]
    found = []
    for ext in (".qx6o", ".qx6p"):
        try:
            with open(stem + ext, "rb") as f:
                found.append(normalised(f.read(), folder, ext == ".qx6o"))
        except FileNotFoundError:
            found.append(None)
    return found


def run_program(command):
    done = subprocess.run(command, capture_output=True, text=True, timeout=120)
    return done.returncode == 0, done.stdout + done.stderr


def runner(folder, data):
    ok, said = run_program([QUVEX, "run", "--time", WHEN.isoformat(), os.path.join(folder, data)])
    return Outcome(ok, said, *output_files(folder, data))


def desktop(folder, data):
    ok, said = run_program([DESKTOP, "analyse", os.path.join(folder, data)])
    return Outcome(ok, said, *output_files(folder, data))


def exported(folder, data):
    path = os.path.join(folder, data)
    stem = os.path.splitext(path)[0]
    ok, said = run_program([QUVEX, "export", path, "--pdf", stem + ".pdf", "--xlsx",
                            stem + ".xlsx"])
    outcome = Outcome(ok, said, *output_files(folder, data))
    outcome.pdf = subprocess.run(["pdftotext", "-layout", stem + ".pdf", "-"],
                                 capture_output=True, text=True).stdout if ok else ""
    return outcome


def python_result(folder, result):
    if not result.ok:
        return Outcome(False, result.failure)
    return Outcome(True, "", normalised(result.report.encode(), folder, True),
                   normalised(result.plot_data.encode(), folder, False))


def python_path(folder, data):
    return python_result(folder, quvex.run(os.path.join(folder, data), time=WHEN))


def python_project(folder, data):
    with warnings.catch_warnings(record=True) as told:
        warnings.simplefilter("always")
        try:
            project = quvex.read(os.path.join(folder, data))
        except ValueError as e:
            return Outcome(False, str(e))
    outcome = python_result(folder, quvex.run(project, time=WHEN))
    outcome.message = "\n".join([str(w.message) for w in told] + [outcome.message])
    return outcome


RUN = {"runner": runner, "desktop": desktop, "python path": python_path,
       "python project": python_project, "export": exported}


def tip_rows(report):
    """The last row (penetration, skin friction, end bearing, ultimate) of every capacity
    table of a report, in its order."""
    rows, last = [], None
    for line in report.decode("latin-1").splitlines() + [""]:
        m = re.fullmatch(r" +(-?\d+\.\d\d) +(-?\d+\.\d) +(-?\d+\.\d)\*? +(-?\d+\.\d)", line)
        if m:
            last = m.groups()
        elif last is not None:
            rows.append(last)
            last = None
    return rows


def package_tip_rows(pdf):
    """The rows of the package's table of the capacity at the pile tip."""
    section = pdf[pdf.index("Capacity at the pile tip\n"):]
    section = section[:section.index("\n\n\n")]
    return re.findall(r"^ *[A-Z].*?  +(-?\d+\.\d\d) +(-?\d+\.\d) +(-?\d+\.\d) +(-?\d+\.\d)",
                      section, re.M)


class EveryDoorGivesTheSameResult(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.root = tempfile.mkdtemp(prefix="quvex-doors-")
        cls.outcomes = {}
        for number, (name, (files, _)) in enumerate({**CASES, **NOT_KEPT}.items()):
            data = next(f for f in files if not f.endswith(".cpt"))
            for door, run in RUN.items():
                folder = os.path.join(cls.root, "%02d" % number, door.replace(" ", "-"))
                os.makedirs(folder)
                for file, text in files.items():
                    with open(os.path.join(folder, file), "wb") as f:
                        f.write(text.encode("utf-8"))
                cls.outcomes[name, door] = run(folder, data)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.root, ignore_errors=True)

    def test_every_door_writes_the_same_report_and_plot_data(self):
        for name, (_, refusal) in CASES.items():
            running = [d for d in DOORS if not refusal or d not in refusal[4]]
            if not running:
                continue
            first = self.outcomes[name, running[0]]
            with self.subTest(name, door=running[0]):
                self.assertTrue(first.ok, first.message)
                self.assertIn(b"ULTIMATE", first.report)
            for door in running[1:]:
                with self.subTest(name, door=door):
                    got = self.outcomes[name, door]
                    self.assertTrue(got.ok, got.message)
                    self.assertEqual(got.report.decode("latin-1").splitlines(),
                                     first.report.decode("latin-1").splitlines())
                    self.assertEqual(got.report, first.report)
                    self.assertEqual(got.plot, first.plot)

    def test_the_package_shows_the_reports_capacity_at_the_tip(self):
        for name in list(CASES) + list(NOT_KEPT):
            refusal = CASES[name][1] if name in CASES else None
            if refusal and "export" in refusal[4]:
                continue
            with self.subTest(name):
                got = self.outcomes[name, "export"]
                self.assertTrue(got.ok, got.message)
                expected = tip_rows(got.report)
                self.assertGreater(len(expected), 0)
                self.assertEqual(package_tip_rows(got.pdf), expected)

    def test_cone_data_in_the_other_unit_system_are_converted(self):
        # The same soundings written in ft and psf and in m and kPa: the capacities at
        # the tip agree to the report's last digit.
        for other, own in [("S.I. cone data, English project",
                            "English cone data, English project"),
                           ("English cone data, S.I. project", "S.I. cone data, S.I. project")]:
            with self.subTest(other):
                converted = tip_rows(self.outcomes[other, "runner"].report)
                expected = tip_rows(self.outcomes[own, "runner"].report)
                self.assertEqual(len(converted), len(expected))
                for row, wanted in zip(converted, expected):
                    for value, number in zip(row, wanted):
                        self.assertAlmostEqual(float(value), float(number), delta=0.1001)

    def test_values_the_project_cannot_keep_are_told_where_it_takes_the_file_otherwise(self):
        for name, (_, (line, item, words)) in NOT_KEPT.items():
            number = len(CASES) + list(NOT_KEPT).index(name)
            for group in (AS_WRITTEN, AS_KEPT):
                first = self.outcomes[name, group[0]]
                for door in group:
                    with self.subTest(name, door=door):
                        got = self.outcomes[name, door]
                        self.assertTrue(got.ok, got.message)
                        self.assertEqual(got.report, first.report)
                        self.assertEqual(got.plot, first.plot)
            for door in AS_KEPT:
                with self.subTest(name, door=door):
                    got = self.outcomes[name, door]
                    folder = os.path.join(self.root, "%02d" % number, door.replace(" ", "-"))
                    self.assertIn(os.path.join(folder, "x.qx6d"), got.message)
                    self.assertIn("line %d, item %d: %s" % (line, item, words), got.message)
            with self.subTest(name, door="runner"):
                self.assertNotIn("cannot keep", self.outcomes[name, "runner"].message)

    def test_every_door_refuses_a_bad_file_naming_file_line_and_item(self):
        for name, (_, refusal) in CASES.items():
            if not refusal:
                continue
            file, line, item, reason, doors = refusal
            number = list(CASES).index(name)
            for door in doors:
                with self.subTest(name, door=door):
                    got = self.outcomes[name, door]
                    self.assertFalse(got.ok)
                    folder = os.path.join(self.root, "%02d" % number, door.replace(" ", "-"))
                    path = os.path.join(folder, file)
                    self.assertIn(path, got.message)
                    self.assertIn(reason, got.message)
                    if line:
                        self.assertRegex(got.message.replace("\n", " "),
                                         r"(?i)line %d,? item %d\b" % (line, item))
                    # The runner, Python and the package give it in one line, as the
                    # project's readers name a fault: "FILE, line L, item I: reason".
                    if door != "desktop":
                        place = ", line %d, item %d" % (line, item) if line else ""
                        self.assertIn("%s%s: %s" % (path, place, reason), got.message)


if __name__ == "__main__":
    unittest.main()
