/*
 * Takes the client board carried over from earlier groups, adds a second canvas and a checkpoint,
 * and sends it down two paths: out through the Figma exporter and back through the importer, and
 * through the store's file into a second store. A changed copy of the payload exercises font
 * matching. Each stage fills its part of one values struct before the rows that read it are
 * checked. The main store, client space and client board must already be in the carried fixtures,
 * and the results are put back there for later groups.
 */
#include "app/checks/StudioChecksFigmaReload.hpp"

#include <algorithm>
#include <cctype>
#include <memory>

#include "library/catalog/Family.hpp"
#include "platform/Date.hpp"
#include "platform/Font.hpp"
#include "platform/JsonEncoder.hpp"
#include "platform/PlatformFonts.hpp"
#include "platform/TextEngine.hpp"
#include "platform/Uuid.hpp"
#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/checks/StudioChecksCarried.hpp"
#include "spaces/checks/StudioChecksLookups.hpp"
#include "spaces/checks/StudioChecksRun.hpp"
#include "spaces/export/FigmaLayoutExporter.hpp"
#include "spaces/export/FigmaLayoutImporter.hpp"

namespace glyphmere::StudioChecks {

namespace {

// Used both to build the payload and to judge the result: check 518 expects this name to come back
// unchanged as the font name, so no installed font may bear it.
constexpr const char* missingFamily = "Glyphmere Missing Font Fixture";

// The OpenType tag as a big-endian 32-bit integer.
constexpr std::int64_t tag(const char (&text)[5]) {
    // For "wght" the bytes 0x77, 0x67, 0x68 and 0x74 give 0x77676874, which is 2003265652. The
    // unsigned char casts keep a byte above 127 from being sign-extended over the higher bytes.
    // The array type admits only literals of four characters and their terminator.
    return (std::int64_t{static_cast<unsigned char>(text[0])} << 24) |
           (std::int64_t{static_cast<unsigned char>(text[1])} << 16) |
           (std::int64_t{static_cast<unsigned char>(text[2])} << 8) |
           std::int64_t{static_cast<unsigned char>(text[3])};
}

// Points into the board, so it is valid only while the board lives and its directions are left
// alone. Null for a board without canvases lets a row fail instead of reading past the end.
const TypeDirection* firstCanvas(const TypeBoard& board) {
    return board.directions.empty() ? nullptr : &board.directions.front();
}

// A layer that carries a style is counted as text. The pointers borrow from the canvas and keep
// its layer order, which the font rows depend on because they judge layers by position. A canvas
// without an imported layout gives an empty list, just like a layout without styled layers.
std::vector<const ImportedLayer*> styledLayers(const TypeDirection& canvas) {
    std::vector<const ImportedLayer*> layers;
    if (!canvas.importedLayout) return layers;
    for (const ImportedLayer& layer : canvas.importedLayout->layers)
        if (layer.style) layers.push_back(&layer);
    return layers;
}

// Relies on the display name and unit alone, not on importedSource, so check 529 can apply it to a
// canvas that lacks that field.
bool isFigmaLayout(const TypeDirection& canvas) {
    return canvas.canvasDisplayName() == "Figma layout" && canvas.canvasUnitLabel() == "px";
}

std::string cased(std::string text, int (*change)(int)) {
    // The character functions are undefined for negative values other than EOF, so each char
    // passes through unsigned char first.
    for (char& c : text) c = static_cast<char>(change(static_cast<unsigned char>(c)));
    return text;
}

// The payload with its first frame holding [E, E, E case-changed, E missing twice], alone.
Json mappingPayload(const TypeBoard& board) {
    Json payload = FigmaLayoutExporter::payload(board);
    Json& frames = payload["frames"];
    if (!frames.is_array() || frames.empty() || !frames[0]["elements"].is_array())
        throw directFailure("The Figma payload of the saved client board has no frame with elements.");
    // A copy, because the whole frames array is replaced at the end.
    Json frame = frames[0];
    // Held in a named local so that the elements outlive the pointer looked up in them on the next
    // line.
    const std::vector<Json> elements = frame["elements"].get<std::vector<Json>>();
    const Json* found = firstTextObject(elements);
    if (!found) throw directFailure("The first Figma frame of the saved client board has no text element.");
    // The family and style of the face that draws the element's font here, as a Figma file
    // holding that face names it, so that the catalogue match is what the rows exercise
    // (the export itself names a font that is not installed by its own family).
    Json text = *found;
    const std::shared_ptr<const Font> drawn = TextEngine::font(text.value("fontName", std::string()), 12);
    text["fontFamily"] = drawn->familyName();
    text["fontStyle"] = drawn->styleName().empty() ? std::string("Regular") : drawn->styleName();
    Json mixedCase = text;
    mixedCase["fontFamily"] = cased(text.value("fontFamily", std::string()), std::toupper);
    mixedCase["fontStyle"] = cased(text.value("fontStyle", std::string()), std::tolower);
    Json missingOne = text;
    missingOne["fontFamily"] = missingFamily;
    missingOne["name"] = "Missing one";
    Json missingTwo = missingOne;
    missingTwo["name"] = "Missing two";
    // The positions matter: check 517 reads the first three mapped fonts and check 518 the last
    // two. The missing pair differs only in layer name, so one warning for each shows that the
    // second layer is not passed over because its family has already failed.
    frame["elements"] = Json::array({text, text, mixedCase, missingOne, missingTwo});
    // With a single frame left, the first imported canvas is the mapped one, and its warnings come
    // from these five elements only.
    payload["frames"] = Json::array({std::move(frame)});
    return payload;
}

// Returns a copy, so the result does not change with the store. Nullopt means that the first space
// is absent or has no board; later spaces are not searched.
std::optional<TypeBoard> firstBoard(const StudioStore& store) {
    const StudioState& state = store.state();
    if (state.spaces.empty() || state.spaces.front().boards.empty()) return std::nullopt;
    return state.spaces.front().boards.front();
}

}  // namespace

TypeDirection makeDirectionB(const TypeDirection& first) {
    TypeDirection direction = first.copy("Direction B");
    // This is a copy of the style, so the settings below do not reach the direction until it is
    // stored again. They touch many fields because check 532 compares the whole direction after
    // the reload, and a field that was dropped then shows up.
    TypeStyle body = direction.style(TypeRole::body);
    body.fontName = "Courier";
    body.axes = {{tag("wght"), 520}};
    body.features = {{"liga", 0}};
    body.alignment = TextAlignmentOption::right;
    body.kerning = false;
    body.lineHeight = 32;
    body.paragraphSpacing = 12;
    body.wordSpacing = 3;
    body.indent = 20;
    body.casing = TextCaseOption::upper;
    body.underline = true;
    // Writes the edited copy back under the role's raw name; without it the direction would keep
    // the first canvas's body style.
    direction.styles[rawName(TypeRole::body)] = body;
    direction.notes = "Saved design decision";
    direction.canvas = CanvasKind::custom;
    direction.blocks = std::vector<TypeRole>{TypeRole::heading, TypeRole::body, TypeRole::caption};
    return direction;
}

TypeBoard savedClientBoard(const TypeBoard& client, const TypeDirection& directionB) {
    TypeBoard saved = client;
    // Replaces any checkpoints the client board had, whereas the canvases are kept and Direction B
    // is added after them. Checkpoint, canvas and selection all refer to the same direction, so
    // its id must not change between these lines.
    saved.checkpoints = std::vector<DirectionCheckpoint>{{makeUuid(), Date::now(), directionB}};
    saved.directions.push_back(directionB);
    saved.selectedDirection = directionB.id;
    return saved;
}

bool namesFont(const std::string& fontName, const std::string& platformName) {
    if (fontName == platformName) return true;
    std::optional<std::string> standIn = PlatformFonts::standIn(platformName);
    return standIn && fontName == *standIn;
}

const Rows<FigmaReloadValues>& figmaReloadRows() {
    using V = FigmaReloadValues;
    static const Rows<V> rows(
        "Figma round trip and reload",
        {
            {473, assertionFailed,
             [](const V& v) { return v.addedBoardID && v.clientBoardID == *v.addedBoardID; }},
            {496, "Figma typeboard failed validation",
             [](const V& v) { return v.board1.isValid() && v.board1.directions.size() == v.savedCanvases; }},
            {498, assertionFailed,
             [](const V& v) {
                 // The number of styled layers must equal the number of text elements in the
                 // source plan, so text lost or doubled on the way out and back is caught.
                 const TypeDirection* c1 = firstCanvas(v.board1);
                 return c1 && c1->canvas == CanvasKind::imported &&
                        c1->importedSource == ImportedLayoutSource::figma && isFigmaLayout(*c1) &&
                        c1->importedLayout && styledLayers(*c1).size() == v.sourceTextElements;
             }},
            {499, "Imported font mapping failed",
             [](const V& v) {
                 const TypeDirection* c1 = firstCanvas(v.board1);
                 if (!c1) return false;
                 std::vector<const ImportedLayer*> layers = styledLayers(*c1);
                 return !layers.empty() && namesFont(layers.front()->style->fontName, "Helvetica");
             }},
            {517, "Repeated and mixed-case font mapping must preserve catalog matching",
             [](const V& v) {
                 // The size test guards the iterator arithmetic: begin() + 3 on a shorter vector
                 // is undefined. The same holds for end() - 2 in the next row.
                 return v.mappedFonts.size() >= 3 &&
                        std::all_of(v.mappedFonts.begin(), v.mappedFonts.begin() + 3,
                                    [](const std::string& name) { return namesFont(name, "Helvetica"); });
             }},
            {518, "Cached missing fonts must retain each layer warning and stay local to one import",
             [](const V& v) {
                 // One missing family used by two layers must give two warnings. Without catalogue
                 // faces, the other texts are expected to warn as well, hence more than two.
                 return v.mappedFonts.size() >= 2 &&
                        std::all_of(v.mappedFonts.end() - 2, v.mappedFonts.end(),
                                    [](const std::string& name) { return name == missingFamily; }) &&
                        v.mappedWarnings && v.mappedWarnings->size() == 2 && v.fontlessWarnings &&
                        v.fontlessWarnings->size() > 2;
             }},
            {524, "Imported geometry/style persistence failed",
             [](const V& v) { return v.board1Decoded == v.board1; }},
            {529, "Pre-source Figma layouts must remain compatible",
             [](const V& v) { return !v.sourceFree.importedSource && isFigmaLayout(v.sourceFree); }},
            {530, assertionFailed,
             [](const V& v) {
                 // Exactly two canvases means that the client board arrives with one and Direction
                 // B is the second, which is also why check 532 looks at index 1.
                 return v.reloaded.directions.size() == 2 && v.reloaded.selectedDirection == v.directionB.id;
             }},
            {531, assertionFailed,
             [](const V& v) {
                 // Compares with the literal name instead of using namesFont, because the store
                 // must return the saved name as it was, not the face that stands in for it.
                 const TypeDirection* first = firstCanvas(v.reloaded);
                 return first && first->style(TypeRole::body).fontName == "Helvetica";
             }},
            {532, "Direction settings were lost on reload",
             [](const V& v) {
                 return v.reloaded.directions.size() >= 2 && v.reloaded.directions[1] == v.directionB;
             }},
            {533, "Selected workspace was lost on reload",
             [](const V& v) {
                 // Two empty optionals compare equal, so the expected ids are tested for presence
                 // first; otherwise a store that had lost its focus could match ids that were
                 // never recorded.
                 return v.clientSpace && v.addedBoardID && v.reopenedFocusedSpace == v.clientSpace &&
                        v.reopenedFocusedBoard == v.addedBoardID;
             }},
            {534, "Checkpoint settings were lost on reload",
             [](const V& v) {
                 return v.reloaded.checkpoints && !v.reloaded.checkpoints->empty() &&
                        v.reloaded.checkpoints->front().direction == v.directionB;
             }},
        });
    return rows;
}

void figmaReloadGroup(Run& run) {
    const Rows<FigmaReloadValues>& rows = figmaReloadRows();
    CarriedFixtures& carried = run.carried();
    StudioStore& store = required(carried.mainStore, "main fixture store");
    const std::string& space = required(carried.clientSpace, "client space");
    const TypeBoard& clientBoard = required(carried.clientBoard, "client board");
    if (clientBoard.directions.empty()) throw directFailure("The client board has no canvas.");

    FigmaReloadValues values;
    values.clientBoardID = clientBoard.id;
    values.addedBoardID = carried.clientBoardID;
    values.clientSpace = space;
    rows.check(473, values);

    values.directionB = makeDirectionB(clientBoard.directions.front());
    TypeBoard saved = savedClientBoard(clientBoard, values.directionB);
    // Must come before the second store is opened, since that store sees only what is in the file.
    store.update(space, saved, "Edit Typeboard");
    carried.directionB = values.directionB;
    carried.savedClientBoard = saved;

    carried.reopenedStore = std::make_unique<StudioStore>(store.url());
    const StudioStore& reopened = *carried.reopenedStore;
    // Relies on the client board being the first board of the first space. The copy is taken now,
    // although its rows are checked last to keep the check numbers ascending.
    std::optional<TypeBoard> reloaded = firstBoard(reopened);
    if (!reloaded) throw directFailure("The reopened fixture store has no typeboard.");

    std::vector<FigmaLayoutImporter::Face> faces;
    for (const Face& face : allFaces(run.catalog()))
        faces.push_back({face.name, face.style, face.originalFamily});
    // The payload is turned into text before the import, so its JSON form is exercised too.
    values.board1 = FigmaLayoutImporter::board(FigmaLayoutExporter::payload(saved).dump(), faces);
    values.savedCanvases = saved.directions.size();
    // Only the first canvas is planned, because check 498 compares the count with the first
    // imported canvas.
    const CanvasPlan source(saved.directions.front());
    values.sourceTextElements =
        static_cast<std::size_t>(std::count_if(source.elements.begin(), source.elements.end(),
                                               [](const CanvasElement& e) { return e.text.has_value(); }));
    carried.board1 = values.board1;
    rows.check(496, values);
    rows.check(498, values);
    rows.check(499, values);

    const std::string mapping = mappingPayload(saved).dump();
    // The same payload is imported without faces first and with them afterwards. If failed lookups
    // from the first import were remembered, the second could not map the first three texts, and
    // check 517 would fail.
    const TypeBoard board2 = FigmaLayoutImporter::board(mapping, {});
    const TypeBoard board3 = FigmaLayoutImporter::board(mapping, faces);
    const TypeDirection* mapped = firstCanvas(board3);
    if (!mapped || !mapped->importedLayout || !firstCanvas(board2))
        throw directFailure("The import of the mapping payload has no layout.");
    for (const ImportedLayer* layer : styledLayers(*mapped))
        values.mappedFonts.push_back(layer->style->fontName);
    values.mappedWarnings = mapped->importWarnings;
    values.fontlessWarnings = firstCanvas(board2)->importWarnings;
    rows.check(517, values);
    rows.check(518, values);

    // Goes through text and back into a new board. Check 524 then compares whole boards, so a
    // field lost in either direction fails it.
    values.board1Decoded =
        JsonCoding::parse(JsonEncoder::encodeCompact(Json(values.board1)), "the imported typeboard")
            .get<TypeBoard>();
    rows.check(524, values);

    const TypeDirection* c1 = firstCanvas(values.board1);
    if (!c1) throw directFailure("The imported typeboard has no canvas.");
    // Dropping the key from the encoded canvas gives the form of a canvas saved without a source.
    // Decoding must accept it and leave importedSource empty.
    Json withoutSource = JsonCoding::parse(JsonEncoder::encodeCompact(Json(*c1)), "the imported canvas");
    withoutSource.erase("importedSource");
    values.sourceFree = JsonCoding::parse(withoutSource.dump(), "the imported canvas").get<TypeDirection>();
    rows.check(529, values);

    values.reloaded = *reloaded;
    values.reopenedFocusedSpace = reopened.focusedSpace();
    values.reopenedFocusedBoard = reopened.focusedBoard();
    rows.check(530, values);
    rows.check(531, values);
    rows.check(532, values);
    rows.check(533, values);
    rows.check(534, values);
}

}  // namespace glyphmere::StudioChecks
