#!/usr/bin/env python3
"""Contact sheets of the built content, for people to look at the art.

    contact_sheet.py CONTENT_DIR OUT_DIR

Writes OUT_DIR/sheet-<class>-<name>.png for every sprite sheet of the HDR class and the shared
sheets (every frame cut from the built PNG through its .plist, with its name), and
OUT_DIR/animations.png with the first frame of every animation, laid out from the built .gaf
files and drawn with the built HDR frames, and OUT_DIR/screen.png (a made-up moment of play). It
reads only the built folder, so it shows what the game gets. Rendering goes through an SVG page
and rsvg-convert. The level map is shown by the screens' own screenshots instead.
"""

import base64
import glob
import json
import os
import plistlib
import re
import subprocess
import sys
from xml.sax.saxutils import escape

CELL = 180
PICTURE = 150
COLUMNS = 8


def parse_rect(text):
    numbers = [float(value) for value in re.findall(r"-?\d+(?:\.\d+)?", text)]
    return numbers  # x, y, w, h for a rect; w, h for a size


def load_sheet(path):
    with open(path, "rb") as handle:
        data = plistlib.load(handle)
    image = os.path.join(os.path.dirname(path), data["metadata"]["textureFileName"])
    width, height = parse_rect(data["metadata"]["size"])
    frames = {name: parse_rect(entry["frame"]) for name, entry in data["frames"].items()}
    return image, (width, height), frames


class Images:
    """The sheet pictures a page uses, embedded once each and drawn by reference."""

    def __init__(self):
        self.ids = {}

    def use(self, image, sheet_size):
        if image not in self.ids:
            self.ids[image] = (f"sheet{len(self.ids)}", sheet_size)
        return self.ids[image][0]

    def defs(self):
        parts = ["<defs>"]
        for image, (ident, size) in self.ids.items():
            with open(image, "rb") as handle:
                data = base64.b64encode(handle.read()).decode("ascii")
            parts.append(f'<image id="{ident}" width="{size[0]}" height="{size[1]}" '
                         f'href="data:image/png;base64,{data}"/>')
        parts.append("</defs>")
        return "".join(parts)


IMAGES = Images()


def cut(image, sheet_size, rect, x, y, w, h):
    """An SVG fragment showing one frame of a sheet centred in the box (x, y, w, h), aspect kept."""
    fx, fy, fw, fh = rect
    scale = min(w / fw, h / fh)
    shown_w, shown_h = fw * scale, fh * scale
    ident = IMAGES.use(image, sheet_size)
    return (f'<svg x="{x + (w - shown_w) / 2}" y="{y + (h - shown_h) / 2}" width="{shown_w}" '
            f'height="{shown_h}" viewBox="{fx} {fy} {fw} {fh}"><use href="#{ident}"/></svg>')


