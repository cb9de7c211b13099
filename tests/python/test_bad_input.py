"""Bad input raises ValueError (TypeError for a value of the wrong kind) with
the command line's message where it has one; it never crashes."""
import math

import pytest

import kynex
from conftest import HOOD, HOOD_POSITIONS, cli_message

CRANK = kynex.Crank(pivot=(1, -1))
RIGHT = kynex.Crank(pivot=(3, -2.5))


@pytest.mark.parametrize("build, message", [
    (lambda: kynex.Problem(positions=HOOD_POSITIONS[:2], left=CRANK, right=RIGHT),
     "positions: a problem has 3 to 32 body positions, not 2"),
    (lambda: kynex.Problem(positions=[(0, 0)] + HOOD_POSITIONS[1:], left=CRANK, right=RIGHT),
     "position 1: (x, y, angle) is 3 numbers, not 2 items"),
    (lambda: kynex.Problem(positions=[(0, 0, 0), (math.nan, 1, 2), (1, 1, 1)], left=CRANK,
                           right=RIGHT), "position 2 x: nan is not a finite number"),
    (lambda: kynex.Problem(positions=[(0, 0, 0), (0, 1, 2), (1, 1, -math.inf)], left=CRANK,
                           right=RIGHT), "position 3 angle: -inf is not a finite number"),
    (lambda: kynex.Crank(pivot=(math.inf, 0)), "pivot x: inf is not a finite number"),
    (lambda: kynex.Slider(), "a slider is given by one of guide_angle, pin_x or pin_y, not 0"),
    (lambda: kynex.Slider(pin_x=1, pin_y=2),
     "a slider is given by one of guide_angle, pin_x or pin_y, not 2"),
    (lambda: kynex.Slider(guide_angle=math.nan), "guide_angle: nan is not a finite number"),
])
def test_a_problem_that_can_not_be_refuses_to_be_made(build, message):
    with pytest.raises(ValueError) as raised:
        build()
    assert str(raised.value) == message


@pytest.mark.parametrize("build", [
    lambda: kynex.Problem(positions=HOOD_POSITIONS, left="crank", right=RIGHT),
    lambda: kynex.Problem(positions="0,0,0", left=CRANK, right=RIGHT),
    lambda: kynex.Problem(positions=[("a", 0, 0)] * 3, left=CRANK, right=RIGHT),
    lambda: kynex.Crank(pivot=1),
    lambda: kynex.Crank((1, 2)),
    lambda: kynex.Crank(pivot=("1", 2)),
    lambda: kynex.Slider(pin_x=1j),
])
def test_a_value_of_the_wrong_kind_is_a_type_error(build):
    with pytest.raises(TypeError):
        build()


# The map's options as the command line's --side, --grid and --window.
@pytest.mark.parametrize("kwargs, option", [
    (dict(side="middle"), ["--side", "middle"]),
    (dict(side="left", grid=(1, 5)), ["--side", "left", "--grid", "1x5"]),
    (dict(side="left", grid=(5000, 5)), ["--side", "left", "--grid", "5000x5"]),
    (dict(side="left", grid=(-3, 10**30)), ["--side", "left", "--grid", f"-3x{10**30}"]),
    (dict(side="left", window=(1, 2, 0, 4)), ["--side", "left", "--window", "1,2,0,4"]),
    (dict(side="left", window=(1, 2, math.nan, 4)), ["--side", "left", "--window", "1,2,nan,4"]),
    (dict(side="left", window=(1, 2, 3, math.inf)), ["--side", "left", "--window", "1,2,3,inf"]),
])
def test_a_map_option_out_of_range_raises_the_command_lines_message(kwargs, option, cli, tmp_path):
    expected = cli_message(cli("map", HOOD, *option, "--csv", tmp_path / "m.csv"))
    side = kwargs.pop("side")
    with pytest.raises(ValueError) as raised:
        kynex.map(kynex.load(HOOD), side, **kwargs)
    assert str(raised.value) == expected.removeprefix("--")


@pytest.mark.parametrize("kwargs, error", [
    (dict(grid=(3,)), ValueError), (dict(window=(1, 2, 3)), ValueError),
    (dict(grid="3x3"), TypeError), (dict(grid=(2.5, 3)), TypeError), (dict(window=1), TypeError),
])
def test_a_map_option_of_the_wrong_size_or_kind_raises(kwargs, error):
    with pytest.raises(error):
        kynex.map(kynex.load(HOOD), "left", **kwargs)


@pytest.mark.parametrize("content", [
    None,  # no file at all
    '"1"\n',
    "".join(f'"{line}"\r\n' for line in ["1", "0", "0", "0", ".25", ".25", "0", "1", ".5", "45",
                                         "1", "-1", "3", "NaN", " ", " ", "", ""]),
    '{"problem": {}}',
])
def test_a_file_that_can_not_be_used_raises_the_command_lines_message(content, cli, tmp_path):
    path = tmp_path / "bad.kyx"
    if content is not None:
        path.write_text(content, encoding="utf-8", newline="")
    expected = cli_message(cli("solve", path))
    with pytest.raises(ValueError) as raised:
        kynex.load(path)
    assert str(raised.value) == expected


def test_a_problem_is_saved_only_where_its_values_can_be_written(tmp_path):
    problem = kynex.Problem(positions=[(0, 0, 0), (0.123456789, 0, 20), (1, 1, 45)],
                            left=CRANK, right=RIGHT, unit="m")
    with pytest.raises(ValueError, match="position 2 x: 0.123456789 does not fit"):
        problem.save(tmp_path / "p.kyx")
    assert not list(tmp_path.iterdir())
    with pytest.raises(ValueError, match="saved as a .kyx or a .json file"):
        problem.save(tmp_path / "p.txt")
    with pytest.raises(ValueError, match="cannot write"):
        problem.save(tmp_path / "no-such-folder" / "p.json")


def test_the_travel_needs_one_sample_or_more():
    s, = kynex.solve(kynex.load(HOOD))
    for n in (0, -1, 10**8):
        with pytest.raises(ValueError, match="n: "):
            s.positions(n=n)
