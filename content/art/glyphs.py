"""Button and icon glyphs: white symbols with the outline, centred on (0, 0), about s units across."""

import math

from palette import OUTLINE, WHITE, NECTAR, RED, LEAF, WATER
from shapes import LINE, circle, ellipse, fmt, path, polygon, rect, star_points, text


def play(s):
    h = s * 0.5
    return polygon([(-h * 0.7, -h), (h, 0), (-h * 0.7, h)], WHITE, OUTLINE)


def pause(s):
    w = s * 0.22
    h = s * 0.9
    return rect(-w * 1.6, -h / 2, w, h, w * 0.3, WHITE) + rect(w * 0.6, -h / 2, w, h, w * 0.3, WHITE)


def restart(s):
    r = s * 0.36
    d = (f"M{fmt(r)} 0 A{fmt(r)} {fmt(r)} 0 1 1 {fmt(r * math.cos(math.radians(-60)))} "
         f"{fmt(r * math.sin(math.radians(-60)))}")
    arrow = polygon([(r * 0.2, -r * 1.35), (r * 0.95, -r * 0.7), (r * 0.05, -r * 0.35)], WHITE)
    return path(d, None, OUTLINE, s * 0.26) + path(d, None, WHITE, s * 0.14) + arrow


def cross(s):
    h = s * 0.38
    d = f"M{fmt(-h)} {fmt(-h)} L{fmt(h)} {fmt(h)} M{fmt(h)} {fmt(-h)} L{fmt(-h)} {fmt(h)}"
    return path(d, None, OUTLINE, s * 0.3) + path(d, None, WHITE, s * 0.16)


def back_arrow(s):
    h = s * 0.4
    return polygon([(-h, 0), (0, -h), (0, -h * 0.4), (h, -h * 0.4), (h, h * 0.4), (0, h * 0.4),
                    (0, h)], WHITE)


