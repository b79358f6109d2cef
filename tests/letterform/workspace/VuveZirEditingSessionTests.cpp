/*
 * Checks the state behind glyph editing: a session that announces its changed fields, an undo and
 * redo history kept per character, and the filter and navigation over a project's characters.
 * Snapshots come from sessionGlyph, where the number of points is the weight counted against the
 * history's budget and the tag makes two glyphs of one character unequal. At each undo or redo the
 * history takes the current glyph, returns a stored one and puts the current one on the opposite
 * stack, so a caller must pass the present state and then adopt the result.
 */
#include <gtest/gtest.h>

#include "letterform/workspace/VuveZirCharacterFilter.hpp"
#include "letterform/workspace/VuveZirEditorSession.hpp"
#include "letterform/workspace/VuveZirGlyphEditHistory.hpp"
#include "support/VuveZirFixtures.hpp"

namespace VuveZirEditingSessionTests {

using namespace glyphmere;
using namespace glyphmere::test;

namespace {

// A glyph of the character whose one pen stroke has the given number of points; the tag
// tells snapshots of one character apart.
VuveZirGlyph sessionGlyph(const std::string& character, std::size_t points = 1, double tag = 0.1) {
    // All points sit at (tag, 0.5): the budget tests need only their number, the stack tests only
    // a differing x.
    std::vector<VuveZirPoint> trail(points, pt(tag, 0.5));
    return glyphWith(character, {penStroke(std::move(trail))});
}

std::size_t sessionUndoCount(const VuveZirGlyphEditHistory& history, const std::string& character) {
    // A missing entry counts as 0, so the tests accept an erased character as well as an empty
    // stack. The history is const here, which rules out operator[], since that would insert.
    auto stack = history.undoEntries.find(character);
    return stack == history.undoEntries.end() ? 0 : stack->second.size();
}

std::size_t sessionRedoCount(const VuveZirGlyphEditHistory& history, const std::string& character) {
    auto stack = history.redoEntries.find(character);
    return stack == history.redoEntries.end() ? 0 : stack->second.size();
}

VuveZirProject sessionProject(const std::vector<std::string>& characters,
                              const std::vector<std::string>& drawn) {
    VuveZirProject project = VuveZirProject::make(std::nullopt, "Filters", characters);
    // The drawn characters get a two-point stroke; the others get no artwork here and are what the
    // filter lists as empty.
    for (const std::string& character : drawn) project.glyphs[character] = sessionGlyph(character, 2);
    return project;
}

}  // namespace

TEST(VuveZirEditorSession, StartsWithTheDefaults) {
    VuveZirEditorSession session;
    EXPECT_EQ(session.selectedCharacter(), "A");
    EXPECT_EQ(session.strokeWidth(), 0.026);
    EXPECT_EQ(session.drawingTool(), VuveZirDrawingTool::pen);
    EXPECT_EQ(session.nibStyle(), VuveZirNibStyle::round);
    EXPECT_EQ(session.smoothing(), VuveZirSmoothingLevel::gentle);
    EXPECT_TRUE(session.usesTabletPressure());
    EXPECT_TRUE(session.vectorEditing());
    EXPECT_TRUE(session.showCharacters());
    for (bool flag : {session.focusEditor(), session.tabletInputDetected(), session.selectingCharacters(),
                      session.compactMetricsExpanded()})
        EXPECT_FALSE(flag);
    EXPECT_TRUE(session.selectedCharacters().empty());
    EXPECT_EQ(session.characterFilter(), VuveZirCharacterFilter::all);
    EXPECT_EQ(session.characterJump(), "");
    EXPECT_EQ(session.characterJumpMessage(), "");
    EXPECT_FALSE(session.artworkUndo());
    EXPECT_FALSE(session.designUndo());
    EXPECT_EQ(session.editHistory(), VuveZirGlyphEditHistory{});
    EXPECT_EQ(session.vectorEditor(), nullptr);
    EXPECT_EQ(session.vectorKey(), "");

    // Two new sessions have equal defaults but different revisions, so code that compares
    // revisions can tell them apart.
    VuveZirEditorSession other;
    EXPECT_NE(session.glyphEditRevision(), other.glyphEditRevision());
}

TEST(VuveZirEditorSession, AnnouncesEachChangedFieldOnce) {
    using Field = VuveZirEditorSession::Field;
    VuveZirEditorSession session;
    VuveZirGlyphEditHistory recorded;
    recorded.record(sessionGlyph("A"));
    std::vector<Field> heard;
    session.changed().connect([&](Field field) { heard.push_back(field); });
    // Each change differs from the default, because a setter given the present value stays silent:
    // strokeWidth goes from 0.026 to 0.05, for instance. The changes run one after another on one
    // session and may announce just their own field, so selecting B must not also report the jump
    // text or the history.
    const std::vector<std::pair<std::function<void()>, Field>> changes = {
        {[&] { session.setFocusEditor(true); }, Field::focusEditor},
        {[&] { session.setShowCharacters(false); }, Field::showCharacters},
        {[&] { session.setSelectedCharacter("B"); }, Field::selectedCharacter},
        {[&] { session.setStrokeWidth(0.05); }, Field::strokeWidth},
        {[&] { session.setDrawingTool(VuveZirDrawingTool::eraser); }, Field::drawingTool},
        {[&] { session.setNibStyle(VuveZirNibStyle::marker); }, Field::nibStyle},
        {[&] { session.setSmoothing(VuveZirSmoothingLevel::off); }, Field::smoothing},
        {[&] { session.setUsesTabletPressure(false); }, Field::usesTabletPressure},
        {[&] { session.setTabletInputDetected(true); }, Field::tabletInputDetected},
        {[&] { session.setSelectingCharacters(true); }, Field::selectingCharacters},
        {[&] { session.setSelectedCharacters({"A"}); }, Field::selectedCharacters},
        {[&] { session.setCharacterFilter(VuveZirCharacterFilter::drawn); }, Field::characterFilter},
        {[&] { session.setCharacterJump("b"); }, Field::characterJump},
        {[&] { session.setCharacterJumpMessage("No such character."); }, Field::characterJumpMessage},
        {[&] { session.setArtworkUndo(VuveZirProjectChange{}); }, Field::artworkUndo},
        {[&] { session.setEditHistory(recorded); }, Field::editHistory},
        {[&] { session.setVectorEditing(false); }, Field::vectorEditing},
        {[&] { session.setDesignUndo(VuveZirProjectChange{}); }, Field::designUndo},
        {[&] { session.renewGlyphEditRevision(); }, Field::glyphEditRevision},
        {[&] { session.setCompactMetricsExpanded(true); }, Field::compactMetricsExpanded},
    };
    for (const auto& [change, field] : changes) {
        heard.clear();
        change();
        EXPECT_EQ(heard, std::vector<Field>{field});
        heard.clear();
        // Renewing produces a new revision on each call, so there is no same value to repeat and
        // the second call is skipped.
        if (field != Field::glyphEditRevision) change();  // the same value again: silent
        EXPECT_TRUE(heard.empty());
    }
}

TEST(VuveZirEditorSession, CachesOneVectorEditorByKey) {
    VuveZirEditorSession session;
    const VuveZirGlyph a = sessionGlyph("A"), b = sessionGlyph("B");
    VuveZirVectorEditor& first = session.vector("", a, VuveZirMetrics{});  // empty key, nothing cached yet
    EXPECT_EQ(first.glyph(), a);
    VuveZirMetrics other;
    other.baseline = 0.2;
    // The key alone decides: with a matching key the glyph and metrics passed in are ignored, and
    // the cached editor keeps a and the default metrics. A caller that wants other content has to
    // pass another key.
    EXPECT_EQ(&session.vector("", b, other), &first);
    EXPECT_EQ(first.glyph(), a);
    EXPECT_EQ(first.metrics(), VuveZirMetrics{});

    VuveZirVectorEditor& second = session.vector("key-2", b, other);
    EXPECT_NE(&second, &first);
    EXPECT_EQ(second.glyph(), b);
    EXPECT_EQ(session.vectorKey(), "key-2");
    EXPECT_EQ(session.vectorEditor(), &second);
    // The cached key is now key-2, so the empty key no longer matches and another editor is built,
    // although that key was served before. The session holds one editor, not one per key.
    VuveZirVectorEditor& third = session.vector("", a, VuveZirMetrics{});
    EXPECT_NE(&third, &second);
    EXPECT_EQ(session.vectorEditor(), &third);
}

TEST(VuveZirGlyphEditHistory, UndoAndRedoSwapSnapshotsOfOneCharacter) {
    VuveZirGlyphEditHistory history;
    const VuveZirGlyph a = sessionGlyph("A", 1, 0.1), b = sessionGlyph("A", 1, 0.2);
    history.record(a);
    // undo takes the present glyph b, hands back a and moves b to the redo stack; redo(a) below
    // does the reverse. The character of the glyph passed in picks the stacks.
    EXPECT_EQ(history.undo(b), a);
    EXPECT_EQ(sessionUndoCount(history, "A"), 0u);
    EXPECT_EQ(history.redoEntries.at("A"), std::vector<VuveZirGlyph>{b});
    EXPECT_EQ(history.redo(a), b);
    EXPECT_EQ(history.undoEntries.at("A"), std::vector<VuveZirGlyph>{a});
    EXPECT_EQ(sessionRedoCount(history, "A"), 0u);

    // A new record empties its own character's redo stack only.
    history.record(sessionGlyph("B"));
    // These two calls leave A and B with one redo entry each, so the next record for A can show
    // that A's stack is emptied and B's stays at 1.
    ASSERT_TRUE(history.undo(sessionGlyph("B", 1, 0.3)));
    ASSERT_TRUE(history.undo(b));
    EXPECT_EQ(sessionRedoCount(history, "A"), 1u);
    EXPECT_EQ(sessionRedoCount(history, "B"), 1u);
    history.record(sessionGlyph("A", 1, 0.4));
    EXPECT_EQ(sessionRedoCount(history, "A"), 0u);
    EXPECT_EQ(sessionRedoCount(history, "B"), 1u);

    // Nothing to undo: nothing returned, nothing changed.
    const std::vector<std::string> recent = history.recent;
    // B's one snapshot is used up and Q never had one. recent must stay as it was, or a failed
    // call would make a character count as newly used and change which one is dropped first.
    EXPECT_FALSE(history.undo(sessionGlyph("B")));
    EXPECT_FALSE(history.redo(sessionGlyph("Q")));
    EXPECT_FALSE(history.undo(sessionGlyph("Q")));
    EXPECT_EQ(history.recent, recent);
}

TEST(VuveZirGlyphEditHistory, KeepsSixtySnapshotsAndTwentyCharacters) {
    VuveZirGlyphEditHistory history;
    // The tags run from 0.001 to 0.061. The 61st record pushes out the oldest snapshot, so the
    // front is the second one, 0.002, and the back is the newest.
    for (int i = 0; i < 61; ++i) history.record(sessionGlyph("A", 1, 0.001 * (i + 1)));
    ASSERT_EQ(sessionUndoCount(history, "A"), 60u);
    EXPECT_EQ(history.undoEntries.at("A").front().strokes[0].points[0].x, 0.002);
    EXPECT_EQ(history.undoEntries.at("A").back().strokes[0].points[0].x, 0.061);

    VuveZirGlyphEditHistory characters;
    // The characters run from A to U. Recording U pushes out A together with its undo stack, while
    // the other twenty keep their one snapshot. recent lists the oldest first.
    for (int i = 0; i < 21; ++i) characters.record(sessionGlyph(std::string(1, char('A' + i))));
    EXPECT_EQ(characters.recent.size(), 20u);
    EXPECT_EQ(characters.recent.front(), "B");
    EXPECT_EQ(sessionUndoCount(characters, "A"), 0u);
    for (int i = 1; i < 21; ++i) EXPECT_EQ(sessionUndoCount(characters, std::string(1, char('A' + i))), 1u);
}

TEST(VuveZirGlyphEditHistory, StaysWithinTheAnchorBudgetOldestCharactersFirst) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::size_t>> records;  // character, anchors
        std::vector<std::pair<std::string, std::size_t>> kept;     // character, undo snapshots
    };
    // The cases place the budget at 180000 anchors or more but below 240000: two snapshots of
    // 90000 stay, three of 80000 do not. In the last case the total reaches 240010; dropping A
    // frees only 10, so B also loses its older snapshot and ends at 120000. The newest snapshot
    // stays even when it is too large alone, as with 250000.
    const std::vector<Case> cases = {
        {"whole characters go, oldest first",
         {{"A", 80000}, {"B", 80000}, {"C", 80000}},
         {{"A", 0}, {"B", 1}, {"C", 1}}},
        {"the recorded character keeps its newest", {{"A", 90000}, {"A", 90000}, {"A", 90000}}, {{"A", 2}}},
        {"over budget alone, the newest stays", {{"A", 250000}}, {{"A", 1}}},
        {"thinned only when it is the last one left",
         {{"A", 10}, {"B", 120000}, {"B", 120000}},
         {{"A", 0}, {"B", 1}}},
    };
    for (const Case& c : cases) {
        VuveZirGlyphEditHistory history;
        for (const auto& [character, anchors] : c.records) history.record(sessionGlyph(character, anchors));
        for (const auto& [character, count] : c.kept)
            EXPECT_EQ(sessionUndoCount(history, character), count) << c.name;
    }
}

