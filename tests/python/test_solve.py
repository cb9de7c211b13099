"""kynex.solve against the command line's JSON, and against the geometry every
solution must meet."""
import math

import pytest

import kynex
from conftest import FAILING, HOOD, SOLVING, cli_message, make, solve_json


@pytest.mark.parametrize("name", SOLVING)
def test_solutions_equal_the_command_lines_json(name, cli, tmp_path):
    problem = make(SOLVING[name])
    path = tmp_path / f"{name}.kyx"
    problem.save(path)
    expected = solve_json(cli, path)
    assert kynex.load(path) == problem
    assert problem.to_json() == expected["problem"]
    for source in (problem, kynex.load(path)):
        solutions = kynex.solve(source)
        assert [s.to_json() for s in solutions] == expected["solutions"]
        for s, e in zip(solutions, expected["solutions"]):
            assert (s.left, s.right, s.coupler, s.check) == (e["left"], e["right"], e["coupler"],
                                                             e["check"])
            assert s.check.verdict == e["check"]["verdict"]
            assert s.case == expected["problem"]["case"]


def test_the_example_works_and_names_what_it_rests_on():
    solution, = kynex.solve(kynex.load(HOOD))
    check = solution.check
    assert check.verdict == "works"
    assert check.modes == [1, 1, 1]
    assert sorted(check.order) == [1, 2, 3]
    assert check.linkageClass and check.driver in ("left", "right")
    assert check.transmissionAngleMin <= min(check.transmissionAngles)
    with pytest.raises(AttributeError, match="verdict"):
        check.verdit  # noqa: B018  (a misspelt name says which there are)


@pytest.mark.parametrize("name", FAILING)
def test_a_side_without_solution_raises_the_command_lines_reason(name, cli, tmp_path):
    problem = make(FAILING[name])
    path = tmp_path / f"{name}.kyx"
    problem.save(path)
    expected = cli_message(cli("solve", path, "--json"))
    with pytest.raises(kynex.SolveError) as raised:
        kynex.solve(problem)
    assert isinstance(raised.value, ValueError)
    # A file is refused as the command line refuses it, when it reads it
    # (the form's special cases) or when it solves it (naming the file).
    try:
        kynex.solve(kynex.load(path))
    except kynex.SolveError as e:
        assert f"{path}: {e}" == expected
        assert str(e) == str(raised.value)
    except ValueError as e:
        assert str(e) == expected
        assert "position #1" in expected
    else:
        pytest.fail("the loaded problem solved")


def test_a_vertical_guide_that_files_refuse_is_solved_when_typed_in_python(cli, tmp_path):
    path = tmp_path / "vertical.kyx"
    problem = kynex.Problem(positions=[(0, 0, 0), (1, 0.5, 20), (2, 0.25, 45)],
                            left=kynex.Crank(pivot=(0, -2)), right=kynex.Slider(guide_angle=90))
    problem.save(path)
    with pytest.raises(ValueError) as raised:
        kynex.load(path)
    assert str(raised.value) == cli_message(cli("solve", path))
    solution, = kynex.solve(problem)
    pins = solution.right.pins
    assert solution.right.guideAngle == 90
    assert pins[1][0] == pytest.approx(pins[0][0]) and pins[2][0] == pytest.approx(pins[0][0])


def body_frame(point, pose):
    """A fixed point of the plane in the frame of the body at `pose`."""
    x, y, deg = pose
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    dx, dy = point[0] - x, point[1] - y
    return (c * dx + s * dy, -s * dx + c * dy)


def assert_side_meets_its_conditions(side, positions):
    pins = side.pins
    # The pin is one point of the body: the same in the body's frame in every position.
    first = body_frame(pins[0], positions[0])
    for pin, pose in zip(pins, positions):
        assert body_frame(pin, pose) == pytest.approx(first, abs=1e-9)
    if side.kind == "crank":
        for pin in pins:
            assert math.dist(pin, side.pivot) == pytest.approx(side.length, rel=1e-12)
    else:
        # The three pins on one line at the guide's angle.
        ux, uy = math.cos(math.radians(side.guideAngle)), math.sin(math.radians(side.guideAngle))
        for pin in pins[1:]:
            dx, dy = pin[0] - pins[0][0], pin[1] - pins[0][1]
            assert ux * dy - uy * dx == pytest.approx(0, abs=1e-9)


@pytest.mark.parametrize("name", SOLVING)
def test_every_pin_rides_on_the_body_and_meets_its_side(name):
    problem = make(SOLVING[name])
    for s in kynex.solve(problem):
        assert_side_meets_its_conditions(s.left, problem.positions)
        assert_side_meets_its_conditions(s.right, problem.positions)
        l1, r1 = s.left.pins[0], s.right.pins[0]
        assert s.coupler.length == pytest.approx(math.dist(l1, r1), rel=1e-12)
        for lp, rp, deg in zip(s.left.pins, s.right.pins, s.coupler.angles):
            assert math.degrees(math.atan2(rp[1] - lp[1], rp[0] - lp[0])) == pytest.approx(deg)


@pytest.mark.parametrize("name", ["hood", "crank-pin-x", "pin-x-pin-y"])
def test_a_problem_in_millimetres_solves_to_the_same_linkage_scaled(name):
    positions, left, right = SOLVING[name]

    def scaled(side):
        if isinstance(side, kynex.Crank):
            return kynex.Crank(pivot=(side.pivot[0] * 1000, side.pivot[1] * 1000))
        if side.guide_angle is not None:
            return side
        return kynex.Slider(pin_x=side.pin_x * 1000) if side.pin_x is not None else \
            kynex.Slider(pin_y=side.pin_y * 1000)

    metres = kynex.solve(make(SOLVING[name]))
    millimetres = kynex.solve(kynex.Problem(
        positions=[(x * 1000, y * 1000, a) for x, y, a in positions],
        left=scaled(left), right=scaled(right), unit="mm"))
    assert len(metres) == len(millimetres)
    for m, mm in zip(metres, millimetres):
        for side in ("left", "right"):
            for p, q in zip(getattr(m, side).pins, getattr(mm, side).pins):
                assert q == pytest.approx([1000 * p[0], 1000 * p[1]], rel=1e-9, abs=1e-9)
        assert mm.coupler.length == pytest.approx(1000 * m.coupler.length, rel=1e-12)
        assert mm.check.verdict == m.check.verdict
        assert mm.check.transmissionAngles == pytest.approx(m.check.transmissionAngles)
