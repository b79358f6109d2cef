// The Library's filtered and sorted catalogue, its sections, the batch selection and the
// comparison set.
#include <algorithm>
#include <numeric>

#include "library/FontCoverage.hpp"
#include "library/FontSearchQuery.hpp"
#include "library/Library.hpp"
#include "platform/LocalizedCompare.hpp"
#include "platform/TextEngine.hpp"

namespace glyphmere {
namespace {

constexpr std::string_view allFonts = "All Fonts";
constexpr std::string_view lastImport = "Last Import";
constexpr std::string_view favoritesSection = "Favorites";
// What follows the prefix is the tag or collection name itself: "tag:serif" loses its first four
// characters and leaves "serif".
constexpr std::string_view tagPrefix = "tag:";
constexpr std::string_view collectionPrefix = "collection:";

// A face without a url counts as not outside, so it falls on the system side of the source filter.
bool outsideSystemFolders(const Face& face) {
    return face.url && !TextEngine::isSystemFontPath(*face.url);
}

// The answer decides whether filteredCatalog() may keep its result. A longer word such as
// "/activex" also counts, which costs a rebuild but never a stale list.
bool mentionsActivation(const std::string& search) {
    // Only ASCII letters matter for "/active"; lower-casing them alone is enough.
    std::string lower = search;
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower.find("/active") != std::string::npos;
}

// The face test; the free text is tested against the family name by the caller, once
// per family.
bool facePasses(const Library& library, const Face& face, const std::set<std::string>& ownTags,
                const FontSearchQuery& query, const CaseInsensitiveContainment& text, bool familyNameMatches) {
    // The last import and tag sections are tested again here for the single face, because
    // matchesSection() admits a whole family as soon as one of its faces belongs.
    const std::string_view selection = library.selection();
    if (library.writing() && !face.writingSystems.contains(*library.writing())) return false;
    if (!library.tagQuery().matches(ownTags)) return false;
    if (selection == lastImport) {
        // Without a recorded import no face passes, the same answer matchesSection() gives for a
        // family.
        const auto& names = library.saved().lastImportNames;
        if (!names || !names->contains(face.name)) return false;
    }
    if (selection.starts_with(tagPrefix) && !TagQuery::contains(selection.substr(tagPrefix.size()), ownTags))
        return false;
    // missing() yields the part of the required text the face does not cover, so anything left
    // over rejects the face.
    if (library.requireCoverage() && !FontCoverage::missing(library.requiredText(), face.coverage).empty())
        return false;
    if (!library.advanced().matches(face, ownTags)) return false;
    if (!query.matches(face, ownTags)) return false;
    // A family name match admits every face that got this far; otherwise the face has to match by
    // itself. In a family "Foo", the text "foo" keeps all such faces, while "bold" keeps those
    // with it in their name or style.
    if (query.text.empty() || familyNameMatches) return true;
    return text.foundIn(face.name) || text.foundIn(face.style);
}

}  // namespace

// Returns a reference into pro_.tags, or to one shared empty set for a face without tags. Do not
// hold it across a change to the tags.
const std::set<std::string>& Library::faceTags(const std::string& postScriptName) const {
    static const std::set<std::string> none;
    const auto found = pro_.tags.find(postScriptName);
    return found == pro_.tags.end() ? none : found->second;
}

// An override recorded under the family name wins over the automatic category.
Category Library::category(const Family& family) const {
    const auto found = saved_.overrides.find(family.name);
    return found == saved_.overrides.end() ? family.automaticCategory : found->second;
}

// The union over the faces: one tagged face is enough to tag the family. facePasses() uses the
// tags of the single face instead.
std::set<std::string> Library::tags(const Family& family) const {
    std::set<std::string> result;
    for (const Face& face : family.faces) {
        const std::set<std::string>& own = faceTags(face.name);
        result.insert(own.begin(), own.end());
    }
    return result;
}

// Null for an unknown name. The pointer leads into catalogFacesByName_ and lasts no longer than
// that entry.
const Face* Library::face(const std::string& postScriptName) const {
    const auto found = catalogFacesByName_.find(postScriptName);
    return found == catalogFacesByName_.end() ? nullptr : &found->second;
}

// The fixed names and prefixes are tried first, and what remains is compared with the raw name of
// the family's category. A section string that fits none of these therefore matches no family.
bool Library::matchesSection(const Family& family, std::string_view section) const {
    if (section == allFonts) return true;
    if (section == lastImport) {
        if (!saved_.lastImportNames) return false;
        return std::any_of(family.faces.begin(), family.faces.end(),
                           [&](const Face& face) { return saved_.lastImportNames->contains(face.name); });
    }
    if (section == favoritesSection) return saved_.favorites.contains(family.name);
    if (section.starts_with(tagPrefix)) return TagQuery::contains(section.substr(tagPrefix.size()), tags(family));
    if (section.starts_with(collectionPrefix)) {
        const auto found = saved_.collections.find(std::string(section.substr(collectionPrefix.size())));
        return found != saved_.collections.end() && found->second.contains(family.name);
    }
    return rawName(category(family)) == section;
}

// Builds the text matcher anew on each call. filteredCatalog() calls facePasses() directly so that
// it can share one matcher and one family name test.
bool Library::faceMatches(const Face& face, const Family& family, const FontSearchQuery& query) const {
    const CaseInsensitiveContainment text(query.text);
    return facePasses(*this, face, faceTags(face.name), query, text, text.foundIn(family.name));
}

// Returns copies of the passing faces in family order. Only the tests in facePasses() apply: the
// source, variable-only, favorites, collection and category choices are family tests made in
// filteredCatalog().
std::vector<Face> Library::matchingFaces(const Family& family) const {
    const FontSearchQuery query(search_);
    std::vector<Face> result;
    for (const Face& face : family.faces) {
        if (faceMatches(face, family, query)) result.push_back(face);
    }
    return result;
}

// Filters the families, ranks their names and sorts them. The reference leads to one of two
// members: the kept result, or the uncached one, which the next uncached call overwrites. Copy
// what must last longer.
const Library::FilteredCatalog& Library::filteredCatalog() {
    // A result that depends on activation is worked out on every call and not kept, whether the
    // dependence comes from the advanced filter or from the search text.
    const bool cacheable = advanced_.activation == "Any" && !mentionsActivation(search_);
    if (cacheable && cachedFilteredCatalog_) return *cachedFilteredCatalog_;

    const FontSearchQuery query(search_);
    const CaseInsensitiveContainment text(query.text);
    FilteredCatalog result;
    for (const Family& family : families_) {
        if (!matchesSection(family, selection_)) continue;
        if (variableOnly_ && !family.variable) continue;
        // One face outside the system folders makes the whole family "User / third-party": nine
        // system faces and one user face appear there and not under the system choice. Any source
        // string other than the two named here means system only.
        if (source_ == "User / third-party") {
            if (!std::any_of(family.faces.begin(), family.faces.end(), outsideSystemFolders)) continue;
        } else if (source_ != "All sources") {
            if (std::any_of(family.faces.begin(), family.faces.end(), outsideSystemFolders)) continue;
        }
        // The family name is searched once for all its faces.
        const bool familyNameMatches = query.text.empty() || text.foundIn(family.name);
        // The family is kept with all its faces, and only the passing ones are counted. A family
        // of 8 with 3 passing adds 3 to styleCount, yet "Most styles" still sorts it by 8.
        std::int64_t passing = 0;
        for (const Face& face : family.faces) {
            if (facePasses(*this, face, faceTags(face.name), query, text, familyNameMatches)) ++passing;
        }
        if (passing == 0) continue;
        result.families.push_back(family);
        result.styleCount += passing;
    }

    // Ranks of the names in the localized order, built once for the names of a catalogue.
    bool known = std::all_of(result.families.begin(), result.families.end(),
                             [&](const Family& family) { return familyNameRanks_.contains(family.name); });
    // Existing ranks serve as long as each shown name has one; ranks left over from other names do
    // not disturb the order. A single unknown name rebuilds them all.
    if (!known) {
        std::vector<std::string> names;
        names.reserve(families_.size());
        for (const Family& family : families_) names.push_back(family.name);
        for (const Family& family : result.families) names.push_back(family.name);
        // The plain sort brings duplicates together for unique(), and gives names that are equal
        // in the localized order a fixed sequence before the stable sort.
        std::sort(names.begin(), names.end());
        names.erase(std::unique(names.begin(), names.end()), names.end());
        std::stable_sort(names.begin(), names.end(), localizedStandardLess);
        familyNameRanks_.clear();
        std::size_t rank = 0;
        for (std::size_t i = 0; i < names.size(); ++i) {
            // Names that compare equal share a rank. If the first two of three names are equal,
            // the ranks are 0, 0 and 1, and the stable sort below leaves those two families in
            // catalogue order.
            if (i > 0 && localizedStandardCompare(names[i - 1], names[i]) != 0) ++rank;
            familyNameRanks_[names[i]] = rank;
        }
    }
    // Sort keys are taken once per family, so the comparison below needs no map lookup and no
    // localized comparison.
    struct Key {
        std::size_t faces;
        std::string_view category;
        std::size_t rank;
    };
    std::vector<Key> keys;
    keys.reserve(result.families.size());
    for (const Family& family : result.families) {
        // at() finds every name, because the ranks were either checked for all of these families
        // or just rebuilt with them.
        keys.push_back({family.faces.size(), rawName(category(family)), familyNameRanks_.at(family.name)});
    }
    // Positions are sorted instead of families, so each Family is moved only once, at the end.
    std::vector<std::size_t> order(result.families.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    const bool mostStyles = sort_ == "Most styles";
    const bool byCategory = sort_ == "Category";
    // The name holds an en dash, and a plain hyphen would not match. A sort name not recognised
    // here gives ascending names.
    const bool descending = sort_ == "Name Z\u2013A";
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const Key& x = keys[a];
        const Key& y = keys[b];
        // Equal style counts fall through to the name: 12 styles come before 4, and two families
        // with 4 follow each other by rank. Categories below are ordered by raw name, not by the
        // localized order.
        if (mostStyles && x.faces != y.faces) return x.faces > y.faces;
        if (byCategory && x.category != y.category) return x.category < y.category;
        return descending ? x.rank > y.rank : x.rank < y.rank;
    });
    std::vector<Family> sorted;
    sorted.reserve(order.size());
    // order holds each position exactly once, so no family is moved from twice.
    for (std::size_t index : order) sorted.push_back(std::move(result.families[index]));
    result.families = std::move(sorted);

