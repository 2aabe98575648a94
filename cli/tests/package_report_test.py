#!/usr/bin/env python3
"""What a calculation package shows is what the report prints: every pile,
section and material input of the workbook's Inputs sheet and of the PDF
equals the report's echo of it, and the tip's Q-w curve equals the report's,
for the examples and for odd projects (area from the section, constant area,
area table, tapered, noncircular, S.I.).  The report is read here
independently of the program's reader.

Environment: QUVEX_BIN (the runner), QUVEX_EXAMPLES (the examples folder)."""
import hashlib
import os
import re
import shutil
import subprocess
import tempfile
import unittest

import openpyxl

QUVEX = os.environ["QUVEX_BIN"]
EXAMPLES = os.environ["QUVEX_EXAMPLES"]

# The report's echo label and the package's name of the same input.
ECHOED = [
    ("- MODULUS OF ELASTICITY     =", "Modulus of elasticity, E"),
    ("- CROSS SECTION AREA        =", "Cross-section area used"),
    ("- OUTSIDE DIAMETER, OD      =", "Outer diameter, OD"),
    ("- INTERNAL DIAMETER, ID     =", "Inner diameter, ID"),
    ("- TOTAL PILE LENGTH, TL     =", "Total length, TL"),
    ("- PILE STICKUP LENGTH, PSL  =", "Stickup length, PSL"),
    ("- ZERO FRICTION LENGTH, ZFL =", "Zero-friction length, ZFL"),
    ("- PERIMETER OF PILE         =", "Perimeter"),
    ("- TIP AREA OF PILE          =", "Tip area"),
    ("  USED IN COMPUTATION       =", "Computation increment"),
]
AREA_SOURCES = {"0": "from the pile section", "1": "constant, given",
                "2": "varies along the pile, given by depth"}


def read(path):
    with open(path, encoding="latin-1") as f:
        return f.read()


def echo(report):
    """{label: printed value} of the echo, and the area table's rows."""
    text = read(report)
    values = {}
    for label, _ in ECHOED:
        m = re.search(r"^ {10}" + re.escape(label) + r" *(\S+)", text, re.M)
        if m:
            values[label] = m.group(1)
    rows = []
    m = re.search(r"- CROSS SECTION AREA ALONG DEPTH\n.*\n((?: +\S+ +\S+\n)+)", text)
    if m:
        rows = [tuple(l.split()) for l in m.group(1).splitlines()]
    return values, rows


def inputs_sheet(xlsx):
    """{quantity: value} of the Inputs sheet's two-column quantities."""
    ws = openpyxl.load_workbook(xlsx)["Inputs"]
    return {r[0]: r[1] for r in ws.iter_rows(values_only=True)
            if isinstance(r[0], str) and r[1] is not None}


def printed_like(value, printed):
    """`value` as the report prints `printed`: F10.2 or E10.3."""
    if "E" in printed:
        mantissa, exponent = printed.split("E")
        digits = len(mantissa.split(".")[1])
        return abs(value - float(printed)) <= 0.5 * 10 ** (int(exponent) - digits)
    return "%.2f" % value == printed


def edited(lines, changes):
    out = list(lines)
    for index, text in changes:
        out[index] = text
    return out


# first-pile.qx6d, line by line (0-based): 4 section, 6 material and method,
# 8 profile bottom and constant area, 20 area rows and option, 21.. the rows.
FIRST = "first-pile"
ODD = [
    ("area from the section", FIRST, [], "0"),
    ("constant area", FIRST, [(8, "80 40.5 "), (20, "2 1 ")], "1"),
    ("area table", FIRST, [(20, "2 2 "), (21, "0 36.91 "), (22, "80 20.5 ")], "2"),
    ("noncircular H-pile", FIRST, [(4, "60 15.5 0 0 29000000 62 2 "), (6, "0 0.5 6 0 4 1 0 ")], "0"),
    ("tapered timber", "timber-tapered-fhwa", [], None),
    ("S.I. offshore pipe", "offshore-pipe-cpt", [], None),
    ("steel pipe", "steel-pipe-sand-clay", [], None),
]


