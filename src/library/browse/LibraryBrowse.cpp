/*
 * Stores the browsing state and decides which derived results a change makes stale. Each setter
 * passes the property's identifier, its stored field and the new value to publish, so no field is
 * assigned directly here. didStore then matters for the lazy side: it empties the memoised
 * catalogue, the filter index or the index's tags, and the filtering methods rebuild them on the
 * next read. keepShownFamilies and show go through the same setters.
 */
#include "library/browse/LibraryBrowse.hpp"

#include "library/browse/LibraryFilterIndex.hpp"
#include "library/catalog/LibraryCatalog.hpp"

namespace fs = std::filesystem;

namespace glyphmere {

// Both arguments are kept as references, so the records and the catalogue must outlive this
// object.
LibraryBrowse::LibraryBrowse(const LibraryRecords& records, const LibraryCatalog& catalog)
    : records_(records), catalog_(catalog) {}
// Defaulted here because the header only forward-declares LibraryFilterIndex, and destroying the
// unique_ptr to it needs the complete type.
LibraryBrowse::~LibraryBrowse() = default;

void LibraryBrowse::didStore(LibraryProperty property) {
    switch (property) {
        case LibraryProperty::families:
            // Both filtered catalogues and the index point into the families just replaced.
            uncachedFilteredCatalog_ = {};
            // Dropped rather than updated: filteredCatalog() pairs families with index entries by
            // position, so an index of the old list would describe the wrong families.
            filterIndex_.reset();
            cachedFilteredCatalog_.reset();
            break;
        // Tags come from the pro record, while name ranks do not, so the index itself can stay and
        // only its tags go. There may be no index yet if nothing has been filtered.
        case LibraryProperty::pro:
            if (filterIndex_) filterIndex_->dropTags();
            cachedFilteredCatalog_.reset();
            break;
        // These are the inputs filteredCatalog() reads besides the catalogue and the tags. A new
        // filter has to be listed here too, or the memo would go on answering with the list made
        // under the old value.
        case LibraryProperty::saved:
        case LibraryProperty::advanced:
        case LibraryProperty::tagQuery:
        case LibraryProperty::selection:
        case LibraryProperty::search:
        case LibraryProperty::sort:
        case LibraryProperty::source:
        case LibraryProperty::variableOnly:
        case LibraryProperty::writing:
        case LibraryProperty::requiredText:
        case LibraryProperty::requireCoverage:
            cachedFilteredCatalog_.reset();
            break;
        default:
            break;
    }
}

void LibraryBrowse::setWorkspace(WorkspaceMode value) {
    publish(LibraryProperty::workspace, workspace_, value);
}
void LibraryBrowse::setTagQuery(TagQuery value) {
    publish(LibraryProperty::tagQuery, tagQuery_, std::move(value));
}
void LibraryBrowse::setAdvanced(AdvancedFilter value) {
    publish(LibraryProperty::advanced, advanced_, std::move(value));
}
void LibraryBrowse::setSelectedFamilies(std::set<std::string> value) {
    publish(LibraryProperty::selectedFamilies, selectedFamilies_, std::move(value));
}
void LibraryBrowse::setShowTools(bool value) {
    publish(LibraryProperty::showTools, showTools_, value);
}
void LibraryBrowse::setToolsTab(std::string value) {
    publish(LibraryProperty::toolsTab, toolsTab_, std::move(value));
}
void LibraryBrowse::setRepairURL(std::optional<fs::path> value) {
    publish(LibraryProperty::repairURL, repairURL_, std::move(value));
}
void LibraryBrowse::setShowAdvanced(bool value) {
    publish(LibraryProperty::showAdvanced, showAdvanced_, value);
}
void LibraryBrowse::setMessage(std::string value) {
    publish(LibraryProperty::message, message_, std::move(value));
}
void LibraryBrowse::setResultNotice(std::string value) {
    publish(LibraryProperty::resultNotice, resultNotice_, std::move(value));
}
void LibraryBrowse::setSelection(std::string value) {
    publish(LibraryProperty::selection, selection_, std::move(value));
}
void LibraryBrowse::setSearch(std::string value) {
    publish(LibraryProperty::search, search_, std::move(value));
}
void LibraryBrowse::setSort(std::string value) {
    publish(LibraryProperty::sort, sort_, std::move(value));
}
void LibraryBrowse::setSource(std::string value) {
    publish(LibraryProperty::source, source_, std::move(value));
}
void LibraryBrowse::setVariableOnly(bool value) {
    publish(LibraryProperty::variableOnly, variableOnly_, value);
}
void LibraryBrowse::setDetail(std::optional<Family> value) {
    publish(LibraryProperty::detail, detail_, std::move(value));
}
void LibraryBrowse::setWriting(std::optional<WritingSystem> value) {
    publish(LibraryProperty::writing, writing_, std::move(value));
}
void LibraryBrowse::setRequiredText(std::string value) {
    publish(LibraryProperty::requiredText, requiredText_, std::move(value));
}
void LibraryBrowse::setRequireCoverage(bool value) {
    publish(LibraryProperty::requireCoverage, requireCoverage_, value);
}
void LibraryBrowse::setComparison(std::vector<std::string> value) {
    publish(LibraryProperty::comparison, comparison_, std::move(value));
}
void LibraryBrowse::setOverlayName(std::string value) {
    publish(LibraryProperty::overlayName, overlayName_, std::move(value));
}
void LibraryBrowse::setShowCompare(bool value) {
    publish(LibraryProperty::showCompare, showCompare_, value);
}

// Kept names stay in their comparison order, and both lists are built aside and then published
// whole.
void LibraryBrowse::keepShownFamilies() {
    std::vector<std::string> comparison;
    for (const std::string& name : comparison_) {
        if (catalog_.family(name)) comparison.push_back(name);
    }
    setComparison(std::move(comparison));
    std::set<std::string> selected;
    for (const std::string& name : selectedFamilies_) {
        if (catalog_.family(name)) selected.insert(name);
    }
    setSelectedFamilies(std::move(selected));
}

void LibraryBrowse::show(const LibraryMessage& message) {
    switch (message.kind) {
        case LibraryMessage::Kind::say:
            setMessage(message.sentence);
            break;
        case LibraryMessage::Kind::add:
            // With "A" on the line, adding "B" gives "A", a line break, then "B"; an empty line
            // takes the sentence alone, without a leading break.
            setMessage(message_.empty() ? message.sentence : message_ + "\n" + message.sentence);
            break;
        case LibraryMessage::Kind::withdraw:
            // The whole line must equal the sentence. Once another sentence has been added below
            // it, withdrawing either one leaves the line as it is.
            if (message_ == message.sentence) setMessage("");
            break;
    }
}

}  // namespace glyphmere
