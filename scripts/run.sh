#!/usr/bin/env bash
# Installs what is missing, builds the release build into build/bin and starts the game.
# Arguments are passed to the game (for example --headless).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)"
if [ -x build/bin/velmora ]; then
  exec build/bin/velmora "$@"
fi
exec build/bin/velmora-engine-demo "$@"
