/*
 * Filters and labels the catalogue's faces and changes the family they are listed under. A face's
 * PostScript name is the key throughout: it finds the override in the library's familyOverrides
 * map, and sets of such names carry the selection. The two editing functions hand the whole
 * selection to the library's editFamily and turn its result into a status line through one shared
 * helper.
 */
#include "library/tools/FamilyEditorRules.hpp"

#include <algorithm>

#include "library/Library.hpp"
#include "library/tools/LibraryToolText.hpp"
#include "platform/LocalizedCompare.hpp"
#include "platform/UnicodeComposition.hpp"

namespace glyphmere::FamilyEditorRules {
namespace {

std::string trimmed(std::string_view text) {
    constexpr std::string_view space = " \t\n\r\v\f";
    const std::size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos) return "";
    const std::size_t last = text.find_last_not_of(space);
    return std::string(text.substr(first, last - first + 1));
}

// The editFamily call is an argument, so it has finished before this body reads the library's
// message. On failure that message is preferred to the general text.
std::string outcome(Library& library, bool succeeded, const std::string& success) {
    if (succeeded) return success;
    return library.message().empty() ? saveFailedText : library.message();
}

}  // namespace

std::vector<Face> faces(const Library& library, std::string_view query, bool modifiedOnly) {
    const auto& overrides = library.pro().familyOverrides;
    const CaseInsensitiveContainment search(query);
    std::vector<Face> kept;
    for (const Face& face : library.allFaces()) {
        const auto entry = overrides.find(face.name);
        if (modifiedOnly && entry == overrides.end()) continue;
        // The query may match the PostScript name, the original family or the override; a face
        // without an override offers an empty string as the third text.
        if (!query.empty() && !search.foundIn(face.name) && !search.foundIn(face.originalFamily) &&
            !search.foundIn(entry == overrides.end() ? std::string() : entry->second))
            continue;
        kept.push_back(face);
    }
    // Composing both names first lets two encodings of the same accented letter sort alike, and
    // the stable sort keeps catalogue order between equal names.
    std::stable_sort(kept.begin(), kept.end(), [](const Face& a, const Face& b) {
        return canonicallyComposed(a.name) < canonicallyComposed(b.name);
    });
    return kept;
}

std::string currentFamily(const Library& library, const Face& face) {
    const auto& overrides = library.pro().familyOverrides;
    const auto entry = overrides.find(face.name);
    return entry == overrides.end() ? face.originalFamily : entry->second;
}

std::set<std::string> names(const std::vector<Face>& faces) {
    std::set<std::string> result;
    for (const Face& face : faces) result.insert(face.name);
    return result;
}

std::string selectionLine(const std::set<std::string>& selected, const std::vector<Face>& faces) {
    // Selected names can be hidden by the current filter. They still count in the total, and group
    // and restore act on them too.
    const std::set<std::string> shown = names(faces);
    const auto outside = std::count_if(selected.begin(), selected.end(),
                                       [&](const std::string& name) { return !shown.contains(name); });
    return LibraryToolText::styles(selected.size()) + " selected (" + std::to_string(outside) +
           " outside results)";
}

std::string groupLabel(std::size_t count) {
    return "Group " + LibraryToolText::styles(count);
}

std::string restoreLabel(std::size_t count) {
    return "Restore " + std::to_string(count) + (count == 1 ? " original style" : " original styles");
}

bool canGroup(const std::set<std::string>& selected, std::string_view name) {
    return !selected.empty() && !trimmed(name).empty();
}

std::string group(Library& library, const std::set<std::string>& selected, std::string_view name) {
    const std::string target = trimmed(name);
    // The same test as canGroup, so a blank name or an empty selection stops before editFamily.
    if (target.empty() || selected.empty()) return outcome(library, false, "");
    return outcome(
        library, library.editFamily(selected, target),
        "Grouped " + LibraryToolText::styles(selected.size()) + " under " + target + ". Saved in Library.");
}

std::string restore(Library& library, const std::set<std::string>& selected) {
    return outcome(
        library, library.editFamily(selected, std::nullopt),
        "Restored original families for " + LibraryToolText::styles(selected.size()) + ". Saved in Library.");
}

}  // namespace glyphmere::FamilyEditorRules
