#!/usr/bin/env bash
# Runs every benchmark program given, whatever the others did: each prints its BENCH lines, a
# program that fails (or prints none, or outlives its ceiling) is reported as
# "BENCH <name> failed <reason>", and a summary line ends the run, non-zero when any failed.
# Usage: run-all.sh CEILING_SECONDS PROGRAM...
set -u
ceiling=$1
shift
ran=0
failed=()
for program in "$@"; do
  name=$(basename "$program")
  ran=$((ran + 1))
  output=$(mktemp)
  # timeout leads a process group of its own: whatever the program started and left running
  # (a display server, the program it measured) is ended with it.
  timeout --kill-after=30 "$ceiling" "$program" > >(tee "$output") 2> >(tee "$output.err" >&2) &
  group=$!
  wait "$group"
  status=$?
  kill -TERM -- "-$group" 2>/dev/null
  wait
  reason=
  if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    reason="it did not finish within $ceiling s"
  elif [ "$status" -ne 0 ]; then
    last=$(grep -v '^\s*$' "$output.err" | tail -n 1)
    reason="exit status $status${last:+: $last}"
  elif ! grep -q '^BENCH ' "$output"; then
    reason="it printed no figure"
  fi
  if [ -n "$reason" ]; then
    echo "BENCH $name failed $reason"
    failed+=("$name")
  fi
  rm -f "$output" "$output.err"
done
echo "benchmarks: $ran ran, ${#failed[@]} failed${failed:+ (${failed[*]})}"
[ "${#failed[@]}" -eq 0 ]
