#!/usr/bin/env bash
# Builds the sanitizer configuration and runs every test under it.
# The leak checker needs to stop the process's threads, which some
# containers refuse; a tiny leaking program shows whether it works here, and
# where it cannot, the tests run with leak checks off and say so (the
# address and undefined-behaviour checks stay on).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(bash scripts/build_jobs.sh)

probe_dir=$(mktemp -d)
trap 'rm -rf "$probe_dir"' EXIT
printf '#include <stdlib.h>\nvoid* volatile kept;\nint main(void) { kept = malloc(64); kept = 0; return 0; }\n' >"$probe_dir/leak.c"
cc -fsanitize=address -g "$probe_dir/leak.c" -o "$probe_dir/leak"
probe_out=$(ASAN_OPTIONS=detect_leaks=1 "$probe_dir/leak" 2>&1 || true)
if grep -q "ERROR: LeakSanitizer: detected memory leaks" <<<"$probe_out"; then
    echo "asan: leak checks on"
else
    echo "asan: the leak checker cannot run on this machine; leak checks off:"
    grep -m1 "LeakSanitizer" <<<"$probe_out" || echo "$probe_out" | head -n 3
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
fi

cmake --preset asan >/dev/null
cmake --build --preset asan --parallel "$jobs"
ctest --preset asan --parallel "$jobs"
