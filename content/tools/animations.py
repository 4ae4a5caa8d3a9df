#!/usr/bin/env python3
"""Writes every animation of the game in our timeline format (docs/animation-format.md).

    animations.py ANIMATIONS_DIR   writes every .gaf file into the folder
    animations.py --list           the file names, one a line

Coordinates are asset units (HDR pixels), y up. The sprite pieces come from the catalogue, which
the sheets carry; a piece's box is its frame's HDR size.
"""

import json
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "art"))

import catalogue  # noqa: E402
from insects import KINDS  # noqa: E402
from sheets import pixel_size  # noqa: E402

PIECES = {picture.name: picture for pictures in catalogue.SHEETS.values() for picture in pictures}


def box(sprite):
    picture = PIECES[sprite]
    return pixel_size(picture.width), pixel_size(picture.height)


def sprite(name, frame_name, keys, pivot=None):
    obj = {"name": name, "kind": "sprite", "sprite": frame_name, "keys": keys} if name else \
        {"kind": "sprite", "sprite": frame_name, "keys": keys}
    if pivot:
        obj["pivot"] = pivot
    return obj


def point(name, x, y):
    return {"name": name, "kind": "point", "keys": [{"frame": 0, "x": x, "y": y}]}


def timeline(name, body, x, y):
    return {"name": name, "kind": "timeline", "timeline": body, "keys": [{"frame": 0, "x": x, "y": y}]}


def document(root, timelines=None):
    doc = {"format": "velmora-gaf", "version": 1, "frameRate": 60}
    if timelines:
        doc["timelines"] = timelines
    doc["root"] = root
    return doc


def wave(frame, length, amplitude, phase=0.0):
    return amplitude * math.sin(2 * math.pi * (frame / length) + phase)


# ---------------------------------------------------------------------------------------------
# The plant.

HEAD_ARMOR_SHIFT = 109
LEAVES_ARMOR_SHIFT = 92

HEAD_SEQUENCES = [  # name, start, length, [(offset, sprite, scaleX, scaleY, rotation)]
    ("HeadIdle1", 0, 30, [(0, "closed", 1, 1, 0), (8, "closed", 1, 1, -3), (22, "closed", 1, 1, 3),
                          (29, "closed", 1, 1, 0)]),
    ("HeadIdle2", 30, 30, [(0, "closed", 1, 1, 0), (15, "closed", 1.04, 1.06, 0), (29, "closed", 1, 1, 0)]),
    ("HeadAttackPreparation", 60, 6, [(0, "closed", 1.05, 0.92, 0), (5, "half", 1, 1.02, 0)]),
    ("HeadAttackOpen", 66, 8, [(0, "half", 1, 1, 0), (3, "open", 1.08, 1.05, 0), (7, "open", 1.1, 1.08, 0)]),
    ("HeadAttackClose", 74, 8, [(0, "open", 1.05, 1, 0), (3, "half", 0.95, 1.05, 0),
                                (7, "closed", 1.08, 0.9, 0)]),
    ("HeadAttackLand", 82, 14, [(0, "closed", 1.12, 0.86, 0), (6, "closed", 0.95, 1.06, 0),
                                (13, "closed", 1, 1, 0)]),
]
HEAD_FRAMES = 260
HEAD_DIE = (218, 40)

LEAVES_SEQUENCES = [  # name, start, length, [(offset, scaleX, scaleY, rotation)]
    ("LeafsIdle", 0, 40, [(0, 1, 1, 0), (10, 1.02, 0.98, -2), (30, 0.98, 1.02, 2), (39, 1, 1, 0)]),
    ("LeafsAttackPreparation", 40, 8, [(0, 1.05, 0.9, 0), (7, 1.1, 0.82, 0)]),
    ("LeafsAttackJerkUp", 48, 8, [(0, 0.9, 1.1, 0), (7, 0.75, 1.2, 0)]),
    ("LeafsAttackJerkUpEnd", 56, 8, [(0, 0.8, 1.15, 0), (7, 0.9, 1.05, 0)]),
    ("LeafsAttackJerkDown", 64, 8, [(0, 0.9, 1.05, 0), (7, 1.15, 0.9, 0)]),
    ("LeafsAttackJerkDownEnd", 72, 12, [(0, 1.15, 0.88, 0), (6, 0.96, 1.04, 0), (11, 1, 1, 0)]),
]
LEAVES_FRAMES = 230
LEAVES_DIE = (184, 40)


