"""3D scene objects for the world: positions are local, rotations local Euler angles
in degrees (z, then x, then y), as the engine reads them. The tree and its JSON are
tools/scenetree.py.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

from scenetree import Asset, SceneNode  # noqa: E402,F401


class Node(SceneNode):
    def __init__(self, name, position=(0, 0, 0), rotation=(0, 0, 0), scale=(1, 1, 1),
                 tag="", active=True):
        super().__init__(name, active, tag)
        self.position, self.rotation, self.scale = position, rotation, scale

    def child(self, name, **placement):
        return self.add(Node(name, **placement))

    def placement(self):
        out = {}
        if tuple(self.position) != (0, 0, 0):
            out["position"] = list(self.position)
        if tuple(self.rotation) != (0, 0, 0):
            out["rotation"] = list(self.rotation)
        if tuple(self.scale) != (1, 1, 1):
            out["scale"] = list(self.scale)
        return out


# MeshRenderer shapes (engine/render/MeshRenderer.h): sizes at scale 1 are a unit
# cube, a sphere of diameter 1, and capsule and cylinder of diameter 1, height 2.
CUBE, SPHERE, CAPSULE, CYLINDER = 0, 1, 2, 3
QUAD = 5  # 1 x 1 in x-y facing -z, drawn from both sides


def mesh(parent, name, shape, colour, position=(0, 0, 0), scale=(1, 1, 1), rotation=(0, 0, 0),
         active=True):
    node = parent.add(Node(name, position=position, rotation=rotation, scale=scale,
                           active=active))
    return node.comp("MeshRenderer", shape=shape, color=colour)


def row(parent, name, shape, colours, position, scale, step, rotation=(0, 0, 0)):
    """A row of one shape: copy i at i x `step` (metres along the node's axes) in
    colours[i]; a colour with alpha 00 leaves its place empty."""
    node = parent.add(Node(name, position=position, rotation=rotation, scale=scale))
    return node.comp("MeshRenderer", shape=shape, color=colours[0],
                     copies=[{"color": c} for c in colours], copyStep=list(step))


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
