"""Interface pictures: buttons, counters, stars, pop-up panels, indicators and the like.

Each function takes the picture's box (w, h) in design units and returns its SVG body.
"""

import glyphs
from palette import *  # noqa: F401,F403 - the palette is the vocabulary of every picture
from shapes import (LINE, circle, drop, ellipse, fmt, group, panel, path, polygon, rect, soft_shadow,
                    sparkle, star, star_points, text)


def round_button(family, glyph):
    base, light, dark = family

    def draw(w, h):
        r = min(w, h) / 2 - LINE
        body = circle(w / 2, h / 2 + LINE * 0.8, r, dark)
        body += circle(w / 2, h / 2, r, base)
        body += ellipse(w / 2, h / 2 - r * 0.45, r * 0.65, r * 0.32, light, None, opacity=0.75)
        body += group(glyph(r * 1.15), translate=(w / 2, h / 2 + r * 0.05))
        return body
    return draw


def pill_button(family, glyph=None, label=None):
    base, light, dark = family

    def draw(w, h):
        body = panel(LINE, LINE, w - 2 * LINE, h - 2 * LINE, (h - 2 * LINE) / 2, base, light, dark)
        if glyph:
            body += group(glyph(h * 0.62), translate=(w / 2, h / 2))
        if label:
            body += text(w / 2, h * 0.66, label, h * 0.5)
        return body
    return draw


def glyph_only(glyph):
    def draw(w, h):
        return group(glyph(min(w, h)), translate=(w / 2, h / 2))
    return draw


def star_picture(base, light, dark):
    def draw(w, h):
        return star(w / 2, h / 2 + h * 0.03, min(w, h) * 0.47, base, light, dark)
    return draw


def drop_picture(base, light, dark, up=False):
    def draw(w, h):
        body = drop(w / 2, h / 2, w * 0.8, h * 0.92, base, light, dark)
        if up:
            body += group(glyphs.arrow(w * 0.45), translate=(w / 2, h * 0.62))
        return body
    return draw


def big_drops(w, h):
    body = drop(w * 0.36, h * 0.55, w * 0.5, h * 0.75, WATER, WATER_LIGHT, WATER_DARK)
    body += drop(w * 0.7, h * 0.4, w * 0.36, h * 0.55, WATER, WATER_LIGHT, WATER_DARK)
    return body + drop(w * 0.68, h * 0.8, w * 0.22, h * 0.3, WATER, WATER_LIGHT, WATER_DARK)


def water_can(w, h):
    body = path(f"M{fmt(w * 0.62)} {fmt(h * 0.45)} L{fmt(w * 0.95)} {fmt(h * 0.15)} L{fmt(w * 0.98)} "
                f"{fmt(h * 0.25)} L{fmt(w * 0.7)} {fmt(h * 0.62)} Z", WATER_DARK)
    body += path(f"M{fmt(w * 0.22)} {fmt(h * 0.35)} Q{fmt(w * 0.02)} {fmt(h * 0.2)} {fmt(w * 0.12)} "
                 f"{fmt(h * 0.7)}", None, OUTLINE, LINE * 2.2)
    body += rect(w * 0.15, h * 0.3, w * 0.55, h * 0.62, w * 0.08, WATER)
    body += rect(w * 0.2, h * 0.36, w * 0.12, h * 0.45, w * 0.05, WATER_LIGHT, None, opacity=0.7)
    body += path(f"M{fmt(w * 0.22)} {fmt(h * 0.3)} Q{fmt(w * 0.42)} {fmt(h * 0.02)} {fmt(w * 0.62)} "
                 f"{fmt(h * 0.3)}", None, OUTLINE, LINE * 1.6)
    return body


def bar_back(w, h):
    return rect(LINE, LINE, w - 2 * LINE, h - 2 * LINE, (h - 2 * LINE) / 2, EARTH) + \
        rect(w * 0.04, h * 0.55, w * 0.92, h * 0.2, h * 0.1, SHADOW, None, opacity=0.25)


