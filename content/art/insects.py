"""The insects of the game, drawn from one parametric body so that every kind shares a style.

An insect faces right and fits a box of 24 by 24 units centred on (0, 0). It is made of three
parts, so the animations can flap the wings: the back wing, the body and the front wing.
"""

from palette import (OUTLINE, WHITE, NECTAR, NECTAR_DARK, NECTAR_LIGHT, LEAF, LEAF_DARK, LEAF_LIGHT,
                     RED, RED_DARK, EARTH, PURPLE, PURPLE_LIGHT, BLUE, BLUE_LIGHT, BLUE_DARK, GREY,
                     GREY_DARK, PINK, PINK_DARK, YELLOW_BRIGHT, WATER_LIGHT, WOOD, WOOD_DARK, JUNGLE,
                     YELLOW, ORANGE, CREAM)
from shapes import LINE, circle, ellipse, fmt, group, path, polygon

WING_GLASS = "#e8f7ff"


class Kind:
    def __init__(self, name, body, light, dark, head=None, stripes=None, wings="round",
                 wing=WING_GLASS, wing_opacity=0.8, length=1.0, spots=None, glow=None, shell=False,
                 sting=False, tail=False, beak=False):
        self.name = name
        self.body, self.light, self.dark = body, light, dark
        self.head = head or dark
        self.stripes = stripes
        self.wings = wings
        self.wing = wing
        self.wing_opacity = wing_opacity
        self.length = length
        self.spots = spots
        self.glow = glow
        self.shell = shell
        self.sting = sting
        self.tail = tail
        self.beak = beak


KINDS = {kind.name: kind for kind in [
    Kind("Fly", "#4a5a6a", "#8aa0b5", "#26313b", stripes=None, wings="long", length=0.9),
    Kind("Mosquito", "#b07a4a", "#e0b58a", "#6a4424", wings="long", length=1.15),
    Kind("Butterfly", PURPLE, PURPLE_LIGHT, "#3e1660", wings="butterfly", wing="#ff9fd4",
         wing_opacity=1.0, length=0.9),
    Kind("Wasp", NECTAR, NECTAR_LIGHT, NECTAR_DARK, head=EARTH, stripes=EARTH, wings="long",
         length=1.1, sting=True),
    Kind("Bee", NECTAR, NECTAR_LIGHT, NECTAR_DARK, head=EARTH, stripes=EARTH, wings="round",
         length=0.95),
    Kind("Ladybug", RED, "#ff8a5c", RED_DARK, head=EARTH, spots=EARTH, wings="round", shell=True),
    Kind("Firefly", "#5a4a2a", "#8a7a4a", EARTH, glow=YELLOW_BRIGHT, wings="long"),
    Kind("Dragonfly", BLUE, BLUE_LIGHT, BLUE_DARK, wings="long", length=1.3, tail=True),
    Kind("Beetle", "#2f7a3a", LEAF_LIGHT, "#16401d", head=EARTH, wings="round", shell=True),
    Kind("Colibri", JUNGLE, "#3fd0a0", "#064a37", head=JUNGLE, wings="long", beak=True,
         wing="#9fe8d0", wing_opacity=1.0),
    Kind("Moth", "#c8b89a", CREAM, "#7a6a4e", wings="butterfly", wing="#e8dcc0", wing_opacity=1.0),
    Kind("Icefly", WATER_LIGHT, WHITE, BLUE, head=BLUE_DARK, wings="long", wing="#dff6ff"),
    Kind("Cicada", LEAF, LEAF_LIGHT, LEAF_DARK, head=LEAF_DARK, wings="long", length=1.1),
    Kind("Mantis", "#7ac943", "#b6e98a", "#3f7a1a", head="#5aa32a", wings="long", length=1.3,
         sting=False),
    Kind("Bumblebee", ORANGE, NECTAR_LIGHT, WOOD_DARK, head=EARTH, stripes=EARTH, wings="round",
         length=1.05),
    Kind("Cricket", WOOD, "#f5c58a", WOOD_DARK, head=WOOD_DARK, wings="long"),
    Kind("Lovebug", PINK, "#ffc2da", PINK_DARK, head=PINK_DARK, spots=WHITE, wings="round",
         shell=True),
    Kind("Grasshopper", "#a8d42a", "#d8f07a", "#5c7a10", head="#7aa018", wings="long", length=1.25),
]}


