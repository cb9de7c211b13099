"""What the module's tests share: the command line they are compared with, and
problems of every case."""
import json
import os
import subprocess
from pathlib import Path

import pytest

import kynex

SOURCE_DIR = Path(os.environ.get("KYNEX_SOURCE_DIR", Path(__file__).resolve().parents[2]))
HOOD = SOURCE_DIR / "examples" / "HOOD.kyx"

# Positions with three different body angles, so that a guide angle can be given.
TURNING = [(0, 0, 0), (1, 0.5, 20), (2, 0.25, 45)]
HOOD_POSITIONS = [(0, 0, 0), (0.25, 0.25, 0), (1, 0.5, 45)]

# Problems that solve, of all four cases, with one, two and four solutions.
SOLVING = {
    "hood": (HOOD_POSITIONS, kynex.Crank(pivot=(1, -1)), kynex.Crank(pivot=(3, -2.5))),
    "four-bar": (TURNING, kynex.Crank(pivot=(0, -2)), kynex.Crank(pivot=(2, -2))),
    "crank-guide": (TURNING, kynex.Crank(pivot=(0, -2)), kynex.Slider(guide_angle=30)),
    "crank-pin-x": (HOOD_POSITIONS, kynex.Crank(pivot=(1, -1)), kynex.Slider(pin_x=2)),
    "guide-crank": (TURNING, kynex.Slider(guide_angle=20), kynex.Crank(pivot=(2, -2))),
    "pin-y-crank": (TURNING, kynex.Slider(pin_y=-1), kynex.Crank(pivot=(2, -2))),
    "guide-pin-y": (TURNING, kynex.Slider(guide_angle=10), kynex.Slider(pin_y=-1)),
    "pin-x-pin-y": (TURNING, kynex.Slider(pin_x=-0.5), kynex.Slider(pin_y=-1)),
    "two-guides": (TURNING, kynex.Slider(guide_angle=0), kynex.Slider(guide_angle=60)),
}

# Problems with a side that has no solution.
FAILING = {
    "equal-angles-guide": (HOOD_POSITIONS, kynex.Crank(pivot=(1, -1)),
                           kynex.Slider(guide_angle=30)),
    "no-real-root": (TURNING, kynex.Crank(pivot=(0, -2)), kynex.Slider(pin_x=3)),
    "both-sides": (HOOD_POSITIONS, kynex.Slider(guide_angle=15), kynex.Slider(guide_angle=30)),
    "pivot-on-body-point": ([(0, 0, 0), (0, 0, 30), (1, 1, 60)], kynex.Crank(pivot=(0, 0)),
                            kynex.Crank(pivot=(3, -1))),
}


def make(entry):
    positions, left, right = entry
    return kynex.Problem(positions=positions, left=left, right=right)


@pytest.fixture(scope="session")
def binary():
    path = os.environ.get("KYNEX_BINARY", str(SOURCE_DIR / "build" / "app" / "kynex"))
    if not Path(path).exists():
        pytest.skip("no kynex command line to compare with")
    return path


def run(binary, *args):
    return subprocess.run([binary, *map(str, args)], capture_output=True, text=True, check=False)


@pytest.fixture
def cli(binary):
    """Runs the command line: cli("solve", file, "--json")."""
    return lambda *args: run(binary, *args)


def solve_json(cli, path):
    done = cli("solve", path, "--json")
    assert done.returncode == 0, done.stderr
    return json.loads(done.stdout)


def cli_message(done):
    """The one-line reason the command line gave, without its "kynex: " and the help hint."""
    assert done.returncode != 0
    line = done.stderr.strip().splitlines()[-1]
    assert line.startswith("kynex: ")
    return line[len("kynex: "):].removesuffix(" (see kynex map --help)")
