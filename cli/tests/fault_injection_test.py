"""Every save survives every failure: each writer is run once to count its calls on the
files it writes, then once for each call of each kind failing in turn (EIO, ENOSPC, EDQUOT,
a short write, EINTR; EACCES on opening). After each try every target holds its old bytes
or its new ones, never a mix; no temporary file is left; a failure is reported naming the file; and the
same writer then succeeds. The files whose bytes carry the time they were made (the
calculation package's PDF and workbook, the pictures of a graph) are read back whole
instead (package_files.py): absent, the old file, or a complete new one.

    QUVEX=build/bin/quvex FAULT_LIBRARY=build/lib/libquvex_faultinject.so \
        QUVEX_PYTHON_PATH=build/python python3 cli/tests/fault_injection_test.py
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

import openpyxl

from package_files import READINGS
from saved_files import read

QUVEX = os.environ["QUVEX"]
LIBRARY = os.environ["FAULT_LIBRARY"]
PYTHON_PATH = os.environ.get("QUVEX_PYTHON_PATH", "")
DESKTOP = os.environ.get("QUVEX_DESKTOP_SAVE", "")
EXAMPLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "examples")

KINDS = ["open", "write", "fsync", "close", "rename", "dirsync"]
FAILURES = {"write": ["EIO", "ENOSPC", "EDQUOT", "SHORT", "EINTR"],
            "open": ["EIO", "ENOSPC", "EACCES"]}
DEFAULT_FAILURES = ["EIO", "ENOSPC"]
# Calls that POSIX lets a writer take again: the save must then go through.
RETRIED = {"SHORT", "EINTR"}


def sampled(count):
    """The call numbers tried: all of a few, else the first three, the middle and the last two."""
    if count <= 6:
        return list(range(1, count + 1))
    return sorted({1, 2, 3, count // 2, count - 1, count})


def brief(reading):
    """A reading short enough for a message."""
    text = repr(reading)
    return text if len(text) < 300 else text[:300] + "..."


def summary_rows(text):
    return text.decode().splitlines()


def summary_told(now, old, new):
    """A summary written whole that reports a run's failure: the new header and rows,
    except the failed file's rows, which say FAILED with the reason."""
    if now is None or new is None:
        return False
    rows, expected = summary_rows(now), summary_rows(new)
    return (rows[:1] == expected[:1] and any(",FAILED," in r for r in rows[1:]) and
            all(r in expected or ",FAILED," in r for r in rows[1:]))


class Writer:
    """A command that writes `targets` in a folder set up by `prepare`; `reports` names the
    targets that may instead be written whole with the failure in them."""

    def __init__(self, name, files, command, targets, python=False, reports=(), program=None,
                 read_back=(), confirm=None, kept_together=None):
        self.name, self.files, self.command, self.targets, self.python = (
            name, files, command, targets, python)
        self.reports = reports
        self.program = program
        # Targets read back whole rather than compared byte for byte.
        self.read_back = read_back
        # What a clean run's new files must show, beyond being whole.
        self.confirm = confirm
        # Which targets a failure, by what it tells, must leave old together:
        # called with the test, the messages and whether each target is old.
        self.kept_together = kept_together

    def reading(self, folder, target):
        path = os.path.join(folder, target)
        if target in self.read_back:
            return READINGS[os.path.splitext(target)[1]](path)
        return read(path)

    def readings(self, folder):
        return {t: self.reading(folder, t) for t in self.targets}

    def prepare(self, folder):
        for source, target in self.files:
            shutil.copy(os.path.join(EXAMPLES, source), os.path.join(folder, target))

    def run(self, folder, fault=None, counts=None):
        env = dict(os.environ)
        env["PYTHONPATH"] = PYTHON_PATH
        env["QUVEX_FAULT_DIR"] = folder
        # Private folders (the desktop program's names.dat) under the folder too.
        env["TMPDIR"] = os.path.join(folder, "tmp")
        os.makedirs(env["TMPDIR"], exist_ok=True)
        # Qt's runtime folder (of quvex plot) stays out of the private folders' place.
        env["XDG_RUNTIME_DIR"] = os.path.join(folder, "xdg")
        os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700, exist_ok=True)
        env["LD_PRELOAD"] = LIBRARY
        if fault:
            env["QUVEX_FAULT_CALL"], env["QUVEX_FAULT_AT"], env["QUVEX_FAULT_ERRNO"] = fault
        if counts:
            env["QUVEX_FAULT_COUNTS"] = counts
        program = [sys.executable, "-c"] if self.python else [self.program or QUVEX]
        argv = program + self.command
        return subprocess.run(argv, cwd=folder, env=env, capture_output=True, text=True,
                              timeout=120)


