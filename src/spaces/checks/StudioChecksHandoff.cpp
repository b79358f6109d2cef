/*
 * Exports a fixture typeboard of two canvases as a handoff package, reads the package back and
 * compares it with a table of numbered rows. The main function fills one values record step by
 * step and checks a row as soon as the fields it reads are in place, so assignments and checks
 * must keep their order. The rows are plain tests on that record and do no file work themselves. A
 * failed read, listing or check throws, which ends the run before the PASS line is printed.
 */
#include "spaces/checks/StudioChecksHandoff.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <ostream>
#include <set>
#include <system_error>

#include "platform/Error.hpp"
#include "platform/Font.hpp"
#include "platform/Locations.hpp"
#include "platform/Utf8Walk.hpp"
#include "spaces/checks/StudioChecksSupport.hpp"

namespace glyphmere::StudioChecks {

namespace fs = std::filesystem;

namespace {

// Holds markup, an ampersand, both kinds of quote, a backslash, a dollar sign, an accented letter,
// a character beyond the 16-bit range and a line break. Row 75 searches the page for parts of this
// text, so the two must change together.
constexpr const char* hostileText =
    "A <script>alert('never')</script> & \"quote\" \\ $name caf\u00e9 \U0001F58B\nSecond line";
// The name closes a style element before it opens a script, so it would break out of CSS as well
// as HTML if written raw. Row 75 bans "<script>" from the whole page, which covers this name too.
constexpr const char* missingFont = "Missing Font </style><script>bad</script>";

bool textHas(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

// The member at the end of a path of object keys, or nothing.
const Json* tokenAt(const Json& json, std::initializer_list<const char*> keys) {
    // Walks by pointer inside the caller's document and copies nothing, so the result is valid
    // only while that document lives unchanged. An empty path answers the document itself.
    const Json* node = &json;
    for (const char* key : keys) {
        // A string, number or array part-way down the path ends the search just as a missing key
        // does.
        if (!node->is_object()) return nullptr;
        auto member = node->find(key);
        if (member == node->end()) return nullptr;
        node = &*member;
    }
    return node;
}

// A null pointer or a non-number counts as a mismatch, so rows can pass the result of tokenAt
// straight in.
bool tokenNumberIs(const Json* value, double expected, double tolerance = 0) {
    if (!value || !value->is_number()) return false;
    const double number = value->get<double>();
    // Zero tolerance needs its own branch: no distance is less than 0, so the second form would
    // reject even equal numbers.
    return tolerance == 0 ? number == expected : std::fabs(number - expected) < tolerance;
}

// Text that is not valid UTF-8 is refused here, before any search or JSON parse sees it. The error
// carries the file name without its folder.
std::string readText(const fs::path& file) {
    std::string text = readFile(file);
    if (!Utf8Walk::valid(text))
        throw Error("Glyphmere.File",
                    "The handoff file \"" + file.filename().string() + "\" is not UTF-8 text.");
    return text;
}

// Lists one level only, so a subfolder counts as a single name. The names come in the order the
// file system gives them, so callers should count or search them and not rely on positions.
std::vector<std::string> listing(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // The error-code forms of the iterator do not throw on a listing failure; they set error,
    // which stops the loop.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        names.push_back(it->path().filename().string());
    // Tested after the loop because a failure part-way would otherwise pass a shortened list off
    // as a complete one.
    if (error) {
        throw Error(
            "Glyphmere.File",
            "The folder \"" + folder.filename().string() + "\" could not be listed: " + error.message() + ".",
            error.value());
    }
    return names;
}

// Answers a reference into the canvas's own style map, so writing through it changes that canvas.
// A missing role throws; indexing the map would instead add an empty style unnoticed.
TypeStyle& styleEntry(TypeDirection& canvas, TypeRole role) {
    auto entry = canvas.styles.find(rawName(role));
    if (entry == canvas.styles.end())
        throw directFailure(std::string("The handoff fixture canvas has no ") + rawName(role) + " style.");
    return entry->second;
}

}  // namespace

const Rows<HandoffValues>& handoffRows() {
    using V = HandoffValues;
    // Built on the first call and shared by later ones. The number that opens each row is the one
    // handoff passes to check.
    static const Rows<V> rows(
        "developer handoff",
        {
            {56, "Canvas scaling must not duplicate baseline and rendered handoff styles",
             [](const V& v) { return v.entriesBefore == v.entriesAfter; }},
            {60, "Complete handoff package",
             [](const V& v) {
                 auto has = [&](const char* name) {
                     return std::find(v.packageEntries.begin(), v.packageEntries.end(), name) !=
                            v.packageEntries.end();
                 };
                 // The 11 counts top-level names, with the fonts folder as one of them, so adding
                 // a file to the package means changing this number.
                 return v.packageEntries.size() == 11 && has("Typography.swift") && has("Typography.kt");
             }},
            {62, "Never redistribute font binaries",
             [](const V& v) { return v.fontsFolder && v.fontsEntries == 0; }},
            {64, "Version-1 handoff format stays compatible",
             [](const V& v) {
                 // The format name differs from the product name that row 66 asks for in the
                 // native types. Bringing the two into line would fail this row.
                 const Json* format = tokenAt(v.tokens, {"format"});
                 return format && format->is_string() &&
                        format->get<std::string>() == "Quillnest typography handoff";
             }},
            {66, "Generated native types use the new product name",
             [](const V& v) {
                 return textHas(v.swift, "GlyphmereTypography") && textHas(v.kotlin, "GlyphmereTypography");
             }},
            {68, "All canvases, unique styles",
             [](const V& v) {
                 // Keys name board, canvas and role, as in "b1-c2-body", so the same role on two
                 // canvases gives two keys.
                 const std::set<std::string> distinct(v.typographyKeys.begin(), v.typographyKeys.end());
                 return v.typographyKeys.size() >= 14 && distinct.size() == v.typographyKeys.size();
             }},
            {70, "Variable axes preserved",
             [](const V& v) {
                 // The 520 is the weight axis the fixture sets on the display style of canvas 1.
                 return tokenNumberIs(
                     tokenAt(v.tokens, {"typography", "b1-c1-display", "$value", "axes", "wght"}), 520);
             }},
            {73, "Scaled canvas typography must use rendered font sizes and line heights",
             [](const V& v) {
                 // Canvas 2 is exported at scale 2, so the body line height of 29 from the fixture
                 // must appear as 58. The value 172.8 has no exact binary form and gets a
                 // tolerance of 0.001; the whole numbers are compared exactly.
                 return tokenNumberIs(
                            tokenAt(v.tokens, {"typography", "b1-c2-display", "$value", "fontSize"}), 128) &&
                        tokenNumberIs(
                            tokenAt(v.tokens, {"typography", "b1-c2-display", "$value", "lineHeight"}), 172.8,
                            0.001) &&
                        tokenNumberIs(tokenAt(v.tokens, {"typography", "b1-c2-body", "$value", "fontSize"}),
                                      36) &&
                        tokenNumberIs(tokenAt(v.tokens, {"typography", "b1-c2-body", "$value", "lineHeight"}),
                                      58);
             }},
            {75, "HTML must escape sample text and retain Unicode",
             [](const V& v) {
                 // The escaped tag must be present as well as the raw one absent, so a page that
                 // merely dropped the sample text would fail.
                 return !textHas(v.html, "<script>") && textHas(v.html, "&lt;script&gt;") &&
                        textHas(v.html, "caf\u00e9 \U0001F58B");
             }},
            {76, "Visible handoff branding must use Glyphmere",
             [](const V& v) {
                 return textHas(v.html, "Glyphmere: Developer handoff") &&
                        !textHas(v.html, "QUILLNEST / DEVELOPER HANDOFF");
             }},
            {77, "CSS carries axes, features, kerning and loading policy",
             [](const V& v) {
                 for (const char* part :
                      {"clamp(", "\"wght\" 520", "font-display: swap",
                       "font-feature-settings: \"kern\" 0, \"liga\" 0", "font-kerning: none"}) {
                     // One missing fragment fails the row. The weight, "liga" 0 and the kerning
                     // settings follow from the fixture: it turns kerning off without setting a
                     // "kern" feature, yet the stylesheet must carry "kern" 0.
                     if (!textHas(v.css, part)) return false;
                 }
                 return true;
             }},
            {78, "CSS, specimen and native starters must agree with scaled canvas typography",
             [](const V& v) {
                 // The expected CSS value is what the exporter's own fluid function gives for 128,
                 // so this row tests agreement between outputs and not the wording of the value.
                 return textHas(v.css, "--b1-c2-display-size: " + v.fluid128) && textHas(v.html, "128 px") &&
                        textHas(v.swift, "\"b1-c2-display\": Style(postScriptName:") &&
                        textHas(v.swift, "size: 128") && textHas(v.kotlin, "fontSize = 128.sp");
             }},
            {79, "Fluid scale and numeric precision",
             [](const V& v) { return v.fluid16 == "1rem" && v.number0 == "0" && v.number100 == "100"; }},
            // Local paths of any home folder: the other platform's, this one's, and the user's own.
            {81, "Missing fonts marked without leaking local paths",
             [](const V& v) {
                 // The length test matters because an empty home path would be found in any text,
                 // and a bare "/" in any text with a slash.
                 const bool ownHome = v.home.size() > 1 && textHas(v.fontsJson, v.home);
                 return !textHas(v.fontsJson, "/Users/") && !textHas(v.fontsJson, "/home/") && !ownHome &&
                        textHas(v.fontsJson, "\"availableOnExportingMac\" : false");
             }},
            {83, "Handoff retains exact source design data",
             [](const V& v) { return v.sourceBoards && *v.sourceBoards == std::vector<TypeBoard>{v.board}; }},
            {85, "Repeated export must not overwrite",
             [](const V& v) { return v.second != v.first && v.firstStillExists; }},
        });
    return rows;
}

// The order of edits decides what each canvas holds. Display and body are changed before canvas 1
// is copied, so both canvases carry the sample text, axis and kerning settings.
TypeBoard handoffFixtureBoard() {
    TypeBoard board;
    board.name = "Studio <handoff> & review";
    TypeDirection canvas1 = TypeDirection::make("Canvas 1", {}, {});
    TypeStyle& display = styleEntry(canvas1, TypeRole::display);
    display.text = hostileText;
    display.axes = {{fourCharacterTag("wght"), 520}};
    TypeStyle& body = styleEntry(canvas1, TypeRole::body);
    body.features = {{"liga", 0}};
    body.kerning = false;
    body.lineHeight = 29;
    TypeDirection canvas2 = canvas1.copy("Canvas 2");
    board.directions = {canvas1, canvas2};
    // Set after the copy and through the board's own list, so the missing font reaches canvas 2
    // alone. Changing the local canvas2 here would have no effect on the board.
    styleEntry(board.directions[1], TypeRole::caption).fontName = missingFont;
    return board;
}

fs::path handoff(const std::vector<DeveloperHandoff::CatalogFamily>& catalog, const fs::path& parent,
                 std::ostream& out) {
    const Rows<HandoffValues>& rows = handoffRows();
    HandoffValues values;
    values.board = handoffFixtureBoard();

    // Entries are counted on both sides of the scale change. The board then stays at scale 2,
    // which both exports and row 83 rely on.
    values.entriesBefore = DeveloperHandoff::entries({values.board}).size();
    values.board.directions[1].canvasScale = 2;
    values.entriesAfter = DeveloperHandoff::entries({values.board}).size();
    rows.check(56, values);

    values.first = DeveloperHandoff::write(values.board.name, {values.board}, catalog, parent);
    values.packageEntries = listing(values.first);
    rows.check(60, values);

    values.fontsFolder = fs::is_directory(values.first / "fonts");
    // Listing a folder that is not there would throw a file error; with this guard a missing
    // folder fails row 62 instead.
    if (values.fontsFolder) values.fontsEntries = listing(values.first / "fonts").size();
    rows.check(62, values);

    values.tokens = Json::parse(readText(values.first / "tokens.json"));
    rows.check(64, values);

    values.swift = readText(values.first / "Typography.swift");
    values.kotlin = readText(values.first / "Typography.kt");
    rows.check(66, values);

    // If the object is missing the key list stays empty, and row 68 fails because it wants at
    // least 14 keys.
    if (const Json* typography = tokenAt(values.tokens, {"typography"});
        typography && typography->is_object()) {
        for (auto item = typography->begin(); item != typography->end(); ++item)
            values.typographyKeys.push_back(item.key());
    }
    rows.check(68, values);
    rows.check(70, values);
    rows.check(73, values);

    values.html = readText(values.first / "index.html");
    values.css = readText(values.first / "typography.css");
    rows.check(75, values);
    rows.check(76, values);
    rows.check(77, values);
    // Must be set before row 78: with an empty string that row would accept any value after the
    // property name.
    values.fluid128 = DeveloperHandoff::fluid(128);
    rows.check(78, values);
    values.fluid16 = DeveloperHandoff::fluid(16);
    values.number0 = DeveloperHandoff::number(0);
    values.number100 = DeveloperHandoff::number(100);
    rows.check(79, values);

    values.fontsJson = readText(values.first / "fonts.json");
    values.home = Locations::home().string();
    rows.check(81, values);

    // The second key contains dots but is one key, not a path of three. If any step is missing the
    // optional stays empty and row 83 fails; otherwise the decoded boards must equal the exported
    // board in full.
    if (const Json* boards =
            tokenAt(values.tokens, {"$extensions", "com.glyphmere.handoff", "original", "sourceBoards"}))
        values.sourceBoards = Json::parse(boards->dump()).get<std::vector<TypeBoard>>();
    rows.check(83, values);

    // Uses the same name, board and parent as the first export, so row 85 holds only if the writer
    // picks another folder. Whether the first folder remains is read after this call.
    values.second = DeveloperHandoff::write(values.board.name, {values.board}, catalog, parent);
    values.firstStillExists = fs::is_directory(values.first);
    rows.check(85, values);

    out << handoffPassLine << '\n' << std::flush;
    return values.first;
}

}  // namespace glyphmere::StudioChecks
