"""Scenery: the jungle planes behind the plant, clouds, the map's islands and decorations."""

from palette import *  # noqa: F401,F403
from shapes import LINE, circle, ellipse, fmt, group, leaf, path, polygon, rect, soft_shadow


def sky(w, h):
    body = rect(0, 0, w, h, 0, SKY_BOTTOM, None)
    for i in range(14):
        body += rect(0, 0, w, h * (1 - i / 14), 0, SKY_TOP, None, opacity=0.08)
    body += circle(w * 0.78, h * 0.14, w * 0.09, "#fff6c8", None, opacity=0.9)
    body += circle(w * 0.78, h * 0.14, w * 0.14, "#fff6c8", None, opacity=0.3)
    return body


def hills(w, h, color, base, amplitude, seed):
    points = [(0, h)]
    steps = 10
    for i in range(steps + 1):
        x = w * i / steps
        y = base + amplitude * (((i * 7 + seed) % 5) / 4 - 0.5)
        points.append((x, y))
    points.append((w, h))
    d = f"M{fmt(points[0][0])} {fmt(points[0][1])} "
    for (x0, y0), (x1, y1) in zip(points[1:-2], points[2:-1]):
        d += f"Q{fmt(x0)} {fmt(y0)} {fmt((x0 + x1) / 2)} {fmt((y0 + y1) / 2)} "
    d += f"L{fmt(w)} {fmt(h)} Z"
    return path(d, color, None)


def far_jungle(w, h):
    """The farthest plane: sky, misty hills and a line of distant trees."""
    body = sky(w, h)
    body += hills(w, h, "#9ed9c4", h * 0.52, h * 0.08, 1)
    body += hills(w, h, "#6fbf9f", h * 0.62, h * 0.07, 3)
    for i in range(9):
        x = w * (i + 0.5) / 9
        body += ellipse(x, h * 0.6 - (i % 3) * 4, w * 0.08, h * 0.06, "#4f9f80", None)
    body += hills(w, h, JUNGLE_LIGHT, h * 0.72, h * 0.05, 2)
    return body


def tree(w, h, trunk, crown, light, lean=0.0):
    body = path(f"M{fmt(w * 0.45)} {fmt(h)} Q{fmt(w * (0.5 + lean))} {fmt(h * 0.5)} "
                f"{fmt(w * (0.5 + lean))} {fmt(h * 0.25)} L{fmt(w * (0.56 + lean))} {fmt(h * 0.25)} "
                f"Q{fmt(w * (0.58 + lean))} {fmt(h * 0.5)} {fmt(w * 0.6)} {fmt(h)} Z", trunk)
    for i, (x, y, r) in enumerate(((0.5, 0.26, 0.32), (0.25, 0.34, 0.24), (0.75, 0.32, 0.25),
                                   (0.4, 0.16, 0.22), (0.65, 0.18, 0.2))):
        body += ellipse(w * (x + lean), h * y, w * r, h * r * 0.55, crown)
    body += ellipse(w * (0.42 + lean), h * 0.2, w * 0.12, h * 0.04, light, None, opacity=0.7)
    for i in range(3):
        body += path(f"M{fmt(w * (0.5 + lean))} {fmt(h * 0.3)} q{fmt(-w * 0.1 + i * w * 0.1)} "
                     f"{fmt(h * 0.1)} {fmt(-w * 0.15 + i * w * 0.15)} {fmt(h * 0.35)}", None,
                     LEAF_DARK, LINE * 0.8)
    return body


def tall_tree(flip, color=JUNGLE, light=JUNGLE_LIGHT):
    def draw(w, h):
        body = tree(w, h, WOOD_DARK, color, light, 0.05)
        return group(body, flip=True, translate=(w, 0)) if flip else body
    return draw


def palm_tree(flip):
    def draw(w, h):
        body = path(f"M{fmt(w * 0.3)} {fmt(h)} Q{fmt(w * 0.45)} {fmt(h * 0.5)} {fmt(w * 0.6)} "
                    f"{fmt(h * 0.2)} L{fmt(w * 0.66)} {fmt(h * 0.22)} Q{fmt(w * 0.52)} {fmt(h * 0.5)} "
                    f"{fmt(w * 0.42)} {fmt(h)} Z", WOOD)
        for i in range(6):
            y = h * (0.35 + i * 0.1)
            body += path(f"M{fmt(w * (0.42 + 0.02 * (5 - i)))} {fmt(y)} l{fmt(w * 0.1)} "
                         f"{fmt(-h * 0.02)}", None, WOOD_DARK, LINE)
        for angle, length in ((-160, 0.5), (-120, 0.45), (-60, 0.5), (-20, 0.45), (-95, 0.35),
                              (20, 0.4), (160, 0.4)):
            body += leaf(w * 0.63, h * 0.2, w * length, h * 0.05, angle, LEAF, LEAF_LIGHT, LEAF_DARK)
        return group(body, flip=True, translate=(w, 0)) if flip else body
    return draw


