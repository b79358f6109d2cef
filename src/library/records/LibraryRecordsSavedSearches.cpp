// Named saved searches: the whole filter state with a preview text.
#include "library/browse/LibraryBrowseState.hpp"
#include "library/records/LibraryRecordsState.hpp"

namespace glyphmere {
namespace {

std::string trimmedName(const std::string& name) {
    constexpr const char* whitespace = " \t\n\r\v\f";
    const std::size_t start = name.find_first_not_of(whitespace);
    if (start == std::string::npos) return {};
    return name.substr(start, name.find_last_not_of(whitespace) - start + 1);
}

}  // namespace

bool LibraryRecordsState::saveCurrentSearch(const std::string& name,
                                            const std::optional<std::string>& previewText) {
    const std::string trimmed = trimmedName(name);
    if (trimmed.empty()) return false;
    if (saved_.savedSearches && saved_.savedSearches->contains(trimmed)) return false;
    const LibraryBrowseState& view = browse();
    SavedSearch search;
    search.section = view.selection();
    search.query = view.search();
    search.sort = view.sort();
    search.source = view.source();
    if (view.writing()) search.writing = std::string(rawName(*view.writing()));
    search.variableOnly = view.variableOnly();
    search.tagQuery = view.tagQuery();
    search.advanced = view.advanced();
    search.requireCoverage = view.requireCoverage();
    search.requiredText = view.requiredText();
    search.previewText = previewText;
    return updateSaved([&](SavedLibrary& saved) {
        if (!saved.savedSearches) saved.savedSearches.emplace();
        (*saved.savedSearches)[trimmed] = std::move(search);
    });
}

std::optional<std::string> LibraryRecordsState::applySavedSearch(const std::string& name) {
    if (!saved_.savedSearches) return std::nullopt;
    const auto found = saved_.savedSearches->find(name);
    if (found == saved_.savedSearches->end()) return std::nullopt;
    const SavedSearch search = found->second;
    LibraryBrowseState& view = browse();
    view.setSelection(search.section);
    view.setSearch(search.query);
    view.setSort(search.sort);
    view.setSource(search.source);
    view.setWriting(search.writing ? writingSystemFromRawName(*search.writing) : std::nullopt);
    view.setVariableOnly(search.variableOnly);
    view.setTagQuery(search.tagQuery);
    view.setAdvanced(search.advanced);
    view.setRequireCoverage(search.requireCoverage);
    view.setRequiredText(search.requiredText);
    view.setWorkspace(WorkspaceMode::library);
    if (search.previewText) return search.previewText;
    if (search.requireCoverage) return search.requiredText;
    return std::nullopt;
}

bool LibraryRecordsState::deleteSavedSearch(const std::string& name) {
    if (!saved_.savedSearches || !saved_.savedSearches->contains(name)) return false;
    return updateSaved([&](SavedLibrary& saved) { saved.savedSearches->erase(name); });
}

}  // namespace glyphmere
