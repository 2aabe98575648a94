"""A save stopped dead at any point: the runner and the desktop program's Save and Run
Analysis are killed with SIGKILL after a random delay, a few hundred times; then every
target holds its old bytes or its new ones, never a mix or nothing, and the project opens
again. (A temporary file may be left by a killed process; no target may suffer.)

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

from saved_files import read

QUVEX = os.environ["QUVEX"]
DESKTOP = os.environ.get("QUVEX_DESKTOP_SAVE", "")
EXAMPLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "examples")
TRIALS = int(os.environ.get("QUVEX_CRASH_TRIALS", "150"))


class KilledAtRandom(unittest.TestCase):
    def folder(self):
        folder = tempfile.mkdtemp(prefix="quvex-crash-")
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        os.makedirs(os.path.join(folder, "tmp"))
        return folder

    def prepare(self, folder, example):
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

    def states(self, folder, example, argv, targets):
        """The old and new bytes of each target, and how long the command takes."""
        self.prepare(folder, example)
        old = {t: read(os.path.join(folder, t)) for t in targets}
        began = time.monotonic()
        process = self.start(folder, argv)
        self.assertEqual(process.wait(timeout=60), 0)
        took = time.monotonic() - began
        new = {t: read(os.path.join(folder, t)) for t in targets}
        return old, new, took

    def kill_at_random(self, example, argv, targets, reopen):
        old, new, took = self.states(self.folder(), example, argv, targets)
        rng = random.Random(20261213)
        middles = 0
        for trial in range(TRIALS):
            folder = self.folder()
            self.prepare(folder, example)
            process = self.start(folder, argv)
            # Half the kills anywhere in the run, half near its end, where it writes.
            time.sleep(rng.uniform(0, took) if trial % 2 else rng.uniform(0.6 * took, 1.1 * took))
            process.send_signal(signal.SIGKILL)
            process.wait(timeout=60)
            now = {t: read(os.path.join(folder, t)) for t in targets}
            for t in targets:
                self.assertIn(now[t], (old[t], new[t]),
                              f"trial {trial}: {t} is neither its old nor its new text")
            middles += any(now[t] != old[t] for t in targets) and any(
                now[t] != new[t] for t in targets)
            reopen(folder)
        print(f"\n{' '.join(argv[:2])}: {TRIALS} kills within {took * 1000:.0f} ms, "
              f"{middles} between the first and the last file written", flush=True)

    def reopen_with_the_runner(self, folder):
        done = subprocess.run([QUVEX, "run", "pile.qx6d"], cwd=folder, capture_output=True,
                              text=True, check=False)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)

    def test_the_runner(self):
        self.kill_at_random("offshore-pipe-cpt",
                            [QUVEX, "run", "--time", "2014-03-05T09:07:03", "pile.qx6d"],
                            ["pile.qx6o", "pile.qx6p"], self.reopen_with_the_runner)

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
