#!/usr/bin/env python3
"""The rules of the documentation test: which blocks run, which output is
theirs, and how "..." lines match."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import run_doc_blocks as d  # noqa: E402


def blocks(text):
    with tempfile.NamedTemporaryFile("w", suffix=".md", delete=False) as f:
        f.write(text)
    try:
        return d.blocks_of(f.name)
    finally:
        os.unlink(f.name)


class Matching(unittest.TestCase):
    CASES = [
        # (expected, actual, matches)
        (["a", "b"], ["a", "b"], True),
        (["a", "b"], ["a", "c"], False),
        (["a"], ["a", "b"], False),
        (["a", "..."], ["a"], True),
        (["a", "..."], ["a", "b", "c"], True),
        (["...", "c"], ["a", "b", "c"], True),
        (["...", "c"], ["a", "b"], False),
        (["ok      x...", "done"], ["ok      x.qx6o", "done"], True),
        (["ok      x..."], ["FAILED  x.qx6o"], False),
        (["ok      x..."], [], False),
        (["a", "...", "d", "..."], ["a", "b", "c", "d", "e"], True),
    ]

    def test_table(self):
        for expected, actual, result in self.CASES:
            with self.subTest(expected=expected, actual=actual):
                self.assertEqual(d.matches(expected, actual), result)

    def test_trailing_blanks_and_blank_end_lines_are_ignored(self):
        self.assertEqual(d.cleaned("a  \nb\n\n\n"), ["a", "b"])


class Blocks(unittest.TestCase):
    def test_runnable_blocks_and_their_outputs(self):
        found = blocks("Text\n\n```sh run\nquvex --version\n```\n\n```text output\nquvex 2014.6.9\n```\n\n"
                       "```sh\nnot run\n```\n\n  ```python run status=1\n  raise SystemExit(1)\n  ```\n")
        runnable = [b for b in found if b.runnable()]
        self.assertEqual([b.text for b in runnable], ["quvex --version\n", "raise SystemExit(1)\n"])
        self.assertEqual(runnable[0].expected, ["quvex 2014.6.9"])
        self.assertIsNone(runnable[1].expected)
        self.assertEqual([b.status() for b in runnable], [0, 1])
        self.assertFalse(found[1].runnable())

    def test_display_blocks(self):
        found = blocks("```sh run display\nx\n```\n\n```sh run\nWINQUVEX2014 --version\n```\n\n```sh run\nquvex\n```\n")
        self.assertEqual([b.needs_display() for b in found], [True, True, False])

    def test_an_output_after_text_is_refused(self):
        with self.assertRaises(SystemExit):
            blocks("```sh run\nquvex\n```\nSome words.\n```text output\nx\n```\n")

    def test_an_unclosed_block_is_refused(self):
        with self.assertRaises(SystemExit):
            blocks("```sh run\nquvex\n")


if __name__ == "__main__":
    unittest.main()
