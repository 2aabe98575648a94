#!/usr/bin/env python3
"""`quvex export` end to end: the PDF and the workbook of every example,
checked against the report the engine wrote, read here independently; a
refused analysis and unwritable targets leave no file behind.

Environment: QUVEX_BIN (the runner), QUVEX_EXAMPLES (the examples folder),
QUVEX_SCREENSHOTS (where rendered pages go for review)."""
import glob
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
SHOTS = os.environ.get("QUVEX_SCREENSHOTS", "")

# The report's table titles and the names the package gives their methods.
TITLES = {
    "GENERAL METHOD": ("User Spec.", "Load-transfer units specified by user"),
    "FED. HWY. METHOD": ("FHWA", "FHWA (Federal Highway Administration)"),
    "ARMY CORPS METHOD": ("USACE", "USACE (U.S. Army Corps of Engineers)"),
    "LAMBDA 2 METHOD": ("Lambda", "Revised Lambda"),
    "API RP-2A (1994)": ("API", "API RP 2A (American Petroleum Institute)"),
    "NORWEGIAN GEOTECHNICAL INSTITUTE (NGI) METHOD": ("NGI", "NGI (Norwegian Geotechnical Institute)"),
    "IMPERIAL COLLEGE (MTD) METHOD": ("MTD", "ICP/MTD (Imperial College of London)"),
    "FUGRO 2004 (FUGRO) METHOD": ("FUGRO", "FUGRO (Offshore Driven Piles in Sand)"),
    "UNIV. OF WESTERN AUSTRALIA (UWA) METHOD": ("UWA", "UWA (University of Western Australia)"),
    "UNIFIED CPT-BASED METHOD (2022)": ("Unified", "Unified CPT-based Method (2022)"),
}
ROW = re.compile(r"^ {11}([ \d.-]{7}) {6}([ \d.-]{8}) {6}([ \d.-]{8})([ *]) {3}([ \d.-]{9})$")


def read(path, mode="r"):
    with open(path, mode, **({} if "b" in mode else {"encoding": "latin-1"})) as f:
        return f.read()


def report_tables(path):
    """{title: [(pen, skin, tip, plug, ult), ...]} in report order."""
    tables, current = {}, None
    for line in read(path).splitlines():
        box = line.strip()
        if box.startswith("*") and box.endswith("*") and box.strip("* ") in TITLES:
            current = box.strip("* ")
            tables[current] = []
            continue
        m = ROW.match(line)
        if current and m:
            tables[current].append(tuple(g.strip() for g in m.groups()))
        elif current and tables[current] and not line.strip():
            current = None
    return tables


def report_notes(path):
    text = read(path)
    notes = re.search(r"NOTES:\n((?: +.*\n)+)", text)
    return [l.strip() for l in notes.group(1).splitlines()] if notes else []


def run(*args):
    return subprocess.run([QUVEX, *args], capture_output=True, text=True, timeout=300)


class Example:
    def __init__(self, folder, name):
        self.data = os.path.join(folder, name + ".qx6d")
        shutil.copy(os.path.join(EXAMPLES, name + ".qx6d"), self.data)
        cpt = os.path.join(EXAMPLES, name + ".cpt")
        if os.path.exists(cpt):
            shutil.copy(cpt, folder)
        self.pdf = os.path.join(folder, name + "-package.pdf")
        self.xlsx = os.path.join(folder, name + "-package.xlsx")
        self.report = os.path.join(folder, name + ".qx6o")
        self.lines = read(self.data).splitlines()