def rock(flip, base=ROCK, light=ROCK_LIGHT, dark=ROCK_DARK, moss=True):
    def draw(w, h):
        d = (f"M{fmt(w * 0.02)} {fmt(h)} L{fmt(w * 0.08)} {fmt(h * 0.45)} Q{fmt(w * 0.2)} "
             f"{fmt(h * 0.05)} {fmt(w * 0.5)} {fmt(h * 0.08)} Q{fmt(w * 0.85)} {fmt(h * 0.1)} "
             f"{fmt(w * 0.95)} {fmt(h * 0.5)} L{fmt(w * 0.98)} {fmt(h)} Z")
        body = path(d, base)
        body += path(f"M{fmt(w * 0.5)} {fmt(h * 0.08)} Q{fmt(w * 0.85)} {fmt(h * 0.1)} {fmt(w * 0.95)} "
                     f"{fmt(h * 0.5)} L{fmt(w * 0.98)} {fmt(h)} L{fmt(w * 0.65)} {fmt(h)} Z", dark, None,
                     opacity=0.5)
        body += ellipse(w * 0.3, h * 0.3, w * 0.15, h * 0.07, light, None, opacity=0.8)
        if moss:
            body += path(f"M{fmt(w * 0.1)} {fmt(h * 0.4)} Q{fmt(w * 0.3)} {fmt(h * 0.02)} "
                         f"{fmt(w * 0.6)} {fmt(h * 0.1)} Q{fmt(w * 0.45)} {fmt(h * 0.2)} "
                         f"{fmt(w * 0.1)} {fmt(h * 0.4)} Z", LEAF, None)
            for x in (0.2, 0.35, 0.5):
                body += leaf(w * x, h * 0.12, w * 0.18, h * 0.05, -60 - x * 60, LEAF, LEAF_LIGHT,
                             LEAF_DARK)
        return group(body, flip=True, translate=(w, 0)) if flip else body
    return draw


def fern_band(w, h, color, light, dark, count=9):
    """A row of fern tufts h high standing on the bottom of a w by h box."""
    body = ""
    for i in range(count):
        x = w * (i + 0.5) / count
        for angle in (-125, -90, -55):
            body += leaf(x, h, h * 0.9, h * 0.12, angle + (i % 2) * 10, color, light, dark)
    return body


def jungle_front(w, h):
    """Frame 1 of the jungle: the nearest foliage along the bottom and in the top corners, clear in
    the middle where the insects fly."""
    band = h * 0.12
    body = group(fern_band(w, band, LEAF, LEAF_LIGHT, LEAF_DARK, 9), translate=(0, h - band))
    body += group(fern_band(w * 0.25, band * 1.4, JUNGLE_LIGHT, LEAF_LIGHT, JUNGLE, 3),
                  translate=(0, h - band * 1.4))
    body += group(fern_band(w * 0.25, band * 1.4, JUNGLE_LIGHT, LEAF_LIGHT, JUNGLE, 3),
                  translate=(w * 0.75, h - band * 1.4))
    for x, angle in ((0, 25), (w, 155)):
        body += leaf(x, h * 0.02, w * 0.32, h * 0.035, angle, JUNGLE, JUNGLE_LIGHT, JUNGLE_DEEP)
        body += leaf(x, h * 0.1, w * 0.22, h * 0.025, angle - 15 if x == 0 else angle + 15, LEAF,
                     LEAF_LIGHT, LEAF_DARK)
    return body


def jungle_middle(w, h):
    """Frame 2 of the jungle: lianas and the ground line behind the plant."""
    body = hills(w, h, "#2f8a4a", h * 0.86, h * 0.03, 4)
    body += hills(w, h, EARTH, h * 0.95, h * 0.02, 1)
    for x, sag in ((0.15, 0.25), (0.55, 0.18), (0.85, 0.3)):
        body += path(f"M{fmt(w * (x - 0.12))} 0 Q{fmt(w * x)} {fmt(h * sag)} {fmt(w * (x + 0.12))} 0",
                     None, JUNGLE_DEEP, LINE * 2)
        body += leaf(w * x, h * sag * 0.5, w * 0.08, h * 0.01, 70, LEAF, LEAF_LIGHT, LEAF_DARK)
    return body


def plane_strip(color, light, dark, kind):
    def draw(w, h):
        if kind == "ground":
            return hills(w, h, color, h * 0.35, h * 0.2, 2) + fern_band(w, h, light, LEAF_LIGHT, dark, 8)
        if kind == "bush":
            body = ""
            for i in range(7):
                body += ellipse(w * (i + 0.5) / 7, h * 0.7, w * 0.1, h * 0.3, color)
                body += ellipse(w * (i + 0.4) / 7, h * 0.55, w * 0.03, h * 0.06, light, None)
            return body
        return hills(w, h, color, h * 0.5, h * 0.3, 3)
    return draw