def report_qw(report):
    """The report's Q-w curve: its ten (load, movement) texts."""
    text = read(report)
    m = re.search(r"\n {8}TIP   LOAD {8}TIP MOVEMENT\n.*\n\n((?: +\S+ +\S+\n){10})", text)
    return [tuple(l.split()) for l in m.group(1).splitlines()] if m else []


def report_tz(report):
    """{curve number: depth} of the report's t-z curves, and the embedded length."""
    text = read(report)
    section = text[text.index("T-Z CURVE   NO. OF"):text.index("TIP   LOAD")]
    curves = {int(n): float(d) for n, d in
              re.findall(r"^ +(\d+) +10 +(\S+)$", section, re.M)}
    length = float(re.search(r"TOTAL PILE LENGTH, TL +=\s+(\S+)", text).group(1))
    stickup = float(re.search(r"PILE STICKUP LENGTH, PSL +=\s+(\S+)", text).group(1))
    return curves, length - stickup


def export(folder, name, example, changes):
    base = os.path.join(folder, re.sub(r"\W+", "-", name))
    lines = read(os.path.join(EXAMPLES, example + ".qx6d")).split("\n")
    with open(base + ".qx6d", "w", encoding="latin-1") as f:
        f.write("\n".join(edited(lines, changes)))
    cpt = os.path.join(EXAMPLES, example + ".cpt")
    if os.path.exists(cpt):
        shutil.copy(cpt, base + ".cpt")
    done = subprocess.run([QUVEX, "export", base + ".qx6d", "--pdf", base + ".pdf",
                           "--xlsx", base + ".xlsx"], capture_output=True, text=True,
                          timeout=300)
    pdf = subprocess.run(["pdftotext", "-layout", base + ".pdf", "-"],
                         capture_output=True, text=True).stdout
    return base, done, pdf


