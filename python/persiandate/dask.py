# SPDX-License-Identifier: MIT
"""The pandas accessors of persiandate on Dask dataframes: ``.persian`` (and every other accessor
the package registers on pandas) on ``dask.dataframe`` Series and Index.

    >>> import dask.dataframe as dd, persiandate.dask
    >>> ddf.paid.persian.trunc("month")                       # lazy, partition by partition
    >>> ddf.groupby(ddf.paid.persian.year).amount.sum().compute()
    >>> ddf.paid.persian("arithmetic").strftime("%Y/%m/%d")
    >>> ddf.amount.groupby([ddf.paid.persian.year, ddf.paid.persian.month]).sum(split_out=1)

(split_out=1: totals by Persian month are a few thousand rows, one partition, where Dask's
default for two keys shuffles them into one partition for every ten of the input's.)

Each field or method maps the pandas accessor over the partitions (``map_partitions``) with a
``meta`` that is the pandas accessor's answer on the empty partition, so that names and dtypes
are known before anything runs. A partition's integer result is always the nullable dtype
(``Int32``, and ``boolean`` for flags), as one partition cannot know whether another has missing
values. On a Series, year, month and day are the columns of one frame a partition, which one pass
of the engine fills: grouping by year and month converts each day once, as the graph holds that
frame's task once. What runs on the workers is this module's ``_apply`` (and ``_apply_shared``),
pickled by reference: a worker imports persiandate itself, and nothing of the client's state is
needed there.

Importing ``persiandate`` registers these accessors too when ``dask.dataframe`` is already
imported; ``import persiandate.dask`` does at any time.
"""

from __future__ import annotations

import numpy as np
import pandas as pd
from dask.dataframe import Index as _Index
from dask.dataframe.extensions import register_index_accessor, register_series_accessor

from . import _accessor  # noqa: F401  registers the pandas accessors


def _package_accessors() -> dict:
    """The pandas Series accessors that this package registered, by name: {"persian": class}."""
    found = {}
    for name in sorted(pd.Series._accessors):
        cls = getattr(pd.Series, name)  # the class, read on the class
        if isinstance(cls, type) and cls.__module__.split(".")[0] == __name__.split(".")[0]:
            found[name] = cls
    return found


_ACCESSORS = _package_accessors()

# One dtype for every partition's result, whatever missing values the partition has.
_STEADY = {"int8": "Int8", "int16": "Int16", "int32": "Int32", "int64": "Int64", "bool": "boolean"}


# The fields that one pass of the engine gives together, as cheaply as one of them: on a Series,
# each is a column of one frame of them all a partition, so that year and month (grouping by both)
# cost one pass, as the graph holds that frame's task once.
_SHARED = ("year", "month", "day")


def _steady(result):
    """A plain integer or boolean result as its nullable dtype, over the same values (no copy)."""
    steady = _STEADY.get(str(result.dtype))
    if steady is None:
        return result
    values = np.asarray(result)
    array = pd.api.types.pandas_dtype(steady).construct_array_type()(values, np.zeros(len(values), dtype=bool))
    if isinstance(result, pd.Index):
        return pd.Index(array, name=result.name, copy=False)
    return pd.Series(array, index=result.index, name=result.name, copy=False)


def _namespace(part, accessor: str, rule: str | None):
    namespace = getattr(part, accessor)
    return namespace if rule is None else namespace(rule)


def _apply(part, accessor: str, rule: str | None, name: str, args: tuple, kwargs: dict):
    """The pandas accessor's field or method ``name`` on one partition (a Series or Index)."""
    result = getattr(_namespace(part, accessor, rule), name)
    if callable(result):
        result = result(*args, **kwargs)
    return _steady(result)


def _apply_shared(part, accessor: str, rule: str | None):
    """The fields _SHARED of one Series partition, from one pass, as a frame of named columns."""
    columns = _namespace(part, accessor, rule)._columns(list(_SHARED))
    return pd.DataFrame({column.name: _steady(column) for column in columns}, copy=False)


class DaskAccessor:
    """A pandas accessor of persiandate on a Dask Series or Index, mapped over its partitions."""

    def __init__(self, values, accessor: str = "persian", rule: str | None = None) -> None:
        """The accessor on a Dask Series or Index; AttributeError, as pandas', for other values."""
        getattr(values._meta, accessor)  # AttributeError for values that are not dates
        self._values = values
        self._accessor = accessor
        self._rule = rule

    def __call__(self, rule: str = "observed") -> "DaskAccessor":
        """The same accessor under another rule: ddf.paid.persian("arithmetic").year."""
        return DaskAccessor(self._values, self._accessor, rule)

    def _map(self, name: str, args: tuple = (), kwargs: dict | None = None):
        """The pandas accessor's ``name`` over the partitions, lazily, with its meta."""
        kwargs = kwargs or {}
        values = self._values
        meta = _apply(values._meta, self._accessor, self._rule, name, args, kwargs)
        return values.map_partitions(_apply, self._accessor, self._rule, name, args, kwargs,
                                     meta=meta)

    def _shared(self, name: str):
        """The column ``name`` of the partitions' frames of the fields _SHARED."""
        values = self._values
        meta = _apply_shared(values._meta, self._accessor, self._rule)
        frame = values.map_partitions(_apply_shared, self._accessor, self._rule, meta=meta)
        return frame[meta.columns[_SHARED.index(name)]]

    def __getattr__(self, name: str):
        """A field (a lazy Series or Index) or a method (giving one) of the pandas accessor."""
        if name.startswith("_"):
            raise AttributeError(name)
        member = getattr(_ACCESSORS[self._accessor], name)  # AttributeError for unknown names
        if name in _SHARED and isinstance(self._values._meta, pd.Series):
            return self._shared(name)
        if isinstance(member, property):
            return self._map(name)

        def method(*args, **kwargs):
            return self._map(name, args, kwargs)

        method.__name__ = name
        method.__doc__ = member.__doc__
        return method

    def __dir__(self):
        return sorted(set(dir(_ACCESSORS[self._accessor])) - {n for n in dir(object)})


def _register(accessor: str) -> None:
    class Accessor(DaskAccessor):
        def __init__(self, values) -> None:
            super().__init__(values, accessor)

    Accessor.__name__ = Accessor.__qualname__ = f"Dask{accessor.capitalize()}Accessor"
    register_series_accessor(accessor)(Accessor)
    if not hasattr(_Index, accessor):  # Dask's Index is a Series in some versions
        register_index_accessor(accessor)(Accessor)


for _name in _ACCESSORS:
    _register(_name)
