#!/usr/bin/env bash
# Installs what is missing, builds the game (release) and starts it.
# Extra arguments go to the game: ./run.sh --scene "GAME OVER"
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/deps.sh
cmake --preset play >/dev/null
cmake --build --preset play --parallel "$(bash scripts/build_jobs.sh)"
exec ./build/play/bossbrawl "$@"