def bar_fill(base, light):
    def draw(w, h):
        body = rect(LINE * 0.5, LINE * 0.5, w - LINE, h - LINE, (h - LINE) / 2, base, None)
        return body + rect(w * 0.03, h * 0.18, w * 0.94, h * 0.28, h * 0.14, light, None, opacity=0.7)
    return draw


def window_panel(base, light, dark, border=WOOD):
    def draw(w, h):
        body = rect(LINE, LINE, w - 2 * LINE, h - 2 * LINE, 10, border)
        body += rect(4, 4, w - 8, h - 8, 8, base, OUTLINE, LINE * 0.6)
        body += rect(8, 8, w - 16, h * 0.1, 5, light, None, opacity=0.5)
        body += rect(8, h - 8 - h * 0.05, w - 16, h * 0.05, 3, dark, None, opacity=0.3)
        return body
    return draw


def line_picture(color):
    def draw(w, h):
        return rect(0, 0, w, h, h / 2, color, None)
    return draw


def case_picture(kind):
    def draw(w, h):
        body = soft_shadow(w / 2, h * 0.9, w * 0.38, h * 0.07)
        if kind == "handful":
            body += path(f"M{fmt(w * 0.1)} {fmt(h * 0.55)} Q{fmt(w * 0.5)} {fmt(h * 1.05)} "
                         f"{fmt(w * 0.9)} {fmt(h * 0.55)} Z", WOOD_LIGHT)
            for x, y in ((0.35, 0.5), (0.55, 0.45), (0.48, 0.6)):
                body += drop(w * x, h * y, w * 0.16, h * 0.22, NECTAR, NECTAR_LIGHT, NECTAR_DARK)
        elif kind == "jar":
            body += rect(w * 0.22, h * 0.25, w * 0.56, h * 0.62, w * 0.12, "#cfeff7", OUTLINE)
            body += rect(w * 0.25, h * 0.45, w * 0.5, h * 0.4, w * 0.1, NECTAR, None)
            body += rect(w * 0.2, h * 0.14, w * 0.6, h * 0.13, w * 0.04, WOOD)
            body += rect(w * 0.3, h * 0.32, w * 0.08, h * 0.45, w * 0.04, WHITE, None, opacity=0.6)
        elif kind == "matchbox":
            body += polygon([(w * 0.1, h * 0.45), (w * 0.6, h * 0.35), (w * 0.9, h * 0.5),
                             (w * 0.4, h * 0.62)], WOOD_LIGHT)
            body += polygon([(w * 0.1, h * 0.45), (w * 0.4, h * 0.62), (w * 0.4, h * 0.85),
                             (w * 0.1, h * 0.68)], WOOD)
            body += polygon([(w * 0.4, h * 0.62), (w * 0.9, h * 0.5), (w * 0.9, h * 0.72),
                             (w * 0.4, h * 0.85)], RED)
            body += polygon([(w * 0.5, h * 0.66), (w * 0.8, h * 0.58), (w * 0.8, h * 0.66),
                             (w * 0.5, h * 0.74)], NECTAR, None)
        else:
            body += rect(w * 0.12, h * 0.35, w * 0.76, h * 0.5, w * 0.06, PURPLE)
            body += rect(w * 0.12, h * 0.35, w * 0.76, h * 0.12, w * 0.05, PURPLE_LIGHT, None)
            body += path(f"M{fmt(w * 0.38)} {fmt(h * 0.35)} L{fmt(w * 0.38)} {fmt(h * 0.25)} "
                         f"L{fmt(w * 0.62)} {fmt(h * 0.25)} L{fmt(w * 0.62)} {fmt(h * 0.35)}", None,
                         OUTLINE, LINE * 1.5)
            body += rect(w * 0.44, h * 0.5, w * 0.12, h * 0.1, w * 0.02, NECTAR)
        return body
    return draw


def badge(base, glyph, ring=WHITE):
    def draw(w, h):
        r = min(w, h) / 2 - LINE
        body = circle(w / 2, h / 2, r, base)
        body += circle(w / 2, h / 2, r * 0.82, None, ring, LINE * 0.5)
        return body + group(glyph(r * 1.1), translate=(w / 2, h / 2))
    return draw


