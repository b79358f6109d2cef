/*
 * Exercises font queries, tag filters, folder scans and the glyph catalogue in two groups, each
 * recording results in a values struct and checking rows as it goes. The first group matches
 * queries against installed faces, then writes a small file under "watched" and rewrites it. The
 * second renames that same file, so it must run after the first in the same fixture root, and then
 * compares the glyph catalogue with FreeType's own count.
 */
#include "app/checks/StudioChecksLibrarySearch.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>
#include <set>
#include <system_error>

#include "library/catalog/Family.hpp"
#include "library/folders/FontFolderSnapshot.hpp"
#include "library/values/TagQuery.hpp"
#include "platform/Error.hpp"
#include "platform/Font.hpp"
#include "platform/TextEngine.hpp"
#include "spaces/checks/StudioChecksLookups.hpp"
#include "spaces/checks/StudioChecksRun.hpp"
#include "spaces/checks/StudioChecksSupport.hpp"

namespace glyphmere::StudioChecks {

namespace fs = std::filesystem;

namespace {

const std::set<std::string> approvedClientWork = {"Client Work/Approved"};

// An existing folder is not an error here. The error_code overload is used so that a failure can
// be reported as the program's own Error, with the path in it.
void createFolders(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error)
        throw Error("Glyphmere.File",
                    "Could not create the folder \"" + folder.string() + "\": " + error.message() + ".",
                    error.value());
}

FontFolderSnapshot::Result scan(const fs::path& root) {
    return FontFolderSnapshot::read({root.string()}, {});
}

// A face that is not installed gives nullopt, which equals neither true nor false. Rows that
// expect a refusal, such as 1044, therefore fail instead of passing for want of a face.
std::optional<bool> matches(const std::string& search, const Face* face, const std::set<std::string>& tags) {
    if (!face) return std::nullopt;
    return FontSearchQuery(search).matches(*face, tags);
}

// FreeType's glyph count of the face the font draws.
long freeTypeGlyphCount(const Font& font) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) throw directFailure("FreeType is not available.");
    // Stays at -1 when the file cannot be opened. The test for that comes after the library is
    // released, so the throw leaks nothing.
    long count = -1;
    FT_Face face = nullptr;
    // The index picks the face within a file that holds several. A face opened here has to be
    // released before the library it belongs to.
    if (FT_New_Face(library, font.file().path.c_str(), font.file().faceIndex(), &face) == 0) {
        count = face->num_glyphs;
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    if (count < 0) throw directFailure("FreeType cannot open " + font.file().path.string() + ".");
    return count;
}

}  // namespace

const Rows<LibrarySearchValues>& librarySearchRows() {
    using V = LibrarySearchValues;
    static const Rows<V> rows(
        "Library search, tags and folder scan",
        {
            {1041, assertionFailed,
             [](const V& v) { return v.query.text == "Helvetica" && v.query.tokens.size() == 2; }},
            {1043, assertionFailed, [](const V& v) { return v.queryMatchesTagged == true; }},
            {1044, assertionFailed, [](const V& v) { return v.excludedParentMatches == false; }},
            {1045, "Current Glyphmere property filters must match",
             [](const V& v) { return v.currentProperties == true; }},
            {1046, "Current Glyphmere includes and exclusions must be applied",
             [](const V& v) { return v.currentExclusions == false; }},
            {1047, "Saved Quillnest and typeface aliases must still match",
             [](const V& v) { return v.savedAliases == true; }},
            {1048, "Saved aliases must still exclude unmatched faces",
             [](const V& v) { return v.savedAliasExclusion == false; }},
            {1049, assertionFailed, [](const V& v) { return v.excludedToken == "#!\"Client Work\""; }},
            {1050, "Removing a token changed a different token",
             [](const V& v) { return v.removedText == "#tagged"; }},
            {1051, assertionFailed,
             [](const V& v) { return v.emojiColor && v.emojiCurrentColor && v.emojiSavedColor; }},
            {1053, assertionFailed, [](const V& v) { return v.allOfDescendant; }},
            {1054, assertionFailed, [](const V& v) { return !v.allOfExcludedDescendant; }},
            {1055, assertionFailed, [](const V& v) { return !v.allOfMissing; }},
            {1056, assertionFailed, [](const V& v) { return v.anyOfOne; }},
            {1057, assertionFailed, [](const V& v) { return !v.anyOfPrefix; }},
            {1058, assertionFailed,
             [](const V& v) {
                 return v.hierarchy ==
                        std::vector<std::string>{"Client", "Client/Brand", "Client/Brand/Approved"};
             }},
            {1064, assertionFailed,
             [](const V& v) { return v.firstFiles.size() == 1 && v.firstErrors.empty(); }},
            {1067, "Font replacement went undetected",
             [](const V& v) { return v.secondFiles != v.firstFiles; }},
        });
    return rows;
}

