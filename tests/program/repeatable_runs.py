#!/usr/bin/env python3
"""The same scripted headless command, five times over, must leave the same player files.

Usage: repeatable_runs.py VELMORA VELMORA_DATA WORK_FOLDER

Two scripts: a new player who watches a rewarded video from the home screen, and one who wins
the first two levels by tapping on the beat and then buys a nectar pack in the shop. Each must
end where it was written to (the video's nectar and the pack's are then in the file). The runs go
side by side, as on a busy machine; their decoded player files must be equal but for the members
that read the wall clock.
"""
import concurrent.futures
import json
import os
import shutil
import subprocess
import sys

RUNS = 5
# Members set from the wall clock, not from the game's own time (the desktop store's transaction
# ids, which the player file remembers, hold the wall clock so they never repeat).
WALL_CLOCK_MEMBERS = {"EnergyRefillStartTime", "AdsRefillStartTime", "CreditedTransactions"}


def beat(start, end, point):
    """A tap every half second from start to before end."""
    return [f"{start + step * 0.5:g}:{point}" for step in range(int((end - start) * 2))]


def scripts():
    # The video's reward lands a tick after its 2 s wait, a few frames before the run ends.
    watch_a_video = ["--seconds", "3.1", "--tap", "1:42,294"]
    # Play, close the level's tip and snap on the beat until level 1 is won; the next level the
    # same; then the results' shop (open from level 3 on) and its first nectar pack.
    taps = (["1:100,25", "2:100,4"] + beat(3, 60, "100,200") + ["72:100,25", "74:100,4"] +
            beat(75, 130, "100,200") + ["135:170,88", "138:29,78"])
    win_and_buy = ["--seconds", "146"]
    for tap in taps:
        win_and_buy += ["--tap", tap]
    # name: its arguments and its last screen (its nectar must exceed a new player's)
    return {"WatchAVideo": (watch_a_video, "Home"), "WinAndBuy": (win_and_buy, "Shop")}


def without_wall_clock(value):
    if isinstance(value, dict):
        return {key: without_wall_clock(member) for key, member in value.items()
                if key not in WALL_CLOCK_MEMBERS}
    if isinstance(value, list):
        return [without_wall_clock(member) for member in value]
    return value


def play(velmora, velmora_data, folder, arguments):
    shutil.rmtree(folder, ignore_errors=True)
    result = subprocess.run([velmora, "--headless", "--writable", folder] + arguments,
                            capture_output=True, text=True, timeout=600)
    if result.returncode != 0:
        raise AssertionError(f"{folder}: exit {result.returncode}\n{result.stderr[-3000:]}")
    files = {}
    for name in sorted(os.listdir(folder)):
        if name.endswith(".data"):
            decoded = subprocess.run([velmora_data, "decode", os.path.join(folder, name)],
                                     capture_output=True, text=True, check=True)
            files[name] = without_wall_clock(json.loads(decoded.stdout))
    return result.stdout.splitlines()[-1], files


def differences(first, other, path=""):
    if isinstance(first, dict) and isinstance(other, dict):
        for key in sorted(set(first) | set(other)):
            yield from differences(first.get(key), other.get(key), f"{path}/{key}")
    elif isinstance(first, list) and isinstance(other, list) and len(first) == len(other):
        for index, (a, b) in enumerate(zip(first, other)):
            yield from differences(a, b, f"{path}[{index}]")
    elif first != other:
        yield f"{path}: {first!r} != {other!r}"


def main():
    velmora, velmora_data, work = sys.argv[1:4]
    failed = False
    _, fresh = play(velmora, velmora_data, os.path.join(work, "NewPlayer"), [])
    new_players_nectar = fresh["PlayerData.data"]["NumberGameCurrency"]
    for name, (arguments, expected_screen) in scripts().items():
        folders = [os.path.join(work, f"{name}-{run}") for run in range(RUNS)]
        with concurrent.futures.ThreadPoolExecutor(RUNS) as pool:
            results = list(pool.map(lambda folder: play(velmora, velmora_data, folder, arguments),
                                    folders))
        screen, files = results[0]
        nectar = files["PlayerData.data"]["NumberGameCurrency"]
        if screen != f"screen: {expected_screen}" or nectar <= new_players_nectar:
            failed = True
            print(f"{name}: the script ends on {screen!r} with {nectar} nectar, not on "
                  f"{expected_screen} with more than {new_players_nectar}")
        for run, (other_screen, other_files) in enumerate(results[1:], start=1):
            found = list(differences(files, other_files))
            if other_screen != screen:
                found.insert(0, f"{screen!r} != {other_screen!r}")
            if found:
                failed = True
                print(f"{name}: run {run} differs from run 0:\n  " + "\n  ".join(found[:20]))
        print(f"{name}: {screen}, {RUNS} runs")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
