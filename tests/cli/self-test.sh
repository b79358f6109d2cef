#!/usr/bin/env bash
# "--self-test" without a display in a temporary home: status 0, nothing on standard error and
# every suite's lines in the order of its chain (the inline checks, the chain's suites, the
# Spaces regression catalogue with its handoff check, two store and two backup scenarios, the repair
# checks, then the catalogue summary); afterwards the temporary folder holds nothing the run made, the
# starter specimen shows every letter and the variable font of the exporter's check passes
# ots-sanitize and fontTools. This is the one run of the built-in suites; their GoogleTest
# files test how each one fails.
set -uo pipefail
program=$1
export FONTCONFIG_FILE=$2
unset DISPLAY WAYLAND_DISPLAY
root=$(mktemp -d "${TMPDIR:-/tmp}/glyphmere-self-test-XXXXXX")
trap 'rm -rf "$root"' EXIT
export HOME=$root/home XDG_DATA_HOME=$root/home/.local/share XDG_CONFIG_HOME=$root/home/.config
export XDG_CACHE_HOME=$root/home/.cache TMPDIR=$root/tmp XDG_RUNTIME_DIR=$root/runtime
mkdir -p "$HOME" "$TMPDIR" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export GLYPHMERE_VARIABLE_TEST_OUTPUT=$root/variable.ttf
export GLYPHMERE_STARTER_SPECIMEN_OUTPUT=$root/glyphmere-starter-specimen.svg
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

source "$(dirname "$0")/normalise.sh"

expected="PASS: glyph previews skip unchanged redraws and invalidate changed rendering inputs.
Settings checks passed: accent, card, selected-label, and opaque-control contrast; distinct icon designs at 32/64/128 pixels; serif icon at 16 pixels; appearance modes; folder-save rollback.
PASS: Dizivadevu Vodazi store checks
Wrote artwork import fixtures to <folder>
ARTWORK GLYPH handwriting-nopij n: P → A
ARTWORK GLYPH handwriting-nopij o: P → A
ARTWORK GLYPH handwriting-nopij p: P → A
ARTWORK GLYPH handwriting-nopij i: P → A
ARTWORK GLYPH handwriting-nopij j: P → A
ARTWORK EDGE handwriting-nopij: P → A anchors; counters, detached marks, >97.5% overlap, persistence and font export passed
ARTWORK GLYPH bubble-BO B: P → A
ARTWORK GLYPH bubble-BO O: P → A
ARTWORK EDGE bubble-BO: P → A anchors; counters, detached marks, >97.5% overlap, persistence and font export passed
COARSE A: P → A anchors; open pen edit preserved
PASS: artwork sheet/single/grid tracing, detached dots, counters, Procreate preview extraction, source protection, persistence and SVG/TrueType fidelity.
PERF: 100 dense-outline reads (10,000 anchors): uncached N ms; cached N ms
PERF: select 10,600-anchor object and counter N ms
PASS: cubic split/reversal, vector persistence/legacy decoding, node transactions, transforms, contour editing, exact SVG curves and TrueType counter/identity fidelity.
PERF: 8-level, 16-way empty component validation <ms> ms
STRESS CURVE: 30,000 → 4 anchors, <s>s, IoU 1
CURVE FIT: 480 → 14 anchors; dense curve 64 → 4
PASS: linked/nested components, cycle/bounds rejection, master isolation, kerning groups/exceptions and their shaped export, smoothing counters and design persistence.
PASS: starter Latin proposals, editable outlines, provenance, preservation of drawn glyphs, both case directions, one-seed and mixed-seed TrueType export. <specimen>
PASS: continuous remix contours, source endpoints, proportional widths, counters, all styles/modes, persistence and TrueType shape fidelity.
PASS: balanced A/B assignment, subset stability, silhouette orientation, straight stems and incompatible counter positions.
PASS: clean Store migration, source preservation, managed-font remap, collision and corrupt-data guards.
PASS: empty refresh and corrupt library, activation journal, and folder-permission protection.
PASS: 780 font layouts including Indic, CJK, Arabic, emoji, combining marks, newlines and long words.
PASS: deterministic local similarity, explainable rankings, catalog-only discovery, and backward-compatible usage history.
PASS: family merge/split with collection preservation, stable tags, saved axes/features, OpenType parsing, duplicate hashes/name collisions, original-file export and advanced filters.
PASS: managed Google font download publishes complete folders and rolls back on save failure.
STRESS TEXT: 200,000 characters, width scan <s>
PASS: developer handoff files, all canvases, axes/features, source round-trip, escaping, font licensing safeguards and no-overwrite export.
PASS: failed Spaces creates, edits, deletions, imports and selection roll back memory and undo while preserving saved data.
PASS: failed Spaces undo/redo preserves data, focus, action names, both history stacks and grouped retry ordering.
PASS: backup export rejects unreadable/invalid sources; late import failures restore every source file and live state.
PASS: interrupted backup imports roll back prepared writes, complete committed writes, restore missing files, and fail closed on damaged copies, non-file targets, or cleanup failure.
PASS: typography and legacy decoding, section reorder/removal, Figma layout payload, search tokens, independent directions and relaunch persistence, corrupt workspace preservation, nested AND/OR/NOT tags, recursive folder changes, Unicode lookup/SVG, 33 responsive canvases, specimen PDF and Library/Spaces/Dizivadevu Vodazi backup merge.
PASS: font structure/name inspection, conservative proposals, repaired-copy rebuild, checksums and FreeType validation.
PASS: script probes, combined filters, missing characters, comparison and Adobe export DOM fixtures.
PASS: 37 families, 156 styles. Classification, search, filters, sorting, collections, overrides and persistence verified.
Serif: 7
Sans Serif: 20
Monospaced: 5
Script: 1
Display: 0
Symbols: 2
Unclassified: 2"

