#!/usr/bin/env bash
# Installs what is missing, builds the release build into build/bin and starts the game.
# Arguments are passed to the game (for example --headless).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)"
exec build/bin/velmora "$@"
