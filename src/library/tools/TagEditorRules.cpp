/*
 * Turns typed text into tags, applies them to the library's selected faces, and saves or merges
 * tag backups as JSON. Typed input goes through one parser both for enabling the action and for
 * carrying it out, so the two agree on what counts as a tag. Selection and stored tags live in the
 * library and are read anew on each call. Operations that can fail answer with a status line: the
 * library's own message or an error's text on failure, a summary on success.
 */
#include "library/tools/TagEditorRules.hpp"

#include <algorithm>

#include "library/Library.hpp"
#include "library/tools/LibraryToolText.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/Error.hpp"
#include "platform/GlyphmereInputFile.hpp"
#include "platform/Json.hpp"
#include "platform/JsonEncoder.hpp"
#include "platform/UnicodeComposition.hpp"

namespace glyphmere::TagEditorRules {
namespace {

constexpr std::string_view whiteSpace = " \t\n\r\v\f";

// The result is a view into the caller's text, so that text must outlive it.
std::string_view trimmed(std::string_view text) {
    // ASCII white space and line breaks, and the Unicode line and paragraph separators and
    // no-break space as their UTF-8 bytes.
    for (bool changed = true; changed;) {
        changed = false;
        const std::size_t first = text.find_first_not_of(whiteSpace);
        text = first == std::string_view::npos ? std::string_view{} : text.substr(first);
        const std::size_t last = text.find_last_not_of(whiteSpace);
        text = last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
        for (std::string_view mark : {"\u00A0", "\u2028", "\u2029", "\u0085"}) {
            if (text.starts_with(mark)) text.remove_prefix(mark.size()), changed = true;
            if (text.ends_with(mark)) text.remove_suffix(mark.size()), changed = true;
        }
    }
    return text;
}

// Meant to be called after the failed operation, since it reads whatever message the library holds
// at that moment.
std::string message(Library& library, const char* fallback) {
    return library.message().empty() ? fallback : library.message();
}

Error formatError(const std::string& sentence) {
    return Error(ErrorDomain::json, "The tag backup could not be read: " + sentence);
}

}  // namespace

// Splits at commas, drops blank pieces and keeps one tag per canonical form. "serif,
// ,Display,serif" gives "Display" and "serif": the map sorts by canonical form, where capital
// letters come before small ones.
std::vector<std::string> entries(std::string_view input) {
    std::map<std::string, std::string> byCanonical;  // canonical form -> the first form typed
    std::size_t start = 0;
    // The bound includes the end of the text, so the piece after a trailing comma is looked at as
    // well; it is empty and dropped. After the last piece, start is one past the size and the loop
    // ends.
    while (start <= input.size()) {
        std::size_t comma = input.find(',', start);
        if (comma == std::string_view::npos) comma = input.size();
        const std::string_view piece = trimmed(input.substr(start, comma - start));
        // try_emplace keeps the existing entry, so the spelling typed first survives a later
        // equivalent one.
        if (!piece.empty()) byCanonical.try_emplace(canonicallyComposed(piece), std::string(piece));
        start = comma + 1;
    }
    std::vector<std::string> tags;
    for (auto& [canonical, typed] : byCanonical) tags.push_back(std::move(typed));
    return tags;
}

std::string scopeLine(Library& library) {
    return library.selectedScopeLabel() + " (" + LibraryToolText::styles(library.selectedFaces().size()) +
           " affected)";
}

std::string addLabel(std::size_t styles) {
    return "Add tags to " + LibraryToolText::styles(styles);
}

std::string removeLabel(std::size_t styles) {
    return "Remove tags from " + LibraryToolText::styles(styles);
}

bool canApply(std::string_view input, std::size_t selectedStyles) {
    // Counting parsed entries rather than characters means that input such as " , " does not
    // enable the action.
    return selectedStyles > 0 && !entries(input).empty();
}

// An empty tag list or selection is ruled out in canApply; here both are passed on as they are.
std::string apply(Library& library, std::string_view input, bool remove) {
    const std::vector<std::string> list = entries(input);
    const std::set<std::string> tags(list.begin(), list.end());
    std::vector<std::string> names;
    for (const Face& face : library.selectedFaces()) names.push_back(face.name);
    if (!library.applyTags(tags, names, remove)) return message(library, saveFailedText);
    return std::string(remove ? "Removed" : "Added") + " tags for " + LibraryToolText::styles(names.size()) +
           " in " + LibraryToolText::families(library.selectedFamilies().size()) + ". Saved in Library.";
}

// Rows follow the order of the library's families, and a selected name that is not among them gets
// no row. A family without tags still gets one, with an empty second text.
std::vector<std::pair<std::string, std::string>> rows(Library& library) {
    std::vector<std::pair<std::string, std::string>> result;
    const std::set<std::string>& selected = library.selectedFamilies();
    for (const Family& family : library.families()) {
        if (!selected.contains(family.name)) continue;
        std::vector<std::string> tags;
        for (const std::string& tag : library.tags(family)) tags.push_back(tag);
        // Sorted by composed form, as entries does, so differently encoded accents do not change
        // the order.
        std::stable_sort(tags.begin(), tags.end(), [](const std::string& a, const std::string& b) {
            return canonicallyComposed(a) < canonicallyComposed(b);
        });
        std::string joined;
        for (const std::string& tag : tags) joined += (joined.empty() ? "" : ", ") + tag;
        result.emplace_back(family.name, std::move(joined));
    }
    return result;
}

std::string encodeBackup(const TagMap& tags) {
    // Starting from an explicit object makes an empty map encode as an object instead of null; the
    // array below does the same for a name without tags.
    Json document = Json::object();
    for (const auto& [name, set] : tags) {
        Json array = Json::array();
        for (const std::string& tag : set) array.push_back(tag);
        document[name] = std::move(array);
    }
    return JsonEncoder::encodeCompact(document);
}

// Checks the shape while building a local map, so a wrong value anywhere throws and the caller
// gets no partial result.
TagMap decodeBackup(std::string_view bytes) {
    const Json document = JsonCoding::parse(bytes, "tag backup file");
    if (!document.is_object()) throw formatError("it is not a JSON object.");
    TagMap tags;
    for (const auto& [name, value] : document.items()) {
        if (!value.is_array())
            throw formatError("the value for \u201c" + name + "\u201d is not an array of strings.");
        // The entry is created before its array is read, so a name with an empty array stays in
        // the map, and repeated tags merge in the set. {"A": ["x", "x"], "B": []} gives A one tag
        // and B none, and importBackup reports 2 styles.
        std::set<std::string>& set = tags[name];
        for (const Json& tag : value) {
            if (!tag.is_string())
                throw formatError("the value for \u201c" + name + "\u201d is not an array of strings.");
            set.insert(tag.get<std::string>());
        }
    }
    return tags;
}

std::string exportBackup(Library& library, const std::filesystem::path& file) {
    try {
        AtomicFile::write(file, encodeBackup(library.pro().tags));
    } catch (const std::exception& error) {
        return error.what();
    }
    return "Tag backup saved to " + file.filename().string() + ".";
}

std::string importBackup(Library& library, const std::filesystem::path& file) {
    TagMap tags;
    try {
        // The whole file is read, within importLimit, and decoded before the library is touched,
        // so a malformed backup changes no tags.
        tags = decodeBackup(GlyphmereInputFile::read(file, importLimit));
    } catch (const std::exception& error) {
        return error.what();
    }
    if (!library.mergeTagBackup(tags)) return message(library, saveFailedText);
    return "Merged tags for " + LibraryToolText::styles(tags.size()) + " into Library.";
}

}  // namespace glyphmere::TagEditorRules