def head_timeline():
    width, head_height = box("plant_head_closed.png")
    stem_width, stem_height = box("plant_stem.png")
    cx = width / 2
    # The flower's drawing leaves the lowest seventh of its frame empty: it sits on the stem's top.
    head_y = stem_height - head_height * 0.14
    keys = []
    sequences = {}
    for armored in (False, True):
        shift = HEAD_ARMOR_SHIFT if armored else 0
        suffix = "_armored" if armored else ""
        for name, start, length, steps in HEAD_SEQUENCES:
            sequences[name + suffix] = [start + shift, start + shift + length]
            for offset, look, sx, sy, rotation in steps:
                keys.append({"frame": start + shift + offset, "x": cx, "y": head_y, "scaleX": sx,
                             "scaleY": sy, "rotation": rotation,
                             "sprite": f"plant_head_{look}{suffix}.png", "alpha": 1})
        keys.append({"frame": 96 + shift, "x": cx, "y": head_y, "scaleX": 1, "scaleY": 1, "rotation": 0,
                     "sprite": f"plant_head_closed{suffix}.png", "tween": "hold"})
    die_start, die_length = HEAD_DIE
    sequences["flower_die"] = [die_start, die_start + die_length]
    keys.append({"frame": die_start, "x": cx, "y": head_y, "scaleX": 1, "scaleY": 1, "rotation": 0,
                 "sprite": "plant_head_dead.png", "alpha": 1})
    keys.append({"frame": die_start + 20, "rotation": 25, "y": head_y - 40})
    keys.append({"frame": die_start + die_length - 1, "rotation": 35, "y": head_y - 60, "alpha": 0.85})
    keys.sort(key=lambda key: key["frame"])
    stem_keys = [{"frame": 0, "x": cx, "y": 0}]
    return {
        "frames": HEAD_FRAMES,
        "size": [width, head_y + head_height],
        "sequences": sequences,
        "objects": [
            sprite("stem", "plant_stem.png", stem_keys, [0.5, 0]),
            sprite("flower", "plant_head_closed.png", keys, [0.5, 0]),
            point("down_anchor", cx, 0),
            point("top_anchor", cx, head_y + head_height),
            point("head_center", cx, head_y + head_height * 0.55),
        ],
    }


def leaves_timeline(front):
    part = "front" if front else "back"
    width, height = box(f"plant_leaves_{part}.png")
    keys = []
    sequences = {}
    for armored in (False, True):
        shift = LEAVES_ARMOR_SHIFT if armored else 0
        suffix = "_armored" if armored else ""
        for name, start, length, steps in LEAVES_SEQUENCES:
            sequences[name + suffix] = [start + shift, start + shift + length]
            for offset, sx, sy, rotation in steps:
                keys.append({"frame": start + shift + offset, "x": width / 2, "y": 0, "scaleX": sx,
                             "scaleY": sy, "rotation": rotation,
                             "sprite": f"plant_leaves_{part}{suffix}.png", "alpha": 1})
        keys.append({"frame": 84 + shift, "scaleX": 1, "scaleY": 1, "rotation": 0, "tween": "hold"})
    die_start, die_length = LEAVES_DIE
    sequences["leaf_top_die" if front else "leaf_back_die"] = [die_start, die_start + die_length]
    keys.append({"frame": die_start, "x": width / 2, "y": 0, "scaleX": 1, "scaleY": 1, "rotation": 0,
                 "sprite": f"plant_leaves_{part}_dead.png", "alpha": 1})
    keys.append({"frame": die_start + die_length - 1, "scaleX": 1.15, "scaleY": 0.6, "alpha": 0.9})
    keys.sort(key=lambda key: key["frame"])
    return {"frames": LEAVES_FRAMES, "size": [width, height], "sequences": sequences,
            "objects": [sprite("leaves", f"plant_leaves_{part}.png", keys, [0.5, 0])]}


