#!/usr/bin/env python3
"""Every input a calculation package shows equals the report's echo of it:
the design methods, the loading, the pile type, the plug condition and every
value of every soil point (depth, soil type, Ko, unit weight, friction angle,
Nq, maximum unit friction and end bearing, Su, Sr, blow count, YSR, PI, qc,
user unit values, LRFD factors), in the workbook's Inputs sheet and in the
PDF, for the examples and for odd projects.  The report is read here on its
own, by its fixed layout; English stresses are psf in the package and ksf in
the report.

Environment: QUVEX_BIN (the runner), QUVEX_EXAMPLES (the examples folder)."""
import os
import re
import shutil
import tempfile
import unittest

import openpyxl

from package_report_test import FIRST, ODD, export, read

# first-pile.qx6d, line by line (0-based): 6 record 7 (reduced resistances
# last), 7 the method flags, 10 record B of the first soil point, 18 loading
# and tension factor, 19 clay drained and plug, 23 the critical depth.
CASES = ODD + [
    ("tension, USACE at a given depth, ICP drained, factored, limits", FIRST,
     [(6, "0 0.5 1 0 4 1 1 "), (7, "1 1 0 1 0 0 1 0 0 "),
      (10, "1500 30000 500 200 0 12 0 0 0 0.9 0.8 "),
      (18, "1 0.7 "), (19, "1 0 "), (23, "2 25 ")], None),
    ("USACE at 3,500 psf, ICP undrained, unplugged", FIRST,
     [(7, "0 1 0 1 0 0 1 0 0 "), (19, "0 2 "), (23, "1 0 ")], None),
]
CRITICAL = {"10 to 20 Pile Diameter based on the Density": "10 to 20 pile diameters",
            "At Effective Stress Reaching 3,500 psf (185 kPa)": "at 3,500 psf stress"}

METHOD_LINES = {
    "- FHWA (Federal Highway Administration)": "FHWA (Federal Highway Administration)",
    "- USACE (U.S. Army Corps of Engineers)": "USACE (U.S. Army Corps of Engineers)",
    "- Revised Lambda": "Revised Lambda",
    "- API RP 2A (American Petroleum Institute)": "API RP 2A (American Petroleum Institute)",
    "- Load-transfer Units specified by User": "Load-transfer units specified by user",
    "- NGI (Norwegian Geotechnical Institute)": "NGI (Norwegian Geotechnical Institute)",
    "- ICP/MTD (Imperial College of London)": "ICP/MTD (Imperial College of London)",
    "- FUGRO (Offshore Driven Piles in Sand)": "FUGRO (Offshore Driven Piles in Sand)",
    "- UWA (University of Western Australia)": "UWA (University of Western Australia)",
}
PILE_TYPES = {
    "Steel pipe pile or non-tapered portion of monotube pile":
        "Steel pipe piles and non-tapered portion of monotube piles",
    "Timber pile": "Timber piles",
    "Precast concrete pile (Square/Rectangular/Orthogonal)": "Precast concrete piles",
    "Precast concrete pile (Circular/Tubular)": "Precast concrete piles",
    "Raymond step-taper pile": "Raymond step-taper piles",
    "Raymond Uniform taper pile": "Raymond uniform taper piles",
    "H-Pile/Steel Pile": "H-piles/steel piles",
    "Tapered portion of Monotube pile": "Tapered portion of monotube piles",
}
PLUG = {"Internal Pile Plug Calculated by Program": "Internal pile plug calculated by the program",
        "Plugged for open-ended pile": "Plugged (open-ended pile)",
        "Unplugged for open-ended pile": "Unplugged (open-ended pile)"}


def lines_after(text, heading):
    """The lines after the line holding `heading`, up to the next blank line
    after at least one non-blank one."""
    rest = text[text.index(heading):].split("\n")[1:]
    out = []
    for line in rest:
        if not line.strip():
            if out:
                break
            continue
        out.append(line.strip())
    return out


def echo_rows(text, heading):
    """The rows (split into fields) after the heading line holding `heading`
    and its units line, up to a blank line."""
    rows = []
    for line in text[text.index(heading):].split("\n")[2:]:
        if not line.strip():
            break
        rows.append(line.split())
    return rows


