"""Numbers of every kind (NaN, infinities, huge, tiny, ordinary) in every
place never crash the module: each call answers or raises ValueError."""
import math
import random

import numpy as np

import kynex

SPECIAL = [math.nan, math.inf, -math.inf, 1e308, -1e308, 1e-308, 5e-324, 0.0, -0.0, 1e15, 1e-15]


def number(rng):
    if rng.random() < 0.3:
        return rng.choice(SPECIAL)
    return rng.gauss(0, 1) * 10 ** rng.randint(-12, 12)


def side(rng):
    kind = rng.randrange(4)
    if kind == 0:
        return kynex.Crank(pivot=(number(rng), number(rng)))
    key = ("guide_angle", "pin_x", "pin_y")[kind - 1]
    return kynex.Slider(**{key: number(rng)})


def attempt(call):
    try:
        return call()
    except ValueError:
        return None


def test_random_problems_answer_or_raise_value_error():
    rng = random.Random(20261226)
    answered = 0
    for _ in range(400):
        problem = attempt(lambda: kynex.Problem(
            positions=[(number(rng), number(rng), number(rng)) for _ in range(3)],
            left=attempt(lambda: side(rng)) or kynex.Crank(pivot=(0, 0)),
            right=attempt(lambda: side(rng)) or kynex.Slider(pin_x=1)))
        if problem is None:
            continue
        problem.to_json()
        solutions = attempt(lambda: kynex.solve(problem)) or []
        for s in solutions:
            answered += 1
            s.to_json()
            if s.check is not None:
                t = s.positions(n=16)
                assert t.body.shape == (16, 3)
        m = kynex.map(problem, rng.choice(["left", "right"]), grid=(6, 4),
                      window=rng.choice([None, (-1e300, -1e300, 1e300, 1e300),
                                         (0, 0, 1e-300, 1e-300), (-2, -2, 2, 2)]))
        assert m.verdict.max() < len(kynex.VERDICTS)
        assert np.isnan(m.transmissionAngleMin[m.verdict == 4]).all()
    assert answered > 0


def test_random_motion_of_a_solved_linkage_stays_finite_or_flagged():
    rng = random.Random(7)
    for _ in range(200):
        scale = 10 ** rng.randint(-9, 9)
        positions = [(rng.uniform(-1, 1) * scale, rng.uniform(-1, 1) * scale,
                      rng.uniform(-180, 180)) for _ in range(3)]
        problem = kynex.Problem(positions=positions,
                                left=kynex.Crank(pivot=(rng.uniform(-2, 2) * scale,
                                                        rng.uniform(-2, 2) * scale)),
                                right=kynex.Crank(pivot=(rng.uniform(-2, 2) * scale,
                                                         rng.uniform(-2, 2) * scale)))
        for s in attempt(lambda: kynex.solve(problem)) or []:
            if s.check is None:
                continue
            t = s.positions(n=33)
            assert np.isfinite(t.body[t.closes]).all()
            assert np.isnan(t.body[~t.closes]).all()
