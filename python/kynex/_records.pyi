"""Type stubs of the records kynex answers with (dicts whose keys are attributes)."""
from typing import Any, Literal, Optional

import numpy as np
import numpy.typing as npt

_Point = list[float]


class Record(dict[str, Any]):
    def __getattr__(self, name: str) -> Any: ...


class SolvedSide(Record):
    kind: Literal["crank", "slider"]
    pins: list[_Point]
    pivot: _Point
    """A crank's fixed pivot."""
    length: Optional[float]
    """A crank's length; None for a slider."""
    angles: list[float]
    """A crank's angles in the three positions, degrees."""
    guideAngle: float
    """A slider's guide angle in [0, 180) degrees."""


class Coupler(Record):
    length: float
    angles: list[float]


class Check(Record):
    verdict: Literal["works", "two-modes", "jams", "order"]
    driver: Literal["left", "right"]
    driverSlides: bool
    modes: list[int]
    order: list[int]
    closes: bool
    standsStill: bool
    jamDriverAngle: Optional[float]
    jamDriverTravel: Optional[float]
    jamJoint: Optional[Literal["left", "right"]]
    jamKind: Optional[str]
    transmissionAngles: list[float]
    transmissionAngleMin: float
    transmissionAngleMax: float
    linkageClass: str
    grashofCode: Optional[str]
    transmissionAngleMinFullTurn: Optional[float]
    transmissionAngleMaxFullTurn: Optional[float]
    turnsFully: Record


class Travel(Record):
    driver: Literal["left", "right"]
    driverSlides: bool
    mode: int
    value: npt.NDArray[np.float64]
    """(n,): the crank angle in degrees, or the slider's travel."""
    closes: npt.NDArray[np.bool_]
    """(n,): False where the loop does not close (the driven pin and the body NaN)."""
    leftGround: npt.NDArray[np.float64]
    rightGround: npt.NDArray[np.float64]
    leftPin: npt.NDArray[np.float64]
    rightPin: npt.NDArray[np.float64]
    """(n, 2) each: x, y."""
    body: npt.NDArray[np.float64]
    """(n, 3): the body's reference point x, y and its angle in degrees."""
    transmissionAngle: npt.NDArray[np.float64]
    """(n,): degrees, acute."""
    drivenValue: npt.NDArray[np.float64]
    """(n,): the driven crank's angle in degrees, or the driven slider's travel."""


class PivotMap(Record):
    side: Literal["left", "right"]
    verdict: npt.NDArray[np.uint8]
    """(rows, columns): indices into kynex.VERDICTS."""
    transmissionAngleMin: npt.NDArray[np.float64]
    """(rows, columns): degrees, NaN where there is no linkage."""
    window: tuple[float, ...]
    """A crank's (x0, y0, x1, y1); a slider's (lo, hi)."""
    x: npt.NDArray[np.float64]
    y: npt.NDArray[np.float64]
    value: npt.NDArray[np.float64]
    root: npt.NDArray[np.int64]


class SearchResult(Record):
    grid: int
    regions: Record
    scale: float
    counts: Record
    linkages: list[Record]
    """Each: problem, solutions (one), solution (its number), score."""