"$program" --self-test >"$root/out" 2>"$root/err"
status=$?
[ "$status" -eq 0 ] || fail "--self-test exited with $status"
[ ! -s "$root/err" ] || fail "--self-test wrote '$(cat "$root/err")' on standard error"
[ "$(normalise <"$root/out")" = "$expected" ] || {
    fail "--self-test printed other lines than expected:"
    diff <(echo "$expected") <(normalise <"$root/out") >&2
}

# The fixture folders all go, the test library's too, and nothing stays in the runtime folder;
# the starter specimen is written only where it was asked for.
specimen=$(sed -nE 's/^PASS: starter Latin proposals, .* (\/.*\/glyphmere-starter-specimen\.svg)$/\1/p' "$root/out")
[ "$specimen" = "$GLYPHMERE_STARTER_SPECIMEN_OUTPUT" ] || fail "--self-test named the starter specimen '$specimen'"
for left in "$TMPDIR"/* "$TMPDIR"/.[!.]*; do
    [ -e "$left" ] || continue
    fail "--self-test left ${left##*/} in the temporary folder"
done
for left in "$XDG_RUNTIME_DIR"/* "$XDG_RUNTIME_DIR"/.[!.]*; do
    [ -e "$left" ] || continue
    fail "--self-test left ${left##*/} in the runtime folder"
done

# The starter specimen: the heading, then three lines a cell for the 52 letters, A proposed and
# H drawn among them.
if [ -f "$specimen" ]; then
    [ "$(sed -n 1p "$specimen")" = '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1000 1015" width="1000" height="1015">' ] ||
        fail "the starter specimen begins '$(sed -n 1p "$specimen")'"
    [ "$(wc -l <"$specimen")" -eq $((2 + 3 * 52 + 1)) ] || fail "the starter specimen has $(wc -l <"$specimen") lines"
    [ "$(tail -n 1 "$specimen")" = "</svg>" ] || fail "the starter specimen ends '$(tail -n 1 "$specimen")'"
    grep -q '>A starter</text>$' "$specimen" || fail "the starter specimen shows no proposed A"
    grep -q '>H drawn</text>$' "$specimen" || fail "the starter specimen shows no drawn H"
else
    fail "--self-test wrote no starter specimen at '$specimen'"
fi

# The exporter's variable font, read by the tools that consume fonts.
if [ -f "$GLYPHMERE_VARIABLE_TEST_OUTPUT" ]; then
    said=$(/usr/bin/ots-sanitize "$GLYPHMERE_VARIABLE_TEST_OUTPUT" "$root/sanitized.ttf" 2>&1)
    [ "$said" = "File sanitized successfully!" ] || fail "ots-sanitize: $said"
    said=$(/usr/bin/python3 "$(dirname "$0")/../support/font-tools-check.py" "$GLYPHMERE_VARIABLE_TEST_OUTPUT" 2>&1) &&
        [ -z "$said" ] || fail "fontTools: $said"
else
    fail "--self-test wrote no variable font"
fi
! find "$XDG_CONFIG_HOME" -name 'Quillnest-sidebar-check-*' -o -name 'Glyphmere-inspector-check-*' | grep -q . ||
    fail "--self-test left a defaults suite of the regression catalogue"

[ "$failures" -eq 0 ] || exit 1
echo "the self-test passes with its lines in order"