def echo_points(text):
    """The report's soil points: one dict per point from its four tables."""
    soil = echo_rows(text, " DEPTH    TYPE    PRESSURE")
    strength = echo_rows(text, "FRICTION  BEARING   STRENGTH")
    lrfd = echo_rows(text, " DEPTH    FRICTION     BEARING")
    cpt = echo_rows(text, " DEPTH     PI      RATIO     CPT")
    points = []
    for s, t, f, c in zip(soil, strength, lrfd, cpt):
        points.append({"depth": s[0], "type": s[1], "Ko": s[2], "uw": s[3], "phi": s[4], "Nq": s[5],
                       "maxf": t[0], "maxq": t[1], "Su": t[2], "B4": t[3], "B5": t[4],
                       "f": t[5], "q": t[6], "lrfd_f": f[1], "lrfd_q": f[2],
                       "PI": c[1], "YSR": c[2], "qc": c[3]})
    assert len(points) == len(soil) == len(strength) == len(lrfd) == len(cpt), "echo tables differ"
    return points


def sheet_tables(xlsx):
    """{title: (columns, rows)} of the Inputs sheet's tables."""
    ws = openpyxl.load_workbook(xlsx)["Inputs"]
    rows = list(ws.iter_rows(values_only=True))
    tables = {}
    i = 0
    while i < len(rows):
        r = rows[i]
        if isinstance(r[0], str) and all(v is None for v in r[1:]) and i + 2 < len(rows) \
                and rows[i + 1][0] in ("Quantity", "Layer", "Method"):
            columns = [c for c in rows[i + 1] if c is not None]
            body = []
            j = i + 3
            while j < len(rows) and any(v is not None for v in rows[j]):
                body.append(rows[j][:len(columns)])
                j += 1
            tables[r[0]] = (columns, body)
            i = j
        else:
            i += 1
    return tables


def close(package, printed, scale=1.0):
    """A package number equals a report field printed as F or E."""
    if isinstance(package, str):
        return False
    if "E" in printed:
        mantissa, exponent = printed.split("E")
        digits = len(mantissa.split(".")[1])
        return abs(package * scale - float(printed)) <= 0.5 * 10 ** (int(exponent) - digits) + 1e-12
    digits = len(printed.split(".")[1]) if "." in printed else 0
    return abs(package * scale - float(printed)) <= 0.5 * 10 ** -digits + 1e-9


