#!/usr/bin/env bash
# Runs a UI check program under Xvfb in a temporary home.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/ui-home.sh"
start_xvfb
"$program" "$@"
