#!/usr/bin/env bash
# The random-tap soak of the headless game (scripts/soak.py has the checks): runs chained on
# writable folders, each with taps drawn from its seed. Examples:
#   scripts/soak.sh --wall 60                      # CI: about a minute on the debug build
#   scripts/soak.sh --build release --runs 2000 --jobs 8
# A failure prints its seed, the saved starting folder and the command that replays it.
set -euo pipefail
cd "$(dirname "$0")/.."
exec python3 scripts/soak.py "$@"