void librarySearchGroup(Run& run) {
    const Rows<LibrarySearchValues>& rows = librarySearchRows();
    LibrarySearchValues values;
    const auto faces = allFaces(run.catalog());

    // The free word becomes the text and the other two parts become tokens, which makes the two
    // that check 1041 expects. The quotes keep the space in "Client Work/Approved" from splitting
    // its token.
    values.query = FontSearchQuery("Helvetica #\"Client Work/Approved\" #!glyphmere/italic");
    rows.check(1041, values);

    const Face* helvetica = face(faces, "Helvetica");
    // A match needs all three parts: the name, the tag, and a face that is not italic.
    if (helvetica) values.queryMatchesTagged = values.query.matches(*helvetica, approvedClientWork);
    rows.check(1043, values);
    // The face is tagged only "Client Work/Approved", so a refusal here shows that excluding a
    // parent tag covers the tags below it.
    values.excludedParentMatches = matches("#!\"Client Work\"", helvetica, approvedClientWork);
    rows.check(1044, values);
    values.currentProperties = matches("#glyphmere/regular #glyphmere/upright", helvetica, {});
    rows.check(1045, values);
    // For a regular upright face both terms fail, as it is not italic and regular is excluded. The
    // result alone does not tell which of them refused it.
    values.currentExclusions = matches("#glyphmere/italic #!glyphmere/regular", helvetica, {});
    rows.check(1046, values);
    values.savedAliases = matches("#quillnest/regular #typeface/upright", helvetica, {});
    rows.check(1047, values);
    values.savedAliasExclusion = matches("#quillnest/italic #typeface/upright", helvetica, {});
    rows.check(1048, values);

    // With true the token is an exclusion. The name holds a space, so the result is quoted after
    // the "#!".
    values.excludedToken = FontSearchQuery::token("Client Work", true);
    rows.check(1049, values);
    // "#tag" is also the start of "#tagged", so cutting the bare text would damage the second
    // token. Only the whole token may go, leaving "#tagged".
    values.removedText = FontSearchQuery::removing("#tag", "#tag #tagged");
    rows.check(1050, values);

    // Without this font check 1051 is skipped, not failed, unlike the Helvetica checks above.
    if (const Face* emoji = face(faces, "AppleColorEmoji")) {
        values.emojiColor = emoji->facts.color;
        values.emojiCurrentColor = FontSearchQuery("#glyphmere/color").matches(*emoji, {});
        values.emojiSavedColor = FontSearchQuery("#quillnest/color").matches(*emoji, {});
        rows.check(1051, values);
    }

    // Wants both "Client" and "Editorial" and refuses "Client/Archived". "Client/Current" counts
    // as "Client", so the first set passes. In the second, "Client/Archived" would satisfy
    // "Client" too, but the exclusion wins. The third lacks "Editorial" and fails.
    TagQuery filter{{"Client", "Editorial"}, {"Client/Archived"}, true};
    values.allOfDescendant = filter.matches({"Client/Current", "Editorial"});
    rows.check(1053, values);
    values.allOfExcludedDescendant = filter.matches({"Client/Archived", "Editorial"});
    rows.check(1054, values);
    values.allOfMissing = filter.matches({"Client/Current"});
    rows.check(1055, values);
    // From here one wanted tag is enough, so "Editorial" alone passes.
    filter.matchAll = false;
    values.anyOfOne = filter.matches({"Editorial"});
    rows.check(1056, values);
    // "Clients" merely starts with the same letters as "Client". A tag counts as a descendant only
    // after a "/", so this must not match.
    values.anyOfPrefix = filter.matches({"Clients"});
    rows.check(1057, values);
    values.hierarchy = TagQuery::hierarchy({"Client/Brand/Approved"});
    rows.check(1058, values);

    const fs::path watched = run.fixtureRoot() / "watched";
    const fs::path sample = watched / "nested" / "sample.ttf";
    createFolders(sample.parent_path());
    // Three bytes are no usable font, yet the scan must list the file without an error, so listing
    // cannot depend on reading it as one. The subfolder shows that the scan descends.
    writeFile(sample, std::string("\x01\x02\x03", 3));
    FontFolderSnapshot::Result first = scan(watched);
    values.firstFiles = first.files;
    values.firstErrors = first.errors;
    rows.check(1064, values);

    // The path stays the same, so check 1067 passes only if the scan records more about a file
    // than its path. The extra byte changes the size as well, so the difference need not rest on
    // the modification time of two quick writes.
    writeFile(sample, std::string("\x01\x02\x03\x04", 4));
    values.secondFiles = scan(watched).files;
    rows.check(1067, values);
}

