"""Problems of more than three positions: a four-bar moved through four
positions by plain geometry comes back from kynex.solve as the command line
prints it, pins and check along every position."""
import math

import numpy as np
import pytest

import kynex

LEFT_PIVOT, RIGHT_PIVOT = (0.0, 0.0), (4.0, 0.0)
CRANK, COUPLER, ROCKER = 1.5, 3.5, 2.5


def circles_meet(p, rp, q, rq):
    """The meeting point of two circles to the left of the line p -> q."""
    dx, dy = q[0] - p[0], q[1] - p[1]
    d = math.hypot(dx, dy)
    along = (rp * rp - rq * rq + d * d) / (2 * d)
    h = math.sqrt(rp * rp - along * along)
    return (p[0] + (along * dx - h * dy) / d, p[1] + (along * dy + h * dx) / d)


def moved(crank_degrees):
    """The body (1 along the coupler, 0.5 across it, turned 10 degrees from
    it) and the pins at each crank angle."""
    poses, lefts, rights = [], [], []
    for a in crank_degrees:
        lp = (CRANK * math.cos(math.radians(a)), CRANK * math.sin(math.radians(a)))
        rp = circles_meet(lp, COUPLER, RIGHT_PIVOT, ROCKER)
        c = math.atan2(rp[1] - lp[1], rp[0] - lp[0])
        x = lp[0] + math.cos(c) * 1 - math.sin(c) * 0.5
        y = lp[1] + math.sin(c) * 1 + math.cos(c) * 0.5
        poses.append((x, y, math.degrees(c) + 10))
        lefts.append(lp)
        rights.append(rp)
    return poses, lefts, rights


@pytest.mark.parametrize("angles", [(40, 70, 95, 130), (40, 60, 80, 100, 130)])
def test_a_known_four_bar_through_more_positions_comes_back_exactly(angles):
    poses, lefts, rights = moved(angles)
    problem = kynex.Problem(positions=poses, left=kynex.Crank(pivot=LEFT_PIVOT),
                            right=kynex.Crank(pivot=RIGHT_PIVOT))
    assert len(problem.positions) == len(angles)
    assert len(problem.to_json()["positions"]) == len(angles)
    given = kynex.solve(problem)[0]
    assert given.to_json()["fit"] == "exact"
    for side, known in (("left", lefts), ("right", rights)):
        pins = getattr(given, side).pins
        assert len(pins) == len(angles)
        for pin, k in zip(pins, known):
            assert math.dist(pin, k) < 1e-9
    assert given.coupler.length == pytest.approx(COUPLER)
    assert given.check.verdict == "works"
    assert len(given.check.modes) == len(angles) and sorted(given.check.order) == \
        list(range(1, len(angles) + 1))
    # The travel runs through every position, first reached to last.
    t = given.positions(n=500)
    assert t.closes.all()
    assert distances(t.leftPin, t.leftGround) == pytest.approx(CRANK)
    first, last = given.check.order[0], given.check.order[-1]
    assert t.body[0, :2] == pytest.approx(poses[first - 1][:2], abs=1e-9)
    assert t.body[-1, :2] == pytest.approx(poses[last - 1][:2], abs=1e-9)


def distances(a, b):
    return np.hypot(a[:, 0] - b[:, 0], a[:, 1] - b[:, 1])


def test_a_pivot_off_the_curve_is_fitted_and_says_how_far_it_misses():
    poses, _, _ = moved((40, 70, 95, 130))
    problem = kynex.Problem(positions=poses, left=kynex.Crank(pivot=(0.3, -0.2)),
                            right=kynex.Crank(pivot=RIGHT_PIVOT))
    s = kynex.solve(problem)[0].to_json()
    assert s["fit"] == "best"
    assert s["structuralError"] > 0 and len(s["structuralErrors"]) == 4


def test_more_positions_are_saved_as_json_only(tmp_path):
    poses, _, _ = moved((40, 70, 95, 130))
    problem = kynex.Problem(positions=poses, left=kynex.Crank(pivot=LEFT_PIVOT),
                            right=kynex.Crank(pivot=RIGHT_PIVOT))
    with pytest.raises(ValueError, match="holds 3 body positions"):
        problem.save(tmp_path / "p.kyx")
    problem.save(tmp_path / "p.json")
    with pytest.raises(ValueError, match="3 to 32 body positions, not 33"):
        kynex.Problem(positions=poses * 8 + poses[:1], left=kynex.Crank(pivot=LEFT_PIVOT),
                      right=kynex.Crank(pivot=RIGHT_PIVOT))
