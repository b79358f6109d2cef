#!/usr/bin/env bash
# Runs a UI check program under Xvfb in a temporary home.
set -euo pipefail
program=$1
export FONTCONFIG_FILE=$2
shift 2
root=$(mktemp -d "${TMPDIR:-/tmp}/glyphmere-ui-XXXXXX")
trap 'rm -rf "$root"' EXIT
export HOME=$root/home XDG_DATA_HOME=$root/home/.local/share XDG_CONFIG_HOME=$root/home/.config
export XDG_CACHE_HOME=$root/home/.cache XDG_RUNTIME_DIR=$root/runtime
mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export GSK_RENDERER=cairo GDK_BACKEND=x11 NO_AT_BRIDGE=1
exec xvfb-run -a -s "-screen 0 1600x1000x24" "$program" "$@"