class PackageEqualsTheReport(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="quvex-package-")
        cls.made = {name: export(cls.folder, name, example, changes)
                    for name, example, changes, _ in ODD}

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    def test_every_echoed_input_of_the_workbook_and_pdf_equals_the_report(self):
        for name, _, _, option in ODD:
            with self.subTest(name):
                base, done, pdf = self.made[name]
                self.assertEqual(done.returncode, 0, name + ": " + done.stderr)
                values, rows = echo(base + ".qx6o")
                sheet = inputs_sheet(base + ".xlsx")
                self.assertTrue(ECHOED[1][0] in values or rows, name + ": no area echoed")
                for label, quantity in ECHOED:
                    if label not in values:
                        continue
                    self.assertIn(quantity, sheet, label)
                    self.assertTrue(printed_like(sheet[quantity], values[label]),
                                    "%s: %s is %r, the report %s" %
                                    (name, quantity, sheet[quantity], values[label]))
                for depth, area in rows:
                    key = next(k for k in sheet if k.startswith("Cross-section area at " + depth))
                    self.assertEqual("%.2f" % sheet[key], area, key)
                    self.assertRegex(pdf, r"Cross-section area at " + re.escape(depth) +
                                     r" \w+ +" + re.escape(area))
                if option is not None:
                    self.assertEqual(sheet["Cross-section area"], AREA_SOURCES[option])
                if ECHOED[1][0] in values:
                    self.assertRegex(pdf, r"Cross-section area used +" +
                                     re.escape(values[ECHOED[1][0]]))
                self.assertNotIn("0.000 in^2", pdf)

    def test_the_q_w_curve_of_the_workbook_and_pdf_is_the_reports(self):
        for name, _, _, _ in ODD:
            with self.subTest(name):
                base, done, pdf = self.made[name]
                printed = report_qw(base + ".qx6o")
                self.assertEqual(len(printed), 10, name)
                ws = openpyxl.load_workbook(base + ".xlsx")["Q-w curve"]
                rows = list(ws.iter_rows(min_row=3, values_only=True))
                self.assertEqual([(float(q), float(w)) for q, w in printed],
                                 [(r[1], r[2]) for r in rows], name)
                section = pdf[pdf.index("Tip Q-w curve"):]
                for q, w in printed:
                    self.assertRegex(section, re.escape(q) + r" +" + re.escape(w))

    def test_t_z_curves_carry_the_reports_numbers_and_those_below_the_tip_are_not_used(self):
        below_somewhere = False
        for name, _, _, _ in ODD:
            with self.subTest(name):
                base, done, pdf = self.made[name]
                curves, embedded = report_tz(base + ".qx6o")
                ws = openpyxl.load_workbook(base + ".xlsx")["t-z curves"]
                listed = {}
                for row in ws.iter_rows(min_row=3, values_only=True):
                    listed[row[0]] = (row[1], row[4])
                self.assertEqual(sorted(listed), sorted(curves), name)
                for number, (depth, used) in listed.items():
                    self.assertAlmostEqual(depth, curves[number], delta=0.006)
                    below = curves[number] > embedded + 1e-6
                    below_somewhere |= below
                    self.assertEqual(used, "no: below the pile tip" if below else "yes",
                                     "%s curve %d at %s" % (name, number, depth))
        self.assertTrue(below_somewhere, "no example has a curve below the tip")

    def test_the_cover_identifies_the_data_file_the_cpt_file_and_the_extra_depths(self):
        for name, example, _, _ in ODD:
            with self.subTest(name):
                base, done, pdf = self.made[name]
                sheet = inputs_sheet(base + ".xlsx")
                digest = lambda path: hashlib.sha256(open(path, "rb").read()).hexdigest()
                self.assertEqual(sheet["SHA-256 of the data file"], digest(base + ".qx6d"))
                has_cpt = os.path.exists(base + ".cpt")
                self.assertEqual(sheet["CPT file"],
                                 os.path.basename(base) + ".cpt" if has_cpt else "none")
                self.assertEqual(sheet["SHA-256 of the CPT file"],
                                 digest(base + ".cpt") if has_cpt else "-")
                if has_cpt:
                    self.assertIn(digest(base + ".cpt"), pdf.replace("\n", " "))
                if example == "offshore-pipe-cpt":
                    self.assertEqual(sheet["Extra t-z curves at depths"], "10, 20, 45 m")
                    self.assertRegex(pdf, r"Extra t-z curves at depths +10, 20, 45 m")
                elif example == FIRST:
                    self.assertEqual(sheet["Extra t-z curves at depths"], "none")

    def test_packages_of_different_cone_data_carry_different_fingerprints(self):
        folder = os.path.join(self.folder, "cone")
        os.makedirs(folder)
        base, done, _ = export(folder, "a", "offshore-pipe-cpt", [])
        first = inputs_sheet(base + ".xlsx")["SHA-256 of the CPT file"]
        with open(base + ".cpt", encoding="latin-1") as f:
            text = f.read()
        with open(base + ".cpt", "w", encoding="latin-1") as f:
            f.write(text.replace("1.05E+04", "1.06E+04", 1))
        done = subprocess.run([QUVEX, "export", base + ".qx6d", "--xlsx", base + ".xlsx"],
                              capture_output=True, text=True, timeout=300)
        self.assertEqual(done.returncode, 0, done.stderr)
        sheet = inputs_sheet(base + ".xlsx")
        self.assertNotEqual(sheet["SHA-256 of the CPT file"], first)
        self.assertEqual(sheet["SHA-256 of the data file"],
                         hashlib.sha256(open(base + ".qx6d", "rb").read()).hexdigest())


if __name__ == "__main__":
    unittest.main()
