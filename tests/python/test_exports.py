"""Solution.plot and Solution.dxf write what `kynex plot` and `kynex animate
--dxf` write; Problem.save writes files the command line reads back."""
import json

import pytest

import kynex
from conftest import HOOD, SOLVING, make


@pytest.mark.parametrize("ext", ["png", "svg"])
def test_the_plots_are_the_command_lines(ext, cli, tmp_path):
    ours, theirs = tmp_path / f"ours.{ext}", tmp_path / f"theirs.{ext}"
    done = cli("plot", HOOD, f"--{ext}", theirs)
    assert done.returncode == 0, done.stderr
    kynex.solve(kynex.load(HOOD))[0].plot(ours, title="HOOD.kyx")
    assert ours.read_bytes() == theirs.read_bytes()


def test_the_drawing_for_cad_holds_what_the_command_lines_does(cli, tmp_path):
    ezdxf = pytest.importorskip("ezdxf")
    ours, theirs = tmp_path / "ours.dxf", tmp_path / "theirs.dxf"
    assert cli("animate", HOOD, "--dxf", theirs).returncode == 0
    kynex.solve(kynex.load(HOOD))[0].dxf(ours)

    def contents(path):
        doc = ezdxf.readfile(path)
        return sorted((e.dxftype(), e.dxf.layer) for e in doc.modelspace())

    assert contents(ours) == contents(theirs)
    assert {"GROUND", "BODY-PATH", "POSITION-1"} <= {layer for _, layer in contents(ours)}


def test_an_export_to_a_name_it_can_not_write_raises(tmp_path):
    s = kynex.solve(kynex.load(HOOD))[0]
    with pytest.raises(ValueError, match="written as a .svg or a .png"):
        s.plot(tmp_path / "plot.pdf")
    for call in (lambda p: s.plot(p / "plot.png"), lambda p: s.dxf(p / "linkage.dxf")):
        with pytest.raises(ValueError, match="cannot write"):
            call(tmp_path / "no-such-folder")


@pytest.mark.parametrize("name", SOLVING)
def test_a_saved_problem_reads_back_as_it_was(name, tmp_path):
    problem = make(SOLVING[name])
    problem.save(tmp_path / "p.kyx")
    assert kynex.load(tmp_path / "p.kyx") == problem
    # The data file as the form writes it: 18 quoted items, CR LF.
    lines = (tmp_path / "p.kyx").read_bytes().split(b"\r\n")
    assert len(lines) == 19 and lines[-1] == b"" and all(
        len(line) >= 3 and line.startswith(b'"') and line.endswith(b'"') for line in lines[:-1])
    problem.save(tmp_path / "p.json")
    assert json.loads((tmp_path / "p.json").read_text()) == problem.to_json()


def test_the_json_file_carries_the_unit(tmp_path):
    problem = kynex.Problem(positions=[(0, 0, 0), (250, 250, 0), (1000, 500, 45)],
                            left=kynex.Crank(pivot=(1000, -1000)),
                            right=kynex.Crank(pivot=(3000, -2500)), unit="mm")
    problem.save(tmp_path / "p.json")
    assert json.loads((tmp_path / "p.json").read_text())["unit"] == "mm"
