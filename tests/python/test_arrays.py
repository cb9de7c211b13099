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


def same_pose(row, position):
    """A body pose equal to a typed position, its angle up to whole turns."""
    turn = (row[2] - position[2] + 180) % 360 - 180
    return row[:2] == pytest.approx(position[:2], abs=1e-9) and turn == pytest.approx(0, abs=1e-9)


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
        for key in ("transmissionAngle", "drivenValue"):
            assert t[key].shape == (97,) and t[key].dtype == np.float64
        assert t.driver == s.check.driver and t.driverSlides == s.check.driverSlides

        ok = t.closes
        assert np.isfinite(t.body[ok]).all() and np.isnan(t.body[~ok]).all()
        assert ((t.transmissionAngle[ok] >= 0) & (t.transmissionAngle[ok] <= 90)).all()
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
            assert same_pose(t.body[0], problem.positions[first - 1])
        if s.check.closes and s.check.verdict != "two-modes":
            assert ok.all()
            assert same_pose(t.body[-1], problem.positions[last - 1])


def test_a_linkage_that_jams_flags_the_rows_where_the_loop_does_not_close():
    s, = kynex.solve(make(SOLVING["guide-crank"]))
    assert s.check.verdict == "jams"
    t = s.positions(n=400)
    assert t.closes[0] and not t.closes.all()
    assert np.isnan(t.body[~t.closes]).all()


def test_the_body_angle_runs_on_past_a_half_turn():
    problem = kynex.Problem(positions=[(0, 0, 0), (1, 0, 120), (1, 1, 240)],
                            left=kynex.Crank(pivot=(-2, -2)), right=kynex.Crank(pivot=(-1.5, -2)))
    s, = kynex.solve(problem)
    t = s.positions(n=400)
    assert t.closes.all()
    angles = t.body[:, 2]
    # The body turns beyond a half turn from its angle in position 1.
    assert np.abs(angles - 0).max() > 190
    assert np.abs(np.diff(angles)).max() < 5


def test_one_sample_is_the_first_position_reached():
    problem = kynex.load(HOOD)
    s, = kynex.solve(problem)
    t = s.positions(n=1)
    assert t.body.shape == (1, 3)
    assert same_pose(t.body[0], problem.positions[s.check.order[0] - 1])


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


@pytest.mark.parametrize("work", [
    lambda p: kynex.map(p, "left", grid=(1500, 1500)),
    lambda p: kynex.search(p, grid=40),
], ids=["map", "search"])
def test_the_gil_is_free_while_the_cores_compute(work):
    problem = kynex.load(HOOD)
    done = []
    started = time.perf_counter()
    worker = threading.Thread(target=lambda: done.append(work(problem)))
    worker.start()
    longest, last = 0.0, time.perf_counter()
    while worker.is_alive():
        now = time.perf_counter()
        longest, last = max(longest, now - last), now
    took = time.perf_counter() - started
    worker.join()
    assert done
    # Held, the GIL would stop this loop for the whole computation.
    assert longest < took / 3


def _map_shape(path):
    return kynex.map(kynex.load(path), "left", grid=(40, 30)).verdict.shape


def test_a_forked_child_maps_on_threads_of_its_own():
    import multiprocessing
    kynex.map(kynex.load(HOOD), "left", grid=(40, 30))  # the parent's threads started
    with multiprocessing.get_context("fork").Pool(1) as pool:
        assert pool.apply_async(_map_shape, (str(HOOD),)).get(timeout=60) == (30, 40)
