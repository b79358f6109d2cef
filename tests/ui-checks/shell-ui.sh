#!/usr/bin/env bash
# Runs a UI check program under Xvfb in a temporary home.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/ui-home.sh"
xvfb-run -a -s "-screen 0 1600x1000x24" "$program" "$@"