def bush_timeline():
    width, height = box("plant_bush.png")
    shadow_w, shadow_h = box("plant_shadow.png")
    keys = [{"frame": f, "x": width / 2, "y": shadow_h / 2, "scaleX": 1 + wave(f, 60, 0.02),
             "scaleY": 1} for f in (0, 15, 30, 45, 59)]
    bush_keys = [{"frame": f, "x": width / 2, "y": shadow_h * 0.4, "scaleY": 1 + wave(f, 60, 0.03)}
                 for f in (0, 15, 30, 45, 59)]
    return {"frames": 60, "size": [width, height + shadow_h], "loop": True,
            "objects": [sprite("shadow", "plant_shadow.png", keys),
                        sprite("bush_body", "plant_bush.png", bush_keys, [0.5, 0]),
                        point("anchor", width / 2, shadow_h * 0.4 + height * 0.75)]}


def plant():
    bush = bush_timeline()
    back = leaves_timeline(False)
    front = leaves_timeline(True)
    head = head_timeline()
    width = max(back["size"][0], bush["size"][0])
    anchor_y = bush["objects"][2]["keys"][0]["y"]
    bush_x = (width - bush["size"][0]) / 2
    foot_y = anchor_y - 10
    root = {
        "frames": 260,
        "size": [width, foot_y + head["size"][1]],
        "sequences": {"AttackJerkUp": [0, 60], "AttackJerkUp_armored": [109, 169]},
        "objects": [
            timeline("bush", bush, bush_x, 0),
            timeline("leafs_back", back, (width - back["size"][0]) / 2, foot_y),
            timeline("head", head, (width - head["size"][0]) / 2, foot_y),
            timeline("leafs_front", front, (width - front["size"][0]) / 2, foot_y - 12),
        ],
    }
    return document(root)


# ---------------------------------------------------------------------------------------------
# Insects.

FLY_FRAMES = 24


