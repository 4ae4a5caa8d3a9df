#!/usr/bin/env python3
"""Packs one sprite sheet: lays its pictures out, writes one composite SVG per resolution class,
rasterises it with rsvg-convert and writes the property-list sheet beside the PNG.

    sheets.py SHEET CONTENT_DIR WORK_DIR          one sheet of the catalogue
    sheets.py --standalone CONTENT_DIR WORK_DIR   the pictures read from files of their own
    sheets.py --list                              the sheet names, one a line
    sheets.py --list-shared                       the sheets kept once for every class
    sheets.py --list-standalone                   the pictures outside every sheet, by path

WORK_DIR receives the composite SVG files handed to rsvg-convert.
"""

import math
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "art"))

import catalogue  # noqa: E402

PIXELS_PER_UNIT = 7.2  # 1440 pixels across the 200-unit design width at factor 1
CLASSES = (("HDR", 1), ("HD", 2), ("SD", 4))
MAX_WIDTH = 4096
PADDING = 8  # HDR pixels between frames: 4 at HD, 2 at SD

FILTERS = """<defs>
<filter id="to_white" color-interpolation-filters="sRGB"><feColorMatrix type="matrix"
 values="0 0 0 0 1  0 0 0 0 1  0 0 0 0 1  0 0 0 1 0"/></filter>
<filter id="to_hold" color-interpolation-filters="sRGB"><feColorMatrix type="matrix"
 values="0.13 0.25 0.05 0 0.18  0.13 0.25 0.05 0 0.18  0.13 0.25 0.05 0 0.2  0 0 0 1 0"/></filter>
</defs>"""


def pixel_size(units):
    """Frame size in HDR pixels, a multiple of 4 so HD and SD halve and quarter it exactly."""
    return int(math.ceil(units * PIXELS_PER_UNIT / 4.0)) * 4


def layout(pictures):
    """Shelf packing, tallest first. Returns {name: (x, y, w, h)} in HDR pixels and the sheet size."""
    items = sorted(pictures, key=lambda p: (-pixel_size(p.height), -pixel_size(p.width), p.name))
    total_area = sum((pixel_size(p.width) + PADDING) * (pixel_size(p.height) + PADDING) for p in items)
    widest = max(pixel_size(p.width) for p in items) + PADDING
    width = min(MAX_WIDTH, max(widest, int(math.ceil(math.sqrt(total_area) / 4.0)) * 4 + PADDING))
    places = {}
    x = y = shelf = PADDING // 2
    shelf_height = 0
    for picture in items:
        w, h = pixel_size(picture.width), pixel_size(picture.height)
        if x + w + PADDING // 2 > width:
            x = PADDING // 2
            shelf += shelf_height + PADDING
            shelf_height = 0
        places[picture.name] = (x, shelf, w, h)
        x += w + PADDING
        shelf_height = max(shelf_height, h)
    height = shelf + shelf_height + PADDING // 2
    used_width = max(px + pw for px, _, pw, _ in places.values()) + PADDING // 2
    return places, (used_width + 3) // 4 * 4, (height + 3) // 4 * 4


def composite_svg(pictures, places, width, height, factor):
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width // factor}" '
             f'height="{height // factor}" viewBox="0 0 {width} {height}">', FILTERS]
    for index, picture in enumerate(pictures):
        x, y, w, h = places[picture.name]
        k = PIXELS_PER_UNIT
        ox = (w / k - picture.width) / 2
        oy = (h / k - picture.height) / 2
        parts.append(f'<clipPath id="c{index}"><rect x="{x}" y="{y}" width="{w}" height="{h}"/></clipPath>')
        parts.append(f'<g clip-path="url(#c{index})"><g transform="translate({x} {y}) scale({k}) '
                     f'translate({ox:.4f} {oy:.4f})">{picture.draw(picture.width, picture.height)}</g></g>')
    parts.append("</svg>")
    return "\n".join(parts)


