#!/usr/bin/env python3
"""The program's command line and terminal, run by run: exit codes, stdout and stderr.

Usage: command_line_runs.py VELMORA WORK_FOLDER [XVFB_RUN]

Rows that open the window run under XVFB_RUN (skipped without it). Logs go to stderr, the result
lines to stdout; a normal first start prints nothing else.
"""
import os
import re
import shutil
import subprocess
import sys

RESULT_LINES = r"loading: \d+ ms\nscreen: \w+\n"
# The loading stages' "PRELOAD ..." lines are info lines of these tags (a message may run over
# more lines).
PRELOAD_LINE = re.compile(r"I/(Data|Cache): PRELOAD .*")


def preload_lines(stderr):
    return [line for line in stderr.splitlines()
            if "PRELOAD" in line or not re.match(r"[DIWE]/", line)]


def usage(velmora):
    return subprocess.run([velmora, "--help"], capture_output=True, text=True).stdout


def rows(velmora, work):
    shown = usage(velmora)
    no_display = {"DISPLAY": None, "WAYLAND_DISPLAY": None, "SDL_VIDEODRIVER": None}
    headless = ["--headless", "--seconds", "2"]
    # name, window, environment changes, arguments, exit code, stdout, stderr (full matches)
    return [
        ("Help", False, {}, ["--help"], 0, re.escape(shown), ""),
        ("ShortHelp", False, {}, ["-h"], 0, re.escape(shown), ""),
        ("BadLogWord", False, {}, ["--log-level", "loud"], 2, "",
         re.escape("velmora: bad value for --log-level: loud\n" + shown)),
        ("QuietFirstStart", False, {}, headless, 0, RESULT_LINES, ""),
        ("OptionBeatsVariable", False, {"VELMORA_LOG_LEVEL": "debug"},
         headless + ["--log-level", "error"], 0, RESULT_LINES, ""),
        ("BadVariableWord", False, {"VELMORA_LOG_LEVEL": "loud"}, headless, 0, RESULT_LINES,
         re.escape("W/velmora: VELMORA_LOG_LEVEL=loud is not debug, info, warn or error: "
                   "warnings and errors show\n")),
        ("NoDisplay", False, no_display, [], 1, "",
         r"velmora: no display for the window \(neither DISPLAY nor WAYLAND_DISPLAY is set\): "
         r"run it with --headless\n"),
        ("NoVideoDevice", False, {"SDL_VIDEODRIVER": "none-such"}, [], 1, "",
         r"velmora: no display for the window \([^\n]+\): run it with --headless\n"),
        ("UnwritableScreenshot", True, {}, ["--seconds", "0.5", "--screenshot",
                                           f"0:{work}/missing/shot.png"], 1, RESULT_LINES,
         re.escape(f"E/Image: cannot save {work}/missing/shot.png: ") + r"[^\n]+\n"),
        ("ScreenshotPastTheEnd", True, {}, ["--seconds", "0.5", "--screenshot",
                                           f"2:{work}/late.png"], 0, RESULT_LINES,
         re.escape(f"W/velmora: the screenshot {work}/late.png at 2 s comes after the run's "
                   "end at 0.5 s: it is not taken\n")),
    ]


def run(velmora, folder, window, changes, arguments, xvfb_run):
    environment = dict(os.environ)
    for name, value in changes.items():
        if value is None:
            environment.pop(name, None)
        else:
            environment[name] = value
    command = [velmora, "--writable", folder] + arguments
    if window:
        # The machine's sound is not what these rows are about.
        environment["SDL_AUDIODRIVER"] = "dummy"
        command = [xvfb_run, "-a", "-s", "-screen 0 1024x768x24"] + command
    return subprocess.run(command, capture_output=True, text=True, env=environment, timeout=300)


def main():
    velmora, work = sys.argv[1:3]
    xvfb_run = sys.argv[3] if len(sys.argv) > 3 else None
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    failures = []
    for name, window, changes, arguments, code, stdout, stderr in rows(velmora, work):
        if window and not xvfb_run:
            print(f"{name}: skipped (no xvfb-run)")
            continue
        result = run(velmora, os.path.join(work, name), window, changes, arguments, xvfb_run)
        problems = []
        if result.returncode != code:
            problems.append(f"exit {result.returncode}, not {code}")
        if re.fullmatch(stdout, result.stdout) is None:
            problems.append(f"stdout {result.stdout[-2000:]!r}")
        if re.fullmatch(stderr, result.stderr) is None:
            problems.append(f"stderr {result.stderr[-2000:]!r}")
        if problems:
            failures.append(f"{name}: " + "; ".join(problems))
        print(f"{name}: {'ok' if not problems else 'FAILED'}")

    # The loading stages' lines are info lines: debug and info print them alike, warn none.
    printed = {}
    for level in ("debug", "info", "warn"):
        result = run(velmora, os.path.join(work, f"Preload-{level}"), False, {},
                     ["--headless", "--seconds", "2", "--log-level", level], None)
        printed[level] = preload_lines(result.stderr)
    lines = printed["debug"]
    starts = [line for line in lines if "PRELOAD" in line]
    if (not starts or printed["info"] != lines or printed["warn"] or
            any(PRELOAD_LINE.fullmatch(line) is None for line in starts)):
        failures.append(f"PreloadLines: {len(lines)} at debug, {len(printed['info'])} at info, "
                        f"{len(printed['warn'])} at warn")
    print(f"PreloadLines: {len(lines)} lines")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
