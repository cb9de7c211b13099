"""The records kynex answers with: the command line's JSON objects, whose keys
are attributes too."""


class Record(dict):
    """A JSON object of ``kynex``'s output: ``r.verdict`` is ``r["verdict"]``."""

    __slots__ = ()

    def __getattr__(self, name):
        try:
            return self[name]
        except KeyError:
            raise AttributeError(
                f"{type(self).__name__} has no {name!r}; it has {', '.join(self)}") from None

    def __dir__(self):
        return list(self) + list(super().__dir__())

    def __repr__(self):
        return f"{type(self).__name__}({dict.__repr__(self)})"


class SolvedSide(Record):
    """A solved side: kind, pins; a crank's pivot, length and angles; a slider's
    guideAngle."""

    __slots__ = ()


class Coupler(Record):
    """The connecting link: length, and its angles in the three positions."""

    __slots__ = ()


class Check(Record):
    """The linkage check, with the names of ``kynex solve --json``."""

    __slots__ = ()


class Travel(Record):
    """A linkage sampled over its travel: numpy arrays, one row per sample."""

    __slots__ = ()


class PivotMap(Record):
    """The pivot map of one side: numpy arrays of verdict codes and least
    transmission angles, with the cells' centres and the window used."""

    __slots__ = ()


class SearchResult(Record):
    """What a search found, with the names of ``kynex search --json``."""

    __slots__ = ()