def dot(color, glow=False):
    def draw(w, h):
        r = min(w, h) / 2
        if glow:
            return circle(w / 2, h / 2, r * 0.98, color, None, opacity=0.35) + \
                circle(w / 2, h / 2, r * 0.6, color, None, opacity=0.6)
        return circle(w / 2, h / 2, r - LINE * 0.4, color, OUTLINE, LINE * 0.5) + \
            circle(w / 2 - r * 0.25, h / 2 - r * 0.25, r * 0.25, WHITE, None, opacity=0.7)
    return draw


def number_badge(value, color):
    def draw(w, h):
        body = circle(w / 2, h / 2, min(w, h) / 2 - LINE, color)
        return body + text(w / 2, h * 0.68, value, h * 0.55)
    return draw


def switcher(on):
    def draw(w, h):
        track = LEAF if on else GREY
        body = rect(LINE, LINE, w - 2 * LINE, h - 2 * LINE, (h - 2 * LINE) / 2, track)
        knob_x = w - h / 2 if on else h / 2
        body += circle(knob_x, h / 2, h / 2 - LINE * 1.5, WHITE)
        return body
    return draw


def check_box(active, disabled=False, pressed=False):
    def draw(w, h):
        # A few units wide: the rim scales with the box, so that an empty box stays a box.
        rim = w * 0.09
        base = GREY if disabled else (LEAF_LIGHT if pressed else CREAM)
        body = rect(rim, rim, w - 2 * rim, h - 2 * rim, w * 0.2, base, OUTLINE, rim)
        if active:
            body += group(glyphs.check(w * 0.9), translate=(w / 2, h / 2))
        return body
    return draw


def flower(state):
    """A level flower of the map: closed bud, open flower, or open with one to three stars."""
    def draw(w, h):
        cx, cy = w / 2, h * 0.45
        body = soft_shadow(cx, h * 0.9, w * 0.3, h * 0.06)
        body += path(f"M{fmt(cx)} {fmt(cy)} L{fmt(cx)} {fmt(h * 0.88)}", None, LEAF_DARK, LINE * 2)
        if state == "closed":
            body += ellipse(cx, cy, w * 0.22, h * 0.3, GREY, OUTLINE)
            body += ellipse(cx - w * 0.06, cy - h * 0.08, w * 0.06, h * 0.12, WHITE, None, opacity=0.5)
            return body
        petal = PINK if state == "opened" else NECTAR
        for i in range(6):
            angle = i * 60
            body += group(ellipse(0, -h * 0.2, w * 0.13, h * 0.2, petal, OUTLINE),
                          translate=(cx, cy), rotate=angle)
        body += circle(cx, cy, w * 0.14, NECTAR_DARK if state == "opened" else RED)
        stars = {"1star": 1, "2star": 2, "3star": 3}.get(state, 0)
        for i in range(stars):
            x = cx + (i - (stars - 1) / 2) * w * 0.28
            body += star(x, h * 0.1 + w * 0.02, w * 0.14, NECTAR, NECTAR_LIGHT, NECTAR_DARK)
        return body
    return draw


def logo(w, h):
    body = ""
    body += group(ui_leaf(w * 0.3, h * 0.5, -30), translate=(w * 0.08, h * 0.15))
    body += group(ui_leaf(w * 0.3, h * 0.5, 30, True), translate=(w * 0.62, h * 0.15))
    # The plant's head rests on the title, inside the picture.
    body += text(w / 2 + 1, h * 0.84 + 1.5, "VELMORA", h * 0.42, LEAF_DARK, None)
    body += text(w / 2, h * 0.84, "VELMORA", h * 0.42, LEAF_LIGHT, OUTLINE)
    from creatures import plant_head
    body += group(plant_head(0.6)(h * 0.5, h * 0.5), translate=(w * 0.5 - h * 0.25, h * 0.02))
    return body


def ui_leaf(w, h, angle, flip=False):
    from shapes import leaf
    return group(leaf(0, h * 0.6, w, h * 0.25, angle, LEAF, LEAF_LIGHT, LEAF_DARK), flip=flip,
                 translate=(w if flip else 0, 0))