def insect(name, overlay=False):
    kind = KINDS[name]
    lower = name.lower()
    width, height = box(f"{lower}_body.png")
    cx, cy = width / 2, height / 2
    flap = [{"frame": f, "x": cx, "y": cy + height * 0.1, "scaleY": (1.0, 0.35)[(f // 4) % 2]}
            for f in range(0, FLY_FRAMES, 4)] + [{"frame": FLY_FRAMES - 1, "scaleY": 1.0}]
    bob = [{"frame": f, "x": cx, "y": cy + wave(f, FLY_FRAMES, height * 0.02)} for f in (0, 6, 12, 18, 23)]
    objects = []
    if overlay:
        objects.append(sprite("body", f"white_{lower}.png", bob))
    else:
        objects.append(sprite("wing_back", f"{lower}_wing_back.png", flap, [0.5, 0.6]))
        if kind.sting:
            objects.append(sprite("sting", f"{lower}_sting.png", bob))
        objects.append(sprite("body", f"{lower}_body.png", bob))
        objects.append(sprite("wing_front", f"{lower}_wing_front.png", flap, [0.5, 0.6]))
    objects.append(point("collision", cx, cy))
    root = {"frames": FLY_FRAMES, "size": [width, height], "sequences": {"fly": [0, FLY_FRAMES]},
            "objects": objects}
    return document(root)


# ---------------------------------------------------------------------------------------------
# Effects: each has an "anchor" point where the game places it.

def effect(frames, objects, size=(200, 200), sequences=None):
    root = {"frames": frames, "size": list(size), "objects": objects + [point("anchor", size[0] / 2,
                                                                             size[1] / 2)]}
    if sequences:
        root["sequences"] = sequences
    return document(root)


def burst(piece, count, frames, radius, size=(200, 200), start_scale=0.4, spin=0.0):
    cx, cy = size[0] / 2, size[1] / 2
    objects = []
    for i in range(count):
        angle = 2 * math.pi * i / count
        keys = [{"frame": 0, "x": cx, "y": cy, "scaleX": start_scale, "scaleY": start_scale, "alpha": 1,
                 "rotation": 0},
                {"frame": frames - 1, "x": cx + radius * math.cos(angle), "y": cy + radius * math.sin(angle),
                 "scaleX": 1, "scaleY": 1, "alpha": 0, "rotation": spin}]
        objects.append(sprite(None, piece, keys))
    return objects


def die_animation(color):
    splat = [{"frame": 0, "x": 100, "y": 100, "scaleX": 0.3, "scaleY": 0.3, "alpha": 1},
             {"frame": 8, "scaleX": 1.1, "scaleY": 1.1},
             {"frame": 23, "scaleX": 1.3, "scaleY": 1.3, "alpha": 0}]
    return effect(24, [sprite("splat", f"fx_splat_{color}.png", splat)] +
                  burst(f"fx_blob_{color}.png", 6, 24, 80))


def pulse(piece, frames, peak, size=(200, 200), fade=True):
    keys = [{"frame": 0, "x": size[0] / 2, "y": size[1] / 2, "scaleX": 0.1, "scaleY": 0.1, "alpha": 1},
            {"frame": frames // 3, "scaleX": peak, "scaleY": peak},
            {"frame": frames // 2, "scaleX": 1, "scaleY": 1},
            {"frame": frames - 1, "alpha": 0 if fade else 1}]
    return [sprite("picture", piece, keys)]


def snowflake(big):
    size = 1.4 if big else 0.8
    keys = [{"frame": 0, "x": 100, "y": 100, "scaleX": 0.2, "scaleY": 0.2, "alpha": 0, "rotation": 0},
            {"frame": 10, "scaleX": size, "scaleY": size, "alpha": 1, "rotation": 60},
            {"frame": 50, "rotation": 240},
            {"frame": 59, "scaleX": size * 1.2, "scaleY": size * 1.2, "alpha": 0, "rotation": 280}]
    return effect(60, [sprite("snowflake", "fx_snowflake.png", keys)])


def smoke():
    objects = []
    for i, (dx, dy) in enumerate(((-30, 10), (0, 30), (30, 10), (0, -10))):
        keys = [{"frame": 0, "x": 100, "y": 100, "scaleX": 0.3, "scaleY": 0.3, "alpha": 0.9},
                {"frame": 29, "x": 100 + dx * 2, "y": 100 + dy * 2 + 20, "scaleX": 1.4, "scaleY": 1.4,
                 "alpha": 0}]
        objects.append(sprite(None, "fx_smoke.png", keys))
    return effect(30, objects)


def nitro():
    keys = []
    for f in range(0, 30, 3):
        keys.append({"frame": f, "x": 100, "y": 100, "scaleX": 1 + wave(f, 6, 0.1),
                     "scaleY": 1.1 + wave(f, 6, 0.25), "alpha": 1 if f < 24 else 0.3})
    keys.append({"frame": 29, "alpha": 0})
    return effect(30, [sprite("flame", "fx_flame.png", keys, [0.5, 0])])


def add_nectar():
    objects = []
    for i in range(5):
        x = 60 + i * 20
        keys = [{"frame": 0, "x": x, "y": 80, "alpha": 0, "scaleX": 0.6, "scaleY": 0.6},
                {"frame": 6 + i * 2, "alpha": 1, "scaleX": 1, "scaleY": 1},
                {"frame": 39, "x": x + (i - 2) * 6, "y": 170, "alpha": 0}]
        objects.append(sprite(None, "fx_nectar.png", keys))
    return effect(40, objects)


def heart(mini):
    if mini:
        keys = [{"frame": 0, "x": 50, "y": 50, "scaleX": 0.8, "scaleY": 0.8},
                {"frame": 10, "scaleX": 1.0, "scaleY": 1.0}, {"frame": 29, "scaleX": 0.8, "scaleY": 0.8}]
        return effect(30, [sprite("heart", "fx_heart.png", keys)], (100, 100),
                      {"mini_heart": [0, 30]})
    return effect(40, pulse("fx_heart.png", 40, 1.6) + burst("fx_spark.png", 8, 40, 90))


def armor_appear():
    keys = [{"frame": 0, "x": 100, "y": 100, "scaleX": 2.0, "scaleY": 2.0, "alpha": 0},
            {"frame": 12, "scaleX": 1.1, "scaleY": 1.1, "alpha": 1},
            {"frame": 19, "scaleX": 1, "scaleY": 1},
            {"frame": 29, "alpha": 0}]
    return effect(30, [sprite("armor", "fx_armor.png", keys)] + burst("fx_spark.png", 6, 30, 70))


def lamp():
    body = []
    for f in range(0, 20, 4):
        t = f / 19
        body.append({"frame": f, "x": 100, "y": 100, "scaleX": t, "scaleY": t, "alpha": min(1, t * 2)})
    body.append({"frame": 19, "scaleX": 1, "scaleY": 1, "alpha": 1})
    for f in range(40, 70, 5):
        body.append({"frame": f, "rotation": wave(f - 40, 30, 8)})
    body.append({"frame": 70, "rotation": 0})
    for f in range(76, 100, 6):
        body.append({"frame": f, "scaleX": 1 + wave(f - 70, 30, 0.04), "scaleY": 1 + wave(f - 70, 30, 0.04)})
    body.append({"frame": 99, "scaleX": 1, "scaleY": 1})
    glow = [{"frame": 0, "x": 100, "y": 100, "alpha": 0, "scaleX": 1, "scaleY": 1},
            {"frame": 19, "alpha": 0.6}, {"frame": 30, "alpha": 1, "scaleX": 1.5, "scaleY": 1.5},
            {"frame": 40, "alpha": 0.6, "scaleX": 1, "scaleY": 1}]
    glow += [{"frame": f, "alpha": 0.5 + wave(f - 70, 30, 0.2)} for f in range(70, 100, 6)]
    bolt = [{"frame": 0, "x": 100, "y": 40, "visible": False, "tween": "hold"},
            {"frame": 20, "visible": True, "alpha": 1, "tween": "hold"},
            {"frame": 24, "alpha": 0.3, "tween": "hold"}, {"frame": 28, "alpha": 1, "tween": "hold"},
            {"frame": 34, "alpha": 0.5, "tween": "hold"}, {"frame": 40, "visible": False, "tween": "hold"}]
    sequences = {"start": [0, 20], "bolt": [20, 40], "move": [40, 70], "idle": [70, 100]}
    return effect(100, [sprite("glow", "fx_lamp_glow.png", glow), sprite("bolt", "fx_bolt.png", bolt),
                        sprite("lamp", "fx_lamp.png", body)], sequences=sequences)


def test_object():
    return effect(30, pulse("fx_spark.png", 30, 2.0, fade=False))


def all_animations():
    files = {"plant.gaf": plant()}
    for name in KINDS:
        files[name.lower() + ".gaf"] = insect(name)
    files["wasp2.gaf"] = insect("Wasp", overlay=True)
    files["insect_die.gaf"] = die_animation("green")
    files["fly_die.gaf"] = die_animation("grey")
    files["bee_die.gaf"] = die_animation("yellow")
    files["bonus_die.gaf"] = die_animation("purple")
    files["snowflake_big.gaf"] = snowflake(True)
    files["snowflake_small.gaf"] = snowflake(False)
    files["smoke.gaf"] = smoke()
    files["nitro.gaf"] = nitro()
    files["add_nectar.gaf"] = add_nectar()
    files["armor_appear.gaf"] = armor_appear()
    files["lamp.gaf"] = lamp()
    files["heart.gaf"] = heart(False)
    files["heart_mini.gaf"] = heart(True)
    files["ace.gaf"] = test_object()
    return files


def write_if_changed(path, text):
    if os.path.exists(path):
        with open(path, encoding="utf-8") as handle:
            if handle.read() == text:
                return
    with open(path, "w", encoding="utf-8") as handle:
        handle.write(text)


def main(argv):
    files = all_animations()
    if argv[1:] == ["--list"]:
        print("\n".join(sorted(files)))
        return 0
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    os.makedirs(argv[1], exist_ok=True)
    for name, doc in files.items():
        write_if_changed(os.path.join(argv[1], name), json.dumps(doc, indent=1) + "\n")
    # The folder is this script's alone: an animation no longer described must not linger.
    for stale in set(os.listdir(argv[1])) - set(files):
        if stale.endswith(".gaf"):
            os.remove(os.path.join(argv[1], stale))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
