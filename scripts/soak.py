#!/usr/bin/env python3
"""The random-tap soak: the real headless game over many seeds, runs chained on writable folders.

Each run plays `--seconds` game seconds of taps drawn from its seed (on and off the screen, some in
bursts at one place) on the folder the run before left. After each run the soak checks: exit 0
within the time bound, no sanitizer report, both player files decode, nothing the player earned
fell, no Locked level played or won, and nectar fell only by the spends the game logged. A failure
prints its seed, the saved starting folder and the exact command that replays it.
"""

import argparse
import json
import os
import random
import shlex
import shutil
import subprocess
import sys
import tempfile
import threading
import time
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                   "SUMMARY: UndefinedBehaviorSanitizer")
RESTART_MARK = "Restarting the program"
SPEND_MARK = "Nectar spent: "
LOCKED, COMPLETED = 0, 2
WIDTH, HEIGHT = 200, 320
BURST_STEP = 0.05


def draw_taps(seed, seconds):
    """Taps as (second, x, y): mostly on the screen, some off it, some bursts at one place."""
    rng = random.Random(seed)
    taps = []
    for _ in range(int(seconds * rng.uniform(1.5, 4))):
        at = rng.uniform(0.5, seconds)
        if rng.random() < 0.12:
            x = rng.choice([rng.uniform(-400, -1), rng.uniform(WIDTH + 1, WIDTH + 400)])
            y = rng.uniform(-400, HEIGHT + 400)
        else:
            x, y = rng.uniform(0, WIDTH), rng.uniform(0, HEIGHT)
        count = rng.randint(2, 6) if rng.random() < 0.2 else 1
        for k in range(count):
            if at + k * BURST_STEP < seconds:
                taps.append((round(at + k * BURST_STEP, 3), round(x, 1), round(y, 1)))
    return sorted(taps)


def command(binary, seed, folder, seconds, taps):
    line = [str(binary), "--headless", "--seed", str(seed), "--writable", str(folder),
            "--seconds", str(seconds), "--log-level", "info"]
    for at, x, y in taps:
        line += ["--tap", f"{at}:{x},{y}"]
    return line


def decode(tool, path):
    """The file's JSON, or None when it is missing; raises when it does not decode."""
    if not path.exists():
        return None
    out = subprocess.run([str(tool), "decode", str(path)], capture_output=True, text=True,
                         timeout=30)
    if out.returncode != 0:
        raise ValueError(f"{path.name} does not decode: {out.stderr.strip()}")
    return json.loads(out.stdout)


def levels_of(player):
    return {r.get("Level"): r for r in (player or {}).get("LevelsProgress", [])
            if isinstance(r, dict)}


def reached_goals(achievements):
    """Per goal line: its current goal and whether every goal of it is reached."""
    return {entry.get("Name"): (entry.get("CurrentGoal", 0), bool(entry.get("AllAchieved")))
            for entry in (achievements if isinstance(achievements, list) else [])
            if isinstance(entry, dict)}


def check_progress(before, after, achievements_before, achievements_after, log):
    """What fell or broke between two player files; empty when nothing did."""
    faults = []
    old, new = levels_of(before), levels_of(after)
    for level, record in new.items():
        if record.get("State") == LOCKED and (record.get("Played") or
                                              record.get("RecievedStars", 0) > 0):
            faults.append(f"level {level} is Locked but was played or won")
    for level, record in old.items():
        now = new.get(level)
        if now is None:
            faults.append(f"level {level}'s record is gone")
            continue
        if record.get("State") == COMPLETED and now.get("State") != COMPLETED:
            faults.append(f"level {level} was won and is now state {now.get('State')}")
        for key in ("RecievedStars", "BestScore"):
            if now.get(key, 0) < record.get(key, 0):
                faults.append(f"level {level}'s {key} fell {record.get(key)} -> {now.get(key)}")
        if record.get("Played") and not now.get("Played"):
            faults.append(f"level {level} is no longer played")

    def furthest(levels):
        return max((n for n, r in levels.items() if r.get("State") != LOCKED), default=0)
    if old and furthest(new) < furthest(old):
        faults.append(f"the furthest open level fell {furthest(old)} -> {furthest(new)}")
    goals_after = reached_goals(achievements_after)
    for name, (goal, done) in reached_goals(achievements_before).items():
        now_goal, now_done = goals_after.get(name, (goal, done))
        if now_goal < goal or (done and not now_done):
            faults.append(f"the goals of {name} fell: goal {goal} -> {now_goal}, all {done} -> "
                          f"{now_done}")

    if before is not None:
        drop = before.get("NumberGameCurrency", 0) - after.get("NumberGameCurrency", 0)
        spent = sum(int(line.split(SPEND_MARK, 1)[1].split()[0])
                    for line in log.splitlines() if SPEND_MARK in line)
        if drop > 0 and spent < drop:
            faults.append(f"nectar fell by {drop} but the game logged spends of {spent}")
    return faults


