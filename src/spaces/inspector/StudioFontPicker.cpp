/*
 * Builds the option lists and texts of the font picker and applies a chosen face to the style
 * being edited. The functions keep no state of their own: the filters live in the
 * StudioEditorSession, the style, status line and discovery counter in the TypeBoardEditorModel.
 * Both ways of choosing a face end in chooseFont, which takes over the library's saved settings,
 * saves, and only then records the use. chooseDiscoveryFont finds a name first and writes its own
 * status once chooseFont has succeeded.
 */
#include "spaces/inspector/StudioFontPicker.hpp"

#include <algorithm>
#include <memory>

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include "spaces/editor/StudioEditorSession.hpp"
#include "spaces/editor/TypeBoardEditorModel.hpp"
#include "spaces/store/StudioStore.hpp"

namespace glyphmere {
namespace {

constexpr std::size_t sampleCharacters = 90;

// The first `count` grapheme clusters of UTF-8 text.
std::string prefixCharacters(const std::string& text, std::size_t count) {
    // ICU break positions count UTF-16 units, so the text is cut in that form and turned back into
    // UTF-8 at the end.
    const icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> breaks(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    // Without a break iterator the text stays uncut, since a cut at a guessed place could split a
    // character.
    if (U_FAILURE(status) || !breaks) return text;
    breaks->setText(unicode);
    std::int32_t end = breaks->first();
    for (std::size_t n = 0; n < count; ++n) {
        const std::int32_t next = breaks->next();
        // Text with fewer clusters than asked for goes back whole: with 12 clusters and a count of
        // 90, the thirteenth step answers DONE.
        if (next == icu::BreakIterator::DONE) return text;
        end = next;
    }
    std::string out;
    // The temporary substring only aliases the buffer of `unicode`, so it is converted at once,
    // while that buffer is alive.
    unicode.tempSubString(0, end).toUTF8String(out);
    return out;
}

}  // namespace

StudioFontPicker::Options StudioFontPicker::collectionOptions(std::vector<std::string> collectionNames) {
    // std::unique drops only equal neighbours, so the sort has to come first: {"Web", "Logo",
    // "Web"} ends as "Logo", "Web".
    std::sort(collectionNames.begin(), collectionNames.end());  // code-point order of UTF-8
    collectionNames.erase(std::unique(collectionNames.begin(), collectionNames.end()), collectionNames.end());
    Options options = {{StudioEditorSession::allFonts, StudioEditorSession::allFonts},
                       {"Favorites", "Favorites"}};
    // The prefix keeps values apart: a user collection called "Favorites" becomes
    // "collection:Favorites" and does not clash with the built-in entry.
    for (const std::string& name : collectionNames) options.emplace_back(name, "collection:" + name);
    return options;
}

StudioFontPicker::Options StudioFontPicker::categoryOptions() {
    Options options = {{StudioEditorSession::allCategories, StudioEditorSession::allCategories}};
    for (const char* name :
         {"Serif", "Sans Serif", "Monospaced", "Script", "Display", "Symbols", "Unclassified"})
        options.emplace_back(name, name);
    return options;
}

std::string StudioFontPicker::header(const TypeBoardEditorModel& editor) {
    return "Choose font for " + editor.editingTitle();
}

std::string StudioFontPicker::countText(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " style" : " styles");
}

bool StudioFontPicker::filterActive(const StudioEditorSession& session) {
    return session.fontCollection() != StudioEditorSession::allFonts ||
           session.fontCategory() != StudioEditorSession::allCategories || !session.fontSearch().empty();
}

void StudioFontPicker::clearFilters(StudioEditorSession& session) {
    session.setFontCollection(StudioEditorSession::allFonts);
    session.setFontCategory(StudioEditorSession::allCategories);
    session.setFontSearch("");
}

std::string StudioFontPicker::sampleText(const TypeStyle& style) {
    if (style.text.empty()) return defaultSample;
    return prefixCharacters(style.text, sampleCharacters);
}

std::optional<std::string> StudioFontPicker::candidateMenuTitle(const TypeBoard& board) {
    if (board.candidates.empty()) return std::nullopt;
    return "Pairing candidates (" + std::to_string(board.candidates.size()) + ")";
}

bool StudioFontPicker::chooseFont(TypeBoardEditorModel& editor, const std::string& name) {
    TypeStyle style = editor.style();
    // Compared before the name is overwritten below. Choosing the current face again still
    // replaces its axes and features with the saved ones, but does not count as a new use.
    const bool unchanged = style.fontName == name;
    const StudioFaceSettings settings = editor.library().savedSettings(name);
    style.fontName = name;
    style.axes = settings.axes;
    style.features = settings.features;
    editor.setStyle(style);
    if (!editor.save("Change Font")) {
        const std::string& error = editor.library().studio().error();
        editor.status = error.empty() ? "Font change could not be saved." : error;
        return false;
    }
    if (!unchanged) editor.library().recordFontUse(name, Date::now());
    return true;
}

void StudioFontPicker::chooseDiscoveryFont(TypeBoardEditorModel& editor) {
    const std::vector<std::string> names = editor.faces();
    // The counter moves on even when no candidate turns up or the save fails, so the next call
    // asks with a different seed.
    editor.discoveryNonce += 1;  // unsigned: wraps round at 2^64
    const std::uint64_t seed = editor.discoveryNonce;
    StudioEditorLibrary& library = editor.library();
    std::optional<StudioDiscoveryCandidate> candidate = library.discoveryCandidate(names, false, seed);
    if (!candidate) candidate = library.discoveryCandidate(names, true, seed);
    if (!candidate) return;
    // On failure chooseFont has already set the status, so it is left alone and the search text
    // stays.
    if (!chooseFont(editor, candidate->face.name)) return;
    editor.editorSession().setFontSearch("");
    editor.status =
        "Trying " + candidate->family + ", " + candidate->face.style + ", from your local library";
}

}  // namespace glyphmere
