"""Scene objects built in Python, written in the engine's prefab/scene JSON shape;
shared by the asset tools (uigen, worldgen).

A node knows its parent, so a component field holding another node becomes
{"ref": "<path from the file's root>"} only when the file is written (references
cannot go stale when the tree is rearranged), and a field holding an Asset becomes
{"asset": path}. Each tool's node says how it is placed (placement()): a UI rect, or
a 3D position, rotation and scale.
"""


class Asset:
    def __init__(self, path):
        self.path = path


class SceneNode:
    def __init__(self, name, active=True, tag=""):
        self.name, self.active, self.tag = name, active, tag
        self.parent = None
        self.children = []
        self.components = []

    def add(self, child):
        child.parent = self
        self.children.append(child)
        return child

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

    def walk(self):
        yield self
        for child in self.children:
            yield from child.walk()

    def placement(self):
        """The object's placement keys; none by default."""
        return {}

    def to_json(self):
        out = {"name": self.name}
        if self.tag:
            out["tag"] = self.tag
        if not self.active:
            out["active"] = False
        out.update(self.placement())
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
    if isinstance(value, SceneNode):
        return {"ref": value.path()}
    if isinstance(value, Asset):
        return {"asset": value.path}
    if isinstance(value, list):
        return [_value(v) for v in value]
    if isinstance(value, dict):
        return {k: _value(v) for k, v in value.items()}
    return value
