"""Shared shapes of the game's art, as SVG fragments in design units.

Every helper returns SVG text. Pictures are drawn in their own box of design units (the packer
scales them to pixels), with the palette's outline, base, highlight and shade.
"""

import math

from palette import OUTLINE, WHITE, SHADOW

LINE = 0.8  # outline width in design units


def fmt(value):
    return f"{value:.3f}".rstrip("0").rstrip(".")


def attrs(fill=None, stroke=None, width=None, opacity=None, extra=""):
    parts = []
    parts.append(f'fill="{fill}"' if fill else 'fill="none"')
    if stroke:
        parts.append(f'stroke="{stroke}" stroke-width="{fmt(width if width is not None else LINE)}"')
        parts.append('stroke-linejoin="round" stroke-linecap="round"')
    if opacity is not None:
        parts.append(f'opacity="{fmt(opacity)}"')
    if extra:
        parts.append(extra)
    return " ".join(parts)


def rect(x, y, w, h, r=0.0, fill=None, stroke=OUTLINE, width=None, opacity=None):
    return (f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}" rx="{fmt(r)}" '
            f'{attrs(fill, stroke, width, opacity)}/>')


def circle(cx, cy, r, fill=None, stroke=OUTLINE, width=None, opacity=None):
    return f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" {attrs(fill, stroke, width, opacity)}/>'


def ellipse(cx, cy, rx, ry, fill=None, stroke=OUTLINE, width=None, opacity=None, rotate=0.0):
    transform = f' transform="rotate({fmt(rotate)} {fmt(cx)} {fmt(cy)})"' if rotate else ""
    return (f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(rx)}" ry="{fmt(ry)}"{transform} '
            f'{attrs(fill, stroke, width, opacity)}/>')


def path(d, fill=None, stroke=OUTLINE, width=None, opacity=None):
    return f'<path d="{d}" {attrs(fill, stroke, width, opacity)}/>'


def polygon(points, fill=None, stroke=OUTLINE, width=None, opacity=None):
    text = " ".join(f"{fmt(x)},{fmt(y)}" for x, y in points)
    return f'<polygon points="{text}" {attrs(fill, stroke, width, opacity)}/>'


def group(body, translate=(0, 0), scale=1.0, rotate=0.0, flip=False, opacity=None):
    ops = []
    if translate != (0, 0):
        ops.append(f"translate({fmt(translate[0])} {fmt(translate[1])})")
    if rotate:
        ops.append(f"rotate({fmt(rotate)})")
    if scale != 1.0 or flip:
        ops.append(f"scale({fmt(-scale if flip else scale)} {fmt(scale)})")
    transform = f' transform="{" ".join(ops)}"' if ops else ""
    alpha = f' opacity="{fmt(opacity)}"' if opacity is not None else ""
    return f"<g{transform}{alpha}>{body}</g>"


def text(x, y, value, size, fill=WHITE, stroke=OUTLINE, anchor="middle"):
    outline = (f'stroke="{stroke}" stroke-width="{fmt(size * 0.16)}" stroke-linejoin="round" '
               f'paint-order="stroke"') if stroke else ""
    return (f'<text x="{fmt(x)}" y="{fmt(y)}" font-family="DejaVu Sans" font-weight="bold" '
            f'font-size="{fmt(size)}" text-anchor="{anchor}" fill="{fill}" {outline}>{value}</text>')


def star_points(cx, cy, outer, inner, count=5, turn=-90.0):
    points = []
    for i in range(count * 2):
        radius = outer if i % 2 == 0 else inner
        angle = math.radians(turn + i * 180.0 / count)
        points.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return points


def star(cx, cy, outer, fill, light, dark, stroke=OUTLINE):
    inner = outer * 0.48
    body = polygon(star_points(cx, cy, outer, inner), fill, stroke)
    body += polygon(star_points(cx, cy + outer * 0.08, outer * 0.62, inner * 0.62), dark, None,
                    opacity=0.35)
    body += polygon(star_points(cx - outer * 0.12, cy - outer * 0.2, outer * 0.38, inner * 0.38),
                    light, None, opacity=0.8)
    return body


def drop(cx, cy, w, h, fill, light, dark, stroke=OUTLINE):
    top = cy - h / 2
    bottom = cy + h / 2
    r = w / 2
    d = (f"M{fmt(cx)} {fmt(top)} C{fmt(cx + r * 0.4)} {fmt(top + h * 0.3)} {fmt(cx + r)} "
         f"{fmt(bottom - r * 1.4)} {fmt(cx + r)} {fmt(bottom - r)} A{fmt(r)} {fmt(r)} 0 0 1 "
         f"{fmt(cx - r)} {fmt(bottom - r)} C{fmt(cx - r)} {fmt(bottom - r * 1.4)} "
         f"{fmt(cx - r * 0.4)} {fmt(top + h * 0.3)} {fmt(cx)} {fmt(top)} Z")
    body = path(d, fill, stroke)
    body += ellipse(cx + r * 0.15, bottom - r * 0.75, r * 0.7, r * 0.45, dark, None, opacity=0.35)
    body += ellipse(cx - r * 0.38, bottom - r * 1.1, r * 0.18, r * 0.38, light, None, rotate=20)
    return body


def leaf(cx, cy, length, width, angle, fill, light, dark, stroke=OUTLINE):
    d = (f"M0 0 C{fmt(length * 0.3)} {fmt(-width)} {fmt(length * 0.75)} {fmt(-width)} "
         f"{fmt(length)} 0 C{fmt(length * 0.75)} {fmt(width)} {fmt(length * 0.3)} {fmt(width)} 0 0 Z")
    vein = f"M{fmt(length * 0.08)} 0 L{fmt(length * 0.85)} 0"
    body = path(d, fill, stroke) + path(vein, None, dark, LINE * 0.6)
    body += path(f"M{fmt(length * 0.2)} {fmt(-width * 0.35)} Q{fmt(length * 0.5)} "
                 f"{fmt(-width * 0.75)} {fmt(length * 0.75)} {fmt(-width * 0.4)}", None, light,
                 LINE * 0.7)
    return group(body, translate=(cx, cy), rotate=angle)


def panel(x, y, w, h, r, base, light, dark, stroke=OUTLINE):
    """A raised rounded panel: outline, shade band at the bottom, highlight band at the top."""
    body = rect(x, y, w, h, r, dark, stroke)
    body += rect(x + LINE * 0.5, y + LINE * 0.5, w - LINE, h - LINE * 0.5 - h * 0.12,
                 max(r - LINE * 0.5, 0), base, None)
    body += rect(x + w * 0.08, y + h * 0.1, w * 0.84, h * 0.22, h * 0.11, light, None, opacity=0.7)
    return body


def soft_shadow(cx, cy, rx, ry):
    return ellipse(cx, cy, rx, ry, SHADOW, None, opacity=0.18)


def sparkle(cx, cy, r, fill=WHITE):
    return polygon(star_points(cx, cy, r, r * 0.25, 4, -90), fill, None, opacity=0.9)
