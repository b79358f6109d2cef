#!/usr/bin/env bash
# "--integration-check" on a font outside the fontconfig file, in a temporary home: the
# overlap line (PASS or SKIP) and the final PASS line with status 0, then no disposable
# folder and no session link left; a missing or linked font fails with status 1.
set -uo pipefail
program=$1
export FONTCONFIG_FILE=$2
font=$3
unset DISPLAY WAYLAND_DISPLAY
root=$(mktemp -d "${TMPDIR:-/tmp}/glyphmere-integration-XXXXXX")
trap 'rm -rf "$root"' EXIT
export HOME=$root/home XDG_DATA_HOME=$root/home/.local/share XDG_CONFIG_HOME=$root/home/.config
export XDG_CACHE_HOME=$root/home/.cache XDG_RUNTIME_DIR=$root/runtime TMPDIR=$root/tmp
mkdir -p "$HOME" "$TMPDIR" && mkdir -m 700 "$XDG_RUNTIME_DIR"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

left_behind() {  # what a run may not leave: its folder, or any session link
    ls -d "$TMPDIR"/Quillnest-activation-check-* 2>/dev/null
    find "$XDG_RUNTIME_DIR" -type l 2>/dev/null
}

"$program" --integration-check "$font" >"$root/out" 2>"$root/err"
status=$?
[ "$status" -eq 0 ] || fail "--integration-check exited with $status: $(cat "$root/err")"
[ ! -s "$root/err" ] || fail "--integration-check wrote '$(cat "$root/err")' on standard error"
overlap='^(PASS: overlapping process registration during session activation \(scope lookup preferred process: (true|false)\)\.|SKIP: fontconfig rejected overlapping process registration during session activation; dual-scope regression path was not exercised\.)$'
final="PASS: live recursive watcher, original-file preview, temporary activation visible to a separate process, deactivation and removal reconciliation."
[ "$(wc -l <"$root/out")" -eq 2 ] && head -1 "$root/out" | grep -qE "$overlap" && [ "$(tail -1 "$root/out")" = "$final" ] ||
    fail "--integration-check printed: $(cat "$root/out")"
[ -z "$(left_behind)" ] || fail "--integration-check left $(left_behind)"

ln -s "$font" "$root/linked.ttf"
for source in "$root/missing.ttf" "$root/linked.ttf"; do
    "$program" --integration-check "$source" >"$root/out" 2>"$root/err"
    status=$?
    [ "$status" -eq 1 ] || fail "--integration-check $source exited with $status"
    [ ! -s "$root/out" ] || fail "--integration-check $source printed '$(cat "$root/out")'"
    grep -qx "Integration check failed: .*" "$root/err" && [ "$(wc -l <"$root/err")" -eq 1 ] ||
        fail "--integration-check $source wrote '$(cat "$root/err")' on standard error"
    [ -z "$(left_behind)" ] || fail "--integration-check $source left $(left_behind)"
done

# A font already installed (listed by the fontconfig file) and a file that is not a font are
# each refused with their own sentence.
printf 'not a font\n' >"$root/notes.ttf"
installed=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
for case in "$installed|The face DejaVuSans is already available (the font is installed); the check needs a font that is not installed" \
            "$root/notes.ttf|notes.ttf is not a font: no face could be read from it"; do
    source=${case%%|*} expected="Integration check failed: ${case#*|}"
    "$program" --integration-check "$source" >"$root/out" 2>"$root/err"
    status=$?
    [ "$status" -eq 1 ] || fail "--integration-check $source exited with $status"
    [ "$(cat "$root/err")" = "$expected." ] || [ "$(cat "$root/err")" = "$expected" ] ||
        fail "--integration-check $source wrote '$(cat "$root/err")', not '$expected'"
    [ -z "$(left_behind)" ] || fail "--integration-check $source left $(left_behind)"
done

[ "$failures" -eq 0 ] || exit 1
echo "the integration check passes on the fixture font and fails on a missing, linked, installed or non-font file"
