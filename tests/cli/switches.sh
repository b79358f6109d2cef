#!/usr/bin/env bash
# The program's switches answer without a display: "--font-available" by its status alone,
# and a check run that this build does not have with one line on standard error.
set -uo pipefail
program=$1
export FONTCONFIG_FILE=$2
unset DISPLAY WAYLAND_DISPLAY
root=$(mktemp -d "${TMPDIR:-/tmp}/glyphmere-cli-XXXXXX")
trap 'rm -rf "$root"' EXIT
export HOME=$root/home XDG_DATA_HOME=$root/home/.local/share XDG_CONFIG_HOME=$root/home/.config
export XDG_CACHE_HOME=$root/home/.cache XDG_RUNTIME_DIR=$root/runtime
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

source "$(dirname "$0")/normalise.sh"

stress="STRESS TEXT: 200,000 characters, width scan <s>"

expect() {  # expected-status expected-stdout expected-stderr-pattern arguments…
    local status=$1 out=$2 err=$3; shift 3
    "$program" "$@" >"$root/out" 2>"$root/err"
    local got=$?
    [ "$got" -eq "$status" ] || fail "$* exited with $got, not $status"
    [ "$(normalise <"$root/out")" = "$out" ] || fail "$* printed '$(cat "$root/out")' on standard output"
    if [ -z "$err" ]; then
        [ ! -s "$root/err" ] || fail "$* printed '$(cat "$root/err")' on standard error"
    else
        grep -qx -- "$err" "$root/err" || fail "$* wrote '$(cat "$root/err")' on standard error"
        [ "$(wc -l <"$root/err")" -eq 1 ] || fail "$* wrote more than one line on standard error"
    fi
}

expect 0 "" "" --font-available DejaVuSans
expect 0 "" "" --self-test --font-available DejaVuSans-Bold
expect 1 "" "" --font-available NoSuchFace-Regular
expect 1 "" "" --font-available dejavusans
# The integration check takes the next argument as its font and wins over the self-test.
expect 1 "" "Integration check failed: The file could not be read: No such file or directory\." --integration-check --self-test
# Without a display the window check suite says so in one line; it runs instead of the self-test.
expect 1 "" "The window check suite needs a display; none is available\." --window-self-test --self-test
# The stress run: the long-text timing line first, then the vector, design and starter suites.
# It leaves nothing in the temporary folder.
mkdir -p "$root/stress-tmp"
TMPDIR=$root/stress-tmp "$program" --stress-regression-check >"$root/out" 2>"$root/err"
status=$?
[ "$status" -eq 0 ] && [ ! -s "$root/err" ] || fail "--stress-regression-check exited with $status: $(cat "$root/err")"
[ "$(normalise <"$root/out" | head -1)" = "$stress" ] || fail "--stress-regression-check printed: $(head -1 "$root/out")"
grep -q "^PASS: starter Latin proposals" "$root/out" || fail "--stress-regression-check ran no starter checks"
left=$(ls -A "$root/stress-tmp")
[ -z "$left" ] || fail "--stress-regression-check left $left in the temporary folder"
left=$(ls -A "$XDG_RUNTIME_DIR")
[ -z "$left" ] || fail "--stress-regression-check left $left in the runtime folder"

# The artwork fixtures: every file in the named folder and one line naming it; a folder that
# cannot be made (below a regular file) fails with the prefix.
fixtures=$root/artwork-fixtures
expect 0 "Wrote artwork import fixtures to $fixtures" "" --vuve-zir-artwork-fixtures "$fixtures"
for stem in alphabet-A-Z single-O detached-ij! handwriting-nopij bubble-BO handwriting-nopij-editable \
    bubble-BO-editable; do
    for extension in svg png; do
        [ -s "$fixtures/$stem.$extension" ] || fail "--vuve-zir-artwork-fixtures wrote no $stem.$extension"
    done
done
[ -s "$fixtures/synthetic-preview.procreate" ] && [ -s "$fixtures/README.txt" ] ||
    fail "--vuve-zir-artwork-fixtures wrote no Procreate document or README"
touch "$root/plain-file"
expect 1 "" "Artwork fixtures failed: .*" --vuve-zir-artwork-fixtures "$root/plain-file/fixtures"

# The self-test itself is cli.SelfTest (tests/cli/self-test.sh).
export TMPDIR=$root/tmp
mkdir -p "$TMPDIR"