def page(cells, draw_cell, title):
    """Draws the cells first, so that the pictures they use are known when the defs are written."""
    rows = (len(cells) + COLUMNS - 1) // COLUMNS
    width, height = COLUMNS * CELL, rows * (CELL + 20) + 40
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
             f'width="{width}" height="{height}">',
             f'<rect width="{width}" height="{height}" fill="#e9efe6"/>',
             f'<text x="10" y="26" font-family="DejaVu Sans" font-size="18" font-weight="bold">'
             f'{escape(title)}</text>']
    for index, cell in enumerate(cells):
        x = (index % COLUMNS) * CELL
        y = 40 + (index // COLUMNS) * (CELL + 20)
        parts.append(f'<rect x="{x + 4}" y="{y + 4}" width="{CELL - 8}" height="{CELL + 12}" rx="8" '
                     f'fill="#d5dfd0" stroke="#b9c4b4"/>')
        parts.append(draw_cell(cell, x + (CELL - PICTURE) / 2, y + 10))
        parts.append(f'<text x="{x + CELL / 2}" y="{y + CELL + 6}" font-family="DejaVu Sans" '
                     f'font-size="11" text-anchor="middle">{escape(cell[0])}</text>')
    parts.insert(1, IMAGES.defs())
    parts.append("</svg>")
    return "\n".join(parts)


def render(svg, out_path):
    svg_path = out_path[:-4] + ".svg"
    with open(svg_path, "w", encoding="utf-8") as handle:
        handle.write(svg)
    subprocess.run(["rsvg-convert", "-o", out_path, svg_path], check=True)
    os.remove(svg_path)


def new_page_images():
    global IMAGES
    IMAGES = Images()


def sheet_pages(content_dir, out_dir):
    written = []
    for plist_path in sorted(glob.glob(os.path.join(content_dir, "Textures", "**", "*.plist"),
                                       recursive=True)):
        relative = os.path.relpath(plist_path, os.path.join(content_dir, "Textures"))
        folder = os.path.dirname(relative) or "shared"
        if folder not in ("HDR", "shared"):
            continue
        new_page_images()
        image, size, frames = load_sheet(plist_path)
        cells = sorted(frames.items())
        name = os.path.splitext(os.path.basename(relative))[0]
        out_path = os.path.join(out_dir, f"sheet-{folder}-{name}.png")
        render(page(cells, lambda cell, x, y: cut(image, size, cell[1], x, y, PICTURE, PICTURE),
                    f"{relative}: {len(cells)} frames"), out_path)
        written.append(out_path)
    return written


class FrameIndex:
    """Every frame of the HDR and shared sheets, by name."""

    def __init__(self, content_dir):
        self.frames = {}
        for folder in ("HDR", ""):
            for plist_path in glob.glob(os.path.join(content_dir, "Textures", folder, "*.plist")):
                image, size, frames = load_sheet(plist_path)
                for name, rect in frames.items():
                    self.frames.setdefault(name, (image, size, rect))


NUMBERS = ("x", "y", "scaleX", "scaleY", "rotation", "alpha")


def state_at(obj, frame):
    """The sub-object's state in a frame of its timeline (the format's expansion rules), or None
    when it is hidden there."""
    keys = obj.get("keys", [])
    state = {"x": 0, "y": 0, "scaleX": 1, "scaleY": 1, "rotation": 0, "alpha": 1, "visible": True,
             "sprite": obj.get("sprite")}
    if not keys:
        return state
    if frame < keys[0]["frame"]:
        return None
    expanded = []
    for key in keys:  # a member left out keeps the previous key's value
        state = dict(state, **{k: v for k, v in key.items() if k in state})
        expanded.append((key["frame"], key.get("tween", "linear"), dict(state)))
    current = expanded[0][2]
    for index, (at, tween, values) in enumerate(expanded):
        if at > frame:
            break
        current = values
        following = expanded[index + 1] if index + 1 < len(expanded) else None
        if following and following[0] > frame and tween == "linear" and at != frame:
            t = (frame - at) / (following[0] - at)
            current = dict(values, **{k: values[k] + (following[2][k] - values[k]) * t for k in NUMBERS})
    return current if current["visible"] else None


def first_frame_state(obj):
    return state_at(obj, 0)


def draw_timeline(timeline, document, index, missing, frame=0):
    """SVG of one frame in the timeline's own space (y up, origin bottom-left); nested timelines
    show the same frame number, held at their last."""
    parts = []
    frame = min(frame, timeline.get("frames", 1) - 1)
    for obj in timeline.get("objects", []):
        state = state_at(obj, frame)
        if state is None or obj["kind"] == "point":
            continue
        transform = (f'translate({state["x"]} {state["y"]}) rotate({-state["rotation"]}) '
                     f'scale({state["scaleX"]} {state["scaleY"]})')
        if obj["kind"] == "sprite":
            entry = index.frames.get(state["sprite"])
            if entry is None:
                missing.add(state["sprite"])
                continue
            image, size, rect = entry
            w, h = rect[2], rect[3]
            pivot = obj.get("pivot", [0.5, 0.5])
            inner = (f'<g transform="translate({-pivot[0] * w} {-pivot[1] * h}) translate(0 {h}) scale(1 -1)">'
                     f'{cut(image, size, rect, 0, 0, w, h)}</g>')
        else:
            nested = obj["timeline"]
            if isinstance(nested, str):
                nested = document.get("timelines", {}).get(nested, {"objects": []})
            size = nested.get("size", [0, 0])
            pivot = obj.get("pivot", [0, 0])
            inner = (f'<g transform="translate({-pivot[0] * size[0]} {-pivot[1] * size[1]})">'
                     f'{draw_timeline(nested, document, index, missing)}</g>')
        parts.append(f'<g transform="{transform}" opacity="{state["alpha"]}">{inner}</g>')
    return "".join(parts)


def bounds_guess(timeline):
    size = timeline.get("size", [0, 0])
    return max(size[0], 1), max(size[1], 1)


def animation_page(content_dir, out_dir, middle=False):
    """The first frame of every animation, or with `middle` the frame halfway through."""
    new_page_images()
    index = FrameIndex(content_dir)
    cells = []
    missing = set()
    for path in sorted(glob.glob(os.path.join(content_dir, "Animations", "*.gaf"))):
        with open(path, encoding="utf-8") as handle:
            document = json.load(handle)
        root = document["root"]
        frame = root["frames"] // 2 if middle else 0
        body = draw_timeline(root, document, index, missing, frame)
        label = f"{os.path.basename(path)} @{frame}" if middle else os.path.basename(path)
        cells.append((label, body, bounds_guess(root)))

    def draw_cell(cell, x, y):
        _, body, (w, h) = cell
        # Fit the root box with a margin: pieces may reach outside the box a little.
        span = max(w, h) * 1.6
        return (f'<svg x="{x}" y="{y}" width="{PICTURE}" height="{PICTURE}" '
                f'viewBox="{-(span - w) / 2} {-(span - h) / 2} {span} {span}">'
                f'<g transform="translate(0 {h}) scale(1 -1)">{body}</g></svg>')

    name = "animations-middle.png" if middle else "animations.png"
    title = "middle frame" if middle else "first frame"
    out_path = os.path.join(out_dir, name)
    render(page(cells, draw_cell, f"Animations, {title}: {len(cells)} files"), out_path)
    return out_path, missing


def screen_preview(content_dir, out_dir):
    """A made-up moment of play, built from the built frames and animations at the game's sizes
    (design units, 3 pixels a unit): for judging how the pieces look together."""
    new_page_images()
    index = FrameIndex(content_dir)
    missing = set()
    k = 3.0
    parts = []

    def frame(name, cx, cy, scale=1.0, flip=False, stretch=1.0):
        image, size, rect = index.frames[name]
        w, h = rect[2] / 7.2 * scale * stretch, rect[3] / 7.2 * scale
        mirror = f' transform="translate({2 * cx * k} 0) scale(-1 1)"' if flip else ""
        box = cut(image, size, rect, (cx - w / 2) * k, (320 - cy - h / 2) * k, w * k, h * k)
        if stretch != 1.0:
            box = box.replace("<svg ", '<svg preserveAspectRatio="none" ', 1)
        parts.append(f"<g{mirror}>{box}</g>")

    def animation(name, x, y, size):
        with open(os.path.join(content_dir, "Animations", name), encoding="utf-8") as handle:
            document = json.load(handle)
        root = document["root"]
        w, h = root["size"]
        body = draw_timeline(root, document, index, missing)
        parts.append(f'<g transform="translate({x * k} {(320 - y) * k}) scale({size * k}) '
                     f'translate({-w / 2} 0) scale(1 -1)">{body}</g>')

    frame("fiveth_plan.png", 100, 160)
    centre = (100, 175)
    for name, dx, dy in (("bg_tree_long_left.png", -50, -107), ("bg_tree_long_right.png", 61, -107),
                         ("back_tree_left.png", -92, 2), ("back_tree_right.png", 78, 6),
                         ("left_rock.png", -88, -116), ("right_rock.png", 92, -109),
                         ("fp_tree_left.png", -88, 105), ("fp_tree_right.png", 85, 81)):
        frame(name, centre[0] + dx, centre[1] + dy)
    for x, y, scale in ((69, 213, 1.0), (179, 264, 0.92), (41, 150, 0.63)):
        frame("cloud_back.png", x, y, scale)
    frame("jungle2.png", 100, 160)
    animation("plant.gaf", 100, 14, 0.15)
    for name, x, y, size, flip in (("fly.gaf", 60, 200, 0.123, False), ("bee.gaf", 140, 170, 0.123, True),
                                   ("wasp.gaf", 120, 250, 0.139, False),
                                   ("butterfly.gaf", 40, 130, 0.148, True)):
        parts.append(f'<g transform="translate({2 * x * k} 0) scale(-1 1)">' if flip else "<g>")
        animation(name, x, y, size)
        parts.append("</g>")
    frame("f_left_rock.png", 32, -2)
    frame("f_right_rock.png", 164, -4)
    frame("jungle1.png", 100, 160)
    # The satiety scale and the pause button, at their own scales (0.168 against 0.13888).
    widget = 0.168 / 0.13888
    back_w = index.frames["bar_back.png"][2][2] / 7.2 * widget * 0.75
    frame("bar_back.png", 50 + back_w / 2, 308, widget * 1.08, stretch=0.75 / 1.08)
    frame("bar.png", 50 + back_w * 0.6 / 2, 308.3, widget * 1.04, stretch=0.75 * 0.6 / 1.04)
    frame("leafLeft.png", 50 + back_w * 0.6, 308, widget)
    for i in range(3):
        frame("star_on.png", 50 + back_w * 0.6 + 7.5 * i, 298, 0.0375 / 0.13888)
    frame("button_stop.png", 24, 300, widget)
    svg = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{200 * k}" height="{320 * k}">',
           IMAGES.defs()] + parts + ["</svg>"]
    out_path = os.path.join(out_dir, "screen.png")
    render("\n".join(svg), out_path)
    return out_path, missing


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    content_dir, out_dir = os.path.abspath(argv[1]), argv[2]
    os.makedirs(out_dir, exist_ok=True)
    written = sheet_pages(content_dir, out_dir)
    animations, missing = animation_page(content_dir, out_dir)
    middle, _ = animation_page(content_dir, out_dir, middle=True)
    screen, screen_missing = screen_preview(content_dir, out_dir)
    written += [animations, middle, screen]
    missing |= screen_missing
    for path in written:
        print(path)
    if missing:
        print("frames the animations name but no sheet holds: " + ", ".join(sorted(missing)),
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