def gear(s):
    outer = s * 0.45
    inner = s * 0.33
    points = []
    for i in range(32):
        radius = outer if (i // 2) % 2 == 0 else inner
        angle = math.radians(i * 360 / 32)
        points.append((radius * math.cos(angle), radius * math.sin(angle)))
    return polygon(points, WHITE) + circle(0, 0, s * 0.14, OUTLINE, None)


def info(s):
    return (circle(0, -s * 0.3, s * 0.09, WHITE) +
            rect(-s * 0.08, -s * 0.12, s * 0.16, s * 0.5, s * 0.05, WHITE))


def cup(s):
    h = s * 0.45
    body = path(f"M{fmt(-h * 0.7)} {fmt(-h)} L{fmt(h * 0.7)} {fmt(-h)} Q{fmt(h * 0.7)} {fmt(h * 0.3)} "
                f"0 {fmt(h * 0.35)} Q{fmt(-h * 0.7)} {fmt(h * 0.3)} {fmt(-h * 0.7)} {fmt(-h)} Z", NECTAR)
    handles = path(f"M{fmt(-h * 0.7)} {fmt(-h * 0.7)} Q{fmt(-h * 1.2)} {fmt(-h * 0.6)} "
                   f"{fmt(-h * 0.6)} {fmt(-h * 0.1)} M{fmt(h * 0.7)} {fmt(-h * 0.7)} Q{fmt(h * 1.2)} "
                   f"{fmt(-h * 0.6)} {fmt(h * 0.6)} {fmt(-h * 0.1)}", None, OUTLINE, LINE)
    foot = rect(-h * 0.45, h * 0.55, h * 0.9, h * 0.35, h * 0.1, NECTAR)
    return handles + body + rect(-h * 0.12, h * 0.3, h * 0.24, h * 0.3, 0, NECTAR) + foot


def film(s):
    w = s * 0.8
    h = s * 0.56
    body = rect(-w / 2, -h / 2, w, h, s * 0.08, WHITE)
    body += polygon([(-w * 0.12, -h * 0.25), (w * 0.2, 0), (-w * 0.12, h * 0.25)], RED, None)
    return body


def tag(s):
    h = s * 0.42
    body = polygon([(-h, -h * 0.5), (h * 0.4, -h * 0.5), (h, 0), (h * 0.4, h * 0.5), (-h, h * 0.5)],
                   WHITE)
    return body + text(-h * 0.25, h * 0.3, "%", s * 0.5, RED, None)


def bird(s):
    h = s * 0.4
    body = ellipse(0, 0, h, h * 0.7, WHITE)
    body += polygon([(h * 0.8, -h * 0.2), (h * 1.3, -h * 0.05), (h * 0.8, h * 0.1)], NECTAR)
    body += path(f"M{fmt(-h * 0.4)} {fmt(-h * 0.1)} Q{fmt(-h * 0.1)} {fmt(h * 0.5)} {fmt(h * 0.4)} "
                 f"{fmt(h * 0.1)}", None, OUTLINE, LINE * 0.7)
    return body + circle(h * 0.45, -h * 0.25, h * 0.08, OUTLINE, None)


def letter(s, value):
    return text(0, s * 0.34, value, s * 0.9)


def book(s):
    w = s * 0.42
    h = s * 0.6
    body = path(f"M0 {fmt(-h * 0.4)} Q{fmt(-w * 0.5)} {fmt(-h * 0.6)} {fmt(-w)} {fmt(-h * 0.45)} "
                f"L{fmt(-w)} {fmt(h * 0.5)} Q{fmt(-w * 0.5)} {fmt(h * 0.35)} 0 {fmt(h * 0.55)} Z", WHITE)
    body += path(f"M0 {fmt(-h * 0.4)} Q{fmt(w * 0.5)} {fmt(-h * 0.6)} {fmt(w)} {fmt(-h * 0.45)} "
                 f"L{fmt(w)} {fmt(h * 0.5)} Q{fmt(w * 0.5)} {fmt(h * 0.35)} 0 {fmt(h * 0.55)} Z", WHITE)
    return body + circle(-w * 0.5, 0, s * 0.1, LEAF, None) + circle(w * 0.5, 0, s * 0.1, NECTAR, None)


def check(s):
    h = s * 0.4
    d = f"M{fmt(-h)} 0 L{fmt(-h * 0.25)} {fmt(h * 0.7)} L{fmt(h)} {fmt(-h * 0.6)}"
    return path(d, None, OUTLINE, s * 0.3) + path(d, None, WHITE, s * 0.16)


def arrow(s, up=True):
    h = s * 0.45
    sign = -1 if up else 1
    return polygon([(0, sign * h), (h, 0), (h * 0.4, 0), (h * 0.4, -sign * h), (-h * 0.4, -sign * h),
                    (-h * 0.4, 0), (-h, 0)], WHITE)


def plus(s):
    w = s * 0.2
    h = s * 0.8
    return (rect(-w / 2, -h / 2, w, h, w * 0.3, WHITE) + rect(-h / 2, -w / 2, h, w, w * 0.3, WHITE))


def heart(s, fill=RED):
    h = s * 0.45
    d = (f"M0 {fmt(h * 0.9)} C{fmt(-h * 1.6)} {fmt(-h * 0.1)} {fmt(-h * 0.7)} {fmt(-h * 1.2)} 0 "
         f"{fmt(-h * 0.45)} C{fmt(h * 0.7)} {fmt(-h * 1.2)} {fmt(h * 1.6)} {fmt(-h * 0.1)} 0 {fmt(h * 0.9)} Z")
    return path(d, fill) + ellipse(-h * 0.45, -h * 0.35, h * 0.2, h * 0.12, WHITE, None, opacity=0.6,
                                   rotate=-30)


def lightning(s, fill=NECTAR):
    h = s * 0.5
    return polygon([(h * 0.2, -h), (-h * 0.5, h * 0.1), (0, h * 0.1), (-h * 0.2, h), (h * 0.5, -h * 0.15),
                    (0, -h * 0.15)], fill)


def small_star(s, fill=NECTAR):
    return polygon(star_points(0, 0, s * 0.45, s * 0.2), fill)


def drop_glyph(s, fill=WATER):
    h = s * 0.45
    d = (f"M0 {fmt(-h)} C{fmt(h * 0.3)} {fmt(-h * 0.4)} {fmt(h * 0.7)} 0 {fmt(h * 0.7)} {fmt(h * 0.35)} "
         f"A{fmt(h * 0.7)} {fmt(h * 0.7)} 0 0 1 {fmt(-h * 0.7)} {fmt(h * 0.35)} C{fmt(-h * 0.7)} 0 "
         f"{fmt(-h * 0.3)} {fmt(-h * 0.4)} 0 {fmt(-h)} Z")
    return path(d, fill)
