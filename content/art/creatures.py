"""The plant's parts and the effect pieces that the animations move."""

import glyphs
from palette import *  # noqa: F401,F403
from shapes import (LINE, circle, drop, ellipse, fmt, group, leaf, path, polygon, rect, soft_shadow,
                    sparkle, star_points)

ARMOR = "#9aa7b0"
ARMOR_LIGHT = "#dfe8ee"
ARMOR_DARK = "#56636c"


def plant_head(mouth, armored=False, dead=False):
    """The flower head, facing up: mouth 0 closed, 0.5 half open, 1 wide open."""
    def draw(w, h):
        cx = w / 2
        base = GREY if dead else RED
        light = "#d0d0d0" if dead else "#ff8a5c"
        dark = GREY_DARK if dead else RED_DARK
        body = ""
        if mouth:
            body += ellipse(cx, h * 0.45, w * 0.2 * mouth + 1, mouth * h * 0.22 + 1, dark, OUTLINE)
        body += _jaws_open(w, h, mouth, base, light)
        if armored:
            body += path(f"M{fmt(cx - w * 0.42)} {fmt(h * 0.6)} Q{fmt(cx)} {fmt(h * 1.02)} "
                         f"{fmt(cx + w * 0.42)} {fmt(h * 0.6)} L{fmt(cx + w * 0.36)} {fmt(h * 0.82)} "
                         f"Q{fmt(cx)} {fmt(h * 1.05)} {fmt(cx - w * 0.36)} {fmt(h * 0.82)} Z", ARMOR)
            body += circle(cx, h * 0.12, w * 0.07, ARMOR_LIGHT)
            for x in (-0.28, 0, 0.28):
                body += circle(cx + x * w, h * 0.84, w * 0.025, ARMOR_LIGHT, None)
        if dead:
            for side in (-1, 1):
                body += path(f"M{fmt(cx + side * w * 0.1)} {fmt(h * 0.5)} l{fmt(side * w * 0.1)} "
                             f"{fmt(h * 0.08)} m0 {fmt(-h * 0.08)} l{fmt(-side * w * 0.1)} "
                             f"{fmt(h * 0.08)}", None, OUTLINE, LINE)
        # The open jaws reach past the box: the head is drawn at 80 % inside it.
        return group(body, translate=(w * 0.1, h * 0.12), scale=0.8)
    return draw


def _jaws_open(w, h, mouth, base, light):
    cx = w / 2
    body = ""
    for side in (-1, 1):
        spread = side * w * 0.18 * mouth
        jaw = path(f"M{fmt(cx)} {fmt(h * 0.92)} Q{fmt(cx + side * w * 0.52 + spread)} {fmt(h * 0.85)} "
                   f"{fmt(cx + side * w * 0.45 + spread)} {fmt(h * 0.32)} Q{fmt(cx + side * w * 0.3 + spread)} "
                   f"{fmt(h * 0.06)} {fmt(cx + side * w * 0.08 + spread)} {fmt(h * 0.2)} Q{fmt(cx + side * w * 0.2)} "
                   f"{fmt(h * 0.55)} {fmt(cx)} {fmt(h * 0.92)} Z", base)
        for i in range(4):
            y = h * (0.24 + i * 0.14)
            x = cx + side * w * (0.1 + i * 0.04) + spread * (1 - i * 0.2)
            jaw += polygon([(x, y), (x - side * w * 0.08, y + h * 0.03), (x, y + h * 0.07)], WHITE,
                           OUTLINE, LINE * 0.5)
        jaw += circle(cx + side * w * 0.3 + spread, h * 0.55, w * 0.05, light, None)
        jaw += ellipse(cx + side * w * 0.34 + spread, h * 0.3, w * 0.05, h * 0.09, WHITE, None,
                       opacity=0.45)
        body += jaw
    return body


def plant_stem(w, h):
    body = path(f"M{fmt(w / 2)} {fmt(h)} Q{fmt(w * 0.2)} {fmt(h * 0.5)} {fmt(w / 2)} 0", None, OUTLINE,
                w * 0.5)
    body += path(f"M{fmt(w / 2)} {fmt(h)} Q{fmt(w * 0.2)} {fmt(h * 0.5)} {fmt(w / 2)} 0", None, LEAF,
                 w * 0.34)
    body += path(f"M{fmt(w * 0.45)} {fmt(h * 0.9)} Q{fmt(w * 0.2)} {fmt(h * 0.5)} {fmt(w * 0.42)} "
                 f"{fmt(h * 0.1)}", None, LEAF_LIGHT, w * 0.08)
    return body


