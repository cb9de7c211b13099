"""kynex.search against `kynex search --json`, and its options refused with
the command line's messages under the arguments' own names."""
import json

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


def test_more_than_three_positions_are_refused_not_dropped():
    problem = kynex.load(HOOD)
    four = kynex.Problem(positions=list(problem.positions) + [(1.2, 0.6, 50)],
                         left=problem.left, right=problem.right)
    with pytest.raises(ValueError, match="the problem has 4 positions; kynex search takes three"):
        kynex.search(four, grid=5)