    if (cacheable) {
        cachedFilteredCatalog_ = std::move(result);
        return *cachedFilteredCatalog_;
    }
    uncachedFilteredCatalog_ = std::move(result);
    return uncachedFilteredCatalog_;
}

const std::vector<Family>& Library::filtered() {
    return filteredCatalog().families;
}

std::int64_t Library::matchingStyleCount() {
    return filteredCatalog().styleCount;
}

// Copies of the passing faces only, in the order of the sorted families. There are as many as
// matchingStyleCount() reports, since both rest on facePasses().
std::vector<Face> Library::filteredFaces() {
    std::vector<Face> result;
    for (const Family& family : filtered()) {
        std::vector<Face> faces = matchingFaces(family);
        result.insert(result.end(), std::make_move_iterator(faces.begin()), std::make_move_iterator(faces.end()));
    }
    return result;
}

// The section, the sort order and a required text whose coverage switch is off do not count as
// filters.
bool Library::hasActiveFilters() const {
    return !search_.empty() || source_ != "All sources" || variableOnly_ || advanced_.active() || tagQuery_.active() ||
           writing_.has_value() || requireCoverage_;
}

// The sort order and the required text stay as well as the section; only the switch that applies
// the text is turned off.
void Library::clearFiltersPreservingSection() {
    setSearch("");
    setSource("All sources");
    setVariableOnly(false);
    setAdvanced(AdvancedFilter());
    setTagQuery(TagQuery());
    setWriting(std::nullopt);
    setRequireCoverage(false);
}