def side_leaf(flip):
    def draw(w, h):
        from shapes import leaf
        body = leaf(w * 0.1, h * 0.9, h * 0.9, w * 0.3, -70, LEAF, LEAF_LIGHT, LEAF_DARK)
        body += leaf(w * 0.15, h * 0.95, h * 0.6, w * 0.22, -40, JUNGLE_LIGHT, LEAF_LIGHT, JUNGLE)
        return group(body, flip=True, translate=(w, 0)) if flip else body
    return draw


def avatar_box(color, alpha=1.0, second=None):
    """A frame drawn over an avatar: a coloured ring whose middle stays clear, so the picture
    shows through it."""
    def draw(w, h):
        band = w * 0.12
        outer = (LINE, LINE, w - 2 * LINE, h - 2 * LINE)
        inner = (LINE + band, LINE + band, w - 2 * (LINE + band), h - 2 * (LINE + band))
        middle = (LINE + band / 2, LINE + band / 2, w - 2 * LINE - band, h - 2 * LINE - band)
        body = rect(*middle, w * 0.15, None, color, band, opacity=alpha)
        if second:
            body += rect(*middle, w * 0.15, None, second, band * 0.35, opacity=0.8)
        body += rect(*outer, w * 0.18, None, OUTLINE)
        body += rect(*inner, w * 0.1, None, OUTLINE)
        return body
    return draw


def avatar_face(w, h):
    body = rect(LINE, LINE, w - 2 * LINE, h - 2 * LINE, w * 0.16, BLUE_LIGHT)
    body += circle(w / 2, h * 0.42, w * 0.2, CREAM)
    body += path(f"M{fmt(w * 0.2)} {fmt(h * 0.92)} Q{fmt(w * 0.5)} {fmt(h * 0.45)} {fmt(w * 0.8)} "
                 f"{fmt(h * 0.92)} Z", CREAM)
    return body


def mask(w, h):
    return rect(0, 0, w, h, w * 0.16, WHITE, None)


def flag(kind):
    def draw(w, h):
        body = rect(LINE, LINE, w - 2 * LINE, h - 2 * LINE, 1.5, WHITE)
        if kind == "ru":
            body += rect(LINE, h / 3, w - 2 * LINE, h / 3, 0, BLUE, None)
            body += rect(LINE, h * 2 / 3, w - 2 * LINE, h / 3 - LINE, 0, RED, None)
        else:
            body += rect(LINE, LINE, w - 2 * LINE, h - 2 * LINE, 1.5, BLUE_DARK, None)
            body += path(f"M{fmt(LINE)} {fmt(LINE)} L{fmt(w - LINE)} {fmt(h - LINE)} M{fmt(w - LINE)} "
                         f"{fmt(LINE)} L{fmt(LINE)} {fmt(h - LINE)}", None, WHITE, h * 0.18)
            body += path(f"M{fmt(w / 2)} {fmt(LINE)} L{fmt(w / 2)} {fmt(h - LINE)} M{fmt(LINE)} "
                         f"{fmt(h / 2)} L{fmt(w - LINE)} {fmt(h / 2)}", None, WHITE, h * 0.3)
            body += path(f"M{fmt(w / 2)} {fmt(LINE)} L{fmt(w / 2)} {fmt(h - LINE)} M{fmt(LINE)} "
                         f"{fmt(h / 2)} L{fmt(w - LINE)} {fmt(h / 2)}", None, RED, h * 0.16)
            body += rect(LINE, LINE, w - 2 * LINE, h - 2 * LINE, 1.5, None)
        return body
    return draw