def run_command(time):
    return ["run", "--time", time, "--summary", "summary.csv", "pile.qx6d"]


WRITERS = [
    Writer("quvex run (report, plot file, summary)",
           [("offshore-pipe-cpt.qx6d", "pile.qx6d"), ("offshore-pipe-cpt.cpt", "pile.cpt")],
           run_command("2014-03-05T09:07:03"), ["pile.qx6o", "pile.qx6p", "summary.csv"],
           reports=("summary.csv",)),
    Writer("Project.write (project and CPT file)",
           [("offshore-pipe-cpt.qx6d", "pile.qx6d"), ("offshore-pipe-cpt.cpt", "pile.cpt")],
           ["import quvex; p = quvex.read('pile.qx6d'); p.title = 'Changed by a script'; "
            "p.cpt = list(p.cpt)[:119] + [(61.0, 39000.0)]; p.write('pile.qx6d')"],
           ["pile.qx6d", "pile.cpt"], python=True),
    Writer("the desktop program's Save",
           [("offshore-pipe-cpt.qx6d", "pile.qx6d"), ("offshore-pipe-cpt.cpt", "pile.cpt")],
           ["save", "pile.qx6d"], ["pile.qx6d", "pile.cpt"], program=DESKTOP),
    Writer("the desktop program's Run Analysis (save, names.dat, report, plot file, .gwi)",
           [("steel-pipe-sand-clay.qx6d", "pile.qx6d")],
           ["run", "pile.qx6d"],
           ["pile.qx6d", "pile.cpt", "pile.qx6o", "pile.qx6p", "pile.gwi"],
           program=DESKTOP),
    Writer("the desktop program's Save As",
           [("offshore-pipe-cpt.qx6d", "pile.qx6d"), ("offshore-pipe-cpt.cpt", "pile.cpt")],
           ["saveas", "pile.qx6d", "other.qx6d"], ["other.qx6d", "other.cpt", "pile.qx6d",
                                                    "pile.cpt"], program=DESKTOP),
    Writer("quvex plot (the curves as CSV)",
           [("steel-pipe-sand-clay.qx6d", "pile.qx6d")],
           ["plot", "pile.qx6p", "-g", "total-capacity", "-o", "graph.csv"], ["graph.csv"]),
    Writer("quvex cpt profile --into",
           [("cpt-profile/harbour-quay-cpt07.gef", "site.gef"),
            ("cpt-profile/harbour-quay-pile.qx6d", "pile.qx6d"),
            ("cpt-profile/harbour-quay-pile.cpt", "pile.cpt")],
           ["cpt", "profile", "site.gef", "--units", "si", "--water-depth", "2",
            "--into", "pile.qx6d", "--replace-layers"], ["pile.qx6d", "pile.cpt"]),
    Writer("quvex cpt import",
           [("offshore-site-os03.gef", "site.gef"), ("offshore-pipe-cpt.cpt", "pile.cpt")],
           ["cpt", "import", "site.gef", "--units", "si", "--out", "pile.cpt"], ["pile.cpt"]),
]


# A row of a capacity table in the report: penetration, skin, tip, plug mark, ultimate.
CAPACITY_ROW = re.compile(r"^ {11}([ \d.-]{7}) {6}([ \d.-]{8}) {6}([ \d.-]{8})[ *] {3}([ \d.-]{9})$")


def tip_capacities(report):
    """The last row of each capacity table of a report: the capacities at the pile's tip."""
    rows, last = [], None
    with open(report, encoding="latin-1") as f:
        for line in f:
            m = CAPACITY_ROW.match(line.rstrip("\n"))
            if m:
                last = tuple(g.strip() for g in m.groups())
            elif last:
                rows.append(last)
                last = None
    return rows + ([last] if last else [])


