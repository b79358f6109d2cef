/*
 * Drops a font onto a template canvas, an empty element and an imported layer, then takes the
 * template result through a store's update, undo and redo. Expected canvases are made by copying
 * the original and changing one font name, so comparing whole objects also catches changes
 * elsewhere. The canvas from the first drop is the one saved in the store part, which makes the
 * later rows depend on it. Undo and redo must follow the update in that order, and the board is
 * copied out after each.
 */
#include "spaces/checks/StudioChecksFontDrop.hpp"

#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/checks/StudioChecksLookups.hpp"
#include "spaces/checks/StudioChecksRun.hpp"
#include "spaces/store/StudioFontDrop.hpp"
#include "spaces/store/StudioStore.hpp"

namespace glyphmere::StudioChecks {

namespace {

// Both fixtures start from "Helvetica", so a drop that does nothing cannot match the expected
// result.
constexpr const char* droppedFont = "Times-Roman";

// The first typeboard of the store's first space, if there is one.
std::optional<TypeBoard> firstStoredBoard(const StudioStore& store) {
    // The board is returned by value, so a snapshot taken before the drop does not change with the
    // store.
    const StudioState& state = store.state();
    if (state.spaces.empty() || state.spaces.front().boards.empty()) return std::nullopt;
    return state.spaces.front().boards.front();
}

// The word is both the layer's name and its text. With a height of 60, tops of 10 and 100 give
// spans of 10 to 70 and 100 to 160, so the two layers do not overlap and fit the layout's height
// of 200.
ImportedLayer textLayer(const char* word, double y) {
    ImportedLayer layer;
    layer.name = word;
    layer.x = 10;
    layer.y = y;
    layer.width = 280;
    layer.height = 60;
    layer.color = "222222";
    TypeStyle style;
    style.fontName = "Helvetica";
    style.size = 24;
    style.text = word;
    layer.style = style;
    return layer;
}

}  // namespace

const Rows<FontDropValues>& fontDropRows() {
    using V = FontDropValues;
    static const Rows<V> rows(
        "font drop", {
                         {188, "Font drop must preserve text, geometry and other roles",
                          [](const V& v) { return v.dropped && *v.dropped == v.expected; }},
                         {189, "Blank canvas is not a font target", [](const V& v) { return !v.blankDrop; }},
                         {197, "Imported font drop must change only the hit text layer",
                          [](const V& v) { return v.importedDrop && *v.importedDrop == v.expectedImported; }},
                         {207, "Drop must persist", [](const V& v) { return v.persisted; }},
                         {209, "Undo must restore the pre-drop canvas",
                          [](const V& v) { return v.afterUndo && *v.afterUndo == v.untouched; }},
                         {211, "Redo must restore the font drop",
                          [](const V& v) { return v.afterRedo && *v.afterRedo == v.edited; }},
                     });
    return rows;
}

void fontDropGroup(Run& run) {
    const Rows<FontDropValues>& rows = fontDropRows();
    FontDropValues values;

    const TypeDirection dropCanvas = TypeDirection::make("Font drop", {"Helvetica"}, {});
    const CanvasPlan dropPlan(dropCanvas);
    // The element belongs to the plan, which must stay alive until the drop has been applied.
    const CanvasElement* display = firstText(dropPlan.elements, TypeRole::display);
    if (!display) throw directFailure("The font drop canvas has no Display text.");
    values.dropped = StudioFontDrop::applying(droppedFont, dropCanvas, *display);
    values.expected = dropCanvas;
    // The style is looked up with find because indexing a map would add an empty style for a
    // missing role and so spoil the expected canvas.
    auto displayStyle = values.expected.styles.find(rawName(TypeRole::display));
    if (displayStyle == values.expected.styles.end())
        throw directFailure("The font drop canvas has no Display style.");
    displayStyle->second.fontName = droppedFont;
    rows.check(188, values);

    // A default element stands for a hit on blank canvas, and the drop must give no canvas at all
    // rather than an unchanged one.
    values.blankDrop = StudioFontDrop::applying(droppedFont, dropCanvas, CanvasElement{});
    rows.check(189, values);

    TypeDirection imported = TypeDirection::make();
    imported.canvas = CanvasKind::imported;
    ImportedLayout layout;
    layout.width = 320;
    layout.height = 200;
    layout.layers = {textLayer("First", 10), textLayer("Second", 100)};
    imported.importedLayout = layout;
    const CanvasPlan importedPlan(imported);
    const CanvasElement* second = textOfSecondImportedLayer(importedPlan.elements, imported);
    if (!second) throw directFailure("The imported canvas has no text of its second layer.");
    values.importedDrop = StudioFontDrop::applying(droppedFont, imported, *second);
    values.expectedImported = imported;
    // The list above has two layers and textLayer sets a style on each, so the index and the style
    // access are valid here.
    values.expectedImported.importedLayout->layers[1].style->fontName = droppedFont;
    rows.check(197, values);

    StudioStore store(run.dropFolder() / "spaces.json");
    // Event grouping is switched off before the first change, so that creating the board and
    // dropping the font do not merge into one step. The single undo below must take back the drop
    // and leave the board.
    store.undoManager().setGroupsByEvent(false);
    const auto ids = store.createBoard(std::nullopt, "Drop check", {}, {});
    if (!ids) throw directFailure("The drop store did not create its typeboard.");
    std::optional<TypeBoard> untouched = firstStoredBoard(store);
    if (!untouched || untouched->directions.empty())
        throw directFailure("The drop store has no typeboard with a canvas.");
    values.untouched = *untouched;
    values.edited = values.untouched;
    TypeDirection replacement = *values.dropped;
    // The dropped canvas was made outside the store and has its own id. Taking over the stored
    // canvas's id makes this a change to that canvas and not a swap for another one.
    replacement.id = values.edited.directions[0].id;
    values.edited.directions[0] = replacement;
    values.persisted = store.update(ids->first, values.edited, "Drop Font");
    rows.check(207, values);

    // This undo must give back the board exactly as stored before the drop, and it also provides
    // the step that the redo needs.
    store.undoManager().undo();
    values.afterUndo = firstStoredBoard(store);
    rows.check(209, values);

    store.undoManager().redo();
    values.afterRedo = firstStoredBoard(store);
    rows.check(211, values);
}

}  // namespace glyphmere::StudioChecks
