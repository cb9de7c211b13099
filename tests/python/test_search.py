"""kynex.search against `kynex search --json`, and its options refused with
the command line's messages under the arguments' own names."""
import json
import math

import pytest

import kynex
from conftest import HOOD, SOLVING, cli_message, make


@pytest.mark.parametrize("name, kwargs, options", [
    ("hood", dict(grid=12, top=4), ["--grid", "12", "--top", "4"]),
    ("crank-pin-x", dict(grid=10, left_region=(0, -2, 2, 0), right_region=(1, 3),
                         allow_two_modes=True, rank="compact"),
     ["--grid", "10", "--left-region", "0,-2,2,0", "--right-region", "1,3", "--allow-two-modes",
      "--rank", "compact"]),
    ("two-guides", dict(grid=15, min_transmission=20, max_length=50),
     ["--grid", "15", "--min-transmission", "20", "--max-length", "50"]),
])
def test_the_search_equals_the_command_lines_json(name, kwargs, options, cli, tmp_path):
    problem = make(SOLVING[name])
    path = tmp_path / "p.kyx"
    problem.save(path)
    done = cli("search", path, "--json", *options)
    assert done.returncode in (0, 1), done.stderr
    found = kynex.search(problem, **kwargs)
    assert found == json.loads(done.stdout)
    assert isinstance(found, kynex.SearchResult)
    for entry in found.linkages:
        # Each linkage found is a solution of its own problem, as kynex solve numbers them.
        p = entry.problem
        own = kynex.Problem(positions=p.positions, left=side(p.left), right=side(p.right))
        solution = kynex.solve(own)[entry.solution - 1]
        assert solution.to_json() == entry.solutions[0]


def side(typed):
    if typed.kind == "crank":
        return kynex.Crank(pivot=typed.pivot)
    key = next(k for k in ("guideAngle", "pinX", "pinY") if k in typed)
    return kynex.Slider(**{{"guideAngle": "guide_angle", "pinX": "pin_x",
                            "pinY": "pin_y"}[key]: typed[key]})


@pytest.mark.parametrize("kwargs, options, name", [
    (dict(grid=500), ["--grid", "500"], "grid"),
    (dict(linkage_class="triangle"), ["--class", "triangle"], "linkage_class"),
    (dict(left_region=(0, 0, 1)), ["--left-region", "0,0,1"], "left_region"),
    (dict(right_region=(0, 0, float("nan"), 1)), ["--right-region", "0,0,nan,1"], "right_region"),
    (dict(left_region=(2, 0, 1, 1)), ["--left-region", "2,0,1,1"], None),
    (dict(min_length=2, max_length=1), ["--min-length", "2", "--max-length", "1"], "min_length"),
    (dict(rank="best"), ["--rank", "best"], "rank"),
    (dict(top=0), ["--top", "0"], "top"),
    (dict(min_transmission=100), ["--min-transmission", "100"], "min_transmission"),
])
def test_a_refused_option_raises_the_command_lines_message(kwargs, options, name, cli):
    expected = cli_message(cli("search", HOOD, *options)).removesuffix(" (see kynex search --help)")
    with pytest.raises(ValueError) as raised:
        kynex.search(kynex.load(HOOD), **kwargs)
    said = str(raised.value)
    if name:
        assert name in said and "--" not in said
    for option, argument in [("--left-region", "left_region"), ("--right-region", "right_region"),
                             ("--min-transmission", "min_transmission"),
                             ("--class", "linkage_class"), ("--min-length", "min_length"),
                             ("--max-length", "max_length"), ("--", "")]:
        expected = expected.replace(option, argument)
    assert said == expected


def moved_four_bar(crank_deg):
    """A four-bar (pivots (0, 0) and (4, 0), crank 1.5, coupler 3.5, rocker
    2.5) with a body on its coupler, in the positions the crank angles give."""
    positions = []
    for deg in crank_deg:
        a = (1.5 * math.cos(math.radians(deg)), 1.5 * math.sin(math.radians(deg)))
        # The rocker's pin: the circles about a (3.5) and (4, 0) (2.5) meet.
        dx, dy = 4 - a[0], -a[1]
        d = math.hypot(dx, dy)
        along = (3.5 ** 2 - 2.5 ** 2 + d ** 2) / (2 * d)
        h = math.sqrt(3.5 ** 2 - along ** 2)
        b = (a[0] + (along * dx - h * dy) / d, a[1] + (along * dy + h * dx) / d)
        u = ((b[0] - a[0]) / 3.5, (b[1] - a[1]) / 3.5)
        positions.append((a[0] + 0.7 * u[0] - 0.9 * u[1], a[1] + 0.7 * u[1] + 0.9 * u[0],
                          math.degrees(math.atan2(u[1], u[0])) + 12.5))
    return kynex.Problem(positions=positions, left=kynex.Crank(pivot=(0, 0)),
                         right=kynex.Crank(pivot=(4, 0)))


@pytest.mark.parametrize("angles", [(95.3, 107.9, 121.2, 134.5), (95.3, 107.9, 121.2, 134.5, 150)])
def test_four_and_five_positions_are_searched_whole_never_dropped(angles, cli, tmp_path):
    problem = moved_four_bar(angles)
    options = dict(left_region=(-1, -1, 1, 1), right_region=(3, -1, 5, 1), min_transmission=0,
                   allow_two_modes=True)
    found = kynex.search(problem, **options)
    path = tmp_path / "p.json"
    problem.save(path)
    done = cli("search", path, "--json", "--left-region", "-1,-1,1,1", "--right-region",
               "3,-1,5,1", "--min-transmission", "0", "--allow-two-modes")
    assert done.returncode == 0, done.stderr
    assert found == json.loads(done.stdout)
    assert found.positions == len(angles)
    known = False
    for entry in found.linkages:
        assert [tuple(p) for p in entry.problem.positions] == [tuple(p) for p in problem.positions]
        s = entry.solutions[0]
        assert s.fit == "exact" and len(s.check.order) == len(angles)
        left, right = s.left.pivot, s.right.pivot
        known |= math.hypot(*left) < 1e-8 and math.hypot(right[0] - 4, right[1]) < 1e-8
    if len(angles) == 5:
        assert known, "the four-bar that made the positions is a Burmester linkage"


def test_more_than_five_positions_are_refused_not_dropped():
    six = moved_four_bar((95.3, 107.9, 121.2, 134.5, 150, 160))
    with pytest.raises(ValueError, match="the problem has 6 positions; kynex search takes three, "
                                         "four or five"):
        kynex.search(six, grid=5)