def achievement(state):
    def draw(w, h):
        grey = state in ("grey", "next_grey")
        base, light, dark = (GREY, "#c9c9cc", GREY_DARK) if grey else (NECTAR, NECTAR_LIGHT,
                                                                        NECTAR_DARK)
        if state in ("next", "next_grey"):
            body = polygon(star_points(w / 2, h / 2, w * 0.48, w * 0.4, 12), dark)
            body += circle(w / 2, h / 2, w * 0.36, base)
            body += circle(w / 2, h / 2, w * 0.28, None, light, LINE * 0.6)
            return body + group(glyphs.arrow(w * 0.4), translate=(w / 2, h / 2))
        # A card the tile's texts stand on: the level row on the upper band, the dark title on the
        # pale middle, the white caption and progress on the lower band.
        paper = "#f1f1f2" if grey else CREAM
        body = rect(LINE, LINE, w - 2 * LINE, h - 2 * LINE, w * 0.14, dark)
        body += rect(w * 0.06, h * 0.05, w * 0.88, h * 0.9, w * 0.1, paper, OUTLINE, LINE * 0.6)
        body += group(glyphs.cup(w * 0.5), translate=(w / 2, h * 0.47), opacity=0.18)
        body += rect(w * 0.06, h * 0.17, w * 0.88, h * 0.2, 0, base, None)
        body += rect(w * 0.06, h * 0.6, w * 0.88, h * 0.26, 0, base, None, opacity=0.85)
        return body
    return draw


def achievement_bee(w, h):
    # The bonus card sets its reward 2 units over the picture's bottom: the bee keeps the lower
    # fifth clear.
    from insects import KINDS, whole
    body = circle(w / 2, h * 0.4, w * 0.38, LEAF_LIGHT)
    return body + group(whole(KINDS["Bee"]), translate=(w / 2, h * 0.4), scale=w / 36)


def achievement_nectar(w, h):
    body = circle(w / 2, h / 2, w * 0.46, CREAM)
    return body + drop(w / 2, h / 2, w * 0.45, h * 0.6, NECTAR, NECTAR_LIGHT, NECTAR_DARK)


def editbox(w, h):
    return rect(LINE, LINE, w - 2 * LINE, h - 2 * LINE, h * 0.25, CREAM) + \
        rect(w * 0.04, h * 0.2, w * 0.92, h * 0.15, h * 0.07, GREY, None, opacity=0.35)


def loading_sprite(w, h):
    body = ""
    for i in range(8):
        angle = i * 45
        body += group(circle(0, -h * 0.36, w * 0.08, LEAF, OUTLINE, LINE * 0.5,
                             opacity=0.3 + 0.7 * i / 7), translate=(w / 2, h / 2), rotate=angle)
    return body


def nectar_bank(w, h):
    body = soft_shadow(w / 2, h * 0.9, w * 0.35, h * 0.06)
    body += ellipse(w / 2, h * 0.55, w * 0.4, h * 0.36, NECTAR)
    body += ellipse(w / 2, h * 0.3, w * 0.3, h * 0.1, NECTAR_DARK)
    body += ellipse(w * 0.35, h * 0.48, w * 0.1, h * 0.14, NECTAR_LIGHT, None, opacity=0.8)
    return body + group(glyphs.plus(w * 0.35), translate=(w * 0.62, h * 0.6))


def health(w, h):
    return group(glyphs.heart(min(w, h)), translate=(w / 2, h / 2))


def level_up(w, h):
    # Short enough to end the satiety row inside the screen: an arrow, no letters.
    body = panel(LINE, LINE, w - 2 * LINE, h - 2 * LINE, h * 0.3, LEAF, LEAF_LIGHT, LEAF_DARK)
    return body + group(glyphs.arrow(h * 0.8), translate=(w / 2, h / 2))


def dollars(w, h):
    body = circle(w / 2, h / 2, min(w, h) / 2 - LINE, MONEY)
    return body + text(w / 2, h * 0.72, "$", h * 0.65, WHITE)


def pure_effect(w, h):
    """The couples' screen glow: a soft pink frame round the screen, clear in the middle."""
    body = ""
    for i, alpha in enumerate((0.12, 0.12, 0.14, 0.16)):
        inset = i * 6
        body += rect(inset, inset, w - 2 * inset, h - 2 * inset, 16, None, PINK, 8, opacity=alpha * 2)
    return body + "".join(sparkle(x * w, y * h, 4, PINK) for x, y in
                          ((0.1, 0.1), (0.9, 0.15), (0.08, 0.85), (0.92, 0.9), (0.5, 0.04)))


