"""Scene-file objects built in Python, written in the engine's JSON shape.

A Node knows its parent, so a component field that holds another Node is written as
{"ref": "<path from the file's root>"} when the file is written: references cannot
go stale when the tree is rearranged. Sprite paths become {"asset": path}.
"""

# TextAnchor values of engine/ui/Text.h.
MIDDLE_LEFT, MIDDLE_CENTER, MIDDLE_RIGHT = 3, 4, 5


class Asset:
    def __init__(self, path):
        self.path = path


class Node:
    def __init__(self, name, pos=(0, 0), size=(0, 0), active=True, rect=True,
                 position=None):
        self.name = name
        self.pos, self.size = pos, size
        self.active, self.rect = active, rect
        self.position = position  # local 3D position of a plain node
        self.parent = None
        self.children = []
        self.components = []

    def add(self, child):
        child.parent = self
        self.children.append(child)
        return child

    def comp(self, type_name, **fields):
        self.components.append((type_name, fields))
        return self

    def path(self):
        return self.name if self.parent is None else self.parent.path() + "/" + self.name

    def walk(self):
        yield self
        for child in self.children:
            yield from child.walk()

    def to_json(self):
        out = {"name": self.name}
        if not self.active:
            out["active"] = False
        if self.rect:
            out["rect"] = {"anchoredPosition": list(self.pos), "sizeDelta": list(self.size)}
        elif self.position is not None:
            out["position"] = list(self.position)
        if self.components:
            out["components"] = [dict({"type": t}, **{k: _value(v) for k, v in f.items()})
                                 for t, f in self.components]
        if self.children:
            out["children"] = [c.to_json() for c in self.children]
        return out


def _value(value):
    if isinstance(value, Node):
        return {"ref": value.path()}
    if isinstance(value, Asset):
        return {"asset": value.path}
    if isinstance(value, list):
        return [_value(v) for v in value]
    return value


# Widget makers. Every graphic that is not meant to be tapped passes the pointer through,
# so labels, icons and effects never cover a button.

def image(node, sprite=None, colour=None, hit=False, fill=None):
    fields = {}
    if colour:
        fields["color"] = colour
    fields["raycastTarget"] = hit
    if sprite:
        fields["sprite"] = Asset(sprite)
    if fill is not None:
        fields["fillAmount"] = fill
    return node.comp("Image", **fields)


def label(parent, name, text, pos, size, font=40, colour="#FFFFFFFF", align=MIDDLE_CENTER,
          active=True):
    node = parent.add(Node(name, pos, size, active))
    return node.comp("Text", color=colour, raycastTarget=False, text=text, fontSize=font,
                     alignment=align)


def picture(parent, name, sprite, pos, size, active=True, colour=None):
    return image(parent.add(Node(name, pos, size, active)), sprite, colour)


def button(parent, name, sprite, pos, size, active=True):
    node = parent.add(Node(name, pos, size, active))
    return image(node, sprite, hit=True).comp("Button")


def group(parent, name, pos=(0, 0), size=(1080, 1920), active=True):
    return parent.add(Node(name, pos, size, active))