def plist(places, width, height, factor, texture_name):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
             '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
             '<plist version="1.0">', "<dict>", "<key>frames</key>", "<dict>"]
    for name in sorted(places):
        x, y, w, h = (v // factor for v in places[name])
        lines += [f"<key>{name}</key>", "<dict>",
                  "<key>frame</key>", f"<string>{{{{{x},{y}}},{{{w},{h}}}}}</string>",
                  "<key>offset</key>", "<string>{0,0}</string>",
                  "<key>rotated</key>", "<false/>",
                  "<key>sourceColorRect</key>", f"<string>{{{{0,0}},{{{w},{h}}}}}</string>",
                  "<key>sourceSize</key>", f"<string>{{{w},{h}}}</string>", "</dict>"]
    lines += ["</dict>", "<key>metadata</key>", "<dict>",
              "<key>format</key>", "<integer>2</integer>",
              "<key>realTextureFileName</key>", f"<string>{texture_name}</string>",
              "<key>size</key>", f"<string>{{{width // factor},{height // factor}}}</string>",
              "<key>textureFileName</key>", f"<string>{texture_name}</string>",
              "</dict>", "</dict>", "</plist>", ""]
    return "\n".join(lines)


def rasterise(svg_text, svg_path, png_path):
    with open(svg_path, "w", encoding="utf-8") as handle:
        handle.write(svg_text)
    subprocess.run(["rsvg-convert", "-o", png_path, svg_path], check=True)


def write_if_changed(path, text):
    if os.path.exists(path):
        with open(path, encoding="utf-8") as handle:
            if handle.read() == text:
                return
    with open(path, "w", encoding="utf-8") as handle:
        handle.write(text)


def sheet_targets(name):
    """(folder under the content folder, factor) pairs a sheet is written for."""
    if name in catalogue.SHARED_SHEETS:
        return [("Textures", 1)]
    return [(os.path.join("Textures", cls), factor) for cls, factor in CLASSES]


def build_sheet(name, content_dir, work_dir):
    pictures = catalogue.SHEETS[name]
    places, width, height = layout(pictures)
    for folder, factor in sheet_targets(name):
        out_dir = os.path.join(content_dir, folder)
        os.makedirs(out_dir, exist_ok=True)
        svg_path = os.path.join(work_dir, f"{name}@{factor}.svg")
        rasterise(composite_svg(pictures, places, width, height, factor), svg_path,
                  os.path.join(out_dir, name + ".png"))
        write_if_changed(os.path.join(out_dir, name + ".plist"),
                         plist(places, width, height, factor, name + ".png"))


def build_standalone(content_dir, work_dir):
    for picture in catalogue.STANDALONE:
        w, h = pixel_size(picture.width), pixel_size(picture.height)
        places = {picture.name: (0, 0, w, h)}
        for out_path, factor in standalone_targets(picture.name):
            out_path = os.path.join(content_dir, out_path)
            os.makedirs(os.path.dirname(out_path), exist_ok=True)
            svg_path = os.path.join(work_dir, f"{picture.name}@{factor}.svg")
            rasterise(composite_svg([picture], places, w, h, factor), svg_path, out_path)


def standalone_targets(name):
    """(path in the content folder, factor) pairs a standalone picture is written for."""
    if name in catalogue.STANDALONE_ROOT:
        return [(name, 1)]
    if name in catalogue.STANDALONE_PER_CLASS:
        return [(f"Textures/{cls}/{name}", factor) for cls, factor in CLASSES]
    return [("Textures/" + name, 1)]


def main(argv):
    listings = {"--list": catalogue.SHEET_ORDER, "--list-shared": catalogue.SHARED_SHEETS,
                "--list-standalone": [path for picture in catalogue.STANDALONE
                                      for path, _ in standalone_targets(picture.name)]}
    if len(argv) == 2 and argv[1] in listings:
        print("\n".join(listings[argv[1]]))
        return 0
    if len(argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    content_dir, work_dir = argv[2], argv[3]
    os.makedirs(work_dir, exist_ok=True)
    if argv[1] == "--standalone":
        build_standalone(content_dir, work_dir)
    elif argv[1] in catalogue.SHEETS:
        build_sheet(argv[1], content_dir, work_dir)
    else:
        print(f"unknown sheet {argv[1]}", file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
