#!/usr/bin/env python3
"""Time of the Python module beside the engine's own in-memory benchmark.

    PYTHONPATH=build/python python3 bench/python_bench.py [--bench build/bin/quvex_bench]

1. The cost of a Python call: quvex.run on the all-method, 500-segment English
   project of quvex_bench (englishAnalysisInMemory/500), against that
   benchmark's median. The rounds alternate between the two so that a busy
   machine weighs on both alike.
2. run_many over 1,000 length variants of the steel-pipe example, jobs=1
   against jobs=2, in wall-clock and CPU time.
3. The import of the module, and the first table (which imports pandas).
Medians are printed in milliseconds.
"""
import argparse
import os
import re
import resource
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

import quvex

ROOT = Path(__file__).resolve().parents[1]


def g(x):
    """A number as C++ streams write it with precision 10."""
    return f"{x:.10g}"


def bench_project(segments):
    """The text of quvex_bench's project(segments, 1, 1): a 24/23 in open pipe,
    90 ft, five alternating clay and sand layers to 100 ft, all nine methods."""
    bottom, length = 100.0, 90.0
    o = ["Benchmark pile\nBench\nB-1\n", "1 1 10 0\n",
         f"0 0 24 23 29000000 {g(length)} 0\n0 0\n",
         f"0 {g(bottom / segments)} 1 0 4 1 0\n1 1 1 1 1 1 1 1 1\n", f"{g(bottom)} 0\n"]
    layer = bottom / 5.0
    for i in range(5):
        for z in (i * layer, (i + 1) * layer):
            sand = i % 2 == 1
            o.append(g(z) + (" 1 0.8 " if sand else " 2 0 ") + "60 " +
                     ("32 20\n" if sand else "0 0\n"))
            o.append("0 0 0 25 0 0 0 1000 100000 1 1\n" if sand
                     else "0 0 1500 600 1.5 25 0 800 40000 1 1\n")
    o.append("0\n0 1\n0 0\n2 0\n0 30\n10 30\n0 0\n")
    return "".join(o)


def time_calls(call, seconds):
    """(wall, cpu) seconds of each call made within `seconds`."""
    samples = []
    end = time.perf_counter() + seconds
    while time.perf_counter() < end:
        wall, cpu = time.perf_counter(), time.process_time()
        call()
        samples.append((time.perf_counter() - wall, time.process_time() - cpu))
    return samples


def engine_median(bench, seconds):
    out = subprocess.run(
        [str(bench), "--benchmark_filter=englishAnalysisInMemory/500$",
         f"--benchmark_min_time={seconds}", "--benchmark_repetitions=5",
         "--benchmark_report_aggregates_only=true"],
        capture_output=True, text=True, check=True).stdout
    found = re.search(r"englishAnalysisInMemory/500[^\n]*_median\s+([\d.]+) ms\s+([\d.]+) ms",
                      out)
    if not found:
        raise SystemExit("no median in quvex_bench's output:\n" + out)
    return float(found.group(1)) / 1000, float(found.group(2)) / 1000


def call_overhead(bench, rounds):
    """Each round times the engine's benchmark and then the Python calls; the
    overheads are the medians of the rounds' ratios, which a load that comes
    and goes on a shared machine disturbs less than one long run."""
    def median_of(samples, i):
        return statistics.median(s[i] for s in samples) * 1000

    calls = {"quvex.run(path)": [], "quvex.run(project)": [], "quvex.run(path).capacity": []}
    ratios = {name: ([], []) for name in calls}
    engine = []
    with tempfile.TemporaryDirectory() as folder:
        path = Path(folder) / "pile.qx6d"
        path.write_text(bench_project(500))
        project = quvex.read(path)
        assert quvex.run(path).ok and quvex.run(project).ok
        work = {"quvex.run(path)": lambda: quvex.run(path),
                "quvex.run(project)": lambda: quvex.run(project),
                "quvex.run(path).capacity": lambda: quvex.run(path).capacity}
        for _ in range(rounds):
            base = engine_median(bench, 0.1)
            engine.append(base)
            for name, call in work.items():
                samples = time_calls(call, 0.4)
                calls[name] += samples
                for i in (0, 1):
                    ratios[name][i].append(median_of(samples, i) / (base[i] * 1000))
    print(f"all-method 500-segment English run, medians over {rounds} rounds "
          "(wall clock / CPU time):")
    print(f"  {'engine in memory (quvex_bench)':26s} {median_of(engine, 0):7.3f} / "
          f"{median_of(engine, 1):7.3f} ms")
    for name, samples in calls.items():
        wall, cpu = (statistics.median(r) for r in ratios[name])
        print(f"  {name:26s} {median_of(samples, 0):7.3f} / {median_of(samples, 1):7.3f} ms"
              f"   overhead {(wall - 1) * 100:+6.1f} % / {(cpu - 1) * 100:+6.1f} %"
              f"   ({len(samples)} calls)")