class Soak:
    def __init__(self, options):
        self.options = options
        # The release preset writes its programs to build/bin, the others beside their build.
        build = ROOT / "build" / ("bin" if options.build == "release" else f"{options.build}/bin")
        self.binary, self.tool = build / "velmora", build / "velmora-data"
        self.out = Path(options.out or tempfile.mkdtemp(prefix="velmora-soak-"))
        self.lock = threading.Lock()
        self.figures = {"runs": 0, "checked": 0, "restarted skipped": 0,
                        "restarted checked": 0, "game seconds": 0.0, "taps": 0}
        self.failures = []
        self.deadline = time.monotonic() + options.wall if options.wall else None

    def env(self):
        env = dict(os.environ)
        env.setdefault("ASAN_OPTIONS", "detect_leaks=1:abort_on_error=0")
        env.setdefault("LSAN_OPTIONS",
                       f"suppressions={ROOT / 'tests' / 'lsan_system_libraries.supp'}")
        env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1")
        return env

    def more(self, started):
        if self.deadline is not None and time.monotonic() >= self.deadline:
            return False
        return not self.options.runs or started < self.options.runs

    def chain(self, worker):
        folder = self.out / f"chain-{worker}"
        start = self.out / f"chain-{worker}-start"
        folder.mkdir(parents=True, exist_ok=True)
        k = 0
        while True:
            with self.lock:
                started = self.figures["runs"]
                if not self.more(started):
                    return
                self.figures["runs"] += 1
            seed = self.options.seed + worker + k * self.options.jobs
            k += 1
            shutil.rmtree(start, ignore_errors=True)
            shutil.copytree(folder, start)
            self.run_once(seed, folder, start)

    def run_once(self, seed, folder, start):
        seconds = self.options.game_seconds
        taps = draw_taps(seed, seconds)
        line = command(self.binary, seed, folder, seconds, taps)
        try:
            before = decode(self.tool, folder / "PlayerData.data")
            goals_before = decode(self.tool, folder / "PlayerAchievements.data")
        except ValueError as error:
            self.fail(seed, start, line, [f"the starting files: {error}"], "")
            return
        try:
            out = subprocess.run(line, capture_output=True, text=True, env=self.env(),
                                 timeout=self.options.bound)
            rc, log = out.returncode, out.stdout + out.stderr
        except subprocess.TimeoutExpired as expired:
            rc = None
            log = "".join(part.decode(errors="replace") if isinstance(part, bytes) else part or ""
                          for part in (expired.stdout, expired.stderr))
        restarted = RESTART_MARK in log
        if restarted and (rc != 0 or "screen: " not in log):
            # A restart that replays the whole script: the folder goes back to the run's start.
            shutil.rmtree(folder)
            shutil.copytree(start, folder)
            with self.lock:
                self.figures["restarted skipped"] += 1
            return
        faults = []
        if rc is None:
            faults.append(f"no exit within {self.options.bound} s")
        elif rc != 0:
            faults.append(f"exit {rc}")
        faults += [f"sanitizer: {mark}" for mark in SANITIZER_MARKS if mark in log]
        try:
            after = decode(self.tool, folder / "PlayerData.data")
            goals_after = decode(self.tool, folder / "PlayerAchievements.data")
            if after is None or goals_after is None:
                faults.append("a player file is missing after the run")
            else:
                faults += check_progress(before, after, goals_before, goals_after, log)
        except ValueError as error:
            faults.append(str(error))
        with self.lock:
            self.figures["checked"] += 1
            self.figures["restarted checked"] += restarted
            self.figures["game seconds"] += seconds
            self.figures["taps"] += len(taps)
        if faults:
            self.fail(seed, start, line, faults, log)

    def fail(self, seed, start, line, faults, log):
        kept = self.out / f"failure-seed-{seed}"
        shutil.rmtree(kept, ignore_errors=True)
        shutil.copytree(start, kept / "start")
        (kept / "log.txt").write_text(log)
        replay = kept / "replay"
        line = list(line)
        line[line.index("--writable") + 1] = str(replay)
        script = kept / "replay.sh"
        script.write_text(f"#!/bin/sh\n# seed {seed}: " + "; ".join(faults) + "\n"
                          f"rm -rf '{replay}' && cp -r '{kept / 'start'}' '{replay}' && \\\n" +
                          " ".join(shlex.quote(part) for part in line) + "\n")
        script.chmod(0o755)
        text = (f"seed {seed}: " + "; ".join(faults) + f"\n  starting folder: {kept / 'start'}"
                f"\n  replay: {script} (the run's log: {kept / 'log.txt'})")
        with self.lock:
            self.failures.append(text)
        print("FAIL " + text, flush=True)

    def run(self):
        if not self.binary.exists() or not self.tool.exists():
            print(f"soak: build {self.options.build} first ({self.binary} is missing)",
                  file=sys.stderr)
            return 2
        began = time.monotonic()
        with ThreadPoolExecutor(self.options.jobs) as pool:
            chains = [pool.submit(self.chain, worker) for worker in range(self.options.jobs)]
        for chain in chains:
            chain.result()
        wall = time.monotonic() - began
        figures = ", ".join(f"{key} {round(value, 1)}" for key, value in self.figures.items())
        print(f"soak: {figures}, wall {wall:.1f} s, failures {len(self.failures)}; "
              f"folders in {self.out}")
        return 1 if self.failures else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="debug", help="the preset whose program runs")
    parser.add_argument("--runs", type=int, default=0, help="stop after this many runs")
    parser.add_argument("--wall", type=float, default=0, help="stop starting runs after S s")
    parser.add_argument("--jobs", type=int, default=1, help="chains run side by side")
    parser.add_argument("--seed", type=int, default=1, help="the first seed")
    parser.add_argument("--game-seconds", type=float, default=30, help="game seconds per run")
    parser.add_argument("--bound", type=float, default=60, help="wall seconds a run may take")
    parser.add_argument("--out", help="where the chains' folders go (default: a new temp folder)")
    options = parser.parse_args()
    if not options.runs and not options.wall:
        options.runs = 20
    return Soak(options).run()


if __name__ == "__main__":
    sys.exit(main())
