#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "library/browse/FilteredFamilies.hpp"
#include "library/browse/WorkspaceMode.hpp"
#include "library/catalog/Family.hpp"
#include "library/catalog/WritingSystem.hpp"
#include "library/values/AdvancedFilter.hpp"
#include "library/values/LibraryMessage.hpp"
#include "library/values/LibraryPublisher.hpp"
#include "library/values/TagQuery.hpp"

namespace glyphmere {

struct FontSearchQuery;
struct LibraryFilterIndex;
class LibraryCatalog;
class LibraryRecords;

// What the Library window shows of the catalogue: the workspace, section, search, sort and
// filters, the batch selection, the comparison and overlay, the open panels and the status
// lines, with the filtered catalogue they select. It reads the catalogue and the records.
class LibraryBrowse : public virtual LibraryPublisher {
public:
    // The memoised filtered and sorted catalogue; its families are those of families().
    struct FilteredCatalog {
        FilteredFamilies families;
        std::int64_t styleCount = 0;
    };

    // What the view reads.
    const LibraryRecords& records() const { return records_; }
    const LibraryCatalog& catalog() const { return catalog_; }

    // Published properties.
    WorkspaceMode workspace() const { return workspace_; }
    const TagQuery& tagQuery() const { return tagQuery_; }
    const AdvancedFilter& advanced() const { return advanced_; }
    const std::set<std::string>& selectedFamilies() const { return selectedFamilies_; }
    bool showTools() const { return showTools_; }
    const std::string& toolsTab() const { return toolsTab_; }
    const std::optional<std::filesystem::path>& repairURL() const { return repairURL_; }
    bool showAdvanced() const { return showAdvanced_; }
    const std::string& message() const { return message_; }
    const std::string& resultNotice() const { return resultNotice_; }
    const std::string& selection() const { return selection_; }
    const std::string& search() const { return search_; }
    const std::string& sort() const { return sort_; }
    const std::string& source() const { return source_; }
    bool variableOnly() const { return variableOnly_; }
    const std::optional<Family>& detail() const { return detail_; }
    const std::optional<WritingSystem>& writing() const { return writing_; }
    const std::string& requiredText() const { return requiredText_; }
    bool requireCoverage() const { return requireCoverage_; }
    const std::vector<std::string>& comparison() const { return comparison_; }
    const std::string& overlayName() const { return overlayName_; }
    bool showCompare() const { return showCompare_; }

    void setWorkspace(WorkspaceMode value);
    void setTagQuery(TagQuery value);
    void setAdvanced(AdvancedFilter value);
    void setSelectedFamilies(std::set<std::string> value);
    void setShowTools(bool value);
    void setToolsTab(std::string value);
    void setRepairURL(std::optional<std::filesystem::path> value);
    void setShowAdvanced(bool value);
    void setMessage(std::string value);
    void setResultNotice(std::string value);
    void setSelection(std::string value);
    void setSearch(std::string value);
    void setSort(std::string value);
    void setSource(std::string value);
    void setVariableOnly(bool value);
    void setDetail(std::optional<Family> value);
    void setWriting(std::optional<WritingSystem> value);
    void setRequiredText(std::string value);
    void setRequireCoverage(bool value);
    void setComparison(std::vector<std::string> value);
    void setOverlayName(std::string value);
    void setShowCompare(bool value);

    const std::optional<FilteredCatalog>& cachedFilteredCatalog() const { return cachedFilteredCatalog_; }
    void setCachedFilteredCatalog(std::optional<FilteredCatalog> value) {
        cachedFilteredCatalog_ = std::move(value);
    }

    // Filtering, sections and sorting (LibraryBrowseFiltering.cpp). The filtered catalogue is
    // memoised until a filter, the section, the sort, the catalogue or a record changes;
    // results that depend on activation state are recomputed on every read. The families
    // shown refer into families() and stay valid until the next read or catalogue change.
    const FilteredFamilies& filtered();
    std::int64_t matchingStyleCount();
    std::vector<Face> filteredFaces();
    std::vector<Face> matchingFaces(const Family& family) const;
    bool matchesSection(const Family& family, std::string_view section) const;
    Category category(const Family& family) const;
    std::set<std::string> tags(const Family& family) const;
    bool hasActiveFilters() const;
    void clearFiltersPreservingSection();
    std::vector<Face> selectedFaces() const;
    void selectVisibleFamilies();
    std::size_t selectedOutsideViewCount();
    std::string selectedScopeLabel();
    void compare(const Family& family);
    std::vector<Family> compared() const;
    void toggleOverlay(const std::string& name);
    // Keeps in the comparison and the batch selection only the families the catalogue shows.
    void keepShownFamilies();
    // Shows the sentence on the message line as the message says: in place of what it shows,
    // as a line added below, or cleared when it still shows the withdrawn sentence.
    void show(const LibraryMessage& message);

protected:
    LibraryBrowse(const LibraryRecords& records, const LibraryCatalog& catalog);
    ~LibraryBrowse() override;
    // Drops what the new value makes stale: the memo, the filter index or its tags.
    void didStore(LibraryProperty property) override;

private:
    const FilteredCatalog& filteredCatalog();
    const LibraryFilterIndex& filterIndex();
    std::vector<Face> matchingFaces(const Family& family, const FontSearchQuery& query) const;
    bool faceMatches(const Face& face, const Family& family, const FontSearchQuery& query) const;
    const std::set<std::string>& faceTags(const std::string& postScriptName) const;

    const LibraryRecords& records_;
    const LibraryCatalog& catalog_;
    WorkspaceMode workspace_ = WorkspaceMode::library;
    TagQuery tagQuery_;
    AdvancedFilter advanced_;
    std::set<std::string> selectedFamilies_;
    bool showTools_ = false;
    std::string toolsTab_ = "Tags";
    std::optional<std::filesystem::path> repairURL_;
    bool showAdvanced_ = false;
    std::string message_;
    std::string resultNotice_;
    std::string selection_ = "All Fonts";
    std::string search_;
    std::string sort_ = "Name A\u2013Z";
    std::string source_ = "All sources";
    bool variableOnly_ = false;
    std::optional<Family> detail_;
    std::optional<WritingSystem> writing_;
    std::string requiredText_;
    bool requireCoverage_ = false;
    std::vector<std::string> comparison_;
    std::string overlayName_;
    bool showCompare_ = false;
    std::optional<FilteredCatalog> cachedFilteredCatalog_;
    // The filtered catalogue of the last read that could not be memoised.
    FilteredCatalog uncachedFilteredCatalog_;
    // The localized order of every family name seen, as ranks (equal names share one).
    std::unordered_map<std::string, std::size_t> familyNameRanks_;
    // Built on the first filter after the catalogue or the pro record changed.
    std::unique_ptr<LibraryFilterIndex> filterIndex_;
};

}  // namespace glyphmere
