#!/usr/bin/env python3
"""Lays every screenshot of a folder out on one contact page, named under each picture.

Usage: screenshot_contact.py SCREENSHOTS_FOLDER
Writes SCREENSHOTS_FOLDER/contact/contact.png (through an SVG page and rsvg-convert, like the
content's contact sheets); the pictures are shown at half size, five to a row.
"""
import base64
import html
import pathlib
import subprocess
import sys

COLUMNS = 5
WIDTH, HEIGHT = 200, 320  # half of the 400 by 640 window
LABEL = 16


def main():
    folder = pathlib.Path(sys.argv[1])
    shots = sorted(folder.glob("*.png"))
    if not shots:
        print(f"no screenshots in {folder}")
        return 1
    rows = (len(shots) + COLUMNS - 1) // COLUMNS
    page_width = COLUMNS * (WIDTH + 8) + 8
    page_height = rows * (HEIGHT + LABEL + 8) + 8
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
             f'width="{page_width}" height="{page_height}">',
             f'<rect width="{page_width}" height="{page_height}" fill="#ffffff"/>']
    for index, shot in enumerate(shots):
        picture = base64.b64encode(shot.read_bytes()).decode("ascii")
        x = 8 + (index % COLUMNS) * (WIDTH + 8)
        y = 8 + (index // COLUMNS) * (HEIGHT + LABEL + 8)
        parts.append(f'<text x="{x}" y="{y + 12}" font-family="sans-serif" font-size="11">'
                     f'{html.escape(shot.stem)}</text>')
        parts.append(f'<image x="{x}" y="{y + LABEL}" width="{WIDTH}" height="{HEIGHT}" '
                     f'xlink:href="data:image/png;base64,{picture}"/>')
    parts.append("</svg>")
    out = folder / "contact"
    out.mkdir(exist_ok=True)
    svg = out / "contact.svg"
    svg.write_text("\n".join(parts))
    subprocess.run(["rsvg-convert", "-o", str(out / "contact.png"), str(svg)], check=True)
    print(f"{len(shots)} screenshots on {out / 'contact.png'}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
