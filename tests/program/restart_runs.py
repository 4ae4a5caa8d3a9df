#!/usr/bin/env python3
"""Headless runs whose taps change the language, so the game restarts itself mid-script.

Usage: restart_runs.py VELMORA VELMORA_DATA WORK_FOLDER

Each run must end on time with the closing lines of the last process, in the language last
chosen, having restarted as often as the script asks (and never more than a script may).
"""
import json
import os
import re
import shutil
import subprocess
import sys

SETTINGS = "33,140"
ENGLISH = "140,265"
RUSSIAN = "60,265"
RESTART_LINE = re.compile(r"^I/java: Restarting the program: (.*)$", re.M)


def run(velmora, folder, arguments, as_nobody=False):
    command = [velmora, "--headless", "--writable", folder, "--log-level", "info"] + arguments
    if as_nobody:
        command = ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"] + command
    return subprocess.run(command, capture_output=True, text=True, timeout=300)


def decoded_language(velmora_data, folder):
    path = os.path.join(folder, "PlayerData.data")
    decoded = subprocess.run([velmora_data, "decode", path], capture_output=True, text=True,
                             check=True)
    return json.loads(decoded.stdout)["Language"]


def seconds_left(line):
    words = line.split()
    return float(words[words.index("--seconds") + 1])


def check(name, condition, detail=""):
    if not condition:
        raise AssertionError(f"{name}: {detail}")


def main():
    velmora, velmora_data, work = sys.argv[1:4]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    taps = ["--tap", f"1:{SETTINGS}", "--tap", f"2:{ENGLISH}",
            "--tap", f"3:{SETTINGS}", "--tap", f"4:{RUSSIAN}"]
    cases = [
        # name, arguments, restarts, language, seconds and taps left at the last restart, screen,
        # read-only
        ("English", ["--seconds", "5"] + taps[:4], 1, "en", 3.0, 0, "Home", False),
        ("EnglishAndBack", ["--seconds", "6"] + taps, 2, "ru", 2.0, 0, "Home", False),
        # Nothing is saved, so the second flag is the language already shown: one restart, and
        # the settings stay open.
        ("ReadOnlyFolder", ["--seconds", "6"] + taps, 1, None, 4.0, 2, "Settings", True),
    ]
    for name, arguments, restarts, language, left, taps_left, screen, read_only in cases:
        folder = os.path.join(work, name)
        os.makedirs(folder)
        if read_only:
            os.chmod(folder, 0o555)
        result = run(velmora, folder, arguments, as_nobody=read_only and os.geteuid() == 0)
        check(name, result.returncode == 0, f"exit {result.returncode}\n{result.stderr[-3000:]}")
        check(name, re.fullmatch(rf"loading: \d+ ms\nscreen: {screen}\n", result.stdout) is not None,
              f"stdout {result.stdout!r}")
        lines = RESTART_LINE.findall(result.stderr)
        check(name, len(lines) == restarts, f"{len(lines)} restarts: {lines}")
        check(name, lines[-1].count("--tap ") == taps_left, f"taps left: {lines[-1]}")
        check(name, f"--restarts {restarts}" in lines[-1], lines[-1])
        check(name, abs(seconds_left(lines[-1]) - left) < 0.05, lines[-1])
        if language is not None:
            check(name, decoded_language(velmora_data, folder) == language, "language")
        print(f"{name}: ok ({restarts} restarts)")

    # A script that would restart past the cap: the refused restart is an error line and the
    # run goes on to its end in the language it has.
    folder = os.path.join(work, "PastTheCap")
    os.makedirs(folder)
    result = run(velmora, folder, ["--seconds", "6", "--restarts", "19"] + taps)
    check("PastTheCap", result.returncode == 0, f"exit {result.returncode}")
    check("PastTheCap", result.stdout.startswith("loading: "), result.stdout)
    check("PastTheCap", len(RESTART_LINE.findall(result.stderr)) == 1, "one restart allowed")
    refused = [line for line in result.stderr.splitlines() if "restart refused" in line]
    check("PastTheCap", refused == ["velmora: restart refused: this scripted run has restarted "
                                    "20 times, the most it may; the run goes on"], str(refused))
    print("PastTheCap: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
