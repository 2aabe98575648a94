"""Many analyses on threads: order kept, the same numbers as single runs."""
import os
import signal
import threading
import time

import pytest

import quvex
from conftest import without_date


def variants(base, count):
    """`count` copies with lengths stepping from 40 ft and two diameters."""
    projects = []
    for i in range(count):
        p = base.copy()
        p.pile.total_length = 40 + (i % 50)
        p.pile.outside_diameter = 18 if i % 2 else 24
        p.pile.inside_diameter = p.pile.outside_diameter - 1
        projects.append(p)
    return projects


def test_two_hundred_variants_on_two_threads_equal_single_runs_in_order(examples):
    base = quvex.read(examples / "steel-pipe-sand-clay.qx6d")
    projects = variants(base, 200)
    results = quvex.run_many(projects, jobs=2)
    assert len(results) == 200
    for p, r in zip(projects, results):
        single = quvex.run(p)
        assert r.ok
        assert r.capacity.equals(single.capacity)
        assert without_date(r.report) == without_date(single.report)
        assert r.tip.depth.iloc[0] == p.pile.total_length - 2.0


def test_a_refused_project_or_missing_file_stops_no_other(examples, tmp_path):
    base = quvex.read(examples / "steel-pipe-sand-clay.qx6d")
    too_long = base.copy()
    too_long.pile.total_length = 120
    out_of_order = base.copy()
    out_of_order.layers[1].bottom = 5
    items = [base, too_long, tmp_path / "missing.qx6d", out_of_order,
             examples / "timber-tapered-fhwa.qx6d"]
    results = quvex.run_many(items, jobs=2)
    assert [r.ok for r in results] == [True, False, False, False, True]
    assert "soil profile ends above" in results[1].failure
    assert "missing.qx6d" in results[2].failure
    assert "layers[1].bottom" in results[3].failure
    assert results[4].methods == ["FHWA", "API RP-2A"]


def test_jobs_must_be_at_least_one(examples):
    with pytest.raises(ValueError, match="jobs"):
        quvex.run_many([examples / "steel-pipe-sand-clay.qx6d"], jobs=0)


def same_as_single_runs(projects, results):
    assert len(results) == len(projects)
    for p, r in zip(projects, results):
        single = quvex.run(p)
        assert r.ok
        assert r.capacity.equals(single.capacity)
        assert without_date(r.report) == without_date(single.report)


def test_an_item_of_no_known_kind_raises_after_runs_began_and_the_threads_serve_again(examples):
    # The threads analyse the first items while the later ones are still
    # being read: a bad item stops them, and a later call runs as before.
    base = quvex.read(examples / "steel-pipe-sand-clay.qx6d")
    projects = variants(base, 6)
    items = (p for p in projects[:5] * 20 + [42] + projects)
    with pytest.raises(TypeError, match="42"):
        quvex.run_many(items, jobs=2)
    same_as_single_runs(projects, quvex.run_many(iter(projects), jobs=4))


def test_calls_from_two_python_threads_at_once_each_get_their_own_results(examples):
    base = quvex.read(examples / "steel-pipe-sand-clay.qx6d")
    lists = [variants(base, 60), variants(base, 60)[::-1]]
    for p in lists[1]:
        p.pile.total_length -= 5
    got = [None, None]

    def call(k):
        got[k] = quvex.run_many(lists[k], jobs=2)

    threads = [threading.Thread(target=call, args=(k,)) for k in (0, 1)]
    for t in threads:
        t.start()
    for t in threads:
        t.join(timeout=300)
    for k in (0, 1):
        same_as_single_runs(lists[k], got[k])


def test_a_process_forked_after_a_call_runs_on_threads_of_its_own(examples):
    base = quvex.read(examples / "steel-pipe-sand-clay.qx6d")
    projects = variants(base, 8)
    assert all(r.ok for r in quvex.run_many(projects, jobs=2))
    child = os.fork()
    if child == 0:  # the parent's threads are not in the child
        try:
            results = quvex.run_many(projects, jobs=2)
            os._exit(0 if [r.capacity.equals(quvex.run(p).capacity)
                           for p, r in zip(projects, results)] == [True] * 8 else 3)
        finally:
            os._exit(4)
    deadline = time.monotonic() + 120
    while time.monotonic() < deadline:
        done, status = os.waitpid(child, os.WNOHANG)
        if done:
            break
        time.sleep(0.05)
    else:
        os.kill(child, signal.SIGKILL)
        os.waitpid(child, 0)
        pytest.fail("run_many in a forked child did not return")
    assert os.waitstatus_to_exitcode(status) == 0
