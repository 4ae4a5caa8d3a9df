#!/usr/bin/env python3
"""Plays one scenario file: the game headless in a fresh writable folder, then its checks.

A scenario is a text file of one statement a line ('#' starts a comment):

    seed N                      the run's seed (1 unless given)
    player FILE.json            the starting player file, decoded (relative to the scenario)
    tap SECOND X,Y              a tap at that game second (design units of the 200 x 320 area)
    seconds S                   the game seconds to play after the root scene (required)
    expect screen NAME          the root scene's state the run ends on
    expect player /POINTER JSON a field of the decoded player file (a JSON pointer) and its value

A bad line is reported as FILE:LINE and exits with 2; a failed expectation exits with 1.
"""

import argparse
import json
import shutil
import subprocess
import sys
from pathlib import Path


class BadScenario(Exception):
    pass


def parse(path):
    scenario = {"seed": 1, "player": None, "taps": [], "seconds": None, "screen": None,
                "fields": []}

    def bad(number, message):
        raise BadScenario(f"{path}:{number}: {message}")

    def number_of(text, number, what):
        try:
            value = float(text)
        except ValueError:
            bad(number, f"{what} is not a number: {text!r}")
        if value < 0:
            bad(number, f"{what} is negative: {text!r}")
        return value

    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), start=1):
        words = line.split("#", 1)[0].split()
        if not words:
            continue
        key, rest = words[0], words[1:]
        if key == "seed" and len(rest) == 1 and rest[0].isdigit():
            scenario["seed"] = int(rest[0])
        elif key == "player" and len(rest) == 1:
            player = path.parent / rest[0]
            if not player.is_file():
                bad(number, f"no player file {rest[0]}")
            scenario["player"] = player
        elif key == "tap" and len(rest) == 2 and rest[1].count(",") == 1:
            second = number_of(rest[0], number, "the tap's second")
            x, y = (number_of(part, number, "the tap's point") for part in rest[1].split(","))
            scenario["taps"].append(f"{rest[0]}:{x:g},{y:g}")
        elif key == "seconds" and len(rest) == 1:
            scenario["seconds"] = number_of(rest[0], number, "the seconds")
        elif key == "expect" and len(rest) == 2 and rest[0] == "screen":
            scenario["screen"] = rest[1]
        elif key == "expect" and len(rest) >= 3 and rest[0] == "player":
            if not rest[1].startswith("/"):
                bad(number, f"not a JSON pointer: {rest[1]!r}")
            try:
                value = json.loads(" ".join(rest[2:]))
            except json.JSONDecodeError:
                bad(number, f"not a JSON value: {' '.join(rest[2:])!r}")
            scenario["fields"].append((number, rest[1], value))
        else:
            bad(number, f"not a scenario statement: {line.strip()!r}")
    if scenario["seconds"] is None:
        raise BadScenario(f"{path}: no 'seconds' line")
    if scenario["screen"] is None and not scenario["fields"]:
        raise BadScenario(f"{path}: nothing expected")
    return scenario


def field(document, pointer):
    value = document
    for part in pointer[1:].split("/"):
        part = part.replace("~1", "/").replace("~0", "~")
        if isinstance(value, list) and part.isdigit() and int(part) < len(value):
            value = value[int(part)]
        elif isinstance(value, dict) and part in value:
            value = value[part]
        else:
            return None
    return value


def play(scenario, args):
    folder = Path(args.folder)
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    if scenario["player"] is not None:
        subprocess.run([args.data, "encode", str(scenario["player"]),
                        str(folder / "PlayerData.data")], check=True, capture_output=True)
    command = [args.velmora, "--headless", "--seed", str(scenario["seed"]), "--writable",
               str(folder), "--seconds", f"{scenario['seconds']:g}"]
    for tap in scenario["taps"]:
        command += ["--tap", tap]
    run = subprocess.run(command, capture_output=True, text=True)
    if run.returncode != 0:
        sys.stderr.write(run.stdout[-4000:] + run.stderr[-4000:])
        return [f"the game exited with {run.returncode}"]
    screens = [line.split(":", 1)[1].strip() for line in run.stdout.splitlines()
               if line.startswith("screen:")]
    failures = []
    ended_on = screens[-1] if screens else "no screen line"
    if scenario["screen"] is not None and ended_on != scenario["screen"]:
        failures.append(f"screen: expected {scenario['screen']}, got {ended_on}")
    if scenario["fields"]:
        decoded = subprocess.run([args.data, "decode", str(folder / "PlayerData.data")],
                                 capture_output=True, text=True)
        if decoded.returncode != 0:
            return failures + [f"the player file does not decode: {decoded.stderr.strip()}"]
        document = json.loads(decoded.stdout)
        for number, pointer, expected in scenario["fields"]:
            actual = field(document, pointer)
            if actual != expected:
                failures.append(f"line {number}: {pointer} expected {json.dumps(expected)}, "
                                f"got {json.dumps(actual)}")
    return failures


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--velmora", required=True)
    parser.add_argument("--data", required=True, help="velmora-data")
    parser.add_argument("--folder", required=True, help="the writable folder (emptied first)")
    parser.add_argument("scenario", type=Path)
    args = parser.parse_args()
    try:
        scenario = parse(args.scenario)
    except BadScenario as error:
        print(error, file=sys.stderr)
        return 2
    failures = play(scenario, args)
    for failure in failures:
        print(f"{args.scenario}: {failure}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
