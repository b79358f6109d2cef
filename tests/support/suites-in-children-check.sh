#!/usr/bin/env bash
# Runs the planted suites the way a group entry does and reads each one back the way its own
# entry does: every way of ending must give the status and output the suite's own process would.
# Usage: suites-in-children-check.sh PROGRAM READER
set -uo pipefail
program=$1 reader=$2
folder=$(mktemp -d "${TMPDIR:-/tmp}/glyphmere-suites-XXXXXX")
trap 'rm -rf "$folder"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

"$program" --suites-in-children="$folder" --suite-timeout=3 PlantedPass PlantedFail PlantedCrash PlantedHang \
  PlantedStateChange PlantedStateFresh PlantedNotRun >"$folder/group.out" 2>&1
status=$?
[ "$status" -eq 0 ] || fail "the group ended with $status although it ran every suite: $(cat "$folder/group.out")"
grep -q "PlantedFail .*FAILED" "$folder/group.out" || fail "the group's output does not name the failed suite"

expect() {  # suite expected-status expected-output
  local out got
  out=$(/bin/sh "$reader" "$folder" "$1")
  got=$?
  [ "$got" -eq "$2" ] || fail "$1 ended with $got, not $2: $out"
  grep -qF -- "$3" <<<"$out" || fail "$1 printed no \"$3\": $out"
}
expect PlantedPass 0 "[  PASSED  ] 1 test."
expect PlantedFail 1 "planted failure"
expect PlantedCrash 134 "ended on signal"
expect PlantedHang 1 "did not end within 3 s"
expect PlantedStateChange 0 "[  PASSED  ] 1 test."
expect PlantedStateFresh 0 "[  PASSED  ] 1 test."
# A suite the program does not have runs no test, as its own process would.
expect PlantedNotRun 0 "0 tests from 0 test suites ran"

# A group that dies leaves no earlier result standing for the suites it did not reach.
folder=$folder/killed
mkdir "$folder"
echo 0 >"$folder/PlantedPass.status"
mkfifo "$folder/started"
GLYPHMERE_PLANTED_STARTED=$folder/started \
  "$program" --suites-in-children="$folder" --suite-timeout=600 PlantedHang PlantedPass >/dev/null 2>&1 &
group=$!
read -r -t 120 _ <"$folder/started" || fail "the group did not start its first suite within 120 s"
pkill -KILL -P "$group"
kill -KILL "$group"
wait "$group" 2>/dev/null
expect PlantedPass 1 "has no result"

[ "$failures" -eq 0 ] && echo "PASS: each suite's entry ends as the suite's own process would"
exit $((failures > 0))
