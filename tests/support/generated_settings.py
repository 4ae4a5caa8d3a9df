#!/usr/bin/env python3
"""Checks that content/settings/generate.py, run into an empty folder, writes exactly the JSON
sources committed beside it: every file it writes equal to the committed one, and no committed
JSON file it does not write."""

import filecmp
import os
import subprocess
import sys
import tempfile


def main(settings):
    with tempfile.TemporaryDirectory() as output:
        subprocess.run([sys.executable, os.path.join(settings, "generate.py"), output], check=True)
        written = sorted(name for name in os.listdir(output) if name.endswith(".json"))
        committed = sorted(name for name in os.listdir(settings) if name.endswith(".json"))
        problems = [f"{name} is committed but generate.py does not write it"
                    for name in committed if name not in written]
        problems += [f"{name} differs from what generate.py writes (run it and commit the JSON)"
                     for name in written
                     if not filecmp.cmp(os.path.join(output, name), os.path.join(settings, name),
                                        shallow=False)]
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
