#!/bin/sh
# The entry of one suite run in a child by its group's entry (--suites-in-children): prints the
# suite's output and ends with the status the suite's process ended with.
# Usage: suite-result.sh FOLDER SUITE
stem=$(printf '%s' "$2" | tr / _)
if [ ! -f "$1/$stem.status" ]; then
  echo "The suite $2 has no result in $1: its group's run ended before it (see that entry's output)."
  exit 1
fi
cat "$1/$stem.log"
exit "$(cat "$1/$stem.status")"
