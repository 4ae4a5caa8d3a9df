#!/usr/bin/env python3
"""Synthesises the game's sounds as WAV files (mono, 16 bit, 22050 Hz), deterministically.

    sounds.py SETTINGS_DIR SOUNDS_DIR   every sound the insects name, the click and the music
    sounds.py --list SETTINGS_DIR       the file names, one a line

The insects' sound files are read from the "Sounds" members of Insects.json, the click and the
music from OtherSettings.json, so a sound named in the data always exists.
"""

import json
import math
import os
import random
import struct
import sys
import wave

RATE = 22050


def envelope(t, length, attack=0.01, release=0.08):
    if t < attack:
        return t / attack
    if t > length - release:
        return max(0.0, (length - t) / release)
    return 1.0


def tone(frequency_at, length, volume=0.5, shape="sine", attack=0.01, release=0.08, noise=0.0, seed=1):
    rng = random.Random(seed)
    samples = []
    phase = 0.0
    for i in range(int(length * RATE)):
        t = i / RATE
        phase += 2 * math.pi * frequency_at(t / length) / RATE
        if shape == "square":
            value = 1.0 if math.sin(phase) >= 0 else -1.0
            value *= 0.5
        elif shape == "saw":
            value = (phase / math.pi) % 2 - 1
            value *= 0.6
        else:
            value = math.sin(phase)
        if noise:
            value = value * (1 - noise) + noise * (rng.random() * 2 - 1)
        samples.append(value * volume * envelope(t, length, attack, release))
    return samples


def mix(*tracks):
    length = max(len(track) for track in tracks)
    return [sum(track[i] for track in tracks if i < len(track)) for i in range(length)]


def concat(*tracks):
    return [sample for track in tracks for sample in track]


def silence(length):
    return [0.0] * int(length * RATE)


def glide(start, end):
    return lambda x: start + (end - start) * x


def buzz(base, length, seed):
    return tone(lambda x: base * (1 + 0.03 * math.sin(x * 40)), length, 0.3, "saw", 0.02, 0.1, 0.1, seed)


# Each recipe makes one sound: named by the file the data uses.
RECIPES = {
    "button_click.wav": lambda: tone(glide(1400, 900), 0.05, 0.5, "sine", 0.002, 0.03),
    "insect_die.wav": lambda: concat(tone(glide(700, 180), 0.12, 0.5, "square", 0.003, 0.05),
                                     tone(glide(300, 120), 0.08, 0.3, "sine", 0.003, 0.05)),
    "insect_arrive.wav": lambda: buzz(220, 0.35, 2),
    "bee_die.wav": lambda: concat(tone(glide(900, 500), 0.08, 0.45, "square"),
                                  tone(glide(1200, 1600), 0.12, 0.35, "sine")),
    "bee_arrive.wav": lambda: buzz(260, 0.4, 3),
    "bonus_die.wav": lambda: concat(*(tone(glide(f, f), 0.07, 0.4, "sine", 0.003, 0.03)
                                      for f in (660, 880, 1320))),
    "bonus_arrive.wav": lambda: mix(tone(glide(880, 1320), 0.3, 0.3), tone(glide(1320, 1760), 0.3, 0.15)),
    "firefly_arrive.wav": lambda: tone(lambda x: 1500 + 300 * math.sin(x * 30), 0.4, 0.25),
    "colibry_arrive.wav": lambda: tone(lambda x: 600 + 200 * math.sin(x * 80), 0.35, 0.3, "saw"),
    "icefly_arrive.wav": lambda: mix(tone(glide(2000, 2400), 0.4, 0.2), tone(glide(3000, 2600), 0.4, 0.1)),
    "bumblebee_arrive.wav": lambda: buzz(140, 0.5, 4),
    "cricket_arrive.wav": lambda: concat(*(tone(glide(4200, 4000), 0.04, 0.25, "square") + silence(0.04)
                                           for _ in range(4))),
    "wasp_die.wav": lambda: tone(glide(500, 80), 0.25, 0.5, "saw", 0.005, 0.1, 0.2, 5),
    "wasp_arrive.wav": lambda: buzz(330, 0.45, 6),
    "wasp_smile.wav": lambda: concat(tone(glide(400, 700), 0.1, 0.4), tone(glide(700, 500), 0.1, 0.4)),
    "wasp_fright.wav": lambda: tone(glide(900, 200), 0.4, 0.45, "square", 0.005, 0.1),
    "safe_wasp_arrive.wav": lambda: mix(buzz(330, 0.4, 7), tone(glide(660, 990), 0.4, 0.15)),
    "safe_wasp_die.wav": lambda: concat(tone(glide(500, 800), 0.08, 0.4), tone(glide(800, 1100), 0.1, 0.4)),
    "cannibal_activation.wav": lambda: tone(glide(120, 400), 0.4, 0.5, "saw", 0.01, 0.1),
    "cannibal_fed.wav": lambda: concat(tone(glide(300, 200), 0.08, 0.5, "square"),
                                       tone(glide(200, 150), 0.08, 0.5, "square")),
    "slow_motion_end.wav": lambda: tone(glide(200, 800), 0.5, 0.4, "sine", 0.02, 0.15),
    "fast_jump.wav": lambda: tone(glide(300, 1500), 0.15, 0.45, "square", 0.003, 0.05),
    "couple_appeared.wav": lambda: concat(tone(glide(784, 784), 0.12, 0.35), tone(glide(988, 988), 0.12, 0.35),
                                          tone(glide(1175, 1175), 0.2, 0.35)),
}

