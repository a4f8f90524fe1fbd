#!/usr/bin/env bash
# Installs what is missing, builds the debug configuration and runs every test.
# BOSSBRAWL_PRESET=ci builds with warnings as errors (what CI runs).
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/deps.sh
preset=${BOSSBRAWL_PRESET:-debug}
jobs=$(bash scripts/build_jobs.sh)
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --parallel "$jobs"
ctest --preset "$preset" --parallel "$jobs"
