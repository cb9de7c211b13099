"""Kynex from Python: planar four-bar linkages that guide a body through given
positions, solved exactly, checked, sampled and mapped by Kynex's own core.

    import kynex
    problem = kynex.load("HOOD.kyx")
    for solution in kynex.solve(problem):
        print(solution.check.verdict)
"""

from ._kynex import (  # noqa: F401
    VERDICTS,
    Crank,
    Problem,
    Slider,
    Solution,
    SolveError,
    load,
    map,
    solve,
)
from ._records import Check, Coupler, PivotMap, Record, SolvedSide, Travel  # noqa: F401

__all__ = [
    "VERDICTS", "Check", "Coupler", "Crank", "PivotMap", "Problem", "Record", "Slider",
    "Solution", "SolveError", "SolvedSide", "Travel", "load", "map", "solve",
]
