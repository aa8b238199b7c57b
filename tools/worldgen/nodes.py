"""Scene objects built in Python and written in the engine's prefab/scene JSON shape.

A Node knows its parent, so a component field holding another Node becomes
{"ref": "<path from the file's root>"} only when the file is written, and a field
holding an Asset becomes {"asset": path}. Positions are local, rotations local Euler
angles in degrees (z, then x, then y), as the engine reads them.
"""


class Asset:
    def __init__(self, path):
        self.path = path


class Node:
    def __init__(self, name, position=(0, 0, 0), rotation=(0, 0, 0), scale=(1, 1, 1),
                 tag="", active=True):
        self.name = name
        self.position, self.rotation, self.scale = position, rotation, scale
        self.tag, self.active = tag, active
        self.parent = None
        self.children = []
        self.components = []

    def add(self, child):
        child.parent = self
        self.children.append(child)
        return child

    def child(self, name, **placement):
        return self.add(Node(name, **placement))

    def comp(self, type_name, enabled=True, **fields):
        self.components.append((type_name, enabled, fields))
        return self

    def find(self, path):
        """The node at "a/b" below this one, or None."""
        node = self
        for step in path.split("/"):
            node = next((c for c in node.children if c.name == step), None)
            if node is None:
                return None
        return node

    def path(self):
        return self.name if self.parent is None else self.parent.path() + "/" + self.name

    def to_json(self):
        out = {"name": self.name}
        if self.tag:
            out["tag"] = self.tag
        if not self.active:
            out["active"] = False
        if tuple(self.position) != (0, 0, 0):
            out["position"] = list(self.position)
        if tuple(self.rotation) != (0, 0, 0):
            out["rotation"] = list(self.rotation)
        if tuple(self.scale) != (1, 1, 1):
            out["scale"] = list(self.scale)
        if self.components:
            out["components"] = [_component(t, e, f) for t, e, f in self.components]
        if self.children:
            out["children"] = [c.to_json() for c in self.children]
        return out


def _component(type_name, enabled, fields):
    entry = {"type": type_name}
    if not enabled:
        entry["enabled"] = False
    entry.update({k: _value(v) for k, v in fields.items()})
    return entry


def _value(value):
    if isinstance(value, Node):
        return {"ref": value.path()}
    if isinstance(value, Asset):
        return {"asset": value.path}
    if isinstance(value, list):
        return [_value(v) for v in value]
    if isinstance(value, dict):
        return {k: _value(v) for k, v in value.items()}
    return value


# MeshRenderer shapes (engine/render/MeshRenderer.h): sizes at scale 1 are a unit
# cube, a sphere of diameter 1, and capsule and cylinder of diameter 1, height 2.
CUBE, SPHERE, CAPSULE, CYLINDER = 0, 1, 2, 3


def mesh(parent, name, shape, colour, position=(0, 0, 0), scale=(1, 1, 1), rotation=(0, 0, 0),
         active=True):
    node = parent.add(Node(name, position=position, rotation=rotation, scale=scale,
                           active=active))
    return node.comp("MeshRenderer", shape=shape, color=colour)


def box_from(parent, name, colour, lo, hi):
    """A cube filling the axis-aligned box lo..hi of the parent's space."""
    centre = tuple((a + b) / 2 for a, b in zip(lo, hi))
    size = tuple(b - a for a, b in zip(lo, hi))
    return mesh(parent, name, CUBE, colour, centre, size)


def trigger(node, size, centre=(0, 0, 0)):
    """A trigger box on the node: `size` in the node's units around `centre`."""
    return node.comp("BoxCollider", isTrigger=True, center=list(centre), size=list(size))


def particles(node, colour, rate_over_time=0, rate_over_distance=0, lifetime=0.5):
    return node.comp("ParticleSystem", startColor=colour, startLifetime=lifetime,
                     emission={"rateOverTime": rate_over_time,
                               "rateOverDistance": rate_over_distance})
