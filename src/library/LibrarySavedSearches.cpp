// Named saved searches: the whole filter state with a preview text.
#include "library/Library.hpp"

namespace glyphmere {
namespace {

// Cuts ASCII white space at both ends and leaves it inside the name. For "Serif" with two spaces
// on each side, start is 2 and the last kept position 6, so 5 characters remain. A blank name
// gives an empty string.
std::string trimmedName(const std::string& name) {
    constexpr const char* whitespace = " \t\n\r\v\f";
    const std::size_t start = name.find_first_not_of(whitespace);
    if (start == std::string::npos) return {};
    return name.substr(start, name.find_last_not_of(whitespace) - start + 1);
}

}  // namespace

// A blank or already used name is refused with false, so saving never overwrites an earlier
// search. Otherwise the answer is that of updateSaved().
bool Library::saveCurrentSearch(const std::string& name, const std::optional<std::string>& previewText) {
    const std::string trimmed = trimmedName(name);
    if (trimmed.empty()) return false;
    if (saved_.savedSearches && saved_.savedSearches->contains(trimmed)) return false;
    SavedSearch search;
    search.section = selection_;
    search.query = search_;
    search.sort = sort_;
    search.source = source_;
    if (writing_) search.writing = std::string(rawName(*writing_));
    search.variableOnly = variableOnly_;
    search.tagQuery = tagQuery_;
    search.advanced = advanced_;
    search.requireCoverage = requireCoverage_;
    search.requiredText = requiredText_;
    search.previewText = previewText;
    return updateSaved([&](SavedLibrary& saved) {
        // The map is absent until the first search is saved. The change moves search away, so it
        // is good for one run only.
        if (!saved.savedSearches) saved.savedSearches.emplace();
        (*saved.savedSearches)[trimmed] = std::move(search);
    });
}

// On success the answer is the text to preview: the saved one, else the required text if coverage
// was demanded. None can therefore mean an unknown name or simply no text.
std::optional<std::string> Library::applySavedSearch(const std::string& name) {
    if (!saved_.savedSearches) return std::nullopt;
    const auto found = saved_.savedSearches->find(name);
    if (found == saved_.savedSearches->end()) return std::nullopt;
    // A copy, because the setters below announce their changes and a listener could alter the
    // saved searches meanwhile.
    const SavedSearch search = found->second;
    setSelection(search.section);
    setSearch(search.query);
    setSort(search.sort);
    setSource(search.source);
    // A search saved without a writing system clears the current one.
    setWriting(search.writing ? writingSystemFromRawName(*search.writing) : std::nullopt);
    setVariableOnly(search.variableOnly);
    setTagQuery(search.tagQuery);
    setAdvanced(search.advanced);
    setRequireCoverage(search.requireCoverage);
    setRequiredText(search.requiredText);
    setWorkspace(WorkspaceMode::library);
    if (search.previewText) return search.previewText;
    if (search.requireCoverage) return search.requiredText;
    return std::nullopt;
}

bool Library::deleteSavedSearch(const std::string& name) {
    if (!saved_.savedSearches || !saved_.savedSearches->contains(name)) return false;
    return updateSaved([&](SavedLibrary& saved) { saved.savedSearches->erase(name); });
}

}  // namespace glyphmere
