"""Type stubs of kynex's extension, kynex._kynex."""
from os import PathLike
from typing import Literal, Optional, Sequence, SupportsFloat, SupportsIndex, Union

from ._records import Check, Coupler, PivotMap, Record, SearchResult, SolvedSide, Travel

_Path = Union[str, "PathLike[str]"]
_Number = SupportsFloat

VERDICTS: tuple[str, str, str, str, str]
"""The words of the map's verdict codes: ("works", "two-modes", "jams", "order", "none")."""


class SolveError(ValueError):
    """A side of the problem has no solution; the message is the command line's."""


class Crank:
    """A side with a link: a crank from a fixed pivot to a pin on the body."""

    def __init__(self, *, pivot: tuple[_Number, _Number]) -> None: ...
    @property
    def pivot(self) -> tuple[float, float]:
        """The fixed pivot (x, y)."""
    def __eq__(self, other: object) -> bool: ...
    def __hash__(self) -> int: ...


class Slider:
    """A side with a slider: the body's pin runs on a straight guide, given by
    exactly one of its angle (degrees) or the pin's x or y in position 1."""

    def __init__(self, *, guide_angle: Optional[_Number] = None, pin_x: Optional[_Number] = None,
                 pin_y: Optional[_Number] = None) -> None: ...
    @property
    def guide_angle(self) -> Optional[float]: ...
    @property
    def pin_x(self) -> Optional[float]: ...
    @property
    def pin_y(self) -> Optional[float]: ...
    def __eq__(self, other: object) -> bool: ...
    def __hash__(self) -> int: ...


class Problem:
    """Three body positions (x, y, angle in degrees) and a side of each kind;
    the case follows from the sides."""

    def __init__(self, *, positions: Sequence[tuple[_Number, _Number, _Number]],
                 left: Union[Crank, Slider], right: Union[Crank, Slider],
                 unit: str = "") -> None: ...
    @property
    def case(self) -> Literal[1, 2, 3, 4]:
        """1 link-link-link, 2 link-link-slider, 3 slider-link-link, 4 slider-link-slider."""
    @property
    def positions(self) -> list[tuple[float, float, float]]: ...
    @property
    def left(self) -> Union[Crank, Slider]: ...
    @property
    def right(self) -> Union[Crank, Slider]: ...
    @property
    def unit(self) -> str: ...
    def to_json(self) -> Record:
        """The problem as `kynex solve --json` prints it under "problem"."""
    def save(self, path: _Path) -> None:
        """Writes a .kyx data file or a JSON problem file, by the name's extension."""
    def __eq__(self, other: object) -> bool: ...


class Solution:
    """One linkage of a problem, with the names `kynex solve --json` prints."""

    @property
    def case(self) -> Literal[1, 2, 3, 4]: ...
    @property
    def left(self) -> SolvedSide: ...
    @property
    def right(self) -> SolvedSide: ...
    @property
    def coupler(self) -> Coupler: ...
    @property
    def check(self) -> Optional[Check]:
        """The linkage check; None when the connecting link has no length."""
    def to_json(self) -> Record:
        """The solution exactly as `kynex solve --json` prints it."""
    def positions(self, n: int = 360) -> Travel:
        """The linkage at n evenly spaced driver values over its travel."""
    def plot(self, path: _Path, title: str = "") -> None:
        """Writes the plots of the motion as `kynex plot` does, SVG or PNG by extension."""
    def dxf(self, path: _Path) -> None:
        """Writes the linkage as a CAD drawing, as `kynex animate --dxf` does."""


def load(path: _Path) -> Problem:
    """Reads a problem file as `kynex solve` reads it (ValueError with its message)."""


def solve(problem: Problem) -> list[Solution]:
    """Every linkage of the problem, numbered as `kynex solve` numbers them."""


def map(problem: Problem, side: Literal["left", "right"],
        grid: tuple[SupportsIndex, SupportsIndex] = (200, 150),
        window: Optional[tuple[_Number, _Number, _Number, _Number]] = None) -> PivotMap:
    """The pivot map of one side as `kynex map` computes it, on every core."""


def search(problem: Problem, *,
           left_region: Optional[Sequence[_Number]] = None,
           right_region: Optional[Sequence[_Number]] = None,
           grid: SupportsIndex = 50, min_transmission: _Number = 40.0,
           linkage_class: Optional[str] = None, top: SupportsIndex = 10,
           allow_two_modes: bool = False, min_length: _Number = 0.0,
           max_length: Optional[_Number] = None,
           rank: Literal["transmission", "compact"] = "transmission",
           threads: Optional[SupportsIndex] = None) -> SearchResult:
    """The best linkages with both sides' parameters free, as `kynex search --json`."""
