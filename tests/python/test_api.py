"""The module's names: each documented, and the type stubs naming exactly
what the extension holds."""
import ast
import inspect
from pathlib import Path

import kynex
from kynex import _kynex


def stub_names(module):
    tree = ast.parse(Path(module.__file__).with_name(module.__name__.split(".")[-1] + ".pyi")
                     .read_text(encoding="utf-8"))
    names = {}
    for node in tree.body:
        if isinstance(node, (ast.FunctionDef, ast.ClassDef)):
            members = {n.name for n in node.body if isinstance(n, ast.FunctionDef)
                       and not n.name.startswith("_")} if isinstance(node, ast.ClassDef) else set()
            names[node.name] = members
        elif isinstance(node, ast.AnnAssign):
            names[node.target.id] = set()
    return {k: v for k, v in names.items() if not k.startswith("_")}


def test_the_stubs_name_what_the_extension_holds():
    stubs = stub_names(_kynex)
    public = {name for name in dir(_kynex) if not name.startswith("_")}
    assert set(stubs) == public
    for name, members in stubs.items():
        value = getattr(_kynex, name)
        if inspect.isclass(value) and not issubclass(value, Exception):
            assert members == {m for m in dir(value) if not m.startswith("_")}, name


def test_every_name_of_the_package_is_documented():
    for name in kynex.__all__:
        value = getattr(kynex, name)
        if callable(value):
            assert (value.__doc__ or "").strip(), name
            for member, attr in vars(value).items() if inspect.isclass(value) else ():
                if not member.startswith("_") and callable(attr):
                    assert (attr.__doc__ or "").strip(), f"{name}.{member}"