class ExportOfEachExample(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="quvex-export-")
        cls.examples = []
        for path in sorted(glob.glob(os.path.join(EXAMPLES, "*.qx6d"))):
            e = Example(cls.folder, os.path.splitext(os.path.basename(path))[0])
            e.result = run("export", e.data, "--pdf", e.pdf, "--xlsx", e.xlsx)
            cls.examples.append(e)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    def test_every_example_runs_its_analysis_and_writes_both_files(self):
        names = {os.path.splitext(os.path.basename(e.data))[0] for e in self.examples}
        self.assertLessEqual({"steel-pipe-sand-clay", "offshore-pipe-cpt", "offshore-pipe-sounding",
                              "timber-tapered-fhwa"}, names)
        for e in self.examples:
            self.assertEqual(e.result.returncode, 0, e.result.stderr)
            self.assertIn("analysed " + e.data, e.result.stdout)
            self.assertTrue(os.path.getsize(e.pdf) > 0 and os.path.getsize(e.xlsx) > 0)

    def test_the_pdf_holds_the_cover_the_methods_the_tip_capacities_and_the_messages(self):
        for e in self.examples:
            text = subprocess.run(["pdftotext", "-layout", e.pdf, "-"], capture_output=True,
                                  text=True, check=True).stdout
            flat = re.sub(r"\s+", " ", text)
            title, designer, job = (l.strip() for l in e.lines[:3])
            for expected in (title, designer, job, os.path.basename(e.data),
                             hashlib.sha256(read(e.data, "rb")).hexdigest()):
                self.assertIn(expected, flat, e.data)
            tables = report_tables(e.report)
            self.assertTrue(tables, e.report)
            for title_, rows in tables.items():
                _, full = TITLES[title_]
                pen, skin, tip, _, ult = rows[-1]
                # The summary row: the method, then its tip values as printed.
                self.assertRegex(flat, re.escape(full) + r" " + re.escape(pen) + r" " +
                                 re.escape(skin) + r" " + re.escape(tip) + r" " + re.escape(ult),
                                 e.data)
            cpt = e.data[:-5] + ".cpt"
            points = int(read(cpt).split()[1]) if os.path.exists(cpt) else 0
            self.assertIn(f"Number of CPT points {points} ", flat, e.data)
            self.assertIn("Cone data from the CPT file" if points else "Cone data from -", flat,
                          e.data)
            for note in report_notes(e.report):
                self.assertIn(note, text, e.data)
            self.assertIn("Page 1 of", text)

    def test_no_heading_ends_a_page_and_continued_tables_repeat_their_header(self):
        titles = re.compile(r"^(\d  [A-Z].*|.*: capacity by penetration( \(continued\))?|"
                            r"Pile and section|Pile material|Analysis options|Design methods|"
                            r"Soil layers|(Sand|Clay|Silt) layer properties|CPT data \\(companion file\\)|"
                            r"Capacity at the pile tip|Load-settlement curve|Tip Q-w curve|"
                            r"Internally generated t-z curves( \(continued\))?)$")
        row = re.compile(r"^\s*\d+\.\d\d\s+-?\d+\.\d\s+-?\d+\.\d\s+-?\d+\.\d(\s+controls)?$")
        for e in self.examples:
            text = subprocess.run(["pdftotext", "-layout", e.pdf, "-"], capture_output=True,
                                  text=True, check=True).stdout
            pages = text.split("\f")[:-1]
            for number, page in enumerate(pages, 1):
                lines = [l.strip() for l in page.splitlines() if l.strip()]
                self.assertTrue(lines[-1].startswith("Job "), lines[-1])  # the footer
                body = lines[:-1]
                if number < len(pages) and body:
                    self.assertNotRegex(body[-1], titles, f"{e.pdf} page {number}")
                if any(row.match(l) for l in body):
                    self.assertTrue(any("Penetration" in l for l in body), f"{e.pdf} page {number}")

    def test_the_page_count_stays_within_its_band(self):
        for e in self.examples:
            info = subprocess.run(["pdfinfo", e.pdf], capture_output=True, text=True, check=True)
            pages = int(re.search(r"Pages:\s+(\d+)", info.stdout).group(1))
            self.assertTrue(8 <= pages <= 40, f"{e.pdf}: {pages} pages")

    def test_pages_are_rendered_for_review(self):
        if not SHOTS:
            self.skipTest("no screenshot folder")
        os.makedirs(SHOTS, exist_ok=True)
        e = self.examples[-1]
        for page in (1, 3, 4, 7):
            out = os.path.join(SHOTS, f"package-{os.path.basename(e.data)[:-5]}-page{page}")
            subprocess.run(["pdftoppm", "-r", "70", "-png", "-singlefile", "-f", str(page),
                            "-l", str(page), e.pdf, out], check=True)
            self.assertTrue(os.path.getsize(out + ".png") > 0)

    def test_each_method_sheet_holds_the_reports_table_as_numbers(self):
        for e in self.examples:
            book = openpyxl.load_workbook(e.xlsx)
            tables = report_tables(e.report)
            sheets = ["Inputs"] + [TITLES[t][0] for t in tables] + [
                "Summary", "t-z curves", "Load-settlement", "Q-w curve", "Messages"]
            self.assertEqual(book.sheetnames, sheets, e.xlsx)
            for title_, rows in tables.items():
                sheet = book[TITLES[title_][0]]
                self.assertEqual(sheet.freeze_panes, "A3")
                self.assertEqual(sheet.cell(1, 1).value, "Penetration")
                self.assertIn(sheet.cell(2, 1).value, ("ft", "m"))
                got = list(sheet.iter_rows(min_row=3, values_only=True))
                self.assertEqual(len(got), len(rows), f"{e.xlsx} {title_}")
                for want, have in zip(rows, got):
                    for text, cell in zip((want[0], want[1], want[2], want[4]),
                                          (have[0], have[1], have[2], have[3])):
                        self.assertIsInstance(cell, (int, float), f"{title_} {want}")
                        self.assertEqual(cell, float(text), f"{title_} {want}")
                    self.assertEqual(have[4] == "controls", want[3] == "*")
                width = sheet.column_dimensions["B"].width
                self.assertGreaterEqual(width, len("Total skin friction"))

    def test_the_tz_and_settlement_sheets_are_numeric(self):
        for e in self.examples:
            book = openpyxl.load_workbook(e.xlsx)
            # The t-z sheet's last column says whether the curve is used.
            for name, first, last in (("t-z curves", 1, -1), ("Load-settlement", 0, None)):
                rows = list(book[name].iter_rows(min_row=3, values_only=True))
                self.assertTrue(rows, name)
                for row in rows:
                    for cell in row[first:last]:
                        self.assertIsInstance(cell, (int, float), f"{name} {row}")
            # The load-settlement curve starts at the origin, then the file's nine points.
            rows = list(book["Load-settlement"].iter_rows(min_row=3, values_only=True))
            self.assertEqual(len(rows), 10)
            self.assertEqual(rows[0], (0, 0, 0, 0))