def package_shows_the_reports_capacities(test, folder):
    """The new PDF and workbook give the tip capacities of the report written with them."""
    tips = tip_capacities(os.path.join(folder, "pile.qx6o"))
    test.assertTrue(tips, "the report has no capacity table")
    text = re.sub(r"\s+", " ", subprocess.run(["pdftotext", "-layout", "pile.pdf", "-"], cwd=folder,
                                              capture_output=True, text=True, check=True).stdout)
    numbers = {float(v) for row in openpyxl.load_workbook(os.path.join(folder, "pile.xlsx"))["Summary"]
               .iter_rows(values_only=True) for v in row if isinstance(v, (int, float))}
    for pen, skin, tip, ult in tips:
        test.assertRegex(text, " ".join(re.escape(v) for v in (pen, skin, tip, ult)))
        test.assertLessEqual({float(skin), float(tip), float(ult)}, numbers, (pen, skin, tip, ult))


def package_kept_whole(test, told, unchanged):
    """A workbook that could not be made, in its temporary folder, leaves the PDF old too."""
    if "quvex-xlsx-" in told or "the workbook made in" in told:
        test.assertTrue(unchanged["pile.pdf"] and unchanged["pile.xlsx"],
                        "the PDF was replaced though the workbook could not be made: " + told)


EXPORT = Writer("quvex export (report, plot file, PDF, workbook)",
                [("steel-pipe-sand-clay.qx6d", "pile.qx6d"), ("timber-tapered-fhwa.qx6d", "other.qx6d")],
                ["export", "pile.qx6d"], ["pile.qx6o", "pile.qx6p", "pile.pdf", "pile.xlsx"],
                read_back=("pile.pdf", "pile.xlsx"), confirm=package_shows_the_reports_capacities,
                kept_together=package_kept_whole)


def picture_writer(extension):
    return Writer(f"quvex plot (a {extension} picture)", [("steel-pipe-sand-clay.qx6d", "pile.qx6d")],
                  ["plot", "pile.qx6p", "-g", "total-capacity", "-o", "graph." + extension],
                  ["graph." + extension], read_back=("graph." + extension,))


