#!/usr/bin/env bash
# Runs every fuzz target (or those named) for SECONDS each, in parallel, seeded
# from the real content and fuzz/seeds/. Findings land in build/fuzz/findings/;
# keep a fixed one under fuzz/regressions/<target>/ so the tests replay it.
#   scripts/fuzz.sh 600                 # ten minutes per target
#   scripts/fuzz.sh 60 scene recording
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?usage: scripts/fuzz.sh SECONDS [TARGET...]}
shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(scene template controller clip settings input_script recording)

jobs=$(nproc)
mem_jobs=$(( $(awk '/MemAvailable/ {print $2}' /proc/meminfo) / 1048576 ))
[ "$mem_jobs" -lt "$jobs" ] && jobs=$mem_jobs
[ "$jobs" -ge 1 ] || jobs=1
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --parallel "$jobs"

out=build/fuzz
# Long enough for nesting tens of thousands deep (libFuzzer's default follows
# the seeds, a few KiB); FUZZ_MAX_LEN=N sets another.
max_len=${FUZZ_MAX_LEN:-262144}
seed() {  # seed TARGET FILES...: copy files into the target's corpus
    local t=$1
    shift
    mkdir -p "$out/corpus/$t"
    for f in "$@"; do [ -f "$f" ] && cp "$f" "$out/corpus/$t/$(echo "$f" | md5sum | cut -c1-16)"; done
    return 0
}
seed scene content/scenes/*.json
seed template content/templates/*.json
seed controller content/controllers/*.json
seed clip content/clips/*/*.json
for t in "${targets[@]}"; do
    seed "$t" fuzz/seeds/"$t"/* fuzz/regressions/"$t"/*
done

run() {
    local t=$1
    mkdir -p "$out/findings/$t" "$out/corpus/$t"
    "$out/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$max_len" \
        -artifact_prefix="$out/findings/$t/" -print_final_stats=1 "$out/corpus/$t" \
        >"$out/findings/$t.log" 2>&1 || true
    local runs
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/findings/$t.log" | grep -o '[0-9]*$' || echo 0)
    printf '%-13s %10s runs  %3d findings  %ss\n' "$t" "${runs:-0}" \
        "$(find "$out/findings/$t" -type f | wc -l)" "$seconds"
}
running=0
for t in "${targets[@]}"; do
    run "$t" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then wait -n; running=$((running - 1)); fi
done
wait