class ExportOfAnImportedSounding(unittest.TestCase):
    """A project whose cone data came from a contractor's sounding names it on the cover."""

    def test_the_cover_names_the_sounding_and_its_file(self):
        folder = tempfile.mkdtemp(prefix="quvex-export-sounding-")
        self.addCleanup(shutil.rmtree, folder, True)
        source = os.path.join(EXAMPLES, "cpt-profile")
        for name in ("harbour-quay-pile.qx6d", "harbour-quay-pile.cpt"):
            shutil.copy(os.path.join(source, name), folder)
        data = os.path.join(folder, "harbour-quay-pile.qx6d")
        pdf = os.path.join(folder, "p.pdf")
        done = run("export", data, "--pdf", pdf, "--xlsx", os.path.join(folder, "p.xlsx"))
        self.assertEqual(done.returncode, 0, done.stderr)
        flat = re.sub(r"\s+", " ", subprocess.run(["pdftotext", "-layout", pdf, "-"],
                                                  capture_output=True, text=True,
                                                  check=True).stdout)
        self.assertIn("Cone data from sounding CPT-07 of harbour-quay-cpt07.gef", flat)
        self.assertIn(hashlib.sha256(read(os.path.join(folder, "harbour-quay-pile.cpt"),
                                          "rb")).hexdigest(), flat)


class ExportOfTheUnifiedMethod(unittest.TestCase):
    """The offshore example with the unified CPT-based method added by its record."""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="quvex-export-")
        cls.e = Example(cls.folder, "offshore-pipe-cpt")
        with open(cls.e.data, "a", encoding="latin-1") as f:
            f.write("UNIFIED 1 0 1 29 1 1\n1\n")
        cls.e.result = run("export", cls.e.data, "--pdf", cls.e.pdf, "--xlsx", cls.e.xlsx)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    def test_its_table_options_and_tip_row_reach_the_pdf_and_the_workbook(self):
        e = self.e
        self.assertEqual(e.result.returncode, 0, e.result.stderr)
        rows = report_tables(e.report)["UNIFIED CPT-BASED METHOD (2022)"]
        pen, skin, tip, plug, ult = rows[-1]
        self.assertEqual(plug, "")  # its base never carries the soil-plug mark
        text = subprocess.run(["pdftotext", "-layout", e.pdf, "-"], capture_output=True,
                              text=True, check=True).stdout
        flat = re.sub(r"\s+", " ", text)
        self.assertIn(f"Unified CPT-based Method (2022) {pen} {skin} {tip} {ult}", flat)
        self.assertIn("Unified CPT-based Method (2022): capacity by penetration", flat)
        self.assertIn("Unified method: interface friction angle (degrees) 29.00", flat)
        book = openpyxl.load_workbook(e.xlsx)
        got = list(book["Unified"].iter_rows(min_row=3, values_only=True))
        self.assertEqual(len(got), len(rows))
        self.assertEqual((got[-1][0], got[-1][1], got[-1][2], got[-1][3]),
                         (float(pen), float(skin), float(tip), float(ult)))