// Takes every face of a selected family, including those the current filters reject. A selected
// name that is not in the catalogue adds nothing.
std::vector<Face> Library::selectedFaces() const {
    std::vector<Face> result;
    for (const Family& family : families_) {
        if (selectedFamilies_.contains(family.name))
            result.insert(result.end(), family.faces.begin(), family.faces.end());
    }
    return result;
}

// Replaces the selection, so families selected outside the current view are dropped from it.
void Library::selectVisibleFamilies() {
    std::set<std::string> names;
    for (const Family& family : filtered()) names.insert(family.name);
    setSelectedFamilies(std::move(names));
}

// Selected names that have left the catalogue count as outside too. With 5 selected and 3 of them
// shown the answer is 2, and the label below reads "5 selected (2 outside this view)".
std::size_t Library::selectedOutsideViewCount() {
    std::set<std::string> shown;
    for (const Family& family : filtered()) shown.insert(family.name);
    return static_cast<std::size_t>(std::count_if(selectedFamilies_.begin(), selectedFamilies_.end(),
                                                  [&](const std::string& name) { return !shown.contains(name); }));
}

std::string Library::selectedScopeLabel() {
    return std::to_string(selectedFamilies_.size()) + " selected (" + std::to_string(selectedOutsideViewCount()) +
           " outside this view)";
}

// A toggle: a family already in the set is taken out. That is tested before the limit, so a full
// set of six can still lose one.
void Library::compare(const Family& family) {
    std::vector<std::string> names = comparison_;
    if (std::find(names.begin(), names.end(), family.name) != names.end()) {
        std::erase(names, family.name);
        setComparison(std::move(names));
        return;
    }
    if (names.size() >= 6) {
        setMessage("Compare up to six families. Remove one to add another.");
        return;
    }
    names.push_back(family.name);
    setComparison(std::move(names));
}

// Keeps the order in which families were added. Names not in the catalogue are skipped, so the
// result can be shorter than comparison_.
std::vector<Family> Library::compared() const {
    std::vector<Family> result;
    for (const std::string& name : comparison_) {
        const auto found = catalogFamiliesByName_.find(name);
        if (found != catalogFamiliesByName_.end()) result.push_back(found->second);
    }
    return result;
}

// Naming the current overlay again clears it.
void Library::toggleOverlay(const std::string& name) {
    setOverlayName(overlayName_ == name ? std::string() : name);
}

}  // namespace glyphmere
