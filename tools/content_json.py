"""JSON for the game's assets as the content tools write it: two-space indents with short lists of
numbers on one line (a position or a colour reads as one value), and the object tree of a template."""

import json
import os
import re

_NUMBER_LIST = re.compile(r"\[\s+([-0-9.e,\s]+?)\s+\]")


def dumps(value):
    text = json.dumps(value, indent=2)
    return _NUMBER_LIST.sub(lambda m: "[" + ", ".join(x.strip() for x in m.group(1).split(",")) + "]", text)


def write(path, value):
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with open(path, "w") as f:
        f.write(dumps(value) + "\n")


def node(name, pos=None, rot=None, scale=None, components=None, children=None, layer=None, active=None,
         rot_digits=2, scale_digits=None):
    """One object of a template: positions rounded to 4 places, rotations to rot_digits; a list scale
    is rounded to scale_digits when given."""
    n = {"name": name}
    if layer:
        n["layer"] = layer
    if active is not None:
        n["active"] = active
    transform = {}
    if pos:
        transform["position"] = [round(v, 4) for v in pos]
    if rot:
        transform["rotation"] = [round(v, rot_digits) for v in rot]
    if scale:
        if scale_digits is not None and isinstance(scale, (list, tuple)):
            scale = [round(v, scale_digits) for v in scale]
        transform["scale"] = scale
    if transform:
        n["transform"] = transform
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n
