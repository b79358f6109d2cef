#!/usr/bin/env bash
# Runs the random walker (tests/walk/walker.py) over the built program in the journeys' set-up:
# its own Xvfb, session and accessibility buses, openbox and a fresh home per run.
#   run-walk.sh [PROGRAM FONTS_CONF] [walker arguments...]
# Without PROGRAM and FONTS_CONF, the sanitized test build's (build/test). To replay one walk:
#   tests/walk/run-walk.sh --replay tests/walk/replays/<name>.json
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$here/../../build/test
if [ $# -ge 2 ] && [ "${1#--}" = "$1" ]; then
  program=$1 fonts=$2
  shift 2
else
  program=$build/glyphmere fonts=$build/test/fonts.conf
fi
export GLYPHMERE_FIXTURE_FONTS=${GLYPHMERE_FIXTURE_FONTS:-$(dirname "$program")/tests/fixture-fonts}
# Failed walks and their screenshots outlive the walk's temporary home.
export GLYPHMERE_WALK_OUT=${GLYPHMERE_WALK_OUT:-$(dirname "$program")/walks}
export GLYPHMERE_JOURNEY_SCREENSHOTS=${GLYPHMERE_JOURNEY_SCREENSHOTS:-$GLYPHMERE_WALK_OUT/screenshots}
export GLYPHMERE_WALK_SHIM=${GLYPHMERE_WALK_SHIM:-$(dirname "$program")/tests/libglyphmere-walk-full-disk.so}
exec "$here/../journey/run-journey.sh" "$(realpath "$program")" "$(realpath "$fonts")" "$here/walker.py" "$@"