def _wing(kind, front):
    offset = 1.0 if front else -1.5
    if kind.wings == "butterfly":
        upper = ellipse(-1 + offset * 0.3, -6.5, 6.5, 5.2, kind.wing, OUTLINE, rotate=-25)
        lower = ellipse(-3 + offset * 0.3, -2.5, 4.2, 3.4, kind.wing, OUTLINE, rotate=20)
        dots = circle(-2 + offset * 0.3, -7, 1.6, kind.body, None, opacity=0.8)
        return group(lower + upper + dots, opacity=None if front else 0.85)
    if kind.wings == "long":
        body = ellipse(-2 + offset * 0.4, -5.2, 6.5, 2.4, kind.wing, OUTLINE, rotate=-20,
                       opacity=None)
        vein = path(f"M{fmt(2.5 + offset * 0.4)} -3.6 Q{fmt(-2 + offset * 0.4)} -5.8 "
                    f"{fmt(-7 + offset * 0.4)} -7", None, OUTLINE, LINE * 0.4)
        return group(body + vein, opacity=kind.wing_opacity if front else kind.wing_opacity * 0.8)
    body = ellipse(-0.5 + offset * 0.5, -5.5, 4.2, 3.6, kind.wing, OUTLINE, rotate=-15)
    return group(body, opacity=kind.wing_opacity if front else kind.wing_opacity * 0.8)


def wing_back(kind):
    return _wing(kind, False)


def wing_front(kind):
    return _wing(kind, True)


def body(kind):
    length = 7.0 * kind.length
    parts = ""
    if kind.glow:
        parts += circle(-length * 0.55, 1, 5.5, kind.glow, None, opacity=0.45)
        parts += circle(-length * 0.55, 1, 3.5, kind.glow, None, opacity=0.7)
    if kind.tail:
        parts += path(f"M{fmt(-length * 0.4)} 0.5 L{fmt(-length * 1.3)} 1.3", None, OUTLINE, 3.0)
        parts += path(f"M{fmt(-length * 0.4)} 0.5 L{fmt(-length * 1.3)} 1.3", None, kind.body, 1.6)
    legs = ""
    for i, x in enumerate((-1.5, 0.5, 2.5)):
        legs += path(f"M{fmt(x)} 2.5 Q{fmt(x - 0.8)} 5 {fmt(x - 1.6 + i * 0.4)} 6.2", None, OUTLINE,
                     LINE * 0.7)
    parts += legs
    abdomen = ellipse(-length * 0.45, 1, length * 0.62, 3.6, kind.body, OUTLINE)
    parts += abdomen
    if kind.stripes:
        for i in range(3):
            x = -length * 0.2 - i * length * 0.3
            parts += path(f"M{fmt(x)} -2.2 Q{fmt(x - 0.6)} 1 {fmt(x)} 4.3", None, kind.stripes, 1.3)
    if kind.shell:
        parts += ellipse(-length * 0.35, 0, length * 0.72, 4.6, kind.body, OUTLINE)
        parts += path(f"M{fmt(0.2)} -4.2 L{fmt(0.2)} 4.4", None, OUTLINE, LINE * 0.7)
        parts += ellipse(-length * 0.6, -2.2, length * 0.3, 1.3, kind.light, None, opacity=0.7)
    if kind.spots:
        for x, y in ((-length * 0.6, -1.5), (-length * 0.25, 1.8), (-length * 0.75, 2.0),
                     (-length * 0.3, -2.4)):
            parts += circle(x, y, 1.0, kind.spots, None)
    parts += ellipse(-length * 0.5, -1.2, length * 0.35, 1.1, kind.light, None, opacity=0.55)
    parts += ellipse(1.8, 0.2, 2.6, 2.6, kind.dark, OUTLINE)  # thorax
    head_x = 4.6 * min(kind.length, 1.1)
    parts += circle(head_x, -0.8, 2.9, kind.head, OUTLINE)
    if kind.beak:
        parts += polygon([(head_x + 2.2, -1.2), (head_x + 7.5, -0.2), (head_x + 2.3, 0.3)], EARTH)
    parts += path(f"M{fmt(head_x + 0.5)} -3.4 Q{fmt(head_x + 1.5)} -7 {fmt(head_x + 3.5)} -7.3",
                  None, OUTLINE, LINE * 0.6)
    parts += circle(head_x + 3.6, -7.3, 0.6, OUTLINE, None)
    parts += circle(head_x + 1.2, -1.4, 1.25, WHITE, OUTLINE, LINE * 0.5)
    parts += circle(head_x + 1.55, -1.3, 0.6, OUTLINE, None)
    parts += circle(head_x + 1.3, -1.7, 0.25, WHITE, None)
    return parts


def sting(kind):
    """The wasp's sting: a piece of its own, because the game moves it when the wasp turns."""
    length = 7.0 * kind.length
    return polygon([(-length - 0.5, 0.4), (-length - 3.2, 1.6), (-length - 0.3, 2.2)], EARTH)


def whole(kind):
    return wing_back(kind) + (sting(kind) if kind.sting else "") + body(kind) + wing_front(kind)
