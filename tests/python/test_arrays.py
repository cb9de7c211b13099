"""Solution.positions and kynex.map: numpy arrays of the documented shapes and
types, with the geometry of the linkage, and the map equal to the command
line's CSV table."""
import csv
import math
import threading
import time

import numpy as np
import pytest

import kynex
from conftest import HOOD, SOLVING, make

JOINTS = ("leftGround", "rightGround", "leftPin", "rightPin")


def distances(a, b):
    return np.hypot(a[:, 0] - b[:, 0], a[:, 1] - b[:, 1])


@pytest.mark.parametrize("name", SOLVING)
def test_the_travel_keeps_every_link_length_and_runs_between_body_positions(name):
    problem = make(SOLVING[name])
    for s in kynex.solve(problem):
        t = s.positions(n=97)
        assert t.value.shape == (97,) and t.value.dtype == np.float64
        assert t.closes.shape == (97,) and t.closes.dtype == np.bool_
        for joint in JOINTS:
            assert t[joint].shape == (97, 2) and t[joint].dtype == np.float64
        assert t.body.shape == (97, 3) and t.body.dtype == np.float64
        assert t.driver == s.check.driver and t.driverSlides == s.check.driverSlides

        ok = t.closes
        assert np.isfinite(t.body[ok]).all() and np.isnan(t.body[~ok]).all()
        assert np.isnan(t[t.driver == "left" and "rightPin" or "leftPin"][~ok]).all()
        rows = np.flatnonzero(ok)
        # The connecting link and the body ride rigidly on the pins.
        assert distances(t.leftPin[ok], t.rightPin[ok]) == pytest.approx(s.coupler.length)
        x1, y1, _ = problem.positions[0]
        to_body = math.dist(s.left.pins[0], (x1, y1))
        assert distances(t.leftPin[ok], t.body[ok]) == pytest.approx(to_body)
        for side in ("left", "right"):
            solved, pin, ground = getattr(s, side), t[side + "Pin"][ok], t[side + "Ground"][ok]
            if solved.kind == "crank":
                assert (ground == solved.pivot).all()
                assert distances(pin, ground) == pytest.approx(solved.length)
            else:
                u = np.radians(solved.guideAngle)
                off = pin - np.array(solved.pins[0])
                assert off[:, 0] * np.sin(u) - off[:, 1] * np.cos(u) == \
                    pytest.approx(0, abs=1e-9 * max(1, s.coupler.length))
        # The travel starts at the first body position reached and ends at the last.
        first, last = s.check.order[0], s.check.order[-1]
        if rows.size and rows[0] == 0:
            assert t.body[0] == pytest.approx(problem.positions[first - 1], abs=1e-9)
        if s.check.closes and s.check.verdict != "two-modes":
            assert ok.all()
            assert t.body[-1] == pytest.approx(problem.positions[last - 1], abs=1e-9)


def test_a_linkage_that_jams_flags_the_rows_where_the_loop_does_not_close():
    s, = kynex.solve(make(SOLVING["guide-crank"]))
    assert s.check.verdict == "jams"
    t = s.positions(n=400)
    assert t.closes[0] and not t.closes.all()
    assert np.isnan(t.body[~t.closes]).all()


def test_the_body_angle_runs_on_continuously():
    s, = kynex.solve(make(SOLVING["four-bar"]))
    angles = s.positions(n=2000).body[:, 2]
    assert np.abs(np.diff(angles)).max() < 1


def test_one_sample_is_the_first_position_reached():
    problem = kynex.load(HOOD)
    s, = kynex.solve(problem)
    t = s.positions(n=1)
    assert t.body.shape == (1, 3)
    assert t.body[0] == pytest.approx(problem.positions[s.check.order[0] - 1], abs=1e-12)


def read_csv(path):
    with open(path, newline="", encoding="utf-8") as f:
        return list(csv.DictReader(f))


@pytest.mark.parametrize("name, side, window", [
    ("hood", "left", None),
    ("hood", "right", (-1, -4, 5, 0.5)),
    ("crank-pin-x", "right", None),
    ("guide-pin-y", "right", (-3, -2, 1, 2)),
    ("two-guides", "left", None),
])
def test_the_map_equals_the_command_lines_table(name, side, window, cli, tmp_path):
    problem = make(SOLVING[name])
    path, table = tmp_path / "p.kyx", tmp_path / "map.csv"
    problem.save(path)
    args = ["map", path, "--side", side, "--grid", "9x7", "--csv", table]
    if window:
        args += ["--window", ",".join(map(str, window))]
    done = cli(*args)
    assert done.returncode == 0, done.stderr
    rows = read_csv(table)

    m = kynex.map(problem, side, grid=(9, 7), window=window)
    planar = isinstance(problem.left if side == "left" else problem.right, kynex.Crank)
    shape = (7, 9) if planar else (m.root.size, 9)
    assert m.verdict.shape == shape and m.verdict.dtype == np.uint8
    assert m.transmissionAngleMin.shape == shape and m.transmissionAngleMin.dtype == np.float64
    assert len(rows) == m.verdict.size
    for k, row in enumerate(rows):
        j, i = divmod(k, 9)
        assert kynex.VERDICTS[m.verdict[j, i]] == row["verdict"]
        angle = m.transmissionAngleMin[j, i]
        assert (math.isnan(angle) and row["transmissionAngleMin"] == "") or \
            angle == float(row["transmissionAngleMin"])
        if planar:
            assert (m.x[i], m.y[j]) == (float(row["x"]), float(row["y"]))
        else:
            assert (m.value[i], m.root[j]) == (float(row["value"]), int(row["root"]))
    if window and planar:
        assert m.window == window
    if planar:
        x0, y0, x1, y1 = m.window
        assert m.x[0] - x0 == pytest.approx(x1 - m.x[-1]) and m.y[0] < y1 and m.y[-1] > y0


def test_a_map_keeps_the_gil_free_while_it_computes():
    problem = kynex.load(HOOD)
    done = []
    started = time.perf_counter()
    worker = threading.Thread(target=lambda: done.append(kynex.map(problem, "left",
                                                                   grid=(1500, 1500))))
    worker.start()
    longest, last = 0.0, time.perf_counter()
    while worker.is_alive():
        now = time.perf_counter()
        longest, last = max(longest, now - last), now
    took = time.perf_counter() - started
    worker.join()
    assert done[0].verdict.shape == (1500, 1500)
    # Held, the GIL would stop this loop for the whole computation.
    assert longest < took / 3