NOTES = {"C": 261.63, "D": 293.66, "E": 329.63, "F": 349.23, "G": 392.0, "A": 440.0, "B": 493.88}


def note(name, octave=0):
    return NOTES[name] * (2 ** octave)


def music():
    """A light, looping jungle tune: marimba-like melody over soft bass, 16 beats at 120 bpm, twice."""
    beat = 0.5
    melody = "E G A G E D C D E G A C5 A G E D".split()
    bass = "C C A A F F G G".split()
    track = []
    for bar in range(2):
        for index, name in enumerate(melody):
            octave = 1 if name.endswith("5") else 0
            frequency = note(name[0], octave)
            lead = tone(glide(frequency, frequency), beat, 0.22, "sine", 0.005, 0.3)
            overtone = tone(glide(frequency * 2, frequency * 2), beat, 0.06, "sine", 0.005, 0.25)
            low = bass[index // 2]
            base = tone(glide(note(low, -1), note(low, -1)), beat, 0.16, "sine", 0.02, 0.1)
            tick = tone(glide(5000, 3000), 0.03, 0.04 if index % 2 else 0.07, "sine", 0.001, 0.02, 0.8, index)
            track += mix(lead, overtone, base, tick + silence(beat - 0.03))
    return track


def write_wave(path, samples):
    frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32000)) for s in samples)
    if os.path.exists(path):
        with wave.open(path, "rb") as existing:
            if existing.readframes(existing.getnframes()) == frames:
                return
    with wave.open(path, "wb") as handle:
        handle.setnchannels(1)
        handle.setsampwidth(2)
        handle.setframerate(RATE)
        handle.writeframes(frames)


def required_sounds(settings_dir):
    with open(os.path.join(settings_dir, "Insects.json"), encoding="utf-8") as handle:
        insects = json.load(handle)
    with open(os.path.join(settings_dir, "OtherSettings.json"), encoding="utf-8") as handle:
        other = json.load(handle)
    names = {other["ButtonsSoundFile"], other["BackgroundMusicFileName"]}
    for insect in insects:
        names.update(insect.get("Sounds", {}).values())
    return sorted(names)


def main(argv):
    if len(argv) == 3 and argv[1] == "--list":
        print("\n".join(required_sounds(argv[2])))
        return 0
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    settings_dir, out_dir = argv[1], argv[2]
    os.makedirs(out_dir, exist_ok=True)
    with open(os.path.join(settings_dir, "OtherSettings.json"), encoding="utf-8") as handle:
        music_name = json.load(handle)["BackgroundMusicFileName"]
    missing = []
    for name in required_sounds(settings_dir):
        if name == music_name:
            write_wave(os.path.join(out_dir, name), music())
        elif name in RECIPES:
            write_wave(os.path.join(out_dir, name), RECIPES[name]())
        else:
            missing.append(name)
    if missing:
        print("no recipe for the sounds: " + ", ".join(missing), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
