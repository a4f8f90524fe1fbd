#!/usr/bin/env bash
# How many compilers to run at once: one per core, and no more than one per
# GB of available memory (a compiler of the game takes about 0.5 GB at peak;
# an uncapped `make -j` has run a 23 GB machine out of memory).
# BOSSBRAWL_JOBS=N sets the number outright (a shared machine).
set -euo pipefail
if [ -n "${BOSSBRAWL_JOBS:-}" ]; then
    echo "$BOSSBRAWL_JOBS"
    exit 0
fi
cores=$(nproc)
mem_kb=$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo 2>/dev/null || echo 0)
by_mem=$(( mem_kb / (1024 * 1024) ))
jobs=$(( cores < by_mem ? cores : by_mem ))
echo $(( jobs < 1 ? 1 : jobs ))
