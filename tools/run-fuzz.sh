#!/usr/bin/env bash
# Runs every fuzz target of a QUORDA_FUZZ build for a set time over its seed corpus and the
# inputs earlier runs found, then prints the executions of each.
#   tools/run-fuzz.sh BUILD_DIR SECONDS
set -u
build=${1:?build folder}
seconds=${2:?seconds per target}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$build/fuzz/findings" "$build/fuzz/logs"
status=0
total=0
summary=""
for binary in "$build"/fuzz/fuzz_*; do
    [ -x "$binary" ] || continue
    name=${binary##*/fuzz_}
    [ -d "$source_dir/fuzz/corpus/$name" ] || continue
    mkdir -p "$build/fuzz/work/$name"
    log="$build/fuzz/logs/$name.log"
    echo "fuzz_$name: ${seconds} s"
    "$binary" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$build/fuzz/findings/$name-" \
        "$build/fuzz/work/$name" "$source_dir/fuzz/corpus/$name" >"$log" 2>&1
    rc=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    corpus=$(ls "$build/fuzz/work/$name" | wc -l)
    result="nothing found"
    if [ "$rc" != 0 ]; then
        status=1
        result="FINDING (exit $rc), see $log and $build/fuzz/findings/"
        grep -E "fuzz check failed|ERROR: |runtime error|SUMMARY" "$log" | head -5
    fi
    total=$((total + ${runs:-0}))
    summary+=$(printf '%-22s %12s executions  %6s inputs kept  %s' "fuzz_$name" "${runs:-?}" \
        "$corpus" "$result")$'\n'
done
echo
printf '%s' "$summary"
printf '%-22s %12s executions\n' "total" "$total"
exit $status