class ExportRefusals(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="quvex-export-")
        self.e = Example(self.folder, "steel-pipe-sand-clay")

    def tearDown(self):
        shutil.rmtree(self.folder, ignore_errors=True)

    def leftovers(self):
        return sorted(f for f in os.listdir(self.folder)
                      if not f.endswith((".qx6d", ".qx6o", ".qx6p", ".cpt")))

    def test_a_refused_analysis_writes_nothing(self):
        # A soil profile that ends at 40 ft, above the 80 ft embedded pile.
        lines = self.e.lines
        lines[8] = "40.0" + lines[8][len("100.0"):]
        with open(self.e.data, "w", encoding="latin-1") as f:
            f.write("\n".join(lines) + "\n")
        r = run("export", self.e.data, "--pdf", self.e.pdf, "--xlsx", self.e.xlsx)
        self.assertEqual(r.returncode, 1)
        self.assertIn(self.e.data, r.stderr)
        self.assertIn("refused", r.stderr)
        self.assertEqual(self.leftovers(), [])

    def test_an_impossible_value_is_refused_with_the_engines_reason_every_time(self):
        # A friction angle of 95 degrees; the runner's refusal leaves a report and an empty
        # plot data file beside the project, which are no results to export.
        lines = self.e.lines
        assert lines[13].startswith("15.0 1 0.8 58.0 30.0")
        lines[13] = lines[13].replace("58.0 30.0", "58.0 95.0")
        with open(self.e.data, "w", encoding="latin-1") as f:
            f.write("\n".join(lines) + "\n")
        reason = "friction angle must be from 0 to 60 degrees, found 95"
        self.assertEqual(run("run", self.e.data).returncode, 1)
        self.assertIn(reason, read(self.e.report))
        for _ in range(2):
            r = run("export", self.e.data, "--pdf", self.e.pdf, "--xlsx", self.e.xlsx)
            self.assertEqual(r.returncode, 1)
            self.assertIn(reason, r.stderr)
            self.assertEqual(self.leftovers(), [])

    def test_an_unwritable_target_is_reported_and_leaves_no_file(self):
        cases = (
            ["--pdf", os.path.join(self.folder, "missing", "p.pdf")],
            ["--xlsx", os.path.join(self.folder, "missing", "w.xlsx")],
            ["--pdf", self.folder],
        )
        for args in cases:
            r = run("export", self.e.data, *args)
            self.assertEqual(r.returncode, 1, args)
            self.assertIn(args[1], r.stderr)
            self.assertEqual(self.leftovers(), [], args)

    def test_the_package_comes_from_its_own_run_not_the_files_on_disk(self):
        # A report edited to a larger capacity and touched later, and a plot
        # data file cut in half: the package shows the run's own numbers and
        # the run's report and plot data file take their places.
        self.assertEqual(run("run", self.e.data).returncode, 0)
        genuine = read(self.e.report)
        capacity = report_tables(self.e.report)["API RP-2A (1994)"][-1][4]
        self.assertNotEqual(capacity, "9639.2")
        forged = genuine.replace(capacity, "9639.2".rjust(len(capacity)))
        with open(self.e.report, "w", encoding="latin-1") as f:
            f.write(forged)
        plot = self.e.data[:-5] + ".qx6p"
        text = read(plot)
        with open(plot, "w", encoding="latin-1") as f:
            f.write(text[: len(text) // 2] + "\n")
        later = os.path.getmtime(self.e.data) + 10
        os.utime(self.e.report, (later, later))
        os.utime(plot, (later, later))
        r = run("export", self.e.data, "--pdf", self.e.pdf, "--xlsx", self.e.xlsx)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertIn("analysed", r.stdout)
        pdf = subprocess.run(["pdftotext", "-layout", self.e.pdf, "-"], capture_output=True,
                             text=True, check=True).stdout
        self.assertNotIn("9639.2", pdf)
        self.assertIn(capacity.strip(), pdf)
        cells = [str(c.value) for ws in openpyxl.load_workbook(self.e.xlsx).worksheets
                 for row in ws.iter_rows() for c in row if c.value is not None]
        self.assertFalse([c for c in cells if "9639.2" in c])
        self.assertNotIn("9639.2", read(self.e.report))
        self.assertEqual(len(read(plot)), len(text))

    def test_a_named_pipe_as_cpt_file_is_refused_at_once(self):
        cpt = self.e.data[:-5] + ".cpt"
        if os.path.exists(cpt):
            os.remove(cpt)
        os.mkfifo(cpt)
        r = subprocess.run([QUVEX, "export", self.e.data, "--pdf", self.e.pdf],
                           capture_output=True, text=True, timeout=20)
        self.assertEqual(r.returncode, 1)
        self.assertIn("not a regular file (a named pipe)", r.stderr)
        self.assertEqual(self.leftovers(), [])

    def test_names_and_messages_are_printed_escaped(self):
        odd = os.path.join(self.folder, "p\x1b[31m.qx6d")
        shutil.copy(self.e.data, odd)
        r = run("export", odd, "--pdf", os.path.join(self.folder, "q\x1b[2J.pdf"))
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertNotIn("\x1b", r.stdout + r.stderr)
        self.assertIn("p\\x1B[31m.qx6d", r.stdout)

    def test_a_target_that_is_an_analysis_file_is_refused_and_kept(self):
        self.assertEqual(run("run", self.e.data).returncode, 0)
        before = read(self.e.report, "rb")
        r = run("export", self.e.data, "--pdf", self.e.report)
        self.assertEqual(r.returncode, 1)
        self.assertIn("would replace the analysis file", r.stderr)
        self.assertEqual(read(self.e.report, "rb"), before)

    def test_every_export_runs_its_analysis(self):
        self.assertEqual(run("run", self.e.data).returncode, 0)
        r = run("export", self.e.data, "--xlsx", self.e.xlsx)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertIn("analysed", r.stdout)

    def test_every_table_ends_at_the_tip_off_the_print_interval(self):
        # Every 3rd of 161 increments: rows 1, 4, ..., 160 (79.50 ft) and the tip,
        # 161 (80.00 ft), in every method's table (revised Lambda's included, which had
        # an unlabelled line under it), as in its plot data block.
        lines = self.e.lines
        lines[3] = "1 3" + lines[3][len("1 4"):]
        assert lines[7].startswith("1 1 0 1 ")
        lines[7] = "1 1 1 1 " + lines[7][len("1 1 0 1 "):]  # revised Lambda too
        with open(self.e.data, "w", encoding="latin-1") as f:
            f.write("\n".join(lines) + "\n")
        r = run("export", self.e.data, "--pdf", self.e.pdf, "--xlsx", self.e.xlsx)
        self.assertEqual(r.returncode, 0, r.stderr)
        tables = report_tables(self.e.report)
        words = read(self.e.data[:-5] + ".qx6p").split()
        count, rows = int(words[0]), int(words[1])
        blocks = [words[4 + 5 * rows * b: 4 + 5 * rows * (b + 1)] for b in range(count)]
        flat = re.sub(r"\s+", " ", subprocess.run(["pdftotext", "-layout", self.e.pdf, "-"],
                                                  capture_output=True, text=True).stdout)
        summary = list(openpyxl.load_workbook(self.e.xlsx)["Summary"].iter_rows(min_row=3, values_only=True))
        for i, (block, title) in enumerate(zip(blocks, tables)):
            self.assertEqual(tables[title][-2][0], "79.50", title)
            last = tables[title][-1]
            self.assertEqual(last[0], "80.00", title)
            self.assertEqual((last[0], last[1], last[2], last[4]), tuple(block[-5:-1]), title)
            self.assertEqual(summary[i][1:5], tuple(float(x) for x in block[-5:-1]))
            self.assertNotEqual(summary[i][5], "unknown", title)  # the report tells the plug
        self.assertNotIn("tip values are those of the plot data file", flat)

    def test_without_targets_both_files_go_beside_the_data_file(self):
        r = run("export", self.e.data, "--paper", "letter")
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(self.leftovers(), ["steel-pipe-sand-clay.pdf", "steel-pipe-sand-clay.xlsx"])
        info = subprocess.run(["pdfinfo", os.path.join(self.folder, "steel-pipe-sand-clay.pdf")],
                              capture_output=True, text=True, check=True).stdout
        self.assertIn("612 x 792 pts (letter)", info)


if __name__ == "__main__":
    unittest.main(verbosity=2)