def blackout(w, h):
    # Dark enough that white text beneath shows at no more than 15 % of white.
    return rect(0, 0, w, h, 0, "#020403", None, opacity=0.87)


def lamp_mask(w, h):
    """Darkness with a lit hole in the middle: the lamp's light."""
    hole_r = w * 0.3
    d = (f"M0 0 H{fmt(w)} V{fmt(h)} H0 Z M{fmt(w / 2 - hole_r)} {fmt(h / 2)} a{fmt(hole_r)} "
         f"{fmt(hole_r)} 0 1 0 {fmt(hole_r * 2)} 0 a{fmt(hole_r)} {fmt(hole_r)} 0 1 0 "
         f"{fmt(-hole_r * 2)} 0 Z")
    body = f'<path d="{d}" fill="#0a0f1a" fill-rule="evenodd" opacity="0.7"/>'
    body += circle(w / 2, h / 2, hole_r, YELLOW_BRIGHT, None, opacity=0.15)
    return body


def speedup(value):
    def draw(w, h):
        body = circle(w / 2, h / 2, min(w, h) / 2 - LINE, RED)
        body += group(glyphs.lightning(w * 0.7, NECTAR_LIGHT), translate=(w * 0.3, h * 0.5), opacity=0.6)
        return body + text(w * 0.55, h * 0.7, str(value), h * 0.6)
    return draw


def snow_leaf(w, h):
    body = ""
    for i in range(6):
        body += group(path(f"M0 0 L0 {fmt(-h * 0.45)} M0 {fmt(-h * 0.3)} L{fmt(w * 0.1)} "
                           f"{fmt(-h * 0.4)} M0 {fmt(-h * 0.3)} L{fmt(-w * 0.1)} {fmt(-h * 0.4)}",
                           None, WATER_LIGHT, LINE * 1.6), translate=(w / 2, h / 2), rotate=i * 60)
    return body + circle(w / 2, h / 2, w * 0.1, WHITE, WATER_LIGHT, LINE * 0.5)


def bonus_icon(color):
    def draw(w, h):
        body = circle(w / 2, h / 2, min(w, h) / 2 - LINE, color)
        return body + group(glyphs.small_star(w * 0.8, WHITE), translate=(w / 2, h / 2))
    return draw


def calories_icon(w, h):
    body = circle(w / 2, h / 2, min(w, h) / 2 - LINE, RED)
    flame = path(f"M{fmt(w * 0.5)} {fmt(h * 0.18)} Q{fmt(w * 0.8)} {fmt(h * 0.5)} {fmt(w * 0.65)} "
                 f"{fmt(h * 0.75)} Q{fmt(w * 0.5)} {fmt(h * 0.85)} {fmt(w * 0.35)} {fmt(h * 0.75)} "
                 f"Q{fmt(w * 0.2)} {fmt(h * 0.5)} {fmt(w * 0.5)} {fmt(h * 0.18)} Z", NECTAR, None)
    return body + flame


def insect_level_icon(w, h):
    # The insects' level, "3/5", stands on the lower part of the badge; the arrow above it.
    body = rect(LINE, LINE, w - 2 * LINE, h - 2 * LINE, w * 0.22, BLUE)
    body += rect(w * 0.14, h * 0.38, w * 0.72, h * 0.5, w * 0.12, BLUE_DARK, None, opacity=0.45)
    return body + group(glyphs.arrow(h * 0.28), translate=(w / 2, h * 0.21))


def toggles(on):
    # The switch's word, "On" or "Off", stands just above the middle; the star below it.
    def draw(w, h):
        color = LEAF if on else GREY
        body = rect(LINE, LINE, w - 2 * LINE, h - 2 * LINE, h * 0.35, color)
        return body + group(glyphs.small_star(h * 0.38, WHITE if on else "#dcdcdc"),
                            translate=(w / 2, h * 0.72))
    return draw


def screen_background(top, bottom, detail):
    def draw(w, h):
        body = rect(0, 0, w, h, 0, bottom, None)
        for i in range(12):
            body += rect(0, 0, w, h * (1 - i / 12), 0, top, None, opacity=0.09)
        return body + detail(w, h)
    return draw
