// The Library's filtered and sorted catalogue, its sections, the batch selection and the
// comparison set.
#include <algorithm>

#include "library/browse/FontSearchQuery.hpp"
#include "library/browse/LibraryBrowse.hpp"
#include "library/browse/LibraryFilterIndex.hpp"
#include "library/catalog/CatalogLookups.hpp"
#include "library/catalog/FontCoverage.hpp"
#include "library/catalog/LibraryCatalog.hpp"
#include "library/records/LibraryRecords.hpp"
#include "platform/LocalizedCompare.hpp"
#include "platform/TextEngine.hpp"

namespace glyphmere {
namespace {

// The section is a plain string: one of these fixed names, a prefix followed by a tag or
// collection name, or else a category's raw name. The spelling of allFonts must agree with the
// initial selection_ in the header.
constexpr std::string_view allFonts = "All Fonts";
constexpr std::string_view lastImport = "Last Import";
constexpr std::string_view favoritesSection = "Favorites";
constexpr std::string_view tagPrefix = "tag:";
constexpr std::string_view collectionPrefix = "collection:";

// A face without a url counts as not outside, so a family made up only of such faces is listed
// under the system source.
bool outsideSystemFolders(const Face& face) {
    return face.url && !TextEngine::isSystemFontPath(*face.url);
}

bool mentionsActivation(const std::string& search) {
    // Only ASCII letters matter for "/active"; lower-casing them alone is enough.
    std::string lower = search;
    // Bytes outside A to Z, including those of multi-byte characters, pass unchanged, so the
    // result does not depend on the locale. "#glyphmere/Active" is found this way.
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower.find("/active") != std::string::npos;
}

// The face test but for the free text, which the callers test against the family name once
// per family and against the face's names only when that fails.
bool facePassesFilters(const LibraryBrowse& library, const SavedLibrary& saved, const Face& face,
                       const std::set<std::string>& ownTags, const FontSearchQuery& query) {
    const std::string_view selection = library.selection();
    if (library.writing() && !face.writingSystems.contains(*library.writing())) return false;
    // Tested against this face's own tags, not the union over its family, so two required tags
    // carried by two different faces do not add up to a match.
    if (!library.tagQuery().matches(ownTags)) return false;
    if (selection == lastImport) {
        // No recorded import at all rejects the face, just as a name absent from the recorded set
        // does.
        const auto& names = saved.lastImportNames;
        if (!names || !names->contains(face.name)) return false;
    }
    // matchesSection() admits a family when any of its faces has the tag; this narrows it to the
    // faces that do. In section "tag:logo", a family whose Bold alone is tagged "logo" is shown
    // but counts one style.
    if (selection.starts_with(tagPrefix) && !TagQuery::contains(selection.substr(tagPrefix.size()), ownTags))
        return false;
    if (library.requireCoverage() && !FontCoverage::missing(library.requiredText(), face.coverage).empty())
        return false;
    if (!library.advanced().matches(face, ownTags)) return false;
    return query.matches(face, ownTags);
}

}  // namespace

const std::set<std::string>& LibraryBrowse::faceTags(const std::string& postScriptName) const {
    // Static, so that an untagged face can be answered with a reference that stays valid after the
    // return.
    static const std::set<std::string> none;
    const auto& tags = records_.pro().tags;
    const auto found = tags.find(postScriptName);
    return found == tags.end() ? none : found->second;
}

// An override stored under the family's name wins over the automatic category.
Category LibraryBrowse::category(const Family& family) const {
    const auto& overrides = records_.saved().overrides;
    const auto found = overrides.find(family.name);
    return found == overrides.end() ? family.automaticCategory : found->second;
}

std::set<std::string> LibraryBrowse::tags(const Family& family) const {
    std::set<std::string> result;
    for (const Face& face : family.faces) {
        const std::set<std::string>& own = faceTags(face.name);
        result.insert(own.begin(), own.end());
    }
    return result;
}

// Fixed names are compared first and the category last, so a string that matches none of the
// earlier forms is taken as a category name. "tag:Serif" loses its four-character prefix and is
// looked up as the tag "Serif"; a collection that does not exist contains no family.
bool LibraryBrowse::matchesSection(const Family& family, std::string_view section) const {
    const SavedLibrary& saved = records_.saved();
    if (section == allFonts) return true;
    if (section == lastImport) {
        if (!saved.lastImportNames) return false;
        return std::any_of(family.faces.begin(), family.faces.end(),
                           [&](const Face& face) { return saved.lastImportNames->contains(face.name); });
    }
    if (section == favoritesSection) return saved.favorites.contains(family.name);
    if (section.starts_with(tagPrefix))
        return TagQuery::contains(section.substr(tagPrefix.size()), tags(family));
    if (section.starts_with(collectionPrefix)) {
        const std::optional<NameSetView> found =
            saved.collections.find(section.substr(collectionPrefix.size()));
        return found && found->contains(family.name);
    }
    return rawName(category(family)) == section;
}

// Must accept the same faces as the loop in filteredCatalog(), which does this test with indexed
// names. Section, source and variable-only are family tests and are not repeated here.
bool LibraryBrowse::faceMatches(const Face& face, const Family& family, const FontSearchQuery& query) const {
    if (!facePassesFilters(*this, records_.saved(), face, faceTags(face.name), query)) return false;
    if (query.text.empty()) return true;
    const CaseInsensitiveContainment text(query.text);
    return text.foundIn(family.name) || text.foundIn(face.name) || text.foundIn(face.style);
}

std::vector<Face> LibraryBrowse::matchingFaces(const Family& family, const FontSearchQuery& query) const {
    std::vector<Face> result;
    for (const Face& face : family.faces) {
        if (faceMatches(face, family, query)) result.push_back(face);
    }
    return result;
}

// Parses the search on every call. Code that walks many families should parse once and use the
// overload taking a query, as filteredFaces() does.
std::vector<Face> LibraryBrowse::matchingFaces(const Family& family) const {
    return matchingFaces(family, FontSearchQuery(search_));
}

const LibraryFilterIndex& LibraryBrowse::filterIndex() {
    const std::vector<Family>& families = catalog_.families();
    if (!filterIndex_) {
        // Ranks of the names in the localized order: those the load made with the catalogue,
        // else made here and kept until a catalogue brings a new name.
        if (const auto* loaded = catalog_.loadedNameRanks()) {
            filterIndex_ = std::make_unique<LibraryFilterIndex>(families, *loaded);
        } else {
            // Old ranks serve as long as they cover every name, because only their relative order
            // counts. With A, B and C ranked 0, 1 and 2, a catalogue that has lost B still sorts
            // correctly by 0 and 2; a new name D forces fresh ranks.
            const bool known = std::all_of(families.begin(), families.end(), [&](const Family& family) {
                return familyNameRanks_.contains(family.name);
            });
            if (!known) familyNameRanks_ = familyNameRanks(families);
            filterIndex_ = std::make_unique<LibraryFilterIndex>(families, familyNameRanks_);
        }
    }
    // Separate from building the index, since a change of the pro record drops the tags alone.
    if (!filterIndex_->tagsResolved) filterIndex_->resolveTags(families, records_.pro().tags);
    return *filterIndex_;
}

const LibraryBrowse::FilteredCatalog& LibraryBrowse::filteredCatalog() {
    // The activation filter and a search containing "/active" depend on state whose changes do not
    // reach didStore(), so such a result is never memoised. The search test is a plain substring
    // test; a chance hit costs only a recomputation.
    const bool cacheable = advanced_.activation == "Any" && !mentionsActivation(search_);
    if (cacheable && cachedFilteredCatalog_) return *cachedFilteredCatalog_;

    const std::vector<Family>& families = catalog_.families();
    const SavedLibrary& saved = records_.saved();
    const FontSearchQuery query(search_);
    const CaseInsensitiveContainment text(query.text);
    // Called for its effect: filterIndex_ may be null until this returns, and the next lines
    // dereference it.
    filterIndex();
    if (!text.empty()) filterIndex_->resolveText(families);
    const LibraryFilterIndex& index = *filterIndex_;
    const bool userOnly = source_ == "User / third-party";
    // Any source other than the two named strings is treated as the system source.
    const bool systemOnly = !userOnly && source_ != "All sources";
    struct Shown {
        const Family* family;
        std::size_t faces;
        std::string_view category;
        std::size_t rank;
    };
    std::vector<Shown> shown;
    std::int64_t styleCount = 0;
    for (std::size_t f = 0; f < families.size(); ++f) {
        const Family& family = families[f];
        const LibraryFilterIndex::FamilyEntry& entry = index.families[f];
        if (!matchesSection(family, selection_)) continue;
        if (variableOnly_ && !family.variable) continue;
        if (userOnly) {
            if (!std::any_of(family.faces.begin(), family.faces.end(), outsideSystemFolders)) continue;
        } else if (systemOnly) {
            // One face outside the system folders is enough to make the whole family a user
            // family, so a mixed family appears under that source and not under this one.
            if (std::any_of(family.faces.begin(), family.faces.end(), outsideSystemFolders)) continue;
        }
        // The family name is searched once for all its faces.
        const bool familyNameMatches = text.empty() || text.foundIn(index.familyNames[f]);
        std::int64_t passing = 0;
        for (std::size_t i = 0; i < family.faces.size(); ++i) {
            // Faces of all families are numbered in one run. For a family with firstFace 10, its
            // third face (i = 2) has its tags and names at 12.
            const std::size_t at = entry.firstFace + i;
            if (!facePassesFilters(*this, saved, family.faces[i], *index.faceTags[at], query)) continue;
            if (familyNameMatches) {
                ++passing;
                continue;
            }
            const LibraryFilterIndex::FaceEntry& faceEntry = index.faces[at];
            // Reached only when the family name lacks the text, so this face must carry it in its
            // own name or style.
            if (text.foundIn(faceEntry.name) || text.foundIn(faceEntry.style)) ++passing;
        }
        // A family without a passing face is left out even if the family tests accepted it.
        if (passing == 0) continue;
        // Stores the number of all faces, while styleCount adds only the passing ones. A family
        // with 2 of 12 faces passing sorts by 12 under "Most styles" and adds 2 to the count.
        shown.push_back({&family, family.faces.size(), rawName(category(family)), entry.rank});
        styleCount += passing;
    }

    const bool mostStyles = sort_ == "Most styles";
    const bool byCategory = sort_ == "Category";
    const bool descending = sort_ == "Name Z\u2013A";
    std::stable_sort(shown.begin(), shown.end(), [&](const Shown& x, const Shown& y) {
        if (mostStyles && x.faces != y.faces) return x.faces > y.faces;
        if (byCategory && x.category != y.category) return x.category < y.category;
        // Also settles ties of the two orders above, there with names ascending. An unrecognised
        // sort string ends here as ascending too, and equal ranks keep catalogue order because the
        // sort is stable.
        return descending ? x.rank > y.rank : x.rank < y.rank;
    });
    std::vector<const Family*> sorted;
    sorted.reserve(shown.size());
    for (const Shown& entry : shown) sorted.push_back(entry.family);
    FilteredCatalog result{FilteredFamilies(std::move(sorted)), styleCount};

    if (cacheable) {
        cachedFilteredCatalog_ = std::move(result);
        return *cachedFilteredCatalog_;
    }
    // Overwrites the result of the previous uncached read, so a reference obtained from that read
    // now sees the new list.
    uncachedFilteredCatalog_ = std::move(result);
    return uncachedFilteredCatalog_;
}

const FilteredFamilies& LibraryBrowse::filtered() {
    return filteredCatalog().families;
}

std::int64_t LibraryBrowse::matchingStyleCount() {
    return filteredCatalog().styleCount;
}

std::vector<Face> LibraryBrowse::filteredFaces() {
    const FontSearchQuery query(search_);
    std::vector<Face> result;
    // The loop body must not read the filtered catalogue again, since an uncached read would
    // replace the list being walked.
    for (const Family& family : filtered()) {
        std::vector<Face> faces = matchingFaces(family, query);
        result.insert(result.end(), std::make_move_iterator(faces.begin()),
                      std::make_move_iterator(faces.end()));
    }
    return result;
}

// Neither section nor sort counts as a filter. Required text is left out as well, because it has
// an effect only while requireCoverage_ is set.
bool LibraryBrowse::hasActiveFilters() const {
    return !search_.empty() || source_ != "All sources" || variableOnly_ || advanced_.active() ||
           tagQuery_.active() || writing_.has_value() || requireCoverage_;
}

// Resets the same values hasActiveFilters() tests, so the two must change together. The required
// text is kept and applies again when coverage is switched back on.
void LibraryBrowse::clearFiltersPreservingSection() {
    setSearch("");
    setSource("All sources");
    setVariableOnly(false);
    setAdvanced(AdvancedFilter());
    setTagQuery(TagQuery());
    setWriting(std::nullopt);
    setRequireCoverage(false);
}

// Takes every face of a selected family in catalogue order, whatever the current filters hide.
// Selected names the catalogue lacks add nothing.
std::vector<Face> LibraryBrowse::selectedFaces() const {
    std::vector<Face> result;
    for (const Family& family : catalog_.families()) {
        if (selectedFamilies_.contains(family.name))
            result.insert(result.end(), family.faces.begin(), family.faces.end());
    }
    return result;
}

// Replaces the selection instead of adding to it, so selected families outside the view are
// dropped.
void LibraryBrowse::selectVisibleFamilies() {
    std::set<std::string> names;
    for (const Family& family : filtered()) names.insert(family.name);
    setSelectedFamilies(std::move(names));
}

// Counts names, including any the catalogue no longer has. With A, B and C selected and B and D
// shown, the result is 2 and the label reads "3 selected (2 outside this view)".
std::size_t LibraryBrowse::selectedOutsideViewCount() {
    std::set<std::string> shown;
    for (const Family& family : filtered()) shown.insert(family.name);
    return static_cast<std::size_t>(
        std::count_if(selectedFamilies_.begin(), selectedFamilies_.end(),
                      [&](const std::string& name) { return !shown.contains(name); }));
}

std::string LibraryBrowse::selectedScopeLabel() {
    return std::to_string(selectedFamilies_.size()) + " selected (" +
           std::to_string(selectedOutsideViewCount()) + " outside this view)";
}

void LibraryBrowse::compare(const Family& family) {
    std::vector<std::string> names = comparison_;
    // Toggles: a family already in the comparison is removed. This comes before the limit below,
    // so a full comparison can still be reduced.
    if (std::find(names.begin(), names.end(), family.name) != names.end()) {
        std::erase(names, family.name);
        setComparison(std::move(names));
        return;
    }
    // The limit is enforced only here; setComparison() accepts a list of any length.
    if (names.size() >= 6) {
        setMessage("Compare up to six families. Remove one to add another.");
        return;
    }
    names.push_back(family.name);
    setComparison(std::move(names));
}

// Follows the order in which families were added and skips names the catalogue does not find, so
// the result can be shorter than comparison_.
std::vector<Family> LibraryBrowse::compared() const {
    std::vector<Family> result;
    for (const std::string& name : comparison_) {
        if (const Family* family = catalog_.family(name)) result.push_back(*family);
    }
    return result;
}

void LibraryBrowse::toggleOverlay(const std::string& name) {
    // Choosing the current overlay again clears it; another name replaces it.
    setOverlayName(overlayName_ == name ? std::string() : name);
}

}  // namespace glyphmere
