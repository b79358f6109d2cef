/*
 * Checks which fonts a collection gathers for a canvas, a typeboard and a whole project, and how
 * the typography summary escapes names in Markdown. The group needs Canvas 1, its summary and the
 * client typeboard from earlier groups and stops the run if one is absent. The scopes build on
 * each other: the board scope recorded for one row is reused to work out the expected project
 * scope in the next.
 */
#include "spaces/checks/StudioChecksCollectionScope.hpp"

#include <algorithm>

#include "platform/TypeRole.hpp"
#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/checks/StudioChecksCarried.hpp"
#include "spaces/checks/StudioChecksRun.hpp"
#include "spaces/export/CanvasTypographySummary.hpp"
#include "spaces/export/StudioFontCollection.hpp"

namespace glyphmere::StudioChecks {

namespace {

// Works on a copy, so neither input changes; a font present in both sets appears once.
std::set<std::string> united(const std::set<std::string>& a, const std::set<std::string>& b) {
    std::set<std::string> all = a;
    all.insert(b.begin(), b.end());
    return all;
}

// A subset test: further names in the set do not matter.
bool holdsAll(const std::set<std::string>& names, std::initializer_list<const char*> wanted) {
    return std::all_of(wanted.begin(), wanted.end(), [&](const char* name) { return names.count(name) > 0; });
}

}  // namespace

const Rows<CollectionScopeValues>& collectionScopeRows() {
    using V = CollectionScopeValues;
    static const Rows<V> rows(
        "collection font scope",
        {
            {444, "Canvas plan must identify real button labels for fallback width testing",
             [](const V& v) { return v.buttonLabel; }},
            {446, "Canvas collection font scope", [](const V& v) { return v.canvasScope == v.summaryFonts; }},
            {447, "Typeboard collection font scope",
             [](const V& v) {
                 // Helvetica and Georgia and Courier must all be there, but the two canvases may
                 // bring other fonts too.
                 return holdsAll(v.boardScope, {"Courier", "Georgia", "Helvetica"});
             }},
            {448, "Project collection font scope",
             [](const V& v) { return v.projectScope == united(v.boardScope, v.clientBoardScope); }},
            {451, "Typography Markdown must escape designer text safely",
             [](const V& v) {
                 // The C++ literal "\\*" stands for one backslash and an asterisk. The font name
                 // contains a backtick, so its code span needs two backticks on either side; with
                 // one, the span would end inside the name.
                 return v.markdown.find("A \\*test\\*") != std::string::npos &&
                        v.markdown.find("``Font`Name``") != std::string::npos;
             }},
        });
    return rows;
}

void collectionScopeGroup(Run& run) {
    const Rows<CollectionScopeValues>& rows = collectionScopeRows();
    CarriedFixtures& carried = run.carried();
    const TypeDirection& canvas1 = required(carried.canvas1, "Canvas 1");
    const CanvasTypographySummary& summary1 = required(carried.summary1, "summary of Canvas 1");
    const TypeBoard& clientBoard = required(carried.clientBoard, "client typeboard");
    CollectionScopeValues values;

    const CanvasPlan plan(TypeDirection::make());
    values.buttonLabel = std::any_of(
        plan.elements.begin(), plan.elements.end(),
        [](const CanvasElement& element) { return element.textKind == CanvasTextKind::buttonLabel; });
    rows.check(444, values);

    TypeBoard scopeBoard = TypeBoard::make();
    scopeBoard.directions = {canvas1, TypeDirection::make()};

    values.canvasScope = StudioFontCollection::fontNames(canvas1);
    const std::vector<std::string> summaryFonts = summary1.fonts();
    // Turning the list into a set drops order and repeats, so the row compares only which fonts
    // occur.
    values.summaryFonts = {summaryFonts.begin(), summaryFonts.end()};
    rows.check(446, values);

    values.boardScope = StudioFontCollection::fontNames(scopeBoard);
    rows.check(447, values);

    values.clientBoardScope = StudioFontCollection::fontNames(clientBoard);
    // Passes both typeboards at once, while the expected value is the union of their separate
    // results.
    values.projectScope = StudioFontCollection::fontNames(std::vector<TypeBoard>{scopeBoard, clientBoard});
    rows.check(448, values);

    TypeDirection escaping = TypeDirection::make();
    escaping.name = "A *test*";
    auto body = escaping.styles.find(rawName(TypeRole::body));
    // Stops here because the font name is written through this iterator, which must not be the
    // end. Both changes have to be made before the summary is built from the canvas.
    if (body == escaping.styles.end()) throw directFailure("The default canvas has no \"Body\" style.");
    body->second.fontName = "Font`Name";
    values.markdown =
        CanvasTypographySummary(escaping.name, escaping).text(TypographySummaryDetail::fonts, true);
    rows.check(451, values);
}

}  // namespace glyphmere::StudioChecks
