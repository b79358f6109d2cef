/*
 * Holds the Library's browsing choices and decides which derived results outlive a change to them.
 * The setters hand their property key, field and new value to publish, and didStore maps a
 * property to the caches that its change makes stale. keepShownFamilies and show work through
 * those setters instead of writing the fields, so their changes take the same route.
 */
#include "library/browse/LibraryBrowseState.hpp"

#include "library/browse/LibraryFilterIndex.hpp"
#include "library/catalog/LibraryCatalogState.hpp"

namespace fs = std::filesystem;

namespace glyphmere {

LibraryBrowseState::LibraryBrowseState(const LibraryRecordsState& records, const LibraryCatalogState& catalog)
    : records_(records), catalog_(catalog) {}
LibraryBrowseState::~LibraryBrowseState() = default;

// Works in three tiers: new families drop everything derived, new tags drop the index's tag part
// and the cached result, and a changed filter or sort choice drops just the cached result.
void LibraryBrowseState::didStore(LibraryProperty property) {
    switch (property) {
        case LibraryProperty::families:
            // Both filtered catalogues and the index point into the families just replaced.
            uncachedFilteredCatalog_ = {};
            // Must go as a whole: its ranks and face offsets are laid out for the old catalogue,
            // so even its plain numbers would be wrong for the new one.
            filterIndex_.reset();
            cachedFilteredCatalog_.reset();
            break;
        case LibraryProperty::pro:
            // The index keeps pointers into the tag map, so those are dropped, while its ranks and
            // prepared names depend on the catalogue alone and stay. There may be no index yet.
            if (filterIndex_) filterIndex_->dropTags();
            cachedFilteredCatalog_.reset();
            break;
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
            // The index survives here because it is built from the catalogue and the tags, not
            // from these choices. Changing the search from "serif" to "mono" thus costs a new
            // filter pass but no new ranks or names.
            cachedFilteredCatalog_.reset();
            break;
        // Properties such as workspace, message, comparison and selectedFamilies land here and
        // keep the caches. A new property that the filter reads needs a case above, or the old
        // cached result would stay in place.
        default:
            break;
    }
}

void LibraryBrowseState::setWorkspace(WorkspaceMode value) {
    publish(LibraryProperty::workspace, workspace_, value);
}
void LibraryBrowseState::setTagQuery(TagQuery value) {
    publish(LibraryProperty::tagQuery, tagQuery_, std::move(value));
}
void LibraryBrowseState::setAdvanced(AdvancedFilter value) {
    publish(LibraryProperty::advanced, advanced_, std::move(value));
}
// A set of family names, separate from selection, which holds one section key. Changing it leaves
// the filtered catalogue cached.
void LibraryBrowseState::setSelectedFamilies(std::set<std::string> value) {
    publish(LibraryProperty::selectedFamilies, selectedFamilies_, std::move(value));
}
void LibraryBrowseState::setShowTools(bool value) {
    publish(LibraryProperty::showTools, showTools_, value);
}
void LibraryBrowseState::setToolsTab(std::string value) {
    publish(LibraryProperty::toolsTab, toolsTab_, std::move(value));
}
void LibraryBrowseState::setRepairURL(std::optional<fs::path> value) {
    publish(LibraryProperty::repairURL, repairURL_, std::move(value));
}
void LibraryBrowseState::setShowAdvanced(bool value) {
    publish(LibraryProperty::showAdvanced, showAdvanced_, value);
}
void LibraryBrowseState::setMessage(std::string value) {
    publish(LibraryProperty::message, message_, std::move(value));
}
void LibraryBrowseState::setResultNotice(std::string value) {
    publish(LibraryProperty::resultNotice, resultNotice_, std::move(value));
}
void LibraryBrowseState::setSelection(std::string value) {
    publish(LibraryProperty::selection, selection_, std::move(value));
}
void LibraryBrowseState::setSearch(std::string value) {
    publish(LibraryProperty::search, search_, std::move(value));
}
void LibraryBrowseState::setSort(std::string value) {
    publish(LibraryProperty::sort, sort_, std::move(value));
}
void LibraryBrowseState::setSource(std::string value) {
    publish(LibraryProperty::source, source_, std::move(value));
}
void LibraryBrowseState::setVariableOnly(bool value) {
    publish(LibraryProperty::variableOnly, variableOnly_, value);
}
// Takes a whole Family by value, not a name, and neither didStore nor keepShownFamilies updates it
// when the catalogue changes.
void LibraryBrowseState::setDetail(std::optional<Family> value) {
    publish(LibraryProperty::detail, detail_, std::move(value));
}
void LibraryBrowseState::setWriting(std::optional<WritingSystem> value) {
    publish(LibraryProperty::writing, writing_, std::move(value));
}
void LibraryBrowseState::setRequiredText(std::string value) {
    publish(LibraryProperty::requiredText, requiredText_, std::move(value));
}
void LibraryBrowseState::setRequireCoverage(bool value) {
    publish(LibraryProperty::requireCoverage, requireCoverage_, value);
}
void LibraryBrowseState::setComparison(std::vector<std::string> value) {
    publish(LibraryProperty::comparison, comparison_, std::move(value));
}
void LibraryBrowseState::setOverlayName(std::string value) {
    publish(LibraryProperty::overlayName, overlayName_, std::move(value));
}
void LibraryBrowseState::setShowCompare(bool value) {
    publish(LibraryProperty::showCompare, showCompare_, value);
}

// Reduces the comparison and the selected families to names the catalogue still has. It tests
// against catalog_ as it is now, so it has to run after new families are in place.
void LibraryBrowseState::keepShownFamilies() {
    // With a comparison of "Cabin", "Lora" and "Inter" and no "Lora" in the catalogue, this
    // becomes "Cabin", "Inter": the order of the remaining names is kept.
    std::vector<std::string> comparison;
    for (const std::string& name : comparison_) {
        if (catalog_.family(name)) comparison.push_back(name);
    }
    // The two properties are published one after the other, so at this point the selected families
    // can still name a family that the comparison has already lost.
    setComparison(std::move(comparison));
    std::set<std::string> selected;
    for (const std::string& name : selectedFamilies_) {
        if (catalog_.family(name)) selected.insert(name);
    }
    setSelectedFamilies(std::move(selected));
}

void LibraryBrowseState::show(const LibraryMessage& message) {
    switch (message.kind) {
        case LibraryMessage::Kind::say:
            setMessage(message.sentence);
            break;
        case LibraryMessage::Kind::add:
            // Joins with a line break only when there is text to join to: "Saved." followed by "2
            // skipped." gives two lines, while the first sentence has no blank line above it.
            setMessage(message_.empty() ? message.sentence : message_ + "\n" + message.sentence);
            break;
        case LibraryMessage::Kind::withdraw:
            // Clears only on an exact match with the whole text, so withdrawing a sentence cannot
            // erase a different message that has replaced it since.
            if (message_ == message.sentence) setMessage("");
            break;
    }
}

}  // namespace glyphmere
