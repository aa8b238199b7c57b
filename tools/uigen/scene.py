"""UI objects for the canvas: rect nodes (anchored position and size, anchors at the
parent's centre) and the widget makers. The tree and its JSON are tools/scenetree.py.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

from scenetree import Asset, SceneNode  # noqa: E402,F401

# TextAnchor values of engine/ui/Text.h.
MIDDLE_LEFT, MIDDLE_CENTER, MIDDLE_RIGHT = 3, 4, 5


class Node(SceneNode):
    def __init__(self, name, pos=(0, 0), size=(0, 0), active=True, rect=True,
                 position=None):
        super().__init__(name, active)
        self.pos, self.size = pos, size
        self.rect = rect
        self.position = position  # local 3D position of a plain node

    def placement(self):
        if self.rect:
            return {"rect": {"anchoredPosition": list(self.pos), "sizeDelta": list(self.size)}}
        if self.position is not None:
            return {"position": list(self.position)}
        return {}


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


TAP_SOUND = "Audio/Tap"  # written by tools/sfxgen
REFUSE_SOUND = "Audio/Refuse"  # a tap on a button that cannot be used now


def label(parent, name, text, pos, size, font=40, colour="#FFFFFFFF", align=MIDDLE_CENTER,
          active=True, fit_down_to=None):
    """`fit_down_to`: for a text the game writes that must stay on one line, the least
    size it may shrink to so as to fit its rect."""
    node = parent.add(Node(name, pos, size, active))
    fields = dict(color=colour, raycastTarget=False, text=text, fontSize=font, alignment=align)
    if fit_down_to:
        fields.update(resizeTextForBestFit=True, resizeTextMinSize=fit_down_to)
    return node.comp("Text", **fields)


def picture(parent, name, sprite, pos, size, active=True, colour=None):
    return image(parent.add(Node(name, pos, size, active)), sprite, colour)


def button(parent, name, sprite, pos, size, active=True, sound=TAP_SOUND):
    """`sound`: the clip a click plays, or None for a button that sounds on its own."""
    node = parent.add(Node(name, pos, size, active))
    fields = {"clickSound": sound} if sound else {}
    fields["refuseSound"] = REFUSE_SOUND
    return image(node, sprite, hit=True).comp("Button", **fields)


def group(parent, name, pos=(0, 0), size=(1080, 1920), active=True):
    return parent.add(Node(name, pos, size, active))