class EverySaveSurvivesEveryFailure(unittest.TestCase):
    def folder(self):
        folder = tempfile.mkdtemp(prefix="quvex-fault-")
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        return folder

    def outcome(self, writer, before_run=None, old_command=None):
        """The old bytes of each target (after `before_run`), and the new ones of a clean run."""
        folder = self.folder()
        writer.prepare(folder)
        self.before(folder, before_run, old_command)
        old = writer.readings(folder)
        counts = os.path.join(folder, "..", os.path.basename(folder) + ".counts")
        self.addCleanup(lambda: os.path.exists(counts) and os.remove(counts))
        done = writer.run(folder, counts=counts)
        self.assertEqual(done.returncode, 0, writer.name + ": " + done.stderr)
        new = writer.readings(folder)
        if writer.confirm:
            writer.confirm(self, folder)
        calls = {}
        with open(counts) as f:
            for line in f:
                kind, n = line.split()
                calls[kind] = calls.get(kind, 0) + int(n)
        return old, new, calls

    def before(self, folder, *commands):
        for command in commands:
            if command:
                done = subprocess.run([QUVEX] + command, cwd=folder, capture_output=True, text=True)
                self.assertEqual(done.returncode, 0, f"{command}: {done.stderr}")

    def check_writer(self, writer, before_run=None, old_command=None):
        old, new, calls = self.outcome(writer, before_run, old_command)
        tried = 0
        for kind in KINDS:
            for at in sampled(calls.get(kind, 0)):
                for errno in FAILURES.get(kind, DEFAULT_FAILURES):
                    with self.subTest(writer=writer.name, call=kind, at=at, errno=errno):
                        self.one_failure(writer, (before_run, old_command), old, new,
                                         (kind, str(at), errno))
                        tried += 1
        self.assertGreater(tried, 0, writer.name)
        print(f"\n{writer.name}: calls {calls}, {tried} failures tried", file=sys.stderr)
        return tried

    def one_failure(self, writer, commands, old, new, fault):
        folder = self.folder()
        writer.prepare(folder)
        self.before(folder, *commands)
        done = writer.run(folder, fault=fault)
        told = done.stdout + done.stderr
        for t in writer.targets:
            now = writer.reading(folder, t)
            if t in writer.reports and summary_told(now, old[t], new[t]):
                self.assertNotEqual(done.returncode, 0, f"{t} tells a failure; the status 0")
                continue
            if t.endswith(".qx6p") and now == b"" and done.returncode != 0:
                continue  # a run that stops leaves its plot data file empty
            self.assertTrue(now in (old[t], new[t]),
                            f"{t} is neither its old nor its new text: " + brief(now))
            if done.returncode == 0:
                self.assertTrue(now == new[t], f"{t}: success reported, old text left")
        if writer.kept_together:
            writer.kept_together(self, told, {t: writer.reading(folder, t) == old[t] for t in writer.targets})
        if fault[2] in RETRIED:
            self.assertEqual(done.returncode, 0, "a call POSIX lets be taken again: " + told)
        if done.returncode != 0:
            self.assertTrue(any(t in told for t in writer.targets + ["pile", "site", "names.dat"]),
                            "the failure names no file: " + told)
            if fault[2] == "ENOSPC" and fault[0] in ("write", "fsync", "close"):
                # The spreadsheet library keeps its failed writes' reason to itself: a
                # workbook found cut short can only be said to be so for a likely cause.
                self.assertRegex(told, "disk is full|its temporary files were cut short: the "
                                       "disk of the temporary folder may be full")
        strays = [f for f in os.listdir(folder) if f.endswith(".part")]
        self.assertEqual(strays, [], "temporary files left")
        self.assertEqual(os.listdir(os.path.join(folder, "tmp")), [], "private folders left")
        again = writer.run(folder)
        self.assertEqual(again.returncode, 0, "the writer works again: " + again.stderr)
        for t in writer.targets:
            self.assertTrue(writer.reading(folder, t) == new[t], t)

    def test_quvex_run(self):
        self.check_writer(WRITERS[0], before_run=run_command("2001-01-01T00:00:00"))

    def test_project_write(self):
        if not PYTHON_PATH:
            self.skipTest("the Python module is not built")
        self.check_writer(WRITERS[1])

    def test_desktop_save(self):
        if not DESKTOP:
            self.skipTest("the desktop program's model is not built")
        self.check_writer(WRITERS[2])

    def test_desktop_run(self):
        if not DESKTOP:
            self.skipTest("the desktop program's model is not built")
        self.check_writer(WRITERS[3], before_run=["run", "pile.qx6d"])

    def test_desktop_save_as(self):
        if not DESKTOP:
            self.skipTest("the desktop program's model is not built")
        self.check_writer(WRITERS[4])

    def test_plot(self):
        # The old curves: another graph's, in the same file.
        self.check_writer(WRITERS[5], before_run=["run", "pile.qx6d"],
                          old_command=["plot", "pile.qx6p", "-g", "tip-resistance", "-o",
                                       "graph.csv"])

    def test_export(self):
        # The old files: a run of an earlier time, and another project's package.
        self.check_writer(EXPORT, ["run", "--time", "2001-01-01T00:00:00", "pile.qx6d"],
                          ["export", "other.qx6d", "--pdf", "pile.pdf", "--xlsx", "pile.xlsx"])

    def test_plot_pictures(self):
        for extension in ("png", "bmp", "pdf", "svg"):
            # The old picture: another graph's, in the same file.
            self.check_writer(picture_writer(extension), ["run", "pile.qx6d"],
                              ["plot", "pile.qx6p", "-g", "tip-resistance", "-o", "graph." + extension])

    def test_cpt_profile_into(self):
        self.check_writer(WRITERS[6])

    def test_cpt_import(self):
        self.check_writer(WRITERS[7])


if __name__ == "__main__":
    unittest.main(verbosity=2)
