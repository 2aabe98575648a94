#!/usr/bin/env python3
"""Runs the runnable blocks of the manuals and compares what they print.

A fenced block is run when its info string starts with "sh run" (a shell
script, run by bash with -e and -o pipefail) or "python run" (Python code,
run by the system's python3 with the build's Python module on PYTHONPATH).
Ordinary "sh" blocks, usage lines and examples that need root are not run.

Words after "run" in the info string:
  status=N   the block must end with status N (default 0)
  display    the block needs a display and runs under xvfb-run

A block that names WINQUVEX2014 also runs under xvfb-run.

The blocks of one document run one after the other in one scratch folder,
a copy of the source tree's examples/ beside build/bin and build/python (links
to the build), so a walk-through may use what an earlier block wrote.  The
runner `quvex` and the desktop program are on PATH, before the system's python3; HOME is a folder of the
scratch copy; Qt draws offscreen unless the block has a display.

A fenced block with the info string "text output" that follows a runnable
block (with only blank lines between) is the output it must show: standard
output and standard error together, as a terminal shows them.  Lines are
compared exactly after trailing blanks are removed and blank lines at the end
are dropped, except that
  - a line that is "..." alone stands for any number of lines, none included;
  - a line that ends in "..." stands for one line that starts with the text
    before the "..." ("ok      examples/..." matches the runner's ok line).

  run_doc_blocks.py --source DIR --bin DIR --python DIR DOCUMENT...
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

FENCE = re.compile(r"^(\s*)(```+)(.*)$")


class Block:
    def __init__(self, doc, line, info, text):
        self.doc, self.line, self.info, self.text = doc, line, info, text
        self.expected = None

    @property
    def words(self):
        return self.info.split()

    def runnable(self):
        w = self.words
        return len(w) >= 2 and w[0] in ("sh", "python") and w[1] == "run"

    def status(self):
        for w in self.words[2:]:
            if w.startswith("status="):
                return int(w[len("status="):])
        return 0

    def needs_display(self):
        return "display" in self.words[2:] or "WINQUVEX2014" in self.text


def blocks_of(path):
    """The fenced blocks of a Markdown file, each with the output block that follows it."""
    lines = open(path, encoding="utf-8").read().split("\n")
    blocks, i = [], 0
    while i < len(lines):
        m = FENCE.match(lines[i])
        if not m:
            if lines[i].strip() and blocks:
                blocks[-1].followed_by_text = True
            i += 1
            continue
        indent, fence, info = len(m.group(1)), m.group(2), m.group(3).strip()
        start, body, i = i + 1, [], i + 1
        while i < len(lines) and not (lines[i].strip().startswith(fence) and lines[i].strip().strip("`") == ""):
            body.append(lines[i][indent:] if lines[i][:indent].strip() == "" else lines[i])
            i += 1
        if i == len(lines):
            sys.exit(f"{path}:{start}: the block opened here is never closed")
        i += 1
        block = Block(path, start, info, "\n".join(body) + "\n")
        previous = blocks[-1] if blocks else None
        if info == "text output":
            if (previous is None or not previous.runnable() or getattr(previous, "followed_by_text", False)
                    or previous.expected is not None):
                sys.exit(f"{path}:{start}: this output block follows no runnable block")
            previous.expected = body
        else:
            blocks.append(block)
    return blocks


def matches(expected, actual):
    """Whether the actual lines match the expected ones under the rule above."""
    memo = {}

    def at(e, a):
        key = (e, a)
        if key in memo:
            return memo[key]
        if e == len(expected):
            result = a == len(actual)
        elif expected[e] == "...":
            result = any(at(e + 1, k) for k in range(a, len(actual) + 1))
        elif a == len(actual):
            result = False
        elif expected[e].endswith("..."):
            result = actual[a].startswith(expected[e][:-3]) and at(e + 1, a + 1)
        else:
            result = expected[e] == actual[a] and at(e + 1, a + 1)
        memo[key] = result
        return result

    return at(0, 0)


def cleaned(text):
    lines = [l.rstrip() for l in text.split("\n")]
    while lines and not lines[-1]:
        lines.pop()
    return lines


def scratch_copy(args, doc):
    root = tempfile.mkdtemp(prefix="quvex-doc-" + os.path.basename(doc).split(".")[0] + "-")
    shutil.copytree(os.path.join(args.source, "examples"), os.path.join(root, "examples"))
    os.makedirs(os.path.join(root, "build"))
    os.symlink(os.path.abspath(args.bin), os.path.join(root, "build", "bin"))
    if args.python and os.path.isdir(args.python):
        os.symlink(os.path.abspath(args.python), os.path.join(root, "build", "python"))
    os.makedirs(os.path.join(root, "home"))
    return root


def run_block(args, block, root):
    env = dict(os.environ)
    # The runner first, then the Python that has the module's packages.
    env["PATH"] = os.pathsep.join([os.path.abspath(args.bin), os.path.dirname(args.system_python),
                                   env.get("PATH", "")])
    env["HOME"] = os.path.join(root, "home")
    env.pop("DISPLAY", None)
    env.pop("WAYLAND_DISPLAY", None)
    env["QT_QPA_PLATFORM"] = "offscreen"
    if block.words[0] == "python":
        env["PYTHONPATH"] = os.path.join(root, "build", "python")
        command = [args.system_python, "-"]
    else:
        command = ["bash", "-e", "-o", "pipefail", "-s"]
    if block.needs_display():
        env.pop("QT_QPA_PLATFORM")
        command = ["xvfb-run", "-a"] + command
    done = subprocess.run(command, input=block.text, cwd=root, env=env, text=True,
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=args.timeout)
    return done.returncode, done.stdout


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    parser.add_argument("--bin", required=True)
    parser.add_argument("--python", default="")
    parser.add_argument("--system-python", default=sys.executable)
    parser.add_argument("--timeout", type=int, default=300)
    parser.add_argument("documents", nargs="+")
    args = parser.parse_args()
    failures, ran = [], 0
    for doc in args.documents:
        path = os.path.join(args.source, doc)
        root = scratch_copy(args, doc)
        try:
            for block in [b for b in blocks_of(path) if b.runnable()]:
                ran += 1
                status, output = run_block(args, block, root)
                where = f"{doc}:{block.line}"
                if status != block.status():
                    failures.append(f"{where}: status {status}, not {block.status()}\n{output}")
                elif block.expected is not None and not matches(cleaned("\n".join(block.expected)), cleaned(output)):
                    failures.append(f"{where}: the output differs from the text.\n--- the text shows\n"
                                    + "\n".join(block.expected) + "\n--- the program printed\n" + output)
                else:
                    print(f"ok      {where}")
        finally:
            shutil.rmtree(root, ignore_errors=True)
    for f in failures:
        print("FAILED  " + f)
    print(f"{ran - len(failures)} of {ran} documented blocks ran as documented")
    return 1 if failures or ran == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