# The performance audit: six catalogue and layout lines, three Spaces lines, status 0.
"$program" --performance-audit >"$root/out" 2>"$root/err"
status=$?
[ "$status" -eq 0 ] || fail "--performance-audit exited with $status: $(cat "$root/err")"
[ ! -s "$root/err" ] || fail "--performance-audit wrote '$(cat "$root/err")' on standard error"
pattern='^PERF (catalog scan: [0-9]+\.[0-9]{2} ms \([0-9]+ families, [0-9]+ styles\)|cached catalog access: [0-9]+\.[0-9]{6} ms/pass|sidebar count snapshot: [0-9]+\.[0-9]{3} ms/pass|library filter: [0-9.]+ ms uncached, [0-9.]+ ms cached|pairing rank: [0-9.]+ ms/pass; similarity rank: [0-9.]+ ms/pass|canvas plan: [0-9.]+ ms uncached, [0-9.]+ ms cached \([0-9]+\.[0-9]x faster\)|Spaces (2|50|200) boards \([0-9]+ KB\): first load [0-9.]+ ms, fresh-store load median [0-9.]+ ms, p95 [0-9.]+ ms; selection save median [0-9.]+ ms, p95 [0-9.]+ ms)$'
[ "$(grep -cE "$pattern" "$root/out")" -eq 9 ] && [ "$(wc -l <"$root/out")" -eq 9 ] ||
    fail "--performance-audit printed: $(cat "$root/out")"
[ "$(grep -c '^PERF Spaces' "$root/out")" -eq 3 ] || fail "--performance-audit printed no three Spaces lines"
! ls -d "$TMPDIR"/Glyphmere-navigation-audit-* "$TMPDIR"/Quillnest-performance-audit-* >/dev/null 2>&1 ||
    fail "--performance-audit left its fixture folders"

# A fixture folder that cannot be written: the six lines, the failure line, status 1.
touch "$root/not-a-folder"
TMPDIR=$root/not-a-folder "$program" --performance-audit >"$root/out" 2>"$root/err"
status=$?
[ "$status" -eq 1 ] || fail "--performance-audit without a writable fixture folder exited with $status"
[ "$(wc -l <"$root/out")" -eq 6 ] || fail "--performance-audit without a fixture folder printed: $(cat "$root/out")"
grep -qx "PERF Spaces navigation audit failed: .*" "$root/err" && [ "$(wc -l <"$root/err")" -eq 1 ] ||
    fail "--performance-audit without a fixture folder wrote '$(cat "$root/err")' on standard error"
unset TMPDIR

# The starter quality audit: refused options print their message and exit 1; a default run
# audits the five faces with stand-ins, reports the other four unavailable and exits 1.
expect 1 "Use 5, 8 or 12 reference letters." "" --starter-quality-audit --starter-reference-count 7
expect 1 "Use a starter grid scale of 1, 2 or 4." "" --starter-quality-audit --starter-grid-scale 1.5
expect 1 "Choose one starter audit font set." "" --starter-quality-audit --starter-validation-set --starter-challenge-set
"$program" --starter-quality-audit >"$root/out" 2>"$root/err"
status=$?
[ "$status" -eq 1 ] || fail "--starter-quality-audit exited with $status"
[ ! -s "$root/err" ] || fail "--starter-quality-audit wrote '$(cat "$root/err")' on standard error"
audit=$(sed -E -e 's/^(STARTER WEIGHT [^:]+: )suggestions [0-9.]+ em, sources [0-9.]+ em \([0-9.]+%\)$/\1W/' \
    -e 's/^(STARTER ANCHORS [^:]+: mean )[0-9]+\.[0-9], max [0-9]+$/\1M/' \
    -e 's/^(STARTER HOLDOUT [^:]+: )[0-9]+\/[0-9]+ glyphs, silhouette overlap [0-9.]+%, mean design-width error [0-9.]+ em \[.*\](; missing [A-Za-z]+)?$/\1H/' \
    -e 's/^(STARTER SUMMARY: 5\/9 faces, )[0-9]+ targets, mean [0-9.]+%, worst face [0-9.]+%, [0-9]+\/[0-9]+ targets at least 85% overlap$/\1S/' \
    "$root/out")
expected="STARTER PROTOCOL: 5 references, 92 × 72 fixed grid; silhouette overlap is not confidence"
for face in NimbusSans-Regular NimbusRoman-Regular NimbusMonoPS-Regular DejaVuSansMono URWGothic-Book; do
    expected+=$'\n'"STARTER WEIGHT $face: W"$'\n'"STARTER ANCHORS $face: mean M"$'\n'"STARTER HOLDOUT $face: H"
done
for face in ChalkboardSE-Regular Noteworthy-Light MarkerFelt-Wide SnellRoundhand; do
    expected+=$'\n'"STARTER UNAVAILABLE: $face; audit incomplete"
done
expected+=$'\n'"STARTER SUMMARY: 5/9 faces, S"
[ "$audit" = "$expected" ] || fail "--starter-quality-audit printed: $(cat "$root/out")"

[ "$failures" -eq 0 ] || exit 1
echo "switches answer as expected"