def process_cpu():
    """CPU seconds of this process, all its threads."""
    usage = resource.getrusage(resource.RUSAGE_SELF)
    return usage.ru_utime + usage.ru_stime


def run_many_speedup(rounds, count):
    """jobs=1 against jobs=2, alternating; the results of a round are let go
    of before the next starts, so that no call pays for freeing the last one's.
    The CPU time of the process shows the work done: when jobs=2 takes as much
    CPU time as jobs=1 but no less wall time, the threads waited for cores other
    processes held, not for each other. Each round's ratio is taken within the
    round, which a load that comes and goes disturbs less."""
    base = quvex.read(ROOT / "examples" / "steel-pipe-sand-clay.qx6d")
    variants = []
    for i in range(count):
        p = base.copy()
        p.pile.total_length = 40 + (i % 61)
        p.layers[-1].bottom = 110
        variants.append(p)
    quvex.run_many(variants[:50], jobs=2)  # run_many's helper threads start before timing
    wall = {1: [], 2: []}
    cpu = {1: [], 2: []}
    for _ in range(rounds):
        for jobs in (1, 2):
            results = None
            start, start_cpu = time.perf_counter(), process_cpu()
            results = quvex.run_many(variants, jobs=jobs)
            wall[jobs].append(time.perf_counter() - start)
            cpu[jobs].append(process_cpu() - start_cpu)
            assert all(r.ok for r in results)
    w1, w2 = statistics.median(wall[1]), statistics.median(wall[2])
    c1, c2 = statistics.median(cpu[1]), statistics.median(cpu[2])
    round_wall = statistics.median(b / a for a, b in zip(wall[1], wall[2]))
    round_cpu = statistics.median(b / a for a, b in zip(cpu[1], cpu[2]))
    print(f"run_many over {count} variants, medians of {rounds} rounds (load average "
          f"{os.getloadavg()[0]:.1f} on {os.cpu_count()} cores):")
    for jobs, w, c in ((1, w1, c1), (2, w2, c2)):
        print(f"  jobs={jobs} {w * 1000:8.1f} ms wall {c * 1000:8.1f} ms CPU"
              f"   {c / count * 1e6:6.1f} us CPU per analysis")
    print(f"  wall ratio {w2 / w1:.3f} (per round {round_wall:.3f})   "
          f"CPU ratio {c2 / c1:.3f} (per round {round_cpu:.3f})")


def first_frame_cost():
    """The import of the module, and of pandas at the first table, in a fresh
    interpreter each."""
    code = ("import time; a = time.perf_counter(); import quvex, sys; "
            "b = time.perf_counter(); "
            f"r = quvex.run({str(ROOT / 'examples' / 'steel-pipe-sand-clay.qx6d')!r}); "
            "c = time.perf_counter(); r.tip; d = time.perf_counter(); "
            "print((b - a) * 1000, (d - c) * 1000, 'pandas' in sys.modules)")
    samples = []
    for _ in range(5):
        out = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True,
                             check=True).stdout.split()
        samples.append((float(out[0]), float(out[1])))
    print("import quvex {:.1f} ms (pandas not imported); first table {:.0f} ms, the import "
          "of pandas; medians of 5 fresh interpreters".format(
              statistics.median(s[0] for s in samples), statistics.median(s[1] for s in samples)))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bench", default=ROOT / "build" / "bin" / "quvex_bench")
    parser.add_argument("--rounds", type=int, default=15)
    parser.add_argument("--only", choices=["calls", "run-many", "import"],
                        help="one of the three measurements")
    args = parser.parse_args()
    if args.only in (None, "calls"):
        call_overhead(args.bench, args.rounds)
    if args.only in (None, "run-many"):
        run_many_speedup(max(5, args.rounds), 1000)
    if args.only in (None, "import"):
        first_frame_cost()


if __name__ == "__main__":
    main()