def cloud(w, h, color=CLOUD, shade=CLOUD_SHADE):
    body = ellipse(w * 0.5, h * 0.7, w * 0.46, h * 0.26, shade, None)
    for x, y, r in ((0.3, 0.55, 0.2), (0.5, 0.4, 0.26), (0.72, 0.55, 0.2)):
        body += circle(w * x, h * y, h * r * 1.3, color, None)
    body += ellipse(w * 0.5, h * 0.62, w * 0.42, h * 0.22, color, None)
    return body


def island(ground, grass):
    """A floating island of the level map. The map stands the block's flowers and decorations on
    the island's top quarter, so that is its meadow, seen from above; below it the earth tapers
    to a point, with roots hanging from it."""
    def draw(w, h):
        rim = h * 0.25
        body = path(f"M{fmt(w * 0.03)} {fmt(rim * 0.55)} Q{fmt(w * 0.1)} {fmt(h * 0.55)} "
                    f"{fmt(w * 0.38)} {fmt(h * 0.8)} Q{fmt(w * 0.5)} {fmt(h * 0.99)} {fmt(w * 0.62)} "
                    f"{fmt(h * 0.8)} Q{fmt(w * 0.9)} {fmt(h * 0.55)} {fmt(w * 0.97)} {fmt(rim * 0.55)} Z",
                    ground)
        body += path(f"M{fmt(w * 0.2)} {fmt(rim)} Q{fmt(w * 0.3)} {fmt(h * 0.5)} {fmt(w * 0.45)} "
                     f"{fmt(h * 0.72)}", None, EARTH, LINE * 0.6)
        body += path(f"M{fmt(w * 0.75)} {fmt(rim)} Q{fmt(w * 0.7)} {fmt(h * 0.45)} {fmt(w * 0.57)} "
                     f"{fmt(h * 0.7)}", None, EARTH, LINE * 0.6)
        for x, length in ((0.22, 0.22), (0.5, 0.3), (0.8, 0.18)):
            body += path(f"M{fmt(w * x)} {fmt(h * 0.3)} q{fmt(w * 0.03)} {fmt(h * length / 2)} 0 "
                         f"{fmt(h * length)}", None, WOOD_DARK, LINE)
        body += ellipse(w * 0.5, rim * 0.62, w * 0.485, rim * 0.6, grass)
        for x, y, r in ((0.3, 0.45, 0.14), (0.68, 0.6, 0.12), (0.45, 0.8, 0.16)):
            body += ellipse(w * x, rim * y, w * r, rim * r * 0.8, LEAF_LIGHT, None, opacity=0.35)
        for x, y in ((0.1, 0.6), (0.9, 0.55), (0.55, 0.2), (0.25, 0.95), (0.72, 0.98)):
            for angle in (-120, -90, -60):
                body += leaf(w * x, rim * y, rim * 0.14, rim * 0.03, angle, LEAF_DARK, LEAF, LEAF_DARK)
        return body
    return draw


def bush(w, h):
    body = soft_shadow(w / 2, h * 0.92, w * 0.45, h * 0.07)
    for x, y, r in ((0.3, 0.6, 0.28), (0.7, 0.6, 0.28), (0.5, 0.45, 0.32)):
        body += circle(w * x, h * y, w * r, LEAF)
    body += ellipse(w * 0.42, h * 0.32, w * 0.12, h * 0.06, LEAF_LIGHT, None, opacity=0.8)
    for x in (0.3, 0.62, 0.5):
        body += circle(w * x, h * 0.55, w * 0.05, PINK, OUTLINE, LINE * 0.5)
    return body


def mushroom(w, h):
    body = soft_shadow(w / 2, h * 0.92, w * 0.35, h * 0.06)
    body += rect(w * 0.4, h * 0.45, w * 0.2, h * 0.47, w * 0.08, CREAM)
    body += path(f"M{fmt(w * 0.08)} {fmt(h * 0.5)} Q{fmt(w * 0.5)} {fmt(-h * 0.1)} {fmt(w * 0.92)} "
                 f"{fmt(h * 0.5)} Z", RED)
    for x, y in ((0.3, 0.32), (0.55, 0.2), (0.7, 0.38)):
        body += circle(w * x, h * y, w * 0.06, WHITE, None)
    return body


def map_cloud(w, h):
    return cloud(w, h)


def comic(scene):
    """A panel of the intro comic: the jungle, with the plant's bush waking up."""
    def draw(w, h):
        body = rect(LINE, LINE, w - 2 * LINE, h - 2 * LINE, 4, SKY_BOTTOM)
        body += group(far_jungle(w - 4, h - 4), translate=(2, 2))
        size = w * (0.35 if scene == 1 else 0.55)
        body += group(bush(size, size * 0.7), translate=((w - size) / 2, h - size * 0.75))
        return body + rect(LINE, LINE, w - 2 * LINE, h - 2 * LINE, 4, None, OUTLINE, LINE * 2)
    return draw
