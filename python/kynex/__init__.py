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
    search,
    solve,
)
from ._records import (  # noqa: F401
    Check, Coupler, PivotMap, Record, SearchResult, SolvedSide, Travel)

__all__ = [
    "VERDICTS", "Check", "Coupler", "Crank", "PivotMap", "Problem", "Record", "Slider",
    "SearchResult", "Solution", "SolveError", "SolvedSide", "Travel", "load", "map", "search",
    "solve",
]