def plant_leaves(front, armored=False, dead=False):
    def draw(w, h):
        base, light, dark = (GREY, "#c9c9cc", GREY_DARK) if dead else \
            ((LEAF, LEAF_LIGHT, LEAF_DARK) if front else (JUNGLE_LIGHT, LEAF_LIGHT, JUNGLE))
        body = ""
        angles = (-160, -20, -130, -50) if front else (-175, -5, -145, -35, -90)
        for i, angle in enumerate(angles):
            length = w * (0.5 if front else 0.55) * (1 - 0.12 * (i // 2))
            body += leaf(w / 2, h * 0.95, length, h * 0.16, angle, base, light, dark)
        if armored:
            for angle in angles[:2]:
                body += leaf(w / 2, h * 0.95, w * 0.2, h * 0.08, angle, ARMOR, ARMOR_LIGHT, ARMOR_DARK)
        return body
    return draw


def plant_bush(w, h):
    body = ""
    for x, y, r in ((0.25, 0.65, 0.26), (0.75, 0.65, 0.26), (0.5, 0.5, 0.32), (0.5, 0.75, 0.3)):
        body += ellipse(w * x, h * y, w * r, h * r * 0.9, LEAF_DARK)
    body += ellipse(w * 0.4, h * 0.38, w * 0.12, h * 0.06, LEAF, None, opacity=0.9)
    return body


def plant_shadow(w, h):
    return ellipse(w / 2, h / 2, w * 0.48, h * 0.45, SHADOW, None, opacity=0.3)


def snowflake(w, h):
    body = ""
    for i in range(6):
        arm = (f"M0 0 L0 {fmt(-h * 0.46)} M0 {fmt(-h * 0.28)} L{fmt(w * 0.12)} {fmt(-h * 0.4)} "
               f"M0 {fmt(-h * 0.28)} L{fmt(-w * 0.12)} {fmt(-h * 0.4)}")
        body += group(path(arm, None, BLUE_DARK, LINE * 2.6) + path(arm, None, WHITE, LINE * 1.4),
                      translate=(w / 2, h / 2), rotate=i * 60)
    return body


def smoke_puff(w, h):
    body = ""
    for x, y, r in ((0.35, 0.6, 0.3), (0.62, 0.55, 0.28), (0.5, 0.35, 0.3)):
        body += circle(w * x, h * y, w * r, "#e8e8e8", None, opacity=0.85)
    return body + circle(w * 0.42, h * 0.35, w * 0.1, WHITE, None, opacity=0.8)


def flame(w, h):
    body = path(f"M{fmt(w / 2)} 0 Q{fmt(w)} {fmt(h * 0.5)} {fmt(w * 0.75)} {fmt(h * 0.85)} "
                f"Q{fmt(w / 2)} {fmt(h)} {fmt(w * 0.25)} {fmt(h * 0.85)} Q0 {fmt(h * 0.5)} {fmt(w / 2)} 0 Z",
                ORANGE, OUTLINE, LINE * 0.6)
    return body + path(f"M{fmt(w / 2)} {fmt(h * 0.3)} Q{fmt(w * 0.75)} {fmt(h * 0.6)} {fmt(w / 2)} "
                       f"{fmt(h * 0.85)} Q{fmt(w * 0.25)} {fmt(h * 0.6)} {fmt(w / 2)} {fmt(h * 0.3)} Z",
                       YELLOW_BRIGHT, None)


def nectar_drop(w, h):
    return drop(w / 2, h / 2, w * 0.8, h * 0.92, NECTAR, NECTAR_LIGHT, NECTAR_DARK)


def armor_shell(w, h):
    body = path(f"M{fmt(w * 0.05)} {fmt(h * 0.55)} Q{fmt(w * 0.5)} {fmt(-h * 0.15)} {fmt(w * 0.95)} "
                f"{fmt(h * 0.55)} Q{fmt(w * 0.5)} {fmt(h * 1.1)} {fmt(w * 0.05)} {fmt(h * 0.55)} Z", ARMOR)
    body += path(f"M{fmt(w * 0.5)} {fmt(h * 0.08)} L{fmt(w * 0.5)} {fmt(h * 0.85)}", None, ARMOR_DARK,
                 LINE)
    body += ellipse(w * 0.32, h * 0.3, w * 0.12, h * 0.07, ARMOR_LIGHT, None, rotate=-30)
    return body


def spark(w, h):
    return sparkle(w / 2, h / 2, min(w, h) / 2, YELLOW_BRIGHT)


def lamp_body(w, h):
    body = path(f"M{fmt(w * 0.3)} {fmt(h * 0.12)} L{fmt(w * 0.7)} {fmt(h * 0.12)} L{fmt(w * 0.62)} "
                f"{fmt(h * 0.3)} L{fmt(w * 0.38)} {fmt(h * 0.3)} Z", GREY_DARK)
    body += circle(w / 2, h * 0.58, w * 0.36, YELLOW_BRIGHT)
    body += ellipse(w * 0.38, h * 0.48, w * 0.08, h * 0.12, WHITE, None, opacity=0.8)
    body += path(f"M{fmt(w * 0.42)} {fmt(h * 0.6)} q{fmt(w * 0.08)} {fmt(-h * 0.12)} {fmt(w * 0.16)} 0",
                 None, NECTAR_DARK, LINE * 0.8)
    return body + rect(w * 0.44, 0, w * 0.12, h * 0.14, w * 0.02, GREY)


def lamp_glow(w, h):
    return circle(w / 2, h / 2, w * 0.48, YELLOW_BRIGHT, None, opacity=0.3) + \
        circle(w / 2, h / 2, w * 0.3, YELLOW_BRIGHT, None, opacity=0.4)


def bolt(w, h):
    d = (f"M{fmt(w * 0.55)} 0 L{fmt(w * 0.15)} {fmt(h * 0.5)} L{fmt(w * 0.45)} {fmt(h * 0.5)} "
         f"L{fmt(w * 0.3)} {fmt(h)} L{fmt(w * 0.85)} {fmt(h * 0.4)} L{fmt(w * 0.55)} {fmt(h * 0.4)} "
         f"L{fmt(w * 0.75)} 0 Z")
    return path(d, YELLOW_BRIGHT, NECTAR_DARK, LINE)


def heart(w, h):
    return group(glyphs.heart(min(w, h), PINK), translate=(w / 2, h / 2))


def splat(color):
    def draw(w, h):
        points = star_points(w / 2, h / 2, w * 0.48, w * 0.28, 9)
        body = polygon(points, color, OUTLINE, LINE * 0.6)
        return body + circle(w / 2, h / 2, w * 0.2, WHITE, None, opacity=0.5)
    return draw


def blob(color):
    def draw(w, h):
        return circle(w / 2, h / 2, min(w, h) * 0.45, color, OUTLINE, LINE * 0.5)
    return draw


def collision_dot(w, h):
    return ""