const Rows<FolderGlyphValues>& folderGlyphRows() {
    using V = FolderGlyphValues;
    static const Rows<V> rows(
        "folder rename, containment and glyph catalogue",
        {
            {1070, assertionFailed,
             [](const V& v) {
                 return !v.movedFiles.empty() && v.movedFiles.begin()->first.ends_with("renamed.otf");
             }},
            {1071, assertionFailed, [](const V& v) { return !v.siblingContained; }},
            {1072, assertionFailed, [](const V& v) { return !v.missingErrors.empty(); }},
            {1076, assertionFailed,
             [](const V& v) {
                 return v.entryA.matches("U+0041") && v.entryA.matches("LATIN CAPITAL LETTER A");
             }},
            {1077, assertionFailed,
             [](const V& v) { return v.glyphCount == static_cast<long>(v.entryCount) + 1; }},
            {1078, assertionFailed,
             [](const V& v) { return v.svgA && v.svgA->find("<path") != std::string::npos; }},
        });
    return rows;
}

void folderGlyphGroup(Run& run) {
    const Rows<FolderGlyphValues>& rows = folderGlyphRows();
    FolderGlyphValues values;

    const fs::path watched = run.fixtureRoot() / "watched";
    // Needs the file that librarySearchGroup left behind. The extension changes too, so the scan
    // has to accept both .ttf and .otf.
    moveItem(watched / "nested" / "sample.ttf", watched / "nested" / "renamed.otf");
    values.movedFiles = scan(watched).files;
    rows.check(1070, values);

    // "/fonts-other" begins with the text "/fonts" but is a sibling folder, so containment must go
    // by whole path components.
    values.siblingContained = FontFolderSnapshot::contains("/fonts-other/a.ttf", "/fonts");
    rows.check(1071, values);

    // Nothing creates this folder here. The scan must report that in its errors instead of
    // returning an empty result that looks like an empty folder.
    values.missingErrors = scan(run.fixtureRoot() / "missing").errors;
    rows.check(1072, values);

    const std::shared_ptr<const Font> font = TextEngine::font("Helvetica", 100);
    const std::vector<GlyphEntry> entries = GlyphCatalog::entries(*font, [] { return false; });
    // Points into entries, which must stay alive and unchanged until the SVG is drawn at the end.
    const GlyphEntry* entryA = glyphEntry(entries, U'A');
    if (!entryA)
        throw directFailure("The glyph catalogue of " + font->postScriptName() + " has no entry for U+0041.");
    values.entryA = *entryA;
    rows.check(1076, values);

    // Check 1077 expects the catalogue to list exactly one glyph fewer than FreeType counts: a
    // font of 500 glyphs must give 499 entries.
    values.entryCount = entries.size();
    values.glyphCount = freeTypeGlyphCount(*font);
    rows.check(1077, values);

    // Drawn by the entry's glyph, not by its character. Check 1078 only looks for a path element,
    // so it shows that an outline was written, not that its shape is right.
    values.svgA = GlyphCatalog::svg(*font, entryA->glyph);
    rows.check(1078, values);
}

}  // namespace glyphmere::StudioChecks