TEST(VuveZirGlyphEditHistory, UndoAndRedoKeepTheSnapshotCountOfACharacter) {
    VuveZirGlyphEditHistory history;
    for (int i = 0; i < 5; ++i) history.record(sessionGlyph("A", 1, 0.01 * (i + 1)));
    VuveZirGlyph current = sessionGlyph("A", 1, 0.9);
    // The steps repeat undo, undo, redo, so the undo stack goes from 5 through 4, 3, 4, 3, 2, 3, 2
    // to 1 and the redo stack holds the rest. Each call trades one snapshot for the glyph passed
    // in, which keeps the sum at 5.
    for (int step = 0; step < 8; ++step) {
        auto next = step % 3 == 2 ? history.redo(current) : history.undo(current);
        if (next) current = *next;
        EXPECT_EQ(sessionUndoCount(history, "A") + sessionRedoCount(history, "A"), 5u);
    }
}

TEST(VuveZirCharacterFilter, ShowsAllDrawnOrEmptyCharacters) {
    const VuveZirProject project = sessionProject({"A", "B", "C"}, {"B"});
    EXPECT_EQ(characters(VuveZirCharacterFilter::all, project), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(characters(VuveZirCharacterFilter::drawn, project), (std::vector<std::string>{"B"}));
    EXPECT_EQ(characters(VuveZirCharacterFilter::empty, project), (std::vector<std::string>{"A", "C"}));
    // Each raw name must lead back to its own filter. The lookup is case-sensitive: Drawn is
    // found, drawn is not.
    for (VuveZirCharacterFilter filter : allVuveZirCharacterFilters)
        EXPECT_EQ(fromRawName<VuveZirCharacterFilter>(rawName(filter)), filter);
    EXPECT_EQ(rawName(VuveZirCharacterFilter::drawn), "Drawn");
    EXPECT_FALSE(fromRawName<VuveZirCharacterFilter>("drawn"));

    // A glyph whose component does not resolve is empty.
    VuveZirProject broken = sessionProject({"A", "B"}, {"A"});
    // Z is not in the project, so this component brings in no artwork. Having a component is not
    // enough to count as drawn.
    broken.glyphs["B"].components = std::vector<VuveZirComponentUse>{use("Z")};
    EXPECT_EQ(characters(VuveZirCharacterFilter::empty, broken), (std::vector<std::string>{"B"}));
}

TEST(VuveZirCharacterNavigation, MatchesOneTypedCharacter) {
    const std::vector<std::string> characters = {"A", "B", "C", "\u00C9", "b\u0301"};
    // Whitespace around the input is cut off, and what remains must be one character, though it
    // may be several code points: E with a combining acute equals the single U+00C9, while BC is
    // two characters and matches nothing.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {" B\n", "B"},
        {"b", "B"},
        {"BC", std::nullopt},
        {"Q", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"E\u0301", "\u00C9"},     // canonically equal
        {"\u00E9", "\u00C9"},      // case-insensitive
        {"\u1E03", std::nullopt},  // b with dot above is not b with acute
        {"b\u0301", "b\u0301"},
    };
    for (const auto& [typed, expected] : cases)
        EXPECT_EQ(VuveZirCharacterNavigation::match(typed, characters), expected) << typed;
    // The exact character wins over a case-insensitive one listed earlier.
    EXPECT_EQ(VuveZirCharacterNavigation::match("b", {"B", "b"}), "b");
}