class PackageInputsEqualTheEcho(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="quvex-inputs-")
        cls.made = {name: export(cls.folder, name, example, changes)
                    for name, example, changes, _ in CASES}

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    def test_methods_loading_pile_type_and_plug_equal_the_echo(self):
        for name, _, _, _ in CASES:
            with self.subTest(name):
                base, done, pdf = self.made[name]
                self.assertEqual(done.returncode, 0, done.stderr)
                text = read(base + ".qx6o")
                tables = sheet_tables(base + ".xlsx")
                methods = {r[0]: (r[1], r[2]) for r in tables["Design methods"][1]}
                chosen = [METHOD_LINES[l] for l in
                          lines_after(text, "COMPUTATION METHOD(S) FOR PILE CAPACITY") if l in METHOD_LINES]
                self.assertEqual(sorted(chosen),
                                 sorted(m for m, (sel, _) in methods.items() if sel == "yes"))
                governing = METHOD_LINES[lines_after(text, "METHOD FOR UNIT LOAD TRANSFERS")[0]]
                self.assertEqual(methods[governing][1], "yes")
                quantities = {r[0]: r[1] for t in ("Analysis options", "Pile material")
                              for r in tables[t][1]}
                loading = lines_after(text, "TYPE OF LOADING")[0]
                self.assertEqual(quantities["Type of loading"], loading.strip("- ").lower())
                factored = "Reduced" in text.split("METHOD FOR UNIT LOAD TRANSFERS")[1][:400]
                self.assertEqual(quantities["Unit side friction and end bearing"],
                                 "reduced (factored)" if factored else "unfactored")
                pile = lines_after(text, "PILE TYPE :")[0]
                self.assertEqual(quantities["Pile type"], PILE_TYPES[pile])
                if "PLUGGED/UNPLUGGED CONDITIONS" in text:
                    plug = lines_after(text, "PLUGGED/UNPLUGGED CONDITIONS")[0]
                    self.assertEqual(quantities["Plugged/unplugged condition"], PLUG[plug])
                for method in chosen:
                    self.assertRegex(pdf, re.escape(method) + r" +yes")
                self.check_method_options(name, text, quantities, pdf)

    def check_method_options(self, name, text, quantities, pdf):
        """The options of a method are listed where the echo prints them, as it does."""
        key = "Critical depth for sand (USACE)"
        if "# Critical Depth Method for Sand" in text:
            line = lines_after(text, "# Critical Depth Method for Sand")[0]
            if line.startswith("At User-Specified Critical Depth"):
                self.assertEqual(quantities[key], "given by the user", name)
                depth = line.split("=")[1].split()[0]
                self.assertTrue(close(quantities["Critical depth"], depth), name)
                self.assertRegex(pdf, r"Critical depth +" + re.escape("%g" % quantities["Critical depth"]))
            else:
                self.assertEqual(quantities[key], CRITICAL[line], name)
            self.assertRegex(pdf, re.escape(key) + r" +" + re.escape(quantities[key]))
        else:
            self.assertNotIn(key, quantities, name)
        key = "Clay (ICP/MTD)"
        m = re.search(r"# Use (Drained|Undrained) Condition for Clay", text)
        if m:
            self.assertEqual(quantities[key], m.group(1).lower(), name)
        else:
            self.assertNotIn(key, quantities, name)
        key = "Tension reduction factor (API RP 2A)"
        m = re.search(r"REDUCTION FACTOR FOR TENSION LOADING = *(\S+)", text)
        if m:
            self.assertTrue(close(quantities[key], m.group(1)), name)
        else:
            self.assertNotIn(key, quantities, name)

    def test_every_soil_value_equals_the_echo(self):
        for name, _, _, _ in CASES:
            with self.subTest(name):
                base, done, pdf = self.made[name]
                text = read(base + ".qx6o")
                points = echo_points(text)
                tables = sheet_tables(base + ".xlsx")
                layers = [dict(zip(tables["Soil layers"][0], r)) for r in tables["Soil layers"][1]]
                self.assertEqual(2 * len(layers), len(points), name)
                rows = {}
                for title in ("Soil points: unit weight and friction",
                              "Soil points: strength and cone resistance",
                              "Soil points: limits, user unit values and factors"):
                    columns, body = tables[title]
                    self.assertEqual(len(body), len(points), name + ": " + title)
                    for r in body:
                        rows.setdefault((r[0], r[1]), {}).update(dict(zip(columns, r)))
                for i, e in enumerate(points):
                    layer = layers[i // 2]
                    point = "top" if i % 2 == 0 else "bottom"
                    p = rows[(i // 2 + 1, point)]
                    where = "%s layer %d %s" % (name, i // 2 + 1, point)
                    self.assertEqual(e["type"], layer["Soil Type"].upper(), where)
                    self.assertEqual(p["Soil type"], layer["Soil Type"], where)
                    depth = layer["Depth at top" if point == "top" else "Depth at Bottom of each Layer"]
                    self.assertTrue(close(depth, e["depth"]), where + " depth")
                    clay = e["type"] == "CLAY"
                    pairs = [("Depth", "depth"), ("Ko", "Ko"), ("Effective unit weight", "uw"),
                             ("Friction angle", "phi"), ("Nq (API)", "Nq"),
                             ("Undrained shear strength Su", "Su"), ("Plasticity index PI", "PI"),
                             ("Cone resistance qc", "qc"), ("User unit side friction", "f"),
                             ("User unit end bearing", "q"), ("Factor on side friction", "lrfd_f"),
                             ("Factor on end bearing", "lrfd_q"),
                             ("Remolded shear strength Sr" if clay else "Blow count N", "B4" if clay else "B5"),
                             ("Yield stress ratio YSR" if clay else "Blow count N", "B5")]
                    for column, key in pairs:
                        self.assertTrue(close(p[column], e[key]),
                                        "%s %s: package %r, report %s" % (where, column, p[column], e[key]))
                    self.assertEqual(p["Yield stress ratio YSR" if not clay else "Blow count N"], "-", where)
                    for column, key in (("Max. unit side friction", "maxf"), ("Max. unit end bearing", "maxq")):
                        if e[key].endswith("*"):
                            self.assertEqual(p[column], "no limit", where + " " + column)
                        else:
                            self.assertTrue(close(p[column], e[key]), where + " " + column)
                    # The PDF prints the point's row with the report's texts.
                    self.assertRegex(pdf, r"%d +%s +%s +%s +%s +%s +%s +%s" % (
                        i // 2 + 1, point, re.escape(e["depth"]), e["type"].lower(), re.escape(e["Ko"]),
                        re.escape(e["uw"]), re.escape(e["phi"]), re.escape(e["Nq"])))
                    self.assertRegex(pdf, r"%d +%s +%s +.*%s +%s\n" % (
                        i // 2 + 1, point, re.escape(e["depth"]), re.escape(e["lrfd_f"]), re.escape(e["lrfd_q"])))


if __name__ == "__main__":
    unittest.main()
