"""A save stopped dead at any point: the runner, the desktop program's Save and Run
Analysis, the calculation package's export and a graph's picture are killed with SIGKILL
after a random delay, a few hundred times; then every target holds its old bytes or its
new ones, never a mix or nothing, and the project opens again. (A temporary file may be
left by a killed process; no target may suffer.) The package's PDF and workbook and the
picture carry the time they were made: they are read back whole instead (package_files.py).

    QUVEX=build/bin/quvex QUVEX_DESKTOP_SAVE=build/bin/quvex_desktop_save \
        python3 cli/tests/crash_test.py
"""
import os
import random
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

from package_files import READINGS
from saved_files import read as read_bytes

QUVEX = os.environ["QUVEX"]
DESKTOP = os.environ.get("QUVEX_DESKTOP_SAVE", "")
EXAMPLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "examples")
TRIALS = int(os.environ.get("QUVEX_CRASH_TRIALS", "150"))
# Read back whole rather than compared byte for byte.
READ_BACK = (".pdf", ".xlsx", ".png")


def read(path):
    """What a target says: its bytes, or for a file made anew each time its reading."""
    extension = os.path.splitext(path)[1]
    return READINGS[extension](path) if extension in READ_BACK else read_bytes(path)


class KilledAtRandom(unittest.TestCase):
    def folder(self):
        folder = tempfile.mkdtemp(prefix="quvex-crash-")
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        os.makedirs(os.path.join(folder, "tmp"))
        return folder

    def prepare(self, folder, example, old_files=()):
        for old in old_files:
            shutil.copy(old, folder)
        shutil.copy(os.path.join(EXAMPLES, example + ".qx6d"), os.path.join(folder, "pile.qx6d"))
        cpt = os.path.join(EXAMPLES, example + ".cpt")
        if os.path.exists(cpt):
            shutil.copy(cpt, os.path.join(folder, "pile.cpt"))
        # The old results: a run of an earlier time.
        subprocess.run([QUVEX, "run", "--time", "2001-01-01T00:00:00", "pile.qx6d"], cwd=folder,
                       capture_output=True, check=False)

    def start(self, folder, argv):
        env = dict(os.environ, TMPDIR=os.path.join(folder, "tmp"))
        return subprocess.Popen(argv, cwd=folder, env=env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)

    def states(self, folder, example, argv, targets, old_files):
        """The old and new bytes of each target, and how long the command takes."""
        self.prepare(folder, example, old_files)
        old = {t: read(os.path.join(folder, t)) for t in targets}
        began = time.monotonic()
        process = self.start(folder, argv)
        self.assertEqual(process.wait(timeout=60), 0)
        took = time.monotonic() - began
        new = {t: read(os.path.join(folder, t)) for t in targets}
        return old, new, took

    def kill_at_random(self, example, argv, targets, reopen, trials=TRIALS, old_files=()):
        old, new, took = self.states(self.folder(), example, argv, targets, old_files)
        rng = random.Random(20261213)
        middles = 0
        for trial in range(trials):
            folder = self.folder()
            self.prepare(folder, example, old_files)
            process = self.start(folder, argv)
            # Half the kills anywhere in the run, half near its end, where it writes.
            time.sleep(rng.uniform(0, took) if trial % 2 else rng.uniform(0.6 * took, 1.1 * took))
            process.send_signal(signal.SIGKILL)
            process.wait(timeout=60)
            now = {t: read(os.path.join(folder, t)) for t in targets}
            for t in targets:
                self.assertTrue(now[t] in (old[t], new[t]),
                                f"trial {trial}: {t} is neither its old nor its new text: "
                                + repr(now[t])[:200])
            middles += any(now[t] != old[t] for t in targets) and any(
                now[t] != new[t] for t in targets)
            reopen(folder)
        print(f"\n{' '.join(argv[:2])}: {trials} kills within {took * 1000:.0f} ms, "
              f"{middles} between the first and the last file written", flush=True)

    def reopen_with_the_runner(self, folder):
        done = subprocess.run([QUVEX, "run", "pile.qx6d"], cwd=folder, capture_output=True,
                              text=True, check=False)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)

    def test_the_runner(self):
        self.kill_at_random("offshore-pipe-cpt",
                            [QUVEX, "run", "--time", "2014-03-05T09:07:03", "pile.qx6d"],
                            ["pile.qx6o", "pile.qx6p"], self.reopen_with_the_runner)

    def old_package(self):
        """Another project's package and picture, the old files the export and plot replace."""
        folder = self.folder()
        shutil.copy(os.path.join(EXAMPLES, "timber-tapered-fhwa.qx6d"), folder)
        for argv in (["export", "timber-tapered-fhwa.qx6d", "--pdf", "pile.pdf", "--xlsx", "pile.xlsx"],
                     ["plot", "timber-tapered-fhwa.qx6p", "-g", "total-capacity", "-o", "graph.png"]):
            done = subprocess.run([QUVEX] + argv, cwd=folder, capture_output=True, text=True)
            self.assertEqual(done.returncode, 0, done.stderr)
        return [os.path.join(folder, f) for f in ("pile.pdf", "pile.xlsx", "graph.png")]

    def test_the_export_and_a_picture(self):
        # An export takes several times a run: a third of the kills each.
        old = self.old_package()
        for argv, targets in (([QUVEX, "export", "pile.qx6d"],
                               ["pile.qx6o", "pile.qx6p", "pile.pdf", "pile.xlsx"]),
                              ([QUVEX, "plot", "pile.qx6p", "-g", "total-capacity", "-o", "graph.png"],
                               ["graph.png"])):
            with self.subTest(command=argv[1]):
                self.kill_at_random("steel-pipe-sand-clay", argv, targets, self.reopen_with_the_runner,
                                    trials=max(TRIALS // 3, 1), old_files=old)

    def test_the_desktop_programs_save_and_run(self):
        if not DESKTOP:
            self.skipTest("the desktop program's model is not built")
        for mode, targets in (("save", ["pile.qx6d", "pile.cpt"]),
                              ("run", ["pile.qx6d", "pile.cpt", "pile.qx6o", "pile.qx6p"])):
            with self.subTest(mode=mode):
                self.kill_at_random("offshore-pipe-cpt", [DESKTOP, mode, "pile.qx6d"], targets,
                                    self.reopen_with_the_runner)


if __name__ == "__main__":
    unittest.main(verbosity=2)