TEST(VuveZirCharacterNavigation, SequenceKeepsTheSelectedCharacterInPlace) {
    VuveZirProject project = sessionProject({"A", "B", "C", "D", "E"}, {"B", "D"});
    project.glyphs["Q"] = sessionGlyph("Q", 2);  // stored, but not in the character list
    using V = std::vector<std::string>;
    // The selected character stays in the sequence even when the filter leaves it out, and at its
    // place in the character list: C sits between B and D under drawn, which gives stepping a
    // starting point. Q is not in that list, so it has no place to take and is not added, even
    // though it has artwork.
    const std::vector<std::tuple<std::string, VuveZirCharacterFilter, V>> cases = {
        {"B", VuveZirCharacterFilter::drawn, V{"B", "D"}},
        {"C", VuveZirCharacterFilter::drawn, V{"B", "C", "D"}},
        {"C", VuveZirCharacterFilter::empty, V{"A", "C", "E"}},
        {"Q", VuveZirCharacterFilter::drawn, V{"B", "D"}},
        {"Q", VuveZirCharacterFilter::all, V{"A", "B", "C", "D", "E"}},
    };
    for (const auto& [selected, filter, expected] : cases)
        EXPECT_EQ(VuveZirCharacterNavigation::sequence(selected, project, filter), expected)
            << selected << " " << rawName(filter);
}

}  // namespace VuveZirEditingSessionTests
