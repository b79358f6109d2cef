# Sourced by the UI check scripts: a temporary home (HOME, the XDG folders, the runtime
# folder) removed on exit, FONTCONFIG_FILE from the second argument, and the X11 settings
# Xvfb needs. Leaves the program in $program and its further arguments in "$@". The
# caller must not exec its last command, or the folder outlives it.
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
